// The game's web requests: one client, moved on once a frame, whose answers reach routines in the same frame.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"
#include "engine/system/Http.h"

namespace brindlemoor {

class WebClient : public engine::Component {
public:
    static void Describe(engine::Description<WebClient>& type);

    /// The registered client, or none before the shell's scene exists.
    static WebClient* Instance();
    /// A request through the registered client; none without one. A routine waits for it with
    /// `co_await engine::Until([&] { return request->Done(); })`, and dropping it cancels it.
    static std::optional<engine::HttpRequest> Get(std::string_view url, engine::HttpOptions options = {});

    engine::Http& Http() { return http; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Http http;
};

} // namespace brindlemoor
