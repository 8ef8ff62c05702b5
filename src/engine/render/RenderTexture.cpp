/*
 * Builds framebuffers whose colour or depth ends up in a `Texture` that other draws can sample.
 * The two factories pick between `Build` (colour, with an optional depth and stencil renderbuffer)
 * and `BuildDepth` (depth alone); `Resize` releases everything and runs the same one again. Each
 * object remembers the device generation it was built on, and `Release` deletes framebuffers and
 * renderbuffers only while the device still owns that generation.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Graphics.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::Create(glm::ivec2 size, bool depthStencil) {
    // Plain `new`, because the constructor is private and `std::make_unique` cannot reach it.
    std::unique_ptr<RenderTexture> target(new RenderTexture());
    if (!target->Build(size, depthStencil)) return nullptr;
    return target;
}

std::unique_ptr<RenderTexture> RenderTexture::CreateDepth(glm::ivec2 size) {
    std::unique_ptr<RenderTexture> target(new RenderTexture());
    if (!target->BuildDepth(size)) return nullptr;
    return target;
}

bool RenderTexture::BuildDepth(glm::ivec2 newSize) {
    if (newSize.x <= 0 || newSize.y <= 0 || !device::Alive()) {
        LogError("$Graphics# depth texture of {}x{} cannot be made", newSize.x, newSize.y);
        return false;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->size = newSize;
    texture->name = "depth texture";
    texture->flippedRows = true;
    texture->generation = device::Generation();
    glGenTextures(1, &texture->handle);
    device::BindTexture(0, texture->handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, newSize.x, newSize.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparison blends the four nearest answers, which takes the stair steps off an edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Sampling gives 1 where the reference depth is at most the stored one: against a stored 0.5,
    // a reference of 0.4 passes and 0.6 fails. If three of four equally weighted neighbours pass,
    // the filtered answer is 0.75.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Stored before the framebuffer is checked, so that `Release` can undo everything if it turns
    // out incomplete.
    depth = std::move(texture);
    size = newSize;

    generation = device::Generation();
    glGenFramebuffers(1, &framebuffer);
    RenderTexture* previous = Graphics::Target();
    device::BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->Handle(), 0);
    // There is no colour attachment, so drawing and reading of colour are turned off. Both
    // settings belong to the bound framebuffer and need no repeating when it is bound later.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    Graphics::SetTarget(previous);
    gl::Check("depth texture");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("$Graphics# depth texture of {}x{} is incomplete (0x{:04x})", size.x, size.y, status);
        Release();
        return false;
    }
    return true;
}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::Resize(glm::ivec2 newSize) {
    if (newSize == size) return true;
    // Both must be read before `Release`, which zeroes the handle and the pointer they are taken
    // from.
    const bool withDepth = HasDepth();
    const bool depthOnly = depth != nullptr;
    Release();
    // If this fails, the old contents and size are already gone.
    return depthOnly ? BuildDepth(newSize) : Build(newSize, withDepth);
}

bool RenderTexture::Build(glm::ivec2 newSize, bool withDepth) {
    if (newSize.x <= 0 || newSize.y <= 0 || !device::Alive()) {
        LogError("$Graphics# render texture of {}x{} cannot be made", newSize.x, newSize.y);
        return false;
    }
    // Starts without pixels, so there is nothing to premultiply.
    color = Texture::Create(newSize, TextureFormat::RGBA8, {}, {.premultiply = false}, "render texture");
    if (!color) return false;
    color->flippedRows = true;
    size = newSize;

    generation = device::Generation();
    glGenFramebuffers(1, &framebuffer);
    RenderTexture* previous = Graphics::Target();
    device::BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color->Handle(), 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    // Asks about the framebuffer bound now, so it has to come before the previous target is
    // restored.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    Graphics::SetTarget(previous);
    gl::Check("render texture");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("$Graphics# render texture of {}x{} is incomplete (0x{:04x})", size.x, size.y, status);
        Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    // After the device has changed, the old handles mean nothing, and the same numbers may name
    // objects of the new one; they are then just forgotten.
    if (device::Owns(generation)) {
        // Otherwise `Graphics` would go on pointing at a target without a framebuffer, or at a
        // destroyed object.
        if (Graphics::Target() == this) Graphics::SetTarget(nullptr);
        if (framebuffer) {
            device::ForgetFramebuffer(framebuffer);
            glDeleteFramebuffers(1, &framebuffer);
        }
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    }
    framebuffer = 0;
    depthStencil = 0;
    // Drops only this object's share: a texture someone else still holds outlives the render
    // texture.
    color.reset();
    depth.reset();
    size = {0, 0};
}

} // namespace engine
