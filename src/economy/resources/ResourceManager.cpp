/*
 * Owns the player's stocks and settles spends against them. A spend that the stock covers is
 * answered at once, while one short of coins opens the shop and waits in `pending`. OnPurchase
 * then tries it again and OnShopClosed gives it up. A shortage of another kind is handed to
 * DialogResourceMissing. The waiting spend is taken out of `pending` before its callback runs, so
 * it cannot be answered twice.
 */
#include "economy/resources/ResourceManager.h"

#include <utility>

#include "app/Settings.h"
#include "economy/resources/DialogResourceMissing.h"
#include "economy/store/DialogShop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace brindlemoor {
namespace {

// Stored with the coin price of each booster; the other kinds store 0 there.
constexpr int BOOSTER_PACK = 3;

} // namespace

// Each stock keeps a reference to this manager for its clock and rules, so the manager must stay
// at one address while they live. The stocks sit behind unique_ptr, so pointers to them hold while
// the list grows.
ResourceManager::ResourceManager(const Settings& rules)
    : openShop(&DialogShop::OpenForSpend), hideShop(&DialogShop::HideOpen), rules(rules) {
    const auto add = [this](ResourceType type, int price, int pack, int max) {
        resources.push_back(std::make_unique<Resource>(*this, type, std::string(IconText(type)),
                                                       ResourceValue{ResourceType::COIN, price, pack}, max));
    };
    add(ResourceType::LIFE, 0, 0, rules.lifeRefill);
    add(ResourceType::COIN, 0, 0, Resource::NO_LIMIT);
    add(ResourceType::NOTE, 0, 0, Resource::NO_LIMIT);
    add(ResourceType::BOOST_FIRE, 300, BOOSTER_PACK, Resource::NO_LIMIT);
    add(ResourceType::BOOST_BOMB, 900, BOOSTER_PACK, Resource::NO_LIMIT);
    add(ResourceType::BOOST_KEG, 1900, BOOSTER_PACK, Resource::NO_LIMIT);
    add(ResourceType::BOOST_MISSILE, 1300, BOOSTER_PACK, Resource::NO_LIMIT);
    add(ResourceType::BOOST_PIPETTE, 2900, BOOSTER_PACK, Resource::NO_LIMIT);
    // Invincibility is never sold by the piece.
    add(ResourceType::INVINCIBILITY, Resource::NO_LIMIT, 0, Resource::NO_LIMIT);
}

// Null for a kind that has no stock, such as NONE, and for every kind after Destroy.
Resource* ResourceManager::GetResourceObject(ResourceType type) const {
    for (const auto& resource : resources)
        if (resource->Type() == type) return resource.get();
    return nullptr;
}

ResourceValue ResourceManager::GetResource(ResourceType type) const {
    const Resource* resource = GetResourceObject(type);
    return {type, resource ? resource->Amount() : 0, 0};
}

std::vector<Resource*> ResourceManager::GetValues() const {
    std::vector<Resource*> values;
    for (const auto& resource : resources) values.push_back(resource.get());
    return values;
}

void ResourceManager::AddResource(const ResourceValue& value, bool ignoreLimit) {
    if (value.type == ResourceType::NONE) return;
    if (auto* resource = GetResourceObject(value.type)) resource->Add(value.amount, ignoreLimit);
}

// Takes all or nothing: a value larger than the stock leaves it untouched, and the caller is not
// told.
void ResourceManager::RemoveResource(const ResourceValue& value) {
    if (value.type == ResourceType::NONE) return;
    if (auto* resource = GetResourceObject(value.type)) resource->Remove(value.amount);
}

void ResourceManager::SpendResource(const ResourceValue& price, SpendCallback callback) {
    // One spend waits for a purchase at a time; the one it replaces is not paid.
    if (auto replaced = std::exchange(pending, std::nullopt)) replaced->callback(false);
    Spend(price, std::move(callback));
}

void ResourceManager::Spend(const ResourceValue& price, SpendCallback callback) {
    Resource* resource = GetResourceObject(price.type);
    if (!resource) {
        callback(false);
        return;
    }
    // The callback runs before SpendResource returns here, so a caller must have its own state
    // ready before it asks.
    if (resource->Remove(price.amount)) {
        callback(true);
        return;
    }
    if (price.type != ResourceType::COIN) {
        // The dialog answers the callback itself, once; without it the spend is not paid.
        if (!DialogResourceMissing::Open(price, callback)) callback(false);
        return;
    }
    const ShopOpening opening = openShop ? openShop() : ShopOpening::UNAVAILABLE;
    if (opening == ShopOpening::UNAVAILABLE) {
        engine::LogWarning("$Shop# No shop to buy {} coins in", price.amount);
        callback(false);
        return;
    }
    // Remembers whether this spend opened the shop, since OnPurchase may close it only in that
    // case.
    pending = PendingSpend{price, std::move(callback), opening == ShopOpening::OPENED};
}

// The bought coins must already be in the stock, as this simply tries the spend again. With a
// price of 900 and 500 held, a purchase of 300 leaves it waiting at 800, and a further 200 pays it
// and leaves 100.
void ResourceManager::OnPurchase() {
    auto spend = std::exchange(pending, std::nullopt);
    if (!spend) return;
    Spend(spend->price, std::move(spend->callback));
    if (pending) {
        // Still short: the shop stays open for another purchase, and is still this spend's to close.
        pending->openedShop = spend->openedShop;
        return;
    }
    if (spend->openedShop && hideShop) hideShop();
}

void ResourceManager::OnShopClosed() {
    // After a paid spend nothing is pending, so closing the shop then answers no one.
    if (auto spend = std::exchange(pending, std::nullopt)) spend->callback(false);
}

void ResourceManager::ResetResources() {
    const engine::Ticks now = Now();
    // Does not test for null, so it needs the stocks the constructor made and must not run after
    // Destroy.
    const auto reset = [&](ResourceType type, int amount) { GetResourceObject(type)->Reset(amount, now); };
    reset(ResourceType::LIFE, rules.lifeRefill);
    reset(ResourceType::COIN, NEW_GAME_COINS);
    reset(ResourceType::NOTE, 0);
    reset(ResourceType::INVINCIBILITY, 0);
    reset(ResourceType::BOOST_FIRE, 0);
    reset(ResourceType::BOOST_BOMB, 3);
    reset(ResourceType::BOOST_KEG, 3);
    reset(ResourceType::BOOST_MISSILE, 3);
    reset(ResourceType::BOOST_PIPETTE, 4);
}

// Pointers from GetResourceObject end here, so a dialog that still listens to a stock has to be
// destroyed first. A waiting spend is answered as unpaid, so its caller is not left without a
// reply.
void ResourceManager::Destroy() {
    for (const auto& resource : resources) resource->Destroy();
    resources.clear();
    if (auto spend = std::exchange(pending, std::nullopt)) spend->callback(false);
}

// Without a running engine the time is 0, so stocks can still be built and changed.
engine::Ticks ResourceManager::Now() const {
    return engine::Engine::Exists() ? engine::Time::NowTicks() : 0;
}

} // namespace brindlemoor
