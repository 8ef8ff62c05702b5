#include "world/map/WorldUI.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "app/save/GameSave.h"
#include "economy/resources/DialogLives.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogLevelStart.h"
#include "levels/play/ControllerGame.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/localization/Localize.h"
#include "presentation/widgets/BadgeCounter.h"
#include "quests/book/DialogBook.h"
#include "quests/book/Inventory.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/ControllerWorld.h"
#include "world/map/World.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

engine::Ref<WorldUI> current;

constexpr std::string_view CINEMATICS = "WorldUICinematics";
constexpr float SHADE_FADE_SECONDS = 0.5f;
constexpr float PERMISSION_WAIT_SECONDS = 5;
constexpr float OFFER_WAIT_SECONDS = 2;
/// The storage permission is considered every fourth level from the second.
constexpr int PERMISSION_EVERY = 4;
constexpr int PERMISSION_SHIFT = 2;
constexpr int TUTORIAL_STEP_LEVEL_START_2 = 130;
constexpr int TUTORIAL_STEP_BOOK_CLICK = 110;

void Play(AudioManager::SoundEventName sound) {
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr) audio->PlayOneShot(sound);
}

/// Sends a tutorial step once across runs, guarded by its marker.
void TutorialStepOnce(std::string_view marker, int step) {
    auto& prefs = Prefs();
    if (prefs.HasKey(marker)) return;
    TutorialStep(step).Send();
    prefs.SetInt(marker, 1);
    prefs.Save();
}

/// The avatar plays its idle variations only while the story leaves the screen to the player.
void AllowIdleAnimations(bool allowed) {
    if (World* world = World::Current())
        if (AgentOrrin* orrin = world->Character()) orrin->SetAllowIdleAnimations(allowed);
}

void Show(engine::Button* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

} // namespace

void WorldUI::Describe(engine::Description<WorldUI>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("cameraUI", &WorldUI::cameraUI);
    type.Field("holder", &WorldUI::holder);
    type.Field("cinematicAnimation", &WorldUI::cinematicAnimation);
    type.Field("shade", &WorldUI::shade);
    type.Field("godModeButton", &WorldUI::godModeButton);
    type.Field("buttonPlay", &WorldUI::buttonPlay);
    type.Field("buttonReturn", &WorldUI::buttonReturn);
    type.Field("buttonPlayText", &WorldUI::buttonPlayText);
    type.Field("buttonBook", &WorldUI::buttonBook);
    type.Field("bookCounter", &WorldUI::bookCounter);
    type.Field("buttonInbox", &WorldUI::buttonInbox);
    type.Field("buttonWheel", &WorldUI::buttonWheel);
    type.Field("offersHolder", &WorldUI::offersHolder);
    type.Field("orrinFinder", &WorldUI::orrinFinder);
    type.Field("inboxUnlockLevel", &WorldUI::inboxUnlockLevel);
    type.Field("bookUnlockLevel", &WorldUI::bookUnlockLevel);
    type.Operation("OnPlayClick", &WorldUI::OnPlayClick);
    type.Operation("OnReturnClick", &WorldUI::OnReturnClick);
    type.Operation("OnBookClick", &WorldUI::OnBookClick);
    type.Operation("OnInboxClick", &WorldUI::OnInboxClick);
    type.Operation("OnWheelClick", &WorldUI::OnWheelClick);
    type.Operation("OnGodClick", &WorldUI::OnGodClick);
}
ENGINE_REGISTER(WorldUI);

WorldUI* WorldUI::Current() {
    return current.Get();
}

