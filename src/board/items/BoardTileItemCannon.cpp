/*
 * Three board items share one life cycle here: Init takes a cell, an animation and a callback,
 * starts the visual, and later steps call Complete or Finish. The cannon is driven by a state
 * machine, the seed by a tween that moves one clip between two events, and the volcano by the
 * game's move signal. A null cell means the item is shown without board play, so cards, counters
 * and timed actions are skipped. Destroy undoes what Init started before the item goes back to its
 * pool.
 */
#include "board/items/BoardTileItemCannon.h"

#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/ScreenShake.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TAnimation.h"
#include "levels/play/Game.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::AnimationExtensions;
using Harrowfen::Utils::Utilities;

constexpr float CANNON_SCALE = 1.3f;
constexpr const char* FIRST_STATE = "state_0";

// The shake of an action point, just before the cell hears of it.
void ActionShake() {
    const Game* game = Game::Instance();
    if (ScreenShake* shake = game ? game->cameraScreenShake.Get() : nullptr) shake->CascadeShake(6, 0.05f, 1.2f);
}

// A cell without an addition gets its card node switched off as well as the warning, so a reused
// item can't keep showing the card of its previous cell.
void ShowCard(engine::SpriteRenderer* card, const BoardTile* tile) {
    if (!card || !tile) return;
    const TAddition* addition = tile->DataAddition();
    card->GetNode().SetActive(addition != nullptr);
    if (addition)
        card->SetSprite(BoardPicture(addition->iconMini));
    else
        engine::LogWarning("Illegal cannon addition {}", tile->stateData.stateData.value_or(""));
}

} // namespace

// The cannon

void BoardTileItemCannon::Describe(engine::Description<BoardTileItemCannon>& type) {
    type.Base<BoardTileItem>();
    type.Field("cardIcon", &BoardTileItemCannon::cardIcon);
    type.Field("animator", &BoardTileItemCannon::animator);
    type.Field("renderers", &BoardTileItemCannon::renderers);
    // Nothing in this class calls OnAction or OnAnimated; they are reached through the names
    // registered here.
    type.Operation("OnAction", &BoardTileItemCannon::OnAction);
    type.Operation("OnAnimated", &BoardTileItemCannon::OnAnimated);
}
ENGINE_REGISTER(BoardTileItemCannon);

BoardTileItem* BoardTileItemCannon::Init(BoardTile* tile, const TAnimation& played, float showDelay,
                                         std::function<void()> done, int layer) {
    callback = std::move(done);
    // Only the address is kept, so the animation must outlive the item's use;
    // GetTransitionDuration reads it until Destroy clears it.
    animation = &played;
    GetNode().SetLocalScale(glm::vec3(CANNON_SCALE));
    Utilities::SetLayer(this, layer, true);
    PlayParticle(played.particle, GameTimeFactor());
    // The delay counts only on a real cell. The item is set up and its animation started at once;
    // just the renderers stay off until ShowAfter turns them on.
    if (tile && showDelay > 0) {
        ShowRenderers(false);
        StartRoutine(ShowAfter(showDelay));
    } else {
        ShowRenderers(true);
    }
    if (tile) ShowCard(cardIcon.Get(), tile);
    animating = true;
    if (animator) animator->SetEnabled(true);
    // Without a playable state no animation event can be expected to end the transition, so it is
    // completed by a routine one frame later and the cell isn't left waiting. The first state, if
    // there is one, gives the item a defined pose meanwhile.
    if (played.animation.empty() || !animator || !animator->HasState(played.animation)) {
        if (animator && animator->HasState(FIRST_STATE)) animator->Play(FIRST_STATE, 0, 0);
        StartRoutine(CompleteNextFrame());
    } else {
        if (!tile) engine::LogInfo("{}", played.animation);
        animator->Play(played.animation, 0, 0);
    }
    return this;
}

void BoardTileItemCannon::ShowRenderers(bool shown) {
    for (auto& renderer : renderers)
        if (renderer) renderer->SetEnabled(shown);
}

engine::Routine BoardTileItemCannon::ShowAfter(float seconds) {
    co_await engine::Seconds{seconds};
    ShowRenderers(true);
}

