// The attribution service: where a player came from, and the events and revenue that the campaigns are judged by.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace services {

struct AttributionConfig {
    std::string appToken;
    bool production = true;
    std::string logLevel = "error";
    /// How long the service waits after Start before it first reports.
    double startDelaySeconds = 0;
};

struct Attribution {
    std::string network;
    std::string campaign;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;

    /// Begins tracking. A change of the player's attribution is reported on the main thread in a later frame,
    /// while `owner` lives.
    virtual void Start(const AttributionConfig& config, const engine::Object& owner,
                       std::function<void(const Attribution&)> onAttributionChanged) = 0;
    /// The service's id of this device; may be empty until the service has started.
    virtual std::string AdId() const = 0;
    virtual void TrackEvent(std::string_view token) = 0;
    /// Revenue in `currency` (an ISO code), with the store's transaction id.
    virtual void TrackRevenue(std::string_view token, double amount, std::string_view currency,
                              std::string_view transactionId) = 0;

    static AttributionService& Get();
    /// Installs a service (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<AttributionService> service);
};

/// Appends what it is told to a bounded file of JSON lines in the data folder. It knows no campaign, so it never
/// reports an attribution, and it has no device id.
class LocalAttributionService : public AttributionService {
public:
    static constexpr std::string_view FILE_NAME = "attribution.jsonl";

    void Start(const AttributionConfig& config, const engine::Object& owner,
               std::function<void(const Attribution&)> onAttributionChanged) override;
    std::string AdId() const override { return {}; }
    void TrackEvent(std::string_view token) override;
    void TrackRevenue(std::string_view token, double amount, std::string_view currency,
                      std::string_view transactionId) override;

    bool Started() const { return started; }

private:
    bool started = false;
};

} // namespace services