void WorldUI::Init(WorldSceneData /*data*/) {
    current = this;
    inited = true;
    world = World::Current();
    Model* model = Controller::Model();
    if (model) {
        QuestManager& quests = model->QuestManager();
        for (QuestEvent* event : {&quests.OnTaskComplete, &quests.OnTaskActivate, &quests.OnTaskViewed}) {
            event->Remove(this, &WorldUI::OnTasksChange);
            event->Add(this, &WorldUI::OnTasksChange);
        }
        model->Inventory().OnInventoryChange.Remove(this, &WorldUI::OnInventoryChange);
        model->Inventory().OnInventoryChange.Add(this, &WorldUI::OnInventoryChange);
        model->OnWheelChange.Remove(this, &WorldUI::OnWheelChange);
        model->OnWheelChange.Add(this, &WorldUI::OnWheelChange);
    }
    // TODO: follow AchievementsManager.OnAchievementsChange (online/achievements) too.
    OnWheelChange(model && model->HasWheelSpin());
    if (shade) {
        shade->SetColor({1, 1, 1, 0});
        shade->GetNode().SetActive(false);
    }
    if (buttonPlayText) buttonPlayText->SetParameters(model ? model->CurrentLevelId() : 0);
    Show(buttonPlay.Get(), false);
    Show(buttonReturn.Get(), false);
    if (bookCounter) bookCounter->Init();
    UpdateBookCounter();
    // TODO: follow OffersManager.OnOfferChange (economy/offers).
    OnOfferChange();

    const int level = model ? model->CurrentLevelId() : 0;
    // The storage permission counts as granted on this platform; it is only asked for on a phone that needs it.
    constexpr bool STORAGE_GRANTED = true;
    if (askedForPermission || Prefs().GetInt("reject_permission_external_storage", 0) == 1 ||
        (level + PERMISSION_SHIFT) % PERMISSION_EVERY != 0 || STORAGE_GRANTED) {
        engine::LogInfo("No need to ask permission");
    } else {
        engine::LogInfo("Ask permission start");
        StartRoutine(AskPermission());
    }
    CinematicStateClear();
    // TODO: follow PlayfabManager.OnTradesUpdate (online/backend).
    OnTradeUpdate();
    if (godModeButton) godModeButton->SetActive(false);
    if (GameSave* save = model ? model->GameSave() : nullptr; save && save->upgrade == GameSaveUpgrade::FROM_PROLOGUE) {
        save->upgrade = GameSaveUpgrade::NONE;
        // TODO: queue "Upgrade Notification": after 1 s open DialogNotification (online/notifications) with text
        // 236 and button 235, then wait while a dialog is open.
    }
}

engine::Routine WorldUI::AskPermission() {
    co_await engine::Seconds(PERMISSION_WAIT_SECONDS);
    const DialogView* dialogs = DialogView::Instance();
    if (HasCinematics() || (dialogs && dialogs->HasDialogs())) {
        engine::LogInfo("Has cinematics, not asking permission");
        co_return;
    }
    engine::LogInfo("Ask permission");
    askedForPermission = true;
    // TODO: fire TUTORIAL_PERMISSION_EXTERNAL_STORAGE (38) on the world tutorials (TutorialManagerUI).
}

void WorldUI::OnWorldInit(WorldSceneData data) {
    Model* model = Controller::Model();
    const auto active = model ? model->ActiveWorld() : nullptr;
    const auto shown = model ? model->CurrentWorld() : nullptr;
    const bool visit = active && shown && active->id != shown->id;
    const int level = model ? model->CurrentLevelId() : 0;
    if (buttonBook)
        Show(buttonBook.Get(),
             !visit && (!shown || shown->id != WorldDefinition::WORLD_CANYON || level >= bookUnlockLevel));
    // In the first worlds Play waits for the opening to let the first story task go.
    bool playShown = true;
    if (model && shown && level <= 1) {
        const TaskData* first = nullptr;
        if (shown->id == WorldDefinition::WORLD_PROLOGUE)
            first = model->QuestManager().GetTask("orrin_intro", "orrin_intro_0");
        else if (shown->id == WorldDefinition::WORLD_CANYON)
            first = model->QuestManager().GetTask("intro", "intro_0");
        playShown = !first || first->GetState() != TaskState::LOCKED;
    }
    Show(buttonPlay.Get(), !visit && playShown);
    Show(buttonReturn.Get(), visit);
    // Counted again now that the world has loaded its tasks: the count at Init was taken before there were any.
    UpdateBookCounter();
    // TODO: DialogRateApp (economy) when Model.ShouldShowRateDialog holds with no dialog and no tutorial open.
    if (data.IsInitial && model && model->HasSettings()) {
        const GameSave* save = model->GameSave();
        const double since =
            save ? static_cast<double>(model->Now() - save->offerLastOpenTime) / engine::TICKS_PER_SECOND : 0;
        if (since > model->Settings().offerAutoOpenInterval) StartRoutine(OpenOfferLater());
    }
}

engine::Routine WorldUI::OpenOfferLater() {
    co_await engine::Seconds(OFFER_WAIT_SECONDS);
    if (const DialogView* dialogs = DialogView::Instance(); dialogs && dialogs->HasDialogs()) co_return;
    // TODO: click the first offer button (OfferButton.OnClick, economy/offers) when there is one.
    offerOpenAuto = true;
}

void WorldUI::OnOfferChange() {
    // TODO: reconcile the offer buttons under offersHolder with OffersManager.Offers (economy/offers), firing
    // TUTORIAL_OFFER (39) for the first ever and opening one by itself while offerOpenAuto is set.
}

