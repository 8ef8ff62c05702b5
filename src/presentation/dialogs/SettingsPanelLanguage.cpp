/*
 * Fills the language panel with pooled buttons each time it is shown. Offered picks the languages,
 * AddButton spawns and records a button for each, and ClearButtons gives them back to the pool.
 * Hide only switches the node off, so the buttons stay until the next Show or Destroy.
 */
#include "presentation/dialogs/SettingsPanelLanguage.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/localization/L10n.h"
#include "presentation/localization/LanguageButton.h"

namespace brindlemoor {

void SettingsPanelLanguage::Describe(engine::Description<SettingsPanelLanguage>& type) {
    type.Base<SettingsPanel>();
    type.Field("buttonHolder", &SettingsPanelLanguage::buttonHolder);
}
ENGINE_REGISTER(SettingsPanelLanguage);

// Without a model or its settings the list is empty and the panel simply has no buttons.
std::vector<LanguageDefinition> SettingsPanelLanguage::Offered() {
    std::vector<LanguageDefinition> offered;
    const Model* model = Controller::Model();
    if (!model || !model->HasSettings()) return offered;
    for (const LanguageDefinition& language : model->Settings().supportedLanguages)
        if (!language.development) offered.push_back(language);
    return offered;
}

void SettingsPanelLanguage::AddButton(const LanguageDefinition& language) {
    engine::RectTransform* holder = buttonHolder.Get();
    auto* button = Harrowfen::Utils::Pooler::Spawn<LanguageButton>(holder ? &holder->GetNode() : &GetNode());
    // A button the pool cannot supply is left out, so ButtonCount may be lower than the number of
    // languages.
    if (button) languageButtons.emplace_back(button->Init(language));
}

void SettingsPanelLanguage::Show(DialogSettings& dialog) {
    GetNode().SetActive(true);
    dialog.SetTitle(L10n(TITLE_ID, TITLE));
    // Buttons of the last showing are still there after Hide; without this, three languages would
    // give six buttons the second time.
    ClearButtons();
    languageButtons.reserve(BUTTON_CAPACITY);
    for (const LanguageDefinition& language : Offered()) AddButton(language);
}

engine::Routine SettingsPanelLanguage::InitButtonsAsync() {
    ClearButtons();
    for (const LanguageDefinition& language : Offered()) {
        AddButton(language);
        co_await engine::NextFrame{};
    }
}

void SettingsPanelLanguage::ClearButtons() {
    for (auto& button : languageButtons) Harrowfen::Utils::Pooler::DestroyPoolable(button);
    // Emptied at once, so that no button is given back to the pool twice.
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
