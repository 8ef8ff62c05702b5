/*
 * Sends game events to a backend and passes attribution and screen changes to the platform
 * services. Init makes this component the shared instance that the static calls look up. An event
 * goes from Send through AddEvent to the backend, whose reply arrives in OnPushedEvent. Failed
 * events wait in a bounded queue, and the next success starts a routine that sends them again one
 * at a time.
 */
#include "online/analytics/Analytics.h"

#include "engine/core/Log.h"
#include "services/AnalyticsPlatform.h"
#include "services/AttributionService.h"

namespace brindlemoor {
namespace {

engine::Ref<Analytics> instance;

} // namespace

void Analytics::Describe(engine::Description<Analytics>& type) {
    type.Field("androidAdjustAppId", &Analytics::androidAdjustAppId);
    type.Field("iosAdjustAppId", &Analytics::iosAdjustAppId);
    type.Field("adjustIapAttempt", &Analytics::adjustIapAttempt);
    type.Field("adjustIapTransaction", &Analytics::adjustIapTransaction);
    type.Field("adjustLevelComplete", &Analytics::adjustLevelComplete);
    type.Field("adjustLevelCompleteAny", &Analytics::adjustLevelCompleteAny);
    type.Field("cacheEvents", &Analytics::cacheEvents);
}
ENGINE_REGISTER(Analytics);

void Analytics::Init() {
    engine::LogInfo("Analytics Inited");
    instance = this;
    queue.clear();
    // The same token on every platform.
    auto& attribution = services::AttributionService::Get();
    // The callback holds a Ref and checks it, because the attribution may change after this
    // component is gone.
    attribution.Start(
        {.appToken = androidAdjustAppId, .production = true, .logLevel = "error", .startDelaySeconds = 10}, *this,
        [self = engine::Ref<Analytics>(this)](const services::Attribution& changed) {
            if (self) self->OnAdjustAttributionChanged(changed);
        });
    adjustAdId = attribution.AdId();
}

Analytics* Analytics::Instance() {
    return instance.Get();
}

void Analytics::OnDestroy() {
    // Resets the shared instance only if it is still this one, so a late destruction does not drop
    // a newer instance.
    if (instance.Get() == this) instance.Reset();
}

// Levels count from 1 and the list from 0, so level 1 reads entry 0. Level 0, negative levels and
// levels past the end give an empty string, which is static so that the returned reference stays
// valid.
const std::string& Analytics::LevelCompleteToken(int level) const {
    static const std::string none;
    if (level < 1 || static_cast<std::size_t>(level) > adjustLevelComplete.size()) return none;
    return adjustLevelComplete[static_cast<std::size_t>(level - 1)];
}

// Does nothing before Init has run or after the instance is destroyed; the event is not kept for
// later.
void Analytics::AddEvent(const PlayfabBaseEvent& event) {
    if (auto* hub = Instance()) hub->AddEventInternal(event);
}

void Analytics::AddEventInternal(const PlayfabBaseEvent& event) {
    engine::LogInfo("#Analytics#AddEvent");
    // Set before the call, so that a reply delivered within PushEvent itself can clear it and is
    // not overwritten afterwards.
    pushing = true;
    const bool issued = backend.PushEvent(
        event,
        [self = engine::Ref<Analytics>(this)](bool success, const PlayfabBaseEvent& pushed, std::string_view text) {
            if (self) self->OnPushedEvent(success, pushed, text);
        });
    // Not logged in: the event is dropped.
    if (!issued) pushing = false;
}

// A failure only stores the event; it starts no retry by itself. With cacheEvents at 2 and two
// events waiting, a third failure is logged and dropped.
void Analytics::OnPushedEvent(bool success, const PlayfabBaseEvent& event, std::string_view text) {
    pushing = false;
    if (!success) {
        engine::LogWarning("#Analytics#PushEvent fail: {}", text);
        if (queue.size() < static_cast<std::size_t>(cacheEvents))
            queue.push_back(event);
        else
            engine::LogWarning("#Analytics#Event queue full. Ignoring event...");
        return;
    }
    engine::LogInfo("#Analytics#PushEvent id: {}", text);
    // One routine drains the queue at a time; while it runs, it also picks up events that are
    // added later.
    if (!coPusher.IsRunning() && !queue.empty()) coPusher = StartRoutine(PushEvents());
}

engine::Routine Analytics::PushEvents() {
    while (!queue.empty()) {
        if (!pushing) {
            // Taken off the queue before it is sent, which frees its place: if it fails again, it
            // goes to the back, behind events that failed after it.
            PlayfabBaseEvent event = std::move(queue.front());
            queue.pop_front();
            AddEventInternal(event);
        }
        // Gives up the frame while a reply is awaited; without this the loop would spin forever,
        // as the flag could not change.
        co_await engine::NextFrame{};
    }
}

void Analytics::SetScene(std::string_view scene) {
    services::AnalyticsPlatform::Get().SetCurrentScreen(scene, scene);
}

void Analytics::AddAdjustEvent(std::string_view token) {
    services::AttributionService::Get().TrackEvent(token);
}

void Analytics::AddAdjustRevenueEvent(float amount, std::string_view currency, std::string_view transactionId) {
    const Analytics* hub = Instance();
    services::AttributionService::Get().TrackRevenue(hub ? std::string_view(hub->adjustIapTransaction) : "", amount,
                                                     currency, transactionId);
}

void Analytics::OnAdjustAttributionChanged(const services::Attribution& attribution) {
    adjustCampaign = attribution.campaign;
    engine::LogInfo("ADJUST CAMPAIGN {}", adjustCampaign);
}

void PlayfabBaseEvent::Send() const {
    Analytics::AddEvent(*this);
}

// The text arguments are copied into strings because the event may wait in the queue long after
// the caller's own text is gone.
TransactionPlayfabEvent::TransactionPlayfabEvent(int coinChange, std::string_view localCurrencyType,
                                                 float localCurrencyCost, std::string_view productId,
                                                 std::string_view contextOfOffer, std::string_view receiptId)
    : PlayfabBaseEvent("IAP_TRANSACTION", {{"coin_change", coinChange},
                                           {"local_currency_type", std::string(localCurrencyType)},
                                           {"local_currency_cost", localCurrencyCost},
                                           {"product_id", std::string(productId)},
                                           {"context_of_offer", std::string(contextOfOffer)},
                                           {"receipt_id", std::string(receiptId)}}) {}

} // namespace brindlemoor
