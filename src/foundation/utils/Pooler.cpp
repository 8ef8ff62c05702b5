/*
 * Routes spawns and despawns by key to the registered pool parts, which are held in one static
 * list in order of registration. The parts do the pooling; this code picks the part and guards
 * against objects that vanish on the way. `PoolableCache` remembers ids instead of pointers, so an
 * object destroyed elsewhere is skipped when the cache is emptied.
 */
#include "foundation/utils/Pooler.h"

#include "engine/core/Log.h"

namespace Harrowfen::Utils {

void Pooler::RegisterPooler(PoolerPart& part) {
    if (!poolers) poolers.emplace();
    const bool known = std::any_of(poolers->begin(), poolers->end(),
                                   [&part](const engine::Ref<PoolerPart>& entry) { return entry.Id() == part.Id(); });
    if (known) engine::LogWarning("#Pooler# Cannot register pooler to poolermanager. It is already registered");
    poolers->emplace_back(&part);
}

void Pooler::UnregisterPooler(PoolerPart& part) {
    if (!poolers) return;
    // By identity: the part is already being destroyed, and a reference to it reads as null.
    const auto found = std::find_if(poolers->begin(), poolers->end(),
                                    [&part](const engine::Ref<PoolerPart>& entry) { return entry.Id() == part.Id(); });
    if (found != poolers->end()) poolers->erase(found);
}

// The first live part with the key decides alone: if its spawn gives null, later parts are not
// asked. A type that `accepts` refuses leaves here as the part's std::bad_cast.
IPoolable* Pooler::SpawnItem(std::string_view key, engine::Node* parent, bool (*accepts)(IPoolable&)) {
    if (key.empty()) {
        engine::LogError("#Pooler# Cannot Spawn object with key={}", key);
        return nullptr;
    }
    if (!poolers) return nullptr;
    // By index: a part may register while the object spawns.
    for (std::size_t i = 0; i < poolers->size(); ++i) {
        PoolerPart* part = (*poolers)[i].Get();
        if (part && part->HasPoolKey(key)) return part->SpawnItem(key, parent, accepts);
    }
    engine::LogWarning("#Pooler#P ooler does not contain {}", key);
    return nullptr;
}

// Stops at the first part that had something to load, so a call costs one load at most. Two parts
// with two and one templates still to warm give true three times, then false.
bool Pooler::WarmNext() {
    if (!poolers) return false;
    for (const auto& part : *poolers)
        if (part && part->WarmNext()) return true;
    return false;
}

void Pooler::Despawn(IPoolable* item) {
    if (!item || IsGone(*item) || item->IsPooled()) {
        engine::LogWarning("#Pooler# Item already despawned {}", item && !IsGone(*item) ? PoolableText(*item) : "");
        return;
    }
    if (item->PoolKey().empty()) {
        engine::LogWarning("#Pooler# KeyPool is null or empty: {}", PoolableText(*item));
        return;
    }
    if (!poolers) return;
    // Every part holding the key is offered the object; the first takes it back or destroys it, and the later
    // ones find it idle or gone.
    const engine::ObjectId id = PoolableId(*item);
    // Copied, like the id, because the first part may destroy the object while later parts still
    // have to be matched by key.
    const std::string key = item->PoolKey();
    for (std::size_t i = 0; i < poolers->size(); ++i) {
        PoolerPart* part = (*poolers)[i].Get();
        if (!part || !part->HasPoolKey(key)) continue;
        IPoolable* live = FindPoolable(id);
        if (!live) return;
        part->Despawn(live);
    }
}

void Pooler::PoolableCache::AddPoolable(IPoolable* item) {
    if (!item) return;
    if (!items) items.emplace();
    items->Add(PoolableId(*item));
}

void Pooler::PoolableCache::RemovePoolable(IPoolable* item) {
    if (!item || !items) return;
    items->Remove(PoolableId(*item));
}

void Pooler::PoolableCache::Destroy() {
    if (!items) return;
    const auto held = std::move(*items);
    // Emptied before the first `Destroy`, so anything added meanwhile starts a new set that stays
    // in the cache.
    items.reset();
    for (const engine::ObjectId id : held)
        if (IPoolable* item = FindPoolable(id)) item->Destroy();
}

} // namespace Harrowfen::Utils
