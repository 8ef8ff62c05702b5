/*
 * Hands a material the fold's target and progress. The progress is held twice: SetProgress writes
 * both the field and the material, Progress prefers the material's value, and the field serves
 * while there is no picture or material. SetPosition has to be called again when the picture or
 * the camera has moved, as nothing here follows them.
 */
#include "presentation/widgets/GenieItem.h"

#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/widgets/SubdividedRawImage.h"

namespace brindlemoor {

void GenieItem::Describe(engine::Description<GenieItem>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("viewCamera", &GenieItem::viewCamera);
    type.Field("image", &GenieItem::image);
    type.Property("progress", &GenieItem::Progress, &GenieItem::SetProgress);
    type.Operation("SetPosition", &GenieItem::SetPosition);
}
ENGINE_REGISTER(GenieItem);

void GenieItem::OnCreate() {
    if (!viewCamera)
        if (const DialogView* view = DialogView::Instance()) viewCamera = view->DialogCamera();
    progress = 0;
}

void GenieItem::SetPosition() {
    const engine::Camera* camera = viewCamera.Get();
    SubdividedRawImage* picture = image.Get();
    if (!camera || !picture || !picture->GetMaterial()) return;
    const glm::vec3 share = camera->WorldToViewportPoint(picture->GetNode().Position());
    // Viewport shares run from 0 to 1 across the view, so 0.75 across and 0.5 up become 0.5 and 0;
    // the depth is dropped.
    const glm::vec2 target = glm::vec2(share) * 2.0f - 1.0f;
    picture->GetMaterial()->SetVector(TARGET, {target, 0, 0});
    // Brings over a progress that was set before the material was there.
    picture->GetMaterial()->SetFloat(PROGRESS, progress);
}

float GenieItem::Progress() const {
    const SubdividedRawImage* picture = image.Get();
    if (!picture || !picture->GetMaterial()) return progress;
    return picture->GetMaterial()->Values().Float(PROGRESS).value_or(progress);
}

void GenieItem::SetProgress(float value) {
    progress = value;
    if (SubdividedRawImage* picture = image.Get(); picture && picture->GetMaterial())
        picture->GetMaterial()->SetFloat(PROGRESS, value);
}

} // namespace brindlemoor
