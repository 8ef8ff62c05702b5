// What the player does, as plain records, once a frame.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class InputKind {
    POINTER_DOWN,
    POINTER_MOVE,
    POINTER_UP,
    WHEEL,
    KEY_DOWN,
    KEY_UP,
    TEXT,
    RESIZED,
    MINIMISED, // pause
    RESTORED,  // resume
    FOCUS_GAINED,
    FOCUS_LOST,
    QUIT, // the window was closed or the program was asked to end
};

enum class Key { NONE, BACK, ENTER, BACKSPACE, DELETE, TAB, LEFT, RIGHT, UP, DOWN, HOME, END };

struct InputEvent {
    InputKind kind = InputKind::POINTER_MOVE;
    /// Pointer records: 0 is the mouse, which is a finger while its left button is held; touches keep their ids.
    int pointer = 0;
    /// Pointer and wheel records: in window pixels from the bottom left, at the centre of the pixel touched.
    glm::vec2 position{};
    /// Wheel records: positive is up and right.
    glm::vec2 scroll{};
    /// Key records. Escape is the back key.
    Key key = Key::NONE;
    bool repeat = false;
    /// Text records: what was typed, in UTF-8.
    std::string text;
    /// Resize records: the drawable size in pixels.
    glm::ivec2 size{};
};

/// Gathers the window's events, and catches SIGTERM and SIGINT as a request to quit (the handler only sets a
/// flag), so that the frame loop can run the pause hooks and end with 0. One at a time.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Begins a frame's input: the records injected since the last frame, then the system's, then a caught quit.
    void Pump();
    /// Adds a record to the next frame, as a test or a replay does.
    void Inject(InputEvent event);

    /// This frame's records, in the order they happened.
    std::span<const InputEvent> Events() const { return events; }

    bool Minimised() const { return minimised; }
    bool QuitRequested() const { return quitRequested; }

private:
    void Add(InputEvent event);
    void PumpSystem();

    std::vector<InputEvent> events;
    std::vector<InputEvent> injected;
    bool minimised = false;
    bool quitRequested = false;
    bool mouseDown = false;
};

} // namespace engine
