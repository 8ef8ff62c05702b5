/*
 * Follows the engine toggle found through GetComponent and swaps an image's override sprite with
 * its state. The toggle is looked up once at creation, and its event is listened to only between
 * enable and disable.
 */
#include "presentation/widgets/ToggleIcon.h"

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace brindlemoor {

void ToggleIcon::Describe(engine::Description<ToggleIcon>& type) {
    type.Field("icon", &ToggleIcon::icon);
    type.Field("iconOnOverride", &ToggleIcon::iconOnOverride);
}
ENGINE_REGISTER(ToggleIcon);

void ToggleIcon::OnCreate() {
    toggle = GetComponent<engine::Toggle>();
    if (engine::Toggle* found = toggle.Get()) OnToggleChange(found->IsOn());
}

void ToggleIcon::OnEnable() {
    if (engine::Toggle* found = toggle.Get()) {
        // Removing first keeps a single subscription, even if enabling runs twice.
        found->valueChanged.Remove(this, &ToggleIcon::OnToggleChange);
        found->valueChanged.Add(this, &ToggleIcon::OnToggleChange);
    }
}

void ToggleIcon::OnDisable() {
    if (engine::Toggle* found = toggle.Get()) found->valueChanged.Remove(this, &ToggleIcon::OnToggleChange);
}

void ToggleIcon::OnToggleChange(bool on) {
    engine::Image* image = icon.Get();
    if (!image) return;
    image->SetOverrideSprite(on ? iconOnOverride : nullptr);
    // The two pictures may differ in size, so the image is refitted after each swap.
    image->SetNativeSize();
}

} // namespace brindlemoor
