/*
 * Runs two kinds of bomb item over a shared base: one scrubs a single clip between numbered
 * events, the other plays named states of a state machine. The base listens to piece moves and
 * decides between Open and Close, which each kind implements in its own way. In the clip bomb a
 * tween moves the clip time and ends in Finish, while routines started by Init handle the action
 * and shake events found in the clip. In the state-machine bomb the clip events themselves call
 * Complete, Finish, the particle and the shake. Both kinds must unsubscribe in Destroy before they
 * let go of their tile.
 */
#include "board/items/BoardTileItemBomb.h"

#include <vector>

#include "board/Board.h"
#include "board/ScreenShake.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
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

constexpr float SHAKE_INTERVAL = 0.05f;
constexpr int SHAKE_CYCLES_STRONG = 8;
constexpr int SHAKE_CYCLES = 4;
constexpr const char* STATE_DEFAULT = "DEFAULT";
constexpr const char* STATE_OPEN = "OPEN";
constexpr const char* STATE_CLOSE = "CLOSE";
constexpr const char* STATE_WAIT = "WAIT";
constexpr const char* STATE_WAIT_SEED = "WAIT_SEED";
constexpr int LID_LAYER = 1;

} // namespace

// What both share

void BoardTileItemBombBase::Describe(engine::Description<BoardTileItemBombBase>& type) {
    type.Base<BoardTileItem>();
    type.Field("scale", &BoardTileItemBombBase::scale);
    type.Field("transRenderer", &BoardTileItemBombBase::transRenderer);
    type.Field("usePickAnimation", &BoardTileItemBombBase::usePickAnimation);
    type.Field("particleHolder", &BoardTileItemBombBase::particleHolder);
}

void BoardTileItemBombBase::Flash(float duration, float /*colorIntensity*/) {
    FlashRenderer(transRenderer.Get(), duration, 1);
}

void BoardTileItemBombBase::ShakeCamera(float multiplier) {
    const Game* game = Game::Instance();
    // A multiplier of exactly 1 still takes the 4 cycles; only a larger one, such as 1.5, gets 8.
    if (ScreenShake* shake = game ? game->cameraScreenShake.Get() : nullptr)
        shake->CascadeShake(multiplier > 1 ? SHAKE_CYCLES_STRONG : SHAKE_CYCLES, SHAKE_INTERVAL, multiplier);
}

void BoardTileItemBombBase::SpeedUpParticles() {
    if (!particleHolder) return;
    std::vector<engine::ParticleSystem*> systems;
    particleHolder->GetComponentsInChildren(systems, true);
    const float factor = GameTimeFactor();
    // The factor scales durations, so the speed is its inverse: a factor of 0.5 gives speed 2. A
    // factor of 0 or less falls back to normal speed instead of dividing by zero.
    for (engine::ParticleSystem* system : systems) system->SetSimulationSpeed(factor > 0 ? 1 / factor : 1);
}

void BoardTileItemBombBase::StopListening() {
    // The subscriptions are found through the tile's board, so after tile.Reset() this would
    // return without removing anything.
    Board* board = tile ? tile->GetBoard() : nullptr;
    if (!board) return;
    board->OnPieceMove.RemoveAll(this);
    board->OnPiecePick.RemoveAll(this);
    board->OnPieceDrop.RemoveAll(this);
}

// Works out which tile of the dragged piece lies over this cell by adding each tile's offset to
// the board position of the piece. With the piece at column 3, a tile at offset 1 covers column 4.
// Leaving the loop by any way other than the return ends in Close, which does nothing if the bomb
// is not open, so it can be called on every move.
void BoardTileItemBombBase::OnPieceMove(Piece* piece) {
    const BoardTile* cell = tile.Get();
    Board* board = cell ? cell->GetBoard() : nullptr;
    if (!board || !piece) return;
    const Tile origin = board->WorldToTile(piece->GetPosition());
    for (const PieceTile* pieceTile : piece->Tiles()) {
        const BoardTile* covered = board->GetTile(Tile::Add(origin, pieceTile->tile));
        if (!covered || covered != cell) continue;
        const TAddition* addition = pieceTile->Addition();
        // An empty tile, another bomb or the pipette does not open this bomb, so the break leads
        // to the Close below.
        if (!addition || addition->type == TAddition::Type::BOMB || addition->id == TAddition::PIPETTE) break;
        if (addition->id == TAddition::UPGRADE)
            Close();
        else if (!pickedAnimation)
            Open();
        return;
    }
    Close();
}

