/*
 * Plays an opening and a closing clip around a change of world and turns the clips' fovMultiplier
 * into a zoom of the world's camera. StartLoading fills the card from the model's current world
 * and takes the camera of the world that is open; EndLoading takes the camera anew, as another
 * world may be open by then. LateUpdate applies the multiple while the clip holds `active` on.
 * inProgress is true while either clip plays, but only the closing one raises OnFinished.
 */
#include "presentation/loading/LoadingTransition.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/RightToLeftText.h"
#include "world/map/CameraControls.h"
#include "world/map/ControllerWorld.h"
#include "world/map/World.h"
#include "world/map/WorldDefinition.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {
namespace {

// The camera of the world that is open, if one is.
engine::Camera* OpenWorldCamera() {
    // Any link of this chain may be missing, and the result is then null, which both callers
    // accept.
    const ControllerWorld* local = ControllerWorld::Instance();
    const World* world = local ? local->World() : nullptr;
    const CameraControls* controls = world ? world->CameraControl() : nullptr;
    return controls ? controls->WorldCamera() : nullptr;
}

void Show(engine::Label* label, std::string_view text) {
    if (!label) return;
    // Without a Localization the text is laid out left to right.
    const Localization* texts = Controller::Localization();
    ShowText(*label, text, texts && texts->RightToLeft());
}

} // namespace

void LoadingTransition::Describe(engine::Description<LoadingTransition>& type) {
    type.Base<LoadingBase>();
    type.Field("animation", &LoadingTransition::animation);
    type.Field("chapterNameText", &LoadingTransition::chapterNameText);
    type.Field("chapterDescriptionText", &LoadingTransition::chapterDescriptionText);
    type.Field("icon", &LoadingTransition::icon);
    type.Field("active", &LoadingTransition::active);
    type.Field("fovMultiplier", &LoadingTransition::fovMultiplier);
    type.Operation("HideUI", &LoadingTransition::HideUI);
    type.Operation("ShowUI", &LoadingTransition::ShowUI);
}
ENGINE_REGISTER(LoadingTransition);

engine::Camera* LoadingTransition::WorldCamera() const {
    return worldCamera.Get();
}

void LoadingTransition::SetWorldCamera(engine::Camera* camera) {
    worldCamera = camera;
    // The camera's present field of view becomes the base of the zoom, so a camera should be
    // handed in before it is zoomed. Null stops the zoom, since LateUpdate then has no camera.
    if (camera) defaultFov = camera->FieldOfView();
}

void LoadingTransition::StartLoading(bool /*instant*/) {
    inProgress = true;
    const Model* model = Controller::Model();
    if (const auto world = model ? model->CurrentWorld() : nullptr) {
        Show(chapterNameText.Get(), world->LoadingTitle());
        Show(chapterDescriptionText.Get(), world->LoadingDescription());
        if (engine::Image* image = icon.Get()) {
            auto picture = world->icon.empty() ? nullptr : engine::Sprites::Find(world->icon);
            // A world without an icon, or with one that is not found, hides the image, so the card
            // does not show the picture of an earlier world.
            image->SetEnabled(picture != nullptr);
            if (picture) {
                image->SetSprite(std::move(picture));
                // After SetSprite, because the native size is that of the sprite just set.
                image->SetNativeSize();
            }
        }
    }
    // With no world open the camera set before stays, unlike in EndLoading, where null replaces
    // it.
    if (engine::Camera* camera = OpenWorldCamera()) SetWorldCamera(camera);
    if (auto* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::worldChange);
    // The end of the opening clip only clears inProgress. The card stays up until EndLoading is
    // called.
    StartRoutine(PlayAnimation(animation, std::string(ANIM_START), [this] { inProgress = false; }));
}

void LoadingTransition::EndLoading(bool /*instant*/) {
    inProgress = true;
    // The world just opened may have no camera to zoom: the card closes all the same.
    SetWorldCamera(OpenWorldCamera());
    StartRoutine(PlayAnimation(animation, std::string(ANIM_END), [this] {
        // Cleared before the event, because LoadingScreen gives the loader back to the pool while
        // handling it.
        inProgress = false;
        OnFinished.Raise(this);
    }));
}

void LoadingTransition::LateUpdate() {
    engine::Camera* camera = worldCamera.Get();
    // The field of view is written only when the multiple changes. oldFovMultiplier begins at 0,
    // so even the first value of 1 is applied. With a base of 60, a multiple of 1.5 sets 90.
    if (!active || !camera || fovMultiplier == oldFovMultiplier) return;
    camera->SetFieldOfView(fovMultiplier * defaultFov);
    oldFovMultiplier = fovMultiplier;
}

// Clip events of the transition: the world header leaves and comes back with it.
void LoadingTransition::HideUI(int animate) {
    if (auto* header = Controller::HeaderUI()) header->SetVisiblity(false, animate > 0);
}

void LoadingTransition::ShowUI(int animate) {
    if (auto* header = Controller::HeaderUI()) header->SetVisiblity(true, animate > 0);
}

} // namespace brindlemoor
