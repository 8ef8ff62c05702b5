/*
 * Drives a fresh Inventory through its public calls and reads the lists back, to pin how items
 * merge, order, count and announce themselves. Clear is what puts a bare item in each of six
 * slots, so a test that skips it starts with no lists. Where a test constructs Changes decides
 * which earlier calls go uncounted.
 */
#include <gtest/gtest.h>

#include "quests/book/Inventory.h"

namespace brindlemoor {
namespace {

using Type = InventoryItem::Type;

// A fixed moment, so lastTimeAdded can be compared exactly and NOW + 1 is one tick later.
constexpr engine::Ticks NOW = engine::UNIX_EPOCH_TICKS + 1'700'000'000 * engine::TICKS_PER_SECOND;

// Counts the change events of an inventory.
struct Changes {
    // The event is given this object's address, so a Changes must stay where it was built while
    // the inventory can still raise it.
    explicit Changes(Inventory& inventory) { inventory.OnInventoryChange.Add(this, &Changes::Count); }
    void Count() { ++count; }
    int count = 0;
};

TEST(Inventory, ClearingLeavesTheBareItemOfEverySlot) {
    Inventory inventory;
    inventory.Add(InventoryItem(Type::HAT, "cap", 1, false, NOW));
    inventory.Clear();
    EXPECT_EQ(inventory.Count(), 6);
    EXPECT_EQ(inventory.AllItemCount(), 6);
    // Bare items count as viewed already.
    EXPECT_EQ(inventory.GetUnviewedCount(), 0);
    for (const Type type : {Type::HAT, Type::SHOES, Type::BACKPACK, Type::CLOTHES, Type::PROPS, Type::FACE}) {
        ASSERT_EQ(inventory.GetCount(type), 1);
        EXPECT_EQ(inventory.GetItems(type)->front().amount, 0);
    }
    EXPECT_EQ(inventory.GetItems(Type::SHOES)->front().id, "shoes");
    EXPECT_EQ(inventory.GetItems(Type::CLOTHES)->front().id, "casual");
    EXPECT_EQ(inventory.GetItems(Type::HAT)->front().id, "none");
    EXPECT_EQ(inventory.GetItems(Type::UNKNOWN), nullptr);
    EXPECT_EQ(inventory.GetCount(Type::UNKNOWN), 0);
}

TEST(Inventory, TheSameItemTwiceIsOneEntryWithBothAmounts) {
    Inventory inventory;
    inventory.Clear();
    Changes changes(inventory);
    inventory.Add(InventoryItem(Type::HAT, "cap", 1, false, NOW));
    // Differs from the first cap in viewed and time as well as amount: the entry sums 1 + 2 to 3
    // but keeps the first one's unviewed flag and time.
    inventory.Add(InventoryItem(Type::HAT, "cap", 2, true, NOW + 1));
    // A new item of a slot joins its list behind the ones before it.
    inventory.Add(InventoryItem(Type::HAT, "straw", 1, false, NOW));

    // The bare item keeps index 0, so the cap is at 1 and the straw hat at 2.
    ASSERT_EQ(inventory.GetCount(Type::HAT), 3);
    const InventoryItem& cap = (*inventory.GetItems(Type::HAT))[1];
    EXPECT_EQ(cap.id, "cap");
    EXPECT_EQ(cap.amount, 3);
    EXPECT_FALSE(cap.viewed);
    EXPECT_EQ(cap.lastTimeAdded, NOW);
    EXPECT_EQ((*inventory.GetItems(Type::HAT))[2].id, "straw");
    EXPECT_EQ(changes.count, 2);

    // A default merged again stays seen.
    inventory.Add(InventoryItem(Type::SHOES, "shoes", 1, false, NOW));
    EXPECT_TRUE(inventory.GetItems(Type::SHOES)->front().viewed);
    // The cap and the straw hat; the merged shoes add nothing.
    EXPECT_EQ(inventory.GetUnviewedCount(), 2);
}

TEST(Inventory, IgnoresAnItemWithoutAnId) {
    Inventory inventory;
    Changes changes(inventory);
    inventory.Add(InventoryItem(Type::HAT, "", 1, false, NOW));
    EXPECT_EQ(inventory.Count(), 0);
    // Without Clear the slot has no list, and the rejected item must not create one.
    EXPECT_EQ(inventory.GetItems(Type::HAT), nullptr);
    EXPECT_EQ(changes.count, 0);
}

TEST(Inventory, SeeingEverythingTellsOnceAndOnlyWhenSomethingWasNew) {
    Inventory inventory;
    inventory.Clear();
    inventory.Add(InventoryItem(Type::HAT, "cap", 1, false, NOW));
    inventory.Add(InventoryItem(Type::FACE, "beard", 1, false, NOW));
    Changes changes(inventory);
    inventory.SetAllAsViewed();
    EXPECT_EQ(inventory.GetUnviewedCount(), 0);
    inventory.SetAllAsViewed();
    // The first call marks two items with a single event; the second finds nothing unviewed and
    // stays silent.
    EXPECT_EQ(changes.count, 1);

    // Destroy must cut the subscriber off, so the count stays at 1 through the Add that follows.
    inventory.Destroy();
    inventory.Add(InventoryItem(Type::HAT, "straw", 1, false, NOW));
    EXPECT_EQ(changes.count, 1);
}

} // namespace
} // namespace brindlemoor
