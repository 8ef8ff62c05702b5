// Everything the player holds that can be counted, earned and spent, and the one way to spend it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "economy/resources/Resource.h"

namespace brindlemoor {

class Settings;
struct AnalyticsData;

class ResourceManager {
public:
    /// What a spend that is short of coins gets from the shop.
    enum class ShopOpening { OPENED, ALREADY_OPEN, UNAVAILABLE };
    using SpendCallback = std::function<void(bool paid)>;

    static constexpr int NEW_GAME_COINS = 1300;

    /// One resource of each kind. The rules must outlive the manager.
    explicit ResourceManager(const Settings& rules);

    /// None for a kind without a stock (NONE).
    Resource* GetResourceObject(ResourceType type) const;
    /// The kind and its current amount.
    ResourceValue GetResource(ResourceType type) const;
    /// Every stock, in a fixed order.
    std::vector<Resource*> GetValues() const;

    void AddResource(const ResourceValue& value, bool ignoreLimit = false);
    void RemoveResource(const ResourceValue& value);

    /// Pays `price` and calls back true; when the player is short of coins, opens the shop and tries again after
    /// the next purchase. The callback is called exactly once: false when the kind has no stock, when the shop
    /// cannot be shown, when the shop closes unpaid, or when another spend takes this one's place.
    void SpendResource(const ResourceValue& price, SpendCallback callback);
    /// A purchase completed in the store: the waiting spend, if any, tries again.
    void OnPurchase();
    /// The shop dialog closed: a spend still waiting is not paid.
    void OnShopClosed();
    bool HasPendingSpend() const { return pending.has_value(); }

    /// The new game's stock, all stamped now.
    void ResetResources();
    void Destroy();

    /// The counters that spending coins adds to; none before a save game exists.
    void SetAnalytics(AnalyticsData* data) { analytics = data; }
    AnalyticsData* Analytics() const { return analytics; }
    const Settings& Rules() const { return rules; }
    engine::Ticks Now() const;

    /// Shows the shop, and hides the one a spend opened: the shop dialog's, unless a test sets its own. Unset, the
    /// shop is unavailable.
    std::function<ShopOpening()> openShop;
    std::function<void()> hideShop;

private:
    struct PendingSpend {
        ResourceValue price;
        SpendCallback callback;
        bool openedShop = false;
    };

    void Spend(const ResourceValue& price, SpendCallback callback);

    const Settings& rules;
    AnalyticsData* analytics = nullptr;
    std::vector<std::unique_ptr<Resource>> resources;
    std::optional<PendingSpend> pending;
};

} // namespace brindlemoor
