// The canyon's controller while the world map has none of its own: it starts the world's tick, shows the header
// and offers the back key to the dialogs.
#pragma once

#include "levels/play/ControllerLocal.h"

namespace brindlemoor {

class ControllerCanyon : public ControllerLocal {
public:
    static void Describe(engine::Description<ControllerCanyon>& type);

    void Init() override;
    void Destroy() override;

    /// The back key: the dialogs first; a key no dialog takes is left alone here.
    void OnBackPress();

private:
    bool following = false;
};

} // namespace brindlemoor
