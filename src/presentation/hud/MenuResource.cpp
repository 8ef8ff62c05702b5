/*
 * Keeps a label in step with one resource of the model and can stage its changes. Binding
 * subscribes OnResourceChange to the resource, so a change there reaches the label through
 * ShowAmount. AnimateFrom starts the Count routine, which moves the label from a given number to
 * the bound amount; `counting` admits one count at a time. Hiding or destroying the counter goes
 * through EndCount, which stops a running count and shows the bound amount again.
 */
#include "presentation/hud/MenuResource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/glm.hpp>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/StateMachine.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "foundation/utils/Utilities.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

ENGINE_ENUM(ResourceType, NONE, LIFE, COIN, NOTE, BOOST_FIRE, BOOST_BOMB, BOOST_KEG, BOOST_MISSILE, BOOST_PIPETTE,
            INVINCIBILITY);

void MenuResource::Describe(engine::Description<MenuResource>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("text", &MenuResource::text);
    type.Field("icon", &MenuResource::icon);
    type.Field("resourceType", &MenuResource::resourceType);
    type.Field("animator", &MenuResource::animator);
    type.Field("SoundBlink", &MenuResource::SoundBlink);
    type.Operation("Blink", &MenuResource::Blink);
}
ENGINE_REGISTER(MenuResource);

void MenuResource::Blink() {
    if (engine::StateMachine* machine = animator.Get()) machine->SetTrigger(BLINK_TRIGGER);
    if (engine::AudioEmitter* sound = SoundBlink.Get()) sound->Play();
}

engine::Image* MenuResource::Icon() const {
    return icon.Get();
}

engine::RectTransform* MenuResource::BlinkTarget() {
    engine::Image* image = icon.Get();
    return image ? &image->Transform() : nullptr;
}

void MenuResource::Init() {
    RefreshResourceReference();
}

void MenuResource::Unbind() {
    if (resource) resource->OnChange.Remove(this, &MenuResource::OnResourceChange);
    resource = nullptr;
}

// Unbinding first keeps the handler from being added twice when the same resource is bound again.
// Without a model or manager the counter ends up unbound and the label keeps its last text.
void MenuResource::RefreshResourceReference() {
    Unbind();
    const Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    resource = resources ? resources->GetResourceObject(resourceType) : nullptr;
    if (resource) resource->OnChange.Add(this, &MenuResource::OnResourceChange);
    OnResourceChange();
}

void MenuResource::ShowAmount(std::int32_t amount) {
    if (Localize* label = text.Get()) label->SetText(0, Harrowfen::Utils::Utilities::ToResourceValue(amount));
}

void MenuResource::OnResourceChange() {
    if (resource) ShowAmount(resource->Amount());
}

// Lasts until the next OnResourceChange or count step writes the label.
void MenuResource::SetDisplayAmount(std::int32_t amount) {
    ShowAmount(amount);
}

std::int32_t MenuResource::GetAmount() const {
    return resource ? resource->Amount() : 0;
}

void MenuResource::AnimateFrom(std::int32_t amount, float delay, float time) {
    if (time <= 0 || !GetNode().ActiveInHierarchy() || counting) return;
    counting = true;
    notesNumberCoroutine = StartRoutine(Count(amount, delay, time));
}

engine::Routine MenuResource::Count(std::int32_t amount, float delay, float time) {
    ShowAmount(amount);
    if (delay > 0) co_await engine::Seconds{delay};
    // Widened to 64 bits before subtracting, since two 32-bit amounts can lie further apart than
    // 32 bits hold.
    const std::int64_t difference = std::llabs(static_cast<std::int64_t>(GetAmount()) - amount);
    if (difference == 0) {
        counting = false;
        notesNumberCoroutine = {};
        co_return;
    }
    // A step adds one frame's time but lasts at least time / difference: a count over few units takes longer
    // than `time`, one over many about `time`.
    const engine::Seconds step{time / static_cast<float>(difference)};
    float elapsed = 0;
    while (elapsed < time) {
        const double share = std::clamp(elapsed / time, 0.0f, 1.0f);
        // GetAmount is read again at each step, so a change during the count moves its end. From
        // 10 to 20, at half the time, this gives 10 + 10 * 0.5 = 15.
        const double shown = amount + (static_cast<double>(GetAmount()) - amount) * share;
        // Halves go to the even number.
        ShowAmount(static_cast<std::int32_t>(glm::roundEven(shown)));
        elapsed += engine::Time::DeltaTime();
        co_await step;
    }
    counting = false;
    notesNumberCoroutine = {};
    // The loop stops without showing a share of 1, so the exact amount is written here.
    OnResourceChange();
}

void MenuResource::EndCount() {
    if (!counting) return;
    counting = false;
    StopRoutine(notesNumberCoroutine);
    OnResourceChange();
}

void MenuResource::OnDisable() {
    EndCount();
}

void MenuResource::Destroy() {
    // The count ends before Unbind, because EndCount reads the amount to show from the resource.
    EndCount();
    StopAllRoutines();
    Unbind();
}

void MenuResource::OnDestroy() {
    // A virtual call: MenuResourceLife also leaves the model's tick this way.
    Destroy();
}

} // namespace brindlemoor
