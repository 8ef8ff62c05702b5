// The game state of the whole run: the rules, the level list, the player's resources and wardrobe, the save game,
// the action queue and the once-a-second tick.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionItem.h"
#include "app/LevelList.h"
#include "app/save/GameSave.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "presentation/audio/AudioStatus.h"
#include "quests/book/Inventory.h"

namespace brindlemoor {

class GameData;
class ResourceManager;
class Settings;
class TLevel;
class WorldDefinition;
struct ResourceValue;

class Model : public engine::Component {
public:
    static constexpr std::string_view VERSION_RESOURCE = "Version.txt";
    /// The worlds of a new game.
    static constexpr std::string_view NEW_GAME_WORLD = "canyon";
    static constexpr int INVINCIBILITY_PURCHASE_HOURS = 2;

    static void Describe(engine::Description<Model>& type);
    Model();
    ~Model() override;

    /// Brings up the rules, the resources and the save game, and reads the level list.
    void Init();
    /// A world scene has started: the model's routines start again, and the tick once the levels are in.
    void WorldLoaded();
    /// Tears down what Init made; the save game, level list and wardrobe stay until the next Init.
    void Destroy();

    // State
    brindlemoor::GameSave* GameSave() const { return gameSave.get(); }
    const brindlemoor::Settings& Settings() const { return *settings; }
    bool HasSettings() const { return settings != nullptr; }
    ResourceManager* GetResourceManager() const { return resourceManager.get(); }
    brindlemoor::Inventory& Inventory() { return inventory; }
    LevelList& Levels() { return levels; }
    /// The lives' maximum: the refill plus the bonus for the most friends the player has had.
    void ApplyLifeMaximum();
    const std::shared_ptr<const brindlemoor::GameData>& GameData() const { return gameData; }
    /// Drops the tile rules held; the value given is not kept.
    void SetGameData(std::shared_ptr<const brindlemoor::GameData> value);
    void LoadGameData(const TLevel& level);
    int BuildVersion() const { return buildVersion; }
    /// Grows with every save game that replaces the one in memory, so that a scene opened before knows it.
    int SaveGeneration() const { return saveGeneration; }

    /// The current moment, always UTC.
    engine::Ticks Now() const;
    std::shared_ptr<const WorldDefinition> CurrentWorld() const;
    void SetCurrentWorld(const WorldDefinition& world);
    std::shared_ptr<const WorldDefinition> ActiveWorld() const;
    void SetActiveWorld(const WorldDefinition& world);
    std::shared_ptr<const WorldDefinition> GetWorld(std::string_view id) const;
    std::shared_ptr<const WorldDefinition> GetWorld(int order) const;
    int CurrentLevelId() const { return gameSave ? gameSave->currentLevel : 0; }
    std::shared_ptr<TLevel> CurrentLevel() const { return levels.GetLevel(CurrentLevelId()); }
    bool LevelsLoaded() const { return levels.LevelsLoaded(); }

    float CutscenesSpeed() const { return 1.0f; }
    void SetCutscenesSpeed(float value);
    float LogbookSpeed() const { return 1.0f; }
    void SetLogbookSpeed(float value);
    bool SaveEnabled() const { return saveEnabled; }
    void SetSaveEnabled(bool value);

    // Lives and invincibility
    bool HasInvincibility() const;
    bool HasLife() const;
    void RemoveLife();
    /// Fills the lives up to a refill and gives how many were added.
    int RefillLives();

    // The reward wheel and the rate prompt
    bool HasWheelSpin() const;
    void WheelSpin();
    void OnDailyIdUpdate(int dayId);
    bool ShouldShowRateDialog() const;
    void RateApp(bool force);
    void SendMail();

    /// A product bought in the store: its resources, invincibility counted from now.
    void OnPurchase(std::span<const ResourceValue> resources);

    // The save game
    void BuildSaveGame();
    void Save(bool force = false);
    void Load();
    /// A save pushed from elsewhere: ignored when it fails the checks of a load, else written and loaded once the
    /// start-up is over and no scene is opening.
    void OverrideSaveGame(std::span<const std::uint8_t> bytes);
    bool HasPendingOverride() const { return pendingOverride.has_value(); }
    void DeleteSave();
    bool ForceCurrentLevel(int levelId);
    void LoadFromPlayfab(std::string_view /*playfabId*/) {}
    AudioStatus GetAudioStatus() const { return audioStatus; }

    // The level list
    void LoadLevels() { levels.LoadLevels(); }
    engine::RoutineHandle CacheLevels(bool load);

    // The action queue
    void AddAction(std::shared_ptr<ActionItem> item);
    void AddAction(std::string_view debugLabel, std::shared_ptr<ActionItem> item);
    /// Items wait, or one runs.
    bool HasActions() const { return !actionItems.empty() || actionRun != 0; }

    engine::Event<> OnTick;
    engine::Event<bool> OnWheelChange;

protected:
    void OnPause(bool paused) override;

private:
    engine::Routine WaitThenTick();
    engine::Routine Tick();
    engine::Routine SendPlayerInfo();
    engine::Routine ProcessActions();
    engine::Routine DownloadLevels(bool load);
    engine::Routine ApplyOverrideWhenFree();
    void RegenerateLives();
    void StopRoutines();
    void StartNewGame();
    int DayId() const;

    std::shared_ptr<const brindlemoor::Settings> settingsProto;
    std::unique_ptr<brindlemoor::Settings> settings;
    LevelList levels;
    std::unique_ptr<ResourceManager> resourceManager;
    brindlemoor::Inventory inventory;
    float cutscenesSpeed = 1.0f;
    float logbookSpeed = 1.0f;
    int buildVersion = 0;
    std::shared_ptr<const brindlemoor::GameData> gameData;
    std::unique_ptr<brindlemoor::GameSave> gameSave;
    bool saveEnabled = true;
    int saveGeneration = 0;
    /// What the audio front end will report; kept from the save until it exists.
    AudioStatus audioStatus = AudioStatus::ALL;
    std::optional<std::vector<std::uint8_t>> pendingOverride;
    /// Settings of the game: the store's page of the game, and where feedback goes.
    std::string storePageAddress = "https://brindlemoor.example/store";
    std::string supportAddress = "support@brindlemoor.example";

    engine::RoutineHandle tickRoutine;
    engine::RoutineHandle waitTickRoutine;
    engine::RoutineHandle playerInfoRoutine;
    engine::RoutineHandle coCachingLevels;
    engine::RoutineHandle overrideRoutine;
    engine::RoutineHandle actionProcessRoutine;
    std::deque<std::shared_ptr<ActionItem>> actionItems;
    /// Which run of the queue's routine is processing, 0 when none; the routine marks itself, so that an item
    /// added from inside an action that runs within AddAction finds the queue busy.
    int actionRun = 0;
    int actionRuns = 0;
};

} // namespace brindlemoor