// Playing "trans_2_3" gives 1 second; other states, and an item with no animation set, give 0.
float BoardTileItemCannon::GetTransitionDuration() const {
    return animation && animation->animation == RELOAD_STATE ? RELOAD_SECONDS : 0;
}

void BoardTileItemCannon::OnAction() {
    ActionShake();
    Complete();
}

void BoardTileItemCannon::OnAnimated() {
    Finish();
}

void BoardTileItemCannon::Destroy() {
    // Routines stop first, so a pending ShowAfter can't switch on the renderers of a pooled item.
    StopAllRoutines();
    callback = {};
    animating = false;
    animation = nullptr;
    Poolable::Destroy();
}

// The seed

void BoardTileItemSeed::Describe(engine::Description<BoardTileItemSeed>& type) {
    type.Base<BoardTileItem>();
    type.Field("cardIcons", &BoardTileItemSeed::cardIcons);
    type.Field("animator", &BoardTileItemSeed::animator);
    type.Operation("OnState", &BoardTileItemSeed::OnState);
}
ENGINE_REGISTER(BoardTileItemSeed);

// The name of the default state is kept, not the state itself; later code looks it up again each
// time and copes with it being gone.
void BoardTileItemSeed::OnCreate() {
    if (!animator) animator = GetComponent<engine::ClipPlayer>();
    if (const engine::ClipState* first = animator ? AnimationExtensions::GetDefaultAnimationState(*animator) : nullptr)
        defaultState = first->Name();
}

// The stretch of the clip to play lies between two events, found from the animation's start and
// end frames. The clip's own clock is halted and a tween moves its time instead, which lets the
// game's time factor stretch the run.
BoardTileItem* BoardTileItemSeed::Init(BoardTile* tile, const TAnimation& played, float /*showDelay*/,
                                       std::function<void()> done, int layer) {
    Utilities::SetLayer(this, layer, true);
    PlayParticle(played.particle, GameTimeFactor());
    callback = std::move(done);
    if (tile)
        for (auto& card : cardIcons) ShowCard(card.Get(), tile);
    engine::ClipState* state = animator ? animator->State(defaultState) : nullptr;
    // With no clip to play the item is finished inside Init itself, so the callback has to be
    // stored before this point.
    if (!state) {
        Done();
        return this;
    }
    AnimationExtensions::Reset(*animator);
    state->SetNormalizedTime(0);
    animator->Sample();
    const float startTime =
        AnimationExtensions::GetEventTime(state->GetClip(), DEFAULT_ANIMATION_EVENT, played.frameStart);
    const float endTime = AnimationExtensions::GetEventTime(state->GetClip(), DEFAULT_ANIMATION_EVENT, played.frameEnd);
    // A negative time means the event for that frame wasn't found, and the item is completed at
    // once instead of playing a wrong stretch.
    if (startTime < 0 || endTime < 0) {
        engine::LogWarning("Error in time");
        Done();
        return this;
    }
    const engine::ClipEvent* action =
        AnimationExtensions::GetEventBetween(state->GetClip(), "OnAction", startTime, endTime);
    // A tween left from an earlier Init would write the same clip time as the new one.
    animTween.Kill();
    // Speed 0 keeps the player from advancing the clip, so the tween alone sets its time.
    state->SetSpeed(0);
    state->SetWrap(engine::WrapMode::CLAMP_FOREVER);
    state->SetEnabled(true);
    state->SetTime(startTime);
    state->SetWeight(1);
    if (tile) {
        // The lambdas hold a reference and a name and look the state up on each call, so they do
        // nothing harmful once the player or state is gone.
        engine::Ref<engine::ClipPlayer> player = animator;
        const std::string name = defaultState;
        const auto get = [player, name] {
            const engine::ClipState* held = player ? player->State(name) : nullptr;
            return held ? held->Time() : 0.0f;
        };
        const auto set = [player, name](float value) {
            if (engine::ClipState* held = player ? player->State(name) : nullptr) held->SetTime(value);
        };
        // Events at 0.5 and 1.25 with a time factor of 2 give a tween of 1.5 seconds; linear
        // easing keeps the clip's pace even.
        animTween = engine::Tween::To(*this, get, set, endTime, (endTime - startTime) * GameTimeFactor())
                        .Ease(engine::Ease::LINEAR)
                        .OnComplete([this] { Done(); });
    } else {
        // Without a cell the clip is sampled once at its end and switched off, which leaves the
        // item still in its final pose.
        state->SetTime(endTime);
        animator->Sample();
        state->SetEnabled(false);
    }
    if (tile && action) {
        animating = true;
        // The wait is measured from the start of the stretch: an action at 0.8 in a stretch from
        // 0.5 comes after 0.3 seconds.
        StartRoutine(ActionAfter(action->time - startTime));
    }
    return this;
}

