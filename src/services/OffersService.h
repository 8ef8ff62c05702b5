// The offers service: the monetisation service that hears what the player buys and spends coins on and, later,
// pushes offers of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace services {

class OffersService {
public:
    virtual ~OffersService() = default;

    /// A paid store purchase: the product, its price as the store gave it, the price's ISO currency code, and the
    /// store's transaction id and receipt.
    virtual void ReportPurchase(std::string_view productId, double localizedPrice, std::string_view isoCurrencyCode,
                                std::string_view transactionId, std::string_view receipt) = 0;
    /// A gain of `amount` of `currency` through `count` of `item`, at `place` (where it was got).
    virtual void ReportAcquisition(std::string_view currency, std::int64_t amount, std::string_view item,
                                   std::int64_t count, std::string_view place) = 0;

    /// A spend of `amount` of `currency` on `count` of `item`, at `place` (the context that spent it).
    virtual void ReportConsumption(std::string_view currency, std::int64_t amount, std::string_view item,
                                   std::int64_t count, std::string_view place) = 0;

    /// The service the game talks to: the local one unless another was installed.
    static OffersService& Get();
    /// Installs a service (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<OffersService> service);
};

/// Needs no account and no network: every report is appended to a bounded file of JSON lines in the data
/// folder, which nothing sends anywhere.
class LocalOffersService : public OffersService {
public:
    static constexpr std::string_view FILE_NAME = "offers.jsonl";

    void ReportPurchase(std::string_view productId, double localizedPrice, std::string_view isoCurrencyCode,
                        std::string_view transactionId, std::string_view receipt) override;
    void ReportAcquisition(std::string_view currency, std::int64_t amount, std::string_view item, std::int64_t count,
                           std::string_view place) override;

    void ReportConsumption(std::string_view currency, std::int64_t amount, std::string_view item, std::int64_t count,
                           std::string_view place) override;
};

} // namespace services
