// A stack of reusable elements of a type that can be made without arguments. The pool owns every element it
// makes and hands them out by pointer, so an element keeps its identity between uses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace Harrowfen::Utils {

template <typename T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    /// Elements ever made, those idle on the stack, and those handed out.
    std::int32_t countAll() const { return static_cast<std::int32_t>(m_Made.size()); }
    std::int32_t countInactive() const { return static_cast<std::int32_t>(m_Stack.size()); }
    std::int32_t countActive() const { return countAll() - countInactive(); }

    /// The element released last, or a new one when none is idle; then the get action.
    T& Get() {
        T* element;
        if (m_Stack.empty()) {
            element = m_Made.emplace_back(std::make_unique<T>()).get();
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
            m_Idle.erase(element);
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return *element;
    }

    /// The release action, then back on the stack. An element already idle stays there once, with an error line:
    /// handing it out twice would give two users one element.
    void Release(T& element) {
        if (m_Idle.contains(&element)) {
            engine::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push_back(&element);
        m_Idle.insert(&element);
    }

private:
    std::vector<std::unique_ptr<T>> m_Made;
    std::vector<T*> m_Stack;
    std::unordered_set<const T*> m_Idle; // looked up, never walked
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

} // namespace Harrowfen::Utils
