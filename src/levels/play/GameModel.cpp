#include "levels/play/GameModel.h"

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "foundation/interpreter/Engine.h"
#include "levels/definition/GameData.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

void GameModel::Describe(engine::Description<GameModel>& /*type*/) {}
ENGINE_REGISTER(GameModel);

GameModel::GameModel() : interpreterEngine(std::make_unique<Calcwright::Interpreter::Engine>()) {
    // TODO: the level flow registers the level's game functions on its engine when it loads a level.
}

GameModel::~GameModel() = default;

void GameModel::SetMoveReady(bool value) {
    moveReady = value;
    OnMoveReadyUpdate.Raise(value);
}

void GameModel::LevelStart() {
    engine::LogInfo("#GameModel#LevelStart");
    if (level) level->running = true;
    // TODO: the level flow starts the level's once-a-second tick here.
}

void GameModel::TryLevelEnd() {
    // TODO: the level flow ends a won or lost level here; until then no level ends.
}

bool GameModel::IsRewardedState(const TState* /*state*/) const {
    // TODO: the level flow works out, when a level loads, which states lead to its goals.
    return false;
}

std::int32_t GameModel::AddReward(const TReward& /*reward*/) {
    // TODO: the level flow credits rewards to the goals.
    return 0;
}

} // namespace brindlemoor
