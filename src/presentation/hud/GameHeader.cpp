#include "presentation/hud/GameHeader.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "levels/play/GoalItem.h"

namespace brindlemoor {

void GameHeader::Describe(engine::Description<GameHeader>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("goalItemCoin", &GameHeader::goalItemCoin);
    type.Field("movesBanner", &GameHeader::movesBanner);
}
ENGINE_REGISTER(GameHeader);

// TODO: the level header shows the goals and flies rewards into them; until it does, these do nothing.
void GameHeader::AddRewards(glm::vec3 /*source*/, const std::vector<TReward>& /*rewards*/, float /*extraScale*/) {}

void GameHeader::ShowCoinReward(int /*levelReward*/) {}

void GameHeader::FinalSequenceStarted() {}

void GameHeader::FinalSequenceEnded() {}

void GameHeader::RemovePoolable(Harrowfen::Utils::IPoolable* /*item*/) {}

} // namespace brindlemoor
