// The in-app store on the practice store: the catalogue and its prices, purchases confirmed, declined, deferred or
// failed, and purchases that were paid but never delivered.
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ShellFixture.h"
#include "app/save/GameSave.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/IAPStore.h"
#include "economy/store/ProductCatalog.h"
#include "economy/store/ShopItem.h"
#include "engine/system/Folders.h"
#include "services/AttributionService.h"
#include "services/OffersService.h"
#include "services/StoreService.h"
#include "support/RecordingServices.h"

namespace brindlemoor {
namespace {

using testing::RecordingOffers;
using testing::Shell;
using Outcome = services::LocalStoreService::Outcome;

// The third part of the id, t05, is the tier, which the practice store prices at $4.99.
constexpr std::string_view PURSE = "pack.purse.t05";
constexpr int PURSE_COINS = 7000;
// Every expected balance below is counted up from this, so a different starting sum does not upset
// the tests.
constexpr int NEW_GAME_COINS = ResourceManager::NEW_GAME_COINS;

// Boots the game's shell on the practice store and drives purchases through IAPStore, with no taps
// or dialogs. The outcome of a payment is set on the practice store beforehand.
class Store : public ::testing::Test {
protected:
    Store() {
        auto local = std::make_unique<services::LocalStoreService>();
        // The plain pointer is taken before ownership moves to StoreService. It stays good through
        // restarts of the shell, as the service is replaced only in the destructor.
        practice = local.get();
        services::StoreService::Install(std::move(local));
    }
    ~Store() override {
        // The services are installed globally, so whatever a test put in is taken out here, or it
        // would still be there for the next test.
        services::StoreService::Install(nullptr);
        services::OffersService::Install(nullptr);
        services::AttributionService::Install(nullptr);
    }

    // Booting alone is not enough: the store becomes ready some steps later, and purchases and
    // products are asked for only after that.
    bool Boot() {
        return shell.Boot() && shell.RunUntil([] { return Controller::IAP()->IsInited(); });
    }
    IAPStore& Iap() const { return *Controller::IAP(); }
    int Coins() const { return shell.GetModel().GetResourceManager()->GetResource(ResourceType::COIN).amount; }
    // The id must be in the catalogue, since the result is dereferenced unchecked.
    const ProductItem& Product(std::string_view id) const { return *Iap().GetProductItem(id); }
    /// Buys and waits out the practice store's payment.
    void Buy(std::string_view id) {
        // Only the start of the purchase is asserted. The half second over the paying time lets
        // the answer arrive, whatever it is, so declined and failed payments can use this too.
        ASSERT_TRUE(Iap().Purchase(Product(id)));
        shell.RunSeconds(services::LocalStoreService::PAYING_SECONDS + 0.5);
    }

