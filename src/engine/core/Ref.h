// An observing reference that reads as null from the moment its target is destroyed.
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct RefAccess;
}

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when it was never set or has been destroyed.
    T* Get() const { return id ? static_cast<T*>(Object::Find(id)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    friend struct detail::RefAccess;
    ObjectId id;
};

namespace detail {
/// Loading and copying write the ids of references directly, after checking the target's type.
struct RefAccess {
    template <typename T>
    static ObjectId& Id(Ref<T>& ref) {
        return ref.id;
    }
};
} // namespace detail

} // namespace engine
