#include "engine/ui/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFit CanvasFit::ForWindow(glm::ivec2 windowPixels) {
    CanvasFit fit;
    const glm::vec2 window = glm::max(glm::vec2(windowPixels), glm::vec2(1));
    glm::vec2 filled = window;
    const float aspect = window.x / window.y;
    if (aspect > WIDEST) filled.x = window.y * WIDEST;
    if (aspect < NARROWEST) filled.y = window.x / NARROWEST;
    // Whole pixels, centred; an odd remainder leaves the extra pixel on the right or the top.
    const glm::ivec2 size{std::max(1L, std::lround(filled.x)), std::max(1L, std::lround(filled.y))};
    const glm::ivec2 origin = (glm::max(windowPixels, size) - size) / 2;
    fit.viewport = {origin.x, origin.y, size.x, size.y};
    fit.scale = std::min(float(size.x) / REFERENCE_SIZE.x, float(size.y) / REFERENCE_SIZE.y);
    fit.size = glm::vec2(size) / fit.scale;
    return fit;
}

glm::vec2 CanvasFit::ToCanvas(glm::vec2 pixel) const {
    const glm::vec2 centre = glm::vec2(viewport.x, viewport.y) + glm::vec2(viewport.z, viewport.w) * 0.5f;
    return (pixel - centre) / scale;
}

glm::vec2 CanvasFit::ToPixels(glm::vec2 canvas) const {
    const glm::vec2 centre = glm::vec2(viewport.x, viewport.y) + glm::vec2(viewport.z, viewport.w) * 0.5f;
    return centre + canvas * scale;
}

}  // namespace engine
