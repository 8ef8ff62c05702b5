/*
 * Takes a level from its definition to a playable board, keeps it until the next load or the end
 * of the scene, and credits moves and rewards to it. The restart, next and previous calls and the
 * skipping of unplayable levels all end in the `LoadLevel` that takes a definition, which clears
 * the old level, fetches the world's rules, builds the new `LevelData` and then raises
 * `OnLevelLoaded` and `OnLevelUpdated`. Listeners may start another load from inside
 * `OnLevelLoaded`, so loads can nest, and `loadSerial` tells an outer load that it has been
 * replaced. `Init` must come before the first load, because it replaces the interpreter engine
 * that levels point to.
 */
#include "levels/play/GameModel.h"

#include <algorithm>
#include <deque>
#include <string>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "engine/audio/AudioBankLoader.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Preferences.h"
#include "foundation/interpreter/Engine.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TReward.h"
#include "levels/definition/TState.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/InterpreterFunctions.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/hud/GameHeader.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskState.h"

namespace brindlemoor {
namespace {

// Set to 1 by `Init` and back to 0 when skipping runs out of levels.
constexpr std::string_view GAME_UNFINISHED = "GameUnfinished";
/// The second ground a board can hold; like grass, the walk to a goal does not go on from it.
constexpr std::string_view ROCKY_GRASS = "rocky_grass";

// `UpdateRewardedStates` uses this twice: such a state is never a starting point, and a walk that
// reaches one goes no further.
bool IsGround(std::string_view id) {
    return id == TState::GRASS || id == ROCKY_GRASS;
}

GameSave* CurrentSave() {
    const Model* model = Controller::Model();
    return model ? model->GameSave() : nullptr;
}

// A missing model, manager or resource counts as 0, so the level start event can be sent without
// them.
int ResourceAmount(ResourceType type) {
    const Model* model = Controller::Model();
    const ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    const Resource* resource = resources ? resources->GetResourceObject(type) : nullptr;
    return resource ? resource->Amount() : 0;
}

} // namespace

std::string_view ToString(LevelEndReason reason) {
    switch (reason) {
        case LevelEndReason::NONE: return "NONE";
        case LevelEndReason::QUIT: return "QUIT";
        case LevelEndReason::CLEAR: return "CLEAR";
        case LevelEndReason::WIN: return "WIN";
        case LevelEndReason::LOSE_MOVES: return "LOSE_MOVES";
        case LevelEndReason::LOSE_TIME: return "LOSE_TIME";
        case LevelEndReason::LOSE_PLACEMENT: return "LOSE_PLACEMENT";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the type.
    return "NONE";
}

void GameModel::Describe(engine::Description<GameModel>& type) {
    type.Field("winMusic", &GameModel::winMusic);
    type.Field("bankLoader", &GameModel::bankLoader);
}
ENGINE_REGISTER(GameModel);

// The engine exists from construction on, so `InterpreterEngine()` has something to dereference
// even before `Init`.
GameModel::GameModel() : interpreterEngine(std::make_unique<Calcwright::Interpreter::Engine>()) {
    InterpreterFunctions::RegisterFunctions(*interpreterEngine);
}

// Defined here because the header only forward-declares the interpreter engine, and `unique_ptr`
// needs the complete type to delete it.
GameModel::~GameModel() = default;

void GameModel::Init() {
    engine::LogInfo("#GameModel#Init");
    // This frees the previous engine. `LevelData` receives a raw pointer to it, so no level may be
    // loaded yet.
    interpreterEngine = std::make_unique<Calcwright::Interpreter::Engine>();
    InterpreterFunctions::RegisterFunctions(*interpreterEngine);
    Prefs().SetInt(GAME_UNFINISHED, 1);
    Prefs().Save();
    pipettesUsed = 0;
    firecrackersUsed = 0;
    bombsUsed = 0;
    kegsUsed = 0;
    missilesUsed = 0;
}

// `rewardedStates` points into `data`, and the level was built on it, so both go before `data` is
// released.
void GameModel::Destroy() {
    if (poolerGame) poolerGame->Destroy();
    poolerGame.Reset();
    rewardedStates.clear();
    if (level) level->Destroy();
    level.reset();
    StopTick();
    OnLevelUnload.RemoveAll();
    OnLevelLoaded.RemoveAll();
    OnLevelUpdated.RemoveAll();
    OnLevelEnded.RemoveAll();
    OnMoveReadyUpdate.RemoveAll();
    data.reset();
}

// Variant 0, or a number that no living variant carries, keeps the level the list gave. On false
// nothing has been touched: the old level stays and no event is raised.
bool GameModel::LoadLevel(int id, int variant, std::optional<std::vector<ResourceType>> chosenBoosters) {
    engine::LogInfo("#GameModel#LoadLevel({},{})", id, chosenBoosters ? chosenBoosters->size() : 0);
    Model* model = Controller::Model();
    std::shared_ptr<TLevel> found = model ? model->Levels().GetLevel(id) : nullptr;
    if (!found) return false;
    if (variant != 0)
        for (const auto& weak : found->variants)
            if (auto candidate = weak.lock(); candidate && candidate->variant == variant) found = candidate;
    return LoadLevel(std::move(found), std::move(chosenBoosters));
}

// The definition is taken by value because `RestartLevel` passes the one held by the level
// destroyed below; the copy keeps it alive. A true result does not promise that this very level is
// open, since another may have been loaded in its place.
bool GameModel::LoadLevel(std::shared_ptr<TLevel> definition, std::optional<std::vector<ResourceType>> chosenBoosters) {
    // If this load takes 4 and a listener of `OnLevelLoaded` starts load 5, the comparison below
    // fails for 4, and only load 5 goes on to send the start event.
    const int serial = ++loadSerial;
    OnLevelUnload.Raise();
    boosters.reset();
    if (level) {
        LevelEnd(LevelEndReason::CLEAR);
        level->Destroy();
        level.reset();
    }
    StopTick();
    quit = false;
    // Reset after the old level's end, so that the new level starts with no reason set.
    endReason = LevelEndReason::NONE;
    Model* model = Controller::Model();
    GameSave* save = CurrentSave();
    // Should no level of a chain of unplayable ones play, the save goes back to the level it held before them.
    if (save && unplayable.empty()) levelBeforeSkipping = save->currentLevel;
    if (save) save->analyticsData.pipettesUsed = 0;

    // A level of a world without rules cannot be built: it is passed over like a board without a move.
    if (model) model->LoadGameData(*definition);
    data = model ? model->GameData() : nullptr;
    if (!data) {
        engine::LogError("#GameModel# Level {} is of the world \"{}\", which has no rules", definition->id,
                         definition->world);
        // No `level` exists here for `SkipUnplayableLevel` to read the id from, so the id is noted
        // first. The boosters are put back as well, because the skip hands them on to the next
        // level.
        unplayable.insert(definition->id);
        lastUnplayable = definition->id;
        boosters = std::move(chosenBoosters);
        SkipUnplayableLevel();
        return true;
    }

    LoadBanks();
    MakeLevelPooler();
    engine::LogInfo("#GameModel#Loaded level:\n{}", definition->ToString());

    level = std::make_shared<LevelData>(definition, data, interpreterEngine.get());
    // Needs both `level` and `data`, and runs before `OnLevelLoaded` so that listeners can already
    // ask `IsRewardedState`.
    UpdateRewardedStates();
    boosters = std::move(chosenBoosters);
    // Reads `boosters`, so it must follow the assignment.
    boosterFlags = SetBoosterFlags();
    if (save) save->currentLevel = definition->id;

    OnLevelLoaded.Raise();
    // The scene may have found the board unplayable and loaded another level meanwhile: that load speaks for both.
    if (serial != loadSerial) return true;
    OnLevelUpdated.Raise();
    // Reaching this point ends the chain of skipped levels; the next load notes the save's level
    // afresh.
    unplayable.clear();

    // Read before the increment below: a stored 2 is sent as 2 and left as 3.
    const int repetition = save ? save->analyticsData.repetition : 0;
    // The book as the player would find it, and every task finished so far.
    int tasksAvailable = 0;
    int tasksComplete = 0;
    if (model) {
        QuestManager& quests = model->QuestManager();
        tasksAvailable = static_cast<int>(quests.GetActiveAndCompletedUnviewedTasks().size());
        tasksComplete = static_cast<int>(quests.GetAllTasks(TaskState::COMPLETED).size());
    }
    LevelStartEvent(ResourceAmount(ResourceType::BOOST_BOMB), ResourceAmount(ResourceType::BOOST_KEG),
                    ResourceAmount(ResourceType::BOOST_MISSILE), ResourceAmount(ResourceType::BOOST_PIPETTE),
                    tasksAvailable, tasksComplete, RevisionOfCurrentLevel(), repetition, boosterFlags)
        .Send();
    if (save) {
        ++save->analyticsData.repetition;
        save->analyticsData.coinsReward = 0;
        save->analyticsData.movesBought = 0;
    }
    return true;
}

// Runs either with a loaded level, whose id is noted here, or without one, after `LoadLevel` has
// noted the id itself. If the next level fails too, its load calls this again, so a chain of
// failures is a chain of nested calls, each walking on from the latest failed id.
void GameModel::SkipUnplayableLevel() {
    Model* model = Controller::Model();
    GameSave* save = CurrentSave();
    if (level) {
        unplayable.insert(level->definition->id);
        lastUnplayable = level->definition->id;
    }
    const int from = lastUnplayable;
    // Each level is tried once; when the walk comes back round, no level of the list can be played.
    const int count = model ? static_cast<int>(model->Levels().Levels().size()) : 0;
    for (int step = 1; model && step <= count; ++step) {
        const auto next = model->Levels().GetLevelNext(from, step);
        if (!next || unplayable.contains(next->id)) continue;
        // Copied because the load resets `boosters`; this way the player's choice follows the
        // chain to the level that finally plays.
        auto chosen = boosters;
        LoadLevel(next->id, save ? save->abLevelBucket : 0, std::move(chosen));
        return;
    }
    engine::LogError("#GameModel# No level of the list can be played");
    // Levels tried on the way may have written their own ids here.
    if (save) save->currentLevel = levelBeforeSkipping;
    unplayable.clear();
    Prefs().SetInt(GAME_UNFINISHED, 0);
    Prefs().Save();
    // An outer load may still be inside its `OnLevelLoaded`. Without this step its serial would
    // still match, and it would send a start event for a level that cannot be played.
    ++loadSerial;
    StartRoutine(OpenWorldWhenFree());
}

// The wait also ends when the controller is gone, in which case nothing is opened. Controller and
// model are therefore looked up again after it.
engine::Routine GameModel::OpenWorldWhenFree() {
    // The opening that brought the scene up must end before another can begin.
    co_await engine::Until([] {
        const Controller* controller = Controller::Instance();
        return !controller || !controller->IsOpeningScene();
    });
    Controller* controller = Controller::Instance();
    const Model* model = Controller::Model();
    if (controller && model)
        controller->OpenWorld(model->CurrentWorld(), LoadingStyle::POSTITS, WorldSceneData{.IsFromGame = true});
}

// Reuses the loaded definition, so the variant stays the same.
void GameModel::RestartLevel(std::optional<std::vector<ResourceType>> chosenBoosters) {
    if (!level) return;
    LoadLevel(level->definition, std::move(chosenBoosters));
}

// The save's `abLevelBucket` picks the variant, and no boosters are carried over.
void GameModel::LoadLevelNext() {
    if (!level) return;
    const GameSave* save = CurrentSave();
    LoadLevel(level->definition->id + 1, save ? save->abLevelBucket : 0, std::nullopt);
}

void GameModel::LoadLevelNext10() {
    if (!level) return;
    const GameSave* save = CurrentSave();
    LoadLevel(level->definition->id + 10, save ? save->abLevelBucket : 0, std::nullopt);
}

void GameModel::LoadLevelPrev() {
    Model* model = Controller::Model();
    if (!level || !model) return;
    // Steps back through the list instead of asking for id - 1, since a lookup by id falls forward
    // over gaps: with levels 3 and 5, asking for 4 from 5 would give 5 again.
    const auto previous = model->Levels().GetLevelNext(level->definition->id, -1);
    if (!previous) return;
    const GameSave* save = CurrentSave();
    LoadLevel(previous->id, save ? save->abLevelBucket : 0, std::nullopt);
}

// Other worlds add no bank of their own, yet `Load` still runs.
void GameModel::LoadBanks() {
    engine::AudioBankLoader* loader = bankLoader.Get();
    if (!loader || !data) return;
    if (data->id == "farm" || data->id == "arch") loader->AddBank("Farm");
    if (data->id == "mountain") loader->AddBank("Mountain");
    loader->Load();
}

// The old pooler goes first, so at most one exists; rules that name no template leave none.
void GameModel::MakeLevelPooler() {
    if (poolerGame) poolerGame->Destroy();
    poolerGame.Reset();
    if (!data || data->pooler.empty()) return;
    ControllerGame* controller = ControllerGame::Instance();
    engine::Node* parent = controller ? &controller->GetNode() : &GetNode();
    poolerGame = engine::Scenes::InstantiateTemplate(data->pooler, parent);
}

// Raised on each call, even when the value has not changed.
void GameModel::SetMoveReady(bool value) {
    moveReady = value;
    OnMoveReadyUpdate.Raise(value);
}

void GameModel::UpdateMoveReady() {
    const ControllerGame* controller = ControllerGame::Instance();
    const TutorialManager* tutorial = controller ? controller->tutorialManager.Get() : nullptr;
    // Without a controller or tutorial manager, moves count as ready.
    SetMoveReady(!(tutorial && tutorial->HasModalTutorial()));
}

// Takes one per list entry. A second call takes nothing, as the list is gone, while `boosterFlags`
// keeps its value.
void GameModel::ConsumeBoosters() {
    if (boosters) {
        const Model* model = Controller::Model();
        const ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
        for (const ResourceType kind : *boosters)
            if (Resource* resource = resources ? resources->GetResourceObject(kind) : nullptr) resource->Remove(1);
    }
    boosters.reset();
}

// Bomb and missile together give 1 + 4 = 5; other kinds add nothing. The flags are summed, so this
// relies on a kind being listed once.
int GameModel::SetBoosterFlags() const {
    int flags = 0;
    if (!boosters) return flags;
    for (const ResourceType kind : *boosters) {
        if (kind == ResourceType::BOOST_BOMB) flags += 1;
        if (kind == ResourceType::BOOST_KEG) flags += 2;
        if (kind == ResourceType::BOOST_MISSILE) flags += 4;
    }
    return flags;
}

void GameModel::AddMove(int amount) {
    if (!level) return;
    level->moves += amount;
    if (const Game* game = Game::Instance(); game && game->header) game->header->BlinkMoves();
    OnLevelUpdated.Raise();
}

// A special reward goes to each goal of the special type, and the last one's amount is returned.
// Other rewards go to the first goal with their id: a goal at 3 given 2 returns 5.
// `OnLevelUpdated` is raised even when nothing matched.
std::int32_t GameModel::AddReward(const TReward& reward) {
    std::int32_t result = -1;
    if (level) {
        if (reward.goalId == TGoal::SPECIAL) {
            for (LevelGoalData& goal : level->goals)
                if (goal.definition && goal.definition->type == TGoal::Type::SPECIAL) {
                    goal.amount += reward.amount;
                    result = goal.amount;
                }
        } else {
            for (LevelGoalData& goal : level->goals)
                if (goal.goalId == reward.goalId) {
                    goal.amount += reward.amount;
                    result = goal.amount;
                    break;
                }
        }
    }
    OnLevelUpdated.Raise();
    return result;
}

// Compares addresses, so the state must be the element of the current `data->states`, not a copy
// with the same id.
bool GameModel::IsRewardedState(const TState* state) const {
    return state && rewardedStates.contains(state);
}

// Walks breadth-first from each state along its transitions, marking the start if a reward for one
// of the level's goals can be reached. If A turns into B, B into C, and C's transition pays a
// goal, then all three are marked, provided they are enabled. Special and points rewards do not
// count.
void GameModel::UpdateRewardedStates() {
    rewardedStates.clear();
    if (!data || !level) return;
    const auto isGoalOfLevel = [this](const std::string& goalId) {
        return std::ranges::any_of(
            level->goals, [&](const LevelGoalData& goal) { return goal.definition && goal.definition->id == goalId; });
    };
    for (const TState& start : data->states) {
        if (IsGround(start.id)) continue;
        std::deque<std::string> queue{start.id};
        std::unordered_set<std::string> visited;
        bool rewarded = false;
        while (!queue.empty() && !rewarded) {
            const std::string id = std::move(queue.front());
            queue.pop_front();
            // An id can be queued twice before its first visit, and transitions can form a loop;
            // this check makes the walk end.
            if (visited.contains(id)) continue;
            visited.insert(id);
            // A disabled state closes its branch; a disabled start is never marked.
            if (!level->IsStateEnabled(id)) continue;
            const auto found = std::ranges::find(data->states, id, &TState::id);
            if (found == data->states.end()) continue;
            const TState* state = &*found;
            // The rewards of a ground state's own transitions are still tested; only their targets
            // are not followed.
            const bool stopsWalk = IsGround(state->id);
            for (const TTransition& transition : state->transitions) {
                for (const TReward& reward : transition.rewards)
                    if (reward.goalId != TGoal::SPECIAL && reward.goalId != TGoal::POINTS &&
                        isGoalOfLevel(reward.goalId))
                        rewarded = true;
                if (rewarded) break;
                if (transition.targetStateId != TTransition::SELF && !stopsWalk &&
                    !visited.contains(transition.targetStateId))
                    queue.push_back(transition.targetStateId);
            }
        }
        if (rewarded) rewardedStates.insert(&start);
    }
}

// When no level runs, the save keeps the level it has.
void GameModel::Save(GameSave& save) const {
    if (level && level->running) save.currentLevel = level->definition->id;
}

// Asks the model for its current level rather than using `level`, and gives 0 when there is none.
int GameModel::RevisionOfCurrentLevel() const {
    const Model* model = Controller::Model();
    const auto current = model ? model->CurrentLevel() : nullptr;
    return current ? current->revision : 0;
}

} // namespace brindlemoor
