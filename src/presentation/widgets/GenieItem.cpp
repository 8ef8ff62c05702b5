#include "presentation/widgets/GenieItem.h"

#include "engine/core/Description.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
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
        if (const DialogView* view = DialogView::Instance()) viewCamera = view->DialogCanvas();
    progress = 0;
}

void GenieItem::SetPosition() {
    const engine::Canvas* canvas = viewCamera.Get();
    SubdividedRawImage* picture = image.Get();
    if (!canvas || !picture || !picture->GetMaterial()) return;
    const glm::ivec4 viewport = canvas->Viewport();
    if (viewport.z <= 0 || viewport.w <= 0) return;
    const glm::vec2 pixel = canvas->WorldToScreen(picture->GetNode().Position());
    const glm::vec2 share = (pixel - glm::vec2(viewport.x, viewport.y)) / glm::vec2(viewport.z, viewport.w);
    const glm::vec2 target = share * 2.0f - 1.0f;
    picture->GetMaterial()->SetVector(TARGET, {target, 0, 0});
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
