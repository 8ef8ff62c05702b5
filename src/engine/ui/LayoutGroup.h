// The base of components that lay out their children.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

template <typename T>
class Description;

/// Where children sit in the room they leave: nine points of the rectangle.
enum class ChildAlignment {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

/// Gathers its active children (those not taken out of layout) in sibling order, offers their combined sizes to
/// its own parent, and places them from its top left corner, inside its padding. Adding, removing, reordering or
/// switching children, or resizing the group, asks for a new layout.
class LayoutGroup : public Component, public LayoutSizes, public LayoutController, public RectSizeHandler {
public:
    static void Describe(Description<LayoutGroup>& type);

    /// Left, right, top, bottom.
    glm::vec4 Padding() const { return padding; }
    void SetPadding(glm::vec4 value) { layout::Set(GetNode(), padding, value); }
    ChildAlignment Alignment() const { return alignment; }
    void SetAlignment(ChildAlignment value) { layout::Set(GetNode(), alignment, value); }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin.x; }
    float PreferredWidth() const override { return totalPreferred.x; }
    float FlexibleWidth() const override { return totalFlexible.x; }
    float MinHeight() const override { return totalMin.y; }
    float PreferredHeight() const override { return totalPreferred.y; }
    float FlexibleHeight() const override { return totalFlexible.y; }

    void OnRectSizeChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    const std::vector<RectTransform*>& LaidOutChildren() const { return children; }
    RectTransform& Transform() const;
    float PaddingAlong(int axis) const { return axis == 0 ? padding.x + padding.y : padding.z + padding.w; }
    float LeadingPadding(int axis) const { return axis == 0 ? padding.x : padding.z; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible[axis]; }
    /// 0, 0.5 or 1 along the axis: left, centre, right; top, middle, bottom.
    float AlignmentOnAxis(int axis) const;
    /// Where a block of `size` (padding not included) starts from the leading edge, by the alignment.
    float StartOffset(int axis, float size) const;
    /// Places a child `position` from the leading edge (left or top) along the axis, at its own size or a given one.
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;

private:
    std::uint64_t ChildrenSignature() const;

    glm::vec4 padding{0};
    ChildAlignment alignment = ChildAlignment::UPPER_LEFT;
    std::vector<RectTransform*> children;
    glm::vec2 totalMin{0};
    glm::vec2 totalPreferred{0};
    glm::vec2 totalFlexible{0};
    std::uint64_t signature = 0;
};

} // namespace engine
