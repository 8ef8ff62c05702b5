/*
 * Tests the conversion between the game's save model and its FlatBuffers bytes. Some tests write a
 * sample save and read it back or inspect the stored tables; others craft tables by hand with
 * values that the writer would not produce, and look at how reading repairs or drops them. The
 * rules passed to Read supply the current time, whether a level was left unfinished, and which
 * resources and achievements the game knows. Bytes that fail the check yield no save at all.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "SaveSamples.h"
#include "app/save/SaveBuffer.h"
#include "engine/system/TestSupport.h"
#include "foundation/interpreter/DateTime.h"

namespace brindlemoor {
namespace {

using namespace brindlemoor::testing;
using engine::testing::LogRecorder;
using flatbuffers::FlatBufferBuilder;

const SaveReadRules RULES{.now = NOW};

// Throws when the save is refused, which ends the test as failed, so the tests can use the result
// without checking it first.
LoadedSave ReadBack(std::span<const std::uint8_t> bytes, const SaveReadRules& rules = RULES) {
    auto loaded = SaveBuffer::Read(bytes, rules);
    if (!loaded) throw std::runtime_error("the save did not load");
    return std::move(*loaded);
}

TEST(SaveBuffer, ReadsBackEverythingItWrote) {
    LogRecorder log;
    const GameSave save = FullSave();
    const auto inventory = FullInventory();
    const auto bytes = SaveBuffer::Write(save, *inventory, AudioStatus::MUSIC_MUTED, "DE");

    const LoadedSave loaded = ReadBack(bytes);
    GameSave expected = save;
    // The shown language is written, and the save's own lives go to the resource manager.
    expected.language = "DE";
    // Read hands the resources out beside the game, so the game's own list comes back empty.
    expected.resources.clear();
    EXPECT_EQ(loaded.game, expected);
    EXPECT_EQ(loaded.resources, save.resources);
    EXPECT_EQ(loaded.inventory, ItemsOf(*inventory));
    EXPECT_EQ(loaded.audioStatus, AudioStatus::MUSIC_MUTED);
    EXPECT_FALSE(loaded.unfinishedLevelSettled);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});

    // Nothing is lost or added on a second round.
    Inventory again;
    // Cleared first so that the bytes compared below depend on the loaded items alone, whatever a
    // new inventory starts with.
    again.Clear();
    for (const auto& item : loaded.inventory) again.Add(item);
    GameSave reloaded = loaded.game;
    // Put back because reading moved them out of the game; without this line the second save would
    // lack them.
    reloaded.resources = loaded.resources;
    // Compares the raw bytes, so writing must also be repeatable: the same content has to give the
    // same layout and order.
    EXPECT_EQ(SaveBuffer::Write(reloaded, again, loaded.audioStatus, "DE"), bytes);
}

TEST(SaveBuffer, WritesDefaultsAsTheTablesDefine) {
    GameSave save = FullSave();
    save.resources = {{ResourceType::NOTE, 15, NOW}};
    const auto bytes = SaveBuffer::Write(save, *FullInventory(), AudioStatus::ALL, "");
    const fb::FBSaveGame& root = Root(bytes);

    // A seen task is written as 1; a seen item or achievement not at all, since true is their default.
    const fb::FBTask& seenTask = *root.worlds()->Get(0)->quests()->Get(0)->tasks()->Get(0);
    // Holds asks whether the table stores the field at all. The accessor alone could not tell,
    // since it answers with the default for a field that is missing.
    EXPECT_TRUE(Holds(seenTask, fb::FBTask::VT_VIEWED));
    EXPECT_TRUE(seenTask.viewed());
    // Gives a reference into the written bytes, which must stay alive and unchanged while it is
    // used.
    const auto item = [&root](std::string_view id) -> const fb::FBInventoryItem& {
        for (const fb::FBInventoryItem* item : *root.inventory()) {
            if (item->id()->string_view() == id) return *item;
        }
        throw std::runtime_error("no such item");
    };
    EXPECT_FALSE(Holds(item("cap"), fb::FBInventoryItem::VT_VIEWED));
    EXPECT_TRUE(Holds(item("straw"), fb::FBInventoryItem::VT_VIEWED));
    EXPECT_FALSE(item("straw").viewed());
    EXPECT_FALSE(Holds(*root.achievements()->Get(0), fb::FBAchievement::VT_VIEWED));
    EXPECT_TRUE(Holds(*root.achievements()->Get(1), fb::FBAchievement::VT_VIEWED));

    // The avatar standing at the origin is still written: a struct has no default.
    const fb::FBWorld& mountain = *root.worlds()->Get(1);
    ASSERT_NE(mountain.characterPosition(), nullptr);
    EXPECT_EQ(mountain.characterPosition()->X(), 0);

    // Notes are kind 3, whatever the tables call it.
    EXPECT_EQ(root.resources()->Get(0)->type(), fb::FBResourceType::STAR);
    EXPECT_EQ(ReadBack(bytes).resources[0].type, ResourceType::NOTE);
    // ALL is the default of the root table and so takes no space.
    EXPECT_FALSE(Holds(root, fb::FBSaveGame::VT_AUDIOSTATUS));
}

TEST(SaveBuffer, LeavesOutRecordsWithoutAnId) {
    GameSave save(NOW);
    // Each level has a record with an empty id: a world, a quest and a task. Only that record is
    // dropped, and its neighbours keep their order, so "b" moves from the third place to the
    // second.
    save.worlds = {SaveWorld{.id = ""},
                   SaveWorld{.id = "canyon",
                             .quests = {SaveQuest{.id = ""},
                                        SaveQuest{.id = "lake", .tasks = {{.id = "a"}, {.id = ""}, {.id = "b"}}}}}};
    save.misc = {{"", "lost"}, {"kept", "yes"}};
    const auto bytes = SaveBuffer::Write(save, Inventory(), AudioStatus::ALL, "");

    const auto& worlds = *Root(bytes).worlds();
    ASSERT_EQ(worlds.size(), 1u);
    ASSERT_EQ(worlds.Get(0)->quests()->size(), 1u);
    const auto& tasks = *worlds.Get(0)->quests()->Get(0)->tasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks.Get(1)->id()->str(), "b");
    ASSERT_EQ(Root(bytes).miscData()->size(), 1u);
    EXPECT_EQ(Root(bytes).miscData()->Get(0)->key()->str(), "kept");
}

// The fallback exists on both sides: the writer stores the current world's id as the active one,
// and the reader fills it in for a save whose activeWorld field is missing.
TEST(SaveBuffer, AnActiveWorldLeftUnsetIsTheCurrentWorld) {
    GameSave save(NOW);
    save.currentWorld = "canyon";
    const auto written = SaveBuffer::Write(save, Inventory(), AudioStatus::ALL, "");
    EXPECT_EQ(Root(written).activeWorld()->str(), "canyon");

    const auto stored = Crafted([](FlatBufferBuilder& builder) {
        const auto current = builder.CreateString("mountain");
        // An offset of 0 leaves a field out of the table, so only the version and the current
        // world are stored here.
        return fb::CreateFBSaveGame(builder, 1, 0, 0, 0, 0, current);
    });
    EXPECT_EQ(ReadBack(stored).game.activeWorld, "mountain");
}

// Of the five entries two survive. The missing key and the empty key are skipped, the second
// "rate_app" does not replace "like", and "blank" with no value at all reads as empty text.
TEST(SaveBuffer, ReadsOnlyKeyedMiscEntriesAndTheFirstOfARepeatedKey) {
    const auto stored = Crafted([](FlatBufferBuilder& builder) {
        std::vector<flatbuffers::Offset<fb::FBMiscData>> entries;
        const auto add = [&](const char* key, const char* value) {
            // The strings are made while the arguments are evaluated, before the table is begun;
            // FlatBuffers does not allow a string to be created inside an open table.
            entries.push_back(fb::CreateFBMiscData(builder, key ? builder.CreateString(key) : 0,
                                                   value ? builder.CreateString(value) : 0));
        };
        add("rate_app", "like");
        add(nullptr, "orphan");
        add("", "orphan");
        add("rate_app", "dislike");
        add("blank", nullptr);
        const auto misc = builder.CreateVector(entries);
        return fb::CreateFBSaveGame(builder, 1, 0, 0, 0, 0, 0, fb::FBAudioStatus::ALL, 1, 0, 0, false, 0, misc);
    });
    const auto expected = std::map<std::string, std::string, std::less<>>{{"blank", ""}, {"rate_app", "like"}};
    EXPECT_EQ(ReadBack(stored).game.misc, expected);
}

// Task times are stored as seconds in a double, the others as ticks in a 64-bit integer. Both are
// brought into the range from 0 to the latest moment of the calendar, whatever the file holds.
TEST(SaveBuffer, KeepsStoredMomentsWithinTheCalendar) {
    constexpr auto LATEST = Calcwright::Interpreter::DateTime::MAX_TICKS;
    const auto stored = Crafted([](FlatBufferBuilder& builder) {
        const auto task = [&](const char* id, double activated, double started) {
            return fb::CreateFBTask(builder, builder.CreateString(id), false, 2, activated, started);
        };
        // 1e300 is far beyond what ticks can count, and NaN compares false with every bound, so
        // neither can be left to a plain conversion to an integer.
        const std::vector tasks = {task("far", 1e300, -1e300), task("nan", std::nan(""), HUGE_VAL),
                                   task("fine", 1'700'000'000.25, 0)};
        const auto quest = fb::CreateFBQuest(builder, builder.CreateString("lake"), builder.CreateVector(tasks));
        const auto world = fb::CreateFBWorld(builder, builder.CreateString("canyon"), 0, nullptr, nullptr,
                                             builder.CreateVector(std::vector{quest}));
        const std::vector resources = {
            fb::CreateFBResource(builder, fb::FBResourceType::LIFE, 3, std::numeric_limits<std::int64_t>::min()),
            fb::CreateFBResource(builder, fb::FBResourceType::COIN, 3, std::numeric_limits<std::int64_t>::max())};
        const std::vector items = {
            fb::CreateFBInventoryItem(builder, fb::FBInventoryItemType::HAT, builder.CreateString("cap"), 1, -1)};
        const std::vector collectables = {fb::CreateFBCollectable(builder, 1, fb::FBCollectableType::GIFT, 0, -1)};
        return fb::CreateFBSaveGame(builder, 1, builder.CreateVector(std::vector{world}),
                                    builder.CreateVector(resources), 0, 0, 0, fb::FBAudioStatus::ALL, 1, 0, 0, false, 0,
                                    0, builder.CreateVector(items), std::numeric_limits<std::int64_t>::max(), 0, 0, 0,
                                    0, 0, builder.CreateVector(collectables));
    });
    const LoadedSave loaded = ReadBack(stored);
    const auto& tasks = loaded.game.worlds[0].quests[0].tasks;
    // Stored in seconds, the latest moment comes out at the last whole second, without the ticks
    // of its fraction. A count of ticks that is too large, as in the second resource, ends at the
    // very last tick instead.
    EXPECT_EQ(tasks[0].timeActivated, LATEST - LATEST % engine::TICKS_PER_SECOND);
    EXPECT_EQ(tasks[0].timeStarted, 0);
    // NaN lies on neither side of the range and becomes 0, the same as a time before the start.
    EXPECT_EQ(tasks[1].timeActivated, 0);
    // The fraction of a second is kept: a quarter of a second beyond NOW stays a quarter.
    EXPECT_EQ(tasks[2].timeActivated, NOW + engine::TICKS_PER_SECOND / 4);
    EXPECT_EQ(loaded.resources[0].lastTimeAdded, 0);
    EXPECT_EQ(loaded.resources[1].lastTimeAdded, LATEST);
    EXPECT_EQ(loaded.inventory[0].lastTimeAdded, 0);
    EXPECT_EQ(loaded.game.collectables[0].timeAdded, 0);
    EXPECT_EQ(loaded.game.timeStarted, LATEST);
}

// The first two fields set up the save and the rules; the last two are the lives and the
// spent-lives counter expected after reading.
struct Unfinished {
    int storedLives;
    bool gameUnfinished;
    int lives;
    int livesSpend;
};

TEST(SaveBuffer, AnUnfinishedLevelCostsALifeButNeverTheLastOneNotHeld) {
    // The sample save has 11 lives spent. With 3 lives and an unfinished level one life goes,
    // leaving 2 and raising the counter to 12. With 0 lives there is nothing to take, so the
    // counter stays at 11 too.
    constexpr Unfinished CASES[] = {{3, true, 2, 12}, {1, true, 0, 12}, {0, true, 0, 11}, {3, false, 3, 11}};
    for (const auto& [storedLives, gameUnfinished, lives, livesSpend] : CASES) {
        GameSave save = FullSave();
        save.resources = {{ResourceType::LIFE, storedLives, NOW}, {ResourceType::LIFE, storedLives, NOW}};
        const auto bytes = SaveBuffer::Write(save, Inventory(), AudioStatus::ALL, "");
        const LoadedSave loaded = ReadBack(bytes, {.now = NOW, .gameUnfinished = gameUnfinished});
        // One life for one level, however many records there are.
        EXPECT_EQ(loaded.resources[0].amount, lives) << storedLives;
        // The second record is equal to the first one but keeps its amount.
        EXPECT_EQ(loaded.resources[1].amount, storedLives);
        EXPECT_EQ(loaded.game.analyticsData.livesSpend, livesSpend) << storedLives;
        // The level counts as settled even when there was no life to take, so the flag follows the
        // rule and not the amount.
        EXPECT_EQ(loaded.unfinishedLevelSettled, gameUnfinished);
    }
}

TEST(SaveBuffer, DropsResourcesAndAchievementsThatTheGameDoesNotKnow) {
    GameSave save = FullSave();
    save.resources = {{ResourceType::NONE, 1, NOW},
                      {static_cast<ResourceType>(42), 1, NOW},
                      {ResourceType::COIN, 5, NOW},
                      {ResourceType::BOOST_KEG, 2, NOW}};
    const auto bytes = SaveBuffer::Write(save, Inventory(), AudioStatus::ALL, "");

    // These rules carry no filters, yet NONE and the number 42 are still dropped, because neither
    // is a kind that can be read. The coins and the keg remain.
    const LoadedSave anyKind = ReadBack(bytes);
    ASSERT_EQ(anyKind.resources.size(), 2u);
    EXPECT_EQ(anyKind.game.achievements.size(), 2u);

    // With filters, a record must also be accepted by the one for its type, which leaves the coins
    // and achievement 9.
    const LoadedSave known =
        ReadBack(bytes, {.now = NOW,
                         .knowsResource = [](ResourceType type) { return type == ResourceType::COIN; },
                         .knowsAchievement = [](int id) { return id == 9; }});
    EXPECT_EQ(known.resources, (std::vector<SaveResource>{{ResourceType::COIN, 5, NOW}}));
    ASSERT_EQ(known.game.achievements.size(), 1u);
    EXPECT_EQ(known.game.achievements[0].id, 9);
}

TEST(SaveBuffer, AnUnreadableAnalyticsDateKeepsTheCountersBeforeIt) {
    const auto stored = Crafted([](FlatBufferBuilder& builder) {
        // Made before the analytics table is begun, as a string may not be created while a table
        // is open.
        const auto badDate = builder.CreateString("last tuesday");
        fb::FBAnalyticsDataBuilder analytics(builder);
        analytics.add_coinsBought(500);
        analytics.add_numberOfPurchases(2);
        analytics.add_firstPlayTime(badDate);
        analytics.add_numberOfSessions(9);
        const auto table = analytics.Finish();
        const auto offer = builder.CreateString("soon");
        return fb::CreateFBSaveGame(builder, 1, 0, 0, 0, 0, 0, fb::FBAudioStatus::ALL, 8, table, 0, false, 0, 0, 0, 0,
                                    0, 0, 0, offer);
    });
    LogRecorder log;
    const LoadedSave loaded = ReadBack(stored);
    EXPECT_EQ(loaded.game.analyticsData.coinsBought, 500);
    EXPECT_EQ(loaded.game.analyticsData.numberOfPurchases, 2);
    // The date that failed falls back to NOW, the time in the rules.
    EXPECT_EQ(loaded.game.analyticsData.firstPlayTime, NOW);
    // Reading the analytics stops at the bad date, so the 9 sessions that come after it are not
    // taken over. The rest of the save, such as level 8 below, is read as usual.
    EXPECT_EQ(loaded.game.analyticsData.numberOfSessions, 0);
    EXPECT_EQ(loaded.game.currentLevel, 8);
    // An unreadable offer date becomes 0 without a message; the single problem in the log comes
    // from the analytics.
    EXPECT_EQ(loaded.game.offerLastOpenTime, 0);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_TRUE(log.Problems()[0].starts_with("$Model# Exception in loading analyticsdata from savegame: "));
}

TEST(SaveBuffer, IgnoresFieldsInTheRetiredSlots) {
    const auto build = [](bool retired) {
        return Crafted([retired](FlatBufferBuilder& builder) {
            const auto world = builder.CreateString("canyon");
            // Created in both builds, even if nothing refers to it, so that the two differ only in
            // the fields added below.
            const auto junk = builder.CreateString("left by an old build");
            fb::FBSaveGameBuilder root(builder);
            root.add_version(1);
            root.add_currentWorld(world);
            root.add_currentLevel(12);
            if (retired) {
                // These slots have no generated setter, so the fields are added by index. The
                // values must differ from the default of 0 given last, or the builder would not
                // store them.
                builder.AddElement<std::int32_t>(flatbuffers::FieldIndexToOffset(16), 99, 0);
                builder.AddOffset(flatbuffers::FieldIndexToOffset(17), junk);
                builder.AddElement<std::int64_t>(flatbuffers::FieldIndexToOffset(19), -1, 0);
            }
            return root.Finish();
        });
    };
    const auto with = build(true);
    // Proves that the extra fields really reached the bytes; otherwise the equal results below
    // would say nothing.
    EXPECT_NE(with, build(false));
    EXPECT_EQ(ReadBack(with).game, ReadBack(build(false)).game);
}

// Each damaged copy starts from a save that passes the check, so the verdict comes from the one
// change made to it.
TEST(SaveBuffer, RefusesBytesThatAreNotAWholeSave) {
    const auto good = SaveBuffer::Write(FullSave(), *FullInventory(), AudioStatus::ALL, "FR");
    ASSERT_EQ(SaveBuffer::Check(good), SaveBuffer::Verdict::GOOD);

    auto otherIdentifier = good;
    // A FlatBuffers file begins with the four-byte offset of the root table, followed by the four
    // characters of the identifier, so index 4 is the first of these.
    otherIdentifier[4] = 'X';
    auto rootOutside = good;
    // Sets the two low bytes of the root offset, which is stored with the lowest byte first. It
    // becomes at least 65535 and points outside this save.
    rootOutside[0] = rootOutside[1] = 0xff;
    // A string whose length runs past the end of the buffer.
    auto stringTooLong = good;
    const auto& task = *Root(good).worlds()->Get(0)->quests()->Get(0)->tasks()->Get(0);
    // The string pointer leads to the length that stands before the characters. The position is
    // measured in the intact save and holds for the copy too, as both have the same layout.
    const auto lengthAt = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(task.data()) - good.data());
    // Changes the second-lowest byte of the length, which adds 0x7f00: the 6 of "fish:3" becomes
    // 32518.
    stringTooLong[lengthAt + 1] = 0x7f;

    const std::pair<std::vector<std::uint8_t>, SaveBuffer::Verdict> CASES[] = {
        {{}, SaveBuffer::Verdict::TOO_SHORT},
        {{good.begin(), good.begin() + 9}, SaveBuffer::Verdict::TOO_SHORT},
        {otherIdentifier, SaveBuffer::Verdict::WRONG_IDENTIFIER},
        {{good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}, SaveBuffer::Verdict::DAMAGED},
        {rootOutside, SaveBuffer::Verdict::DAMAGED},
        {stringTooLong, SaveBuffer::Verdict::DAMAGED},
    };
    for (const auto& [bytes, verdict] : CASES) {
        EXPECT_EQ(SaveBuffer::Check(bytes), verdict) << bytes.size();
        // Read has to refuse whatever Check does not call GOOD, so no caller gets a partly read
        // save.
        EXPECT_FALSE(SaveBuffer::Read(bytes, RULES).has_value());
    }
}

} // namespace
} // namespace brindlemoor
