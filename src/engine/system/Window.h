// The game's window and its OpenGL ES 3 context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/system/Picture.h"

namespace engine {

struct WindowOptions {
    std::string title = "Brindlemoor";
    /// The size it opens at, made smaller (keeping its shape) to fit a smaller screen.
    glm::ivec2 size{540, 960};
    /// Draws real pixels with no display at all, as tests and tools do; the same as SDL_VIDEODRIVER=offscreen.
    bool offscreen = false;
    bool hidden = false;
    /// Off by default, since the frame cap paces the game.
    bool vsync = false;
};

/// A resizable window with an OpenGL ES 3.0 context made current. One at a time. The video system and the
/// graphics driver stay loaded after it closes, for the rest of the run.
class Window {
public:
    /// Opens the window, or writes one sentence on stderr saying why it cannot (no display, no OpenGL ES 3) and
    /// gives nothing; the program then ends with a non-zero status.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size in window coordinates, which is what the system's pointer reports.
    glm::ivec2 Size() const;
    /// The size in pixels, which is what drawing covers.
    glm::ivec2 DrawableSize() const;

    /// Shows the frame just drawn.
    void Swap();
    /// Sends the window to the background, as a phone's back key does; the engine pauses when the system says so.
    void Minimize();
    /// The frame being drawn, before Swap shows it.
    Picture ReadPixels() const;

    /// The system's number for this window, which its events carry.
    std::uint32_t Id() const;

private:
    struct Handles;
    explicit Window(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles;
};

} // namespace engine
