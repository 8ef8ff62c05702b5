// The rectangle of an interface node: where it sits in its parent's rectangle and how big it is.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

template <typename T>
class Description;

enum class RectAxis { HORIZONTAL, VERTICAL };
enum class RectEdge { LEFT, RIGHT, BOTTOM, TOP };

/// A component that wants to know when its node's rectangle changes size, whoever changed it: its parent, a layout
/// group or code. Called inside the change.
class RectSizeHandler {
public:
    virtual ~RectSizeHandler() = default;
    virtual void OnRectSizeChanged() = 0;
};

/// Anchors are normalised points of the parent's rectangle (0, 0 its bottom left); the pivot is the normalised point
/// of this rectangle that the node's position stands for, and about which it turns and scales. The size is the
/// anchors' span plus `SizeDelta`; the pivot lies `AnchoredPosition` away from the anchors' pivot-weighted point.
///
/// The node's local x and y follow from these and are kept in step both ways: a tween or code that moves the node
/// itself moves the anchored position with it. z, rotation and scale are the node's own. Until the component's
/// creation hook (while content is read or copied) the node's x and y are the anchored position itself, so that
/// a node's `position` attribute in content, and an override of it, means the anchored position.
class RectTransform : public Component {
public:
    static void Describe(Description<RectTransform>& type);

    /// The rectangle component of a node, or null.
    static RectTransform* Of(const Node& node);
    /// The rectangle component of a node, added when it has none.
    static RectTransform& Ensure(Node& node);

    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    /// Both anchors at one point.
    void SetAnchor(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    /// The anchored position stays, so the rectangle moves about the node's place.
    void SetPivot(glm::vec2 value);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);

    /// The lower-left and upper-right corners relative to their anchors.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 value);

    /// In the node's own space: the pivot is at the origin.
    const UiRect& Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    /// Sets the size along one axis, keeping the anchors.
    void SetSize(RectAxis axis, float size);
    void SetSize(glm::vec2 size);
    /// Anchors the rectangle to one edge of its parent, `inset` inside it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    /// Fills the parent's rectangle.
    void Stretch();

    /// Bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> LocalCorners() const;
    std::array<glm::vec3, 4> WorldCorners() const;
    /// Where a world point falls on this rectangle's plane, in its own space; false when the ray along `direction`
    /// through `origin` runs parallel to the plane.
    bool WorldRayToLocal(const glm::vec3& origin, const glm::vec3& direction, glm::vec2& local) const;

    /// Where a window pixel (from the bottom left) falls on this rectangle's plane, in its own space, as the
    /// canvas above it sees the screen; false without a canvas or when the pixel is outside its view.
    bool ScreenPointToLocal(glm::vec2 pixel, glm::vec2& local) const;

    /// The rectangle of the parent node, in the parent's space; empty at the origin without one.
    UiRect ParentRect() const;
    RectTransform* ParentTransform() const;

    /// Places the node again from its parent's rectangle, and its children when its size changes. Layout calls it
    /// for the whole tree; setters call it for their own node.
    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void SyncFromNode() const;
    void SizeChanged();

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    mutable glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    UiRect rect{-50, -50, 100, 100};
    // The x and y last written to the node, to notice when something else moved it.
    mutable glm::vec2 placed{0, 0};
    bool created = false;
    mutable const Node* parentNode = nullptr;
    mutable Ref<RectTransform> parentTransform;
};

} // namespace engine
