/*
 * Keeps a copy of the GL state so that binds and switches which would change nothing are skipped,
 * and runs the device's life and frames on top of it. The device functions compare with the copy,
 * update it and then call GL; Graphics uses them for targets, clears and captures. The copy holds
 * only while the state it covers is changed through these functions, and while deleted objects are
 * reported to the Forget functions. Start comes first, then BeginFrame and EndFrame around each
 * frame's draws; Stop or Abandon ends it by running the hooks gathered by OnStop.
 */
#include "engine/render/Graphics.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Counted by place name for the whole run, as ResetCache leaves the counts alone: an error raised
// every frame logs four lines, then falls silent.
constexpr int MAX_REPORTS_PER_PLACE = 4;

struct Cache {
    bool started = false;
    // Rises by one with each successful Start, so GL names noted under another number belong to an
    // earlier context.
    std::uint32_t generation = 0;
    glm::ivec2 screenSize{0};
    RenderTexture* target = nullptr;

    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint arrayBuffer = 0;
    GLuint framebuffer = 0;
    int activeUnit = 0;
    std::array<GLuint, device::TEXTURE_UNITS> textures{};
    PixelRect viewport{-1, -1, -1, -1};
    bool scissorOn = false;
    PixelRect scissor{-1, -1, -1, -1};
    device::Pipeline pipeline;
    bool pipelineKnown = false;

    int drawCalls = 0;
    int drawCallsLastFrame = 0;
    std::vector<std::pair<std::string, int>> reports;
};

Cache& State() {
    static Cache cache;
    return cache;
}

std::vector<void (*)()>& StopHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

// The zeros mirror a fresh context, where nothing is bound and unit 0 is active. Draw counts,
// error reports, generation and screen size stay, since they describe no GL state.
void ResetCache() {
    auto& state = State();
    state.program = 0;
    state.vertexArray = 0;
    state.arrayBuffer = 0;
    state.framebuffer = 0;
    state.activeUnit = 0;
    state.textures.fill(0);
    state.viewport = {-1, -1, -1, -1};
    state.scissorOn = false;
    state.scissor = {-1, -1, -1, -1};
    state.pipelineKnown = false;
    state.target = nullptr;
}

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "invalid enum";
        case GL_INVALID_VALUE: return "invalid value";
        case GL_INVALID_OPERATION: return "invalid operation";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
        case GL_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown error";
    }
}

} // namespace

namespace gl {

void CheckErrors(const char* where) {
    if (!State().started) return;
    // GL may hold several error flags and each glGetError takes one, so the loop runs until none
    // is left. A leftover would be blamed on the next place that checks.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        auto& reports = State().reports;
        auto found =
            std::find_if(reports.begin(), reports.end(), [&](const auto& entry) { return entry.first == where; });
        if (found == reports.end()) found = reports.insert(reports.end(), {std::string(where), 0});
        if (++found->second <= MAX_REPORTS_PER_PLACE)
            LogError("$Graphics# GL {} (0x{:04x}) in {}", ErrorName(error), error, where);
    }
}

} // namespace gl

