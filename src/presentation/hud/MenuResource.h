// A counter of the header: one kind of the player's resources, shown as it changes, counted up or down to its
// amount, blinking when a reward lands on it.
#pragma once

#include <cstdint>

#include "economy/resources/ResourceType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"
#include "presentation/hud/IBlinkable.h"

namespace engine {
class AudioEmitter;
class Image;
class StateMachine;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class Localize;
class Resource;

class MenuResource : public Harrowfen::Utils::BaseBehaviour, public IBlinkable {
public:
    static constexpr const char* BLINK_TRIGGER = "Blink";

    static void Describe(engine::Description<MenuResource>& type);

    void Blink() override;
    engine::RectTransform* BlinkTarget() override;
    /// Binds to the player's resource of the counter's kind and shows it.
    virtual void Init();
    /// Shows the bound resource's amount.
    virtual void OnResourceChange();
    /// Lets go of the resource, ending a count first.
    virtual void Destroy();

    /// Binds afresh: to the resource the model holds now.
    void RefreshResourceReference();
    /// The bound resource's amount; 0 unbound.
    std::int32_t GetAmount() const;
    /// Shows an amount without touching the resource.
    void SetDisplayAmount(std::int32_t amount);
    /// Counts the label from `amount` to the resource's amount over about `time` seconds, after `delay`. Nothing
    /// for a time of 0 or less, on a counter that is not shown, or while a count runs.
    void AnimateFrom(std::int32_t amount, float delay, float time);
    bool IsCounting() const { return counting; }

    engine::Image* Icon() const;
    ResourceType Type() const { return resourceType; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void ShowAmount(std::int32_t amount);
    void Unbind();

    engine::Ref<Localize> text;

private:
    engine::Routine Count(std::int32_t amount, float delay, float time);
    /// A count cut short by hiding or destroying the counter shows the true amount, and the next count may run.
    void EndCount();

    engine::Ref<engine::Image> icon;
    ResourceType resourceType = ResourceType::NONE;
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<engine::AudioEmitter> SoundBlink;

    /// Owned by the model's resource manager, which outlives the binding: the header unbinds before the manager
    /// is torn down.
    Resource* resource = nullptr;
    engine::RoutineHandle notesNumberCoroutine;
    bool counting = false;
};

} // namespace brindlemoor
