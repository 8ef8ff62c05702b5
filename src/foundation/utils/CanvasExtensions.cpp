/*
 * Changes an image's alpha through its colour and reads a raw image's size from its node's
 * rectangle.
 */
#include "foundation/utils/CanvasExtensions.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Harrowfen::Utils {

void CanvasExtensions::SetAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

// Neither margin enters the result; without a layout rectangle the size is zero.
glm::vec2 CanvasExtensions::SizeToParent(const engine::RawImage& image, float, float) {
    const engine::RectTransform* rect = engine::RectTransform::Of(image.GetNode());
    return rect ? rect->SizeDelta() : glm::vec2(0);
}

} // namespace Harrowfen::Utils
