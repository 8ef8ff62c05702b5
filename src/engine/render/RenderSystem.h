// The frame's drawing: every camera by depth, then the screen passes, then the window shows the frame.
#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

class Camera;
class DrawList;
class Engine;
class Material;
class Texture;

class RenderSystem {
public:
    /// Draws in the engine's DRAW phase. The device starts on the engine's window, whose size is followed every
    /// frame; the engine shows the frame. For a window of the caller's own (a tool's), `present` shows the frame and
    /// `drawableSize` gives its size, and the caller starts the device. A headless engine, or one whose device
    /// never started, draws nothing. Gives the id of the phase handler.
    static int Install(Engine& engine, std::function<void()> present = {},
                       std::function<glm::ivec2()> drawableSize = {});

    /// Draws one frame now: black where no camera draws (the side bars of a wide window), every camera in order,
    /// the screen passes, then the captures asked for.
    static void RenderFrame();
    /// One camera into its target, with the list of the frame.
    static void RenderCamera(Camera& camera);

    /// Drawing of the screen's own, each frame, among the cameras by depth: after every camera whose depth is at most
    /// `depth` and before the rest (passes of one depth in the order added). A full-screen fade goes after them all;
    /// the interface's canvases can go at their depth, so that a later camera draws over them. The id removes it.
    static int AddScreenPass(std::function<void()> pass, float depth = INFINITY);
    static void RemoveScreenPass(int id);

    /// Gives the next frame, as drawn before it is shown, to `done` as a texture: what a transition holds still.
    static void CaptureNextFrame(std::function<void(std::shared_ptr<Texture>)> done);

    /// The list cameras collect into; kept between frames.
    static DrawList& List();
};

/// Draws a material over the whole current target: one triangle, no vertex data. The screen shaders take
/// `mainTexture` (its rows either way) and `color`.
class FullScreenPass {
public:
    static void Draw(const Material& material, const Texture* mainTexture = nullptr);
    /// A colour over everything, e.g. a fade to black.
    static void Fade(Color color);
};

} // namespace engine
