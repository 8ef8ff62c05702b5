// The world camera's part in the chapter's progress scene: its clips widen or narrow the camera's view by a
// multiple of the field of view it had when it was handed over, and the chapter's name and description are shown.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class ClipPlayer;
class Label;
} // namespace engine

namespace brindlemoor {

class ChapterProgressCameraControl : public engine::Component {
public:
    static void Describe(engine::Description<ChapterProgressCameraControl>& type);

    /// Shows the current world's title and description.
    void Init();
    /// Takes the camera whose view the clips change, and its field of view as the one they multiply.
    void SetWorldCamera(engine::Camera* newWorldCamera);
    /// The header goes away, or comes back, animated.
    void HideUI();
    void ShowUI();

    engine::Camera* WorldCamera() const;
    float DefaultFov() const { return defaultFov; }

    /// Both are animated by the scene's clips.
    float fovMultiplier = 1;
    bool active = false;

protected:
    void OnStart() override;
    void Update() override;

private:
    engine::Ref<engine::Label> chapterNameText;
    engine::Ref<engine::Label> chapterDescriptionText;
    engine::Ref<engine::Camera> worldCamera;
    float defaultFov = 0;
    float _oldFovMultiplier = 0;
    engine::Ref<engine::ClipPlayer> transition;
};

} // namespace brindlemoor
