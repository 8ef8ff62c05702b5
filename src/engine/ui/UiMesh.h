// Geometry of interface graphics, in the units of their rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct UiVertex {
    /// In the graphic's own space (its pivot at the origin), units.
    glm::vec2 position{0};
    glm::vec2 uv{0};
    /// Straight alpha.
    glm::u8vec4 color{255, 255, 255, 255};
    /// A second set, for effects that shade a graphic as a whole; zero unless a mesh modifier fills it.
    glm::vec2 uv1{0};
};

/// Triangles over a vertex list. Buffers are kept when cleared, so rebuilding a graphic allocates nothing once warm.
class UiMesh {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    std::uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::u8vec4 color) {
        vertices.push_back({position, uv, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// x0, y0 bottom left to x1, y1 top right; uv the same corners (u0, v0 at the bottom left).
    void AddQuad(glm::vec4 rect, glm::vec4 uv, glm::u8vec4 color) {
        const std::uint32_t first = AddVertex({rect.x, rect.y}, {uv.x, uv.y}, color);
        AddVertex({rect.x, rect.w}, {uv.x, uv.w}, color);
        AddVertex({rect.z, rect.w}, {uv.z, uv.w}, color);
        AddVertex({rect.z, rect.y}, {uv.z, uv.y}, color);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }

    /// Corners bottom left, bottom right, top right, top left.
    void AddQuad(const glm::vec2 (&positions)[4], const glm::vec2 (&uvs)[4], glm::u8vec4 color) {
        const std::uint32_t first = AddVertex(positions[0], uvs[0], color);
        for (int i = 1; i < 4; ++i) AddVertex(positions[i], uvs[i], color);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    std::vector<UiVertex>& Vertices() { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    bool Empty() const { return indices.empty(); }

private:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace engine
