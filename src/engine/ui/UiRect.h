// An axis-aligned rectangle of the interface, in units, y up.
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static UiRect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// The point at normalised coordinates (0, 0 the bottom left, 1, 1 the top right).
    glm::vec2 Point(glm::vec2 normalised) const { return {x + width * normalised.x, y + height * normalised.y}; }

    /// Edges count as inside, so that two rectangles that touch leave no gap between them.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool Overlaps(const UiRect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace engine
