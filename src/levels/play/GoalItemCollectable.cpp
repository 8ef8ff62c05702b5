/*
 * Shows one goal's count as collected/target and plays the animation and sound that go with its
 * progress. The widget holds only a pointer to the goal and reads the amount from it at each
 * redraw, so the goal must be updated before UpdateGoal or SetGoal is called. Init binds the goal
 * and resets what an earlier use may have left behind; Destroy lets go of it again.
 */
#include "levels/play/GoalItemCollectable.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Controller.h"
#include "engine/animation/StateMachine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "levels/definition/GameData.h"
#include "levels/play/LevelData.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/widgets/ImageAnimate.h"

namespace brindlemoor {
namespace {

constexpr std::string_view STATE_DEFAULT = "DEFAULT";
constexpr std::string_view STATE_BLINK = "BLINK";
constexpr std::string_view STATE_BLINK_LAST = "BLINK_LAST";
constexpr std::string_view STATE_HIDE = "HIDE";
// A finished count on first drawing names the label font's green-outline material itself.
constexpr std::string_view GREEN_OUTLINE = "outline_green";

} // namespace

void GoalItemCollectable::Describe(engine::Description<GoalItemCollectable>& type) {
    type.Base<GoalItem>();
    type.Field("image", &GoalItemCollectable::image);
    type.Field("text", &GoalItemCollectable::text);
    type.Field("animator", &GoalItemCollectable::animator);
    type.Field("canvasGroup", &GoalItemCollectable::canvasGroup);
    type.Field("fontMaterial", &GoalItemCollectable::fontMaterial);
    type.Field("fontDoneMaterial", &GoalItemCollectable::fontDoneMaterial);
}
ENGINE_REGISTER(GoalItemCollectable);

GoalItem* GoalItemCollectable::Init(LevelGoalData* goalData) {
    goal = goalData;
    if (canvasGroup) canvasGroup->SetAlpha(1);
    GetNode().SetLocalScale(glm::vec3(1));
    if (animator) animator->Play(STATE_DEFAULT, 0, 0);
    const TGoal* definition = goal ? goal->definition : nullptr;
    if (ImageAnimate* icon = image.Get()) {
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        if (definition) pictures = Pictures(definition->animation);
        icon->GetNode().SetActive(!pictures.empty());
        if (!pictures.empty()) {
            // The list is filled only from a definition, so a list that is not empty also proves
            // that the definition is not null.
            const TAnimation& animation = definition->animation;
            icon->Init(pictures, false);
            icon->Play(static_cast<ImageAnimate::Direction>(animation.direction),
                       static_cast<ImageAnimate::Loop>(animation.loop), {}, animation.delayStart, animation.delayLoop,
                       animation.fps);
        }
    }
    // SetGoal leaves the label on the done material once a goal is full, and UpdateGoal changes
    // only the text, so a reused widget has to be put back here.
    if (text) text->SetMaterialName(fontMaterial);
    UpdateGoal();
    return this;
}

void GoalItemCollectable::UpdateGoal() {
    if (!goal || !text) return;
    // The count is capped at the target: 12 collected of 10 reads 10/10.
    const int shown = std::min(goal->amount, goal->target);
    if (shown < goal->target)
        text->SetText(fmt::format("{}/{}", shown, goal->target));
    else
        text->SetText(fmt::format("<material=\"{}\">{}/{}</material>", GREEN_OUTLINE, shown, goal->target));
}

glm::vec3 GoalItemCollectable::GetWorldIconPosition() {
    return image ? image->GetNode().Position() : GetNode().Position();
}

bool GoalItemCollectable::IsCompleted() const {
    return goal && goal->IsCompleted();
}

void GoalItemCollectable::SetGoal(std::int32_t /*amount*/) {
    if (!goal) return;
    // The state follows the goal's own amount, not the argument. With a target of 10, an amount of
    // 9 plays BLINK, while 10 or more plays BLINK_LAST.
    if (animator) animator->Play(goal->amount < goal->target ? STATE_BLINK : STATE_BLINK_LAST, 0, 0);
    // The sound belongs to the count standing exactly at its target; rewards that land beyond it
    // add no further sound.
    if (goal->amount == goal->target)
        if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
            audio->PlayOneShot(AudioManager::SoundEventName::materialGathered, GetNode().Position());
    if (!text) return;
    const int shown = std::min(goal->amount, goal->target);
    if (goal->amount < goal->target) {
        text->SetText(fmt::format("{}/{}", shown, goal->target));
    } else {
        text->SetMaterialName(fontDoneMaterial);
        text->SetText(fmt::format("<color=#A9EF4B>{}/{}", shown, goal->target));
    }
}

std::shared_ptr<engine::Sprite> GoalItemCollectable::GetIcon() const {
    // The picture is read from the image's node at the time of the call, so it is whichever one
    // the icon is showing then.
    const auto* picture = image ? image->GetNode().GetComponent<engine::Image>() : nullptr;
    return picture ? picture->GetSprite() : nullptr;
}

void GoalItemCollectable::Hide() {
    if (animator) animator->Play(STATE_HIDE, 0, 0);
}

void GoalItemCollectable::Destroy() {
    if (animator) animator->Play(STATE_DEFAULT, 0, 0);
    if (image) {
        // Tweens on the icon are stopped before it is given up, so that none goes on moving a node
        // that may already serve another widget.
        engine::Tween::KillTarget(image->GetNode());
        image->Destroy();
    }
    // The goal is not owned here. Once the pointer is cleared, late calls to UpdateGoal, SetGoal
    // or IsCompleted find null and do nothing or return false.
    goal = nullptr;
    GoalItem::Destroy();
}

} // namespace brindlemoor
