// Triangles sorted into a tree of boxes, so that a ray meets only the few that lie along it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Culling.h"

namespace engine {

/// Where a ray meets a triangle of a tree: the distance along the ray (in lengths of its direction) and the
/// triangle's front normal, not normalised.
struct TriangleHit {
    float distance = 0;
    glm::vec3 normal{0};
};

/// Holds its own copy of the corners, three to a triangle. Triangles are hit from the front only: clockwise seen
/// from the front, as the engine winds its meshes, or the other way round when the ray comes from a mirrored space.
class TriangleTree {
public:
    TriangleTree() = default;
    /// Sorts the triangles into the tree; with `origins`, tells where each came from: the tree's triangle t is the
    /// given triangle `(*origins)[t]`.
    explicit TriangleTree(std::vector<glm::vec3> corners, std::vector<std::uint32_t>* origins = nullptr);

    bool Empty() const { return corners.empty(); }
    const Bounds& Box() const { return box; }
    const std::vector<glm::vec3>& Corners() const { return corners; }

    /// The nearest front face that the ray meets within `maxDistance` (in lengths of `direction`).
    std::optional<TriangleHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       bool mirrored = false) const;

private:
    struct Branch {
        Bounds box;
        std::uint32_t first = 0; // a leaf's first triangle, or an inner branch's second child
        std::uint32_t count = 0; // triangles of a leaf; 0 for an inner branch, whose first child follows it
    };

    std::uint32_t Build(std::uint32_t first, std::uint32_t count, std::vector<glm::vec3>& centres,
                        std::vector<std::uint32_t>& origins);

    std::vector<glm::vec3> corners;
    std::vector<Branch> branches;
    Bounds box;
};

} // namespace engine
