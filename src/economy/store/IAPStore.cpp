/*
 * Connects the product catalogue to the platform's store service and turns its purchases into
 * resources. Init sends the catalogue's definitions to the service, and OnInitialized attaches the
 * store's live details to the matching items, which Purchase requires. A completed purchase
 * arrives at ProcessPurchase, which delivers it at once or holds it until a game is loaded.
 * Delivery grants first, then reports, then tells the listeners; the answer to the service depends
 * on the grant and not on the later steps. The in-progress flag is raised by Purchase and lowered
 * by a delivery or a failure.
 */
#include "economy/store/IAPStore.h"

#include <array>
#include <utility>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/ShopItem.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "online/analytics/Analytics.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioManager.h"
#include "services/OffersService.h"

namespace brindlemoor {
namespace {

constexpr std::string_view PRODUCT_TYPE = "Consumable";
constexpr std::string_view OFFER_CONTEXT = "SHOP";
/// Where the offers service is told coins bought in the store came from.
constexpr std::string_view OFFERS_PLACE = "store";

std::string_view InitFailureText(services::StoreInitFailure reason) {
    switch (reason) {
        case services::StoreInitFailure::PURCHASING_UNAVAILABLE: return "#IAP#Billing disabled!";
        case services::StoreInitFailure::NO_PRODUCTS_AVAILABLE: return "#IAP#No products available for purchase!";
        case services::StoreInitFailure::APP_NOT_KNOWN:
            return "#IAP#Is your App correctly uploaded on the relevant publisher console?";
    }
    return {};
}

} // namespace

// The nominal price in whole US dollars by tier name, used for analytics and not for what the
// player is charged.
const std::array<std::pair<std::string_view, int>, 8> IAPStore::tierValues{{
    {"t01", 1},
    {"t03", 3},
    {"t05", 5},
    {"t09", 9},
    {"t10", 10},
    {"t20", 20},
    {"t40", 40},
    {"t60", 60},
}};

void IAPStore::Describe(engine::Description<IAPStore>& /*type*/) {}
ENGINE_REGISTER(IAPStore);

// Null until a catalogue has been loaded, which callers must check.
const std::vector<ProductItem>* IAPStore::Products() const {
    return productCatalog ? &productCatalog->products : nullptr;
}

const ProductItem* IAPStore::GetProductItem(std::string_view productId) const {
    return productCatalog ? productCatalog->GetProductItem(productId) : nullptr;
}

// "t05" gives 5. A tier missing from the table gives 0 with a warning, so its purchase would add
// nothing to the dollar totals.
int IAPStore::USDValueFromTier(std::string_view tier) {
    for (const auto& [name, dollars] : tierValues)
        if (name == tier) return dollars;
    engine::LogWarning("Tier not defined: {}", tier);
    return 0;
}

void IAPStore::Init() {
    // Later calls do nothing, even while the service has yet to answer the first.
    if (initStarted) return;
    initStarted = true;
    if (!productCatalog) productCatalog = ProductCatalog::Load();
    std::vector<services::StoreProductDefinition> definitions;
    if (!productCatalog) {
        engine::LogWarning("#IAP# No product catalog defined");
    } else {
        for (const ProductItem& item : productCatalog->products) {
            // The store's sheet shows what the product gives, in pictures that need no language.
            services::StoreProductDefinition definition{item.id, {}, ShopItem::ContentsText(item, "   ")};
            // A product without its own id for a store gets no entry for that store.
            if (!item.googleId.empty()) definition.storeIds.emplace_back("GooglePlay", item.googleId);
            if (!item.appleId.empty()) definition.storeIds.emplace_back("AppleAppStore", item.appleId);
            definitions.push_back(std::move(definition));
        }
    }
    // Without a catalogue the service is still initialized, with an empty list. The outcome comes
    // back through OnInitialized or OnInitializeFailed.
    services::StoreService::Get().Initialize(std::move(definitions), *this, *this);
}

void IAPStore::OnInitialized(std::vector<services::StoreProduct> products) {
    engine::LogInfo("#IAP#OnInitialized");
    m_Controller = &services::StoreService::Get();
    for (auto& product : products) {
        engine::LogInfo("#IAP#Available product: {} canPurchase: {}", product.id,
                        product.availableToPurchase ? "True" : "False");
        // The service's product is moved into the catalogue item with the same id, which is why it
        // is logged first. One that the catalogue lacks is dropped.
        if (ProductItem* item = productCatalog ? productCatalog->GetProductItem(product.id) : nullptr)
            item->product = std::move(product);
    }
    // Raised after the loop, so that listeners find the product details in place.
    OnPurchasingUpdate.Raise();
}

// No product details get attached on this path, so Purchase keeps refusing. Only an unknown app is
// logged as an error; the other reasons are logged as information.
void IAPStore::OnInitializeFailed(services::StoreInitFailure reason) {
    engine::LogInfo("#IAP#Billing failed to initialize!");
    if (reason == services::StoreInitFailure::APP_NOT_KNOWN)
        engine::LogError("{}", InitFailureText(reason));
    else
        engine::LogInfo("{}", InitFailureText(reason));
}

// True means that the purchase was started, not that it was paid; the result comes later through
// ProcessPurchase or OnPurchaseFailed.
bool IAPStore::Purchase(const ProductItem& productItem) {
    if (!CanPurchase()) return false;
    // The item is looked up again by id, so the checks and the report use the catalogue's own
    // entry with its live details.
    const ProductItem* item = GetProductItem(productItem.id);
    if (!item || !item->product) {
        engine::LogWarning("Illegal product specified: {}", productItem.id);
        return false;
    }
    // Set before the service is called: if the answer came during the call, setting it afterwards
    // would leave the flag up for a finished purchase.
    SetPurchaseInProgress(true);
    m_Controller->InitiatePurchase(item->id);
    const auto& product = *item->product;
    // The attempt carries two prices: the store's in the player's currency and the tier's in
    // dollars.
    IAPAttempt(PRODUCT_TYPE, product.isoCurrencyCode, static_cast<float>(product.localizedPrice),
               static_cast<float>(USDValueFromTier(item->Tier())), item->id, OFFER_CONTEXT)
        .Send();
    if (const Analytics* analytics = Analytics::Instance()) Analytics::AddAdjustEvent(analytics->IapAttemptToken());
    return true;
}

// Both parts are needed: the resource manager to take the goods and the save to keep them and the
// purchase counters.
bool IAPStore::GameLoaded() {
    const Model* model = Controller::Model();
    return model && model->GameSave() && model->GetResourceManager();
}

services::PurchaseAnswer IAPStore::ProcessPurchase(const services::StorePurchase& purchase) {
    if (!GameLoaded()) {
        // Granted now, it would land in no save at all: it waits, unanswered, for the game to load.
        engine::LogInfo("#IAP# Holding {} until the game has loaded", purchase.productId);
        held.push_back(purchase);
        // One routine delivers everything held, so a second purchase that arrives during the wait
        // joins the list without starting another.
        if (!holdRoutine.IsRunning()) holdRoutine = StartRoutine(ProcessOnceLoaded());
        return services::PurchaseAnswer::PENDING;
    }
    return Deliver(purchase);
}

engine::Routine IAPStore::ProcessOnceLoaded() {
    co_await engine::Until([] { return GameLoaded(); });
    // The list is emptied before any delivery, so the loop runs over its own copy and a purchase
    // held meanwhile cannot disturb it.
    for (const auto& purchase : std::exchange(held, {})) {
        const bool delivered = Deliver(purchase) == services::PurchaseAnswer::COMPLETE;
        // These purchases were answered as pending, so the service needs an explicit confirmation.
        // One whose grant failed is not confirmed.
        if (delivered && m_Controller) m_Controller->ConfirmPendingPurchase(purchase.transactionId);
    }
}

// Expects a loaded game, because Grant and Report use the model without checking it. Both callers
// make sure of that first.
services::PurchaseAnswer IAPStore::Deliver(const services::StorePurchase& purchase) {
    engine::LogInfo("#IAP#Purchase OK: {}", purchase.productId);
    // Cleared before anything can fail, so the outcome of the delivery does not leave the flag up.
    SetPurchaseInProgress(false);
    const ProductItem* item = GetProductItem(purchase.productId);
    if (!item) {
        engine::LogWarning("#IAP#Cannot find product item: Product:{}", purchase.productId);
        return services::PurchaseAnswer::COMPLETE;
    }
    // Only a grant that failed leaves the purchase with the store; once granted, it is answered complete whatever
    // its listeners do, so that it is never granted or counted twice.
    if (!Grant(*item)) {
        engine::LogError("#IAP#Error adding purchased item. Marking purchase as pending!\n{}", purchase.productId);
        return services::PurchaseAnswer::PENDING;
    }
    // Reporting and notifying have separate guards, so a failed report still lets the shop and
    // other listeners hear of the purchase.
    try {
        Report(*item, purchase);
    } catch (const std::exception& error) {
        engine::LogError("#IAP# The purchase of {} was not fully reported: {}", item->id, error.what());
    } catch (...) {
        engine::LogError("#IAP# The purchase of {} was not fully reported", item->id);
    }
    try {
        // Listeners run after the grant and can count on the new amounts, as the shop does when it
        // works out where its counter starts.
        OnPurchase.Raise(*item);
        if (AudioManager* audio = Controller::AudioManager())
            audio->PlayOneShot(AudioManager::SoundEventName::spendCoins, GetNode().Position());
    } catch (const std::exception& error) {
        engine::LogError("#IAP# A listener of the purchase of {} failed: {}", item->id, error.what());
    } catch (...) {
        engine::LogError("#IAP# A listener of the purchase of {} failed", item->id);
    }
    return services::PurchaseAnswer::COMPLETE;
}

// Turns an exception from the model into false, which Deliver answers as pending.
bool IAPStore::Grant(const ProductItem& item) {
    try {
        Controller::Model()->OnPurchase(item.resources);
        return true;
    } catch (const std::exception& error) {
        engine::LogError("#IAP# Granting {} failed: {}", item.id, error.what());
        return false;
    }
}

// Tells each receiver in turn: the offers service, the save's counters, then the analytics events.
// An item without store details is reported with price 0 and an empty currency.
void IAPStore::Report(const ProductItem& item, const services::StorePurchase& purchase) {
    const int coins = item.GetResource(ResourceType::COIN).amount;
    const int dollars = USDValueFromTier(item.Tier());
    const auto& product = item.product;
    const std::string currency = product ? product->isoCurrencyCode : std::string();
    const double localizedPrice = product ? product->localizedPrice : 0.0;
    try {
        services::OffersService& offers = services::OffersService::Get();
        offers.ReportPurchase(item.id, localizedPrice, currency, purchase.transactionId, purchase.receipt);
        offers.ReportAcquisition(ToString(ResourceType::COIN), coins, item.id, 1, OFFERS_PLACE);
    } catch (...) {
        // The offers service hears of purchases for its own ends; a failure there never stands in their way.
    }
    // The counters are updated before the events are sent, so a failure there cannot lose them. A
    // "t05" product with 1000 coins adds 5 to the dollars, 1000 to the coins and 1 to the
    // purchases.
    if (GameSave* save = Controller::Model()->GameSave()) {
        AnalyticsData& data = save->analyticsData;
        // The tier's dollars are summed because localized prices come in different currencies and
        // cannot be added up.
        data.totalSpentInUSD += static_cast<float>(dollars);
        data.coinsBought += coins;
        data.numberOfPurchases += 1;
        data.paidUser = true;
    }
    const float price = static_cast<float>(localizedPrice);
    // A guard of its own, so that a failure in this event does not skip the two reports below.
    try {
        const Analytics* analytics = Analytics::Instance();
        IAPTransaction(coins, currency, price, static_cast<float>(dollars), item.id, OFFER_CONTEXT,
                       purchase.transactionId, analytics ? std::string_view(analytics->AdjustCampaign()) : "",
                       analytics ? std::string_view(analytics->AdjustAdId()) : "")
            .Send();
    } catch (const std::exception& error) {
        engine::LogWarning("#IAP# The purchase was not reported: {}", error.what());
    }
    // The coins are also recorded as income, under a name made from the product's id: an item "x"
    // becomes "coins_iap_x".
    EconomyTransaction::Report({ResourceType::COIN, coins, 0}, EconomyTransaction::Context::PURCHASE_COINS,
                               "coins_iap_" + item.id);
    Analytics::AddAdjustRevenueEvent(price, currency, purchase.transactionId);
}

// Grants nothing and keeps no record in the save; it sends the reason to analytics and then lowers
// the in-progress flag.
void IAPStore::OnPurchaseFailed(const std::string& productId, services::PurchaseFailure reason) {
    engine::LogInfo("#IAP#Purchase failed: {}", productId);
    engine::LogInfo("#IAP#{}", services::ToString(reason));
    IAPFail(services::ToString(reason)).Send();
    SetPurchaseInProgress(false);
}

void IAPStore::OnDeferred(const std::string& productId) {
    engine::LogInfo("#IAP#Purchase deferred: {}", productId);
}

// Every change of the flag goes through here so that listeners hear of it. The value is stored
// first, so they read the new state, and the event is raised even when the value stays the same.
void IAPStore::SetPurchaseInProgress(bool value) {
    m_PurchaseInProgress = value;
    OnPurchasingUpdate.Raise();
}

} // namespace brindlemoor
