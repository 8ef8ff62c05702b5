// The top bar of a level, as the board uses it: rewards fly into its goals, and the closing sequence of a won
// level shows the coin reward there.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace Harrowfen::Utils {
class IPoolable;
}

namespace brindlemoor {

class GoalItem;
class TReward;

class GameHeader : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<GameHeader>& type);

    /// Credits rewards won at a point of the board's world and flies their icons to the goals.
    virtual void AddRewards(glm::vec3 source, const std::vector<TReward>& rewards, float extraScale);
    virtual void ShowCoinReward(int levelReward);
    virtual void FinalSequenceStarted();
    virtual void FinalSequenceEnded();
    /// Drops a flying object from those the header gives back at its teardown.
    virtual void RemovePoolable(Harrowfen::Utils::IPoolable* item);

    /// The coin-reward widget of the closing sequence, or none.
    engine::Ref<GoalItem> goalItemCoin;
    /// Where the moves and time are shown; leftover moves fly from here.
    engine::Ref<engine::Node> movesBanner;
};

} // namespace brindlemoor
