// The save file is plain FlatBuffers: the schema compiler, knowing nothing but the schema, reads the game's saves
// and writes saves that the game loads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveSamples.h"
#include "app/save/SaveFile.h"
#include "engine/system/TestSupport.h"
#include "support/ChildProcess.h"

namespace brindlemoor {
namespace {

using namespace brindlemoor::testing;
using engine::testing::ChildProcess;
using engine::testing::TemporaryFolder;

constexpr auto FLATC_TIME = std::chrono::seconds(30);

// Returns nothing because the ASSERT macros need a void function. They leave only this function,
// so after a failure the caller still runs on, and the error text of flatc is already in the
// report.
void Flatc(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "flatc");
    ChildProcess flatc(arguments);
    ASSERT_TRUE(flatc.Started());
    ASSERT_EQ(flatc.Wait(FLATC_TIME), 0) << flatc.Errors();
}

// Writes the JSON as a save through flatc and loads it as the game does.
std::optional<LoadedSave> LoadFromJson(std::string_view json, const SaveReadRules& rules = {.now = NOW}) {
    // The folder must outlive both the compiler run and the load, as it holds the JSON and the
    // save made from it. The result is built before the folder goes out of scope.
    TemporaryFolder folder;
    engine::testing::WriteFile(folder / "written.json", json);
    // With -b flatc writes a binary named after its input, so written.json becomes written.bin in
    // the same folder.
    Flatc({"--no-warnings", "-b", "-o", folder.Path(), BRINDLEMOOR_SAVE_SCHEMA, folder / "written.json"});
    return SaveFile(folder / "written.bin").Load(rules);
}

// One moment appears here in three forms: timeStarted and lastTimeAdded count ticks, a task's
// "activated" counts seconds since 1970, and the analytics dates are text. 638355968000000000
// ticks, 1700000000 seconds and "2023-11-14 22:13:20" all mean NOW, so the test can compare each
// with the same constant.
constexpr std::string_view CANYON_SAVE = R"({
    "version": 1,
    "currentLevel": 14,
    "currentWorld": "canyon",
    "activeWorld": "canyon",
    "wheelSpinDay": 3,
    "audioStatus": "MUSIC_MUTED",
    "language": "IT",
    "timeStarted": 638355968000000000,
    "worlds": [{
        "id": "canyon",
        "cameraPosition": 4.5,
        "characterPosition": {"X": 1, "Y": 0, "Z": -2},
        "characterRotation": {"X": 0, "Y": 90, "Z": 0},
        "quests": [{"id": "lake", "tasks": [{"id": "init", "state": 5, "viewed": true, "activated": 1700000000}]}],
        "completed": 0.5
    }],
    "resources": [
        {"type": "LIFE", "amount": 3, "lastTimeAdded": 638355968000000000},
        {"type": "STAR", "amount": 20}
    ],
    "character": {"hat": "cap", "shoes": "boots", "clothes": "casual", "backpack": "none", "face": "none",
                  "prop": "none"},
    "analytics": {"coinsBought": 100, "firstPlayTime": "2023-11-14 22:13:20", "livesSpend": 2,
                  "lastPlayTime": "2023-11-15 08:00:00", "filterType": 3},
    "inventory": [{"type": "HAT", "id": "cap", "amount": 1, "viewed": false}, {"type": "SHOES", "id": "boots"}],
    "miscData": [{"key": "rate_app", "value": "like"}],
    "achievements": [{"id": 3, "steps": 1}],
    "collectables": [{"id": 5, "type": "GIFT", "slot": "collectable", "rewards": [{"type": "COIN", "amount": 25}]}],
    "playfabId": "P-1",
    "friendsMaxCount": 2
})";

