/*
 * Switches a tab between its chosen and unchosen look in two ways: directly, by toggling the two
 * faces and the label colour, or by playing a clip. The chosen flag is stored either way, even
 * when a face, label or clip player is absent.
 */
#include "quests/book/BookTab.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void BookTab::Describe(engine::Description<BookTab>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("back", &BookTab::back);
    type.Field("backActive", &BookTab::backActive);
    type.Field("text", &BookTab::text);
    type.Field("textSelected", &BookTab::textSelected);
    type.Field("textDeselected", &BookTab::textDeselected);
    type.Field("panelType", &BookTab::panelType);
    type.Field("_animation", &BookTab::_animation);
}
ENGINE_REGISTER(BookTab);

void BookTab::SetSelected(bool value, bool first) {
    selected = value;
    // The two ways do not mix: the direct one starts no clip, and the other leaves faces and
    // colour to the clip.
    if (first) {
        if (engine::Node* node = back.Get()) node->SetActive(!value);
        if (engine::Node* node = backActive.Get()) node->SetActive(value);
        if (engine::Label* label = text.Get() ? text->textObject() : nullptr)
            label->SetColor(value ? textSelected : textDeselected);
    } else if (engine::ClipPlayer* clips = _animation.Get()) {
        clips->Play(value ? CLIP_SELECT : CLIP_DESELECT);
    }
}

} // namespace brindlemoor