// The clip bomb

void BoardTileItemBomb::Describe(engine::Description<BoardTileItemBomb>& type) {
    type.Base<BoardTileItemBombBase>();
    type.Field("animExplode", &BoardTileItemBomb::animExplode);
    type.Field("anim", &BoardTileItemBomb::anim);
    type.Operation("OnState", &BoardTileItemBomb::OnState);
    type.Operation("Screenshake", &BoardTileItemBomb::Screenshake);
    type.Operation("OnAction", &BoardTileItemBomb::OnAction);
}
ENGINE_REGISTER(BoardTileItemBomb);

engine::ClipState* BoardTileItemBomb::ExplodeState() const {
    return anim ? anim->State(animExplode) : nullptr;
}

// Gives the clip time of the "OnState" style event that carries this number, or -1 without a clip.
// Callers treat every negative result as missing and must test it before using it as a time.
float BoardTileItemBomb::EventTime(int state) const {
    const engine::ClipState* explode = ExplodeState();
    return explode ? AnimationExtensions::GetEventTime(explode->GetClip(), DEFAULT_ANIMATION_EVENT, state) : -1;
}

BoardTileItem* BoardTileItemBomb::Init(BoardTile* cell, const TAnimation& animation, float showDelay,
                                       std::function<void()> done, int layer) {
    tile = cell;
    Utilities::SetLayer(this, layer, true);
    if (!anim) anim = GetComponent<engine::ClipPlayer>();
    if (anim) anim->SetEnabled(true);
    animating = false;
    pickedAnimation = false;
    callback = std::move(done);
    GetNode().SetLocalScale(glm::vec3(scale));
    // Tweens of an earlier use are ended both by id and by handle, since one still running would
    // go on writing the clip time and call Finish for the new callback.
    engine::Tween::KillId(&GetNode());
    animTween.Kill();
    animTween = {};
    if (transRenderer) transRenderer->SetAddColor(engine::Color::Black());
    SpeedUpParticles();

    engine::ClipState* explode = ExplodeState();
    if (explode) {
        // With speed 0 the clip stands still, and its time changes only through SetTime here and
        // in the tween.
        explode->SetSpeed(0);
        anim->Play(animExplode, true);
    }
    const float startTime = EventTime(animation.frameStart);
    const float endTime = EventTime(animation.frameEnd);
    if (!explode || startTime < 0 || endTime < 0) {
        engine::LogWarning("Error in time");
        // Finish runs inside Init on this path, not a frame later, so it happens before the caller
        // has received the returned item.
        Finish();
        return this;
    }
    const engine::Clip& clip = explode->GetClip();
    // The OnAction and Screenshake handlers of this class are empty. Their events are instead
    // looked up between the two times, and the routines below carry out their effect.
    const engine::ClipEvent* action = AnimationExtensions::GetEventBetween(clip, "OnAction", startTime, endTime);
    const engine::ClipEvent* shake = AnimationExtensions::GetEventBetween(clip, "Screenshake", startTime, endTime);

    explode->SetTime(startTime);
    if (cell) {
        TweenTo(endTime, showDelay);
    } else {
        // Without a cell the item is a still picture: it is sampled at the end of the range and
        // then stopped, with no tween, particle or completion.
        explode->SetTime(endTime);
        anim->Sample();
        anim->Stop();
    }
    if (cell && startTime != endTime) PlayParticle(animation.particle, GameTimeFactor());
    if (cell && action) {
        animating = true;
        // The wait is measured from the start of the range: an action at 1.4 in a range starting
        // at 1.0 fires after 0.4 seconds. Without an action event in the range, animating stays
        // false.
        StartRoutine(ActionAfter(action->time - startTime));
    }
    if (cell && shake) StartRoutine(ShakeAfter(shake->time - startTime, shake->Float()));
    if (cell && usePickAnimation)
        if (Board* board = cell->GetBoard())
            board->OnPieceMove.Add(static_cast<BoardTileItemBombBase*>(this), &BoardTileItemBombBase::OnPieceMove);
    return this;
}

