// The application root: it keeps the long-lived services, brings them up in a fixed order behind the splash,
// opens one scene at a time and owns the graphics quality. Every other part reaches the services through its
// static accessors.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GraphicsQuality.h"
#include "app/SceneData.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class Analytics;
class Cacher;
class Model;
class Session;
class TextureCacher;
class WebClient;
class WorldDefinition;

// Services of the presentation shell and the online services, placed beside the controller once they exist.
class AchievementsManager;
class AdsManager;
class AudioManager;
class DialogView;
class GameServicesManager;
class HeaderUI;
class IAPStore;
class LoadingScreen;
class Localization;
class NotificationManager;
class PerformanceMonitor;
class PlayfabManager;
class SocialManager;
class TutorialManagerUI;

class Controller : public engine::Component {
public:
    static void Describe(engine::Description<Controller>& type);

    /// The registered controller, or none before the shell's scene exists.
    static Controller* Instance();

    // The services; each gives none without a controller (a test of one part, the end of a run).
    static brindlemoor::Model* Model();
    static brindlemoor::Session* Session();
    static brindlemoor::Analytics* Analytics();
    static brindlemoor::Cacher* Cacher();
    static brindlemoor::TextureCacher* TextureCacher();
    static brindlemoor::WebClient* Web();
    /// The store front end, which the boot object owns.
    static brindlemoor::IAPStore* IAP();
    static brindlemoor::AudioManager* AudioManager();
    static brindlemoor::Localization* Localization();
    static brindlemoor::LoadingScreen* Loading();
    static brindlemoor::DialogView* DialogView();
    static brindlemoor::HeaderUI* HeaderUI();
    // Not built yet: each answers none until its part of the game exists.
    static brindlemoor::PlayfabManager* Playfab() { return nullptr; }
    static brindlemoor::NotificationManager* Notifications() { return nullptr; }
    static brindlemoor::GameServicesManager* GameServices() { return nullptr; }
    static brindlemoor::AchievementsManager* AchievementsManager() { return nullptr; }
    static brindlemoor::SocialManager* SocialManager() { return nullptr; }
    static brindlemoor::SocialManager* Social() { return nullptr; }
    static brindlemoor::AdsManager* Ads() { return nullptr; }
    static brindlemoor::TutorialManagerUI* Tutorial() { return nullptr; }
    static brindlemoor::PerformanceMonitor* Performance() { return nullptr; }

    /// How far the first viewing of the intro got, in percent; -1 when there is nothing to report.
    static inline int introProgress = -1;

    bool Inited() const { return inited; }
    bool HasNotch() const { return device_is_iphoneX; }
    /// The name of this platform in the addresses of downloadable packages.
    const std::string& DlcPlatform() const { return dlcPlatform; }
    /// Where the splash's bar stands, from 0 to 1.
    float LoadingBar() const { return loadingBar; }

    GraphicsQuality Quality() const { return quality; }
    /// Stores the level (AUTO as HIGH) in the preferences and, when it changed, applies it and says so.
    void SetQuality(GraphicsQuality value);
    void QualityDowngrade();

    // Scene opening: one at a time; a request while one runs is dropped.
    void OpenWorld(std::shared_ptr<const WorldDefinition> world, LoadingStyle style, WorldSceneData data);
    void OpenGame(std::shared_ptr<const WorldDefinition> world, LoadingStyle style, GameSceneData data);
    void OpenIntro(LoadingStyle style);
    /// After boot only: the game state is read again from the save file and the current world reopened.
    void Reload();
    bool IsOpeningScene() const { return openSceneRoutine.IsRunning(); }
    /// Read and cleared by the scene that starts, so that it reaches no second scene.
    GameSceneData FetchGameSceneData();
    WorldSceneData FetchWorldSceneData();

    /// No log is collected: the debug console shows nothing.
    const std::string* GetLog() const { return nullptr; }
    void AddProfileEntry(std::string_view /*id*/) {}

    engine::Event<> OnUpdateLog;
    engine::Event<> OnBackPress;
    engine::Event<> OnQualityUpdate;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// A service of the controller, or none when there is no controller (a test of one part, the end of a run).
    template <typename Member>
    static auto Service(Member member);
    engine::Routine InitSequence();
    void SetBar(float value);

    engine::Routine OpenWorldPlain(std::shared_ptr<const WorldDefinition> world, LoadingStyle style);
    engine::Routine OpenWorldFromPackage(std::shared_ptr<const WorldDefinition> world,
                                         std::shared_ptr<const WorldDefinition> left, LoadingStyle style);
    engine::Routine OpenGameScene(LoadingStyle style);
    engine::Routine OpenIntroScene(LoadingStyle style);
    engine::Routine Cover(LoadingStyle style);
    engine::Routine LoadScene(std::string name, bool additive);
    engine::Routine LoadWorldScenes(std::string scene);
    void TearDown();
    void UnloadPackage();
    void LoadQuestTexts();
    void Uncover();

    engine::Ref<brindlemoor::Model> model;
    engine::Ref<brindlemoor::Analytics> analytics;
    engine::Ref<brindlemoor::Cacher> cacher;
    engine::Ref<brindlemoor::TextureCacher> textureCacher;
    engine::Ref<brindlemoor::WebClient> web;
    engine::Ref<brindlemoor::DialogView> dialogView;
    engine::Ref<brindlemoor::HeaderUI> headerUI;
    engine::Ref<brindlemoor::AudioManager> audioManager;
    engine::Ref<brindlemoor::Localization> localization;
    engine::Ref<brindlemoor::LoadingScreen> loadingScreen;
    bool device_is_iphoneX = false;

    std::unique_ptr<brindlemoor::Session> session;
    GraphicsQuality quality = GraphicsQuality::AUTO;
    engine::RoutineHandle openSceneRoutine;
    engine::RoutineHandle initRoutine;
    GameSceneData gameSceneData;
    WorldSceneData worldSceneData;
    std::string dlcPlatform;
    /// The downloaded package of the world shown, mounted as content.
    std::string currentAsestBundle;
    bool inited = false;
    float loadingBar = 0;
};

} // namespace brindlemoor
