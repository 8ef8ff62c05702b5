/*
 * Registers the pooled interface base for content and sends both ways of taking an object away to
 * `Pooler`. `Remove` goes through the virtual `Destroy`, so a subclass's cleanup runs either way.
 */
#include "foundation/utils/PoolableUI.h"

#include "engine/core/Description.h"
#include "foundation/utils/Pooler.h"

namespace Harrowfen::Utils {

void PoolableUI::Describe(engine::Description<PoolableUI>& type) {
    type.Base<BaseBehaviour>();
    type.Operation("Destroy", &PoolableUI::Destroy);
    type.Operation("Remove", &PoolableUI::Remove);
}

ENGINE_REGISTER_AS(PoolableUI, "Harrowfen.Utils.PoolableUI");

void PoolableUI::Remove() {
    Destroy();
}

void PoolableUI::Destroy() {
    Pooler::Despawn(this);
}

} // namespace Harrowfen::Utils
