/*
 * Adds an on/off value to a Selectable and shows it by sprite, fading mark and sliding knob. A
 * click goes through SetIsOn, which tells the group, then redraws, then raises the events.
 * Enabling registers with the group and shows the value at once; disabling unregisters first. The
 * mark's colour is split: ApplyState sets its red, green and blue, Show its alpha.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Describe(Description<Toggle>& type) {
    type.Base<Selectable>();
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnValue);
    type.Field("group", &Toggle::group);
    type.Field("graphic", &Toggle::graphic);
    type.Field("onSprite", &Toggle::onSprite);
    type.Field("knob", &Toggle::knob);
    type.Field("knobOff", &Toggle::knobOff);
    type.Field("knobOn", &Toggle::knobOn);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Operation("SetIsOn", &Toggle::SetIsOnValue);
}
ENGINE_REGISTER(Toggle);

// Setting the present value does nothing, which also ends any echo from a handler or the group.
// With notify false the events stay silent, but the group is still told.
void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) return;
    isOn = value;
    if (isOn)
        if (ToggleGroup* members = group.Get()) members->NotifyOn(*this);
    if (IsActiveAndEnabled()) Show(false);
    if (!notify) return;
    valueChanged.Raise(isOn);
    onValueChanged.Invoke();
}

void Toggle::SetGroup(ToggleGroup* value) {
    // Membership lasts only while the toggle is active, as in OnEnable and OnDisable; an inactive
    // one just stores the group and registers when enabled.
    if (ToggleGroup* old = group.Get(); old && IsActiveAndEnabled()) old->Unregister(*this);
    group = value;
    if (value && IsActiveAndEnabled()) {
        value->Register(*this);
        if (isOn) value->NotifyOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Only clicks are held back here; SetIsOn itself can still switch such a toggle off.
    if (isOn && group && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // Taken before Show first puts onSprite on the image, which would otherwise be remembered as
    // the off picture.
    if (auto* image = dynamic_cast<Image*>(TargetGraphic())) offSprite = image->GetSprite();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* members = group.Get()) {
        members->Register(*this);
        if (isOn) members->NotifyOn(*this);
    }
    Show(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* members = group.Get()) members->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::ApplyState(SelectableState state, bool instant) {
    Selectable::ApplyState(state, instant);
    // The mark greys with the control; its alpha stays the toggle's own.
    if (Graphic* mark = graphic.Get()) {
        const Color tint = state == SelectableState::DISABLED ? DISABLED_TINT : Color::White();
        mark->SetColor({tint.r, tint.g, tint.b, mark->GetColor().a});
    }
}

void Toggle::Show(bool instant) {
    if (auto* image = dynamic_cast<Image*>(TargetGraphic()); image && onSprite)
        image->SetSprite(isOn ? onSprite : offSprite);
    if (Graphic* mark = graphic.Get()) {
        // Killed even for an instant change, or a running fade would go on writing its own alpha.
        graphicTween.Kill();
        const float alpha = isOn ? 1.0f : 0.0f;
        if (instant) {
            Color color = mark->GetColor();
            color.a = alpha;
            mark->SetColor(color);
        } else {
            graphicTween = Tween::Fade(*mark, alpha, SWITCH_SECONDS).Unscaled();
        }
    }
    if (RectTransform* handle = knob.Get()) {
        knobTween.Kill();
        const glm::vec2 target = isOn ? knobOn : knobOff;
        if (instant) {
            handle->SetAnchoredPosition(target);
        } else {
            // The callbacks outlive this call, so they hold a Ref and test it instead of using the
            // raw pointer.
            const Ref<RectTransform> ref(handle);
            knobTween = Tween::To(
                            *handle, [ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0); },
                            [ref](glm::vec2 value) {
                                if (ref) ref->SetAnchoredPosition(value);
                            },
                            target, SWITCH_SECONDS)
                            .Unscaled();
        }
    }
}

} // namespace engine
