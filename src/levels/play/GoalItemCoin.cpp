/*
 * Keeps a running coin total and writes it to the label at each change. Init starts the total at
 * the level's reward, and SetGoal then adds the coins that arrive.
 */
#include "levels/play/GoalItemCoin.h"

#include <string>

#include "app/Controller.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/audio/AudioManager.h"

namespace brindlemoor {

void GoalItemCoin::Describe(engine::Description<GoalItemCoin>& type) {
    type.Base<GoalItem>();
    type.Field("image", &GoalItemCoin::image);
    type.Field("text", &GoalItemCoin::text);
    type.Field("_animation", &GoalItemCoin::_animation);
}
ENGINE_REGISTER(GoalItemCoin);

GoalItemCoin* GoalItemCoin::Init(std::int32_t levelReward) {
    amount = levelReward;
    UpdateGoal();
    if (engine::StateMachine* machine = _animation.Get()) {
        // Going back to HIDDEN before the trigger lets a widget that is used again play its
        // appearance afresh instead of carrying on from its last state.
        machine->Play("HIDDEN", 0, 0);
        machine->SetTrigger("Show");
    }
    return this;
}

void GoalItemCoin::UpdateGoal() {
    if (text) text->SetText(std::to_string(amount));
}

glm::vec3 GoalItemCoin::GetWorldIconPosition() {
    return image ? image->GetNode().Position() : GetNode().Position();
}

void GoalItemCoin::SetGoal(std::int32_t coins) {
    // The argument is added to the total and does not replace it: with 20 shown, SetGoal(5) shows
    // 25.
    amount += coins;
    UpdateGoal();
}

void GoalItemCoin::Blink() {
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
        audio->PlayOneShot(AudioManager::SoundEventName::coins, GetNode().Position());
    if (_animation) _animation->SetTrigger("Blink");
}

engine::RectTransform* GoalItemCoin::BlinkTarget() {
    return image ? image->GetNode().GetComponent<engine::RectTransform>() : rectTransform();
}

} // namespace brindlemoor
