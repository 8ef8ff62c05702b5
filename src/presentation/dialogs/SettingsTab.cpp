/*
 * Reports a click through OnSelect and redraws the tab when SetSelected is called. A click changes
 * nothing on the tab itself: the selected flag and the look move only through SetSelected, so the
 * listeners of OnSelect decide which tab ends up chosen.
 */
#include "presentation/dialogs/SettingsTab.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/dialogs/SettingsPanel.h"

namespace brindlemoor {

void SettingsTab::Describe(engine::Description<SettingsTab>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("back", &SettingsTab::back);
    type.Field("backActive", &SettingsTab::backActive);
    type.Field("text", &SettingsTab::text);
    type.Field("textSelected", &SettingsTab::textSelected);
    type.Field("textDeselected", &SettingsTab::textDeselected);
    type.Field("panel", &SettingsTab::panel);
    type.Field("_animation", &SettingsTab::_animation);
    type.Operation("OnClick", &SettingsTab::OnClick);
}
ENGINE_REGISTER(SettingsTab);

SettingsPanel* SettingsTab::Panel() const {
    return panel.Get();
}

void SettingsTab::OnClick() {
    OnSelect.Raise(*this);
}

void SettingsTab::SetSelected(bool value, bool first) {
    selected = value;
    // The first call swaps the two pictures and colours the label directly, with no clip. Later
    // calls leave the whole look to the clip, so without a clip player only the flag changes.
    if (first) {
        if (engine::Image* image = back.Get()) image->GetNode().SetActive(!value);
        if (engine::Image* image = backActive.Get()) image->GetNode().SetActive(value);
        if (engine::Label* label = text.Get()) label->SetColor(value ? textSelected : textDeselected);
    } else if (engine::ClipPlayer* clips = _animation.Get()) {
        clips->Play(value ? CLIP_SELECT : CLIP_DESELECT);
    }
}

void SettingsTab::Destroy() {
    OnSelect.RemoveAll();
}

} // namespace brindlemoor
