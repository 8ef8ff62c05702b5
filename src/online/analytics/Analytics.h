// The analytics hub: events to the analytics platform, player events to the backend through a bounded retry
// queue, and the attribution service's events and revenue.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Description.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "online/analytics/PlayfabAnalytics.h"
#include "online/analytics/PlayfabBaseEvent.h"

namespace services {
struct Attribution;
}

namespace brindlemoor {

class Analytics : public engine::Component {
public:
    /// Why a player's events are set apart, and where a purchase was offered.
    enum class OfferContext { SHOP = 0, POPUP = 1 };

    static void Describe(engine::Description<Analytics>& type);

    /// Called once at start-up: starts the attribution service and opens the backend queue.
    void Init();

    static Analytics* Instance();

    /// A backend player event; dropped without a hub.
    static void AddEvent(const PlayfabBaseEvent& event);
    /// Names the screen being shown.
    static void SetScene(std::string_view scene);
    static void AddAdjustEvent(std::string_view token);
    static void AddAdjustRevenueEvent(float amount, std::string_view currency, std::string_view transactionId);

    void OnAdjustAttributionChanged(const services::Attribution& attribution);

    const std::string& AdjustAdId() const { return adjustAdId; }
    const std::string& AdjustCampaign() const { return adjustCampaign; }
    std::size_t QueuedEvents() const { return queue.size(); }
    bool Pushing() const { return pushing; }

    /// The attribution account's tokens, which are settings of the scene.
    const std::string& IapAttemptToken() const { return adjustIapAttempt; }
    const std::string& LevelCompleteToken(int level) const;

    PlayfabAnalytics& Backend() { return backend; }

protected:
    void OnDestroy() override;

private:
    void AddEventInternal(const PlayfabBaseEvent& event);
    void OnPushedEvent(bool success, const PlayfabBaseEvent& event, std::string_view text);
    engine::Routine PushEvents();

    std::string androidAdjustAppId;
    std::string iosAdjustAppId;
    std::string adjustIapAttempt;
    std::string adjustIapTransaction;
    std::vector<std::string> adjustLevelComplete;
    std::string adjustLevelCompleteAny;
    int cacheEvents = 64;

    std::deque<PlayfabBaseEvent> queue;
    engine::RoutineHandle coPusher;
    bool pushing = false;
    std::string adjustAdId;
    std::string adjustCampaign;
    PlayfabAnalytics backend;
};

} // namespace brindlemoor
