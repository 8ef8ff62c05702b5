// The cover over every scene change: one loader at a time, of the style the scene opener asks for. The music is
// stopped while it is up and starts again, with the surroundings, when the new scene is ready.
#pragma once

#include "app/SceneData.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace brindlemoor {

class LoadingBase;

/// The loaders are pooled under the screen's own node, each under the name of its class: "LoadingPostits",
/// "LoadingFade", "LoadingTransition" and "LoadingSplash".
class LoadingScreen : public engine::Component {
public:
    using LoadingStyle = brindlemoor::LoadingStyle;

    static void Describe(engine::Description<LoadingScreen>& type);

    /// Covers the screen with a loader of the style. A loader still up goes back at once, without its closing part.
    void StartLoading(LoadingStyle style);
    /// Starts the surroundings and the music again, and lets the loader close.
    void EndLoading(bool instant);
    /// A loader is up and its opening or closing part plays.
    bool InProgress() const;
    /// NONE while no loader is up.
    LoadingStyle LoaderStyle() const;
    /// Moves the splash's bar; other loaders have none.
    void AnimateValue(float value);
    void PrintDebug(std::string_view /*message*/) {}
    /// A loader has closed: it goes back to the pool.
    void OnLoadingEnd(LoadingBase* loader);

    LoadingBase* ActiveLoader() const;
    engine::Camera* LoadingCamera() const;

private:
    engine::Ref<engine::Camera> cameraLoading;
    engine::Ref<LoadingBase> activeLoader;
};

} // namespace brindlemoor