void WorldUI::OnWheelChange(bool enabled) {
    const Model* model = Controller::Model();
    const bool shown =
        enabled && model && model->HasSettings() && model->CurrentLevelId() >= model->Settings().wheelUnlockAfterLevel;
    Show(buttonWheel.Get(), shown);
    // TODO: the wheel tutorial (TUTORIAL_WHEEL 37) the first time, and the wheel's opening by itself once a day
    // (DialogWheel, economy/wheel).
}

void WorldUI::UpdateBookCounter() {
    // TODO: the unviewed photos and magazines (AchievementsManager.GetUnviewedCount, online/achievements) join them.
    Model* model = Controller::Model();
    const int count =
        model ? model->QuestManager().GetActiveTaskCount(true) + model->Inventory().GetUnviewedCount() : 0;
    if (bookCounter) bookCounter->SetCount(count);
}

void WorldUI::OnTasksChange(TaskData* /*task*/, bool /*instant*/) {
    UpdateBookCounter();
}

void WorldUI::OnInventoryChange() {
    UpdateBookCounter();
}

void WorldUI::OnAchievementsChange() {
    UpdateBookCounter();
}

void WorldUI::OnTradeUpdate() {
    // TODO: shown exactly while PlayfabManager.HasOpenTrades (online/backend).
    Show(buttonInbox.Get(), false);
}

void WorldUI::OnPlayClick() {
    Model* model = Controller::Model();
    Controller* controller = Controller::Instance();
    DialogView* dialogs = DialogView::Instance();
    if (!model || !controller || model->HasActions()) return;
    if (!model->HasLife()) {
        // The countdown to the next life, and a full set for coins.
        if (dialogs && dialogs->AddDialog<DialogLives>([](DialogLives& lives) { lives.Init(); }))
            Play(AudioManager::SoundEventName::playButton);
        return;
    }
    // TODO: fire PLAY_CLICKED (17) on the world tutorials (TutorialManagerUI, levels/tutorials).
    const auto level = model->CurrentLevel();
    const int id = level ? level->id : model->CurrentLevelId();
    AgentOrrin* orrin = world ? world->Character() : nullptr;
    if (id <= 2) {
        if (id == 2) TutorialStepOnce("tutorial_step_level_start_2", TUTORIAL_STEP_LEVEL_START_2);
        Play(AudioManager::SoundEventName::playButton);
    } else if (level && level->useBoosters) {
        // The level-start dialog offers the boosters and opens the level itself.
        if (dialogs && dialogs->AddDialog<DialogLevelStart>(
                           [level](DialogLevelStart& start) { start.Init(level, false, LevelEndReason::NONE); })) {
            Play(AudioManager::SoundEventName::playButton);
            if (orrin) orrin->GameStart();
        }
        return;
    } else {
        Play(AudioManager::SoundEventName::playButton);
        if (orrin) orrin->GameStart();
    }
    model->Save();
    controller->OpenGame(model->CurrentWorld(), LoadingStyle::POSTITS, {});
}

void WorldUI::OnReturnClick() {
    Model* model = Controller::Model();
    Controller* controller = Controller::Instance();
    if (model && controller) controller->OpenWorld(model->ActiveWorld(), LoadingStyle::TRANSITION, {});
}

void WorldUI::OnBookClick() {
    TutorialStepOnce("tutorial_step_boook_click", TUTORIAL_STEP_BOOK_CLICK);
    DialogView* view = DialogView::Instance();
    if (view && view->AddDialog<DialogBook>([](DialogBook& book) { book.Init(); }))
        Play(AudioManager::SoundEventName::notebook);
}

void WorldUI::OnInboxClick() {
    // TODO: fire SOCIAL_OPEN (2), open DialogSocial (online/social) and play `tap` when it opened.
}

void WorldUI::OnWheelClick() {
    const Model* model = Controller::Model();
    if (!model || !model->HasWheelSpin()) {
        Show(buttonWheel.Get(), false);
        return;
    }
    Play(AudioManager::SoundEventName::tap);
    // TODO: open DialogWheel (economy/wheel).
}

void WorldUI::OnGodClick() {
    // TODO: open DialogGodMode (tools/debug).
}

engine::Camera* WorldUI::CameraUI() const {
    return cameraUI.Get();
}

OrrinFinder* WorldUI::GetOrrinFinder() const {
    return orrinFinder.Get();
}

engine::Button* WorldUI::ButtonBook() const {
    return buttonBook.Get();
}

engine::Button* WorldUI::ButtonInbox() const {
    return buttonInbox.Get();
}

engine::Button* WorldUI::ButtonWheel() const {
    return buttonWheel.Get();
}

