/*
 * Resizes its own rectangle on each fitted axis when SetLayoutHorizontal or SetLayoutVertical is
 * called. Size changes, enabling and disabling do no fitting themselves; they only mark the node's
 * layout dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_ENUM(FitMode, UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE);

void ContentSizeFitter::Describe(Description<ContentSizeFitter>& type) {
    type.Property("horizontalFit", &ContentSizeFitter::HorizontalFit, &ContentSizeFitter::SetHorizontalFit);
    type.Property("verticalFit", &ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit);
}
ENGINE_REGISTER(ContentSizeFitter);

void ContentSizeFitter::OnRectSizeChanged() {
    layout::MarkDirty(GetNode());
}
void ContentSizeFitter::OnEnable() {
    layout::MarkDirty(GetNode());
}
void ContentSizeFitter::OnDisable() {
    layout::MarkDirty(GetNode());
}

void ContentSizeFitter::Fit(RectAxis axis) {
    const FitMode mode = axis == RectAxis::HORIZONTAL ? horizontal : vertical;
    // An unconstrained axis keeps the size it has, so the two axes can be fitted independently.
    if (mode == FitMode::UNCONSTRAINED) return;
    auto* transform = GetNode().GetComponent<RectTransform>();
    // A node without a rectangle is left alone; none is added here.
    if (!transform) return;
    const float size =
        mode == FitMode::MIN_SIZE ? layout::MinSize(GetNode(), axis) : layout::PreferredSize(GetNode(), axis);
    transform->SetSize(axis, size);
}

} // namespace engine
