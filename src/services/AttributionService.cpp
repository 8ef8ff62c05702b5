/*
 * Serves the shared attribution service, whose local form writes a JSON record for the start, each
 * event and each piece of revenue. Every call goes straight to AppendLocalRecord; the only state
 * kept is the flag behind Started, and tracking does not wait for it.
 */
#include "services/AttributionService.h"

#include <nlohmann/json.hpp>

#include "services/Installed.h"
#include "services/LocalRecord.h"

namespace services {
AttributionService& AttributionService::Get() {
    return detail::Installed<AttributionService, LocalAttributionService>::Get();
}

void AttributionService::Install(std::unique_ptr<AttributionService> service) {
    detail::Installed<AttributionService, LocalAttributionService>::Install(std::move(service));
}

// Leaves the owner and the callback unused, since there is never an attribution to report. A
// sandbox configuration leaves the record "start": "sandbox".
void LocalAttributionService::Start(const AttributionConfig& config, const engine::Object& /*owner*/,
                                    std::function<void(const Attribution&)> /*onAttributionChanged*/) {
    started = true;
    // The token is the account's and stays out of the record.
    detail::AppendLocalRecord(FILE_NAME, {{"start", config.production ? "production" : "sandbox"}});
}

void LocalAttributionService::TrackEvent(std::string_view token) {
    detail::AppendLocalRecord(FILE_NAME, {{"event", token}});
}

// Shares the key "event" with TrackEvent; what tells a revenue record apart is its further keys
// for revenue, currency and transaction.
void LocalAttributionService::TrackRevenue(std::string_view token, double amount, std::string_view currency,
                                           std::string_view transactionId) {
    detail::AppendLocalRecord(
        FILE_NAME, {{"event", token}, {"revenue", amount}, {"currency", currency}, {"transaction", transactionId}});
}

} // namespace services