engine::Button* WorldUI::ButtonPlay() const {
    if (buttonPlay && buttonPlay->GetNode().ActiveSelf()) return buttonPlay.Get();
    return buttonReturn.Get();
}

bool WorldUI::IsWheelActive() const {
    return buttonWheel && buttonWheel->GetNode().ActiveSelf();
}

void WorldUI::CinematicStateSet(CinematicState state) {
    // The level's scene keeps the screen to itself.
    if (ControllerGame::Instance()) return;
    SetCinematic(cinematic | static_cast<std::int32_t>(state));
}

void WorldUI::CinematicStateClear(CinematicState state) {
    SetCinematic(cinematic & ~static_cast<std::int32_t>(state));
}

void WorldUI::SetCinematic(std::int32_t value) {
    const bool was = cinematic != 0;
    cinematic = value;
    const bool is = cinematic != 0;
    if (was == is) return;
    SetVisibility(!is, false);
    AllowIdleAnimations(!is);
    if (DialogView* dialogs = DialogView::Instance()) dialogs->SetCinematicBars(is);
}

void WorldUI::CinematicStateClear() {
    cinematic = 0;
    if (cinematicAnimation) {
        cinematicAnimation->Stop();
        if (auto* state = cinematicAnimation->State(CINEMATICS)) state->SetTime(0);
        cinematicAnimation->Sample(CINEMATICS, 0);
    }
    AllowIdleAnimations(true);
    if (DialogView* dialogs = DialogView::Instance()) dialogs->SetCinematicBars(false);
}

void WorldUI::SetVisibility(bool visible, bool instant) {
    if (!visible && world && world->CameraControl()) world->CameraControl()->CancelTouches();
    if (!cinematicAnimation) return;
    engine::ClipState* state = cinematicAnimation->State(CINEMATICS);
    if (!state) return;
    if (instant) {
        cinematicAnimation->Stop();
        state->SetTime(visible ? 0 : state->Length());
        cinematicAnimation->Sample(CINEMATICS, visible ? 0 : state->Length());
        return;
    }
    state->SetSpeed(visible ? -1 : 1);
    // An interrupted slide turns back from where it is.
    state->SetTime(std::clamp(state->Time(), 0.0f, state->Length()));
    cinematicAnimation->Play(CINEMATICS);
}

void WorldUI::ShadeShow(float delay) {
    if (!shade) return;
    shade->GetNode().SetActive(true);
    engine::Tween::KillTarget(*shade);
    engine::Tween::Fade(*shade, 1, SHADE_FADE_SECONDS).Delay(delay);
}

void WorldUI::ShadeHide() {
    if (!shade) return;
    engine::Tween::KillTarget(*shade);
    engine::Image* image = shade.Get();
    engine::Tween::Fade(*shade, 0, SHADE_FADE_SECONDS).OnComplete([image] { image->GetNode().SetActive(false); });
}

void WorldUI::OnPress(int id, const engine::PointerEvent& data) {
    if (world && !HasCinematics() && world->CameraControl()) world->CameraControl()->Press(id, data);
}

void WorldUI::OnRelease(int id, const engine::PointerEvent& data) {
    if (world && !HasCinematics() && world->CameraControl()) world->CameraControl()->Release(id, data);
}

void WorldUI::Destroy() {
    if (!inited) return;
    inited = false;
    StopAllRoutines();
    if (Model* model = Controller::Model()) {
        QuestManager& quests = model->QuestManager();
        for (QuestEvent* event : {&quests.OnTaskComplete, &quests.OnTaskActivate, &quests.OnTaskViewed})
            event->Remove(this, &WorldUI::OnTasksChange);
        model->Inventory().OnInventoryChange.Remove(this, &WorldUI::OnInventoryChange);
        model->OnWheelChange.Remove(this, &WorldUI::OnWheelChange);
    }
    // TODO: unfollow the trades, offers and achievements events; return the offer buttons.
    if (shade) {
        engine::Tween::KillTarget(*shade);
        shade->GetNode().SetActive(false);
    }
    world.Reset();
    if (current.Get() == this) current.Reset();
}

void WorldUI::OnDestroy() {
    Destroy();
}

void OrrinFinder::Describe(engine::Description<OrrinFinder>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("arrow", &OrrinFinder::arrow);
    type.Field("cameraUI", &OrrinFinder::cameraUI);
}
ENGINE_REGISTER(OrrinFinder);

void OrrinFinder::SetCharacter(engine::Node* character) {
    orrin = character;
    if (arrow) arrow->GetNode().SetActive(false);
    prevVisible = false;
}

} // namespace brindlemoor
