// The base of everything the interface draws: a tinted mesh in a rectangle that can take taps.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/animation/Tintable.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

template <typename T>
class Description;
class Texture;

/// A component beside a graphic that changes its mesh after the graphic has built it (an outline, a bend): it is
/// called on every rebuild, in component order, and asks for one with `SetVerticesDirty` when its own settings
/// change.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

/// How a graphic's mesh is shaded.
enum class UiShading {
    SPRITE, // a texture times the vertex colour
    TEXT,   // glyph distance fields, in the look of a text material
};

/// A graphic builds its mesh when something changed (its size, its colour, its content) and keeps it; drawing
/// takes the mesh to the screen with the node's placement and the alpha of its groups. A subclass that fills its
/// own vertices is a custom mesh. With `raycastTarget` its rectangle takes taps and covers what is beneath it; with
/// `raycastLast` as well, it takes only the taps that nothing on any canvas takes, a surface behind everything.
class Graphic : public Component, public Tintable, public RectSizeHandler {
public:
    static void Describe(Description<Graphic>& type);

    Color GetColor() const override { return color; }
    void SetColor(Color value) override;
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    bool RaycastLast() const { return raycastLast; }
    void SetRaycastLast(bool value) { raycastLast = value; }

    /// The node's rectangle; a graphic's node always has one, added when content did not give it.
    RectTransform& Transform() const;

    // The rectangle's attributes, which content may write on a graphic's node element: <Node anchor="0.5 0">.
    glm::vec2 Anchor() const { return Transform().AnchorMin(); }
    void SetAnchor(glm::vec2 value) { Transform().SetAnchor(value); }
    glm::vec2 AnchorMin() const { return Transform().AnchorMin(); }
    void SetAnchorMin(glm::vec2 value) { Transform().SetAnchorMin(value); }
    glm::vec2 AnchorMax() const { return Transform().AnchorMax(); }
    void SetAnchorMax(glm::vec2 value) { Transform().SetAnchorMax(value); }
    glm::vec2 Pivot() const { return Transform().Pivot(); }
    void SetPivot(glm::vec2 value) { Transform().SetPivot(value); }
    glm::vec2 Size() const { return Transform().SizeDelta(); }
    void SetSize(glm::vec2 value) { Transform().SetSizeDelta(value); }
    glm::vec2 OffsetMin() const { return Transform().OffsetMin(); }
    void SetOffsetMin(glm::vec2 value) { Transform().SetOffsetMin(value); }
    glm::vec2 OffsetMax() const { return Transform().OffsetMax(); }
    void SetOffsetMax(glm::vec2 value) { Transform().SetOffsetMax(value); }
    /// Whether the ray through `origin` along `direction` meets the rectangle, and where (world space).
    virtual bool Raycast(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& point) const;

    /// The mesh in the graphic's own space, rebuilt first when it is out of date.
    const UiMesh& Mesh();
    /// Asks for the mesh to be rebuilt before it is next drawn.
    void SetVerticesDirty();

    /// The texture the mesh samples; null for plain white.
    virtual const Texture* MainTexture() const { return nullptr; }
    virtual UiShading Shading() const { return UiShading::SPRITE; }

    void OnRectSizeChanged() override { SetVerticesDirty(); }

protected:
    void OnEnable() override { SetVerticesDirty(); }

    /// Fills the mesh; the default is the rectangle in the graphic's colour.
    virtual void PopulateMesh(UiMesh& mesh);
    glm::u8vec4 VertexColor() const;

private:
    Color color = Color::White();
    bool raycastTarget = true;
    bool raycastLast = false;
    bool dirty = true;
    UiMesh mesh;
    std::uint64_t meshVersion = 0;
};

} // namespace engine
