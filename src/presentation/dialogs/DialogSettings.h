// The settings behind the header's gear: a row of tabs, each showing one panel (sound, notifications, the social
// connection, achievements, language, rating, help and problem reports; the languages; the intro and the game's
// pages), the version and the player's id, web pages, and the player's data-privacy page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Button;
class Label;
template <typename T>
class Description;
} // namespace engine

namespace services {
class WebView;
}

namespace brindlemoor {

class Localize;
class SettingsTab;
struct L10n;

class DialogSettings : public DialogBase {
public:
    /// The tab shown when the dialog opens.
    static constexpr std::size_t FIRST_TAB = 1;
    static constexpr std::string_view TERMS_PATH = "/terms-of-use/";
    static constexpr std::string_view PRIVACY_PATH = "/privacy-policy/";

    static void Describe(engine::Description<DialogSettings>& type);

    void Init() override;
    void Show() override;
    void Hide() override;
    /// The back key closes an open web page first.
    bool OnBackPress() override;
    /// The settings are not closed by a tap beside them.
    void OnShadeClick() override;
    void Destroy() override;

    void DeselectAllTabs();
    void OnTabSelect(SettingsTab& tab);
    /// The title above the panel.
    void SetTitle(const L10n& text);

    void OpenWebsite(std::string_view address);
    void OpenTermsOfService();
    void OpenPrivacyPolicy();
    void OnGDPRClick();
    void OnFailure(std::string reason);
    /// An address of the player's data page, from the data-privacy service: only an https page goes to the
    /// browser.
    void OpenUrl(std::string address);

    void OnWebViewLoadStarted(services::WebView& view);
    void OnWebViewLoadFinished(services::WebView& view);
    void OnWebViewLoadFailed(services::WebView& view, std::string error);
    void OnWebViewShown(services::WebView& view);
    void OnWebViewHidden(services::WebView& view);

    SettingsTab* ActiveTab() const;
    const std::vector<engine::Ref<SettingsTab>>& Tabs() const { return tabs; }
    bool WebShowing() const { return webShowing; }
    bool UrlOpened() const { return urlOpened; }

protected:
    void OnFocus(bool focused) override;

private:
    void FollowWebView(bool follow);
    /// The web view the game uses now: asked for each time, so that a dialog never holds on to one that is gone.
    static services::WebView& View();
    static bool IsView(const services::WebView& view);

    engine::Ref<Localize> title;
    engine::Ref<Localize> versionText;
    engine::Ref<Localize> gameIdText;
    engine::Ref<engine::Button> buttonGDPR;
    std::vector<engine::Ref<SettingsTab>> tabs;
    /// The maker's site, under which the terms of use and the privacy policy lie.
    std::string makerSite = "https://brindlemoor.example";

    engine::Ref<SettingsTab> tabActive;
    bool firstSet = false;
    bool webShowing = false;
    bool urlOpened = false;
};

} // namespace brindlemoor
