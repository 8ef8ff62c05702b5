// The base of pooled objects of the 3-D scene.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/utils/IPoolable.h"

namespace engine {
template <typename T>
class Description;
}

namespace Harrowfen::Utils {

class Poolable : public engine::Component, public IPoolable {
public:
    /// `Destroy` and `Remove` may be called by name from content (clip events, bindings).
    static void Describe(engine::Description<Poolable>& type);

    const std::string& PoolKey() const override { return poolKey; }
    void SetPoolKey(std::string key) override { poolKey = std::move(key); }
    bool IsPooled() const override { return isPooled; }
    void SetIsPooled(bool pooled) override { isPooled = pooled; }
    engine::Node& SceneObject() const override { return GetNode(); }
    const std::string& Name() const override { return Component::Name(); }

    /// Takes the object away; by default at once, through `Destroy`.
    void Remove() override;
    /// Gives the object back to its pool. A subclass cleans up its own state first, then calls this.
    /// (The component itself is destroyed with `Component::Destroy`.)
    void Destroy() override;

private:
    std::string poolKey;
    bool isPooled = false;
};

} // namespace Harrowfen::Utils
