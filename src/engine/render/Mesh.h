// Meshes built in code.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/VertexBuffers.h"

namespace engine {

/// Triangles with positions, and optionally normals, colours, two texture-coordinate sets and a skin (each list
/// either empty or as long as the positions). Change the lists freely and call `MarkChanged`; the device copy
/// follows at the next draw.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    /// Straight colours, 0..255; white when empty.
    std::vector<glm::u8vec4> colors;
    std::vector<glm::vec2> uv0;
    std::vector<glm::vec2> uv1;
    /// A skinned mesh's four joints a vertex (indices into its skin's joint list) and their weights, which add up to
    /// 1; both empty for a mesh that is not skinned.
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;

    void MarkChanged() { version = NewVersion(); }
    /// Grows with every `MarkChanged`, for those who keep something computed from the lists. No two meshes share a
    /// version, so that a mesh made where a freed one lay is not taken for it.
    std::uint64_t Version() const { return version; }
    void Clear();
    /// Face normals averaged at each shared vertex.
    void RecalculateNormals();
    /// The box around the positions (min, max); zero for an empty mesh.
    std::pair<glm::vec3, glm::vec3> Bounds() const;
    /// False, with a log line, when a list's length or an index does not fit the positions.
    bool IsValid() const;
    bool IsSkinned() const { return !joints.empty(); }

    /// Brings the device copy up to date and binds it; false when there is nothing valid to draw.
    bool Bind() const;
    std::uint32_t IndexCount() const { return uploadedIndices; }

private:
    static std::uint64_t NewVersion();

    std::uint64_t version = NewVersion();
    mutable std::uint64_t uploadedVersion = 0;
    mutable std::uint32_t uploadedIndices = 0;
    mutable device::VertexBuffers buffers;
    mutable bool skinnedLayout = false;
};

} // namespace engine
