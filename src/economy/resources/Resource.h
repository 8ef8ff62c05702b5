// The player's stock of one kind of resource, with its cap and the moment its regeneration counts from.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "economy/resources/ResourceValue.h"
#include "engine/core/Event.h"
#include "engine/system/FrameClock.h"

namespace engine {
struct Sprite;
}

namespace brindlemoor {

class ResourceManager;

class Resource {
public:
    static constexpr int NO_LIMIT = 2147483647;

    Resource(ResourceManager& manager, ResourceType type, std::string iconText, ResourceValue price,
             int amountMax = NO_LIMIT);

    /// Adds to the count, or for INVINCIBILITY moves the end later. Unless `ignoreLimit`, a gain stops at the cap,
    /// but never takes away what is already held above it; sums stop at the largest count there is, and a loss
    /// stops at 0.
    void Add(int amount, bool ignoreLimit = false);
    /// Takes `amount` away; false, with nothing changed, when less is held. Taking 0 succeeds and changes nothing.
    bool Remove(int amount);
    void Reset(int amount, engine::Ticks lastTimeAdded);
    /// The stock as the save kept it, with the lives regained while the game was closed.
    void Load(int amount, engine::Ticks timeAdded);

    /// "life" or "lives", "coin" or "coins", "note" or "notes"; empty for the other kinds.
    static std::string ResourceString(ResourceType type, int amount);
    std::string GetString() const { return ResourceString(type, amount); }

    /// Drops every listener of OnChange.
    void Destroy();

    ResourceType Type() const { return type; }
    int Amount() const { return amount; }
    int AmountMax() const { return amountMax; }
    void SetAmountMax(int value) { amountMax = value; }
    engine::Ticks LastTimeAdded() const { return lastTimeAdded; }
    const ResourceValue& Price() const { return price; }
    const std::string& IconText() const { return iconText; }

    /// Raised after every change of the amount.
    engine::Event<> OnChange;
    /// The amount given to Add, unchanged.
    engine::Event<int> OnResourceAdd;
    engine::Event<int> OnResourceRemove;

    /// The kind's picture, from the model's icons; none until the interface sets it.
    std::shared_ptr<engine::Sprite> icon;

private:
    ResourceManager& manager;
    ResourceType type;
    int amount = 0;
    engine::Ticks lastTimeAdded = 0;
    ResourceValue price;
    std::string iconText;
    int amountMax;
};

} // namespace brindlemoor
