// A task costs more notes than the player holds: the dialog sends the player off to earn them in a level.
#pragma once

#include "economy/resources/ResourceValue.h"
#include "presentation/dialogs/DialogBase.h"

namespace brindlemoor {

class DialogStarsMissing : public DialogBase {
public:
    static void Describe(engine::Description<DialogStarsMissing>& type);

    using DialogBase::Init;
    void Init(const ResourceValue& missing);
    void OnPlayClick();
    void OnCancelClick();
    void OnShadeClick() override {}
};

} // namespace brindlemoor
