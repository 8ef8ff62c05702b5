// The graphics device: the window's OpenGL ES 3 context, its state, and what a frame cost.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/system/Picture.h"

namespace engine {

class RenderTexture;
class Texture;

/// How a draw combines with what is beneath. Colour is premultiplied throughout.
enum class BlendMode : std::uint8_t {
    OPAQUE,   // replaces
    ALPHA,    // over
    ADDITIVE, // adds light; alpha leaves the target's alpha alone
    MULTIPLY, // darkens by the colour, fading out with alpha
};

enum class CullMode : std::uint8_t { OFF, BACK, FRONT };

/// A rectangle in pixels of a target, from its bottom-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Graphics {
public:
    /// Takes the context that is current on this thread, which must be OpenGL ES 3.0 or later, with the size of its
    /// drawable in pixels. Starting again takes a new context and lets go of the old one's objects. False, with a
    /// log line, when the context is unusable.
    static bool Start(glm::ivec2 drawableSize);
    /// Frees every device object while the context still lives.
    static void Stop();
    /// The context is gone already: forgets every device object without touching the device.
    static void Abandon();
    static bool Started();

    /// The window's drawable, in pixels. The window reports every change.
    static glm::ivec2 ScreenSize();
    static void SetScreenSize(glm::ivec2 size);

    /// Draw calls of the last finished frame, and of the frame being drawn.
    static int DrawCalls();
    static int DrawCallsThisFrame();
    /// Waits until the device has drawn everything asked of it, as a measure of a whole frame needs.
    static void Finish();
    static void BeginFrame();
    static void EndFrame();

    /// Makes a render texture the target of what follows; null is the screen.
    static void SetTarget(RenderTexture* target);
    static RenderTexture* Target();
    /// The target's size in pixels.
    static glm::ivec2 TargetSize();
    /// Clears the whole current target (or the viewport when `viewport` is given).
    static void Clear(const glm::vec4* color, bool depth, bool stencil, const PixelRect* viewport = nullptr);

    /// Reads pixels of the current target, rows from the top. A rectangle outside the target gives nothing.
    static Picture ReadPixels(const PixelRect& rect);
    static Picture ReadPixels();
    /// The current target copied into a new texture of its size, e.g. to hold the screen still behind a transition.
    static std::shared_ptr<Texture> CaptureScreen();
};

} // namespace engine
