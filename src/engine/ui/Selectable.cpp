/*
 * Tracks one pressing pointer and shows a control as normal, pressed or disabled. State works the
 * state out from the interactable flag, the groups above and the press; ApplyState shows it by
 * scale, label shift, sprite and colour, and records it in shown. LateUpdate compares the two,
 * because a group can change without calling the control. The resting scale and colour are
 * remembered so that the squash and the tint can be undone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Describe(Description<Selectable>& type) {
    type.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("squash", &Selectable::squash);
    type.Field("pressedSprite", &Selectable::pressedSprite);
    type.Field("pressedShiftTarget", &Selectable::pressedShiftTarget);
    type.Field("pressedShift", &Selectable::pressedShift);
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    // Ends the press, so switching the control on again under a held finger does not show it
    // pressed.
    if (!interactable) pressed = false;
    if (IsActiveAndEnabled()) ApplyState(State(), false);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetNode());
}

SelectableState Selectable::State() const {
    if (!IsInteractable()) return SelectableState::DISABLED;
    return pressed ? SelectableState::PRESSED : SelectableState::NORMAL;
}

void Selectable::OnPointerDown(PointerEvent& pointer) {
    if (!IsInteractable() || pressed) return;
    pressed = true;
    pressingPointer = pointer.id;
    ApplyState(State(), false);
}

void Selectable::OnPointerUp(PointerEvent& pointer) {
    if (!pressed || pointer.id != pressingPointer) return;
    pressed = false;
    pressingPointer = -1;
    ApplyState(State(), false);
}

void Selectable::OnCreate() {
    restScale = GetNode().LocalScale();
}

void Selectable::OnEnable() {
    ApplyState(State(), true);
}

void Selectable::OnDisable() {
    pressed = false;
    pressingPointer = -1;
    ApplyState(SelectableState::NORMAL, true);
}

void Selectable::LateUpdate() {
    // A group above may have switched the control off or on.
    if (State() != shown) ApplyState(State(), false);
}

void Selectable::ApplyState(SelectableState state, bool instant) {
    const SelectableState previous = shown;
    shown = state;
    Node& node = GetNode();

    if (squash) {
        const bool down = state == SelectableState::PRESSED;
        // Read before the tween is killed: a running tween means the scale is still on its way,
        // and taking 0.95 there as the resting scale would shrink the control with every quick
        // press.
        if (previous != SelectableState::PRESSED && down && !squashTween.IsActive()) restScale = node.LocalScale();
        squashTween.Kill();
        const glm::vec3 target = down ? restScale * PRESSED_SCALE : restScale;
        if (instant) {
            if (previous == SelectableState::PRESSED || down) node.SetLocalScale(target);
        } else if (node.LocalScale() != target) {
            squashTween = Tween::Scale(node, target, down ? SQUASH_SECONDS : RELEASE_SECONDS)
                              .Ease(down ? Ease::OUT_QUAD : Ease::OUT_BACK)
                              .Unscaled();
        }
    }

    if (RectTransform* moving = pressedShiftTarget.Get()) {
        const bool shift = state == SelectableState::PRESSED;
        // The shift is added to the label's present position, so the flag lets it through once per
        // press and once per release; a repeated PRESSED would otherwise move it further.
        if (shift != shifted) {
            moving->SetAnchoredPosition(moving->AnchoredPosition() + (shift ? pressedShift : -pressedShift));
            shifted = shift;
        }
    }

    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (auto* image = dynamic_cast<Image*>(graphic); image && pressedSprite)
        image->SetOverrideSprite(state == SelectableState::PRESSED ? pressedSprite : nullptr);
    // The resting colour is saved only on the first disabled call. Saving it again would tint the
    // tint, 0.62 * 0.62 being about 0.38, and the untinted colour would be lost.
    if (state == SelectableState::DISABLED && !tinted) {
        restColor = graphic->GetColor();
        graphic->SetColor(
            {restColor.r * DISABLED_TINT.r, restColor.g * DISABLED_TINT.g, restColor.b * DISABLED_TINT.b, restColor.a});
        tinted = true;
    } else if (state != SelectableState::DISABLED && tinted) {
        graphic->SetColor(restColor);
        tinted = false;
    }
}

} // namespace engine
