// The base of pooled interface objects: list rows, dialogs, loaders, markers.
#pragma once

#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/PooledComponent.h"

namespace Harrowfen::Utils {

class PoolableUI : public PooledComponent<BaseBehaviour> {
public:
    /// `Destroy` and `Remove` may be called by name from content (clip events, bindings).
    static void Describe(engine::Description<PoolableUI>& type);

    /// Takes the object away; by default at once, through `Destroy`.
    void Remove() override;
    /// Gives the object back to its pool. A subclass cleans up its own state first, then calls this.
    void Destroy() override;
};

} // namespace Harrowfen::Utils
