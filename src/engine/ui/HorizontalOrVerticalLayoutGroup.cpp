/*
 * Sizes and places children in a row or a column, with one code path for both kinds that the
 * `vertical` flag tells apart. For each axis an input pass gathers the children's sizes into
 * totals, and the layout pass of that axis reads the totals back to share out the real size. The
 * input pass must therefore come first, and a change of children or settings in between would
 * leave the totals out of step. Both passes take their numbers from SizesOf, so measuring and
 * placing follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

// Only the two concrete groups are registered; they take in these shared properties through their
// Base calls.
void HorizontalOrVerticalLayoutGroup::Describe(Description<HorizontalOrVerticalLayoutGroup>& type) {
    type.Base<LayoutGroup>();
    type.Property("spacing", &HorizontalOrVerticalLayoutGroup::Spacing, &HorizontalOrVerticalLayoutGroup::SetSpacing);
    type.Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth,
                  &HorizontalOrVerticalLayoutGroup::SetChildControlWidth);
    type.Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight,
                  &HorizontalOrVerticalLayoutGroup::SetChildControlHeight);
    type.Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::ChildForceExpandWidth,
                  &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth);
    type.Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::ChildForceExpandHeight,
                  &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight);
    type.Property("reverseArrangement", &HorizontalOrVerticalLayoutGroup::ReverseArrangement,
                  &HorizontalOrVerticalLayoutGroup::SetReverseArrangement);
}

void HorizontalLayoutGroup::Describe(Description<HorizontalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}
ENGINE_REGISTER(HorizontalLayoutGroup);

void VerticalLayoutGroup::Describe(Description<VerticalLayoutGroup>& type) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}
ENGINE_REGISTER(VerticalLayoutGroup);

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                     int axis) const {
    const RectAxis which = axis == 0 ? RectAxis::HORIZONTAL : RectAxis::VERTICAL;
    ChildSizes sizes;
    if (!Controls(axis)) {
        // An uncontrolled child cannot be squeezed or stretched, so its present size is both
        // minimum and preferred: a child 80 wide reports 80, 80 and flexible 0.
        sizes.min = sizes.preferred = child.Size()[axis];
    } else {
        sizes.min = layout::MinSize(child.GetNode(), which);
        sizes.preferred = layout::PreferredSize(child.GetNode(), which);
        sizes.flexible = layout::FlexibleSize(child.GetNode(), which);
    }
    // Forced expansion also applies to children the group does not control: their cell grows while
    // they keep their size. A flexible size already above 1 is kept.
    if (axis == 0 ? expandWidth : expandHeight) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::PlaceInCell(RectTransform& child, int axis, float start, float cell) const {
    if (Controls(axis)) {
        SetChildAlongAxis(child, axis, start, cell);
    } else {
        // A child of 60 in a cell of 100 has 40 to spare; an alignment of 0.5 starts it 20 into
        // the cell.
        SetChildAlongAxis(child, axis, start + (cell - child.Size()[axis]) * AlignmentOnAxis(axis));
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = PaddingAlong(axis);
    // True on the axis the children do not stack along: axis 0 for a column, axis 1 for a row.
    const bool across = vertical != (axis == 1);

    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    const auto& children = LaidOutChildren();
    for (const RectTransform* child : children) {
        const auto [min, preferred, flexible] = SizesOf(*child, axis);
        // Across the stack the largest child decides; along it the sizes add up.
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, so the one after the last comes off: three children of 50 with
    // spacing 10 total 180 - 10 = 170 before padding. An empty group added none.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Children may prefer less than their minimum; raising the preferred total to the minimum
    // total keeps the range that the layout pass divides by from turning negative.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = Transform().Size()[axis];
    const bool across = vertical != (axis == 1);
    const auto& children = LaidOutChildren();
    const std::size_t count = children.size();
    const auto childAt = [&](std::size_t i) -> RectTransform& { return *children[reverse ? count - 1 - i : i]; };

    if (across) {
        const float inner = size - PaddingAlong(axis);
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            const auto [min, preferred, flexible] = SizesOf(child, axis);
            // With an inner size of 100, a child with minimum 20 and preferred 60 gets 60, or 100
            // when flexible. With an inner size of 10 it still gets 20 and sticks out. The inner
            // max keeps the upper bound from falling below the lower one, which std::clamp
            // requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            PlaceInCell(child, axis, StartOffset(axis, required), required);
        }
        return;
    }

    float position = LeadingPadding(axis);
    float flexibleMultiplier = 0;
    // Room beyond the preferred total goes to flexible children: 60 spare units over a flexible
    // total of 3 give 20 per unit. When no child is flexible, the whole stack is shifted by the
    // alignment instead.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - PaddingAlong(axis));
        else
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minToPreferred = 0;
    // A minimum of 100, a preferred total of 200 and a size of 150 give 0.5, so each child lands
    // halfway between its own two sizes. Below the minimum total the factor stays 0 and the
    // children overflow. Equal totals are left out because they would divide by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minToPreferred = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);

    for (std::size_t i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        const auto [min, preferred, flexible] = SizesOf(child, axis);
        // The flexible part is nonzero only when there is a surplus: a child preferring 50 with
        // flexible 2, at 20 per unit, gets 90.
        const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        PlaceInCell(child, axis, position, childSize);
        // The step is the cell's size, not the child's, so a child that keeps its own size does
        // not shift the ones after it.
        position += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

} // namespace engine
