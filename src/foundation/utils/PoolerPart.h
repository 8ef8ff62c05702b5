// A scene component that owns pools: it registers with `Pooler` when it is created and leaves when it is
// destroyed. Its idle objects are inactive children of its node and go with it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"
#include "foundation/utils/Pool.h"
#include "foundation/utils/PoolDefinition.h"

namespace engine {
class Node;
template <typename T>
class Description;
} // namespace engine

namespace Harrowfen::Utils {

class PoolerPart : public engine::Component {
public:
    static void Describe(engine::Description<PoolerPart>& type);

    bool HasPoolKey(std::string_view key) const;

    /// Adds a pool keyed by the template's name or, without one, by the resource's file name. False, changing
    /// nothing, with neither or for a key the part holds already. Only a template known now is copied
    /// `startCount` times in advance; a resource template is loaded at the first spawn, or earlier by `WarmNext`
    /// when `warm`.
    bool CreatePool(IPoolable* template_, std::string_view resource, std::int32_t startCount, std::int32_t mostIdle,
                    bool warm = false);
    /// A new idle copy of the pool's template (loading it first when needed), or null with a warning.
    IPoolable* CreatePoolableObject(Pool& pool);

    /// The oldest idle object of the pool, or a new one, placed at the origin of `parent` (null: a root of the
    /// scene) and activated last, so that its own enabling sees its parent and placement. Null with a warning
    /// when the part has no such pool or no object can be made; null too when the object goes back (or away)
    /// inside its own enabling. An object that is not a `T` stays idle and throws std::bad_cast.
    template <typename T = IPoolable>
    T* Spawn(std::string_view key, engine::Node* parent);
    /// Spawns by the key of `T`: the name it is registered under.
    template <typename T>
    T* Spawn(engine::Node* parent);

    /// Takes an object back: idle again when the pool keeps fewer than its most idle, else destroyed. Nothing for
    /// null, for an idle object, or for a key the part does not hold.
    void Despawn(IPoolable* item);

    /// Destroys the pool's idle objects and forgets the pool; objects that are out stay where they are.
    void DestroyPool(std::string_view key);

    /// Loads the resource template of one pool made `warm` that has not been loaded yet; false when none is left.
    /// Each pool is tried once: a template that cannot be loaded is looked for again at its spawn.
    bool WarmNext();

    /// The pools by key, for inspection.
    const std::map<std::string, Pool, std::less<>>& Pools() const { return pools; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class Pooler;
    IPoolable* SpawnItem(std::string_view key, engine::Node* parent, bool (*accepts)(IPoolable&));
    /// The pool's template, loaded from its resource when it has none yet; null with a warning.
    static IPoolable* LoadTemplate(Pool& pool);
    /// An inactive child that new copies are made under, so that none of them is enabled before its spawn.
    engine::Node& Staging();

    std::vector<PoolDefinition> PoolDefinitions;
    std::map<std::string, Pool, std::less<>> pools;
    engine::Ref<engine::Node> staging;
};

template <typename T>
T* PoolerPart::Spawn(std::string_view key, engine::Node* parent) {
    return dynamic_cast<T*>(SpawnItem(key, parent, [](IPoolable& item) { return dynamic_cast<T*>(&item) != nullptr; }));
}

template <typename T>
T* PoolerPart::Spawn(engine::Node* parent) {
    return Spawn<T>(engine::TypeInfo::Of<T>().Name(), parent);
}

} // namespace Harrowfen::Utils
