// The language panel: one button for every language the game offers players.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/dialogs/SettingsPanel.h"

namespace engine {
class RectTransform;
}

namespace brindlemoor {

class LanguageButton;
struct LanguageDefinition;

class SettingsPanelLanguage : public SettingsPanel {
public:
    static constexpr int TITLE_ID = 30;
    static constexpr const char* TITLE = "Language";
    static constexpr std::size_t BUTTON_CAPACITY = 4;

    static void Describe(engine::Description<SettingsPanelLanguage>& type);

    /// Builds the buttons afresh, in the order of the rules, leaving out languages still in development.
    void Show(DialogSettings& dialog) override;
    void Hide() override;
    void Destroy() override;
    /// The same buttons, one a frame.
    engine::Routine InitButtonsAsync();

    std::size_t ButtonCount() const { return languageButtons.size(); }

private:
    /// The languages offered, in the order of the rules.
    static std::vector<LanguageDefinition> Offered();
    void AddButton(const LanguageDefinition& language);
    /// Gives the buttons of an earlier showing back to the pool.
    void ClearButtons();

    engine::Ref<engine::RectTransform> buttonHolder;
    std::vector<engine::Ref<LanguageButton>> languageButtons;
};

} // namespace brindlemoor
