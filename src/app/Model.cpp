/*
 * Holds the state of a run and drives its timed work. Init builds it in a fixed order: settings,
 * the resource manager made from them, the save game, then the levels. WorldLoaded restarts the
 * routines, and from then on a tick each second regenerates lives and tells the listeners. The
 * player's actions change gameSave and resourceManager; many methods check these for null, since
 * both are absent before Init. The preference setters write through to the shared store at once.
 */
#include "app/Model.h"

#include <cmath>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Preload.h"
#include "app/Settings.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/IAPStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Time.h"
#include "engine/system/Device.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "online/analytics/AnalyticsEvents.h"
#include "online/analytics/Session.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/HeaderUI.h"
#include "quests/quests/QuestManager.h"
#include "services/MailComposer.h"
#include "services/StorePage.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

constexpr float PLAYER_INFO_DELAY_SECONDS = 5;
constexpr float TICK_SECONDS = 1;
constexpr int RATE_FIRST_LEVEL = 5;
constexpr int RATE_EVERY_LEVELS = 10;
constexpr int RATE_LATER_LEVELS = 10;
constexpr std::string_view FEEDBACK_SUBJECT = "Brindlemoor Feedback";

// Rounds down on both sides of the epoch. One tick before it gives -1, where plain division would
// cut towards zero and give 0.
std::int64_t UnixSeconds(engine::Ticks ticks) {
    const std::int64_t since = ticks - engine::Time::UNIX_EPOCH_TICKS;
    return since >= 0 ? since / engine::Time::TICKS_PER_SECOND
                      : (since - engine::Time::TICKS_PER_SECOND + 1) / engine::Time::TICKS_PER_SECOND;
}

/// Percent-encodes everything but the unreserved characters, spaces as %20, as a mail link needs.
std::string EscapeForAddress(std::string_view text) {
    std::string escaped;
    // Unsigned, so that a byte above 127 prints as two hex digits and not as a negative number.
    // Multi-byte characters are escaped byte by byte.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

} // namespace

void Model::Describe(engine::Description<Model>& type) {
    type.Field("storePageAddress", &Model::storePageAddress);
    type.Field("supportAddress", &Model::supportAddress);
}
ENGINE_REGISTER(Model);

Model::Model() : questManager(std::make_unique<brindlemoor::QuestManager>(this)) {}
// Defined here, where Settings and ResourceManager are complete types: the header only declares
// them, and unique_ptr needs the full type to delete its object.
Model::~Model() = default;

// Gives 0 while no engine exists, so that callers need no check of their own.
engine::Ticks Model::Now() const {
    return engine::Engine::Exists() ? engine::Time::NowTicks() : 0;
}

