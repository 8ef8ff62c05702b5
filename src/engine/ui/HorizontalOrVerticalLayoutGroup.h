// Rows and columns of children.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Stacks children along one axis with spacing between them. Along the stack, each child gets a size between
/// its minimum and preferred ones in proportion to the room, and the room beyond the preferred sizes is shared by
/// flexible size; across it, a child fills the inner size when flexible, else takes its preferred size. Sizes are
/// imposed only on the axes the group controls; elsewhere a child keeps its own size and is aligned in its cell.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Description<HorizontalOrVerticalLayoutGroup>& type);

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { layout::Set(GetNode(), spacing, value); }
    bool ChildControlWidth() const { return controlWidth; }
    void SetChildControlWidth(bool value) { layout::Set(GetNode(), controlWidth, value); }
    bool ChildControlHeight() const { return controlHeight; }
    void SetChildControlHeight(bool value) { layout::Set(GetNode(), controlHeight, value); }
    bool ChildForceExpandWidth() const { return expandWidth; }
    void SetChildForceExpandWidth(bool value) { layout::Set(GetNode(), expandWidth, value); }
    bool ChildForceExpandHeight() const { return expandHeight; }
    void SetChildForceExpandHeight(bool value) { layout::Set(GetNode(), expandHeight, value); }
    bool ReverseArrangement() const { return reverse; }
    void SetReverseArrangement(bool value) { layout::Set(GetNode(), reverse, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    struct ChildSizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    bool Controls(int axis) const { return axis == 0 ? controlWidth : controlHeight; }
    /// A child's sizes along the axis: its own size there when the group does not control it.
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    /// Places a child in a cell of the axis: sized to the cell when the group controls the axis, else aligned in it.
    void PlaceInCell(RectTransform& child, int axis, float start, float cell) const;

    bool vertical;
    float spacing = 0;
    bool controlWidth = false;
    bool controlHeight = false;
    bool expandWidth = false;
    bool expandHeight = false;
    bool reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Description<HorizontalLayoutGroup>& type);
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(Description<VerticalLayoutGroup>& type);
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine
