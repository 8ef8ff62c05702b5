// The level flow of the level scene: the running level, its rules, and the decisions the board asks of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "economy/resources/ResourceType.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Calcwright::Interpreter {
class Engine;
}

namespace brindlemoor {

class GameData;
class LevelData;
class TReward;
class TState;

enum class LevelEndReason : std::int32_t {
    NONE = 0,
    QUIT = 1,
    CLEAR = 2,
    WIN = 3,
    LOSE_MOVES = 4,
    LOSE_TIME = 5,
    LOSE_PLACEMENT = 6
};

class GameModel : public engine::Component {
public:
    static void Describe(engine::Description<GameModel>& type);
    GameModel();
    ~GameModel() override;

    /// The level being played, or null before the first load.
    LevelData* Level() const { return level.get(); }
    const std::shared_ptr<const GameData>& Data() const { return data; }

    bool MoveReady() const { return moveReady; }
    void SetMoveReady(bool value);
    /// The boosters chosen for this play of the level, or nothing once they have been placed.
    const std::optional<std::vector<ResourceType>>& Boosters() const { return boosters; }
    const Calcwright::Interpreter::Engine& InterpreterEngine() const { return *interpreterEngine; }

    /// The first committed move of a level starts its clock.
    virtual void LevelStart();
    /// Once the board has settled: ends the level when it is won or lost.
    virtual void TryLevelEnd();
    /// Whether the state counts for the level's goals.
    virtual bool IsRewardedState(const TState* state) const;
    /// Adds a reward to its goal and gives the goal's new amount.
    virtual std::int32_t AddReward(const TReward& reward);

    std::int32_t pipettesUsed = 0;
    std::int32_t missilesUsed = 0;
    std::int32_t firecrackersUsed = 0;
    std::int32_t bombsUsed = 0;
    std::int32_t kegsUsed = 0;

    engine::Event<> OnLevelLoaded;
    engine::Event<> OnLevelUpdated;
    engine::Event<> OnLevelEnded;
    engine::Event<bool> OnMoveReadyUpdate;

protected:
    std::shared_ptr<LevelData> level;
    std::shared_ptr<const GameData> data;
    std::optional<std::vector<ResourceType>> boosters;
    std::unique_ptr<Calcwright::Interpreter::Engine> interpreterEngine;
    bool moveReady = true;
};

} // namespace brindlemoor
