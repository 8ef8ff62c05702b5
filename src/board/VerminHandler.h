// One vermin of a level: every few moves it picks a cell of its chains, warns over it for some moves, and then
// turns it into a gopher.
#pragma once

#include <cstdint>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"
#include "levels/definition/TAnimation.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TTransition.h"

namespace engine {
class ParticleSystem;
}

namespace brindlemoor {

class Board;
class BoardTile;

class VerminHandler : public Harrowfen::Utils::Poolable {
public:
    static constexpr const char* STRIKE_STATE = "gopher_0";
    static constexpr const char* STRIKE_SOUND = "event:/Objects/Gopher/GopherOn";
    static constexpr const char* STRIKE_ITEM = "Gopher";
    static constexpr int STRIKE_FRAME_END = 10;

    static void Describe(engine::Description<VerminHandler>& type);
    VerminHandler();

    VerminHandler* Init(Board& owner, const Vermin& vermin);
    /// The handler's turn; true when it struck a cell in this call. One turn a move, however often it is asked.
    bool ProcessMove(std::int32_t currentMoveId);
    void Destroy() override;

    BoardTile* Target() const;
    std::int32_t DelayMoves() const { return delayMoves; }
    std::int32_t WarningMoves() const { return warningMoves; }

private:
    void HideParticles();

    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<Board> board;
    Vermin data;
    engine::Ref<BoardTile> target;
    std::int32_t delayMoves = 0;
    std::int32_t warningMoves = 0;
    std::int32_t lastMoveId = -1;
    TTransition strike;
};

} // namespace brindlemoor
