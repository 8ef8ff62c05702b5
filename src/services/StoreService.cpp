/*
 * Plays a platform store on this machine: it lists products, asks for payment on a sheet or by a
 * preset outcome, and delivers purchases to one listener. Initialize must come first. A purchase
 * then runs from InitiatePurchase, through OnSheetAnswer where a sheet asks, to Pay, which writes
 * it to a file before Deliver hands it over. It stays in that file until the listener completes or
 * confirms it, and is offered again at the next Initialize. `asking` and `deferred` hold the one
 * request under way; listener calls come from routines in a later frame.
 */
#include "services/StoreService.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "engine/system/Folders.h"
#include "engine/system/ReplaceFile.h"
#include "services/Installed.h"
#include "services/PracticeStoreSheet.h"

namespace services {
namespace {

// Keyed by the last part of a product id, after its final dot; PriceOf falls back to
// UNTIERED_PRICE when no row matches.
constexpr std::array<std::pair<std::string_view, double>, 8> TIER_PRICES{{
    {"t01", 0.99},
    {"t03", 2.99},
    {"t05", 4.99},
    {"t09", 8.99},
    {"t10", 9.99},
    {"t20", 19.99},
    {"t40", 39.99},
    {"t60", 59.99},
}};
constexpr double UNTIERED_PRICE = 0.99;

std::filesystem::path FilePath() {
    // The data folder may change between runs of a test, so it is looked up each time.
    return engine::DataFolder() / LocalStoreService::FILE_NAME;
}

// Always returns an object, so callers can look up keys without checking. A missing file is the
// normal first start and gives an empty object without a warning.
nlohmann::json ReadFile() {
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return nlohmann::json::object();
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions turned off, broken text gives a discarded value, which is no object and so
    // falls into the same branch as valid JSON of another kind.
    auto data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) {
        engine::LogWarning("#IAP# The practice store's transactions are unreadable and start again");
        return nlohmann::json::object();
    }
    return data;
}

bool WriteFile(const nlohmann::json& data) {
    if (engine::ReplaceFile(FilePath(), std::string_view(data.dump(1)))) return true;
    engine::LogError("#IAP# The practice store could not keep its transactions");
    return false;
}

// Languages that write a decimal comma and put the currency's sign after the amount.
constexpr std::array<std::string_view, 7> COMMA_LANGUAGES{"DE", "ES", "FR", "IT", "PT", "RU", "TR"};

std::string PriceText(double price) {
    // Like a platform's store, the practice store words prices for the device's language and region.
    return LocalStoreService::WordedPrice(price, engine::DeviceLanguage());
}

engine::Routine AfterAFrame(std::function<void()> call) {
    co_await engine::NextFrame{};
    call();
}

// The time between a payment being recorded and its delivery, during which the sheet shows its
// paying state.
engine::Routine AfterPaying(std::function<void()> call) {
    co_await engine::SecondsUnscaled{LocalStoreService::PAYING_SECONDS};
    call();
}

} // namespace

std::string_view ToString(PurchaseFailure reason) {
    switch (reason) {
        case PurchaseFailure::PURCHASING_UNAVAILABLE: return "PurchasingUnavailable";
        case PurchaseFailure::EXISTING_PURCHASE_PENDING: return "ExistingPurchasePending";
        case PurchaseFailure::PRODUCT_UNAVAILABLE: return "ProductUnavailable";
        case PurchaseFailure::SIGNATURE_INVALID: return "SignatureInvalid";
        case PurchaseFailure::USER_CANCELLED: return "UserCancelled";
        case PurchaseFailure::PAYMENT_DECLINED: return "PaymentDeclined";
        case PurchaseFailure::DUPLICATE_TRANSACTION: return "DuplicateTransaction";
        case PurchaseFailure::UNKNOWN: return "Unknown";
    }
    // Reached only by a value outside the enumeration. With no default label in the switch, a
    // compiler can warn when a new reason lacks a case.
    return "Unknown";
}

StoreService& StoreService::Get() {
    return detail::Installed<StoreService, LocalStoreService>::Get();
}

void StoreService::Install(std::unique_ptr<StoreService> store) {
    detail::Installed<StoreService, LocalStoreService>::Install(std::move(store));
}

// The sheet is looked up by id because it may already be gone. The cast holds since `sheetId` is
// only ever set from a PracticeStoreSheet.
LocalStoreService::~LocalStoreService() {
    if (auto* sheet = engine::Object::Find(sheetId)) static_cast<engine::Component*>(sheet)->GetNode().Destroy();
}

// Reads the price from the id: "shop.coins.t05" has the tier "t05" and costs 4.99. An id with no
// dot gives an empty tier, which matches no row, and so costs 0.99, as does an unknown tier.
double LocalStoreService::PriceOf(std::string_view productId) {
    const auto dot = productId.rfind('.');
    const std::string_view tier = dot == std::string_view::npos ? std::string_view{} : productId.substr(dot + 1);
    for (const auto& [name, price] : TIER_PRICES)
        if (name == tier) return price;
    return UNTIERED_PRICE;
}

