// The analytics counters of one player, kept in the save game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/system/FrameClock.h"

namespace brindlemoor {

/// Why a player's events are set apart from the others'. The save file stores the number.
enum class FilterType : std::int8_t { NONE = 0, JAILBROKEN = 1, ROOTED = 2, TEST = 3, CHEATER = 4, DEVELOPMENT = 5 };

struct AnalyticsData {
    /// A player first seen at `now`.
    explicit AnalyticsData(engine::Ticks now) : firstPlayTime(now), lastPlayedDay(now) {}

    int coinsBought = 0;
    int coinsSpent = 0;
    int ABTestGroup = 0;
    float totalSpentInUSD = 0;
    int numberOfPurchases = 0;
    engine::Ticks firstPlayTime;
    int numberOfSessions = 0;
    int daysRetained = 0;
    /// The running build's version; never saved.
    std::string currentVersion = "v0.1";
    std::string firstVersion = "v0.1";
    FilterType filterType = FilterType::NONE;
    bool paidUser = false;
    int livesSpend = 0;
    int repetition = 0;
    int pipettesUsed = 0;
    int movesBought = 0;
    int coinsReward = 0;
    /// The backend's id of the player; empty before the first login.
    std::string playfabID;
    bool isFromBackground = false;
    engine::Ticks lastPlayedDay;

    bool operator==(const AnalyticsData&) const = default;
};

} // namespace brindlemoor
