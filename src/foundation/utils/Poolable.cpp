/*
 * Registers the pooled component and routes both Destroy and Remove to the pooler.
 */
#include "foundation/utils/Poolable.h"

#include "engine/core/Description.h"
#include "foundation/utils/Pooler.h"

namespace Harrowfen::Utils {

void Poolable::Describe(engine::Description<Poolable>& type) {
    type.Operation("Destroy", &Poolable::Destroy);
    type.Operation("Remove", &Poolable::Remove);
}

ENGINE_REGISTER_AS(Poolable, "Harrowfen.Utils.Poolable");

// Destroy is virtual, so a subclass's override is reached from here too.
void Poolable::Remove() {
    Destroy();
}

void Poolable::Destroy() {
    Pooler::Despawn(this);
}

} // namespace Harrowfen::Utils
