// The contract of every pooled object: dialogs, board tiles, pieces, tile items, effects, flying rewards.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace Harrowfen::Utils {

/// A pooled object is idle (pooled, inactive, a child of its pool part), out (under the parent it was spawned
/// to) or gone (its node destroyed). Implementations are components: `Poolable` and `PoolableUI`.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    /// The key of the pool that made the object.
    virtual const std::string& PoolKey() const = 0;
    virtual void SetPoolKey(std::string key) = 0;
    /// True while the object rests idle in its pool.
    virtual bool IsPooled() const = 0;
    virtual void SetIsPooled(bool pooled) = 0;
    virtual engine::Node& SceneObject() const = 0;
    /// The name of the object's node.
    virtual const std::string& Name() const = 0;
    /// Gives the object back to its pool.
    virtual void Destroy() = 0;
    /// Takes the object away; where that is animated or deferred it gives the object back later.
    virtual void Remove() = 0;
};

} // namespace Harrowfen::Utils
