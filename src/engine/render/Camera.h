// Cameras: what the world looks like from a node, drawn into a rectangle of the screen or into a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;
class Shader;

enum class ClearFlags : std::uint8_t {
    COLOR,   // the background colour, depth and stencil
    DEPTH,   // depth and stencil, so that this camera draws over the ones before it
    NOTHING, // draws over everything before it, depth included
};
ENGINE_ENUM(ClearFlags, COLOR, DEPTH, NOTHING)
ENGINE_ENUM(ProjectionKind, PERSPECTIVE, ORTHOGRAPHIC)

/// A camera on its node, looking along the node's forward (+z). Cameras draw in the order of their depth, lowest
/// first, each over what those before it drew: a board camera of greater depth lifts tiles above an interface
/// shade. A camera draws the renderers on nodes whose layer is in its mask.
///
/// Its rectangle is a part (x, y, width, height from 0 to 1) of its target: the game's area of the window
/// (`GameArea`), or its render texture.
class Camera : public Component {
public:
    static void Describe(Description<Camera>& type);

    ProjectionKind Projection() const { return lens.kind; }
    void SetProjection(ProjectionKind kind) { lens.kind = kind; }
    float FieldOfView() const { return lens.fieldOfView; }
    void SetFieldOfView(float degrees) { lens.fieldOfView = degrees; }
    float OrthographicSize() const { return lens.orthographicSize; }
    void SetOrthographicSize(float halfHeight) { lens.orthographicSize = halfHeight; }
    float NearPlane() const { return lens.nearPlane; }
    void SetNearPlane(float distance) { lens.nearPlane = distance; }
    float FarPlane() const { return lens.farPlane; }
    void SetFarPlane(float distance) { lens.farPlane = distance; }

    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    ClearFlags Clear() const { return clearFlags; }
    void SetClear(ClearFlags flags) { clearFlags = flags; }
    Color Background() const { return background; }
    void SetBackground(Color color) { background = color; }

    /// Bit n stands for layer n.
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }
    /// The mask as content writes it: layer names or numbers ("Default GUI"), "Everything" or "Nothing"; a name
    /// after a minus takes that layer out of what the words before it gave ("Everything -Snapshot").
    std::string Layers() const;
    void SetLayers(std::string names);

    const glm::vec4& Rect() const { return rect; }
    void SetRect(const glm::vec4& value) { rect = value; }

    /// Draws into this texture instead of the screen; null for the screen. The camera does not own it.
    RenderTexture* Target() const { return target; }
    void SetTarget(RenderTexture* texture) { target = texture; }
    /// Every draw of this camera uses this shader in place of its material's (null: none).
    const std::shared_ptr<Shader>& ReplacementShader() const { return replacement; }
    void SetReplacementShader(std::shared_ptr<Shader> shader) { replacement = std::move(shader); }

    /// The camera's matrices as of now: its node's placement, its lens and its rectangle of the target.
    CameraView View() const;
    PixelRect PixelViewport() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreen(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorld(screen); }
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return View().WorldToViewport(world); }
    Ray ScreenPointToRay(glm::vec2 screen) const { return View().ScreenPointToRay(screen); }

    /// Draws what this camera sees now, into its target.
    void Render();

    /// The enabled cameras on active nodes, in drawing order (depth, then the order they were enabled); valid until
    /// the next call.
    static const std::vector<Camera*>& All();
    /// The first camera of `All` on a node tagged "MainCamera", or null.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Lens lens;
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::COLOR;
    Color background{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    glm::vec4 rect{0, 0, 1, 1};
    RenderTexture* target = nullptr;
    std::shared_ptr<Shader> replacement;
};

} // namespace engine
