// The settings panel itself: sound, notifications, the social connection, achievements, language, rating, help
// and a report of what went wrong.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "presentation/dialogs/SettingsPanel.h"

namespace engine {
class Button;
class Image;
class Toggle;
class Node;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class SettingsTab;

class SettingsPanelSettings : public SettingsPanel {
public:
    static constexpr int TITLE_ID = 35;
    static constexpr const char* TITLE = "SETTINGS";
    static constexpr const char* REPORT_SUBJECT = "Brindlemoor Issue";

    static void Describe(engine::Description<SettingsPanelSettings>& type);

    void Show(DialogSettings& dialog) override;
    void Hide() override;
    void Destroy() override;

    void OnFacebookConnectionChange();
    void OnRateClick();
    void OnNotificationsClick();
    /// Steps the sound through all on, music muted and all muted.
    void OnAudioClick();
    void OnAchievementsClick();
    void OnFacebookConnectClick();
    /// Does nothing: the connection stays.
    void OnFacebookDisconnectClick() {}
    void OnLanguageClick();
    void OpenHelpAndSupport();
    void OnReportClick();
    void OnFinishedMail();

    /// The report's text, with what is known of the device, the game and the player.
    static std::string ReportBody(int level);
    /// A mailto link to `address` carrying the subject and body, each escaped for an address.
    static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

private:
    void ShowAudioStatus();
    void ShowNotifications(bool on);

    engine::Ref<DialogSettings> dialog;
    engine::Ref<SettingsTab> languageTab;
    engine::Ref<engine::Node> fbBadge;
    engine::Ref<engine::Button> connectFacebookButton;
    engine::Ref<engine::Button> disconnectFacebookButton;
    engine::Ref<engine::Image> audioButtonImage;
    std::shared_ptr<engine::Sprite> audioAllIcon;
    std::shared_ptr<engine::Sprite> audioMusicMutedIcon;
    std::shared_ptr<engine::Sprite> audioNoneIcon;
    engine::Ref<engine::Image> notificationsImage;
    std::shared_ptr<engine::Sprite> notificationOnImage;
    std::shared_ptr<engine::Sprite> notificationsOffImage;
    /// A switch that shows the same state, when the panel draws it as one.
    engine::Ref<engine::Toggle> notificationsToggle;
    /// Where problem reports go, and the game's own site.
    std::string supportAddress = "support@brindlemoor.example";
    std::string helpSite = "https://brindlemoor.example/help/";
};

} // namespace brindlemoor
