/*
 * Turns injected records, SDL's events and caught signals into one list of InputEvents a frame.
 * Pump empties the list and feeds the three sources through Add in that order; Add keeps the
 * minimised and quit states and drops records that would not change them. PumpSystem translates
 * SDL's events, using FrameOf to bring positions into drawable pixels. The quit flag and the saved
 * signal actions belong to the whole process, which is why two Inputs must not live at once.
 */
#include "engine/system/Input.h"

#include <csignal>

#include <SDL.h>

namespace engine {
namespace {

// A type that a signal handler may write; the handler does nothing more, since few calls are
// permitted inside one.
volatile std::sig_atomic_t quitSignalled = 0;

constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGINT};
struct sigaction previousActions[std::size(QUIT_SIGNALS)];

void OnQuitSignal(int) {
    quitSignalled = 1;
}

Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::ENTER;
        case SDLK_BACKSPACE: return Key::BACKSPACE;
        case SDLK_DELETE: return Key::DELETE;
        case SDLK_TAB: return Key::TAB;
        case SDLK_LEFT: return Key::LEFT;
        case SDLK_RIGHT: return Key::RIGHT;
        case SDLK_UP: return Key::UP;
        case SDLK_DOWN: return Key::DOWN;
        case SDLK_HOME: return Key::HOME;
        case SDLK_END: return Key::END;
        default: return Key::NONE;
    }
}

struct Frame {
    glm::vec2 window;
    glm::vec2 drawable;
};

// Window size and drawable size differ on high-density screens, so both are read. An id of 0 falls
// back on the window of the current GL context. An empty window gives nullopt, which also keeps
// FromWindow from dividing by zero.
std::optional<Frame> FrameOf(Uint32 windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GL_GetCurrentWindow();
    if (!window) return std::nullopt;
    glm::ivec2 size{}, drawable{};
    SDL_GetWindowSize(window, &size.x, &size.y);
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return Frame{glm::vec2(size), glm::vec2(drawable)};
}

// The system counts window coordinates from the top left; the game counts pixels from the bottom left.
std::optional<glm::vec2> FromWindow(Uint32 windowId, int x, int y) {
    const auto frame = FrameOf(windowId);
    if (!frame) return std::nullopt;
    // With an 800x600 window and a 1600x1200 drawable the scale is 2, so (10, 20) becomes (10.5 *
    // 2, 1200 - 20.5 * 2) = (21, 1159).
    const glm::vec2 scale = frame->drawable / frame->window;
    return glm::vec2((static_cast<float>(x) + 0.5f) * scale.x,
                     frame->drawable.y - (static_cast<float>(y) + 0.5f) * scale.y);
}

std::optional<glm::vec2> FromTouch(Uint32 windowId, float x, float y) {
    const auto frame = FrameOf(windowId);
    if (!frame) return std::nullopt;
    // SDL gives touches as fractions of the window from its top left, so no half pixel is added:
    // (0.25, 0.25) on 1600x1200 becomes (400, 900).
    return glm::vec2(x * frame->drawable.x, (1 - y) * frame->drawable.y);
}

} // namespace

Input::Input() {
    // Cleared before the handlers go in: a signal left from an earlier Input is forgotten, and one
    // caught from here on is kept.
    quitSignalled = 0;
    struct sigaction action{};
    action.sa_handler = OnQuitSignal;
    // System calls that the signal interrupts are restarted where possible, instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) sigaction(QUIT_SIGNALS[i], &action, &previousActions[i]);
}

Input::~Input() {
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) sigaction(QUIT_SIGNALS[i], &previousActions[i], nullptr);
}

void Input::Inject(InputEvent event) {
    injected.push_back(std::move(event));
}

void Input::Pump() {
    // Ends the life of the records behind the span that Events gave out last frame.
    events.clear();
    for (auto& event : std::exchange(injected, {})) Add(std::move(event));
    // Without SDL's event system, injected records and signals still work.
    if (SDL_WasInit(SDL_INIT_EVENTS)) PumpSystem();
    // The flag stays set, so this runs again every frame after a signal; Add lets just the first
    // quit through.
    if (quitSignalled) Add({.kind = InputKind::QUIT});
}

