// A web page shown over the game, and the system's browser for pages that leave it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Object;
}

namespace services {

/// A page is loaded into the view, which shows itself over the game once the page is in. What happens is told
/// through the events, on the main thread in a later frame, never inside the call; each event names the view.
class WebView {
public:
    virtual ~WebView() = default;

    /// Loads the page; the answers come while `owner` lives.
    virtual void Load(const engine::Object& owner, std::string_view address) = 0;
    /// Takes the page off the screen.
    virtual void Hide() = 0;
    virtual bool Showing() const = 0;
    /// Hands an address to the system's browser, outside the game; false when it cannot be opened.
    virtual bool OpenInBrowser(std::string_view address) = 0;

    engine::Event<WebView&> OnLoadStarted;
    engine::Event<WebView&> OnLoadFinished;
    engine::Event<WebView&, std::string> OnLoadFailed;
    engine::Event<WebView&> OnShown;
    engine::Event<WebView&> OnHidden;

    /// The view the game uses: the local one unless another was installed.
    static WebView& Get();
    /// Installs a view (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<WebView> view);
};

/// Has no page of its own to show: a page opens in the system's browser, and the view itself never shows. A page
/// that cannot be handed over fails to load.
class LocalWebView : public WebView {
public:
    LocalWebView();
    ~LocalWebView() override;

    void Load(const engine::Object& owner, std::string_view address) override;
    void Hide() override {}
    bool Showing() const override { return false; }
    bool OpenInBrowser(std::string_view address) override;

private:
    std::shared_ptr<LocalWebView*> self;
};

} // namespace services
