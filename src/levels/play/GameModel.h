// The level flow of the level scene: it loads a level with its rules, keeps the running level, starts the clock at
// the first move, counts moves and time, credits goal rewards, decides when the level is won or lost, ends it, lets
// the player continue after buying moves or time, and restarts, skips or leaves levels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "economy/resources/ResourceType.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Calcwright::Interpreter {
class Engine;
}

namespace engine {
class AudioBankLoader;
class AudioEmitter;
class Node;
} // namespace engine

namespace brindlemoor {

class GameData;
class GameSave;
class LevelData;
class TLevel;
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

std::string_view ToString(LevelEndReason reason);

class GameModel : public engine::Component {
public:
    static void Describe(engine::Description<GameModel>& type);
    GameModel();
    ~GameModel() override;

    /// Once per level scene, before the first load.
    void Init();
    /// At the end of the scene.
    void Destroy();

    /// The level with that id, or the next by id, picking the variant; false when the list holds no ordinary level.
    bool LoadLevel(int id, int variant, std::optional<std::vector<ResourceType>> chosenBoosters);
    bool LoadLevel(std::shared_ptr<TLevel> definition, std::optional<std::vector<ResourceType>> chosenBoosters);
    /// Plays the loaded level again with new boosters.
    void RestartLevel(std::optional<std::vector<ResourceType>> chosenBoosters);
    void LoadLevelNext();
    void LoadLevelNext10();
    void LoadLevelPrev();
    /// The loaded level cannot be played: the next one that has not been tried in this chain is loaded instead.
    void SkipUnplayableLevel();

    /// The level being played, or null before the first load.
    LevelData* Level() const { return level.get(); }
    const std::shared_ptr<const GameData>& Data() const { return data; }

    bool MoveReady() const { return moveReady; }
    void SetMoveReady(bool value);
    /// Ready unless the in-level tutorial holds a modal step open.
    void UpdateMoveReady();
    /// The boosters chosen for this play of the level, or nothing once they have been placed.
    const std::optional<std::vector<ResourceType>>& Boosters() const { return boosters; }
    /// Takes one of each chosen booster from the player and forgets the list.
    void ConsumeBoosters();
    /// The chosen boosters as flags: bomb 1, keg 2, missile 4.
    int SetBoosterFlags() const;
    const Calcwright::Interpreter::Engine& InterpreterEngine() const { return *interpreterEngine; }

    /// The first committed move of a level starts its clock.
    virtual void LevelStart();
    /// Adds moves made: one for each move, and more from the debug panel.
    void AddMove(int amount);
    /// Once the board has settled, and from the tick: ends the level when it is won or lost.
    virtual void TryLevelEnd();
    void LevelEnd(LevelEndReason reason);
    /// Why the loaded level ended; NONE while it has not.
    LevelEndReason EndReason() const { return endReason; }
    void LevelContinue(bool keepRunning);
    void BuyMoves(int amount);
    void BuyTime(int seconds);
    /// Leaves the level scene for the world.
    void LevelExit(LevelEndReason reason);
    void SendLevelLose(LevelEndReason reason);
    /// Whether the state counts for the level's goals.
    virtual bool IsRewardedState(const TState* state) const;
    /// Adds a reward to its goal and gives the goal's new amount; -1 when the level has no such goal.
    virtual std::int32_t AddReward(const TReward& reward);
    /// While a level runs, its id is the save's current level.
    void Save(GameSave& save) const;

    std::int32_t pipettesUsed = 0;
    std::int32_t missilesUsed = 0;
    std::int32_t firecrackersUsed = 0;
    std::int32_t bombsUsed = 0;
    std::int32_t kegsUsed = 0;

    engine::Event<> OnLevelUnload;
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

private:
    void UpdateRewardedStates();
    void StartTick();
    void StopTick();
    engine::Routine Tick();
    int GoalsLeftPercent() const;
    int MovesLeft() const;
    int RevisionOfCurrentLevel() const;
    void LoadBanks();
    void MakeLevelPooler();
    engine::Routine ShowLevelCompleted(std::weak_ptr<LevelData> won);
    engine::Routine ShowLevelLost(std::weak_ptr<LevelData> lost, LevelEndReason reason);
    engine::Routine EnsurePlayable(std::weak_ptr<LevelData> continued);
    engine::Routine OpenWorldWhenFree();

    engine::Ref<engine::AudioEmitter> winMusic;
    engine::Ref<engine::AudioBankLoader> bankLoader;
    engine::Ref<engine::Node> poolerGame;
    std::unordered_set<const TState*> rewardedStates;
    engine::RoutineHandle tickRoutine;
    /// The booster flags of the attempt, kept for its end events once the list has been consumed.
    int boosterFlags = 0;
    LevelEndReason endReason = LevelEndReason::NONE;
    /// The player quit: end tests of moves still settling are ignored.
    bool quit = false;
    /// Grows with every load, so that a load replaced while it ran knows it.
    int loadSerial = 0;
    /// Levels found unplayable since the last playable one, and the save's level before the first of them.
    std::set<int> unplayable;
    int lastUnplayable = 0;
    int levelBeforeSkipping = 0;
};

} // namespace brindlemoor
