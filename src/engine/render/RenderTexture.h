// A texture that cameras and passes draw into.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace engine {

/// Colour (RGBA8, premultiplied) with a depth and stencil buffer. Its colour texture can be drawn like any other;
/// its rows are bottom-up (`Texture::FlippedRows`).
class RenderTexture {
public:
    /// Gives nothing, with a log line, when the size is not positive or the device cannot make it.
    static std::unique_ptr<RenderTexture> Create(glm::ivec2 size, bool depthStencil = true);
    /// Depth alone, kept in a texture that shaders sample with comparison (a `sampler2DShadow`): a shadow map.
    static std::unique_ptr<RenderTexture> CreateDepth(glm::ivec2 size);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 Size() const { return size; }
    /// Null for a depth texture.
    const std::shared_ptr<Texture>& ColorTexture() const { return color; }
    /// The depth of a `CreateDepth` texture; null otherwise.
    const std::shared_ptr<Texture>& DepthTexture() const { return depth; }
    std::uint32_t Framebuffer() const { return framebuffer; }
    bool HasDepth() const { return depthStencil != 0; }

    /// Changes the size; the contents are lost.
    bool Resize(glm::ivec2 newSize);

private:
    RenderTexture() = default;
    bool Build(glm::ivec2 newSize, bool withDepth);
    bool BuildDepth(glm::ivec2 newSize);
    void Release();

    glm::ivec2 size{0};
    std::shared_ptr<Texture> color;
    std::shared_ptr<Texture> depth;
    std::uint32_t framebuffer = 0;
    std::uint32_t depthStencil = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
