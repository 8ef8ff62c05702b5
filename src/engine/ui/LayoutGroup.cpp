/*
 * Collects the children to lay out and gives derived groups the arithmetic to place them. The
 * horizontal gathering pass refills the child list and records a signature, and LateUpdate asks
 * for a rebuild when a fresh signature differs. Derived groups store their totals per axis, and
 * the size getters offer those to the parent.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_ENUM(ChildAlignment, UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_LEFT,
            LOWER_CENTER, LOWER_RIGHT);

void LayoutGroup::Describe(Description<LayoutGroup>& type) {
    type.Property("padding", &LayoutGroup::Padding, &LayoutGroup::SetPadding);
    type.Property("alignment", &LayoutGroup::Alignment, &LayoutGroup::SetAlignment);
}

// The later passes reuse this list, so an override has to call this first or it works on stale
// pointers.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children.clear();
    for (const auto& child : GetNode().Children()) {
        if (!child->ActiveInHierarchy() || layout::IgnoresLayout(*child)) continue;
        if (auto* transform = child->GetComponent<RectTransform>()) children.push_back(transform);
    }
    signature = ChildrenSignature();
}

void LayoutGroup::OnRectSizeChanged() {
    layout::MarkDirty(GetNode());
}

void LayoutGroup::OnEnable() {
    layout::MarkDirty(GetNode());
}

void LayoutGroup::OnDisable() {
    layout::MarkDirty(GetNode());
}

void LayoutGroup::LateUpdate() {
    // Children can be added, moved or switched without telling their parent; a cheap fingerprint notices.
    if (ChildrenSignature() != signature) layout::MarkDirty(GetNode());
}

// Multiplying after each child makes sibling order count. The shifted id parts leave the lowest
// bit free for the active flag.
std::uint64_t LayoutGroup::ChildrenSignature() const {
    std::uint64_t hash = 1469598103934665603ull;
    for (const auto& child : GetNode().Children()) {
        const ObjectId id = child->Id();
        const std::uint64_t value =
            (std::uint64_t(id.slot) << 33) ^ (std::uint64_t(id.generation) << 1) ^ (child->ActiveSelf() ? 1u : 0u);
        hash = (hash ^ value) * 1099511628211ull;
    }
    return hash;
}

RectTransform& LayoutGroup::Transform() const {
    return *GetNode().GetComponent<RectTransform>();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

// Relies on the enum's order, three columns to a row: MIDDLE_RIGHT is 5, so 5 % 3 = 2 gives 1
// across and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(alignment);
    return axis == 0 ? float(index % 3) * 0.5f : float(index / 3) * 0.5f;
}

// With 200 available, padding 10 and 20 and a centred block of 100, the spare 70 is halved and the
// start is 10 + 35 = 45.
float LayoutGroup::StartOffset(int axis, float size) const {
    const float required = size + PaddingAlong(axis);
    const float available = Transform().Size()[axis];
    return LeadingPadding(axis) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    SetChildAlongAxis(child, axis, position, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::LEFT : RectEdge::TOP, position, size);
}

} // namespace engine