TEST(SaveFlatc, TheGameLoadsASaveThatFlatcWrote) {
    // Has to exist before the load, so that the last check can show that loading raised no
    // problem.
    engine::testing::LogRecorder log;
    const auto loaded = LoadFromJson(CANYON_SAVE);
    ASSERT_TRUE(loaded.has_value());
    const GameSave& save = loaded->game;
    EXPECT_EQ(save.currentLevel, 14);
    EXPECT_EQ(save.activeWorld, "canyon");
    EXPECT_EQ(save.language, "IT");
    EXPECT_EQ(save.timeStarted, NOW);
    ASSERT_EQ(save.worlds.size(), 1u);
    EXPECT_EQ(save.worlds[0].characterPosition, glm::vec3(1, 0, -2));
    EXPECT_EQ(save.worlds[0].characterRotation.y, 90);
    // The schema keeps the state as a plain number; 5 is COMPLETED.
    EXPECT_EQ(save.worlds[0].quests[0].tasks[0].state, TaskState::COMPLETED);
    EXPECT_EQ(save.worlds[0].quests[0].tasks[0].timeActivated, NOW);
    // The schema's STAR is the game's NOTE. That record has no lastTimeAdded and so reads as 0,
    // and the three lives stay three because the rules report no unfinished level.
    EXPECT_EQ(loaded->resources,
              (std::vector<SaveResource>{{ResourceType::LIFE, 3, NOW}, {ResourceType::NOTE, 20, 0}}));
    EXPECT_EQ(save.character.HatId(), "cap");
    EXPECT_EQ(save.character.ShoesId(), "boots");
    EXPECT_EQ(save.analyticsData.coinsBought, 100);
    EXPECT_EQ(save.analyticsData.firstPlayTime, NOW);
    EXPECT_EQ(save.analyticsData.livesSpend, 2);
    EXPECT_EQ(save.analyticsData.filterType, FilterType::TEST);
    // The id stands in the root table of the save as playfabId, yet the game holds it among the
    // analytics.
    EXPECT_EQ(save.analyticsData.playfabID, "P-1");
    ASSERT_EQ(loaded->inventory.size(), 2u);
    EXPECT_FALSE(loaded->inventory[0].viewed);
    // Left out of the JSON, so at the tables' default.
    EXPECT_TRUE(loaded->inventory[1].viewed);
    EXPECT_TRUE(save.achievements[0].viewed);
    EXPECT_EQ(loaded->audioStatus, AudioStatus::MUSIC_MUTED);
    EXPECT_EQ(save.misc.at("rate_app"), "like");
    EXPECT_EQ(save.collectables[0].rewards[0], (ResourceValue{ResourceType::COIN, 25, 0}));
    EXPECT_EQ(save.FriendsMaxCount(), 2);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// Loading runs the prologue upgrade by itself. The finished "brief_0" (state 5) brings the player
// past the intro, so the prologue world gives way to a canyon whose outfit quest is active.
TEST(SaveFlatc, APrologueSaveFromFlatcLoadsIntoTheCanyon) {
    auto loaded = LoadFromJson(R"({
        "version": 1,
        "currentWorld": "prologue",
        "activeWorld": "prologue",
        "currentLevel": 4,
        "worlds": [{"id": "prologue", "quests": [{"id": "editor", "tasks": [{"id": "brief_0", "state": 5}]}]}],
        "character": {"hat": "crown"},
        "analytics": {"firstPlayTime": "2023-11-14 22:13:20", "lastPlayTime": "2023-11-14 22:13:20"}
    })");
    ASSERT_TRUE(loaded.has_value());
    GameSave& save = loaded->game;
    EXPECT_EQ(save.currentWorld, "canyon");
    // The level survives the upgrade, while the crown in the stored look is replaced by the
    // default look.
    EXPECT_EQ(save.currentLevel, 4);
    EXPECT_EQ(save.character, Look::GetDefault());
    ASSERT_EQ(save.worlds.size(), 1u);
    EXPECT_EQ(save.worlds[0].id, "canyon");
    const SaveTask* outfit = save.worlds[0].GetTask("outfit", "clothes");
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->state, TaskState::ACTIVE);
}

// The opposite direction: the game writes the file, flatc turns it into JSON with the schema
// alone, and the JSON is compared with the sample save.
TEST(SaveFlatc, FlatcReadsTheGamesSave) {
    TemporaryFolder folder;
    ASSERT_TRUE(SaveFile(folder / "Brindlemoor_0.savegame")
                    .Write(SaveBuffer::Write(FullSave(), *FullInventory(), AudioStatus::NONE, "FR")));
    // What follows "--" is binary input, and the output takes its name, hence Brindlemoor_0.json.
    // Strict JSON puts the field names in quotes, without which the parser below would refuse the
    // text.
    Flatc({"--no-warnings", "--json", "--strict-json", "-o", folder.Path(), BRINDLEMOOR_SAVE_SCHEMA, "--",
           folder / "Brindlemoor_0.savegame"});
    const auto json = nlohmann::json::parse(engine::testing::ReadFile(folder / "Brindlemoor_0.json"));

    EXPECT_EQ(json["version"], 3);
    EXPECT_EQ(json["currentLevel"], 27);
    EXPECT_EQ(json["currentWorld"], "canyon");
    EXPECT_EQ(json["activeWorld"], "mountain");
    // flatc leaves out scalars that are not stored. NONE appears because it differs from the
    // table's default, ALL; a save written with ALL would have no such key here.
    EXPECT_EQ(json["audioStatus"], "NONE");
    EXPECT_EQ(json["language"], "FR");
    // Ticks here, but text in the analytics: the same 48 hours before NOW show up below as
    // "2023-11-12 22:13:20".
    EXPECT_EQ(json["timeStarted"], NOW - 48 * HOUR);
    EXPECT_EQ(json["playfabId"], "A1B2C3");
    EXPECT_EQ(json["offerLastOpenTime"], "2023-11-14 19:13:20");
    const auto& canyon = json["worlds"][0];
    EXPECT_EQ(canyon["id"], "canyon");
    // 3.5 has an exact float form, so the number printed by flatc can be compared without a
    // tolerance.
    EXPECT_EQ(canyon["characterPosition"]["Z"], 3.5);
    EXPECT_EQ(canyon["quests"][0]["tasks"][0]["data"], "fish:3");
    // Two hours before NOW, in seconds rather than ticks.
    EXPECT_EQ(canyon["quests"][0]["tasks"][0]["activated"], 1'700'000'000 - 7200);
    EXPECT_EQ(json["resources"][2]["type"], "STAR");
    EXPECT_EQ(json["character"]["hat"], "cap");
    EXPECT_EQ(json["analytics"]["firstPlayTime"], "2023-11-12 22:13:20");
    // The player's id was found in the root table above and must not be stored a second time here.
    EXPECT_FALSE(json["analytics"].contains("playfabID"));
    EXPECT_EQ(json["collectables"][0]["type"], "GIFT");
    EXPECT_EQ(json["miscData"].size(), 3u);
    EXPECT_EQ(json["friendsMaxCount"], 4);
    std::vector<std::string> items;
    for (const auto& item : json["inventory"])
        items.push_back(item["type"].get<std::string>() + " " + item["id"].get<std::string>());
    // The order counts as well: items are grouped by type, and "none" stands first in its group
    // where it occurs. Types carry the schema's names.
    EXPECT_EQ(items, (std::vector<std::string>{"HAT none", "HAT cap", "HAT straw", "SHOES shoes", "BACKPACK none",
                                               "CLOTHES casual", "PROPS none", "PROPS rake", "FACE none"}));
}

} // namespace
} // namespace brindlemoor
