// A control that is on or off: a switch, a check box, a tab.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/animation/Tween.h"
#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class RectTransform;

/// A tap turns it over, unless its group needs one toggle on and this is it. Being on shows itself three ways, any
/// of which a template may use: `graphic` (a check mark) fades in, the target image shows `onSprite` (a green
/// track, an active tab), and `knob` slides from `knobOff` to `knobOn` (anchored positions). Nothing jumps.
class Toggle : public Selectable, public PointerClickHandler {
public:
    static constexpr float SWITCH_SECONDS = 0.15f;

    static void Describe(Description<Toggle>& type);

    bool IsOn() const { return isOn; }
    /// Sets the state, raising `valueChanged` and calling `onValueChanged` when it changes and `notify` is set.
    void SetIsOn(bool value, bool notify = true);
    void SetIsOnValue(bool value) { SetIsOn(value); }

    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    Event<bool> valueChanged;

    void OnPointerClick(PointerEvent& pointer) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState(SelectableState state, bool instant) override;

private:
    void Show(bool instant);

    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;
    std::shared_ptr<Sprite> onSprite;
    Ref<RectTransform> knob;
    glm::vec2 knobOff{0};
    glm::vec2 knobOn{0};
    Binding onValueChanged;
    Tween knobTween;
    Tween graphicTween;
    std::shared_ptr<Sprite> offSprite;
};

} // namespace engine
