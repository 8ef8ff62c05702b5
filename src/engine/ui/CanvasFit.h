// How the interface's reference screen is fitted into a window of any shape.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// The interface is laid out for a 750 x 1334 screen. It fills the game's part of the window (the whole window up
/// to 3:4, a centred 3:4 column with side bars beyond) and the reference screen is scaled to fit inside it, so that
/// the extra room goes to the longer side: a 9:21 phone gets a taller canvas, a 3:4 tablet a wider one.
struct CanvasFit {
    static constexpr glm::vec2 REFERENCE_SIZE{750, 1334};

    /// The drawn part of the window, in whole pixels from its bottom left: x, y, width, height.
    glm::ivec4 viewport{0};
    /// Pixels per interface unit.
    float scale = 1;
    /// The canvas in interface units: the viewport divided by the scale.
    glm::vec2 size = REFERENCE_SIZE;

    static CanvasFit ForWindow(glm::ivec2 windowPixels);

    glm::vec2 ToPixels(glm::vec2 canvas) const;
};

} // namespace engine
