#include "levels/play/MovesLeftReward.h"

#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void MovesLeftReward::Describe(engine::Description<MovesLeftReward>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
}
ENGINE_REGISTER(MovesLeftReward);

MovesLeftReward* MovesLeftReward::Init(glm::vec3 /*source*/, glm::vec3 /*target*/, float /*delay*/, BoardTile* tile,
                                       std::string /*additionId*/, const TState* state) {
    // TODO: the moves banner's reward flies its picture to the cell; until it does, the cell is reached at once.
    if (tile) tile->FinalTransitAndExplode(state);
    Destroy();
    return this;
}

} // namespace brindlemoor
