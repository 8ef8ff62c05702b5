/*
 * Stretches the notes page over its parent during setup and lets the play button close the page
 * and start play, but only while the dialog is open.
 */
#include "quests/book/DialogNotes.h"

#include "engine/core/Description.h"
#include "engine/ui/RectTransform.h"
#include "quests/book/BookWorld.h"

namespace brindlemoor {

void DialogNotes::Describe(engine::Description<DialogNotes>& type) {
    type.Base<DialogBase>();
    type.Operation("OnPlayClick", &DialogNotes::OnPlayClick);
}
ENGINE_REGISTER(DialogNotes);

void DialogNotesDummy::Describe(engine::Description<DialogNotesDummy>& type) {
    type.Operation("OnShowEnd", &DialogNotesDummy::OnShowEnd);
}
ENGINE_REGISTER(DialogNotesDummy);

void DialogNotes::Init() {
    if (engine::RectTransform* rect = rectTransform()) {
        // Anchors on the parent's corners with a zero size delta make the page exactly as large as
        // its parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    DialogBase::Init();
}

void DialogNotes::OnPlayClick() {
    if (State() != DialogState::OPEN) return;
    Hide();
    BookWorld::Play();
}

} // namespace brindlemoor