    Shell shell;
    services::LocalStoreService* practice = nullptr;
};

TEST_F(Store, TheShopsProductsArePricedByTheirTierAndEveryShippedIdHasOne) {
    ASSERT_TRUE(Boot());
    int shopProducts = 0;
    for (const ProductItem& item : *Iap().Products()) {
        // A tier without a price gives 0, as t07 does at the end of the test, so a positive value
        // shows that the product's tier is known.
        EXPECT_GT(IAPStore::USDValueFromTier(item.Tier()), 0) << item.id;
        ASSERT_TRUE(item.product) << item.id;
        EXPECT_TRUE(item.product->availableToPurchase);
        EXPECT_EQ(item.product->isoCurrencyCode, "USD");
        shopProducts += item.type == ProductItem::Type::SHOP ? 1 : 0;
    }
    // The catalogue holds offers beside the shop's own products, so those of type SHOP are counted
    // apart.
    EXPECT_GE(shopProducts, 4);
    EXPECT_EQ(Product(PURSE).product->localizedPriceString, "$4.99");
    EXPECT_TRUE(Iap().GetProductItem("pack.firstoffer.t05"));
    EXPECT_EQ(IAPStore::USDValueFromTier("t07"), 0);
}

// German and French put the sign last, after a decimal comma and a no-break space that keeps both
// on one line. Japanese and the unknown XX get the English form.
TEST(PracticeStorePrices, AreWordedForTheReadersLanguage) {
    const struct {
        double price;
        const char* language;
        const char* worded;
    } cases[] = {
        {0.99, "EN", "$0.99"},   {4.99, "DE", "4,99\u00A0$"}, {19.99, "FR", "19,99\u00A0$"},
        {39.99, "JA", "$39.99"}, {2.99, "XX", "$2.99"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(services::LocalStoreService::WordedPrice(entry.price, entry.language), entry.worded)
            << entry.language;
}

// Each broken text has one fault of its own: an id without a tier, a product with no resource, an
// unknown resource, an unknown type and an unknown attribute. One such product is enough to refuse
// the whole catalogue.
TEST(ProductCatalogText, AProductThatCannotBeSoldRefusesTheCatalogue) {
    const char* broken[] = {
        R"(<ProductCatalog><Product id="coins"><Resource type="COIN" amount="5"/></Product></ProductCatalog>)",
        R"(<ProductCatalog><Product id="pack.a.t01"/></ProductCatalog>)",
        R"(<ProductCatalog><Product id="pack.a.t01"><Resource type="GOLD" amount="5"/></Product></ProductCatalog>)",
        R"(<ProductCatalog><Product id="pack.a.t01" type="GIFT"><Resource type="COIN" amount="5"/></Product></ProductCatalog>)",
        R"(<ProductCatalog><Product id="pack.a.t01" colour="red"><Resource type="COIN" amount="5"/></Product></ProductCatalog>)",
    };
    for (const char* text : broken) {
        // A fresh list for each text, so that a problem left from the one before cannot stand in
        // for a missing message.
        std::vector<std::string> problems;
        EXPECT_FALSE(ProductCatalog::Parse(text, problems)) << text;
        EXPECT_FALSE(problems.empty()) << text;
    }
    std::vector<std::string> problems;
    const auto catalog = ProductCatalog::Parse(
        R"(<ProductCatalog><Product id="pack.a.t03" type="OFFER" modifier="BEST_PRICE">
             <Resource type="COIN" amount="12500"/><Resource type="BOOST_BOMB" amount="3"/></Product></ProductCatalog>)",
        problems);
    // The message is put together only when the check fails, so the list may be empty when all
    // went well.
    ASSERT_TRUE(catalog) << problems.front();
    const ProductItem& item = catalog->products.at(0);
    EXPECT_EQ(item.Tier(), "t03");
    EXPECT_EQ(item.type, ProductItem::Type::OFFER);
    EXPECT_EQ(item.GetResource(ResourceType::BOOST_BOMB).amount, 3);
    // Asking for a resource the product lacks gives one of type NONE instead of failing.
    EXPECT_EQ(item.GetResource(ResourceType::LIFE).type, ResourceType::NONE);
    // Thousands are set apart by a space, 12500 becoming 12 500. Each resource is wrapped so that
    // its picture and number stay on one line, and a break stands between them.
    EXPECT_EQ(ShopItem::ContentsText(item),
              "<nobr><sprite name=\"coin\"> 12 500</nobr><br><nobr><sprite name=\"bomb\"> 3</nobr>");
}

// Parts are divided by dots. A fourth part, as in pack.purse.t05.gift, is ignored, and an id with
// fewer than three gives an empty tier.
TEST(ProductItemTier, IsTheThirdPartOfTheId) {
    const std::pair<std::string, std::string_view> cases[] = {
        {"pack.purse.t05", "t05"}, {"pack.purse.t05.gift", "t05"}, {"pack.purse", ""}, {"purse", ""}};
    for (const auto& [id, tier] : cases) {
        ProductItem item;
        item.id = id;
        EXPECT_EQ(item.Tier(), tier) << id;
    }
}

// Two decimals are always written, and commas divide the thousands: 1234.5 becomes 1,234.50 USD.
TEST(ShopPrice, APriceTheFontCannotWriteIsANumberWithGroupedDigitsAndTheCurrencysCode) {
    services::StoreProduct product;
    product.isoCurrencyCode = "USD";
    const std::pair<double, std::string_view> cases[] = {{4.99, "4.99 USD"}, {1234.5, "1,234.50 USD"}, {0, "0.00 USD"}};
    for (const auto& [price, text] : cases) {
        product.localizedPrice = price;
        EXPECT_EQ(ShopItem::PriceFallback(product), text) << price;
    }
}

TEST_F(Store, AConfirmedPurchaseIsGrantedCountedAndReportedOnce) {
    practice->SetOutcome(Outcome::CONFIRM);
    std::vector<std::string> offers;
    services::OffersService::Install(std::make_unique<RecordingOffers>(offers, false));
    ASSERT_TRUE(Boot());
    // A listener that fails after the grant must not make the store deliver the purchase again.
    struct Failing {
        void OnPurchase(const ProductItem&) { throw std::runtime_error("a listener that fails"); }
    } failing;
    Iap().OnPurchase.Add(&failing, &Failing::OnPurchase);

    ASSERT_TRUE(Iap().Purchase(Product(PURSE)));
    // The payment is still running here, so the store is taken and a second Purchase is refused at
    // once.
    EXPECT_FALSE(Iap().CanPurchase());
    EXPECT_FALSE(Iap().Purchase(Product(PURSE))) << "one purchase at a time";
    shell.RunSeconds(2);
    // The listener is a local, while the store lives on in the fixture, so it is unhooked before
    // it goes out of scope.
    Iap().OnPurchase.RemoveAll(&failing);

    EXPECT_EQ(Coins(), NEW_GAME_COINS + PURSE_COINS);
    EXPECT_TRUE(Iap().CanPurchase());
    EXPECT_TRUE(practice->Unfinished().empty());
    const AnalyticsData& data = shell.GetModel().GameSave()->analyticsData;
    // The total spent grows by 5, while the offers service below is told the price of 4.99.
    EXPECT_FLOAT_EQ(data.totalSpentInUSD, 5);
    EXPECT_EQ(data.numberOfPurchases, 1);
    EXPECT_EQ(data.coinsBought, PURSE_COINS);
    EXPECT_TRUE(data.paidUser);
    EXPECT_EQ(shell.EventsNamed("iap_attempt").size(), 1u);
    EXPECT_EQ(shell.EventsNamed("iap_transaction").size(), 1u);
    const auto economy = shell.EventsNamed("economy_transaction");
    // Fatal, because the lines below read the first event.
    ASSERT_EQ(economy.size(), 1u);
    EXPECT_EQ(economy[0]->Text("item_type"), "purchase_coins");
    EXPECT_EQ(economy[0]->Text("item_id"), "coins_iap_pack.purse.t05");
    // The order counts too: the payment is reported first and the coins it brought after it.
    EXPECT_EQ(offers, (std::vector<std::string>{"purchase pack.purse.t05 4.99 USD practice-000001 receipt",
                                                "acquire COIN 7000 pack.purse.t05 1 store"}));

    // The balance must come back from the save, and the steps after the start give the store a
    // chance to hand the purchase over again, which would make it 14000.
    ASSERT_TRUE(shell.Restart());
    ASSERT_TRUE(shell.RunUntil([] { return Controller::IAP()->IsInited(); }));
    shell.Step(5);
    EXPECT_EQ(Coins(), NEW_GAME_COINS + PURSE_COINS);
}

/// Tells the player's revenue to nobody: it fails.
class FailingAttribution : public services::LocalAttributionService {
public:
    // Throws in the middle of reporting a purchase. The rest of the local service is left as it
    // was, so the revenue report is the only thing that goes wrong.
    void TrackRevenue(std::string_view, double, std::string_view, std::string_view) override {
        throw std::runtime_error("the attribution service is down");
    }
};

TEST_F(Store, APurchaseWhoseReportsFailIsStillGrantedOnceAcrossARestart) {
    practice->SetOutcome(Outcome::CONFIRM);
    ASSERT_TRUE(Boot());
    std::vector<std::string> offers;
    // Each entry breaks one report: the first installs an offers service told to fail, the second
    // the failing attribution.
    const std::function<void()> failures[] = {
        [&] { services::OffersService::Install(std::make_unique<RecordingOffers>(offers, true)); },
        [] { services::AttributionService::Install(std::make_unique<FailingAttribution>()); },
    };
    int expected = NEW_GAME_COINS;
    for (const auto& fail : failures) {
        fail();
        Buy(PURSE);
        // Balances carry over from round to round: 7000 above the new game's coins after the
        // first, 14000 after the second.
        expected += PURSE_COINS;
        EXPECT_EQ(Coins(), expected);
        EXPECT_TRUE(practice->Unfinished().empty()) << "answered complete";
        EXPECT_TRUE(Iap().CanPurchase());
        ASSERT_TRUE(shell.Restart());
        ASSERT_TRUE(shell.RunUntil([] { return Controller::IAP()->IsInited(); }));
        shell.Step(5);
        EXPECT_EQ(Coins(), expected) << "granted once";
        // Both go after each round, so that the next one has a single failing service. It also
        // lets go of the recording service while the list it writes to still exists.
        services::OffersService::Install(nullptr);
        services::AttributionService::Install(nullptr);
    }
}

TEST_F(Store, DeclinedFailedAndRefusedPaymentsGrantNothingAndFreeTheStore) {
    ASSERT_TRUE(Boot());
    struct Case {
        Outcome outcome;
        // Empty where nothing is deferred. The test below asks whether there is an answer, not
        // what it is, so a refusal of false is passed on as well.
        std::optional<bool> approveDeferred;
        int coins;
    };
    const Case cases[] = {
        {Outcome::DECLINE, std::nullopt, 0},
        {Outcome::FAIL, std::nullopt, 0},
        {Outcome::DEFER, false, 0},
        {Outcome::DEFER, true, PURSE_COINS},
    };
    int expected = NEW_GAME_COINS;
    for (const Case& test : cases) {
        practice->SetOutcome(test.outcome);
        // Events pile up over the cases, so each case compares with the count taken before it.
        const std::size_t failures = shell.EventsNamed("iap_fail").size();
        Buy(PURSE);
        if (test.approveDeferred) {
            // Neither granted nor failed yet: the purchase keeps the store taken until the
            // deferral is resolved.
            EXPECT_FALSE(Iap().CanPurchase()) << "a deferred payment keeps the purchase open";
            ASSERT_TRUE(practice->ResolveDeferred(*test.approveDeferred));
            // The resolved payment is answered with the same delay as a new one.
            shell.RunSeconds(services::LocalStoreService::PAYING_SECONDS + 0.5);
        }
        expected += test.coins;
        EXPECT_EQ(Coins(), expected) << static_cast<int>(test.outcome);
        EXPECT_TRUE(Iap().CanPurchase());
        // A case that brings no coins must report exactly one failure, and the approved one none.
        EXPECT_EQ(shell.EventsNamed("iap_fail").size(), failures + (test.coins == 0 ? 1 : 0));
    }
    EXPECT_TRUE(practice->Unfinished().empty());
}

TEST_F(Store, APurchaseDeliveredBeforeTheSaveIsLoadedIsGrantedOnceItIs) {
    // Paid in an earlier run and never answered: the store hands it over as soon as it starts, before the game
    // has read its save.
    std::filesystem::create_directories(engine::DataFolder());
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the game boots. The counter stands at 2 because practice-000001 is already taken by
    // the unfinished purchase.
    std::ofstream(engine::DataFolder() / services::LocalStoreService::FILE_NAME) << nlohmann::json{
        {"next", 2},
        {"unfinished",
         {{{"transaction", "practice-000001"}, {"product", PURSE}, {"receipt", "{}"}}}}}.dump();
    ASSERT_TRUE(Boot());
    shell.Step(5);
    EXPECT_EQ(Coins(), NEW_GAME_COINS + PURSE_COINS);
    EXPECT_TRUE(practice->Unfinished().empty());

    // The purchase was answered in the first run, so this start must find nothing left to deliver
    // and keep the 7000 from the save.
    ASSERT_TRUE(shell.Restart());
    shell.Step(5);
    EXPECT_EQ(Coins(), NEW_GAME_COINS + PURSE_COINS) << "granted once, and kept by the save";
}

} // namespace
} // namespace brindlemoor