void Model::Init() {
    // A missing text or one that is not a number leaves buildVersion as it was, 0 at first.
    if (const auto text = engine::resources::ReadText(VERSION_RESOURCE, true))
        if (const auto number = engine::parse::Number<int>(*text)) buildVersion = *number;
    engine::LogInfo("$Model# Init: {}", buildVersion);

    // The loaded settings are kept as a prototype and copied, so a later Init gets a fresh copy
    // without loading again.
    if (!settingsProto) settingsProto = Settings::Load();
    settings = settingsProto ? std::make_unique<brindlemoor::Settings>(*settingsProto)
                             : std::make_unique<brindlemoor::Settings>();
    settings->Init();

    // Each setter also writes its value back and saves, so the defaults given here enter the store
    // on the first start.
    SetSaveEnabled(Prefs().GetInt("saveEnabled", 1) > 0);
    SetCutscenesSpeed(Prefs().GetFloat("cutscenesSpeed", 1.0f));
    SetLogbookSpeed(Prefs().GetFloat("logbookSpeed", 1.0f));
    // TODO: clear the pending local notifications (NotificationManager.ClearAll, online/notifications), follow
    // the backend's day id (PlayfabManager.OnDailyIdUpdate, online/backend) with OnDailyIdUpdate and initialise
    // the offers (OffersManager.Init, economy/offers) once they exist.

    resourceManager = std::make_unique<ResourceManager>(*settings);
    resourceManager->ResetResources();
    // The store grants a purchase through OnPurchase; after it, a spend that waited for coins tries again.
    if (IAPStore* store = Controller::IAP()) {
        // Init may run again on the same object; dropping the earlier subscription keeps one
        // purchase from being handled twice.
        store->OnPurchase.RemoveAll(this);
        store->OnPurchase.Add(this, std::function<void(const ProductItem&)>([this](const ProductItem&) {
                                  if (resourceManager) resourceManager->OnPurchase();
                              }));
    }

    Load();
    if (!gameSave) {
        engine::LogInfo("No game save");
        // The preferences outlive a save game, so a flag left by an earlier game is cleared before
        // the new one begins.
        Prefs().SetInt("tutorialDisable", 0);
        Prefs().Save();
        StartNewGame();
    }

    // From here on gameSave is set, by Load or by StartNewGame, and can be used without a check.
    if (!ActiveWorld()) {
        // A world that this build does not know would stop every start; the rest of the save stays.
        engine::LogWarning("$Model# Unknown active world '{}': going on in {}", gameSave->activeWorld, NEW_GAME_WORLD);
        gameSave->activeWorld = NEW_GAME_WORLD;
    }
    // A start resumes in the active world, whichever world was current when the game was saved.
    gameSave->currentWorld = gameSave->activeWorld;
    // TODO: report the current level and the active world's order to the backend (PlayfabManager.SetStatistics,
    // online/backend) once it exists.

    levels.LoadLevels();
    playerInfoRoutine = StartRoutine(SendPlayerInfo());
}

// Replaces the save game and resets what goes with it. Call it only once Init has made settings
// and resourceManager.
void Model::StartNewGame() {
    const engine::Ticks now = Now();
    gameSave = std::make_unique<brindlemoor::GameSave>(now);
    gameSave->timeStarted = now;
    gameSave->character = Look::GetDefault();
    gameSave->currentWorld = NEW_GAME_WORLD;
    gameSave->activeWorld = NEW_GAME_WORLD;
    gameSave->analyticsData.firstVersion = std::string(engine::ApplicationVersion());
    ++saveGeneration;
    inventory.Clear();
    audioStatus = AudioStatus::ALL;
    if (Controller::Instance())
        if (auto* audio = Controller::AudioManager()) audio->SetAudioStatus(audioStatus);
    if (auto* header = Controller::HeaderUI()) header->SetVisiblity(false, false);
    // The address lies inside gameSave and is valid only as long as that object, so it has to be
    // handed over again whenever the save is replaced.
    resourceManager->SetAnalytics(&gameSave->analyticsData);
    ApplyLifeMaximum();
}

// A refill of 5 with a bonus of 2 lives gives a maximum of 7. It depends on the save's friend
// count, so it must run after gameSave has been replaced.
void Model::ApplyLifeMaximum() {
    if (!gameSave || !resourceManager) return;
    if (auto* life = resourceManager->GetResourceObject(ResourceType::LIFE))
        life->SetAmountMax(settings->lifeRefill + settings->GetBonusLives(gameSave->FriendsMaxCount()).bonusLives);
}

engine::Routine Model::SendPlayerInfo() {
    co_await engine::Seconds{PLAYER_INFO_DELAY_SECONDS};
    try {
        PlayerInfo().Send();
    } catch (...) {
        // Player information is a courtesy to the analytics; nothing depends on it.
    }
}

void Model::WorldLoaded() {
    const auto world = CurrentWorld();
    engine::LogInfo("$Model# LoadWorld {}", world ? world->id : std::string());
    // Stopping first keeps a second tick from running beside the old one. It also empties the
    // action queue, so actions meant for the new world must be added after this call.
    StopRoutines();
    waitTickRoutine = StartRoutine(WaitThenTick());
}

