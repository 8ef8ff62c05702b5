// The player's lasting state while the game runs: what the save file holds.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/save/SaveWorld.h"
#include "economy/resources/ResourceValue.h"
#include "engine/core/Event.h"
#include "engine/system/FrameClock.h"
#include "online/achievements/SaveAchievement.h"
#include "online/analytics/AnalyticsData.h"
#include "quests/book/Look.h"

namespace brindlemoor {

/// How a save came to be what it is; never stored.
enum class GameSaveUpgrade { NONE = 0, FROM_PROLOGUE = 1 };

struct SaveResource {
    ResourceType type = ResourceType::NONE;
    int amount = 0;
    /// For lives, the moment from which the next one is counted.
    engine::Ticks lastTimeAdded = 0;

    bool operator==(const SaveResource&) const = default;
};

/// A collectable waiting on the world map.
struct SaveCollectable {
    enum class Type : std::int8_t { DEFAULT = 0, GIFT = 1 };

    int id = 0;
    Type type = Type::DEFAULT;
    /// The map slot it waits in.
    std::string slot;
    engine::Ticks timeAdded = 0;
    int value = 0;
    int valueMax = 0;
    std::string data;
    std::vector<ResourceValue> rewards;

    bool operator==(const SaveCollectable&) const = default;
};

class GameSave {
public:
    static constexpr std::string_view KEY_RATE_APP = "rate_app";
    static constexpr std::string_view KEY_RATE_APP_LEVEL = "rate_app_level";
    /// Reserved: nothing stores under it.
    static constexpr std::string_view KEY_FRIENDS_COUNT = "friends_count";

    /// A save begun at `now`, tagged for analytics when the device looks rooted.
    explicit GameSave(engine::Ticks now);

    bool TryGetMisc(std::string_view key, std::string& value) const;
    /// An absent key reads as 0; a present one must hold a whole decimal number.
    bool TryGetMisc(std::string_view key, int& value) const;
    /// An empty key is ignored.
    void SetMisc(std::string_view key, std::string_view value);
    void SetMisc(std::string_view key, int value);

    int FriendsMaxCount() const { return friendsMaxCount; }
    /// Keeps the highest count ever seen, which sets how many lives the player can hold.
    void SetFriendsMaxCount(int count);

    /// The record of the current world, or none.
    SaveWorld* World() { return GetWorld(currentWorld); }
    /// The first record of that world, or none.
    SaveWorld* GetWorld(std::string_view id);
    const SaveWorld* GetWorld(std::string_view id) const;
    SaveAchievement* GetAchievement(int id);

    std::string ToString() const;

    bool operator==(const GameSave&) const = default;

    GameSaveUpgrade upgrade = GameSaveUpgrade::NONE;
    int version = 1;
    int wheelSpinDay = 0;
    int currentLevel = 1;
    std::string currentWorld;
    std::string activeWorld;
    int abLevelBucket = 0;
    std::vector<SaveWorld> worlds;
    /// Filled from the resource manager just before each save.
    std::vector<SaveResource> resources;
    Look character;
    AnalyticsData analyticsData;
    std::vector<SaveAchievement> achievements;
    bool facebookProfileConnected = false;
    /// The language of the texts: none in a new game, and in a loaded save the code it was written with, empty
    /// when no language was shown then.
    std::optional<std::string> language;
    std::map<std::string, std::string, std::less<>> misc;
    engine::Ticks timeStarted = 0;
    engine::Ticks offerLastOpenTime = 0;
    int wheelSpinCounter = 0;
    std::vector<SaveCollectable> collectables;
    int collectableCount = 0;

private:
    int friendsMaxCount = 0;
};

/// Carries a save game; declared for listeners to come.
using SaveRequestEvent = engine::Event<GameSave&>;

} // namespace brindlemoor