// With 4.99, "DE" gives 4,99 followed by a no-break space and the dollar sign, and a language not
// in the list gives $4.99. Codes must match the list exactly, in capitals. Only the wording
// changes: the amount is not converted.
std::string LocalStoreService::WordedPrice(double price, std::string_view language) {
    const std::string amount = fmt::format("{:.2f}", price);
    if (std::find(COMMA_LANGUAGES.begin(), COMMA_LANGUAGES.end(), language) == COMMA_LANGUAGES.end())
        return "$" + amount;
    std::string comma = amount;
    std::replace(comma.begin(), comma.end(), '.', ',');
    // A no-break space keeps the sign with its number.
    return comma + "\u00A0$";
}

// The listener is a bare pointer, so the life of its owner stands in for its own: it must stay
// valid as long as the owner exists. Check this again after every wait.
bool LocalStoreService::ListenerAlive() const {
    return listener && engine::Object::Find(ownerId);
}

// The result points into `definitions` and is valid only until the next Initialize replaces them.
const StoreProductDefinition* LocalStoreService::Find(std::string_view productId) const {
    for (const auto& definition : definitions)
        if (definition.id == productId) return &definition;
    return nullptr;
}

void LocalStoreService::Initialize(std::vector<StoreProductDefinition> products, StoreListener& target,
                                   const engine::Object& owner) {
    definitions = std::move(products);
    listener = &target;
    ownerId = owner.Id();
    // A sheet or a payment of an earlier run ended with it.
    asking.reset();
    deferred.reset();
    sheetId = {};
    // The answer waits a frame, so the listener is never called from inside Initialize.
    engine::StartRoutine(
        owner, AfterAFrame([this] {
            if (!ListenerAlive()) return;
            std::vector<StoreProduct> sold;
            for (const auto& definition : definitions) {
                const double price = PriceOf(definition.id);
                sold.push_back({definition.id, definition.title, PriceText(price), price, std::string(CURRENCY), true});
            }
            // The products go first, so the listener knows them before old purchases arrive.
            // Unfinished returns a copy, which lets Deliver remove entries from the file while the
            // loop runs.
            listener->OnInitialized(std::move(sold));
            // What was paid and never delivered comes again, once.
            for (const StorePurchase& purchase : Unfinished()) Deliver(purchase);
        }));
}

// Starts one purchase, by asking or by the preset outcome. Every refusal goes through Fail and so
// reaches the listener a frame later; without a living listener the call does nothing.
void LocalStoreService::InitiatePurchase(std::string_view productId) {
    if (!ListenerAlive()) return;
    // An own copy, because the routines below run after the caller's view may have ended.
    const std::string id(productId);
    const engine::Object& owner = *engine::Object::Find(ownerId);
    const StoreProductDefinition* definition = Find(id);
    if (!definition) {
        Fail(id, PurchaseFailure::PRODUCT_UNAVAILABLE);
        return;
    }
    // Covers a sheet still open, a payment still running and a deferred purchase not yet resolved.
    // As this is the only way to begin a request, `asking` and `deferred` are never both set.
    if (asking || deferred) {
        Fail(id, PurchaseFailure::EXISTING_PURCHASE_PENDING);
        return;
    }
    switch (outcome) {
        case Outcome::ASK: {
            engine::Node* node = engine::Scenes::InstantiateTemplate(SHEET_TEMPLATE);
            auto* sheet = node ? node->GetComponent<PracticeStoreSheet>() : nullptr;
            if (!sheet) {
                Fail(id, PurchaseFailure::PURCHASING_UNAVAILABLE);
                return;
            }
            // The request outlives a change of scene, so its sheet has to as well.
            engine::Scenes::KeepAcrossLoads(*node);
            asking = Request{id};
            sheetId = sheet->Id();
            sheet->Init(*this, definition->title, PriceText(PriceOf(id)));
            return;
        }
        case Outcome::CONFIRM:
            // Set already here, not in Pay, so that a second purchase in the frame between is
            // refused.
            asking = Request{id};
            engine::StartRoutine(owner, AfterAFrame([this, id] { Pay(id); }));
            return;
        case Outcome::DECLINE: Fail(id, PurchaseFailure::USER_CANCELLED); return;
        case Outcome::FAIL: Fail(id, PurchaseFailure::UNKNOWN); return;
        case Outcome::DEFER:
            // Blocks further purchases until ResolveDeferred or a new Initialize clears it.
            deferred = Request{id};
            engine::StartRoutine(owner, AfterAFrame([this, id] {
                                     if (ListenerAlive()) listener->OnDeferred(id);
                                 }));
            return;
    }
}

