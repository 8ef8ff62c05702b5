/*
 * Keeps the count of one resource kind within its limits and tells listeners when it changes. Add
 * and Remove are the steps of play, while Load and Reset put a stock in place from a save or for a
 * new game. The time stamp kept beside the amount is what life regeneration counts from, so each
 * method has its own rule for moving it.
 */
#include "economy/resources/Resource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Settings.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Log.h"
#include "online/analytics/AnalyticsData.h"

namespace brindlemoor {
namespace {

// Sums are made in 64 bits and cut to the int range here, so a huge gain stops at the top and does
// not wrap to a negative stock.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

Resource::Resource(ResourceManager& manager, ResourceType type, std::string iconText, ResourceValue price,
                   int amountMax)
    : manager(manager), type(type), price(price), iconText(std::move(iconText)), amountMax(amountMax) {}

void Resource::Add(int added, bool ignoreLimit) {
    // Invincibility holds an end and not a count, so the later of the two wins: 100 with 80 added
    // stays 100.
    int result = type == ResourceType::INVINCIBILITY ? std::max(amount, added)
                                                     : std::max(Saturate(static_cast<std::int64_t>(amount) + added), 0);
    // The cap stops a gain; it does not take away a stock that a purchase or a gift took above it.
    if (!ignoreLimit && result > amountMax) result = std::max(amountMax, std::min(amount, result));
    amount = result;
    lastTimeAdded = manager.Now();
    OnResourceAdd.Raise(added);
    OnChange.Raise();
}

bool Resource::Remove(int removed) {
    engine::LogInfo("REMOVE: {}, {}", removed, ToString(type));
    // A price of 0 counts as paid, and no listener is called.
    if (removed == 0) return true;
    if (removed > amount) return false;
    // A full stock starts its regeneration when it stops being full.
    if (amount >= amountMax) lastTimeAdded = manager.Now();
    amount = std::max(amount - removed, 0);
    if (type == ResourceType::COIN)
        if (auto* analytics = manager.Analytics())
            analytics->coinsSpent = Saturate(static_cast<std::int64_t>(analytics->coinsSpent) + removed);
    OnResourceRemove.Raise(removed);
    OnChange.Raise();
    return true;
}

// Sets the amount as given, without the cap, and raises OnChange but neither the add nor the
// remove event.
void Resource::Reset(int newAmount, engine::Ticks newLastTimeAdded) {
    amount = newAmount;
    lastTimeAdded = newLastTimeAdded;
    OnChange.Raise();
}

void Resource::Load(int savedAmount, engine::Ticks timeAdded) {
    const Settings& rules = manager.Rules();
    const int interval = rules.lifeGainInterval;
    // Regained lives fill up to lifeRefill at most. With an interval of 1800 seconds, 2 lives
    // saved and 4000 seconds away, 2 are gained for a stock of 4, and the stamp moves on by 3600
    // seconds, which leaves 400 counting.
    if (type == ResourceType::LIFE && savedAmount < rules.lifeRefill && interval > 0) {
        const std::int64_t elapsed = (manager.Now() - timeAdded) / engine::TICKS_PER_SECOND;
        if (elapsed > interval) {
            const auto gained =
                static_cast<int>(std::floor(static_cast<float>(elapsed) / static_cast<float>(interval)));
            engine::LogInfo("Got {} + {} lives while away", savedAmount, gained);
            const int regained = std::min(Saturate(static_cast<std::int64_t>(savedAmount) + gained), rules.lifeRefill);
            // What is left of the interval under way still counts towards the next life.
            Reset(regained, timeAdded + static_cast<std::int64_t>(interval) * gained * engine::TICKS_PER_SECOND);
            return;
        }
    }
    Reset(savedAmount, timeAdded);
}

std::string Resource::ResourceString(ResourceType type, int amount) {
    const bool one = amount == 1;
    switch (type) {
        case ResourceType::LIFE: return one ? "life" : "lives";
        case ResourceType::COIN: return one ? "coin" : "coins";
        case ResourceType::NOTE: return one ? "note" : "notes";
        default: return {};
    }
}

void Resource::Destroy() {
    OnChange.RemoveAll();
}

} // namespace brindlemoor
