/*
 * Lays out a strip's items as a row or a column in two steps: CalcAlongAxis adds up the children's
 * sizes into totals, and SetChildrenAlongAxis later reads those totals to share out the real size.
 * The calculation for an axis must therefore run before the placing on it. Both steps get each
 * child's sizes from Sizes, so they agree on them. The row and column classes choose the axis and
 * raise OnUpdate just before measuring, which is when a scroll view listening to it reacts.
 */
#include "presentation/widgets/ScrollLayout.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void LayoutScroll::Describe(engine::Description<LayoutScroll>& type) {
    type.Base<engine::LayoutGroup>();
}
ENGINE_REGISTER(LayoutScroll);

void VerticalOrHorizontalScrollLayout::Describe(engine::Description<VerticalOrHorizontalScrollLayout>& type) {
    type.Base<LayoutScroll>();
    // Goes through the setter, unlike the plain fields below, so that setting it also marks the
    // layout dirty.
    type.Property("spacing", &VerticalOrHorizontalScrollLayout::Spacing, &VerticalOrHorizontalScrollLayout::SetSpacing);
    type.Field("childForceExpandWidth", &VerticalOrHorizontalScrollLayout::m_ChildForceExpandWidth);
    type.Field("childForceExpandHeight", &VerticalOrHorizontalScrollLayout::m_ChildForceExpandHeight);
}
ENGINE_REGISTER(VerticalOrHorizontalScrollLayout);

void VerticalOrHorizontalScrollLayout::SetSpacing(float value) {
    m_Spacing = value;
    engine::layout::MarkDirty(GetNode());
}

// The preferred size is never below the minimum: 50 and 30 give 50 for both. Forced expansion
// lifts the flexible size to at least 1, so such a child always takes a share of spare room.
void VerticalOrHorizontalScrollLayout::Sizes(const engine::RectTransform& child, int axis, float& min, float& preferred,
                                             float& flexible) const {
    const auto direction = static_cast<engine::RectAxis>(axis);
    min = engine::layout::MinSize(child.GetNode(), direction);
    preferred = std::max(engine::layout::PreferredSize(child.GetNode(), direction), min);
    flexible = engine::layout::FlexibleSize(child.GetNode(), direction);
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight) flexible = std::max(flexible, 1.0f);
}

void VerticalOrHorizontalScrollLayout::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = PaddingAlong(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    // A column stacks along axis 1 and a row along axis 0; any other pairing measures across the
    // stack, where the largest child counts instead of the sum.
    const bool across = isVertical != (axis == 1);
    const auto& children = LaidOutChildren();
    for (const engine::RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        Sizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but gaps lie only between children, so one is taken off.
    // Padding 20, spacing 10 and three children of 50 give 20 + 180 - 10 = 190. With no children
    // only the padding remains.
    if (!across && !children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void VerticalOrHorizontalScrollLayout::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Transform().Rect().Size()[axis];
    const bool across = isVertical != (axis == 1);
    const auto& children = LaidOutChildren();
    if (across) {
        const float inner = size - PaddingAlong(axis);
        for (engine::RectTransform* child : children) {
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            Sizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, another stops at its preferred one, and
            // neither goes below its minimum even if it then overflows. At size 300 with padding
            // 20 that is 280, or 100 for a preferred 100.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            SetChildAlongAxis(*child, axis, StartOffset(axis, required), required);
        }
        return;
    }
    float position = LeadingPadding(axis);
    // With nothing flexible to take up the spare room, the whole group is aligned within it
    // instead.
    if (TotalFlexible(axis) == 0 && TotalPreferred(axis) < size)
        position = StartOffset(axis, TotalPreferred(axis) - PaddingAlong(axis));
    // How far the children grow from minimum to preferred size. Totals of 190 and 340 in a size of
    // 265 give 0.5. Equal totals would divide by zero, and share then doesn't matter.
    float share = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        share = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    // Room beyond the preferred total, per unit of flexible size: 400 against 340 with a flexible
    // total of 3 gives each unit 20.
    float perFlexible = 0;
    if (size > TotalPreferred(axis) && TotalFlexible(axis) > 0)
        perFlexible = (size - TotalPreferred(axis)) / TotalFlexible(axis);
    for (engine::RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        Sizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * share + flexible * perFlexible;
        SetChildAlongAxis(*child, axis, position, childSize);
        position += childSize + m_Spacing;
    }
}

void HorizontalScrollLayout::Describe(engine::Description<HorizontalScrollLayout>& type) {
    type.Base<VerticalOrHorizontalScrollLayout>();
}
ENGINE_REGISTER(HorizontalScrollLayout);

void HorizontalScrollLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    OnUpdate.Raise();
    CalcAlongAxis(0, false);
}

void HorizontalScrollLayout::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

void VerticalScrollLayout::Describe(engine::Description<VerticalScrollLayout>& type) {
    type.Base<VerticalOrHorizontalScrollLayout>();
}
ENGINE_REGISTER(VerticalScrollLayout);

// OnUpdate isn't raised here but in the vertical pass, where the column is measured, so listeners
// hear of it once per pass.
void VerticalScrollLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
}

void VerticalScrollLayout::CalculateLayoutInputVertical() {
    OnUpdate.Raise();
    CalcAlongAxis(1, true);
}

void VerticalScrollLayout::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

} // namespace brindlemoor
