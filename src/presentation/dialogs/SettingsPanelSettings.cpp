/*
 * Fills the main settings panel and carries out its buttons. Show remembers the dialog, sets the
 * title, the social buttons, the sound picture and the notifications switch, and hides the
 * language panel. The language and help buttons work through that dialog, so after Destroy they do
 * nothing until the next Show; sound, rating and reports do not need it. A report's text comes
 * from ReportBody and goes to the mail composer or, when that cannot send, into a link built by
 * MailLink.
 */
#include "presentation/dialogs/SettingsPanelSettings.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/dialogs/SettingsTab.h"
#include "presentation/localization/L10n.h"
#include "services/MailComposer.h"
#include "services/StorePage.h"

namespace brindlemoor {
namespace {

// The numbers tie each line to the position of an argument in ReportBody, from {0} for the device
// model to {5} for the level; a change here must be matched there.
constexpr std::string_view REPORT_FORMAT =
    "Please describe what went wrong. Thank you!\n\n\n------ Debug Information ------\nDevice Model: {0}\nOperating "
    "system: {1}\nHardware: {2}\nGameID: {3}\nGame version: {4}\nLevel: {5}\n\n";
constexpr std::string_view STORE_PAGE = "market://details?id={}";
constexpr const char* DESKTOP = "Desktop";
constexpr const char* UNKNOWN = "unknown";

/// Form escaping, as a query takes it: unreserved characters stay, a blank becomes "+", the rest %XX.
std::string EscapeForQuery(std::string_view text) {
    std::string escaped;
    // Read as unsigned, since a byte above 127 could otherwise be negative and come out with a
    // minus sign. An "é" in UTF-8 becomes %C3%A9, and a line break becomes %0A because the format
    // pads to two digits.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            escaped += static_cast<char>(c);
        else if (c == ' ')
            escaped += '+';
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

/// Mail programs read "+" as itself: blanks go as %20.
std::string EscapeForMail(std::string_view text) {
    std::string escaped;
    // Each "+" met here stands for a blank, since a real plus has already become %2B. So "a + b"
    // ends as "a%20%2B%20b".
    for (const char c : EscapeForQuery(text)) {
        if (c == '+')
            escaped += "%20";
        else
            escaped += c;
    }
    return escaped;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* found = button.Get()) found->GetNode().SetActive(shown);
}

void ShowSprite(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Image* found = image.Get();
    // A missing sprite leaves the present picture as it is instead of blanking it.
    if (!found || !sprite) return;
    found->SetSprite(sprite);
    // Done after the sprite is set, since the size is taken from it and the pictures may differ in
    // size.
    found->SetNativeSize();
}

} // namespace

void SettingsPanelSettings::Describe(engine::Description<SettingsPanelSettings>& type) {
    type.Base<SettingsPanel>();
    type.Field("languageTab", &SettingsPanelSettings::languageTab);
    type.Field("fbBadge", &SettingsPanelSettings::fbBadge);
    type.Field("connectFacebookButton", &SettingsPanelSettings::connectFacebookButton);
    type.Field("disconnectFacebookButton", &SettingsPanelSettings::disconnectFacebookButton);
    type.Field("audioButtonImage", &SettingsPanelSettings::audioButtonImage);
    type.Field("audioAllIcon", &SettingsPanelSettings::audioAllIcon);
    type.Field("audioMusicMutedIcon", &SettingsPanelSettings::audioMusicMutedIcon);
    type.Field("audioNoneIcon", &SettingsPanelSettings::audioNoneIcon);
    type.Field("notificationsImage", &SettingsPanelSettings::notificationsImage);
    type.Field("notificationOnImage", &SettingsPanelSettings::notificationOnImage);
    type.Field("notificationsOffImage", &SettingsPanelSettings::notificationsOffImage);
    type.Field("notificationsToggle", &SettingsPanelSettings::notificationsToggle);
    type.Field("supportAddress", &SettingsPanelSettings::supportAddress);
    type.Field("helpSite", &SettingsPanelSettings::helpSite);
    type.Operation("OnRateClick", &SettingsPanelSettings::OnRateClick);
    type.Operation("OnNotificationsClick", &SettingsPanelSettings::OnNotificationsClick);
    type.Operation("OnAudioClick", &SettingsPanelSettings::OnAudioClick);
    type.Operation("OnAchievementsClick", &SettingsPanelSettings::OnAchievementsClick);
    type.Operation("OnFacebookConnectClick", &SettingsPanelSettings::OnFacebookConnectClick);
    type.Operation("OnFacebookDisconnectClick", &SettingsPanelSettings::OnFacebookDisconnectClick);
    type.Operation("OnLanguageClick", &SettingsPanelSettings::OnLanguageClick);
    type.Operation("OpenHelpAndSupport", &SettingsPanelSettings::OpenHelpAndSupport);
    type.Operation("OnReportClick", &SettingsPanelSettings::OnReportClick);
}
ENGINE_REGISTER(SettingsPanelSettings);

void SettingsPanelSettings::Show(DialogSettings& shown) {
    GetNode().SetActive(true);
    dialog = &shown;
    shown.SetTitle(L10n(TITLE_ID, TITLE));
    // TODO: follow the social connection's login changes (PlayfabManager.Facebook().OnLoginChange, online/backend)
    // with OnFacebookConnectionChange, when there is a connection, once the backend client exists.
    OnFacebookConnectionChange();
    ShowAudioStatus();
    // TODO: NotificationManager.NotificationEnabled (online/notifications), once it exists; until then the
    // switch shows notifications on, as a new game has them.
    ShowNotifications(true);
    // The language panel is reached through its tab and switched off, so that it is not active
    // together with this one when the settings show.
    if (SettingsTab* tab = languageTab.Get())
        if (SettingsPanel* panel = tab->Panel()) panel->Hide();
}

void SettingsPanelSettings::Hide() {
    GetNode().SetActive(false);
}

void SettingsPanelSettings::Destroy() {
    // TODO: stop following the social connection's login changes, once Show follows them.
    dialog.Reset();
    GetNode().SetActive(true);
}

void SettingsPanelSettings::OnFacebookConnectionChange() {
    // TODO: the social connection (PlayfabManager.Facebook, online/backend); until the backend client exists
    // there is none, and a panel without a connection offers neither button nor badge.
    SetShown(connectFacebookButton, false);
    SetShown(disconnectFacebookButton, false);
    if (engine::Node* badge = fbBadge.Get()) badge->SetActive(false);
}

void SettingsPanelSettings::OnFacebookConnectClick() {
    // TODO: ConnectionFacebook.Login(force true, no callback) (online/social), once the connection exists.
}

// The audio manager knows the present state, so it is given one callback for each picture: all
// sound on, music muted, and no sound. Without an audio manager the picture stays as it was.
void SettingsPanelSettings::ShowAudioStatus() {
    AudioManager* audio = Controller::AudioManager();
    if (!audio) return;
    audio->CheckAudioStatus([this] { ShowSprite(audioButtonImage, audioAllIcon); },
                            [this] { ShowSprite(audioButtonImage, audioMusicMutedIcon); },
                            [this] { ShowSprite(audioButtonImage, audioNoneIcon); });
}

void SettingsPanelSettings::OnAudioClick() {
    AudioManager* audio = Controller::AudioManager();
    if (!audio) return;
    // The order matters: the picture is read back after the change, so it shows the new state, and
    // the tap is played last, under the new sound setting.
    audio->CycleAudioStatus();
    ShowAudioStatus();
    audio->PlayOneShot(AudioManager::SoundEventName::tap);
}

// Sets the picture and the toggle together, so that the two always agree.
void SettingsPanelSettings::ShowNotifications(bool on) {
    ShowSprite(notificationsImage, on ? notificationOnImage : notificationsOffImage);
    if (engine::Toggle* toggle = notificationsToggle.Get()) toggle->SetIsOn(on, false);
}

void SettingsPanelSettings::OnNotificationsClick() {
    // TODO: NotificationManager.EnableOrDisableNotifications, then the picture from NotificationEnabled
    // (online/notifications), once it exists; until then the switch cannot change.
    if (!Controller::Notifications()) engine::LogWarning("#Notifications# Notifications are not available");
    // The tap may have flipped the toggle itself, so picture and toggle are both put back to on.
    ShowNotifications(true);
}

void SettingsPanelSettings::OnAchievementsClick() {
    // TODO: the platform's achievements view (GameServicesManager, online/achievements), logging "Error= {0}." with
    // a non-empty error when it closes, once it exists.
    if (!Controller::GameServices()) engine::LogInfo("Error= {}.", "the game services are not available");
}

// Goes through the dialog instead of showing the language panel directly, because the dialog keeps
// the active tab. Both the dialog and the tab must be there.
void SettingsPanelSettings::OnLanguageClick() {
    DialogSettings* shown = dialog.Get();
    SettingsTab* tab = languageTab.Get();
    if (shown && tab) shown->OnTabSelect(*tab);
}

void SettingsPanelSettings::OnRateClick() {
    services::StorePage::Get().Open(fmt::format(fmt::runtime(STORE_PAGE), engine::ApplicationId()));
}

void SettingsPanelSettings::OpenHelpAndSupport() {
    if (DialogSettings* shown = dialog.Get()) shown->OpenWebsite(helpSite);
}

// Splits the device description at its first ", ". "Linux 6.1, x86_64" has the comma at 9, so the
// system is "Linux 6.1" and the processor is the rest from 11, "x86_64". Later commas stay in the
// processor part. Without a comma the whole text is the system and the processor is "unknown".
std::string SettingsPanelSettings::ReportBody(int level) {
    const std::string description = engine::DeviceDescription();
    const auto comma = description.find(", ");
    const std::string system = description.substr(0, comma);
    const std::string processor = comma == std::string::npos ? UNKNOWN : description.substr(comma + 2);
    // TODO: the backend player id (PlayfabManager.PlayfabId, online/backend), once it exists.
    const std::string playerId = "None";
    // With the runtime format, a placeholder that does not fit the arguments shows up only when a
    // report is made, not when the code is built. The system appears twice: as "Desktop - Linux
    // 6.1" for the model and alone for the operating system.
    return fmt::format(fmt::runtime(REPORT_FORMAT), fmt::format("{} - {}", DESKTOP, system), system,
                       fmt::format("CPU: {}, GPU: {} - {}", processor, UNKNOWN, UNKNOWN), playerId,
                       engine::ApplicationVersion(), level);
}

// The subject and the body are escaped, because a bare "&" in the body would start a new field of
// the link: "you & me" becomes "you%20%26%20me". The address goes in as it stands, so it must
// already be fit for a link.
std::string SettingsPanelSettings::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
    return fmt::format("mailto:{}?subject={}&body={}", address, EscapeForMail(subject), EscapeForMail(body));
}

void SettingsPanelSettings::OnReportClick() {
    const Model* model = Controller::Model();
    // A report can be made without a model too; it then gives level 0.
    const std::string body = ReportBody(model ? model->CurrentLevelId() : 0);
    services::MailComposer& composer = services::MailComposer::Get();
    if (composer.CanSendMail()) {
        // The composer gets the subject and body as plain text; only the link needs them escaped.
        composer.Compose(*this, {.recipients = {supportAddress}, .subject = REPORT_SUBJECT, .body = body},
                         [this] { OnFinishedMail(); });
        return;
    }
    composer.OpenMailLink(MailLink(supportAddress, REPORT_SUBJECT, body));
}

// Runs as the composer's callback, which brings no result with it. A report sent by the mail link
// does not come here.
void SettingsPanelSettings::OnFinishedMail() {
    engine::LogInfo("Mail Sent");
}

} // namespace brindlemoor
