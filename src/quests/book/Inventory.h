// The player's wardrobe: every item owned, by slot.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "quests/book/InventoryItem.h"

namespace brindlemoor {

/// An entry is one type and id; its amount is kept and saved but decides nothing. Each slot lists its entries in
/// the order they were first added, which is the order the wardrobe steps through.
class Inventory {
public:
    using Items = std::map<InventoryItem::Type, std::vector<InventoryItem>>;

    /// Empties the wardrobe down to the bare item of each slot.
    void Clear();
    /// The bare item of each slot, so that every slot can always be dressed and one that can be emptied offers
    /// "none" first.
    void AddDefaultItems();
    /// Merges an item of an owned type and id into its entry, adding the amounts; any other item becomes a new
    /// entry. An item without an id is ignored.
    void Add(InventoryItem item);

    const Items& Dictionary() const { return inventory; }
    /// Entries, not amounts, over every slot.
    int Count() const;
    int AllItemCount() const { return Count(); }
    /// The entries of one slot, or none when the slot never had one.
    const std::vector<InventoryItem>* GetItems(InventoryItem::Type type) const;
    int GetCount(InventoryItem::Type type) const;
    int GetUnviewedCount() const;
    void SetAllAsViewed();

    /// Drops every listener of OnInventoryChange.
    void Destroy();

    /// Raised when an entry is added or seen, not when an amount grows.
    engine::Event<> OnInventoryChange;

private:
    Items inventory;
};

} // namespace brindlemoor
