/*
 * Pins a RectTransform's anchors to the device's safe area. LateUpdate compares the last applied
 * version with the canvas's screen version and calls Apply when they differ; Apply turns the safe
 * area's corners into fractions of the fitted viewport. Only a node whose root canvas is in SCREEN
 * mode is placed.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Describe(Description<SafeArea>&) {}
ENGINE_REGISTER(SafeArea);

void SafeArea::LateUpdate() {
    if (appliedVersion != Canvas::ScreenVersion()) Apply();
}

void SafeArea::Apply() {
    // Stored before the early return, so a node that cannot be placed is not tried again every
    // frame.
    appliedVersion = Canvas::ScreenVersion();
    auto* transform = GetNode().GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::RootOf(GetNode());
    if (!transform || !canvas || canvas->Mode() != CanvasMode::SCREEN) return;
    // The safe area in the canvas's viewport, as anchors of the (full-canvas) parent.
    const CanvasFit fit = CanvasFit::ForWindow(Canvas::ScreenSize());
    const glm::vec2 origin{fit.viewport.x, fit.viewport.y};
    const glm::vec2 size{fit.viewport.z, fit.viewport.w};
    const glm::ivec4 safe = Canvas::SafeArea();
    const glm::vec2 low = glm::clamp((glm::vec2(safe.x, safe.y) - origin) / size, glm::vec2(0), glm::vec2(1));
    const glm::vec2 high =
        glm::clamp((glm::vec2(safe.x + safe.z, safe.y + safe.w) - origin) / size, glm::vec2(0), glm::vec2(1));
    transform->SetAnchors(low, high);
    transform->SetSizeDelta({0, 0});
    transform->SetAnchoredPosition({0, 0});
}

} // namespace engine
