// The interface's place in the frame: pointers in the input phase, layout in its own phase, canvases drawn.
#pragma once

namespace engine {

class Engine;
class Input;

class Interface {
public:
    /// Joins the engine's frame loop. Layout runs in the layout phase from the first canvas on; this adds the
    /// records of `input` in the input phase (pointers to the current event system, new sizes of the window's
    /// drawable to the canvases) and, with `draw`, the drawing of every canvas among the cameras of the render
    /// system, each at its depth. Joining again replaces the earlier call.
    static void Attach(Engine& engine, const Input* input, bool draw);
    /// Whether canvases draw in the frame.
    static bool Drawing();
    /// Layout of every canvas that needs it, now.
    static void UpdateLayout();
    /// Called by canvases: makes sure the layout phase is joined.
    static void EnsureLayout();
};

} // namespace engine
