// Opening scenes: one at a time, each covered by the loading screen, the current scene's controller torn down
// first, and a small record handed to the scene that starts.
#include <string>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/WebClient.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "foundation/utils/Pooler.h"
#include "levels/play/ControllerLocal.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/loading/LoadingScreen.h"
#include "presentation/localization/Localization.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

constexpr std::string_view WORLD_UI_SCENE = "WorldUIScene";
constexpr std::string_view GAME_SCENE = "GameScene";
constexpr std::string_view INTRO_SCENE = "IntroScene";
/// Where a mounted package's own files can be listed.
constexpr std::string_view PACKAGE_INDEX = "packages";

bool SceneExists(std::string_view name) {
    return engine::resources::Exists(fmt::format("scenes/{}.xml", name));
}

/// The file name of a path, without folder and extension.
std::string Stem(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string PackageAddress(const WorldDefinition& world, std::string_view platform) {
    try {
        return fmt::format(fmt::runtime(world.sceneAssetBundle), platform);
    } catch (const fmt::format_error&) {
        return world.sceneAssetBundle;
    }
}

} // namespace

void Controller::OpenWorld(std::shared_ptr<const WorldDefinition> world, LoadingStyle style, WorldSceneData data) {
    if (!world || IsOpeningScene() || !model) return;
    worldSceneData = data;
    // The world left behind, should the new one fail to come.
    auto left = data.IsInitial ? nullptr : model->CurrentWorld();
    model->SetCurrentWorld(*world);
    if (world->usetAssetBundle && !world->sceneAssetBundle.empty())
        openSceneRoutine = StartRoutine(OpenWorldFromPackage(world, std::move(left), style));
    else
        openSceneRoutine = StartRoutine(OpenWorldPlain(world, style));
}

void Controller::OpenGame(std::shared_ptr<const WorldDefinition> world, LoadingStyle style, GameSceneData data) {
    if (!world || IsOpeningScene()) return;
    gameSceneData = std::move(data);
    openSceneRoutine = StartRoutine(OpenGameScene(style));
}

void Controller::OpenIntro(LoadingStyle style) {
    if (IsOpeningScene()) return;
    openSceneRoutine = StartRoutine(OpenIntroScene(style));
}

void Controller::Reload() {
    if (!inited || !model) return;
    if (dialogView) dialogView->Clear(true);
    // The header follows the resources and the tick of the model that goes: it lets go of them first and
    // binds to the new ones once they exist.
    if (headerUI) headerUI->UnbindResources();
    model->Destroy();
    model->Init();
    if (headerUI) headerUI->BindResources();
    if (audioManager) audioManager->BindTick();
    OpenWorld(model->CurrentWorld(), LoadingStyle::FADE, {});
}

engine::Routine Controller::Cover(LoadingStyle style) {
    if (style == LoadingStyle::NONE || style == LoadingStyle::SPLASH || !loadingScreen) co_return;
    loadingScreen->StartLoading(style);
    co_await engine::While([this] { return loadingScreen && loadingScreen->InProgress(); });
}

void Controller::TearDown() {
    if (auto* local = ControllerLocal::Instance()) local->Destroy();
}

void Controller::UnloadPackage() {
    if (currentAsestBundle.empty()) return;
    engine::resources::UnmountPackage(currentAsestBundle);
    engine::resources::UnmountPackage(currentAsestBundle + "-index");
    currentAsestBundle.clear();
}

void Controller::LoadQuestTexts() {
    const auto world = model ? model->CurrentWorld() : nullptr;
    if (!world || !localization) return;
    localization->LoadQuestLocalization(*world, false);
}

void Controller::Uncover() {
    // The splash left by the start-up ends with a full bar.
    if (loadingScreen && loadingScreen->LoaderStyle() == LoadingStyle::SPLASH) SetBar(1.0f);
    loadingBar = 1.0f;
    if (loadingScreen) loadingScreen->EndLoading(false);
}

engine::Routine Controller::LoadScene(std::string name, bool additive) {
    const engine::SceneLoad load =
        engine::Scenes::Load(name, additive ? engine::LoadMode::ADDITIVE : engine::LoadMode::SINGLE);
    co_await engine::Until([load] { return load.IsDone() || load.Failed(); });
}

engine::Routine Controller::LoadWorldScenes(std::string scene) {
    co_await LoadScene(std::move(scene), false);
    // A content folder without the world's interface scene (a test's, say) opens the world without it.
    if (SceneExists(WORLD_UI_SCENE)) co_await LoadScene(std::string(WORLD_UI_SCENE), true);
    // The dialogs that a first tap opens read their templates and pictures now, one a frame behind the loader,
    // and not in the frame of the tap.
    while (Harrowfen::Utils::Pooler::WarmNext()) co_await engine::NextFrame{};
}

