// The base of the settings dialog's panels: each is shown with the dialog that holds it.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class DialogSettings;

class SettingsPanel : public engine::Component {
public:
    static void Describe(engine::Description<SettingsPanel>& type);

    virtual void Show(DialogSettings& dialog) = 0;
    virtual void Hide() = 0;
    /// The dialog goes back to its pool: the panel forgets it and is active again, as it was authored.
    virtual void Destroy() = 0;
};

} // namespace brindlemoor
