/*
 * Keeps triangle lists in ordinary memory and copies them to the device only when a draw needs
 * them. Each change takes a fresh version number, and Bind compares it with the one last uploaded;
 * when they differ it checks the lists, packs them into one interleaved vertex buffer and sends
 * them with the indices. Writing to a list alone therefore changes nothing on screen until
 * MarkChanged is called. The device side is rebuilt when its context has been lost.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"

namespace engine {
namespace {

// The most of the shared staging buffer kept from one upload to the next.
constexpr std::size_t KEPT_STAGING_BYTES = 1 << 20;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    glm::vec2 uv0;
    glm::vec2 uv1;
};

// The shared part must stay first: Bind gives both layouts the offsets of MeshVertex, and for an
// unskinned mesh copies just the leading bytes of this struct.
struct SkinnedVertex {
    MeshVertex base;
    glm::u16vec4 joints;
    glm::vec4 weights;
};

} // namespace

// One counter serves all meshes, and being atomic it gives distinct numbers even across threads.
// It counts from 1, which leaves 0 free to mean that nothing is uploaded.
std::uint64_t Mesh::NewVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Mesh::Mesh() = default;

Mesh::~Mesh() = default;

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uv0.clear();
    uv1.clear();
    joints.clear();
    weights.clear();
    indices.clear();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left-handed and clockwise seen from the front, as the camera culls.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so a
        // triangle of area 3 pulls a shared vertex's normal three times as hard as one of area 1.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& normal : normals) {
        const float length = glm::length(normal);
        // A vertex with no triangle, or whose faces cancel out, has length 0 and cannot be divided
        // by it; it gets the normal Bind also uses when the list is empty.
        normal = length > 0 ? normal / length : glm::vec3(0, 0, -1);
    }
    MarkChanged();
}

std::pair<glm::vec3, glm::vec3> Mesh::Bounds() const {
    if (positions.empty()) return {glm::vec3(0), glm::vec3(0)};
    glm::vec3 low = positions.front(), high = positions.front();
    for (const auto& position : positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    return {low, high};
}

bool Mesh::IsValid() const {
    const std::size_t count = positions.size();
    auto fits = [count](std::size_t size) { return size == 0 || size == count; };
    // With 4 positions a list may hold 0 or 4 entries. Weights need no test of their own, since
    // they must match the joints, which have passed it.
    if (!fits(normals.size()) || !fits(colors.size()) || !fits(uv0.size()) || !fits(uv1.size()) ||
        !fits(joints.size()) || joints.size() != weights.size()) {
        LogError("$Graphics# a mesh's lists do not match its {} positions", count);
        return false;
    }
    if (indices.size() % 3 != 0) {
        LogError("$Graphics# a mesh has {} indices, not whole triangles", indices.size());
        return false;
    }
    for (const auto index : indices)
        if (index >= count) {
            LogError("$Graphics# a mesh's index {} is past its {} positions", index, count);
            return false;
        }
    return true;
}

bool Mesh::Bind() const {
    if (!device::Alive()) return false;
    if (buffers.Stale()) {
        // Made under a context that is gone: start again.
        buffers.Forget();
        uploadedVersion = 0;
    }
    if (uploadedVersion != version) {
        // Noted before the check, so that a bad mesh is logged once and not at every draw. With
        // the index count at 0, later calls return false until MarkChanged gives a new version.
        uploadedVersion = version;
        uploadedIndices = 0;
        if (!IsValid()) return false;
        if (!buffers.Made()) {
            buffers.Make();
            // A skinned mesh keeps its layout: the vertex array is made for the lists it first had.
            skinnedLayout = IsSkinned();
            const auto stride = static_cast<GLsizei>(skinnedLayout ? sizeof(SkinnedVertex) : sizeof(MeshVertex));
            auto attribute = [stride](GLuint location, GLint size, GLenum type, bool normalized, std::size_t offset) {
                device::VertexBuffers::Attribute(location, size, type, normalized, stride, offset);
            };
            attribute(device::POSITION, 3, GL_FLOAT, false, offsetof(MeshVertex, position));
            attribute(device::NORMAL, 3, GL_FLOAT, false, offsetof(MeshVertex, normal));
            // Normalised, so bytes 0..255 reach the shader as 0..1.
            attribute(device::COLOR, 4, GL_UNSIGNED_BYTE, true, offsetof(MeshVertex, color));
            attribute(device::UV0, 2, GL_FLOAT, false, offsetof(MeshVertex, uv0));
            attribute(device::UV1, 2, GL_FLOAT, false, offsetof(MeshVertex, uv1));
            if (skinnedLayout) {
                // Joint indices reach the shader as whole floats, which GLSL ES indexes with exactly.
                attribute(device::JOINTS, 4, GL_UNSIGNED_SHORT, false, offsetof(SkinnedVertex, joints));
                attribute(device::WEIGHTS, 4, GL_FLOAT, false, offsetof(SkinnedVertex, weights));
            }
        }
        if (skinnedLayout != IsSkinned()) {
            LogError("$Graphics# a mesh gained or lost its skin after it was drawn");
            return false;
        }
        const std::size_t stride = skinnedLayout ? sizeof(SkinnedVertex) : sizeof(MeshVertex);
        // One staging buffer serves every mesh; kept for the small meshes changed frame after frame, let go after a
        // large one, whose vertices the device now holds.
        static std::vector<std::uint8_t> staging;
        staging.resize(positions.size() * stride);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            SkinnedVertex vertex{{positions[i], normals.empty() ? glm::vec3(0, 0, -1) : normals[i],
                                  colors.empty() ? glm::u8vec4(255) : colors[i], uv0.empty() ? glm::vec2(0) : uv0[i],
                                  uv1.empty() ? glm::vec2(0) : uv1[i]},
                                 skinnedLayout ? joints[i] : glm::u16vec4(0),
                                 skinnedLayout ? weights[i] : glm::vec4(0)};
            std::memcpy(staging.data() + i * stride, &vertex, stride);
        }
        buffers.Bind();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size()), staging.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_DYNAMIC_DRAW);
        uploadedIndices = static_cast<std::uint32_t>(indices.size());
        // Resizing down would keep the capacity; swapping with an empty vector gives the memory
        // back.
        if (staging.capacity() > KEPT_STAGING_BYTES) std::vector<std::uint8_t>().swap(staging);
        gl::Check("mesh upload");
    }
    // Also reached without an upload: an empty mesh, or one that failed its last check, stops
    // here.
    if (!buffers.Made() || uploadedIndices == 0) return false;
    device::BindVertexArray(buffers.VertexArray());
    return true;
}

} // namespace engine
