/*
 * Clamps the value to 0 to 1 and sizes the fill from it, again on enabling and whenever the bar's
 * rectangle changes size.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ProgressBar::Describe(Description<ProgressBar>& type) {
    type.Field("fill", &ProgressBar::fill);
    type.Field("minWidth", &ProgressBar::minWidth);
    type.Property("value", &ProgressBar::Value, &ProgressBar::SetValue);
}
ENGINE_REGISTER(ProgressBar);

void ProgressBar::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    Place();
}

void ProgressBar::Place() {
    RectTransform* bar = fill.Get();
    if (!bar) return;
    bar->GetNode().SetActive(value > 0);
    // The fill keeps its left inset, and the same inset on the right when full.
    bar->SetAnchors({0, bar->AnchorMin().y}, {0, bar->AnchorMax().y});
    const float inset = bar->OffsetMin().x;
    // Never negative, even when the insets exceed the parent's width.
    const float trough = std::max(0.0f, bar->ParentRect().width - 2 * inset);
    glm::vec2 offsetMax = bar->OffsetMax();
    // With inset 5 and trough 200, value 0.5 puts the right edge at 105; value 0.1 would give 20,
    // so minWidth 30 applies and the edge is at 35.
    offsetMax.x = inset + std::max(minWidth, trough * value);
    bar->SetOffsetMax(offsetMax);
}

} // namespace engine
