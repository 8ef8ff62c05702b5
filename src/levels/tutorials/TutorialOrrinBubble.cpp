/*
 * Keeps a live portrait running just while the component is enabled: enabling spawns the character
 * and renders it through the scene camera into the icon, and disabling releases it.
 */
#include "levels/tutorials/TutorialOrrinBubble.h"

#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"

namespace brindlemoor {

void TutorialOrrinBubble::Describe(engine::Description<TutorialOrrinBubble>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("icon", &TutorialOrrinBubble::icon);
    type.Field("sceneCamera", &TutorialOrrinBubble::sceneCamera);
    type.Field("scene", &TutorialOrrinBubble::scene);
    type.Field("objectHolder", &TutorialOrrinBubble::objectHolder);
}
ENGINE_REGISTER(TutorialOrrinBubble);

void TutorialOrrinBubble::OnEnable() {
    portrait.SpawnCharacter("ChatOrrin", objectHolder.Get(), "REGULAR", nullptr);
    portrait.TakeTexture(scene.Get(), sceneCamera.Get(), icon.Get(), PORTRAIT_PIXELS, nullptr, false);
}

// Pairs with OnEnable, so each time the bubble shows again it starts from a newly spawned
// character.
void TutorialOrrinBubble::OnDisable() {
    portrait.Release(sceneCamera.Get(), icon.Get());
}

} // namespace brindlemoor
