// The game's front end to the platform's in-app purchase store: it registers the catalogue, starts purchases,
// grants what each paid purchase gives, reports it, and announces it to the rest of the game.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/store/ProductCatalog.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "services/StoreService.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class IAPStore : public engine::Component, public services::StoreListener {
public:
    static void Describe(engine::Description<IAPStore>& type);

    /// The store answered and sells the catalogue.
    bool IsInited() const { return m_Controller != nullptr; }
    /// The catalogue's products; none without a catalogue.
    const std::vector<ProductItem>* Products() const;
    bool CanPurchase() const { return IsInited() && !m_PurchaseInProgress; }

    /// Reads the catalogue and registers it with the store, once at start-up.
    void Init();
    /// Starts paying for a product; false, with nothing sent, when the store cannot take it now.
    bool Purchase(const ProductItem& productItem);
    /// The catalogue's entry of a store product, or none.
    const ProductItem* GetProductItem(std::string_view productId) const;
    /// The dollars a price tier stands for; 0, with a warning, for a tier not in the table.
    static int USDValueFromTier(std::string_view tier);
    /// Only the App Store restores earlier purchases, and the game is not sold there.
    bool HasRestore() const { return false; }

    // The store's calls.
    void OnInitialized(std::vector<services::StoreProduct> products) override;
    void OnInitializeFailed(services::StoreInitFailure reason) override;
    services::PurchaseAnswer ProcessPurchase(const services::StorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, services::PurchaseFailure reason) override;
    void OnDeferred(const std::string& productId) override;

    /// Raised whenever a purchase starts or ends.
    engine::Event<> OnPurchasingUpdate;
    /// Raised once for each purchase delivered, after its resources were granted.
    engine::Event<const ProductItem&> OnPurchase;

private:
    /// The game state a purchase is granted into has been loaded.
    static bool GameLoaded();
    engine::Routine ProcessOnceLoaded();
    services::PurchaseAnswer Deliver(const services::StorePurchase& purchase);
    bool Grant(const ProductItem& item);
    void Report(const ProductItem& item, const services::StorePurchase& purchase);
    void SetPurchaseInProgress(bool value);

    std::optional<ProductCatalog> productCatalog;
    /// The store that answered the initialisation and takes the purchases; none until then.
    services::StoreService* m_Controller = nullptr;
    bool initStarted = false;
    bool m_PurchaseInProgress = false;
    /// The dollars of each price tier.
    static const std::array<std::pair<std::string_view, int>, 8> tierValues;
    /// Purchases the store delivered before the save game was loaded, held unanswered until it is.
    std::vector<services::StorePurchase> held;
    engine::RoutineHandle holdRoutine;
};

} // namespace brindlemoor
