/*
 * Brings the services up once and keeps the one registered controller that the static accessors
 * read. OnCreate registers it and applies the stored quality, and the answer of the dependency
 * check starts InitSequence. That routine initialises the services in order over several frames,
 * moves the bar along and ends by opening the active world. Until then Update ignores the back
 * key.
 */
#include "app/Controller.h"

#include "app/Cacher.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/Preload.h"
#include "app/TextureCacher.h"
#include "app/WebClient.h"
#include "engine/audio/AudioBankLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "engine/system/Input.h"
#include "engine/system/Preferences.h"
#include "online/analytics/Analytics.h"
#include "online/analytics/AnalyticsEvents.h"
#include "online/analytics/Session.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/loading/LoadingScreen.h"
#include "presentation/localization/Localization.h"
#include "services/AnalyticsPlatform.h"

namespace brindlemoor {
namespace {

// Set by the first controller that gets through OnCreate, and reset only when that same one is
// destroyed; the end of a duplicate leaves it alone.
engine::Ref<Controller> instance;

constexpr int DEFAULT_QUALITY = static_cast<int>(GraphicsQuality::HIGH);

} // namespace

void Controller::Describe(engine::Description<Controller>& type) {
    type.Field("model", &Controller::model);
    type.Field("analytics", &Controller::analytics);
    type.Field("cacher", &Controller::cacher);
    type.Field("textureCacher", &Controller::textureCacher);
    type.Field("web", &Controller::web);
    type.Field("dialogView", &Controller::dialogView);
    type.Field("headerUI", &Controller::headerUI);
    type.Field("audioManager", &Controller::audioManager);
    type.Field("localization", &Controller::localization);
    type.Field("loadingScreen", &Controller::loadingScreen);
    type.Field("device_is_iphoneX", &Controller::device_is_iphoneX);
}
ENGINE_REGISTER(Controller);

Controller* Controller::Instance() {
    return instance.Get();
}

// Takes a pointer to one of the Ref members, so one body serves most accessors. Its return type is
// deduced, so the definition has to stay above the functions that call it.
template <typename Member>
auto Controller::Service(Member member) {
    const Controller* controller = Instance();
    return controller ? (controller->*member).Get() : nullptr;
}

Model* Controller::Model() {
    return Service(&Controller::model);
}

// Even with a controller this is null until InitSequence has built the session, after the bar
// reaches 0.25.
Session* Controller::Session() {
    const Controller* controller = Instance();
    return controller ? controller->session.get() : nullptr;
}

Analytics* Controller::Analytics() {
    return Service(&Controller::analytics);
}

Cacher* Controller::Cacher() {
    return Service(&Controller::cacher);
}

TextureCacher* Controller::TextureCacher() {
    return Service(&Controller::textureCacher);
}

WebClient* Controller::Web() {
    return Service(&Controller::web);
}

DialogView* Controller::DialogView() {
    return Service(&Controller::dialogView);
}

HeaderUI* Controller::HeaderUI() {
    return Service(&Controller::headerUI);
}

AudioManager* Controller::AudioManager() {
    return Service(&Controller::audioManager);
}

Localization* Controller::Localization() {
    return Service(&Controller::localization);
}

LoadingScreen* Controller::Loading() {
    return Service(&Controller::loadingScreen);
}

// Goes through the boot object instead of the controller, so it can answer before a controller is
// registered.
IAPStore* Controller::IAP() {
    const Preload* preload = Preload::Instance();
    return preload ? preload->IAP() : nullptr;
}

void Controller::OnCreate() {
    if (!Preload::Instance()) {
        // Started in a later scene: the start-up begins at its beginning.
        engine::Scenes::Load("PreloadScene");
        return;
    }
    // A second controller stops here: it starts no services, and its inited stays false, so its
    // Update does nothing either.
    if (instance) return;
    instance = this;
    dlcPlatform = "macos";
    // The quality starts as AUTO, which SetQuality never keeps, so this first call always counts
    // as a change and applies the stored level.
    SetQuality(RestoredAtStart(Prefs().GetInt("Quality", DEFAULT_QUALITY)));
    engine::Scenes::KeepAcrossLoads(GetNode());
    engine::SetScreenMaySleep(true);

    // Both outcomes start the sequence; an unavailable dependency is only logged and does not hold
    // up the game.
    services::AnalyticsPlatform::Get().CheckAndFixDependencies(*this, [this](services::DependencyStatus status) {
        if (status != services::DependencyStatus::AVAILABLE)
            engine::LogError("Could not resolve all Firebase dependencies: {}", "UNAVAILABLE");
        else
            engine::LogInfo("Firebase available");
        initRoutine = StartRoutine(InitSequence());
    });
}

void Controller::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// The value is kept even without a loading screen, so LoadingBar() still answers.
void Controller::SetBar(float value) {
    loadingBar = value;
    if (loadingScreen) loadingScreen->AnimateValue(value);
}

engine::Routine Controller::InitSequence() {
    co_await engine::NextFrame{};
    if (cacher) cacher->Init();
    // The buses, the named sounds and the splash's jingle come before the splash.
    if (auto* banks = GetComponent<engine::AudioBankLoader>()) banks->Load();
    if (loadingScreen) {
        loadingScreen->StartLoading(LoadingStyle::SPLASH);
        // The screen is checked again on each poll, so the wait also ends if it goes away
        // meanwhile.
        co_await engine::While([this] { return loadingScreen && loadingScreen->InProgress(); });
    }
    // Taken after the splash's wait, so the time reported below leaves that out.
    const double started = engine::Time::UnscaledElapsed();

    SetBar(0.05f);
    if (dialogView) dialogView->Init();
    SetBar(0.10f);
    // TODO: TutorialManagerUI.Init (levels/tutorials) and NotificationManager.Init (online/notifications).
    SetBar(0.15f);
    // TODO: SocialManager.Init (online/social), then NotificationManager.ClearAll.
    SetBar(0.20f);
    // TODO: GameServicesManager.Init (online/achievements).
    SetBar(0.25f);
    // Gives up a frame in the middle of the start-up, so the bar can be drawn before the heavier
    // steps go on.
    co_await engine::NextFrame{};
    session = std::make_unique<brindlemoor::Session>();
    SetBar(0.30f);
    if (analytics) analytics->Init();
    SetBar(0.35f);
    SetBar(0.40f);
    // TODO: AchievementsManager.Init (online/achievements).
    SetBar(0.45f);
    if (audioManager) {
        audioManager->Init();
        audioManager->LoadBusses();
    }
    SetBar(0.50f);
    // TODO: PlayfabManager.Init (online/backend), which starts the login, right before the model.
    if (model) model->Init();
    SetBar(0.55f);
    if (localization) localization->Init();
    SetBar(0.60f);
    if (headerUI) headerUI->Init();
    SetBar(0.70f);
    // TODO: PerformanceMonitor.Init (tools/debug).
    SetBar(0.75f);
    // TODO: AdsManager.Init (economy/ads).
    SetBar(0.80f);
    // Ends only once a model exists and has its levels. Nothing below suspends again, which is why
    // the last line can use the model unchecked.
    co_await engine::Until([this] { return model && model->LevelsLoaded(); });
    SetBar(0.85f);
    if (localization) localization->LoadUILocalization();
    SetBar(1.0f);

    // Seconds to whole milliseconds, cut rather than rounded: 2.3456 s is reported as 2345.
    const auto elapsedMs = static_cast<int>((engine::Time::UnscaledElapsed() - started) * 1000);
    LoadingEnds(elapsedMs, LoadingEnds::TYPE_START).Send();
    // Zero percent is a real result and is reported too. Setting -1 afterwards keeps it from being
    // sent twice.
    if (introProgress >= 0) {
        engine::LogInfo("Reporting Intro video progress: {}", introProgress);
        IntroProgress(introProgress).Send();
        introProgress = -1;
        TutorialStep(0).Send();
    }
    // From here on Update passes back presses on and Reload is accepted.
    inited = true;
    // IsInitial makes OpenWorld remember no world left behind, so a package that fails falls back
    // to the new-game world if its own scene is absent. Style NONE starts no second cover; the
    // splash is still up and goes when the scene is ready.
    OpenWorld(model->ActiveWorld(), LoadingStyle::NONE, {.IsVisit = false, .IsFromGame = false, .IsInitial = true});
}

void Controller::Update() {
    if (!inited || !engine::Engine::Exists()) return;
    for (const auto& event : engine::Engine::Get().GetInput().Events()) {
        // Holding the key down counts once, and several presses within one frame raise a single
        // event.
        if (event.kind == engine::InputKind::KEY_DOWN && event.key == engine::Key::BACK && !event.repeat) {
            OnBackPress.Raise();
            break;
        }
    }
}

void Controller::SetQuality(GraphicsQuality value) {
    const GraphicsQuality old = quality;
    quality = value == GraphicsQuality::AUTO ? GraphicsQuality::HIGH : value;
    // Saved before the comparison, so choosing AUTO while at HIGH writes HIGH again but applies
    // nothing and raises no event.
    Prefs().SetInt("Quality", static_cast<int>(quality));
    Prefs().Save();
    if (quality == old) return;
    if (const auto row = RowOf(quality)) {
        engine::Time::SetTargetFrameRate(row->targetFrameRate);
        engine::ShadowMap::SetQuality(row->hardShadows ? engine::ShadowQuality::HARD : engine::ShadowQuality::OFF);
        // The two keywords work as a pair: one goes on as the other goes off, so shaders do not
        // keep the previous level's choice.
        engine::Shader::SetGlobalKeyword(row->keywordOn, true);
        engine::Shader::SetGlobalKeyword(row->keywordOff, false);
    }
    // Raised last, so listeners find the new level already in force.
    OnQualityUpdate.Raise();
}

void Controller::QualityDowngrade() {
    // Also stores the lower level, so it becomes the saved preference for the next start. Should
    // Downgrade return the current level, no event follows.
    SetQuality(Downgrade(quality));
    engine::LogInfo("$Controller# Quality downgrade to: {}", NameOf(quality));
}

GameSceneData Controller::FetchGameSceneData() {
    // Leaves a default record behind, so a second call gets empty data; the world's record below
    // works the same way.
    return std::exchange(gameSceneData, {});
}

WorldSceneData Controller::FetchWorldSceneData() {
    return std::exchange(worldSceneData, {});
}

} // namespace brindlemoor
