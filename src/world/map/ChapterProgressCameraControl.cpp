/*
 * Scales the world camera's field of view by an animated multiplier and fills in the chapter's
 * texts. SetWorldCamera has to come first, as it supplies both the camera and the base that the
 * multiplier applies to. Update then writes to the camera only when the multiplier differs from
 * the last one applied.
 */
#include "world/map/ChapterProgressCameraControl.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/RightToLeftText.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {

void ChapterProgressCameraControl::Describe(engine::Description<ChapterProgressCameraControl>& type) {
    type.Field("chapterNameText", &ChapterProgressCameraControl::chapterNameText);
    type.Field("chapterDescriptionText", &ChapterProgressCameraControl::chapterDescriptionText);
    type.Field("worldCamera", &ChapterProgressCameraControl::worldCamera);
    type.Field("defaultFov", &ChapterProgressCameraControl::defaultFov);
    type.Field("fovMultiplier", &ChapterProgressCameraControl::fovMultiplier);
    type.Field("active", &ChapterProgressCameraControl::active);
    type.Field("transition", &ChapterProgressCameraControl::transition);
    type.Operation("Init", &ChapterProgressCameraControl::Init);
    type.Operation("HideUI", &ChapterProgressCameraControl::HideUI);
    type.Operation("ShowUI", &ChapterProgressCameraControl::ShowUI);
}
ENGINE_REGISTER(ChapterProgressCameraControl);

engine::Camera* ChapterProgressCameraControl::WorldCamera() const {
    return worldCamera.Get();
}

void ChapterProgressCameraControl::OnStart() {
    // Takes the starting multiplier as already applied, so the camera keeps its own view until a
    // clip changes the value.
    _oldFovMultiplier = fovMultiplier;
}

void ChapterProgressCameraControl::Init() {
    const Model* model = Controller::Instance() ? Controller::Model() : nullptr;
    const auto world = model ? model->CurrentWorld() : nullptr;
    // Without a controller, a model or a current world the labels keep the text they have.
    if (!world) return;
    const Localization* texts = Controller::Localization();
    // Without localization the texts are shown left to right.
    const bool rightToLeft = texts && texts->RightToLeft();
    if (engine::Label* label = chapterNameText.Get()) ShowText(*label, world->LoadingTitle(), rightToLeft);
    if (engine::Label* label = chapterDescriptionText.Get()) ShowText(*label, world->LoadingDescription(), rightToLeft);
}

void ChapterProgressCameraControl::SetWorldCamera(engine::Camera* newWorldCamera) {
    worldCamera = newWorldCamera;
    // The base is read once here, before any multiplying, so repeated changes do not build up.
    // Passing null drops the camera but keeps the last base.
    if (newWorldCamera) defaultFov = newWorldCamera->FieldOfView();
}

void ChapterProgressCameraControl::HideUI() {
    // Does nothing when there is no controller or no header.
    if (auto* header = Controller::Instance() ? Controller::HeaderUI() : nullptr) header->SetVisiblity(false, true);
}

void ChapterProgressCameraControl::ShowUI() {
    if (auto* header = Controller::Instance() ? Controller::HeaderUI() : nullptr) header->SetVisiblity(true, true);
}

void ChapterProgressCameraControl::Update() {
    engine::Camera* camera = worldCamera.Get();
    // A change made while inactive is not recorded as applied, so it takes effect in the first
    // active frame. The exact comparison is enough, because the old value is a plain copy.
    if (!active || !camera || fovMultiplier == _oldFovMultiplier) return;
    // Always computed from the base and not from the current view: 60 degrees at 1.2 gives 72, and
    // back at 1 gives 60 again.
    camera->SetFieldOfView(fovMultiplier * defaultFov);
    _oldFovMultiplier = fovMultiplier;
}

} // namespace brindlemoor
