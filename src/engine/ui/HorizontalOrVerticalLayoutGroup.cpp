#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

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

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    const RectAxis which = axis == 0 ? RectAxis::HORIZONTAL : RectAxis::VERTICAL;
    if (!control) {
        min = preferred = child.Size()[axis];
        flexible = 0;
    } else {
        min = layout::MinSize(child.GetNode(), which);
        preferred = layout::PreferredSize(child.GetNode(), which);
        flexible = layout::FlexibleSize(child.GetNode(), which);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = PaddingAlong(axis);
    const bool control = axis == 0 ? controlWidth : controlHeight;
    const bool expand = axis == 0 ? expandWidth : expandHeight;
    const bool across = vertical != (axis == 1);

    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    const auto& children = LaidOutChildren();
    for (const RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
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
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = Transform().Size()[axis];
    const bool control = axis == 0 ? controlWidth : controlHeight;
    const bool expand = axis == 0 ? expandWidth : expandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical != (axis == 1);
    const auto& children = LaidOutChildren();
    const std::size_t count = children.size();
    const auto childAt = [&](std::size_t i) -> RectTransform& { return *children[reverse ? count - 1 - i : i]; };

    if (across) {
        const float inner = size - PaddingAlong(axis);
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            ChildSizes(child, axis, control, expand, min, preferred, flexible);
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child.Size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = LeadingPadding(axis);
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - PaddingAlong(axis));
        else
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minToPreferred = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        minToPreferred = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);

    for (std::size_t i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        ChildSizes(child, axis, control, expand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child.Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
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