// The exchanges return the old state, so a repeated change is dropped: minimised twice and then
// restored twice gives two records. The several SDL events that map to one kind below rely on
// this.
void Input::Add(InputEvent event) {
    switch (event.kind) {
        case InputKind::QUIT:
            // Closing and a signal may both ask; the game hears it once.
            if (std::exchange(quitRequested, true)) return;
            break;
        case InputKind::MINIMISED:
            if (std::exchange(minimised, true)) return;
            break;
        case InputKind::RESTORED:
            if (!std::exchange(minimised, false)) return;
            break;
        default: break;
    }
    events.push_back(std::move(event));
}

void Input::PumpSystem() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const auto& button = event.button;
                // SDL also reports touches as a made-up mouse; the finger events already cover
                // those.
                if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) break;
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (down == mouseDown) break;
                const auto position = FromWindow(button.windowID, button.x, button.y);
                // Leaves `mouseDown` as it was, so a press dropped for want of a position has its
                // moves and release dropped too.
                if (!position) break;
                mouseDown = down;
                Add({.kind = down ? InputKind::POINTER_DOWN : InputKind::POINTER_UP,
                     .pointer = 0,
                     .position = *position});
                break;
            }
            case SDL_MOUSEMOTION: {
                const auto& motion = event.motion;
                // A mouse with no button held has no finger to stand for, so hovering gives no
                // records.
                if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                if (const auto position = FromWindow(motion.windowID, motion.x, motion.y)) {
                    Add({.kind = InputKind::POINTER_MOVE, .pointer = 0, .position = *position});
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                const auto& wheel = event.wheel;
                if (wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel, as with natural scrolling, reports opposite signs; -1.5 becomes
                // 1.5 here.
                const float direction = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                if (const auto position = FromWindow(wheel.windowID, wheel.mouseX, wheel.mouseY)) {
                    Add({.kind = InputKind::WHEEL,
                         .position = *position,
                         .scroll = glm::vec2(wheel.preciseX, wheel.preciseY) * direction});
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto& finger = event.tfinger;
                // The reverse case: touches that SDL makes up from the mouse, handled above as
                // pointer 0.
                if (finger.touchId == SDL_MOUSE_TOUCHID) break;
                const InputKind kind = event.type == SDL_FINGERDOWN ? InputKind::POINTER_DOWN
                                       : event.type == SDL_FINGERUP ? InputKind::POINTER_UP
                                                                    : InputKind::POINTER_MOVE;
                if (const auto position = FromTouch(finger.windowID, finger.x, finger.y)) {
                    Add({.kind = kind, .pointer = static_cast<int>(finger.fingerId), .position = *position});
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key key = KeyOf(event.key.keysym.sym);
                if (key == Key::NONE) break;
                Add({.kind = event.type == SDL_KEYDOWN ? InputKind::KEY_DOWN : InputKind::KEY_UP,
                     .key = key,
                     .repeat = event.key.repeat != 0});
                break;
            }
            case SDL_TEXTINPUT: Add({.kind = InputKind::TEXT, .text = event.text.text}); break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (const auto frame = FrameOf(event.window.windowID)) {
                            // Read from the window, since the event's own numbers are in window
                            // units and not in pixels.
                            Add({.kind = InputKind::RESIZED, .size = glm::ivec2(frame->drawable)});
                        }
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: Add({.kind = InputKind::MINIMISED}); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    // A window that was not minimised sends some of these too; Add drops them
                    // then.
                    case SDL_WINDOWEVENT_SHOWN: Add({.kind = InputKind::RESTORED}); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Add({.kind = InputKind::FOCUS_GAINED}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Add({.kind = InputKind::FOCUS_LOST}); break;
                    case SDL_WINDOWEVENT_CLOSE: Add({.kind = InputKind::QUIT}); break;
                    default: break;
                }
                break;
            case SDL_APP_DIDENTERBACKGROUND: Add({.kind = InputKind::MINIMISED}); break;
            case SDL_APP_DIDENTERFOREGROUND: Add({.kind = InputKind::RESTORED}); break;
            case SDL_QUIT:
            case SDL_APP_TERMINATING: Add({.kind = InputKind::QUIT}); break;
            default: break;
        }
    }
}

} // namespace engine
