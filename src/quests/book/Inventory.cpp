/*
 * Keeps the owned items in one list per slot and tells listeners when the entries change. Gained
 * items and the defaults restored by Clear both go through Add, which searches the item's own slot
 * for its id and then either grows the amount or appends an entry. The counts are worked out from
 * the lists on each call, so there is no separate total to keep in step.
 */
#include "quests/book/Inventory.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "online/analytics/AnalyticsEvents.h"

namespace brindlemoor {

void Inventory::Clear() {
    inventory.clear();
    AddDefaultItems();
}

void Inventory::AddDefaultItems() {
    using enum InventoryItem::Type;
    const std::pair<InventoryItem::Type, const char*> defaults[] = {
        {SHOES, "shoes"}, {CLOTHES, "casual"}, {BACKPACK, "none"}, {PROPS, "none"}, {FACE, "none"}, {HAT, "none"}};
    for (const auto& [type, id] : defaults) {
        InventoryItem item;
        item.type = type;
        item.id = id;
        item.amount = 0;
        // Marked as viewed, a default neither counts as unviewed nor sends the GAINED event from
        // Add.
        item.viewed = true;
        Add(std::move(item));
    }
}

void Inventory::Add(InventoryItem item) {
    engine::LogInfo("#Inventory#Add Inventory Item: {}", item.ToString());
    if (item.id.empty()) return;

    auto& items = inventory[item.type];
    // Taken now because the item may be moved into the list before the event at the end needs
    // them.
    const bool gained = !item.viewed;
    const std::string id = item.id;
    const auto owned = std::ranges::find(items, item.id, &InventoryItem::id);
    if (owned != items.end()) {
        // Amounts decide nothing, so a sum past the range simply stops at its end.
        const long long sum = static_cast<long long>(owned->amount) + item.amount;
        // Only the amount changes; the entry keeps its own viewed flag and time, even when the
        // item gained is unviewed.
        owned->amount = static_cast<int>(
            std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else {
        items.push_back(std::move(item));
        OnInventoryChange.Raise();
    }
    // Sent for a repeated item too, though the entry count it carries has then not grown.
    if (gained) OrrinOutfitEvent(id, OrrinOutfitEvent::EventType::GAINED, AllItemCount()).Send();
}

int Inventory::Count() const {
    int count = 0;
    for (const auto& [type, items] : inventory) count += static_cast<int>(items.size());
    return count;
}

const std::vector<InventoryItem>* Inventory::GetItems(InventoryItem::Type type) const {
    const auto found = inventory.find(type);
    return found == inventory.end() ? nullptr : &found->second;
}

int Inventory::GetCount(InventoryItem::Type type) const {
    const auto* items = GetItems(type);
    return items ? static_cast<int>(items->size()) : 0;
}

int Inventory::GetUnviewedCount() const {
    int count = 0;
    for (const auto& [type, items] : inventory)
        count += static_cast<int>(std::ranges::count(items, false, &InventoryItem::viewed));
    return count;
}

void Inventory::SetAllAsViewed() {
    bool changed = false;
    for (auto& [type, items] : inventory) {
        for (auto& item : items) {
            // Remembers whether any flag really flips, so listeners are called once after the
            // whole pass, or not at all.
            changed = changed || !item.viewed;
            item.viewed = true;
        }
    }
    if (changed) OnInventoryChange.Raise();
}

void Inventory::Destroy() {
    OnInventoryChange.RemoveAll();
}

} // namespace brindlemoor
