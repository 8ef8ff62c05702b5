/*
 * Derives one side of a rectangle from the other, or both from the parent, during the layout
 * passes. Setters and size events only mark the node's layout dirty; the horizontal pass handles
 * the modes that set the width or both sides, the vertical pass the one that sets the height.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The passes divide by the ratio, so the lower limit keeps it above zero.
constexpr float MIN_RATIO = 0.001f;
constexpr float MAX_RATIO = 1000.0f;

} // namespace

ENGINE_ENUM(AspectMode, NONE, WIDTH_CONTROLS_HEIGHT, HEIGHT_CONTROLS_WIDTH, FIT_IN_PARENT, ENVELOPE_PARENT);

void AspectRatioFitter::Describe(Description<AspectRatioFitter>& type) {
    type.Property("mode", &AspectRatioFitter::Mode, &AspectRatioFitter::SetMode);
    type.Property("ratio", &AspectRatioFitter::Ratio, &AspectRatioFitter::SetRatio);
}
ENGINE_REGISTER(AspectRatioFitter);

void AspectRatioFitter::SetRatio(float value) {
    ratio = std::clamp(value, MIN_RATIO, MAX_RATIO);
    layout::MarkDirty(GetNode());
}

void AspectRatioFitter::OnRectSizeChanged() {
    layout::MarkDirty(GetNode());
}
void AspectRatioFitter::OnEnable() {
    layout::MarkDirty(GetNode());
}

void AspectRatioFitter::SetLayoutHorizontal() {
    auto* transform = GetNode().GetComponent<RectTransform>();
    if (!transform) return;
    switch (mode) {
        case AspectMode::HEIGHT_CONTROLS_WIDTH:
            transform->SetSize(RectAxis::HORIZONTAL, transform->Size().y * ratio);
            break;
        case AspectMode::FIT_IN_PARENT:
        case AspectMode::ENVELOPE_PARENT: {
            const glm::vec2 parent = transform->ParentRect().Size();
            glm::vec2 size = parent;
            // For a 200 x 100 parent and ratio 1, this is false, as 100 is not above 200. Fitting
            // then narrows the width to 100, giving 100 x 100; enveloping raises the height to
            // 200, giving 200 x 200.
            const bool widthLimits = parent.y * ratio > parent.x;
            if (widthLimits == (mode == AspectMode::FIT_IN_PARENT))
                size.y = parent.x / ratio;
            else
                size.x = parent.y * ratio;
            transform->SetAnchors({0, 0}, {1, 1});
            transform->SetAnchoredPosition({0, 0});
            // The anchors span the parent, so the delta is the difference from its size: (-100, 0)
            // for the fitted example.
            transform->SetSizeDelta(size - parent);
            break;
        }
        default: break;
    }
}

void AspectRatioFitter::SetLayoutVertical() {
    auto* transform = GetNode().GetComponent<RectTransform>();
    if (transform && mode == AspectMode::WIDTH_CONTROLS_HEIGHT)
        transform->SetSize(RectAxis::VERTICAL, transform->Size().x / ratio);
}

} // namespace engine
