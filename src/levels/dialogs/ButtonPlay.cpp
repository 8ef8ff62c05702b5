/*
 * Gives a clone of the play button the model's current level id, set on the clone's own label.
 */
#include "levels/dialogs/ButtonPlay.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void ButtonPlay::Describe(engine::Description<ButtonPlay>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("text", &ButtonPlay::text);
}
ENGINE_REGISTER(ButtonPlay);

void ButtonPlay::OnCloned(engine::Node* clone) {
    ButtonPlay* copy = clone ? clone->GetComponent<ButtonPlay>() : nullptr;
    const Model* model = Controller::Model();
    // Without a copy or a model the clone keeps the text it was cloned with.
    if (!copy || !model) return;
    if (Localize* label = copy->text.Get()) label->SetParameters(model->CurrentLevelId());
}

} // namespace brindlemoor
