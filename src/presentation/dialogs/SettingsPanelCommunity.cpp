/*
 * Turns the community panel's buttons into calls on the dialog that shows it. Each page button
 * passes its address through Open to the dialog's OpenWebsite, while WatchIntro leaves the dialog
 * for the intro. Show remembers the dialog, Hide keeps it and Destroy lets go of it, so from then
 * until the next Show the page buttons do nothing.
 */
#include "presentation/dialogs/SettingsPanelCommunity.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/localization/L10n.h"

namespace brindlemoor {

void SettingsPanelCommunity::Describe(engine::Description<SettingsPanelCommunity>& type) {
    type.Base<SettingsPanel>();
    // The code gives these addresses no value of its own; they come in through the described
    // fields.
    type.Field("facebookPage", &SettingsPanelCommunity::facebookPage);
    type.Field("instagramPage", &SettingsPanelCommunity::instagramPage);
    type.Field("twitterPage", &SettingsPanelCommunity::twitterPage);
    type.Field("youtubePage", &SettingsPanelCommunity::youtubePage);
    type.Field("redditPage", &SettingsPanelCommunity::redditPage);
    type.Field("wikiaPage", &SettingsPanelCommunity::wikiaPage);
    type.Operation("WatchIntro", &SettingsPanelCommunity::WatchIntro);
    type.Operation("OpenFacebookPage", &SettingsPanelCommunity::OpenFacebookPage);
    type.Operation("OpenInstagramPage", &SettingsPanelCommunity::OpenInstagramPage);
    type.Operation("OpenTwitterPage", &SettingsPanelCommunity::OpenTwitterPage);
    type.Operation("OpenYoutubePage", &SettingsPanelCommunity::OpenYoutubePage);
    type.Operation("OpenRedditPage", &SettingsPanelCommunity::OpenRedditPage);
    type.Operation("OpenWikiaPage", &SettingsPanelCommunity::OpenWikiaPage);
}
ENGINE_REGISTER(SettingsPanelCommunity);

void SettingsPanelCommunity::Show(DialogSettings& shown) {
    dialog = &shown;
    GetNode().SetActive(true);
    shown.SetTitle(L10n(TITLE_ID, TITLE));
}

void SettingsPanelCommunity::Hide() {
    GetNode().SetActive(false);
}

void SettingsPanelCommunity::Destroy() {
    GetNode().SetActive(true);
    dialog.Reset();
}

// The game is saved first, before the header and the dialog go and the intro opens. Each step
// checks its own object, so a missing header or dialog does not keep the intro from opening.
void SettingsPanelCommunity::WatchIntro() {
    if (Model* model = Controller::Model()) model->Save(false);
    if (HeaderUI* header = Controller::HeaderUI()) header->SetVisiblity(false, true);
    if (DialogSettings* shown = dialog.Get()) shown->Hide();
    if (Controller* controller = Controller::Instance()) controller->OpenIntro(LoadingStyle::FADE);
}

// Does nothing when no dialog is held, before the first Show or after Destroy.
void SettingsPanelCommunity::Open(const std::string& address) {
    if (DialogSettings* shown = dialog.Get()) shown->OpenWebsite(address);
}

void SettingsPanelCommunity::OpenFacebookPage() {
    Open(facebookPage);
}

void SettingsPanelCommunity::OpenInstagramPage() {
    Open(instagramPage);
}

void SettingsPanelCommunity::OpenTwitterPage() {
    Open(twitterPage);
}

void SettingsPanelCommunity::OpenYoutubePage() {
    Open(youtubePage);
}

void SettingsPanelCommunity::OpenRedditPage() {
    Open(redditPage);
}

void SettingsPanelCommunity::OpenWikiaPage() {
    Open(wikiaPage);
}

} // namespace brindlemoor