void Model::StopRoutines() {
    StopRoutine(tickRoutine);
    StopRoutine(waitTickRoutine);
    StopRoutine(coCachingLevels);
    StopRoutine(playerInfoRoutine);
    // The queue starts afresh: an item stopped half-way would otherwise hold it for good.
    StopRoutine(actionProcessRoutine);
    // The processing routine is already stopped, so it cannot resume on an item destroyed here.
    for (const auto& item : actionItems)
        if (item) item->Destroy();
    actionItems.clear();
    // Zero marks the queue as idle. A stopped routine can no longer do this itself, and HasActions
    // would stay true.
    actionRun = 0;
}

engine::Routine Model::WaitThenTick() {
    // Ticks begin only once a level list is held, so listeners of OnTick can count on one.
    co_await engine::Until([this] { return levels.LevelsLoaded(); });
    tickRoutine = StartRoutine(Tick());
}

engine::Routine Model::Tick() {
    const engine::Seconds waitTick{TICK_SECONDS};
    co_await engine::NextFrame{};
    for (;;) {
        co_await waitTick;
        // Lives come first, so that listeners of OnTick see the amount already updated.
        RegenerateLives();
        OnTick.Raise();
    }
}

// Adds one life for each whole interval since LastTimeAdded, up to the maximum. With an interval
// of 600 seconds, 1500 elapsed seconds earn 2 lives; a player with 4 of 5 gets only 1 of them.
void Model::RegenerateLives() {
    Resource* life = resourceManager ? resourceManager->GetResourceObject(ResourceType::LIFE) : nullptr;
    const int interval = settings ? settings->lifeGainInterval : 0;
    // Lives at or above the maximum gain nothing, and an interval of 0 must not reach the division
    // below.
    if (!life || interval <= 0 || life->Amount() >= life->AmountMax()) return;
    const double elapsed =
        static_cast<double>(Now() - life->LastTimeAdded()) / static_cast<double>(engine::Time::TICKS_PER_SECOND);
    // A clock that was set back makes elapsed negative and ends here too.
    if (elapsed <= interval) return;
    const auto gained = static_cast<std::int64_t>(elapsed / interval);
    // Computed in 64 bits, so that the gain after a very long absence is capped before it is
    // narrowed to int.
    const auto add = std::min<std::int64_t>(life->Amount() + gained, life->AmountMax()) - life->Amount();
    if (add >= 1) resourceManager->AddResource({ResourceType::LIFE, static_cast<int>(add), 0});
}

void Model::Destroy() {
    if (settings) settings->Destroy();
    // TODO: stop following the backend's day id, and tear down the offers (OffersManager.Destroy) once they exist.
    questManager->Destroy();
    OnTick.RemoveAll();
    // The routines stop before the resource manager is torn down, because the tick uses it.
    StopRoutines();
    if (resourceManager) resourceManager->Destroy();
    if (IAPStore* store = Controller::IAP()) store->OnPurchase.RemoveAll(this);
}

void Model::SetGameData(std::shared_ptr<const brindlemoor::GameData> /*value*/) {
    // A level that still plays with the rules keeps its own share of them.
    gameData.reset();
}

// Keeps the rules held when their id equals the level's world, which spares a reload; otherwise
// drops them and loads the asset paired with that world. A farm level gets FarmChains, and a world
// not in the table ends up with no rules.
void Model::LoadGameData(const TLevel& level) {
    if (gameData && gameData->id != level.world) SetGameData(nullptr);
    if (gameData || level.world.empty()) return;
    static constexpr std::pair<std::string_view, std::string_view> RULES[] = {
        {"mountain", "MountainChains"}, {"farm", "FarmChains"}, {"archaeology", "ArchChains"}};
    for (const auto& [world, asset] : RULES) {
        if (level.world != world) continue;
        engine::LogInfo("Load GameData {}", world);
        gameData = brindlemoor::GameData::Load(asset);
    }
}

std::shared_ptr<const WorldDefinition> Model::GetWorld(std::string_view id) const {
    return settings ? settings->GetWorld(id) : nullptr;
}

std::shared_ptr<const WorldDefinition> Model::GetWorld(int order) const {
    return settings ? settings->GetWorld(order) : nullptr;
}