namespace device {

void UseProgram(GLuint program) {
    auto& state = State();
    if (state.program == program) return;
    state.program = program;
    glUseProgram(program);
}

void BindVertexArray(GLuint array) {
    auto& state = State();
    if (state.vertexArray == array) return;
    state.vertexArray = array;
    glBindVertexArray(array);
}

void BindArrayBuffer(GLuint buffer) {
    auto& state = State();
    if (state.arrayBuffer == buffer) return;
    state.arrayBuffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void BindTexture(int unit, GLuint texture) {
    auto& state = State();
    // The unit is made active even when the texture is bound already: whoever binds may go on to change it.
    if (state.activeUnit != unit) {
        state.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    if (state.textures[unit] == texture) return;
    state.textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

GLuint BoundTexture(int unit) {
    return State().textures[unit];
}

int ActiveUnit() {
    return State().activeUnit;
}

void BindFramebuffer(GLuint framebuffer) {
    auto& state = State();
    if (state.framebuffer == framebuffer) return;
    state.framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SetViewport(const PixelRect& rect) {
    auto& state = State();
    if (state.viewport == rect) return;
    state.viewport = rect;
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

// Null turns the test off but keeps the last rectangle, here and in GL, so turning it on again
// with the same one sends only the enable.
void SetScissor(const PixelRect* rect) {
    auto& state = State();
    if (!rect) {
        if (state.scissorOn) glDisable(GL_SCISSOR_TEST);
        state.scissorOn = false;
        return;
    }
    if (!state.scissorOn) glEnable(GL_SCISSOR_TEST);
    state.scissorOn = true;
    if (state.scissor == *rect) return;
    state.scissor = *rect;
    // glScissor refuses negative sizes, so they become 0, which lets no pixel through.
    glScissor(rect->x, rect->y, std::max(rect->width, 0), std::max(rect->height, 0));
}

void SetPipeline(const Pipeline& next) {
    auto& state = State();
    Pipeline& current = state.pipeline;
    // Read before the flag is set, so the first call after a reset sends every group, whatever the
    // old pipeline held.
    const bool known = state.pipelineKnown;
    state.pipelineKnown = true;

    if (!known || current.blend != next.blend) {
        if (next.blend == BlendMode::OPAQUE) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
            switch (next.blend) {
                // The source colour is already multiplied by its alpha, hence GL_ONE: half-opaque
                // red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
                case BlendMode::ALPHA: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
                case BlendMode::ADDITIVE: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
                // The target is scaled by source + 1 - alpha: a premultiplied 0.25 at alpha 0.5
                // leaves 0.75 of it. The last two factors keep the target's alpha.
                case BlendMode::MULTIPLY:
                    glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                    break;
                case BlendMode::OPAQUE: break;
            }
        }
    }
    if (!known || current.depthTest != next.depthTest) {
        if (next.depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (!known || current.depthWrite != next.depthWrite) glDepthMask(next.depthWrite ? GL_TRUE : GL_FALSE);
    if (!known || current.cull != next.cull) {
        if (next.cull == CullMode::OFF) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(next.cull == CullMode::BACK ? GL_BACK : GL_FRONT);
        }
    }
    if (!known || current.colorWrite != next.colorWrite) {
        const GLboolean on = next.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
    if (!known || current.stencil != next.stencil) {
        const Stencil& stencil = next.stencil;
        if (stencil.mode == StencilMode::OFF) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            switch (stencil.mode) {
                case StencilMode::TEST:
                    glStencilFunc(GL_EQUAL, stencil.reference, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                    break;
                case StencilMode::INCREMENT:
                    // A nested mask only rises where its parent's mask already holds.
                    glStencilFunc(GL_EQUAL, stencil.reference, 0xFF);
                    // With reference 1, pixels holding 1 rise to 2 and the rest stay. Only the
                    // last operation changes the value, so a pixel that fails the depth test stays
                    // too.
                    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                    break;
                // Undoes INCREMENT when given the raised value: with reference 2, pixels at 2 fall
                // back to 1, the parent's level.
                case StencilMode::DECREMENT:
                    glStencilFunc(GL_EQUAL, stencil.reference, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                    break;
                case StencilMode::OFF: break;
            }
        }
    }
    current = next;
}

// GL drops the binding of a deleted texture and may hand its name out again. Were the name kept
// here, BindTexture would take a new texture of that name for bound and skip the call.
void ForgetTexture(GLuint texture) {
    for (auto& bound : State().textures)
        if (bound == texture) bound = 0;
}

void ForgetProgram(GLuint program) {
    if (State().program == program) State().program = 0;
}

GLuint BoundFramebuffer() {
    return State().framebuffer;
}

void ForgetFramebuffer(GLuint framebuffer) {
    if (State().framebuffer == framebuffer) State().framebuffer = 0;
}

// A hook given twice is kept once, at its first place. Stop and Abandon empty the list, so a hook
// must be registered anew for the next context.
void OnStop(void (*hook)()) {
    auto& hooks = StopHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void CountDraw() {
    ++State().drawCalls;
}

bool Alive() {
    return State().started;
}

std::uint32_t Generation() {
    return State().generation;
}

// The offset counts bytes into the element buffer of the bound vertex array; GL takes it through
// the pointer argument. An empty draw returns early and is not counted.
void DrawElements(GLenum mode, GLsizei count, GLenum type, std::size_t offsetBytes) {
    if (count <= 0) return;
    glDrawElements(mode, count, type, reinterpret_cast<const void*>(offsetBytes));
    CountDraw();
    gl::Check("draw");
}

} // namespace device

bool Graphics::Start(glm::ivec2 drawableSize) {
    auto& state = State();
    // A new context while the old one's objects are held: those are gone with their context.
    if (state.started) Abandon();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        LogError("$Graphics# no OpenGL context is current");
        return false;
    }
    // A context older than 3.0 does not know this query and leaves the variable untouched, so
    // starting from 0 makes the test below refuse it.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) {
        LogError("$Graphics# OpenGL ES 3 is needed, the context is {}", version);
        return false;
    }
    state.started = true;
    ++state.generation;
    ResetCache();
    // Errors raised before this point are dropped, or the first check would report them as its
    // own.
    while (glGetError() != GL_NO_ERROR) {
    }
    state.screenSize = drawableSize;
    // Atlases read without a device hold no pages; read them again with.
    Sprites::Clear();
    // Space is left-handed, so a surface seen from its front winds clockwise on the screen.
    glFrontFace(GL_CW);
    // Rows are packed tight. By default GL starts each row at a multiple of four bytes, so it
    // would step four bytes for a row of three one-byte pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    LogInfo("$Graphics# {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Graphics::Abandon() {
    // Every module forgets its objects; with the device marked gone, none of them touches it.
    State().started = false;
    auto& hooks = StopHooks();
    for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook) (*hook)();
    hooks.clear();
    ResetCache();
}

// The hooks run while Alive still says true, so they can delete their GL objects; Abandon clears
// the flag first. Both go backwards, so a module that registered later, and may lean on an earlier
// one, lets go before it.
void Graphics::Stop() {
    auto& hooks = StopHooks();
    for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook) (*hook)();
    hooks.clear();
    State().started = false;
    ResetCache();
}

bool Graphics::Started() {
    return State().started;
}

glm::ivec2 Graphics::ScreenSize() {
    return State().screenSize;
}

void Graphics::SetScreenSize(glm::ivec2 size) {
    State().screenSize = size;
}

int Graphics::DrawCalls() {
    return State().drawCallsLastFrame;
}

int Graphics::DrawCallsThisFrame() {
    return State().drawCalls;
}

void Graphics::Finish() {
    if (Started()) glFinish();
}

void Graphics::BeginFrame() {
    State().drawCalls = 0;
    SetTarget(nullptr);
}

void Graphics::EndFrame() {
    auto& state = State();
    // Saved before BeginFrame zeroes the count, so DrawCalls holds steady while the next frame is
    // drawn.
    state.drawCallsLastFrame = state.drawCalls;
    gl::CheckErrors("frame");
}

// The viewport is left as it was, so callers set it to suit the new target. The pointer is
// borrowed and must stay valid while it is the target, as TargetSize reads through it.
void Graphics::SetTarget(RenderTexture* target) {
    auto& state = State();
    state.target = target;
    device::BindFramebuffer(target ? target->Framebuffer() : 0);
}

RenderTexture* Graphics::Target() {
    return State().target;
}

glm::ivec2 Graphics::TargetSize() {
    const auto& state = State();
    return state.target ? state.target->Size() : state.screenSize;
}

void Graphics::Clear(const glm::vec4* color, bool depth, bool stencil, const PixelRect* viewport) {
    if (!color && !depth && !stencil) return;
    const glm::ivec2 size = TargetSize();
    const PixelRect whole{0, 0, size.x, size.y};
    // glClear heeds the scissor but not the viewport, so a partial clear goes through the scissor.
    // On an 800x600 target, 0,0,400,600 turns it on; 0,0,800,600 turns it off, so no earlier
    // rectangle limits the clear.
    const bool partial = viewport && *viewport != whole;
    device::SetScissor(partial ? viewport : nullptr);
    // Clears obey the write masks, so open the ones this clear needs.
    device::Pipeline open = State().pipeline;
    open.colorWrite = true;
    open.depthWrite = true;
    open.stencil = {};
    // The opened masks stay in the cached pipeline, so the next SetPipeline sees the difference
    // and sends what its draw asks for.
    device::SetPipeline(open);
    GLbitfield bits = 0;
    if (color) {
        glClearColor(color->r, color->g, color->b, color->a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepthf(1);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    device::SetScissor(nullptr);
    gl::Check("clear");
}

Picture Graphics::ReadPixels(const PixelRect& rect) {
    Picture data;
    const glm::ivec2 size = TargetSize();
    if (!Started() || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > size.x ||
        rect.y + rect.height > size.y) {
        LogWarning("$Graphics# cannot read {}x{} pixels at {},{} of a {}x{} target", rect.width, rect.height, rect.x,
                   rect.y, size.x, size.y);
        return data;
    }
    data.width = rect.width;
    data.height = rect.height;
    data.pixels.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, data.pixels.data());
    gl::Check("read pixels");
    // GL gives the bottom row first; pictures start at the top.
    const std::size_t stride = static_cast<std::size_t>(rect.width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Rows trade places from the outside in: of five, 0 swaps with 4 and 1 with 3, while row 2
    // stays.
    for (int y = 0; y < rect.height / 2; ++y) {
        std::uint8_t* top = data.pixels.data() + y * stride;
        std::uint8_t* bottom = data.pixels.data() + (rect.height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    return data;
}

Picture Graphics::ReadPixels() {
    const glm::ivec2 size = TargetSize();
    return ReadPixels({0, 0, size.x, size.y});
}

std::shared_ptr<Texture> Graphics::CaptureScreen() {
    const glm::ivec2 size = TargetSize();
    if (!Started() || size.x <= 0 || size.y <= 0) return nullptr;
    auto texture = Texture::Create(size, TextureFormat::RGBA8, {}, {.premultiply = false}, "screen capture");
    if (!texture) return nullptr;
    device::BindTexture(0, texture->Handle());
    // This writes to the texture on the active unit, which is why BindTexture selects the unit
    // even when the texture is bound already.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.x, size.y);
    gl::Check("capture screen");
    // The copy stays on the device with its bottom row first; the flag records that, where
    // ReadPixels reorders the rows itself.
    texture->flippedRows = true;
    return texture;
}

} // namespace engine
