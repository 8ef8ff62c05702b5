/*
 * Keeps one on/off state and shows it through a check mark and a clip. Creation, taps and outside
 * callers go through SetToggle, which stores the state before it touches the visuals or raises the
 * event.
 */
#include "presentation/widgets/ToggleAnimated.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace brindlemoor {

void ToggleAnimated::Describe(engine::Description<ToggleAnimated>& type) {
    type.Field("animator", &ToggleAnimated::animator);
    type.Field("check", &ToggleAnimated::check);
    type.Operation("OnClick", &ToggleAnimated::OnClick);
}
ENGINE_REGISTER(ToggleAnimated);

void ToggleAnimated::OnCreate() {
    // Forced because isOn already starts as false: an unforced call would return early and leave
    // the mark unset. No event is raised for this first state.
    SetToggle(false, true, false);
}

void ToggleAnimated::SetToggle(bool toggle, bool force, bool dispatchEvent) {
    if (!force && toggle == isOn) return;
    isOn = toggle;
    if (engine::Graphic* mark = check.Get()) mark->SetEnabled(isOn);
    if (engine::ClipPlayer* clips = animator.Get()) {
        if (isOn)
            clips->Play(CLIP_ON);
        else
            clips->Stop();
    }
    if (dispatchEvent) OnToggleChange.Raise(isOn);
}

void ToggleAnimated::OnClick() {
    SetToggle(!isOn, false, true);
}

void ToggleAnimated::OnDisable() {
    if (engine::ClipPlayer* clips = animator.Get()) clips->Stop();
}

} // namespace brindlemoor
