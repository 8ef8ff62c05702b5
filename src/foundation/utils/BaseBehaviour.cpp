#include "foundation/utils/BaseBehaviour.h"

#include "engine/core/Description.h"

namespace Harrowfen::Utils {

void BaseBehaviour::Describe(engine::Description<BaseBehaviour>&) {}

// TODO: `rectTransform` reads the interface's `engine::RectTransform` (engine/ui/RectTransform.h), which the
// engine does not have yet; it is written when that component lands.

} // namespace Harrowfen::Utils
