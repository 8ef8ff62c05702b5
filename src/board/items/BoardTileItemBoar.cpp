/*
 * Plays frame ranges from a queue on one renderer and swaps that queue when a suitable piece is
 * picked up or dropped. Init queues the animation it is given and starts the Frames routine, which
 * shows the ranges in order and calls Finish once the queue is empty. An item created without a
 * completion callback may also subscribe to the board's pick and drop events. A pick that passes
 * Fits replaces the queue with the eager range and an endless loop; the drop plays the eager range
 * backwards and returns to the animation from Init. Stopping the running routine before the queue
 * is changed keeps two routines from consuming it together.
 */
#include "board/items/BoardTileItemBoar.h"

#include <algorithm>

#include "board/Board.h"
#include "board/pieces/Piece.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

void BoardTileItemBoar::Describe(engine::Description<BoardTileItemBoar>& type) {
    type.Base<BoardTileItem>();
    type.Field("scale", &BoardTileItemBoar::scale);
    type.Field("renderer", &BoardTileItemBoar::renderer);
    type.Field("sprites", &BoardTileItemBoar::sprites);
    type.Field("boarSound", &BoardTileItemBoar::boarSound);
    type.Field("usePickAnimation", &BoardTileItemBoar::usePickAnimation);
    type.Operation("OnState", &BoardTileItemBoar::OnState);
    type.Operation("Screenshake", &BoardTileItemBoar::Screenshake);
    type.Operation("OnAction", &BoardTileItemBoar::OnAction);
}
ENGINE_REGISTER(BoardTileItemBoar);

void BoardTileItemBoar::SetFrame(int value) {
    frame = value;
    ShowFrame(renderer.Get(), sprites, value);
}

BoardTileItem* BoardTileItemBoar::Init(BoardTile* cell, const TAnimation& played, float /*showDelay*/,
                                       std::function<void()> done, int layer) {
    Harrowfen::Utils::Utilities::SetLayer(this, layer, true);
    removing = false;
    StopAllRoutines();
    animating = false;
    pickedAnimation = false;
    // Only the address is kept, and OnPieceDrop reads through it later, so the caller's animation
    // must stay alive until the next Init or Destroy. The queue gets its own copy.
    animation = &played;
    tile = cell;
    animations.clear();
    animations.push_back(played);
    // This has to be read before the move below, after which done no longer tells whether a
    // callback was given.
    const bool stateItem = !done;
    callback = std::move(done);
    GetNode().SetLocalScale(glm::vec3(scale));
    if (renderer) renderer->SetAddColor(engine::Color::Black());
    if (!cell) {
        SetFrame(played.frameStart);
        GetNode().SetLayer(engine::Layers::GUI);
        return this;
    }
    GetNode().SetLayer(engine::Layers::DEFAULT);
    if (animations.front().frameStart == animations.front().frameEnd) {
        SetFrame(animations.front().frameStart);
        StartRoutine(CompleteNextFrame());
    } else {
        PlayParticle(played.particle, GameTimeFactor());
        StartRoutine(Frames());
    }
    if (stateItem && usePickAnimation) {
        Listen(true);
        // A piece already in the hand raised its pick event before this item was listening, so the
        // reaction is started directly.
        if (const Game* game = Game::Instance())
            if (Piece* dragged = game->GetDraggingPiece()) OnPiecePick(dragged);
    }
    return this;
}

void BoardTileItemBoar::Listen(bool on) {
    // The board is reached through the tile, so this must run while tile is still set. Removing
    // before adding keeps a repeated Listen(true) from registering the handlers twice.
    Board* board = tile ? tile->GetBoard() : nullptr;
    if (!board) return;
    board->OnPiecePick.Remove(this, &BoardTileItemBoar::OnPiecePick);
    board->OnPieceDrop.Remove(this, &BoardTileItemBoar::OnPieceDrop);
    if (!on) return;
    board->OnPiecePick.Add(this, &BoardTileItemBoar::OnPiecePick);
    board->OnPieceDrop.Add(this, &BoardTileItemBoar::OnPieceDrop);
}

