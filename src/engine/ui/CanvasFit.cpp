/*
 * Works out the viewport, scale and canvas size for a window, and maps canvas points, measured
 * from the viewport's centre, to window pixels.
 */
#include "engine/ui/CanvasFit.h"

#include <algorithm>

#include "engine/render/CameraView.h"

namespace engine {

CanvasFit CanvasFit::ForWindow(glm::ivec2 windowPixels) {
    CanvasFit fit;
    const PixelRect area = GameArea(glm::max(windowPixels, glm::ivec2(1)));
    // At least one pixel each way keeps the scale above zero, since the canvas size is divided by
    // it.
    const glm::ivec2 size{std::max(area.width, 1), std::max(area.height, 1)};
    fit.viewport = {area.x, area.y, size.x, size.y};
    // The smaller ratio wins, so the whole reference screen fits: an area of 1500 x 3000 gives
    // min(2, 2.25) = 2 and a canvas of 750 x 1500.
    fit.scale = std::min(float(size.x) / REFERENCE_SIZE.x, float(size.y) / REFERENCE_SIZE.y);
    fit.size = glm::vec2(size) / fit.scale;
    return fit;
}

glm::vec2 CanvasFit::ToPixels(glm::vec2 canvas) const {
    const glm::vec2 centre = glm::vec2(viewport.x, viewport.y) + glm::vec2(viewport.z, viewport.w) * 0.5f;
    return centre + canvas * scale;
}

} // namespace engine
