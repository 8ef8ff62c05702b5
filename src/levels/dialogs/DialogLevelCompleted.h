// The "level complete" banner across the screen after a win. When it has gone the board's closing explosions
// start, and they open the win dialog.
#pragma once

#include <memory>

#include "presentation/dialogs/DialogBase.h"

namespace brindlemoor {

class LevelData;

class DialogLevelCompleted : public DialogBase {
public:
    static void Describe(engine::Description<DialogLevelCompleted>& type);

    using DialogBase::Init;

    void Init(std::shared_ptr<LevelData> level);
    void OnCloseClick();
    void OnShadeClick() override;
    void Hide() override;
    void Destroy() override;

protected:
    void OnShowEnd() override;
    void OnHideEnd() override;

private:
    std::shared_ptr<LevelData> level;
};

} // namespace brindlemoor
