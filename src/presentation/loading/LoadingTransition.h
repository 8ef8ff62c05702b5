// The loader from one world to another: the world zooms away behind a card with the next chapter's name.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "presentation/loading/LoadingBase.h"

namespace engine {
class Camera;
class ClipPlayer;
class Image;
class Label;
} // namespace engine

namespace brindlemoor {

/// The clips drive `active` and `fovMultiplier`: while active, the world's camera sees at the multiple of the field
/// of view it had when the part began. Their events hide and show the world header.
class LoadingTransition : public LoadingBase {
public:
    static constexpr std::string_view ANIM_START = "LoadingTransitionStart";
    static constexpr std::string_view ANIM_END = "LoadingTransitionEnd";

    static void Describe(engine::Description<LoadingTransition>& type);

    void StartLoading(bool instant) override;
    void EndLoading(bool instant) override;

    /// Clip events: the world header goes, or comes back, animated when `animate` is above 0.
    void HideUI(int animate);
    void ShowUI(int animate);

    engine::Camera* WorldCamera() const;
    void SetWorldCamera(engine::Camera* camera);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<engine::Label> chapterNameText;
    engine::Ref<engine::Label> chapterDescriptionText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Camera> worldCamera;
    float defaultFov = 0;
    bool active = false;
    float fovMultiplier = 1;
    float oldFovMultiplier = 0;
};

} // namespace brindlemoor
