// Saves that the save tests write and read.
#pragma once

#include <memory>
#include <span>

#include <flatbuffers/flatbuffers.h>

#include "SaveGame_generated.h"
#include "app/save/GameSave.h"
#include "quests/book/Inventory.h"

namespace brindlemoor::testing {

/// 2023-11-14 22:13:20 UTC; stored moments keep whole seconds only.
inline constexpr engine::Ticks NOW = engine::UNIX_EPOCH_TICKS + 1'700'000'000 * engine::TICKS_PER_SECOND;
// Sample times are whole hours away from NOW, so they lose nothing when a save keeps only whole
// seconds.
inline constexpr engine::Ticks HOUR = 3600 * engine::TICKS_PER_SECOND;

/// A save in which every field is away from its default.
inline GameSave FullSave() {
    GameSave save(NOW);
    save.version = 3;
    save.wheelSpinDay = 41;
    save.currentLevel = 27;
    save.currentWorld = "canyon";
    save.activeWorld = "mountain";
    save.abLevelBucket = 2;
    // The first world carries the full set of fields. Its second task, "swim", gives only an id
    // and a state, so a task with unset times is covered as well.
    save.worlds.push_back(
        SaveWorld{.id = "canyon",
                  .cameraPosition = 12.5f,
                  .characterPosition = {1, -2, 3.5f},
                  .characterRotation = {0, 270, 0},
                  .quests = {SaveQuest{.id = "lake",
                                       .tasks = {SaveTask{.id = "init",
                                                          .viewed = true,
                                                          .state = TaskState::COMPLETED,
                                                          .timeActivated = NOW - 2 * HOUR,
                                                          .timeStarted = NOW - HOUR,
                                                          .data = "fish:3"},
                                                 SaveTask{.id = "swim", .state = TaskState::IN_PROGRESS}}}},
                  .completed = 0.75f});
    // Only the id is given, so this world shows how defaults travel beside the full one above.
    save.worlds.push_back(SaveWorld{.id = "mountain"});
    // Each entry is a type, an amount and a time. The last amount is 1'700'000'000 + 3600, the
    // Unix second one hour after NOW, so it is a moment and not a quantity.
    save.resources = {{ResourceType::LIFE, 4, NOW - HOUR},
                      {ResourceType::COIN, 1300, NOW},
                      {ResourceType::NOTE, 15, NOW},
                      {ResourceType::INVINCIBILITY, 1'700'003'600, NOW}};
    // "cap" and "rake" are also among the items that FullInventory adds; the other ids appear only
    // here.
    save.character = Look{.hatId = "cap",
                          .faceId = "beard",
                          .shoesId = "boots",
                          .clothesId = "overalls",
                          .propId = "rake",
                          .backpackId = "basket"};
    // A reference, so the assignments below land in the save itself.
    AnalyticsData& analytics = save.analyticsData;
    analytics.coinsBought = 500;
    analytics.coinsSpent = 320;
    analytics.ABTestGroup = 1;
    // 4.99 has no exact binary form, so compare it with 4.99f and not with the double 4.99. The
    // world's 12.5f, 3.5f and 0.75f are exact.
    analytics.totalSpentInUSD = 4.99f;
    analytics.numberOfPurchases = 2;
    // 48 hours back agrees with the two days in daysRetained and with timeStarted below; change
    // them together.
    analytics.firstPlayTime = NOW - 48 * HOUR;
    analytics.numberOfSessions = 9;
    analytics.daysRetained = 2;
    analytics.firstVersion = "1.0.0";
    analytics.filterType = FilterType::TEST;
    analytics.paidUser = true;
    analytics.livesSpend = 11;
    analytics.repetition = 4;
    analytics.pipettesUsed = 1;
    analytics.movesBought = 3;
    analytics.coinsReward = 60;
    analytics.playfabID = "A1B2C3";
    analytics.isFromBackground = true;
    analytics.lastPlayedDay = NOW - 24 * HOUR;
    // One viewed and one not, so a flag that is lost or stuck shows up in either direction.
    save.achievements = {{.id = 4, .steps = 2, .viewed = true}, {.id = 9, .steps = 10, .viewed = false}};
    save.facebookProfileConnected = true;
    save.language = "FR";
    // Values are text even for numbers, and the last key has an empty value, which is not the same
    // as a missing key.
    save.misc = {{"rate_app", "later"}, {"rate_app_level", "20"}, {"logbook/chapter", ""}};
    save.timeStarted = NOW - 48 * HOUR;
    save.offerLastOpenTime = NOW - 3 * HOUR;
    save.wheelSpinCounter = 6;
    save.SetFriendsMaxCount(4);
    // Its rewards carry 0 as their time, unlike the resources above, which are dated.
    save.collectables = {SaveCollectable{.id = 77123,
                                         .type = SaveCollectable::Type::GIFT,
                                         .slot = "collectable2",
                                         .timeAdded = NOW - HOUR,
                                         .value = 1,
                                         .valueMax = 3,
                                         .data = "from:friend",
                                         .rewards = {{ResourceType::COIN, 50, 0}, {ResourceType::LIFE, 1, 0}}}};
    // Deliberately not the size of the list above, which is 1: the two are separate values, and
    // neither can stand in for the other.
    save.collectableCount = 5;
    return save;
}

/// The six bare items and three gained ones, one of them not yet seen.
inline std::unique_ptr<Inventory> FullInventory() {
    auto inventory = std::make_unique<Inventory>();
    // Only three items are added below, so the six bare ones come from Inventory itself.
    inventory->Clear();
    inventory->Add(InventoryItem(InventoryItem::Type::HAT, "cap", 1, true, NOW - HOUR));
    // The false marks this as the unseen item. It is also the second HAT, so one type holds more
    // than one entry.
    inventory->Add(InventoryItem(InventoryItem::Type::HAT, "straw", 2, false, NOW));
    inventory->Add(InventoryItem(InventoryItem::Type::PROPS, "rake", 1, true, NOW));
    return inventory;
}

/// The inventory's entries in the order a save writes them.
inline std::vector<InventoryItem> ItemsOf(const Inventory& inventory) {
    std::vector<InventoryItem> items;
    // Goes type by type in the dictionary's order and, within a type, in the order of its list,
    // which need not be the order of the Add calls.
    for (const auto& [type, owned] : inventory.Dictionary()) items.insert(items.end(), owned.begin(), owned.end());
    return items;
}

// Reads in place and verifies nothing: the bytes must be a well-formed buffer and must outlive the
// returned reference.
inline const fb::FBSaveGame& Root(std::span<const std::uint8_t> bytes) {
    return *fb::GetFBSaveGame(bytes.data());
}

/// Whether a table holds a field at all, rather than reading it as its default.
template <typename Table>
bool Holds(const Table& table, flatbuffers::voffset_t field) {
    // Generated tables inherit privately from flatbuffers::Table, so CheckField is reached through
    // a cast. The field is a vtable offset, not an index. By default the builder leaves out a
    // scalar equal to its default, and reading it could not tell the two cases apart.
    return reinterpret_cast<const flatbuffers::Table&>(table).CheckField(field);
}

/// A buffer built by hand, for saves the game would not write.
template <typename Build>
std::vector<std::uint8_t> Crafted(Build build) {
    // The callback gets this builder and returns the root table's offset. Strings, vectors and
    // child tables must be finished before the table that refers to them is started.
    flatbuffers::FlatBufferBuilder builder;
    fb::FinishFBSaveGameBuffer(builder, build(builder));
    // Copies the bytes out, because the builder frees its memory on return.
    return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

} // namespace brindlemoor::testing
