// Boxes around what is drawn, and the part of space that a camera or a light sees, to pass over what lies outside.
#pragma once

#include <array>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A box along the world's axes. An empty box (the default) holds nothing and grows to take the first point.
struct Bounds {
    glm::vec3 min{INFINITY};
    glm::vec3 max{-INFINITY};

    bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return Empty() ? glm::vec3(0) : max - min; }
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const glm::vec3& point) const;
    /// The box around this one carried by `matrix` (all eight corners).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

/// The six planes that close a view, taken from its view-projection matrix (clip depth -1..1), each facing in.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);

    /// False only when the box lies wholly outside one plane; a box that merely straddles a corner counts as seen,
    /// which costs a draw and never loses one.
    bool Sees(const Bounds& bounds) const;
    bool Sees(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> planes{};
};

} // namespace engine
