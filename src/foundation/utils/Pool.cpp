/*
 * Converts between pooled objects and engine identities, and serves a pool's idle queue while
 * dropping destroyed entries. The casts go across from IPoolable to the engine's classes, so an
 * implementation that is no engine object gets a default identity. TakeOldest drops dead entries
 * only up to the first live one, while IdleCount sweeps the whole queue.
 */
#include "foundation/utils/Pool.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Node.h"

namespace Harrowfen::Utils {

engine::ObjectId PoolableId(const IPoolable& item) {
    const auto* object = dynamic_cast<const engine::Object*>(&item);
    return object ? object->Id() : engine::ObjectId{};
}

IPoolable* FindPoolable(engine::ObjectId id) {
    return dynamic_cast<IPoolable*>(engine::Object::Find(id));
}

std::string PoolableText(const IPoolable& item) {
    const auto* component = dynamic_cast<const engine::Component*>(&item);
    if (!component || component->TypeName().empty()) return item.Name();
    return fmt::format("{} ({})", item.Name(), component->TypeName());
}

bool IsGone(const IPoolable& item) {
    const auto* object = dynamic_cast<const engine::Object*>(&item);
    // The object is tested first, so a destroyed one is not asked for its node.
    return (object && object->IsDestroyed()) || item.SceneObject().IsDestroyed();
}

IPoolable* Pool::Template() const {
    return dynamic_cast<IPoolable*>(template_.Get());
}

IPoolable* Pool::TakeOldest() {
    while (!queue.empty()) {
        auto* item = dynamic_cast<IPoolable*>(queue.front().Get());
        queue.pop_front();
        if (item) return item;
    }
    return nullptr;
}

std::int32_t Pool::IdleCount() {
    std::erase_if(queue, [](const engine::Ref<engine::Component>& entry) { return !entry; });
    return static_cast<std::int32_t>(queue.size());
}

} // namespace Harrowfen::Utils
