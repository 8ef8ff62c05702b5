/*
 * Fills the settings window, switches between its tabs and opens web pages from it. Init
 * subscribes to the tabs and the shared web view, and Show then selects the first tab through
 * OnTabSelect, the handler of the tabs' own event. The web view's shown and hidden events keep
 * webShowing, which decides what the back key closes. The data privacy page goes another way:
 * OnGDPRClick asks for its address, and OpenUrl checks it before the browser gets it. Hide drops
 * the web view's events, Destroy those of the tabs as well.
 */
#include "presentation/dialogs/DialogSettings.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/ui/Button.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/SettingsPanel.h"
#include "presentation/dialogs/SettingsTab.h"
#include "presentation/localization/Localize.h"
#include "services/DataPrivacy.h"
#include "services/WebView.h"

namespace brindlemoor {
namespace {

constexpr std::string_view HTTPS = "https://";

/// An address the browser may be given: https, with a host, and nothing that could end or split it.
bool IsHttpsPage(std::string_view address) {
    // The prefix alone, 8 characters, is refused; past this line index 8, the first character of
    // the host, is sure to exist.
    if (address.size() <= HTTPS.size()) return false;
    for (std::size_t i = 0; i < HTTPS.size(); ++i) {
        const char c = address[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != HTTPS[i]) return false;
    }
    const char host = address[HTTPS.size()];
    if (host == '/' || host == '?' || host == '#' || host == '@' || host == ':') return false;
    // The byte is taken as unsigned: where char is signed, the bytes of a non-ASCII letter would
    // be negative and count as control characters.
    return std::ranges::none_of(address, [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

} // namespace

void DialogSettings::Describe(engine::Description<DialogSettings>& type) {
    type.Base<DialogBase>();
    type.Field("title", &DialogSettings::title);
    type.Field("versionText", &DialogSettings::versionText);
    type.Field("gameIdText", &DialogSettings::gameIdText);
    type.Field("buttonGDPR", &DialogSettings::buttonGDPR);
    type.Field("tabs", &DialogSettings::tabs);
    type.Field("makerSite", &DialogSettings::makerSite);
    type.Operation("OpenTermsOfService", &DialogSettings::OpenTermsOfService);
    type.Operation("OpenPrivacyPolicy", &DialogSettings::OpenPrivacyPolicy);
    type.Operation("OnGDPRClick", &DialogSettings::OnGDPRClick);
}
ENGINE_REGISTER(DialogSettings);

SettingsTab* DialogSettings::ActiveTab() const {
    return tabActive.Get();
}

void DialogSettings::Init() {
    for (const auto& entry : tabs) {
        SettingsTab* tab = entry.Get();
        if (!tab) continue;
        // A dialog from the pool runs Init again; removing first keeps one OnSelect subscription
        // per tab.
        tab->OnSelect.Remove(this, &DialogSettings::OnTabSelect);
        tab->OnSelect.Add(this, &DialogSettings::OnTabSelect);
        if (SettingsPanel* panel = tab->Panel()) panel->GetNode().SetActive(false);
    }
    // Must be empty before Show, since OnTabSelect returns early for the tab that is already
    // active.
    tabActive.Reset();
    if (Localize* label = versionText.Get()) label->SetText(0, fmt::format("V {}", engine::ApplicationVersion()));
    // TODO: the backend player id (PlayfabManager.PlayfabId, online/backend); until the backend exists there is
    // none.
    if (Localize* label = gameIdText.Get()) label->SetText(0, fmt::format("GameID: {}", "None"));
    webShowing = false;
    urlOpened = false;
    FollowWebView(true);
    // Comes last because the base puts the dialog on the stack, which shows it at once: tabs and
    // labels have to be ready by then.
    DialogBase::Init();
}

services::WebView& DialogSettings::View() {
    return services::WebView::Get();
}

bool DialogSettings::IsView(const services::WebView& view) {
    return &view == &View();
}

// Removes the five handlers before adding them, so following twice does not double them, and Hide
// and Destroy can both stop following.
void DialogSettings::FollowWebView(bool follow) {
    services::WebView& view = View();
    view.OnLoadStarted.Remove(this, &DialogSettings::OnWebViewLoadStarted);
    view.OnLoadFinished.Remove(this, &DialogSettings::OnWebViewLoadFinished);
    view.OnLoadFailed.Remove(this, &DialogSettings::OnWebViewLoadFailed);
    view.OnShown.Remove(this, &DialogSettings::OnWebViewShown);
    view.OnHidden.Remove(this, &DialogSettings::OnWebViewHidden);
    if (!follow) return;
    view.OnLoadStarted.Add(this, &DialogSettings::OnWebViewLoadStarted);
    view.OnLoadFinished.Add(this, &DialogSettings::OnWebViewLoadFinished);
    view.OnLoadFailed.Add(this, &DialogSettings::OnWebViewLoadFailed);
    view.OnShown.Add(this, &DialogSettings::OnWebViewShown);
    view.OnHidden.Add(this, &DialogSettings::OnWebViewHidden);
}

void DialogSettings::Show() {
    // The base has no such check; a repeated call would start the animation again and jump back to
    // the first tab.
    if (State() != DialogState::CLOSED) return;
    DialogBase::Show();
    DeselectAllTabs();
    if (FIRST_TAB < tabs.size()) {
        if (SettingsTab* tab = tabs[FIRST_TAB].Get()) {
            // True just for this selection, which then passes SetSelected the same second argument
            // as DeselectAllTabs; later taps pass false.
            firstSet = true;
            OnTabSelect(*tab);
        }
    }
    firstSet = false;
}

void DialogSettings::DeselectAllTabs() {
    for (const auto& entry : tabs)
        if (SettingsTab* tab = entry.Get()) tab->SetSelected(false, true);
}

void DialogSettings::OnTabSelect(SettingsTab& tab) {
    if (tabActive.Get() == &tab) return;
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
    if (SettingsTab* active = tabActive.Get()) {
        active->SetSelected(false, firstSet);
        if (SettingsPanel* panel = active->Panel()) panel->Hide();
    }
    tabActive = &tab;
    tab.SetSelected(true, firstSet);
    if (SettingsPanel* panel = tab.Panel()) panel->Show(*this);
}

void DialogSettings::SetTitle(const L10n& text) {
    if (Localize* label = title.Get()) label->SetText(text);
}

void DialogSettings::Hide() {
    // The base makes the same check, but too late for FollowWebView: a Hide refused while the
    // dialog is opening would leave it open without web view events, and OnBackPress would work
    // from a stale webShowing.
    if (State() != DialogState::OPEN) return;
    FollowWebView(false);
    DialogBase::Hide();
}

// A tap beside the window does nothing: this replaces the base handler, which would hide the
// dialog.
void DialogSettings::OnShadeClick() {}

bool DialogSettings::OnBackPress() {
    // An open page is closed first. Its hidden event clears webShowing, so the next back press
    // reaches the base and hides the dialog.
    if (webShowing) {
        View().Hide();
        return true;
    }
    return DialogBase::OnBackPress();
}

// Stops following the web view again, as the dialog can be destroyed without a hide. The panels go
// before the base returns the dialog to its pool.
void DialogSettings::Destroy() {
    FollowWebView(false);
    for (const auto& entry : tabs) {
        SettingsTab* tab = entry.Get();
        if (!tab) continue;
        tab->OnSelect.Remove(this, &DialogSettings::OnTabSelect);
        if (SettingsPanel* panel = tab->Panel()) panel->Destroy();
    }
    tabActive.Reset();
    DialogBase::Destroy();
}

void DialogSettings::OpenWebsite(std::string_view address) {
    View().Load(*this, address);
}

void DialogSettings::OpenTermsOfService() {
    // The joined address is a temporary that lives until OpenWebsite returns; WebView is handed
    // just a view of it.
    OpenWebsite(makerSite + std::string(TERMS_PATH));
}

void DialogSettings::OpenPrivacyPolicy() {
    OpenWebsite(makerSite + std::string(PRIVACY_PATH));
}

void DialogSettings::OnGDPRClick() {
    // Off until an answer comes, so that a second tap cannot start another request; OpenUrl and
    // OnFailure both lead to switching it on again.
    if (engine::Button* button = buttonGDPR.Get()) button->SetInteractable(false);
    services::DataPrivacy::Get().RequestPageAddress(
        *this, [this](std::string address) { OpenUrl(std::move(address)); },
        [this](std::string reason) { OnFailure(std::move(reason)); });
}

void DialogSettings::OpenUrl(std::string address) {
    engine::LogInfo("Received data privacy URL: {}", address);
    // The address comes from outside: anything but an https page is not handed to the system.
    if (!IsHttpsPage(address)) {
        OnFailure("the address is not an https page");
        return;
    }
    if (engine::Button* button = buttonGDPR.Get()) button->SetInteractable(true);
    urlOpened = true;
    View().OpenInBrowser(address);
}

void DialogSettings::OnFailure(std::string reason) {
    if (engine::Button* button = buttonGDPR.Get()) button->SetInteractable(true);
    engine::LogWarning("Failed to get data privacy url: {}", reason);
}

void DialogSettings::OnFocus(bool focused) {
    if (focused && urlOpened) urlOpened = false;
}

void DialogSettings::OnWebViewLoadStarted(services::WebView& view) {
    if (IsView(view)) engine::LogInfo("Webview did start loading request.");
}

void DialogSettings::OnWebViewLoadFinished(services::WebView& view) {
    if (IsView(view)) engine::LogInfo("Webview did finish loading request.");
}

void DialogSettings::OnWebViewLoadFailed(services::WebView& view, std::string error) {
    if (IsView(view)) engine::LogInfo("Webview did fail with error: {}", error);
}

void DialogSettings::OnWebViewShown(services::WebView& view) {
    // An event from another web view must not change webShowing, which the back key relies on.
    if (!IsView(view)) return;
    webShowing = true;
    engine::LogInfo("Webview did show.");
}

void DialogSettings::OnWebViewHidden(services::WebView& view) {
    if (!IsView(view)) return;
    webShowing = false;
    engine::LogInfo("Webview did hide.");
}

} // namespace brindlemoor
