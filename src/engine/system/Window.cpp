#include "engine/system/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

constexpr int GL_MAJOR = 3;
constexpr int GL_MINOR = 0;
constexpr std::string_view ES_VERSION_PREFIX = "OpenGL ES 3";
constexpr const char* OFFSCREEN_DRIVER = "offscreen";
// Video drivers that show nothing. SDL falls back on them when no display answers, which only a run that asked
// for one (a test, a tool) may use: a player would be left with a game that runs where no one can see it.
constexpr std::string_view UNSEEN_DRIVERS[] = {OFFSCREEN_DRIVER, "dummy"};

// Keeps the wanted shape, and the whole window on a screen that is smaller than it.
glm::ivec2 FittedSize(glm::ivec2 wanted) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
    const double scale =
        std::min({1.0, static_cast<double>(usable.w) / wanted.x, static_cast<double>(usable.h) / wanted.y});
    return {std::max(1, static_cast<int>(wanted.x * scale)), std::max(1, static_cast<int>(wanted.y * scale))};
}

bool IsOffscreen(const char* driver) {
    return driver && std::string_view(driver) == OFFSCREEN_DRIVER;
}

bool IsUnseen(const char* driver) {
    return driver && std::ranges::find(UNSEEN_DRIVERS, std::string_view(driver)) != std::end(UNSEEN_DRIVERS);
}

constexpr std::string_view NO_DISPLAY = "Brindlemoor needs a display to show its window, and none could be opened";
constexpr std::string_view NO_GLES3 =
    "Brindlemoor needs OpenGL ES 3.0, which this system's graphics driver does not offer";

// The video system and its graphics library stay loaded once started, so that the driver is loaded once in a
// run: unloading it with each window costs time and strands the driver's own memory. Only a change of video
// driver restarts them. Gives the reason, in one sentence, when they cannot start.
std::optional<std::string_view> StartVideo(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (IsOffscreen(SDL_GetCurrentVideoDriver()) == offscreen) return std::nullopt;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The engine catches the quit signals itself, so that closing runs the pause hooks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The screen keeps its usual sleep time-out until the game asks otherwise (SetScreenMaySleep).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NO_DISPLAY;
    if (!offscreen && IsUnseen(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no X11 or Wayland display answered");
        return NO_DISPLAY;
    }

    // The kind of context decides which library is loaded, so it is asked for first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_MINOR);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("%s", reason.c_str());
        return NO_GLES3;
    }
    return std::nullopt;
}

std::unique_ptr<Window> Failed(std::string_view sentence) {
    LogError("{} ({}).", sentence, SDL_GetError());
    return nullptr;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    const bool offscreen = options.offscreen || IsOffscreen(std::getenv("SDL_VIDEODRIVER"));
    if (const auto reason = StartVideo(offscreen)) return Failed(*reason);

    // An offscreen surface has no screen to fit: tools and tests get exactly the size they ask for.
    const glm::ivec2 size = offscreen ? options.size : FittedSize(options.size);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    auto handles = std::make_unique<Handles>();
    handles->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!handles->window) {
        return Failed("Brindlemoor could not open its window");
    }
    handles->context = SDL_GL_CreateContext(handles->window);
    const char* version = handles->context ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
    if (!version || std::string_view(version).substr(0, ES_VERSION_PREFIX.size()) != ES_VERSION_PREFIX) {
        if (version) SDL_SetError("the driver offers %s", version);
        auto result = Failed(NO_GLES3);
        if (handles->context) SDL_GL_DeleteContext(handles->context);
        SDL_DestroyWindow(handles->window);
        return result;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(std::move(handles)));
}

Window::Window(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}

Window::~Window() {
    SDL_GL_DeleteContext(handles->context);
    SDL_DestroyWindow(handles->window);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{};
    SDL_GetWindowSize(handles->window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(handles->window, &size.x, &size.y);
    return size;
}

void Window::Swap() {
    SDL_GL_SwapWindow(handles->window);
}

void Window::Minimize() {
    SDL_MinimizeWindow(handles->window);
}

Picture Window::ReadPixels() const {
    const glm::ivec2 size = DrawableSize();
    Picture picture{.width = size.x, .height = size.y};
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
    // The window's own pixels, whatever the renderer has bound, and its bindings left as they were.
    GLint readFramebuffer = 0;
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    // OpenGL counts rows from the bottom; a picture counts them from the top.
    picture.pixels.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(picture.pixels.data() + rowBytes * y, bottomUp.data() + rowBytes * (size.y - 1 - y), rowBytes);
    }
    return picture;
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(handles->window);
}

} // namespace engine
