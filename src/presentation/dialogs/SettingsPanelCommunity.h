// The community panel: the intro once more, and the game's pages on the social networks.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "presentation/dialogs/SettingsPanel.h"

namespace brindlemoor {

class SettingsPanelCommunity : public SettingsPanel {
public:
    static constexpr int TITLE_ID = 33;
    static constexpr const char* TITLE = "Community";

    static void Describe(engine::Description<SettingsPanelCommunity>& type);

    void Show(DialogSettings& dialog) override;
    void Hide() override;
    void Destroy() override;

    /// Saves, hides the header and the dialog, and plays the intro.
    void WatchIntro();
    void OpenFacebookPage();
    void OpenInstagramPage();
    void OpenTwitterPage();
    void OpenYoutubePage();
    void OpenRedditPage();
    void OpenWikiaPage();

private:
    void Open(const std::string& address);

    engine::Ref<DialogSettings> dialog;
    std::string facebookPage;
    std::string instagramPage;
    std::string twitterPage;
    std::string youtubePage;
    std::string redditPage;
    std::string wikiaPage;
};

} // namespace brindlemoor
