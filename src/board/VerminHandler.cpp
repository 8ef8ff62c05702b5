/*
 * Counts moves down to a strike on a cell of the board. Init arms a handler from the pool,
 * ProcessMove then spends one move at a time, first on the delay and then on the warning over a
 * chosen cell, and Destroy unhooks it from board and cell before it goes back.
 * Board::GetVerminTarget, defined here as well, reads the targets of the board's handlers, so that
 * two of them do not pick the same cell.
 */
#include "board/VerminHandler.h"

#include "board/Board.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TState.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

void VerminHandler::Describe(engine::Description<VerminHandler>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("particles", &VerminHandler::particles);
}
ENGINE_REGISTER(VerminHandler);

VerminHandler::VerminHandler() {
    strike.targetStateId = STRIKE_STATE;
    strike.sound = STRIKE_SOUND;
    TAnimation animation;
    animation.template_ = STRIKE_ITEM;
    animation.frameStart = 0;
    animation.frameEnd = STRIKE_FRAME_END;
    strike.animation = animation;
}

VerminHandler* VerminHandler::Init(Board& owner, const Vermin& vermin) {
    board = &owner;
    data = vermin;
    target.Reset();
    delayMoves = data.delayMoves;
    warningMoves = 0;
    // A handler reused from the pool must not keep the last level's move, or it would skip its first turns.
    lastMoveId = -1;
    HideParticles();
    return this;
}

BoardTile* VerminHandler::Target() const {
    return target.Get();
}

void VerminHandler::HideParticles() {
    if (!particles) return;
    particles->Stop(true);
    particles->GetNode().SetActive(false);
}

// With delayMoves 2 and warningMoves 1, moves 1 and 2 use up the delay, move 3 picks a cell and
// warns, and move 4 strikes and rearms the delay. With warningMoves 0 the pick and the strike both
// fall on move 3.
bool VerminHandler::ProcessMove(std::int32_t currentMoveId) {
    if (currentMoveId == lastMoveId || !board) return false;
    lastMoveId = currentMoveId;
    const std::int32_t delay = delayMoves--;
    if (delay > 0) return false;
    if (!target) {
        BoardTile* chosen = board->GetVerminTarget(data);
        // The delay is already spent, so the search is made again on the next move.
        if (!chosen) return false;
        target = chosen;
        GetNode().SetPosition(chosen->WorldPosition());
        warningMoves = data.warningMoves;
        if (particles) {
            particles->GetNode().SetActive(true);
            particles->Play();
        }
    }
    const std::int32_t warning = warningMoves--;
    if (warning > 0) return false;

    engine::LogInfo("Vermin transition");
    HideParticles();
    BoardTile* struck = target.Get();
    target.Reset();
    delayMoves = data.delayMoves;
    if (struck) {
        struck->Transit(&strike, false, 0);
        if (const LevelData* level = board->Level()) struck->lastMoveId = level->moveId;
    }
    return true;
}

void VerminHandler::Destroy() {
    HideParticles();
    data = {};
    target.Reset();
    board.Reset();
    Poolable::Destroy();
}

// The order of the chains is a priority: a later chain counts only when the earlier ones have no
// free cell. The result is null when none of them has one.
BoardTile* Board::GetVerminTarget(const Vermin& vermin) const {
    std::vector<BoardTile*> candidates;
    for (const std::string& chainId : vermin.chains) {
        candidates.clear();
        for (BoardTile* cell : tileOrder) {
            if (!cell->State() || cell->State()->chainId != chainId) continue;
            const bool taken = std::ranges::any_of(
                vermins, [&](const VerminHandler* handler) { return handler && handler->Target() == cell; });
            if (!taken) candidates.push_back(cell);
        }
        if (candidates.empty()) continue;
        Harrowfen::Utils::Utilities::Shuffle(candidates);
        return candidates.front();
    }
    return nullptr;
}

} // namespace brindlemoor
