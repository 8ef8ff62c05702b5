// The base of pooled objects of the 3-D scene.
#pragma once

#include "foundation/utils/PooledComponent.h"

namespace engine {
template <typename T>
class Description;
}

namespace Harrowfen::Utils {

class Poolable : public PooledComponent<engine::Component> {
public:
    /// `Destroy` and `Remove` may be called by name from content (clip events, bindings).
    static void Describe(engine::Description<Poolable>& type);

    /// Takes the object away; by default at once, through `Destroy`.
    void Remove() override;
    /// Gives the object back to its pool. A subclass cleans up its own state first, then calls this.
    /// (The component itself is destroyed with `Component::Destroy`.)
    void Destroy() override;
};

} // namespace Harrowfen::Utils
