/*
 * Registers the common base of the settings panels, which describes no fields.
 */
#include "presentation/dialogs/SettingsPanel.h"

#include "engine/core/Description.h"

namespace brindlemoor {

void SettingsPanel::Describe(engine::Description<SettingsPanel>& /*type*/) {}
ENGINE_REGISTER(SettingsPanel);

} // namespace brindlemoor
