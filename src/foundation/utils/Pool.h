// One pool of a pool part: its template, its idle objects oldest first, and the objects that are out.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/utils/IPoolable.h"
#include "foundation/utils/OrderedSet.h"

namespace Harrowfen::Utils {

struct ObjectIdHash {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(id.slot) << 32 | id.generation);
    }
};

/// The engine's identity of a pooled object, which reads as nothing once the object is destroyed.
engine::ObjectId PoolableId(const IPoolable& item);
/// The live pooled object with that identity, or null.
IPoolable* FindPoolable(engine::ObjectId id);
/// A pooled object as the log writes it: its name and its type.
std::string PoolableText(const IPoolable& item);
/// Destroyed, or its node is.
bool IsGone(const IPoolable& item);

struct Pool {
    std::string key;
    /// Most idle objects kept.
    std::int32_t maxCount = 0;
    /// The component of the template that is the pooled object; null until a resource template is loaded.
    engine::Ref<engine::Component> template_;
    /// Where the template lies in the shipped content; empty for none.
    std::string resource;
    /// Made without a template of the scene: the template is loaded from `resource`, and may be let go again.
    bool loadsTemplate = false;
    /// The resource template is still to be read ahead of its first spawn.
    bool warm = false;
    /// Idle objects, oldest first. An entry reads as null once its object has been destroyed by someone else.
    std::deque<engine::Ref<engine::Component>> queue;
    OrderedSet<engine::ObjectId, ObjectIdHash> spawned;

    IPoolable* Template() const;
    /// The oldest idle object still alive, taken out of the queue; null when there is none.
    IPoolable* TakeOldest();
    /// Idle objects still alive.
    std::int32_t IdleCount();
};

} // namespace Harrowfen::Utils
