/*
 * Static requests go through the first component to register itself, which also polls its own HTTP
 * client on each Update.
 */
#include "app/WebClient.h"

namespace brindlemoor {
namespace {

engine::Ref<WebClient> instance;

} // namespace

void WebClient::Describe(engine::Description<WebClient>& /*type*/) {}
ENGINE_REGISTER(WebClient);

WebClient* WebClient::Instance() {
    return instance.Get();
}

std::optional<engine::HttpRequest> WebClient::Get(std::string_view url, engine::HttpOptions options) {
    WebClient* client = Instance();
    if (!client) return std::nullopt;
    return client->http.Get(url, {}, options);
}

void WebClient::OnCreate() {
    if (!instance) instance = this;
}

void WebClient::OnDestroy() {
    // A client that did not take the slot must not clear it for the one that did.
    if (instance.Get() == this) instance.Reset();
}

void WebClient::Update() {
    http.Poll();
}

} // namespace brindlemoor
