/*
 * Hands a page to the system's browser during the Load call itself, then has a routine report the
 * result through the view's events a frame later. The routine keeps only a weak pointer to a cell
 * holding the view's address, so a view destroyed during the wait is not touched.
 */
#include "services/WebView.h"

#include "engine/core/Routine.h"
#include "engine/system/OpenAddress.h"
#include "services/Installed.h"

namespace services {
namespace {

// Takes `view` by value so that the coroutine's frame keeps its own copy across the wait; a
// reference would outlive what it names.
engine::Routine AnswerLoad(std::weak_ptr<LocalWebView*> view, bool opened) {
    co_await engine::NextFrame{};
    const auto alive = view.lock();
    if (!alive || !*alive) co_return;
    LocalWebView& self = **alive;
    if (!opened) {
        self.OnLoadFailed.Raise(self, "the page could not be handed to the browser");
        co_return;
    }
    self.OnLoadStarted.Raise(self);
    self.OnLoadFinished.Raise(self);
}

} // namespace

WebView& WebView::Get() {
    return detail::Installed<WebView, LocalWebView>::Get();
}

void WebView::Install(std::unique_ptr<WebView> view) {
    detail::Installed<WebView, LocalWebView>::Install(std::move(view));
}

LocalWebView::LocalWebView() : self(std::make_shared<LocalWebView*>(this)) {}

LocalWebView::~LocalWebView() {
    *self = nullptr;
}

void LocalWebView::Load(const engine::Object& owner, std::string_view address) {
    engine::StartRoutine(owner, AnswerLoad(self, OpenInBrowser(address)));
}

bool LocalWebView::OpenInBrowser(std::string_view address) {
    return engine::OpenAddress(address);
}

} // namespace services
