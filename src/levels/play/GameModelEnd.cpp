// The end of a level: the clock, the end tests after each settled move, the end itself with its rewards and
// events, and what follows it: a purchase that lets play go on, or the way back to the world.
#include <cmath>

#include "app/ActionItem.h"
#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "board/Board.h"
#include "economy/resources/ResourceManager.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/system/Preferences.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogLevelCompleted.h"
#include "levels/dialogs/DialogLevelLose.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "online/analytics/Analytics.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"

namespace brindlemoor {
namespace {

constexpr std::string_view GAME_UNFINISHED = "GameUnfinished";
constexpr float TICK_SECONDS = 1;
constexpr float LEVEL_COMPLETED_DELAY = 1;
/// How long the lost board stays in view before the way back to the world, while no lose dialog asks.
constexpr float LOST_BOARD_SECONDS = 2;
/// How long the won board stays in view after its closing explosions, while no win dialog asks.

GameSave* CurrentSave() {
    const Model* model = Controller::Model();
    return model ? model->GameSave() : nullptr;
}

Board* SceneBoard() {
    const Game* game = Game::Instance();
    return game ? game->board.Get() : nullptr;
}

AudioManager* Audio() {
    return Controller::Instance() ? Controller::AudioManager() : nullptr;
}

bool IsSpecial(const LevelGoalData& goal) {
    return goal.definition && goal.definition->type == TGoal::Type::SPECIAL;
}

} // namespace

void GameModel::StartTick() {
    StopRoutine(tickRoutine);
    tickRoutine = StartRoutine(Tick());
}

void GameModel::StopTick() {
    StopRoutine(tickRoutine);
}

engine::Routine GameModel::Tick() {
    while (level && level->running) {
        co_await engine::Seconds{TICK_SECONDS};
        if (!level || !level->running) break;
        level->duration += TICK_SECONDS;
        OnLevelUpdated.Raise();
        const TLevel& definition = *level->definition;
        const Board* board = SceneBoard();
        if (definition.limitType == Limit::TIME && static_cast<int>(level->duration) >= definition.limit &&
            !(board && board->HasActiveTransitions()))
            TryLevelEnd();
    }
}

void GameModel::LevelStart() {
    engine::LogInfo("#GameModel#LevelStart");
    if (!level) return;
    level->running = true;
    StartTick();
}

void GameModel::TryLevelEnd() {
    // Moves still settling after a quit belong to a level that has been left.
    if (!level || quit) return;
    const TLevel& definition = *level->definition;
    const bool won = std::ranges::all_of(
        level->goals, [](const LevelGoalData& goal) { return IsSpecial(goal) || goal.IsCompleted(); });
    LevelEndReason reason = LevelEndReason::NONE;
    if (won) {
        if (const Analytics* analytics = Analytics::Instance())
            if (const std::string& token = analytics->LevelCompleteToken(definition.id); !token.empty())
                Analytics::AddAdjustEvent(token);
        reason = LevelEndReason::WIN;
    } else if (definition.limitType == Limit::TIME && static_cast<int>(level->duration) > definition.limit) {
        reason = LevelEndReason::LOSE_TIME;
    } else if (definition.limitType == Limit::MOVES && level->moves >= definition.limit) {
        reason = LevelEndReason::LOSE_MOVES;
    } else {
        const Board* board = SceneBoard();
        if (board && board->HasValidMoves()) return;
        reason = LevelEndReason::LOSE_PLACEMENT;
    }
    LevelEnd(reason);
}

void GameModel::LevelEnd(LevelEndReason reason) {
    if (reason == LevelEndReason::QUIT) quit = true;
    if (!level || !level->running || level->ended) return;
    if (Game* game = Game::Instance()) game->OnGameEnded();
    engine::LogInfo("#GameModel#LevelEnd: {}", ToString(reason));

    switch (reason) {
        case LevelEndReason::LOSE_MOVES:
        case LevelEndReason::LOSE_TIME:
        case LevelEndReason::LOSE_PLACEMENT: StartRoutine(ShowLevelLost(level, reason)); break;
        case LevelEndReason::WIN: {
            Model* model = Controller::Model();
            if (ResourceManager* resources = model ? model->GetResourceManager() : nullptr)
                resources->AddResource({ResourceType::NOTE, 1});
            GameSave* save = CurrentSave();
            const TLevel& definition = *level->definition;
            LevelWinEvent(save ? save->analyticsData.pipettesUsed : 0, save ? save->analyticsData.movesBought : 0,
                          RevisionOfCurrentLevel(), static_cast<int>(level->duration), MovesLeft(), definition.reward,
                          missilesUsed, firecrackersUsed, bombsUsed, kegsUsed, boosterFlags)
                .Send();
            if (model && save) {
                if (const auto next = model->Levels().GetLevelNext(definition.id, 1)) save->currentLevel = next->id;
                save->analyticsData.repetition = 0;
            }
            // TODO: the offers' player profile (OffersManager.GOWUpdateUserProfile, economy/offers) and the
            // backend's statistics (PlayfabManager.SetStatistics, online/backend) hear of the new level here.
            // A won level leaves nothing unfinished: the next start takes no life for it.
            Prefs().SetInt(GAME_UNFINISHED, 0);
            Prefs().Save();
            // The model's queue outlives the level's scene: a game closed or left within the delay shows nothing.
            std::weak_ptr<LevelData> won = level;
            if (model)
                model->AddAction(
                    "LevelCompleted",
                    std::make_shared<ActionItem>(LEVEL_COMPLETED_DELAY, [self = engine::Ref(this), won](ActionItem&) {
                        if (self) self->StartRoutine(self->ShowLevelCompleted(won));
                    }));
            if (AudioManager* audio = Audio()) audio->SetMusicPlayback(false);
            if (winMusic) winMusic->Play();
            break;
        }
        default: break;
    }

    if (reason != LevelEndReason::QUIT) {
        endReason = reason;
        level->running = false;
        level->ended = true;
        OnLevelEnded.Raise();
    }
    if (Model* model = Controller::Model()) model->Save(false);
    StopTick();
}

engine::Routine GameModel::ShowLevelCompleted(std::weak_ptr<LevelData> won) {
    // The banner's disappearance starts the board's closing explosions, which end in the win dialog.
    const auto current = won.lock();
    if (!current || current != level) co_return;
    DialogView* dialogs = DialogView::Instance();
    const auto* banner = dialogs ? dialogs->AddDialog<DialogLevelCompleted>(
                                       [current](DialogLevelCompleted& opened) { opened.Init(current); })
                                 : nullptr;
    if (banner) co_return;
    if (Board* board = SceneBoard()) board->WinExplosions(*current);
}

engine::Routine GameModel::ShowLevelLost(std::weak_ptr<LevelData> lost, LevelEndReason reason) {
    // The lost board stays in view a moment; then the lose dialog offers moves or time, or giving up.
    co_await engine::Seconds{LOST_BOARD_SECONDS};
    if (lost.lock() != level || !level || !level->ended) co_return;
    if (DialogView* dialogs = DialogView::Instance())
        dialogs->AddDialog<DialogLevelLose>([reason](DialogLevelLose& opened) { opened.Init(reason); });
}

void GameModel::LevelContinue(bool keepRunning) {
    if (!level) return;
    StopTick();
    endReason = LevelEndReason::NONE;
    level->ended = false;
    level->running = keepRunning;
    StartTick();
    OnLevelUpdated.Raise();
    StartRoutine(EnsurePlayable(level));
}

engine::Routine GameModel::EnsurePlayable(std::weak_ptr<LevelData> continued) {
    // What was bought is worth nothing on a board without a move: once the dialog has gone, the tray is dealt
    // again, and a board that still has none is lost by placement.
    co_await engine::Until([] {
        const DialogView* dialogs = DialogView::Instance();
        return !dialogs || !dialogs->HasDialogs();
    });
    Board* board = SceneBoard();
    if (!board || continued.lock() != level || !level || level->ended) co_return;
    board->ForceValidMoves();
    if (board->HasValidMoves()) co_return;
    level->running = true;
    LevelEnd(LevelEndReason::LOSE_PLACEMENT);
}

void GameModel::BuyMoves(int amount) {
    if (!level || !level->ended) return;
    if (AudioManager* audio = Audio()) audio->PlayOneShot(AudioManager::SoundEventName::spendCoins);
    level->moves -= amount;
    LevelContinue(true);
}

void GameModel::BuyTime(int seconds) {
    if (!level || !level->ended) return;
    if (AudioManager* audio = Audio()) audio->PlayOneShot(AudioManager::SoundEventName::spendCoins);
    level->duration = std::trunc(level->duration) - seconds - 1;
    LevelContinue(false);
}

void GameModel::LevelExit(LevelEndReason reason) {
    SendLevelLose(reason);
    Controller* controller = Controller::Instance();
    const Model* model = Controller::Model();
    if (controller && model)
        controller->OpenWorld(model->CurrentWorld(), LoadingStyle::POSTITS, WorldSceneData{.IsFromGame = true});
}

void GameModel::SendLevelLose(LevelEndReason reason) {
    if (reason == LevelEndReason::WIN || !level) return;
    const GameSave* save = CurrentSave();
    LevelLoseEvent(save ? save->analyticsData.pipettesUsed : 0, save ? save->analyticsData.movesBought : 0,
                   RevisionOfCurrentLevel(), static_cast<LevelLoseEvent::EndType>(reason),
                   static_cast<int>(level->duration), MovesLeft(), GoalsLeftPercent(), missilesUsed, firecrackersUsed,
                   bombsUsed, kegsUsed, boosterFlags)
        .Send();
}

int GameModel::MovesLeft() const {
    if (!level) return 0;
    const TLevel& definition = *level->definition;
    if (definition.limitType == Limit::MOVES) return definition.limit - level->moves;
    return static_cast<int>(definition.limit - level->duration);
}

int GameModel::GoalsLeftPercent() const {
    if (!level) return 0;
    std::int64_t amount = 0;
    std::int64_t target = 0;
    for (const LevelGoalData& goal : level->goals) {
        amount += goal.amount;
        target += goal.target;
    }
    if (target <= 0) return 0;
    return static_cast<int>((target - amount) * 100 / target);
}

} // namespace brindlemoor