std::shared_ptr<const WorldDefinition> Model::CurrentWorld() const {
    return gameSave ? GetWorld(std::string_view(gameSave->currentWorld)) : nullptr;
}

// Changes only the id in the save game in memory; nothing is written to disk here.
void Model::SetCurrentWorld(const WorldDefinition& world) {
    if (gameSave) gameSave->currentWorld = world.id;
}

// Null without a save or settings. Init also relies on null for an id that the settings do not
// know.
std::shared_ptr<const WorldDefinition> Model::ActiveWorld() const {
    return gameSave ? GetWorld(std::string_view(gameSave->activeWorld)) : nullptr;
}

void Model::SetActiveWorld(const WorldDefinition& world) {
    if (gameSave) gameSave->activeWorld = world.id;
}

void Model::SetCutscenesSpeed(float value) {
    cutscenesSpeed = value;
    Prefs().SetFloat("cutscenesSpeed", value);
    Prefs().Save();
}

void Model::SetLogbookSpeed(float value) {
    logbookSpeed = value;
    Prefs().SetFloat("logbookSpeed", value);
    Prefs().Save();
}

void Model::SetSaveEnabled(bool value) {
    saveEnabled = value;
    // Stored as 1 or 0, which Init reads back by testing for above 0.
    Prefs().SetInt("saveEnabled", value ? 1 : 0);
    Prefs().Save();
}

// The amount of INVINCIBILITY is not a count but the Unix second at which it ends; at that very
// second it is already over.
bool Model::HasInvincibility() const {
    if (!resourceManager) return false;
    return UnixSeconds(Now()) < resourceManager->GetResource(ResourceType::INVINCIBILITY).amount;
}

bool Model::HasLife() const {
    return resourceManager && (resourceManager->GetResource(ResourceType::LIFE).amount > 0 || HasInvincibility());
}

// While invincibility lasts no life is taken, and livesSpend does not grow either.
void Model::RemoveLife() {
    if (!resourceManager || HasInvincibility()) return;
    resourceManager->RemoveResource({ResourceType::LIFE, 1, 0});
    if (gameSave) ++gameSave->analyticsData.livesSpend;
}

int Model::RefillLives() {
    if (!resourceManager) return 0;
    // A refill never takes away lives that a bonus put above it.
    const int added = std::max(settings->lifeRefill - resourceManager->GetResource(ResourceType::LIFE).amount, 0);
    resourceManager->AddResource({ResourceType::LIFE, added, 0});
    return added;
}

int Model::DayId() const {
    // TODO: the backend's day id (PlayfabManager.DailyId, online/backend); until the backend client exists there
    // is no day, and so no spin.
    return 0;
}

// wheelSpinDay holds the day of the last spin, which limits the player to one spin for each day
// id. While DayId gives 0 this is false, and WheelSpin does nothing.
bool Model::HasWheelSpin() const {
    const int day = DayId();
    return gameSave && day > 0 && gameSave->currentLevel >= settings->wheelUnlockAfterLevel &&
           gameSave->wheelSpinDay < day;
}

void Model::WheelSpin() {
    if (!HasWheelSpin()) return;
    // The day is recorded before the save and the event, so the spin is stored as used and a
    // listener that asks HasWheelSpin gets false.
    gameSave->wheelSpinDay = DayId();
    Save();
    OnWheelChange.Raise(false);
}

// Judges by the day passed in, not by DayId.
void Model::OnDailyIdUpdate(int dayId) {
    OnWheelChange.Raise(gameSave && dayId > 0 && gameSave->wheelSpinDay < dayId);
}

