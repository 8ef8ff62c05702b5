/*
 * Puts one pooled loader at a time over the screen and takes it down again. StartLoading gives
 * back a loader still up, stops the music, turns the loading camera on and spawns the loader for
 * the style, listening to its OnFinished. EndLoading only asks that loader to close; the loader
 * then raises OnFinished, and OnLoadingEnd turns the camera off and returns it to the pool.
 * activeLoader ties these steps together, and the queries read nothing else about the loader.
 */
#include "presentation/loading/LoadingScreen.h"

#include "app/Controller.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/loading/LoadingBase.h"
#include "presentation/loading/LoadingSplash.h"

namespace brindlemoor {
namespace {

// NONE leaves the switch and gives an empty key, which StartLoading takes as "spawn nothing".
std::string_view PoolKey(LoadingStyle style) {
    switch (style) {
        case LoadingStyle::POSTITS: return "LoadingPostits";
        case LoadingStyle::FADE: return "LoadingFade";
        case LoadingStyle::TRANSITION: return "LoadingTransition";
        case LoadingStyle::SPLASH: return "LoadingSplash";
        case LoadingStyle::NONE: break;
    }
    return {};
}

std::string Written(const LoadingBase* loader) {
    return loader ? Harrowfen::Utils::PoolableText(*loader) : std::string("null");
}

} // namespace

void LoadingScreen::Describe(engine::Description<LoadingScreen>& type) {
    type.Field("cameraLoading", &LoadingScreen::cameraLoading);
}
ENGINE_REGISTER(LoadingScreen);

void LoadingScreen::StartLoading(LoadingStyle style) {
    if (LoadingBase* previous = activeLoader.Get()) {
        // Given back without its closing part: it must not report later as if it had finished.
        previous->OnFinished.Remove(this, &LoadingScreen::OnLoadingEnd);
        // Cleared before the spawn below, so that a style without a loader does not leave the old
        // one standing as active.
        activeLoader.Reset();
        previous->Destroy();
    }
    if (auto* audio = Controller::AudioManager()) audio->SetMusicPlayback(false);
    if (auto* camera = cameraLoading.Get()) camera->SetEnabled(true);

    // Init runs while the loader is not yet started, and its return value, not the spawned
    // pointer, becomes the active loader.
    if (const std::string_view key = PoolKey(style); !key.empty())
        if (auto* loader = Harrowfen::Utils::Pooler::Spawn<LoadingBase>(key, &GetNode())) activeLoader = loader->Init();
    LoadingBase* loader = activeLoader.Get();
    if (!loader) {
        OnLoadingEnd(nullptr);
        return;
    }
    engine::LogInfo("#PRELOAD#LoadingScreen.StartLoading: {}", Written(loader));
    loader->GetNode().SetActive(true);
    // Added before the loader starts, so that no finish is missed. Pooled loaders are used again,
    // so each Add here needs its Remove, either in OnLoadingEnd or at the top of this method.
    loader->OnFinished.Add(this, &LoadingScreen::OnLoadingEnd);
    loader->StartLoading(false);
}

void LoadingScreen::EndLoading(bool instant) {
    engine::LogInfo("#PRELOAD#LoadingScreen.EndLoading: {}", Written(activeLoader.Get()));
    if (auto* audio = Controller::AudioManager()) {
        audio->OnPlayEnviromental();
        audio->SetMusicPlayback(true);
    }
    // An instant close can raise OnFinished inside this call, so the loader may already be back in
    // the pool when it returns; do not use it afterwards.
    if (LoadingBase* loader = activeLoader.Get()) loader->EndLoading(instant);
}

LoadingBase* LoadingScreen::ActiveLoader() const {
    return activeLoader.Get();
}

engine::Camera* LoadingScreen::LoadingCamera() const {
    return cameraLoading.Get();
}

bool LoadingScreen::InProgress() const {
    const LoadingBase* loader = activeLoader.Get();
    return loader && loader->InProgress();
}

LoadingStyle LoadingScreen::LoaderStyle() const {
    const LoadingBase* loader = activeLoader.Get();
    return loader ? loader->Style() : LoadingStyle::NONE;
}

void LoadingScreen::AnimateValue(float value) {
    // The cast gives null both for another kind of loader and for no loader, so one test covers
    // both.
    if (auto* splash = dynamic_cast<LoadingSplash*>(activeLoader.Get())) splash->AnimateProgress(value);
}

void LoadingScreen::OnLoadingEnd(LoadingBase* loader) {
    engine::LogInfo("#PRELOAD#LoadingScreen.OnLoadingEnd: {}", Written(loader));
    if (!loader) return;
    loader->OnFinished.Remove(this, &LoadingScreen::OnLoadingEnd);
    loader->GetNode().SetActive(false);
    // Only the loader that is still the active one may switch the camera off; a different one is
    // just hidden and given back.
    if (loader == activeLoader.Get()) {
        if (auto* camera = cameraLoading.Get()) camera->SetEnabled(false);
        activeLoader.Reset();
    }
    loader->Destroy();
}

} // namespace brindlemoor
