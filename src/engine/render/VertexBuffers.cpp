/*
 * Makes, binds and deletes a vertex array with its two buffers, each set stamped with the context
 * generation so that its names are deleted only while that generation still holds.
 */
#include "engine/render/VertexBuffers.h"

#include "engine/render/DeviceState.h"

namespace engine::device {

VertexBuffers::~VertexBuffers() {
    if (!Owns(generation)) return;
    if (vertexArray) {
        BindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
    }
    if (vertexBuffer) {
        BindArrayBuffer(0);
        glDeleteBuffers(1, &vertexBuffer);
    }
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
}

bool VertexBuffers::Stale() const {
    // A set never made, or forgotten, has a zero vertex array and so is never stale.
    return vertexArray && generation != Generation();
}

void VertexBuffers::Make() {
    generation = Generation();
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    Bind();
    // The vertex array records the index buffer binding, so it must already be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

void VertexBuffers::Bind() const {
    BindVertexArray(vertexArray);
    BindArrayBuffer(vertexBuffer);
}

void VertexBuffers::Attribute(std::uint32_t location, int size, std::uint32_t type, bool normalized, int stride,
                              std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

} // namespace engine::device
