// The standard button: its localized label, its icon, and an optional wobble that calls for a tap.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class StateMachine;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class Localize;

class ButtonRegular : public engine::Component {
public:
    static constexpr const char* WOBBLE_LAYER = "Wobble";

    static void Describe(engine::Description<ButtonRegular>& type);

    /// A disabled button takes no taps.
    void SetDisabled(bool disabled);
    /// Wobbles or rests; nothing for a button without a wobble.
    void SetWoobleEnabled(bool enabled);

    Localize* Text() const;
    engine::Button* GetButton() const;
    engine::Image* Icon() const;
    std::int32_t WobbleLayer() const { return woobleLayerIndex; }

protected:
    void OnCreate() override;

private:
    engine::Ref<Localize> text;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::StateMachine> animator;
    std::int32_t woobleLayerIndex = -1;
    engine::Ref<engine::Button> Button;
};

} // namespace brindlemoor
