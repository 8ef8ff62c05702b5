// Typed events: listeners are called in subscription order, at once and re-entrantly.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
void ReportListenerException(const char* what);
}

/// An event with arguments `Args`. A listener is named by its owner and method, so it can be removed by that
/// name. A listener whose owner is an engine `Object` is skipped once the owner is destroyed and dropped on the
/// next raise. A listener added during a raise waits for the next raise; a removed listener is not called again,
/// even later in the raise that removes it. An exception in a listener is logged and ends that call alone.
template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename Owner>
    void Add(Owner* owner, void (Owner::*method)(Args...)) {
        Entry entry = MakeEntry(owner);
        entry.method = MethodKey(method);
        entry.call = [owner, method](Args... args) { (owner->*method)(args...); };
        entries.push_back(std::make_unique<Entry>(std::move(entry)));
    }

    template <typename Owner>
    void Remove(Owner* owner, void (Owner::*method)(Args...)) {
        const auto key = MethodKey(method);
        for (auto& entry : entries)
            if (entry->owner == owner && entry->method == key) entry->removed = true;
        Compact();
    }

    template <typename Owner>
    bool Contains(Owner* owner, void (Owner::*method)(Args...)) const {
        const auto key = MethodKey(method);
        for (const auto& entry : entries)
            if (!entry->removed && entry->owner == owner && entry->method == key) return true;
        return false;
    }

    /// A listener that is not a method: removed with `RemoveAll(owner)` or when its owner object is destroyed.
    template <typename Owner>
    void Add(Owner* owner, std::function<void(Args...)> call) {
        Entry entry = MakeEntry(owner);
        entry.call = std::move(call);
        entries.push_back(std::make_unique<Entry>(std::move(entry)));
    }

    /// Removes every listener of one owner.
    void RemoveAll(const void* owner) {
        for (auto& entry : entries)
            if (entry->owner == owner) entry->removed = true;
        Compact();
    }

    void RemoveAll() {
        for (auto& entry : entries) entry->removed = true;
        Compact();
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& entry : entries) count += entry->removed ? 0 : 1;
        return count;
    }

    void Raise(Args... args) {
        ++raising;
        const std::size_t end = entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            // Entries live apart from the list, and none is erased during a raise: a listener may add listeners
            // (which moves the list) or remove itself while it runs.
            Entry& entry = *entries[i];
            if (entry.removed) continue;
            if (entry.objectId && !Object::Find(entry.objectId)) {
                entry.removed = true;
                continue;
            }
            try {
                entry.call(args...);
            } catch (const std::exception& error) {
                detail::ReportListenerException(error.what());
            } catch (...) {
                detail::ReportListenerException("an exception that is not a std::exception");
            }
        }
        --raising;
        Compact();
    }

private:
    struct Entry {
        const void* owner = nullptr;
        ObjectId objectId;
        std::array<std::uintptr_t, 2> method{};
        std::function<void(Args...)> call;
        bool removed = false;
    };

    template <typename Owner>
    static Entry MakeEntry(Owner* owner) {
        Entry entry;
        entry.owner = owner;
        if constexpr (std::is_base_of_v<Object, Owner>) entry.objectId = owner->Id();
        return entry;
    }

    template <typename Method>
    static std::array<std::uintptr_t, 2> MethodKey(Method method) {
        static_assert(sizeof(Method) <= 2 * sizeof(std::uintptr_t));
        std::array<std::uintptr_t, 2> key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }
    void Compact() {
        if (raising == 0) std::erase_if(entries, [](const auto& entry) { return entry->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries;
    int raising = 0;
};

} // namespace engine