engine::Routine BoardTileItemSeed::ActionAfter(float seconds) {
    co_await engine::SecondsUnscaled{seconds};
    ActionShake();
    Complete();
}

// This is the end of every run, also of the ones that fail in Init. A run with an action event
// also calls Complete from ActionAfter.
void BoardTileItemSeed::Done() {
    animating = false;
    if (engine::ClipState* state = animator ? animator->State(defaultState) : nullptr) state->SetEnabled(false);
    animTween = {};
    Complete();
}

void BoardTileItemSeed::Destroy() {
    for (auto& card : cardIcons)
        if (card) card->SetSprite(nullptr);
    StopAllRoutines();
    // The tween's completion handler holds this item's pointer, so it must not outlive the item's
    // use.
    animTween.Kill();
    animTween = {};
    if (engine::ClipState* state = animator ? animator->State(defaultState) : nullptr) state->SetEnabled(false);
    callback = {};
    animating = false;
    Poolable::Destroy();
}

// The volcano

void BoardTileItemVolcano::Describe(engine::Description<BoardTileItemVolcano>& type) {
    type.Base<BoardTileItemAnimationSimple>();
    type.Field("eruptionLimit", &BoardTileItemVolcano::eruptionLimit);
    type.Operation("OnAction", &BoardTileItemVolcano::OnAction);
}
ENGINE_REGISTER(BoardTileItemVolcano);

BoardTileItem* BoardTileItemVolcano::Init(BoardTile* cell, const TAnimation& animation, float /*showDelay*/,
                                          std::function<void()> done, int layer) {
    BoardTileItemAnimationSimple::Init(cell, animation, 0, std::move(done), layer);
    // The cell must be set before ResetCounter, which reads it. A count of 0 means none is
    // running; any other value is kept, so a new item carries on an old countdown.
    tile = cell;
    if (cell && cell->stateData.stateRepeats == 0) ResetCounter();
    Utilities::SetLayer(this, layer, true);
    PlayParticle(animation.particle, GameTimeFactor());
    if (Game* game = Game::Instance()) {
        // Removing before adding keeps a single subscription when Init runs again; two would count
        // each move twice.
        game->OnMove.Remove(this, &BoardTileItemVolcano::MoveCommited);
        game->OnMove.Add(this, &BoardTileItemVolcano::MoveCommited);
    }
    return this;
}

void BoardTileItemVolcano::MoveCommited() {
    BoardTile* cell = tile.Get();
    if (!cell) return;
    // Only the move that brings the count to exactly 0 starts the eruption: from a count of 5,
    // that is the fifth move.
    if (--cell->stateData.stateRepeats == 0) cell->Transit(ERUPTION_ADDITION, true, 0);
}

void BoardTileItemVolcano::ResetCounter() {
    if (BoardTile* cell = tile.Get()) cell->stateData.stateRepeats = eruptionLimit;
}

void BoardTileItemVolcano::AddCounter() {
    // A count of 1 becomes 3, which puts the eruption off by two moves.
    if (BoardTile* cell = tile.Get()) cell->stateData.stateRepeats += WATER_MOVES;
}

void BoardTileItemVolcano::SubstractCounter() {
    if (BoardTile* cell = tile.Get()) --cell->stateData.stateRepeats;
}

void BoardTileItemVolcano::OnAction() {
    ActionShake();
    Complete();
}

void BoardTileItemVolcano::Destroy() {
    // The signal must forget the item before it is pooled, or later moves would still reach it.
    if (Game* game = Game::Instance()) game->OnMove.Remove(this, &BoardTileItemVolcano::MoveCommited);
    StopAllRoutines();
    tile.Reset();
    callback = {};
    BoardTileItemAnimationSimple::Destroy();
}

} // namespace brindlemoor