engine::Routine Controller::OpenWorldPlain(std::shared_ptr<const WorldDefinition> world, LoadingStyle style) {
    co_await Cover(style);
    UnloadPackage();
    TearDown();
    if (dialogView) {
        dialogView->Clear(true);
        dialogView->ClearFlights();
    }
    LoadQuestTexts();
    co_await LoadWorldScenes(world->worldScene);
    Uncover();
}

engine::Routine Controller::OpenWorldFromPackage(std::shared_ptr<const WorldDefinition> world,
                                                 std::shared_ptr<const WorldDefinition> left, LoadingStyle style) {
    co_await Cover(style);
    TearDown();
    LoadQuestTexts();
    UnloadPackage();

    const std::string address = PackageAddress(*world, dlcPlatform);
    engine::LogInfo("#AssetBundles# Load AssetBundle {}", address);
    auto request = WebClient::Get(address);
    if (request) co_await engine::Until([&request] { return request->Done(); });
    const std::string name = "world-" + world->id;
    const std::string index = fmt::format("{}/{}", PACKAGE_INDEX, world->id);
    // Mounted twice: over the content, where scenes and their assets are found, and in a folder of its own,
    // where its own files can be told apart from the shipped ones.
    const bool mounted = request && request->Response().Ok() && !request->Response().body.empty() &&
                         engine::resources::MountPackage(name, request->Response().body) &&
                         engine::resources::MountPackage(name + "-index", request->Response().body, index);
    request.reset();

    if (!mounted) {
        engine::resources::UnmountPackage(name);
        engine::LogError("#AssetBundles# Failed to load AssetBundle!");
        // Never leave the player on a loader: the world's own scene, else the world left behind, else the start.
        std::shared_ptr<const WorldDefinition> fallback = world;
        if (!SceneExists(world->worldScene)) {
            fallback = left ? left : model->GetWorld(Model::NEW_GAME_WORLD);
            if (fallback) {
                model->SetCurrentWorld(*fallback);
                LoadQuestTexts();
            }
        }
        if (fallback && SceneExists(fallback->worldScene)) co_await LoadWorldScenes(fallback->worldScene);
        Uncover();
        co_return;
    }

    engine::LogInfo("#AssetBundles# Asset bundles loaded");
    currentAsestBundle = name;
    const auto scenes = engine::resources::ListRecursive(fmt::format("{}/scenes", index), ".xml");
    if (!scenes.empty()) {
        const std::string scene = Stem(scenes.front());
        engine::LogInfo("#AssetBundles# Scene Name: {}", scene);
        co_await LoadWorldScenes(scene);
    } else if (SceneExists(WORLD_UI_SCENE)) {
        co_await LoadScene(std::string(WORLD_UI_SCENE), true);
    }
    Uncover();
}

engine::Routine Controller::OpenGameScene(LoadingStyle style) {
    UnloadPackage();
    const double started = engine::Time::UnscaledElapsed();
    if (style != LoadingStyle::NONE && loadingScreen) {
        if (loadingScreen->LoaderStyle() == LoadingStyle::SPLASH) {
            SetBar(1.0f);
            loadingScreen->EndLoading(true);
        }
        loadingScreen->StartLoading(style);
        co_await engine::While([this] { return loadingScreen && loadingScreen->InProgress(); });
    }
    // Under the cover, so that the dialog the player left and its coins go out of sight rather than in one frame.
    if (dialogView) {
        dialogView->Clear(true);
        dialogView->ClearFlights();
    }
    if (audioManager) audioManager->OnPauseEnviromental();
    TearDown();
    co_await LoadScene(std::string(GAME_SCENE), false);
    // Shipped assets that nothing holds any more are released as their last holder lets go.
    Uncover();
    const auto elapsedMs = static_cast<int>((engine::Time::UnscaledElapsed() - started) * 1000);
    LoadingEnds(elapsedMs, LoadingEnds::TYPE_LEVEL).Send();
}

engine::Routine Controller::OpenIntroScene(LoadingStyle style) {
    UnloadPackage();
    co_await Cover(style);
    TearDown();
    if (audioManager) audioManager->OnPauseEnviromental();
    co_await LoadScene(std::string(INTRO_SCENE), false);
    Uncover();
}

} // namespace brindlemoor
