// What a pooled component keeps for its pool, on whichever kind of component it is.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/utils/IPoolable.h"

namespace Harrowfen::Utils {

/// The bookkeeping half of `IPoolable` on a component derived from `Base`; the derived class gives `Destroy` and
/// `Remove`.
template <typename Base>
class PooledComponent : public Base, public IPoolable {
public:
    const std::string& PoolKey() const override { return poolKey; }
    void SetPoolKey(std::string key) override { poolKey = std::move(key); }
    bool IsPooled() const override { return isPooled; }
    void SetIsPooled(bool pooled) override { isPooled = pooled; }
    engine::Node& SceneObject() const override { return this->GetNode(); }
    const std::string& Name() const override { return engine::Component::Name(); }

private:
    std::string poolKey;
    bool isPooled = false;
};

} // namespace Harrowfen::Utils
