// The device objects behind a list of vertices.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::device {

/// A vertex array with its own vertex and index buffers. They belong to the context they were made under: once that
/// is gone they are `Stale`, mean nothing and are never deleted; the owner makes them again.
class VertexBuffers {
public:
    VertexBuffers() = default;
    ~VertexBuffers();
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;

    bool Made() const { return vertexArray != 0; }
    /// Made under a context that is gone.
    bool Stale() const;
    /// Lets go of stale names without deleting them.
    void Forget() { vertexArray = vertexBuffer = indexBuffer = 0; }
    /// Makes the three under the running context and binds them, so that the attributes set next belong to the
    /// vertex array.
    void Make();
    /// Binds the vertex array and its vertex buffer, for an upload.
    void Bind() const;
    std::uint32_t VertexArray() const { return vertexArray; }

    /// Points an attribute of the bound vertex array into the bound vertex buffer.
    static void Attribute(std::uint32_t location, int size, std::uint32_t type, bool normalized, int stride,
                          std::size_t offset);

private:
    std::uint32_t vertexArray = 0;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    std::uint32_t generation = 0;
};

} // namespace engine::device
