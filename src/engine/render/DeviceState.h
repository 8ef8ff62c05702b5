// The device's cached GL state, shared by the drawing sources. Each setter touches GL only on a change.
#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"

namespace engine::device {

enum class StencilMode : std::uint8_t {
    OFF,       // stencil ignored
    TEST,      // drawn where the stencil equals the reference
    INCREMENT, // a mask: raises the stencil where it lies inside the reference level
    DECREMENT, // the same mask again, undoing its rise
};

struct Stencil {
    StencilMode mode = StencilMode::OFF;
    std::uint8_t reference = 0;
    friend bool operator==(const Stencil&, const Stencil&) = default;
};

struct Pipeline {
    BlendMode blend = BlendMode::ALPHA;
    bool depthTest = false;
    bool depthWrite = false;
    CullMode cull = CullMode::OFF;
    bool colorWrite = true;
    Stencil stencil;
    friend bool operator==(const Pipeline&, const Pipeline&) = default;
};

inline constexpr int TEXTURE_UNITS = 8;

/// Attribute locations that every built-in shader binds.
enum Attribute : GLuint {
    POSITION = 0,
    UV0 = 1,
    COLOR = 2,
    ADD_COLOR = 3,
    NORMAL = 4,
    UV1 = 5,
    JOINTS = 6,
    WEIGHTS = 7,
};

void UseProgram(GLuint program);
void BindVertexArray(GLuint array);
void BindArrayBuffer(GLuint buffer);
void BindTexture(int unit, GLuint texture);
GLuint BoundTexture(int unit);
int ActiveUnit();
void BindFramebuffer(GLuint framebuffer);
GLuint BoundFramebuffer();
void SetViewport(const PixelRect& rect);
void SetScissor(const PixelRect* rect);
void SetPipeline(const Pipeline& pipeline);
/// Forgets a deleted object so that a new one with the same name is bound again.
void ForgetTexture(GLuint texture);
void ForgetProgram(GLuint program);
void ForgetFramebuffer(GLuint framebuffer);

/// Counts one draw call of the frame.
void CountDraw();

/// Runs when the device stops, before the context goes: for modules that keep device objects of their own.
void OnStop(void (*hook)());

/// False once the context is gone, when nothing must be made or deleted.
bool Alive();
/// Grows with every start of the device. An object made under another generation belongs to a context that is
/// gone: its names mean nothing now and must be neither used nor deleted.
std::uint32_t Generation();
inline bool Owns(std::uint32_t generation) {
    return Alive() && generation == Generation();
}

/// Draws indexed geometry and counts the call.
void DrawElements(GLenum mode, GLsizei count, GLenum type, std::size_t offsetBytes);

} // namespace engine::device
