// The platform's in-app purchase store: it knows the products and their prices, takes the player's payment on a
// sheet of its own, and hands each paid purchase to the game until the game says it has been delivered.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace services {

/// A consumable the game sells.
struct StoreProductDefinition {
    std::string id;
    /// The product's id in a named store ("GooglePlay", "AppleAppStore") where it differs from `id`.
    std::vector<std::pair<std::string, std::string>> storeIds;
    /// What the store's sheet calls it.
    std::string title;
};

/// A product as the store sells it.
struct StoreProduct {
    std::string id;
    std::string title;
    /// The price as the store words it for the player ("$4.99").
    std::string localizedPriceString;
    double localizedPrice = 0;
    /// An ISO 4217 code.
    std::string isoCurrencyCode;
    bool availableToPurchase = false;
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

enum class StoreInitFailure { PURCHASING_UNAVAILABLE, NO_PRODUCTS_AVAILABLE, APP_NOT_KNOWN };

enum class PurchaseFailure {
    PURCHASING_UNAVAILABLE,
    EXISTING_PURCHASE_PENDING,
    PRODUCT_UNAVAILABLE,
    SIGNATURE_INVALID,
    USER_CANCELLED,
    PAYMENT_DECLINED,
    DUPLICATE_TRANSACTION,
    UNKNOWN,
};
std::string_view ToString(PurchaseFailure reason);

/// What the game answers a delivered purchase.
enum class PurchaseAnswer {
    /// Delivered: the store forgets the transaction.
    COMPLETE,
    /// Not delivered yet: the store keeps it until ConfirmPendingPurchase, and hands it over again at the next start.
    PENDING,
};

/// The game's side of the store. Every call comes on the main thread in a later frame than the request.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitialized(std::vector<StoreProduct> products) = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    /// A paid purchase, or one paid in an earlier run and never answered COMPLETE.
    virtual PurchaseAnswer ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason) = 0;
    /// The payment waits for someone's approval; the purchase ends later in ProcessPurchase or OnPurchaseFailed.
    virtual void OnDeferred(const std::string& productId) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    /// Registers the products and calls the listener back, while `owner` lives: OnInitialized with the products
    /// the store sells, then ProcessPurchase for each purchase still unanswered; or OnInitializeFailed.
    virtual void Initialize(std::vector<StoreProductDefinition> products, StoreListener& listener,
                            const engine::Object& owner) = 0;
    /// Asks the player to pay for a product; the answer comes to the listener.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    /// The game has delivered a purchase it answered PENDING.
    virtual void ConfirmPendingPurchase(std::string_view transactionId) = 0;

    /// The store the game uses: the local one unless another was installed.
    static StoreService& Get();
    /// Installs a store (a test's); null brings back a new local one.
    static void Install(std::unique_ptr<StoreService> store);
};

/// A practice store that needs no account: it prices each product by the dollar tier at the end of its id
/// ("pack.purse.t05" costs $4.99), asks on a sheet that says no money is taken, and keeps each paid purchase in the
/// data folder until the game has delivered it, so that a purchase paid just before the game closed arrives at the
/// next start. A test can make it answer without the sheet.
class LocalStoreService : public StoreService {
public:
    static constexpr std::string_view FILE_NAME = "store_transactions.json";
    static constexpr std::string_view SHEET_TEMPLATE = "PracticeStoreSheet";
    static constexpr std::string_view CURRENCY = "USD";
    /// How long the sheet says "paying" before the purchase is delivered.
    static constexpr float PAYING_SECONDS = 1.0f;

    /// How the next purchases are answered.
    enum class Outcome {
        /// The player answers on the sheet.
        ASK,
        CONFIRM,
        /// The player cancels.
        DECLINE,
        /// The payment waits for approval, until ResolveDeferred.
        DEFER,
        /// The store fails.
        FAIL,
    };

    ~LocalStoreService() override;

    void Initialize(std::vector<StoreProductDefinition> products, StoreListener& listener,
                    const engine::Object& owner) override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(std::string_view transactionId) override;

    void SetOutcome(Outcome value) { outcome = value; }
    /// Approves or refuses the deferred payment; false when none waits.
    bool ResolveDeferred(bool approve);

    /// The sheet's answer.
    void OnSheetAnswer(bool confirmed);
    /// Unfinished transactions on disk.
    std::vector<StorePurchase> Unfinished() const;
    static double PriceOf(std::string_view productId);
    /// A price in dollars as a store words it for a reader of the language (a two-letter code): "$0.99" in English,
    /// "0,99 $" in German.
    static std::string WordedPrice(double price, std::string_view language);

private:
    struct Request {
        std::string productId;
    };

    void Pay(const std::string& productId);
    void Fail(const std::string& productId, PurchaseFailure reason);
    void Deliver(const StorePurchase& purchase);
    void Forget(std::string_view transactionId);
    bool ListenerAlive() const;
    const StoreProductDefinition* Find(std::string_view productId) const;

    std::vector<StoreProductDefinition> definitions;
    StoreListener* listener = nullptr;
    engine::ObjectId ownerId{};
    std::optional<Request> asking;
    std::optional<Request> deferred;
    engine::ObjectId sheetId{};
    Outcome outcome = Outcome::ASK;
};

} // namespace services
