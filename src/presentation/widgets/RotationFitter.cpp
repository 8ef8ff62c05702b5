/*
 * Gives a rectangle its parent's size with width and height exchanged, centred on the parent, so
 * that it covers the parent when turned by a quarter. It is fitted on creation and again when its
 * size changes; the rotation itself isn't set here.
 */
#include "presentation/widgets/RotationFitter.h"

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void RotationFitter::Describe(engine::Description<RotationFitter>& /*type*/) {}
ENGINE_REGISTER(RotationFitter);

void RotationFitter::OnCreate() {
    rectTransform = engine::RectTransform::Of(GetNode());
    Fit();
}

void RotationFitter::OnRectSizeChanged() {
    Fit();
}

void RotationFitter::Fit() {
    engine::RectTransform* rect = rectTransform.Get();
    // Fitting changes the size, which calls back here.
    if (!rect || fitting) return;
    engine::LogInfo("MOVE");
    const engine::RectTransform* parent = rect->ParentTransform();
    if (!parent) return;
    const glm::vec2 size = parent->Size();
    if (size.x <= 0 || size.y <= 0) return;
    const float ratio = size.x / size.y;
    fitting = true;
    // A parent of 200 by 100 has ratio 2: anchors from 0.25 to 0.75 across and from -0.5 to 1.5 up
    // span 100 by 200.
    rect->SetAnchors({0.5f - 0.5f / ratio, 0.5f - 0.5f * ratio}, {0.5f + 0.5f / ratio, 0.5f + 0.5f * ratio});
    rect->SetAnchoredPosition({0, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    fitting = false;
}

} // namespace brindlemoor
