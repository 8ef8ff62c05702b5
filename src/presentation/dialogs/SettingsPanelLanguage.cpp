#include "presentation/dialogs/SettingsPanelLanguage.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "presentation/dialogs/DialogSettings.h"

namespace brindlemoor {

void SettingsPanelLanguage::Describe(engine::Description<SettingsPanelLanguage>& type) {
    type.Base<SettingsPanel>();
    type.Field("buttonHolder", &SettingsPanelLanguage::buttonHolder);
}
ENGINE_REGISTER(SettingsPanelLanguage);

void SettingsPanelLanguage::Show(DialogSettings& dialog) {
    GetNode().SetActive(true);
    dialog.SetTitle(TITLE_ID, TITLE);
    ClearButtons();
    languageButtons.reserve(BUTTON_CAPACITY);
    // TODO: for every language of Settings.supportedLanguages without `development`, in order, spawn a
    // LanguageButton (presentation/localization) under buttonHolder, Init it with the language and keep it, once
    // the button exists.
}

engine::Routine SettingsPanelLanguage::InitButtonsAsync() {
    ClearButtons();
    // TODO: the same buttons as Show, one a frame, once LanguageButton exists.
    co_return;
}

void SettingsPanelLanguage::ClearButtons() {
    languageButtons.clear();
}

void SettingsPanelLanguage::Hide() {
    GetNode().SetActive(false);
}

void SettingsPanelLanguage::Destroy() {
    GetNode().SetActive(true);
    ClearButtons();
}

} // namespace brindlemoor
