/*
 * Draws a goal's progress as a ring and trades a full ring for a piece in the tray. UpdateGoal is
 * the centre: it animates the ring, blends in the near-full animation, starts the alert sound and,
 * where the settings ask for it, starts Award. Award waits and then takes the same path as a press
 * on the button, OnClick. That empties the goal, calls UpdateGoal again to run the ring down and
 * hands the flight to the header.
 */
#include "levels/play/GoalItemSpecial.h"

#include <algorithm>

#include "app/Controller.h"
#include "board/pieces/Storage.h"
#include "engine/animation/StateMachine.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/GameData.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/GameHeader.h"
#include "presentation/widgets/ImageAnimate.h"

namespace brindlemoor {
namespace {

constexpr float RING_SECONDS = 0.75f;
constexpr float RING_DELAY = 0.2f;
constexpr std::string_view NEAR_FULL_LAYER = "NearFull";
constexpr std::string_view BLINK_TRIGGER = "Blink";

} // namespace

void GoalItemSpecial::Describe(engine::Description<GoalItemSpecial>& type) {
    type.Base<GoalItem>();
    type.Field("ring", &GoalItemSpecial::ring);
    type.Field("image", &GoalItemSpecial::image);
    type.Field("_Animator", &GoalItemSpecial::_Animator);
    type.Field("alertSoundContainer", &GoalItemSpecial::alertSoundContainer);
    type.Field("alertSoundThreshold", &GoalItemSpecial::alertSoundThreshold);
    type.Operation("OnClick", &GoalItemSpecial::OnClick);
}
ENGINE_REGISTER(GoalItemSpecial);

GoalItemSpecial* GoalItemSpecial::Init(LevelGoalData* goalData) {
    goal = goalData;
    if (ring) {
        // A tween still running from an earlier use would write its own values over the zero set
        // next, so it is stopped first.
        engine::Tween::KillTarget(*ring);
        ring->SetFillAmount(0);
    }
    rewardInProgress = false;
    if (ImageAnimate* icon = image.Get()) {
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        if (goal && goal->definition) pictures = Pictures(goal->definition->animation);
        icon->Init(pictures, false);
    }
    if (auto* rect = GetNode().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    return this;
}

void GoalItemSpecial::UpdateGoal() {
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
        audio->PlayOneShot(AudioManager::SoundEventName::dust, GetNode().Position());
    if (!goal) return;
    // The cast keeps the division from being done in integers, which would give 0 until the goal
    // is full. A target of zero or less counts as empty.
    const float fill = goal->target > 0 ? std::clamp(static_cast<float>(goal->amount) / goal->target, 0.0f, 1.0f) : 0;
    if (engine::Image* meter = ring.Get()) {
        engine::Tween::KillTarget(*meter);
        engine::Tween::To(
            *meter, [meter = engine::Ref<engine::Image>(meter)] { return meter ? meter->FillAmount() : 0.0f; },
            [meter = engine::Ref<engine::Image>(meter)](float value) {
                if (meter) meter->SetFillAmount(value);
            },
            fill, RING_SECONDS)
            .Delay(RING_DELAY)
            .Ease(engine::Ease::OUT_BACK);
    }
    // The weight stays 0 up to half full and then climbs to 1: a fill of 0.75 gives 0.5, and a
    // full ring gives 1.
    nearFullWeight = 2 * std::clamp(fill - 0.5f, 0.0f, 1.0f);
    if (engine::StateMachine* machine = _Animator.Get()) {
        // The index is looked up once and kept; a negative value means it has not been found, so
        // the search is repeated at the next update.
        if (NearFullLayerIndex < 0) NearFullLayerIndex = machine->LayerIndex(NEAR_FULL_LAYER);
        if (NearFullLayerIndex >= 0) machine->SetLayerWeight(NearFullLayerIndex, nearFullWeight);
    }
    engine::LogInfo("layer weight: {}", nearFullWeight);
    // The threshold is compared with the weight, not the fill: the default of 0.5 is passed only
    // when the ring is more than three quarters full.
    if (nearFullWeight > alertSoundThreshold && alertSoundContainer && !alertSoundContainer->IsPlaying()) {
        engine::LogInfo("alertSoundContainer.Play()");
        alertSoundContainer->Play();
    }
    // More rewards may land while Award is waiting; the flag keeps them from starting a second one
    // for the same full ring.
    if (Game::Settings().missileAutoCollect && goal->amount >= goal->target && !rewardInProgress)
        StartRoutine(Award(AWARD_DELAY));
}

engine::Routine GoalItemSpecial::Award(float delay) {
    rewardInProgress = true;
    co_await engine::Seconds{delay};
    // OnClick makes its own checks again after the wait. The flag is still set during the call, so
    // the UpdateGoal inside it cannot start another Award.
    OnClick();
    rewardInProgress = false;
}

void GoalItemSpecial::OnClick() {
    if (!goal || goal->amount < goal->target || !goal->definition || goal->definition->id != TGoal::SPECIAL) return;
    Game* game = Game::Instance();
    if (!game) return;
    static const std::vector<std::string> SKIP{"upgrade", "pipette"};
    Storage* slot = game->GetFreeStorage(false, &SKIP);
    // Without a free slot the goal keeps its amount, so the award is not lost and can be claimed
    // by a later press or update.
    if (!slot) return;
    const GameModel* model = game->model.Get();
    const TAddition* missile = model && model->Data() ? model->Data()->GetAddition(TAddition::UPGRADE) : nullptr;
    // The amount is cleared before the redraw, so that the ring runs back to empty and a second
    // press finds nothing to claim.
    goal->amount = 0;
    UpdateGoal();
    if (GameHeader* header = game->header.Get()) {
        std::shared_ptr<engine::Sprite> icon;
        if (!goal->definition->animation.sprites.empty())
            icon = engine::Sprites::Find(goal->definition->animation.sprites.front(), false);
        // The piece is added only when the header calls back, by which time the slot may be gone,
        // so a Ref is held and tested.
        engine::Ref<Storage> into(slot);
        header->AddSpecialToStorage(GetNode().Position(), *slot, icon, [into, missile](auto&) {
            if (Storage* storage = into.Get()) storage->AddPiece(missile);
        });
    }
    engine::LogInfo("alertSoundContainer.Stop()");
    if (alertSoundContainer) alertSoundContainer->Stop();
}

void GoalItemSpecial::SetGoal(std::int32_t /*amount*/) {
    UpdateGoal();
}

void GoalItemSpecial::Blink() {
    if (_Animator) _Animator->SetTrigger(BLINK_TRIGGER);
}

void GoalItemSpecial::Destroy() {
    if (image) engine::Tween::KillTarget(image->GetNode());
    if (ring) engine::Tween::KillTarget(*ring);
    // A stopped Award never reaches the line that clears its flag, so the flag is cleared by hand
    // below.
    StopAllRoutines();
    rewardInProgress = false;
    goal = nullptr;
    GoalItem::Destroy();
}

} // namespace brindlemoor
