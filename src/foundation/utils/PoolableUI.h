// The base of pooled interface objects: list rows, dialogs, loaders, markers.
#pragma once

#include <string>

#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/IPoolable.h"

namespace Harrowfen::Utils {

class PoolableUI : public BaseBehaviour, public IPoolable {
public:
    /// `Destroy` and `Remove` may be called by name from content (clip events, bindings).
    static void Describe(engine::Description<PoolableUI>& type);

    const std::string& PoolKey() const override { return poolKey; }
    void SetPoolKey(std::string key) override { poolKey = std::move(key); }
    bool IsPooled() const override { return isPooled; }
    void SetIsPooled(bool pooled) override { isPooled = pooled; }
    engine::Node& SceneObject() const override { return GetNode(); }
    const std::string& Name() const override { return Component::Name(); }

    /// Takes the object away; by default at once, through `Destroy`.
    void Remove() override;
    /// Gives the object back to its pool. A subclass cleans up its own state first, then calls this.
    void Destroy() override;

private:
    std::string poolKey;
    bool isPooled = false;
};

} // namespace Harrowfen::Utils
