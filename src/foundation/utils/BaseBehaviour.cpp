/*
 * Caches the layout rectangle in a Ref, which reads as null once the rectangle is destroyed and so
 * makes the next call search again.
 */
#include "foundation/utils/BaseBehaviour.h"

#include "engine/core/Description.h"
#include "engine/ui/RectTransform.h"

namespace Harrowfen::Utils {

void BaseBehaviour::Describe(engine::Description<BaseBehaviour>&) {}

engine::RectTransform* BaseBehaviour::rectTransform() {
    if (engine::RectTransform* kept = _rectTransform.Get()) return kept;
    _rectTransform = engine::RectTransform::Of(GetNode());
    return _rectTransform.Get();
}

} // namespace Harrowfen::Utils
