// What notes are for, opened from the header's notes counter: a full-screen page whose play button starts the
// next level, as the world's play button does.
#pragma once

#include "presentation/dialogs/DialogBase.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class DialogNotes : public DialogBase {
public:
    static void Describe(engine::Description<DialogNotes>& type);

    void Init() override;
    /// Only while open: closes, then plays as the world's play button does.
    void OnPlayClick();
};

/// Marks where a dialog's opening may end without anything to do.
class DialogNotesDummy : public engine::Component {
public:
    static void Describe(engine::Description<DialogNotesDummy>& type);

    void OnShowEnd() {}
};

} // namespace brindlemoor
