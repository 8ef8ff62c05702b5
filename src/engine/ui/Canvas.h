// The root of an interface tree: how it is fitted to the screen or placed in the world, and in which order
// canvases draw and take taps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasFit.h"

namespace engine {

template <typename T>
class Description;
class Camera;
class RectTransform;

enum class CanvasMode {
    SCREEN, // fitted to the window, drawn over the world
    WORLD,  // a rectangle in the world, seen through a world camera
};

/// A screen canvas covers the window's filled part (side bars beyond it) at CanvasFit's scale. In the world it is
/// WORLD_UNITS_PER_UNIT per interface unit, so about 10 world units high, which is what lets a reward fly from a
/// world object into a header counter in world space. A world canvas keeps its authored size and takes taps
/// through the camera that looks at it.
class RenderTexture;

class Canvas : public Component {
public:
    static constexpr float WORLD_UNITS_PER_UNIT = 1 / SPRITE_UNITS_PER_WORLD_UNIT;
    /// How far in front of and behind a screen canvas its view reaches, in world units.
    static constexpr float VIEW_DEPTH = 1000.0f;
    /// Above the world's cameras (depth 0) unless a canvas says otherwise.
    static constexpr float DEFAULT_DEPTH = 10.0f;

    static void Describe(Description<Canvas>& type);

    CanvasMode Mode() const { return mode; }
    void SetMode(CanvasMode value);
    /// Higher draws later and is hit first.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value);
    /// Where the canvas draws among the cameras, by their depth: after every camera of this depth or less, so that
    /// a camera of greater depth (the board's, lifting tiles over a shade) draws over it.
    float Depth() const { return depth; }
    void SetDepth(float value);
    /// The camera that a world canvas is seen through; a screen canvas has its own view.
    Camera* GetCamera() const;
    void SetCamera(Camera* value);

    /// A screen canvas whose pictures never change by themselves (no video, no picture drawn at run time) may
    /// keep what it drew: while it would draw exactly the same again it is copied to the screen in one pass, which
    /// costs a few texture reads less a pixel than drawing it.
    bool CachesDrawing() const { return cachesDrawing; }
    void SetCachesDrawing(bool value);

    /// The fit of a screen canvas to the window.
    const CanvasFit& Fit() const { return fit; }
    /// Window pixels per interface unit.
    float PixelsPerUnit() const;

    /// What the canvas is seen through: a screen canvas's own orthographic camera, square on to it, or the camera
    /// that looks at a world canvas.
    CameraView View() const;
    glm::mat4 ViewProjection() const { return View().ViewProjection(); }
    /// x, y, width, height in window pixels.
    glm::ivec4 Viewport() const;
    /// The view of a world canvas without a camera component, as it is this frame.
    void SetWorldView(const CameraView& view) { worldView = view; }

    /// The ray through a window pixel (from the bottom left), in world space; false outside the viewport.
    bool ScreenRay(glm::vec2 pixel, glm::vec3& origin, glm::vec3& direction) const;
    /// A world point as a window pixel.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    /// A window pixel on the canvas's plane, in world space.
    glm::vec3 ScreenToWorld(glm::vec2 pixel) const;

    RectTransform& Transform() const;

    // The window, shared by every screen canvas.
    static void SetScreenSize(glm::ivec2 pixels);
    static glm::ivec2 ScreenSize();
    /// The part of the screen clear of notches and rounded corners, in pixels: x, y, width, height.
    static void SetSafeArea(glm::ivec4 pixels);
    static glm::ivec4 SafeArea();
    /// Grows with every change of the screen's size or safe area.
    static std::uint64_t ScreenVersion();

    /// The enabled root canvases, in the order they take taps: screen canvases before world ones, higher sort
    /// order first. Reusing the list allocates nothing.
    static std::span<Canvas* const> HitOrder();
    /// The same, in the order they draw (the reverse).
    static std::span<Canvas* const> DrawOrder();
    /// The outermost canvas above a node (itself included), or null.
    static Canvas* RootOf(const Node& node);

    /// Draws in the frame among the cameras, or stops drawing, as the interface asks.
    void SetDrawn(bool drawn);

    void MarkLayoutDirty() { layoutDirty = true; }
    /// Fits the canvas to the screen when that changed, then rebuilds its layout when it asked for it.
    void UpdateLayout();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Place();
    static void Sort();

    CanvasMode mode = CanvasMode::SCREEN;
    int sortOrder = 0;
    float depth = DEFAULT_DEPTH;
    Ref<Camera> camera;
    int screenPass = -1;
    CanvasFit fit;
    CameraView worldView;
    std::uint64_t placedVersion = 0;
    bool layoutDirty = true;
    bool cachesDrawing = false;

    friend class InterfaceRenderer;
    /// What a caching canvas drew last, and the signature of the draws that made it.
    struct Picture {
        Picture();
        ~Picture();
        std::unique_ptr<RenderTexture> target;
        std::uint64_t signature = 0;
    };
    Picture picture;
};

} // namespace engine
