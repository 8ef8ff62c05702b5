// Helpers on interface images.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Image;
class RawImage;
} // namespace engine

namespace Harrowfen::Utils {

class CanvasExtensions {
public:
    CanvasExtensions() = delete;

    /// The image's own colour with another alpha.
    static void SetAlpha(engine::Image& image, float alpha);
    /// The raw image's present size relative to its anchors; changes nothing.
    static glm::vec2 SizeToParent(const engine::RawImage& image, float horizontalMargin, float verticalMargin);
};

} // namespace Harrowfen::Utils