void LocalStoreService::OnSheetAnswer(bool confirmed) {
    if (!asking) return;
    // A copy, since the reset below destroys the request that holds the id.
    const std::string id = asking->productId;
    auto* sheet = static_cast<PracticeStoreSheet*>(engine::Object::Find(sheetId));
    if (confirmed) {
        if (sheet) sheet->ShowPaying();
        // `asking` stays set after a yes; the routine started by Pay clears it together with the
        // sheet.
        Pay(id);
        return;
    }
    if (sheet) sheet->GetNode().Destroy();
    sheetId = {};
    asking.reset();
    Fail(id, PurchaseFailure::USER_CANCELLED);
}

// Ends a deferred purchase; false means none was waiting. A refusal is reported as
// PAYMENT_DECLINED, not as a cancel by the player.
bool LocalStoreService::ResolveDeferred(bool approve) {
    if (!deferred) return false;
    const std::string id = deferred->productId;
    deferred.reset();
    if (!approve) {
        Fail(id, PurchaseFailure::PAYMENT_DECLINED);
        return true;
    }
    // The request moves from `deferred` to `asking`, so other purchases stay blocked until the
    // payment has run.
    asking = Request{id};
    Pay(id);
    return true;
}

void LocalStoreService::Pay(const std::string& productId) {
    if (!ListenerAlive()) return;
    // The payment is taken, and kept, before the game hears of it: a game closed now still gets it at its next start.
    auto data = ReadFile();
    // The counter lives in the file, so numbers go on across starts: a stored 7 gives
    // "practice-000007" and leaves 8 for the next. A file without one begins at 1.
    const int number = data.value("next", 1);
    StorePurchase purchase{productId, fmt::format("practice-{:06}", number), {}};
    purchase.receipt =
        nlohmann::json{{"Store", "PracticeStore"}, {"TransactionID", purchase.transactionId}, {"Payload", productId}}
            .dump();
    data["next"] = number + 1;
    // On a first purchase the key does not exist yet; the null created here turns into an array
    // with the first entry.
    data["unfinished"].push_back(
        {{"transaction", purchase.transactionId}, {"product", purchase.productId}, {"receipt", purchase.receipt}});
    WriteFile(data);
    // The purchase is captured by value to last through the wait. Sheet and request are cleared
    // before Deliver, so the listener can start another purchase from within ProcessPurchase
    // without being refused. If the owner goes first, the entry in the file remains for the next
    // Initialize.
    engine::StartRoutine(*engine::Object::Find(ownerId), AfterPaying([this, purchase] {
        if (auto* sheet = engine::Object::Find(sheetId)) static_cast<engine::Component*>(sheet)->GetNode().Destroy();
        sheetId = {};
        asking.reset();
        Deliver(purchase);
    }));
}

// Checks the listener twice: now, because the routine needs its owner, and again a frame later,
// because the owner may have gone meanwhile. The file is not touched, as a failed request was
// never recorded.
void LocalStoreService::Fail(const std::string& productId, PurchaseFailure reason) {
    if (!ListenerAlive()) return;
    engine::StartRoutine(*engine::Object::Find(ownerId), AfterAFrame([this, productId, reason] {
        if (ListenerAlive()) listener->OnPurchaseFailed(productId, reason);
    }));
}

void LocalStoreService::Deliver(const StorePurchase& purchase) {
    if (!ListenerAlive()) return;
    // Any answer other than COMPLETE leaves the entry in the file until ConfirmPendingPurchase.
    // Until then each Initialize delivers it again, so the listener must cope with a transaction
    // id it has already seen.
    if (listener->ProcessPurchase(purchase) == PurchaseAnswer::COMPLETE) Forget(purchase.transactionId);
}

void LocalStoreService::ConfirmPendingPurchase(std::string_view transactionId) {
    Forget(transactionId);
}

// Removes one transaction and writes the file only if it was found, so an unknown or repeated id
// changes nothing.
void LocalStoreService::Forget(std::string_view transactionId) {
    auto data = ReadFile();
    auto& unfinished = data["unfinished"];
    if (!unfinished.is_array()) return;
    for (auto it = unfinished.begin(); it != unfinished.end(); ++it) {
        if (it->value("transaction", "") == transactionId) {
            unfinished.erase(it);
            WriteFile(data);
            // Leaving at once matters: the erase has invalidated the iterator.
            return;
        }
    }
}

// Lists kept purchases oldest first, as Pay appends at the end. Entries that are not objects are
// skipped, and a missing field is read as an empty string.
std::vector<StorePurchase> LocalStoreService::Unfinished() const {
    std::vector<StorePurchase> purchases;
    const auto data = ReadFile();
    const auto found = data.find("unfinished");
    if (found == data.end() || !found->is_array()) return purchases;
    for (const auto& entry : *found) {
        if (!entry.is_object()) continue;
        purchases.push_back({entry.value("product", ""), entry.value("transaction", ""), entry.value("receipt", "")});
    }
    return purchases;
}

} // namespace services
