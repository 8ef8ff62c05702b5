#include "foundation/utils/Trace.h"

#include "engine/core/Description.h"

namespace Harrowfen::Utils {

// TODO: the label is the interface's `engine::Label` (engine/ui/Label.h), which the engine does not have yet;
// `Describe` (the field "text"), the registration and `Log` are written when it lands.
void Trace::Describe(engine::Description<Trace>& type) {
    type.Base<BaseBehaviour>();
}

void Trace::OnCreate() {
    current = this;
}

} // namespace Harrowfen::Utils
