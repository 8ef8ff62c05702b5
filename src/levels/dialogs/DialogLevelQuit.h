// Asks before a running level is left, warning that it costs a life unless invincibility runs.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace brindlemoor {

class Localize;

class DialogLevelQuit : public DialogBase {
public:
    static void Describe(engine::Description<DialogLevelQuit>& type);

    using DialogBase::Init;

    void Init(std::function<void()> confirm);
    /// Runs what confirming does, once.
    void OnConfirmClick();
    void Destroy() override;

private:
    std::function<void()> callbackConfirm;
    engine::Ref<Localize> text;
};

} // namespace brindlemoor
