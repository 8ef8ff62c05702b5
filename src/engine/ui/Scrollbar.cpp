/*
 * Places a scrollbar's handle by its anchors alone, so it follows the track at any size. Value,
 * size and direction each end in Place; value and size are clamped to 0..1 first.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Describe(Description<Scrollbar>& type) {
    type.Field("handle", &Scrollbar::handle);
    type.Property("value", &Scrollbar::Value, &Scrollbar::SetValue);
    type.Property("size", &Scrollbar::Size, &Scrollbar::SetSize);
    type.Property("vertical", &Scrollbar::Vertical, &Scrollbar::SetVertical);
}
ENGINE_REGISTER(Scrollbar);

void Scrollbar::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    Place();
}

void Scrollbar::SetSize(float v) {
    size = std::clamp(v, 0.0f, 1.0f);
    Place();
}

void Scrollbar::SetVertical(bool v) {
    vertical = v;
    Place();
}

void Scrollbar::Place() {
    RectTransform* bar = handle.Get();
    if (!bar) return;
    const int axis = vertical ? 1 : 0;
    glm::vec2 low{0, 0};
    glm::vec2 high{1, 1};
    // The value covers only the room the handle leaves: size 0.2 and value 0.5 give 0.4..0.6, and
    // value 1 gives 0.8..1.
    low[axis] = value * (1 - size);
    high[axis] = low[axis] + size;
    bar->SetAnchors(low, high);
    bar->SetSizeDelta({0, 0});
    bar->SetAnchoredPosition({0, 0});
}

} // namespace engine
