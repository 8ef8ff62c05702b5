// The registry of pool parts: spawns by key from the oldest part that holds the key, and takes objects back
// through the same parts. Main thread only.
//
//     auto* coin = Pooler::Spawn<FlyingCoin>("FlyingCoin", header);
//     ...
//     Pooler::DestroyPoolable(coin); // back to its pool; coin is null afterwards
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/utils/IPoolable.h"
#include "foundation/utils/OrderedSet.h"
#include "foundation/utils/Pool.h"
#include "foundation/utils/PoolerPart.h"

namespace Harrowfen::Utils {

class Pooler {
public:
    Pooler() = delete;

    /// Objects spawned on someone's behalf, to be given back together.
    class PoolableCache {
    public:
        /// Nothing for null.
        void AddPoolable(IPoolable* item);
        void RemovePoolable(IPoolable* item);
        /// Gives every object back, in the order they were added, and empties the cache. An object's `Destroy` may
        /// add to or remove from the cache: the objects given back are those it held when this began.
        void Destroy();
        std::size_t Count() const { return items ? items->Count() : 0; }

    private:
        std::optional<OrderedSet<engine::ObjectId, ObjectIdHash>> items;
    };

    static void RegisterPooler(PoolerPart& part);
    /// Removes the part's first entry.
    static void UnregisterPooler(PoolerPart& part);
    /// The registered parts, oldest first; nothing before the first registration.
    static const std::optional<std::vector<engine::Ref<PoolerPart>>>& Poolers() { return poolers; }

    /// From the first registered part that holds the key; null with a log line when the key is empty or no part
    /// holds it, and silently before any part has registered.
    template <typename T = IPoolable>
    static T* Spawn(std::string_view key, engine::Node* parent);
    /// By the key of `T`, the name it is registered under.
    template <typename T>
    static T* Spawn(engine::Node* parent);

    /// Gives an object back to the first registered part that holds its key. An object that is idle already, or
    /// has no key, is refused with a warning.
    static void Despawn(IPoolable* item);

    /// Reads ahead one resource template that a registered part's pool is to have warm; false when none is left.
    /// A scene that opens behind the loader calls it once a frame until it is false.
    static bool WarmNext();

    /// `Destroy` on every element in the set's order, then clears it. Nothing for a missing set.
    template <typename T>
    static void DestroyPoolable(OrderedSet<T*>* set);
    /// `Destroy` on every element that is not null, by index, then clears the list. Nothing for a missing list.
    template <typename T>
    static void DestroyPoolable(std::vector<T*>* list);
    /// As for a list, then lets go of the list; a missing or empty list stays as it is.
    template <typename T>
    static void DestroyPoolable(std::optional<std::vector<T*>>& list);
    /// `Destroy` and null, when set.
    template <typename T>
    static void DestroyPoolable(T*& item);
    template <typename T>
    static void DestroyPoolable(engine::Ref<T>& item);
    /// `Remove` on every element that is not null, by index, then clears the list.
    template <typename T>
    static void RemovePoolable(std::vector<T*>* list);
    /// `Remove` and null, when set.
    template <typename T>
    static void RemovePoolable(T*& item);
    template <typename T>
    static void RemovePoolable(engine::Ref<T>& item);

private:
    static IPoolable* SpawnItem(std::string_view key, engine::Node* parent, bool (*accepts)(IPoolable&));

    static inline std::optional<std::vector<engine::Ref<PoolerPart>>> poolers;
};

template <typename T>
T* Pooler::Spawn(std::string_view key, engine::Node* parent) {
    return dynamic_cast<T*>(SpawnItem(key, parent, [](IPoolable& item) { return dynamic_cast<T*>(&item) != nullptr; }));
}

template <typename T>
T* Pooler::Spawn(engine::Node* parent) {
    return Spawn<T>(engine::TypeInfo::Of<T>().Name(), parent);
}

template <typename T>
void Pooler::DestroyPoolable(OrderedSet<T*>* set) {
    if (!set || set->Empty()) return;
    // Taken first: an element's Destroy may change the set.
    const std::vector<T*> elements(set->begin(), set->end());
    for (T* element : elements)
        if (element) element->Destroy();
    set->Clear();
}

template <typename T>
void Pooler::DestroyPoolable(std::vector<T*>* list) {
    if (!list || list->empty()) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (T* element = (*list)[i]) element->Destroy();
    list->clear();
}

template <typename T>
void Pooler::DestroyPoolable(std::optional<std::vector<T*>>& list) {
    if (!list || list->empty()) return;
    DestroyPoolable(&*list);
    list.reset();
}

template <typename T>
void Pooler::DestroyPoolable(T*& item) {
    if (!item) return;
    T* taken = std::exchange(item, nullptr);
    taken->Destroy();
}

template <typename T>
void Pooler::DestroyPoolable(engine::Ref<T>& item) {
    T* taken = item.Get();
    item.Reset();
    if (taken) taken->Destroy();
}

template <typename T>
void Pooler::RemovePoolable(std::vector<T*>* list) {
    if (!list || list->empty()) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (T* element = (*list)[i]) element->Remove();
    list->clear();
}

template <typename T>
void Pooler::RemovePoolable(T*& item) {
    if (!item) return;
    T* taken = std::exchange(item, nullptr);
    taken->Remove();
}

template <typename T>
void Pooler::RemovePoolable(engine::Ref<T>& item) {
    T* taken = item.Get();
    item.Reset();
    if (taken) taken->Remove();
}

} // namespace Harrowfen::Utils
