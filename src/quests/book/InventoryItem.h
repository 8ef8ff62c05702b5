// One item of the player's wardrobe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/system/FrameClock.h"

namespace brindlemoor {

class InventoryItem {
public:
    /// The slot an item is worn in; the save file stores the number.
    enum class Type : std::int32_t { UNKNOWN = 0, HAT = 1, SHOES = 2, BACKPACK = 3, CLOTHES = 4, PROPS = 5, FACE = 6 };

    /// An item to be filled in, as the save loader does: one of it, never added.
    InventoryItem() = default;
    /// An item gained at `now`.
    InventoryItem(Type type, std::string id, int amount, bool viewed, engine::Ticks now)
        : type(type), id(std::move(id)), amount(amount), lastTimeAdded(now), viewed(viewed) {}

    std::string ToString() const;

    bool operator==(const InventoryItem&) const = default;

    Type type = Type::UNKNOWN;
    /// The id of an entry of the outfit catalogue.
    std::string id;
    int amount = 1;
    engine::Ticks lastTimeAdded = 0;
    /// False until the player has seen the item in the wardrobe.
    bool viewed = false;
};

std::string_view TypeName(InventoryItem::Type type);

/// The item that a story action hands out.
struct InventoryValue {
    InventoryItem::Type type = InventoryItem::Type::UNKNOWN;
    int amount = 0;
    /// The item id.
    std::string content;
};

} // namespace brindlemoor
