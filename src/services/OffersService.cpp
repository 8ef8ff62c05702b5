/*
 * Serves the shared offers service, whose local form writes one JSON record per report. Each
 * record holds a single outer key that names the kind of report, "purchase", "acquire" or
 * "consume", with the details nested below it. Gains and spends share one helper and so have the
 * same fields; purchases build their own.
 */
#include "services/OffersService.h"

#include <nlohmann/json.hpp>

#include "services/Installed.h"
#include "services/LocalRecord.h"

namespace services {
namespace {

/// A gain or a spend of a currency, under `kind`.
void AppendCurrencyRecord(std::string_view kind, std::string_view currency, std::int64_t amount, std::string_view item,
                          std::int64_t count, std::string_view place) {
    // `kind` becomes the outer key, so a gain of 50 coins reads "acquire": {"currency": "coins",
    // "amount": 50, ...}. The amount is written as given and gets no sign for a spend: only the
    // key tells the direction.
    detail::AppendLocalRecord(
        LocalOffersService::FILE_NAME,
        {{kind, {{"currency", currency}, {"amount", amount}, {"item", item}, {"count", count}, {"place", place}}}});
}

} // namespace

OffersService& OffersService::Get() {
    return detail::Installed<OffersService, LocalOffersService>::Get();
}

void OffersService::Install(std::unique_ptr<OffersService> service) {
    detail::Installed<OffersService, LocalOffersService>::Install(std::move(service));
}

void LocalOffersService::ReportPurchase(std::string_view productId, double localizedPrice,
                                        std::string_view isoCurrencyCode, std::string_view transactionId,
                                        std::string_view receipt) {
    // The price goes in as a number beside its currency code, not as worded text, and the receipt
    // is kept as one string even when it holds JSON itself.
    detail::AppendLocalRecord(FILE_NAME, {{"purchase",
                                           {{"product", productId},
                                            {"price", localizedPrice},
                                            {"currency", isoCurrencyCode},
                                            {"transaction", transactionId},
                                            {"receipt", receipt}}}});
}

void LocalOffersService::ReportAcquisition(std::string_view currency, std::int64_t amount, std::string_view item,
                                           std::int64_t count, std::string_view place) {
    AppendCurrencyRecord("acquire", currency, amount, item, count, place);
}

void LocalOffersService::ReportConsumption(std::string_view currency, std::int64_t amount, std::string_view item,
                                           std::int64_t count, std::string_view place) {
    AppendCurrencyRecord("consume", currency, amount, item, count, place);
}

} // namespace services
