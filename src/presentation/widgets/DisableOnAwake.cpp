/*
 * Switches its own node off once, on creation; nothing here keeps it off afterwards.
 */
#include "presentation/widgets/DisableOnAwake.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void DisableOnAwake::Describe(engine::Description<DisableOnAwake>& /*type*/) {}
ENGINE_REGISTER(DisableOnAwake);

void DisableOnAwake::OnCreate() {
    GetNode().SetActive(false);
}

} // namespace brindlemoor
