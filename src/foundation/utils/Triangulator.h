// Cuts a simple polygon into triangles by clipping ears: the fog layer of the world map.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace Harrowfen::Utils {

class Triangulator {
public:
    /// The corners in order, either way round. The list is held, not copied: it must outlive the triangulator.
    explicit Triangulator(const std::vector<glm::vec2>& points) : m_points(points) {}

    /// Corner indices, three to a triangle, each triangle clockwise (x right, y up). Fewer than three corners
    /// give nothing. A polygon that is not simple (crossing edges, collinear corners) gives the triangles found
    /// before no ear could be cut any more.
    std::vector<std::int32_t> Triangulate() const;

private:
    float Area() const;
    bool IsEar(const std::vector<std::int32_t>& ring, int u, int v, int w, int count) const;

    const std::vector<glm::vec2>& m_points;
};

} // namespace Harrowfen::Utils
