// The game's analytics events. Each is built where the thing happens, with its values, and sent at once:
//
//     LoadingEnds(elapsedMs, LoadingEnds::TYPE_START).Send();
#pragma once

#include <string_view>

#include "online/analytics/BaseEvent.h"

namespace brindlemoor {

// Session::Init sends this, after it has updated the retention days and the session count.
class SessionStart : public BaseEvent {
public:
    // Session::Init passes the flag stored in the player's AnalyticsData and sets it to true
    // afterwards, so the next session reports a return unless something clears it.
    explicit SessionStart(bool isFromBackground);
};

class SessionEnd : public BaseEvent {
public:
    // The length is in whole seconds, the unit Session::Stop returns: 90.7 seconds give 90.
    SessionEnd(int sessionLengthSeconds, bool didCrash);
};

class LoadingEnds : public BaseEvent {
public:
    // These numbers are sent as loading_type, so renumbering them would change the meaning of data
    // already collected.
    static constexpr int TYPE_START = 1;
    static constexpr int TYPE_LEVEL = 2;
    // The type is a plain int and is not checked against the two constants above.
    LoadingEnds(int loadTimeMs, int loadingType);
};

class IntroProgress : public BaseEvent {
public:
    explicit IntroProgress(int progress);
};

/// A first-time milestone; the sender keeps it to once an installation.
class TutorialStep : public BaseEvent {
public:
    // Writes the step to the log as well. Nothing here remembers earlier steps, so building and
    // sending it twice reports it twice.
    explicit TutorialStep(int stepId);
};

class TaskStart : public BaseEvent {
public:
    TaskStart(std::string_view taskId, int notesCost, std::string_view worldId, std::string_view questId);
};

class TaskUnlock : public BaseEvent {
public:
    // Takes the same arguments in the same order as TaskStart, but reports the end of the task.
    TaskUnlock(std::string_view taskId, int notesCost, std::string_view worldId, std::string_view questId);
};

class LevelStartEvent : public BaseEvent {
public:
    // The three booster balances come before the pipettes, and boostersEquipped comes last.
    LevelStartEvent(int booster1Balance, int booster2Balance, int booster3Balance, int pipetteBalance,
                    int tasksAvailable, int tasksComplete, int revisionId, int repetition, int boostersEquipped);
};

class LevelWinEvent : public BaseEvent {
public:
    LevelWinEvent(int pipettesUsed, int movesBought, int revisionId, int timeSpent, int movesLeft, int coinsEarned,
                  int missilesUsed, int dynamitesUsed, int bombsUsed, int kegsUsed, int boostersEquipped);
};

class LevelLoseEvent : public BaseEvent {
public:
    // Sent as the number, so existing values must keep theirs and new ones need unused numbers.
    enum class EndType { NONE = 0, QUIT = 1, CLEAR = 2, WIN = 3, LOSE_MOVES = 4, LOSE_TIME = 5, LOSE_PLACEMENT = 6 };
    // Like LevelWinEvent, but endType follows revisionId and goalsLeft takes the place of
    // coinsEarned.
    LevelLoseEvent(int pipettesUsed, int movesBought, int revisionId, EndType endType, int timeSpent, int movesLeft,
                   int goalsLeft, int missilesUsed, int dynamitesUsed, int bombsUsed, int kegsUsed,
                   int boostersEquipped);
};

class OrrinOutfitEvent : public BaseEvent {
public:
    // Sent by name, not by number, so here the names are what the platform's data depends on.
    enum class EventType { GAINED = 0, EQUIPPED = 1, REMOVED = 2 };
    OrrinOutfitEvent(std::string_view itemId, EventType eventType, int itemsAvailable);
};

class SettingsChanges : public BaseEvent {
public:
    SettingsChanges(std::string_view setting, bool newValue);
};

class SocialEvent : public BaseEvent {
public:
    SocialEvent(std::string_view eventType, int numberOfFriends);
};

class AdStart : public BaseEvent {
public:
    AdStart(std::string_view adProvider, std::string_view contextOfOffer);
};

class AdEnd : public BaseEvent {
public:
    AdEnd(std::string_view reward, std::string_view adProvider, std::string_view contextOfOffer);
};

class IAPAttempt : public BaseEvent {
public:
    // Both costs are floats side by side: the local price first, then the one in US dollars.
    IAPAttempt(std::string_view type, std::string_view localCurrencyType, float localCurrencyCost, float usdCost,
               std::string_view productId, std::string_view contextOfOffer);
};

class IAPFail : public BaseEvent {
public:
    explicit IAPFail(std::string_view failReason);
};

class IAPTransaction : public BaseEvent {
public:
    // Five string views follow usdCost in a row, and the compiler cannot tell a swapped pair, so
    // check their order at the call.
    IAPTransaction(int coinChange, std::string_view localCurrencyType, float localCurrencyCost, float usdCost,
                   std::string_view productId, std::string_view contextOfOffer, std::string_view receiptId,
                   std::string_view adjustCampaign, std::string_view adjustId);
};

class FunnelEvent : public BaseEvent {
public:
    FunnelEvent(int step, int duration, std::string_view context, std::string_view popupId, std::string_view decision);
};

class LifeReceivedEvent : public BaseEvent {
public:
    LifeReceivedEvent(std::string_view eventType, int numberOfFriends, int heartsReceived);
};

class LifeRequestEvent : public BaseEvent {
public:
    LifeRequestEvent(std::string_view eventType, int numberOfFriends, int heartsRequested);
};

class LifeSentEvent : public BaseEvent {
public:
    LifeSentEvent(std::string_view eventType, int numberOfFriends, int heartsSent);
};

/// Who the player is and on what device; sent only once the start-up has finished.
class PlayerInfo : public BaseEvent {
public:
    // Takes its values from the running game, so build it just before sending and do not keep it.
    PlayerInfo();
    // Hides BaseEvent::Send, which is not virtual. A call through a BaseEvent reference would skip
    // the start-up test.
    bool Send() const;
};

} // namespace brindlemoor