// With no answer stored, (level + 5) % 10 is 0 at levels 5, 15 and 25, and the dialog shows there.
// After "later" at level 15 it shows from level 25 on. While another answer is stored it does not
// show.
bool Model::ShouldShowRateDialog() const {
    if (!gameSave) return false;
    const int level = gameSave->currentLevel;
    std::string answer;
    if (!gameSave->TryGetMisc(GameSave::KEY_RATE_APP, answer))
        return (level + RATE_FIRST_LEVEL) % RATE_EVERY_LEVELS == 0;
    if (answer != "later") return false;
    std::string laterText;
    // Without a recorded level, or with one that is not a number, the player who chose "later" is
    // asked again at once.
    if (!gameSave->TryGetMisc(GameSave::KEY_RATE_APP_LEVEL, laterText)) return true;
    const auto later = engine::parse::Number<int>(laterText);
    return !later || level >= *later + RATE_LATER_LEVELS;
}

// Unless forced, the page opens only for a player whose stored answer is "like".
void Model::RateApp(bool force) {
    std::string answer;
    if (force || (gameSave && gameSave->TryGetMisc(GameSave::KEY_RATE_APP, answer) && answer == "like"))
        services::StorePage::Get().Open(storePageAddress);
}

void Model::SendMail() {
    services::MailComposer& composer = services::MailComposer::Get();
    if (composer.CanSendMail()) {
        composer.Compose(*this, {.recipients = {supportAddress}, .subject = std::string(FEEDBACK_SUBJECT), .body = {}},
                         [] { engine::LogInfo("Mail Sent"); });
        return;
    }
    // The subject becomes part of a link here, where a bare space is not allowed, so it is
    // escaped; the composer above takes it as plain text.
    composer.OpenMailLink(fmt::format("mailto:{}?subject={}&body={}", supportAddress,
                                      EscapeForAddress(FEEDBACK_SUBJECT), EscapeForAddress("")));
}

void Model::OnPurchase(std::span<const ResourceValue> resources) {
    if (!resourceManager) return;
    // Taken by value, so that changing the amount below leaves the caller's product untouched.
    for (ResourceValue value : resources) {
        engine::LogInfo("$Model# Adding purchased resource: {}:{}", ToString(value.type), value.amount);
        // Invincibility is turned into an end time, whatever amount the product carries: bought at
        // Unix second 1,000,000, it becomes 1,007,200, two hours on. HasInvincibility compares the
        // clock with such a time.
        if (value.type == ResourceType::INVINCIBILITY)
            value.amount = static_cast<int>(UnixSeconds(Now()) + INVINCIBILITY_PURCHASE_HOURS * 3600);
        resourceManager->AddResource(value);
    }
    // TODO: let the offers consume the product's offer (OffersManager.TryConsumeOffer, economy/offers).
    engine::LogInfo("$Model# Added Purchased item");
    // One save after the loop covers all resources of the purchase.
    Save();
}

// Levels count from 1 here, so 0 or -3 becomes 1. The change stays in memory until the next Save.
bool Model::ForceCurrentLevel(int levelId) {
    if (!gameSave) return false;
    gameSave->currentLevel = std::max(levelId, 1);
    return true;
}

// Does nothing until Preload exists. Coming back starts a session on the save's analytics data;
// going to the background ends the running session and saves the game.
void Model::OnPause(bool paused) {
    if (!Preload::Instance()) return;
    engine::LogInfo("$Model# OnApplicationPause: {}", paused ? "True" : "False");
    if (!paused) {
        // TODO: clear the pending local notifications (NotificationManager.ClearAll, online/notifications).
        if (gameSave)
            if (auto* session = Controller::Session()) session->Init(gameSave->analyticsData);
        return;
    }
    if (!Controller::Instance()) return;
    try {
        if (auto* session = Controller::Session(); session && session->HasStopwatch())
            SessionEnd(session->Stop(), false).Send();
    } catch (const std::exception& error) {
        engine::LogError("$Model# OnApplicationPause Seession Crash: {}", error.what());
    }
    // In a try block of its own, so that a failure while ending the session does not cost the
    // player the save.
    try {
        Save();
    } catch (const std::exception& error) {
        engine::LogError("$Model# OnApplicationPause Save Crash: {}", error.what());
    }
    // TODO: schedule the inactivity reminders, the full-lives notice and the timed tasks' notices
    // (NotificationManager.ScheduleAllNotifications, online/notifications) once notifications exist.
}

} // namespace brindlemoor
