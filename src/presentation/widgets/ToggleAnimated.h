// A check box that plays a clip as it is ticked, and says when it changes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/utils/TypedEvents.h"

namespace engine {
class ClipPlayer;
class Graphic;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class ToggleAnimated : public engine::Component {
public:
    static constexpr const char* CLIP_ON = "toggleOn";

    static void Describe(engine::Description<ToggleAnimated>& type);

    /// Unless forced, a state it has already changes nothing; with `dispatchEvent` the change is told.
    void SetToggle(bool toggle, bool force, bool dispatchEvent);
    bool IsOn() const { return isOn; }
    /// The tap: the other state, told.
    void OnClick();

    Harrowfen::Utils::BoolEvent OnToggleChange;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::Graphic> check;
    bool isOn = false;
};

} // namespace brindlemoor