void BoardTileItemBomb::TweenTo(float time, float delay) {
    engine::ClipState* explode = ExplodeState();
    if (!explode) return;
    animTween.Kill();
    engine::Ref<engine::ClipPlayer> player = anim;
    const std::string clipName = animExplode;
    const auto get = [player, clipName] {
        const engine::ClipState* state = player ? player->State(clipName) : nullptr;
        return state ? state->Time() : 0.0f;
    };
    const auto set = [player, clipName](float value) {
        if (engine::ClipState* state = player ? player->State(clipName) : nullptr) state->SetTime(value);
    };
    const float seconds = std::abs(time - explode->Time()) * GameTimeFactor();
    animTween = engine::Tween::To(*this, get, set, time, seconds)
                    .Ease(engine::Ease::LINEAR)
                    .Delay(delay)
                    .Id(&GetNode())
                    .OnComplete([this] {
                        animTween = {};
                        Finish();
                    });
}

engine::Routine BoardTileItemBomb::ActionAfter(float seconds) {
    // This wait uses unscaled seconds, unlike the one in ShakeAfter.
    co_await engine::SecondsUnscaled{seconds};
    Complete();
}

engine::Routine BoardTileItemBomb::ShakeAfter(float seconds, float multiplier) {
    co_await engine::Seconds{seconds};
    ShakeCamera(multiplier);
}

void BoardTileItemBomb::Open() {
    engine::ClipState* explode = ExplodeState();
    const float t6 = EventTime(OPEN_FIRST);
    const float t7 = EventTime(OPEN_LAST);
    if (!explode || t6 < 0 || t7 < 0) return;
    pickedAnimation = true;
    // The clip jumps only when it stands outside the opening range. Inside it, as when a closing
    // bomb is hovered again, it carries on from its current time without a visible skip.
    if (explode->Time() < t6 || explode->Time() > t7) explode->SetTime(t6);
    TweenTo(t7, 0);
}

void BoardTileItemBomb::Close() {
    if (!pickedAnimation) return;
    // The flag is cleared before the events are checked, so a clip without them does not leave the
    // bomb marked as open.
    pickedAnimation = false;
    engine::ClipState* explode = ExplodeState();
    const float t6 = EventTime(OPEN_FIRST);
    const float t7 = EventTime(OPEN_LAST);
    if (!explode || t6 < 0 || t7 < 0) return;
    if (explode->Time() < t6 || explode->Time() > t7) explode->SetTime(t7);
    TweenTo(t6, 0);
}

void BoardTileItemBomb::TriggerBombWaitToExplode(bool seed) {
    if (anim) anim->Play(seed ? animWaitForExplodeSeed : animWaitForExplode, false);
}

void BoardTileItemBomb::Destroy() {
    if (IsPooled()) engine::LogWarning("DESTROYING IN POOL! {}", Name());
    // This order matters: unsubscribing needs the tile, and the routines and tweens must end
    // before the callback is emptied and the item goes to Poolable.
    StopListening();
    tile.Reset();
    StopAllRoutines();
    if (anim) AnimationExtensions::Reset(*anim);
    if (transRenderer) engine::Tween::KillId(transRenderer.Get());
    engine::Tween::KillId(&GetNode());
    animTween.Kill();
    animTween = {};
    callback = {};
    animating = false;
    Poolable::Destroy();
}

// The state-machine bomb

void BoardTileItemBombNew::Describe(engine::Description<BoardTileItemBombNew>& type) {
    type.Base<BoardTileItemBombBase>();
    type.Field("animator", &BoardTileItemBombNew::animator);
    type.Operation("OnAnimated", &BoardTileItemBombNew::OnAnimated);
    type.Operation("OnPlayParticle", &BoardTileItemBombNew::OnPlayParticle);
    type.Operation("OnState", &BoardTileItemBombNew::OnState);
    type.Operation("Screenshake", &BoardTileItemBombNew::Screenshake);
    type.Operation("OnAction", &BoardTileItemBombNew::OnAction);
}
ENGINE_REGISTER(BoardTileItemBombNew);