engine::Routine BoardTileItemBoar::Frames() {
    animating = true;
    while (!animations.empty()) {
        const TAnimation range = animations.front();
        // The lower bound of 1 avoids a division by zero: fps 0 gives one frame per second, fps 60
        // about 0.017 seconds per frame.
        const float wait = 1.0f / float(std::max(1, range.fps));
        const bool reverse = range.direction == TAnimation::Direction::REVERSE;
        SetFrame(reverse ? range.frameEnd : range.frameStart);
        while (true) {
            co_await engine::Seconds{wait};
            int next = frame + (reverse ? -1 : 1);
            // Both ends are inclusive and the last frame gets its full wait too. In reverse, 15 to
            // 24 starts at 24, shows 15 last and ends when next becomes 14.
            if (next >= range.frameStart && next <= range.frameEnd) {
                SetFrame(next);
                continue;
            }
            // A looping range never reaches the break, so entries queued behind it and Finish wait
            // until the routine is stopped from outside.
            if (range.loop == TAnimation::Loop::LOOP) {
                SetFrame(reverse ? range.frameEnd : range.frameStart);
                continue;
            }
            break;
        }
        if (!animations.empty()) animations.pop_front();
    }
    Finish();
}

bool BoardTileItemBoar::Fits(const Piece& piece) const {
    const BoardTile* cell = tile.Get();
    const Board* board = cell ? cell->GetBoard() : nullptr;
    const LevelData* level = board ? board->Level() : nullptr;
    const GameData* rules = board ? board->Rules() : nullptr;
    if (!cell || !cell->State() || !level || !rules) return false;
    // A transition counts only if its target state is enabled and it shows an icon. Only its first
    // addition is compared, and the STATE_DATA id stands for the addition held by the cell itself.
    for (const TTransition& transition : cell->State()->transitions) {
        if (!level->IsStateEnabled(transition.targetStateId) || !transition.showAdditionIcon ||
            transition.additionIds.empty())
            continue;
        const std::string& first = transition.additionIds.front();
        const TAddition* addition = first == TAddition::STATE_DATA ? cell->DataAddition() : rules->GetAddition(first);
        if (addition && piece.ContainsAdditionId(addition->id)) return true;
    }
    return false;
}

void BoardTileItemBoar::OnPiecePick(Piece* piece) {
    if (removing || !piece || !Fits(*piece)) return;
    pickedAnimation = true;
    StopAllRoutines();
    animations.clear();
    TAnimation eager;
    eager.frameStart = EAGER_FIRST;
    eager.frameEnd = EAGER_LAST;
    eager.fps = REACTION_FPS;
    animations.push_back(eager);
    TAnimation loop;
    // The loop never lets Frames reach Finish. That leaves no caller waiting, because Init
    // subscribes only items that have no callback.
    loop.frameStart = LOOP_FIRST;
    loop.frameEnd = LOOP_LAST;
    loop.fps = REACTION_FPS;
    loop.loop = TAnimation::Loop::LOOP;
    animations.push_back(loop);
    if (boarSound) boarSound->Play();
    StartRoutine(Frames());
}

void BoardTileItemBoar::OnPieceDrop(Piece* /*piece*/) {
    // A piece that did not fit never set pickedAnimation, so dropping it leaves the current
    // animation running undisturbed.
    if (removing || !pickedAnimation) return;
    pickedAnimation = false;
    StopAllRoutines();
    animations.clear();
    TAnimation back;
    back.frameStart = EAGER_FIRST;
    back.frameEnd = EAGER_LAST;
    back.fps = REACTION_FPS;
    back.direction = TAnimation::Direction::REVERSE;
    animations.push_back(back);
    if (animation) animations.push_back(*animation);
    if (boarSound) boarSound->Stop();
    StartRoutine(Frames());
}

void BoardTileItemBoar::Flash(float duration, float colorIntensity) {
    FlashRenderer(renderer.Get(), duration, colorIntensity);
}

void BoardTileItemBoar::Remove() {
    Listen(false);
    // The flag makes the pick and drop handlers return early, so the queue is not replaced once
    // removal has begun.
    removing = true;
    BoardTileItem::Remove();
}

void BoardTileItemBoar::Destroy() {
    pickedAnimation = false;
    removing = false;
    // Unsubscribing needs the board behind tile, so it must come before the Reset.
    Listen(false);
    tile.Reset();
    frame = 0;
    animations.clear();
    animation = nullptr;
    if (renderer) {
        renderer->SetSprite(nullptr);
        engine::Tween::KillId(renderer.Get());
    }
    StopAllRoutines();
    callback = {};
    animating = false;
    Poolable::Destroy();
}

} // namespace brindlemoor