BoardTileItem* BoardTileItemBombNew::Init(BoardTile* cell, const TAnimation& played, float /*showDelay*/,
                                          std::function<void()> done, int layer) {
    tile = cell;
    Utilities::SetLayer(this, layer, true);
    animating = false;
    pickedAnimation = false;
    // Kept as an address for OnPlayParticle, so the animation must outlive this use of the item,
    // up to the next Init or Destroy.
    animation = &played;
    callback = std::move(done);
    GetNode().SetLocalScale(glm::vec3(scale));
    if (transRenderer) transRenderer->SetAddColor(engine::Color::Black());
    SpeedUpParticles();
    if (!animator) animator = GetComponent<engine::StateMachine>();
    if (animator) {
        // Destroy disables the machine, so a reused item has to switch it on again before playing.
        animator->SetEnabled(true);
        const std::string state = played.animation.empty() ? STATE_DEFAULT : played.animation;
        // An animation without a name means DEFAULT. A name the machine lacks would raise none of
        // the events that complete the cell, so completion is scheduled for the next frame.
        if (cell && !animator->HasState(state)) {
            engine::LogWarning("#HexBoard# The bomb has no state {}", state);
            StartRoutine(CompleteNextFrame());
        } else if (cell) {
            engine::LogInfo("PLAY BOMB {}", played.animation);
            animating = state != STATE_DEFAULT;
            animator->Play(state, 0, 0);
            animator->SetSpeed(GameTimeFactor());
        } else {
            animator->Play(STATE_DEFAULT, 0, 0);
        }
        // Layers count from 0, so the lid exists only with at least two of them. Setting it to
        // DEFAULT closes a lid left open by an earlier use.
        if (animator->LayerCount() > LID_LAYER) animator->Play(STATE_DEFAULT, LID_LAYER, 0);
    } else if (cell) {
        // Without a machine no event will come: the cell goes on next frame.
        StartRoutine(CompleteNextFrame());
    }
    if (cell && usePickAnimation)
        if (Board* board = cell->GetBoard()) {
            board->OnPiecePick.Add(this, &BoardTileItemBombNew::OnPiecePick);
            board->OnPieceDrop.Add(this, &BoardTileItemBombNew::OnPieceDrop);
            board->OnPieceMove.Add(static_cast<BoardTileItemBombBase*>(this), &BoardTileItemBombBase::OnPieceMove);
        }
    return this;
}

void BoardTileItemBombNew::OnPiecePick(Piece* /*piece*/) {
    // Opens for every piece picked up, without the test of additions that OnPieceMove makes.
    Open();
}

void BoardTileItemBombNew::OnPieceDrop(Piece* /*piece*/) {
    Close();
}

void BoardTileItemBombNew::Open() {
    // The flag is set even without a lid layer, so a repeated hover does not call Open again.
    pickedAnimation = true;
    if (animator && animator->LayerCount() > LID_LAYER) animator->Play(STATE_OPEN, LID_LAYER, 0);
}

void BoardTileItemBombNew::Close() {
    if (!pickedAnimation) return;
    pickedAnimation = false;
    if (!animator || animator->LayerCount() <= LID_LAYER) return;
    // The closing starts at the mirrored point of the opening: a lid that is 0.3 open starts
    // closing at 0.7. The clamp matters because normalized time can pass 1 once a state has played
    // through, which would make the start negative.
    const float reached = std::clamp(animator->CurrentState(LID_LAYER).normalizedTime, 0.0f, 1.0f);
    animator->Play(STATE_CLOSE, LID_LAYER, 1 - reached);
}

void BoardTileItemBombNew::TriggerBombWaitToExplode(bool seed) {
    // The lid is closed first, since it has its own layer and the fuse state on layer 0 would not
    // move it.
    Close();
    engine::LogInfo("Trigger wait. Seed={}", seed);
    if (animator) animator->Play(seed ? STATE_WAIT_SEED : STATE_WAIT, 0, 0);
}

void BoardTileItemBombNew::OnAnimated() {
    engine::LogInfo("OnAnimated");
    Finish();
}

void BoardTileItemBombNew::OnPlayParticle() {
    engine::LogInfo("OnPlayParticle");
    // Destroy clears the pointer, so an event arriving without a current animation plays nothing.
    if (animation) PlayParticle(animation->particle, GameTimeFactor());
}

void BoardTileItemBombNew::OnState(int /*state*/) {
    engine::LogInfo("OnState");
}

void BoardTileItemBombNew::Screenshake(float multiplier) {
    engine::LogInfo("Screenshake");
    ShakeCamera(multiplier);
}

void BoardTileItemBombNew::OnAction() {
    engine::LogInfo("OnAction");
    // OnAction completes the cell when the blast takes effect, while OnAnimated calls Finish
    // separately, at the event that marks the end of the animation.
    Complete();
}

void BoardTileItemBombNew::Destroy() {
    if (IsPooled()) engine::LogWarning("DESTROYING IN POOL! {}", Name());
    StopListening();
    tile.Reset();
    StopAllRoutines();
    // Disabling the machine stops its clip events from reaching an item that has already given up
    // its tile and callback.
    if (animator) animator->SetEnabled(false);
    if (transRenderer) engine::Tween::KillId(transRenderer.Get());
    animation = nullptr;
    callback = {};
    animating = false;
    Poolable::Destroy();
}

} // namespace brindlemoor
