/*
 * Turns each game happening into a name and a list of typed parameters for BaseEvent. The
 * constructors do nearly all the work: they copy their arguments into the list at once, so an
 * event holds the values of the moment it was built, and BaseEvent::Send later puts the player's
 * common parameters after them. Names and keys reach the platform as spelled here, so changing one
 * splits the recorded data. PlayerInfo alone gathers its own values, from the analytics hub, the
 * localization and the device, and it alone adds a condition to sending.
 */
#include "online/analytics/AnalyticsEvents.h"

#include "app/Controller.h"
#include "engine/core/Log.h"
#include "engine/system/Device.h"
#include "online/analytics/Analytics.h"
#include "presentation/localization/Localization.h"

namespace brindlemoor {

// The bool constructor of FirebaseParam is chosen here, so a session resumed from the background
// sends is_from_background as the integer 1.
SessionStart::SessionStart(bool isFromBackground)
    : BaseEvent("session_begin", {{"is_from_background", isFromBackground}}) {}

SessionEnd::SessionEnd(int sessionLengthSeconds, bool didCrash)
    : BaseEvent("session_end", {{"session_length", sessionLengthSeconds}, {"did_crash", didCrash}}) {}

// Both arguments are plain ints, so the compiler does not notice a swap. A start that took 1200 ms
// must send load_time_ms 1200 and loading_type 1.
LoadingEnds::LoadingEnds(int loadTimeMs, int loadingType)
    : BaseEvent("loading_end", {{"load_time_ms", loadTimeMs}, {"loading_type", loadingType}}) {}

IntroProgress::IntroProgress(int progress) : BaseEvent("intro_progress", {{"progress", progress}}) {}

TutorialStep::TutorialStep(int stepId) : BaseEvent("tutorial_step", {{"tutorial_step", stepId}}) {
    // Logged when the event is built, not when it is sent, so the line appears even if Send is
    // never called.
    engine::LogInfo("#TutorialStep# Step: {}", stepId);
}

// FirebaseParam copies each view into a string of its own, so the caller's texts need to live only
// until the constructor returns.
TaskStart::TaskStart(std::string_view taskId, int notesCost, std::string_view worldId, std::string_view questId)
    : BaseEvent("task_start",
                {{"task_id", taskId}, {"notes_cost", notesCost}, {"world_id", worldId}, {"quest_id", questId}}) {}

// An unlock is reported as "task_complete". Its four keys are those of "task_start", so the two
// events of one task can be matched by task_id.
TaskUnlock::TaskUnlock(std::string_view taskId, int notesCost, std::string_view worldId, std::string_view questId)
    : BaseEvent("task_complete",
                {{"task_id", taskId}, {"notes_cost", notesCost}, {"world_id", worldId}, {"quest_id", questId}}) {}

// The parameters go out in the order of the list, pipettes first, while the arguments begin with
// the boosters. All nine are ints, so a caller must follow the argument order, not the order of
// the keys.
LevelStartEvent::LevelStartEvent(int booster1Balance, int booster2Balance, int booster3Balance, int pipetteBalance,
                                 int tasksAvailable, int tasksComplete, int revisionId, int repetition,
                                 int boostersEquipped)
    : BaseEvent("level_start", {{"pipette_balance", pipetteBalance},
                                {"booster_1_balance", booster1Balance},
                                {"booster_2_balance", booster2Balance},
                                {"booster_3_balance", booster3Balance},
                                {"boosters_equipped", boostersEquipped},
                                {"tasks_available", tasksAvailable},
                                {"tasks_complete", tasksComplete},
                                {"revision_id", revisionId},
                                {"repetition", repetition}}) {}

// Eleven parameters of its own and the nine common ones make 20, within BaseEvent::MAX_PARAMETERS.
LevelWinEvent::LevelWinEvent(int pipettesUsed, int movesBought, int revisionId, int timeSpent, int movesLeft,
                             int coinsEarned, int missilesUsed, int dynamitesUsed, int bombsUsed, int kegsUsed,
                             int boostersEquipped)
    : BaseEvent("level_win", {{"pipettes_used", pipettesUsed},
                              {"moves_bought", movesBought},
                              {"revision_id", revisionId},
                              {"time_spent", timeSpent},
                              {"moves_left", movesLeft},
                              {"coins_earned", coinsEarned},
                              {"missiles_used", missilesUsed},
                              {"dynamites_used", dynamitesUsed},
                              {"bombs_used", bombsUsed},
                              {"kegs_used", kegsUsed},
                              {"boosters_equipped", boostersEquipped}}) {}

// The longest list among the level events: 12 of its own and 9 common ones make 21 of the 25
// allowed. A fifth new key here would push the last common parameter off the end. The scoped enum
// needs the cast to become a number, so LOSE_MOVES is sent as end_type 4.
LevelLoseEvent::LevelLoseEvent(int pipettesUsed, int movesBought, int revisionId, EndType endType, int timeSpent,
                               int movesLeft, int goalsLeft, int missilesUsed, int dynamitesUsed, int bombsUsed,
                               int kegsUsed, int boostersEquipped)
    : BaseEvent("level_lose", {{"pipettes_used", pipettesUsed},
                               {"moves_bought", movesBought},
                               {"revision_id", revisionId},
                               {"end_type", static_cast<int>(endType)},
                               {"time_spent", timeSpent},
                               {"moves_left", movesLeft},
                               {"goals_left", goalsLeft},
                               {"missiles_used", missilesUsed},
                               {"dynamites_used", dynamitesUsed},
                               {"bombs_used", bombsUsed},
                               {"kegs_used", kegsUsed},
                               {"boosters_equipped", boostersEquipped}}) {}

namespace {

// The platform gets the name of the outfit change instead of its number. The views point at string
// literals and so stay valid after the return.
std::string_view OutfitEventName(OrrinOutfitEvent::EventType type) {
    switch (type) {
        case OrrinOutfitEvent::EventType::GAINED: return "GAINED";
        case OrrinOutfitEvent::EventType::EQUIPPED: return "EQUIPPED";
        case OrrinOutfitEvent::EventType::REMOVED: return "REMOVED";
    }
    // Reached only by a value that is none of the enumerators; event_type is then sent as empty
    // text. With no default case, a compiler can warn when a new enumerator is not handled above.
    return {};
}

} // namespace

OrrinOutfitEvent::OrrinOutfitEvent(std::string_view itemId, EventType eventType, int itemsAvailable)
    : BaseEvent(
          "orrin_outfit",
          {{"item_id", itemId}, {"event_type", OutfitEventName(eventType)}, {"items_available", itemsAvailable}}) {}

// The new value goes as the text "True" or "False", not as the 1 or 0 that a bool parameter would
// become. Passing newValue directly would change the type the platform receives.
SettingsChanges::SettingsChanges(std::string_view setting, bool newValue)
    : BaseEvent("setting_change",
                {{"setting", setting}, {"new_value", std::string_view(newValue ? "True" : "False")}}) {}

SocialEvent::SocialEvent(std::string_view eventType, int numberOfFriends)
    : BaseEvent("social_event", {{"event_type", eventType}, {"number_of_friends", numberOfFriends}}) {}

AdStart::AdStart(std::string_view adProvider, std::string_view contextOfOffer)
    : BaseEvent("ad_start", {{"ad_provider", adProvider}, {"context_of_offer", contextOfOffer}}) {}

AdEnd::AdEnd(std::string_view reward, std::string_view adProvider, std::string_view contextOfOffer)
    : BaseEvent("ad_end", {{"reward", reward}, {"ad_provider", adProvider}, {"context_of_offer", contextOfOffer}}) {}

// The costs are floats and are widened to double by FirebaseParam, which keeps the float's
// rounding: 0.99f arrives as about 0.9900000095.
IAPAttempt::IAPAttempt(std::string_view type, std::string_view localCurrencyType, float localCurrencyCost,
                       float usdCost, std::string_view productId, std::string_view contextOfOffer)
    : BaseEvent("iap_attempt", {{"type", type},
                                {"local_currency_type", localCurrencyType},
                                {"local_currency_cost", localCurrencyCost},
                                {"usd_cost", usdCost},
                                {"product_id", productId},
                                {"context_of_offer", contextOfOffer}}) {}

IAPFail::IAPFail(std::string_view failReason) : BaseEvent("iap_fail", {{"fail_reason", failReason}}) {}

// The campaign and the ad id are arguments here, whereas PlayerInfo reads them from the hub
// itself, so the caller has to fetch them before building the event.
IAPTransaction::IAPTransaction(int coinChange, std::string_view localCurrencyType, float localCurrencyCost,
                               float usdCost, std::string_view productId, std::string_view contextOfOffer,
                               std::string_view receiptId, std::string_view adjustCampaign, std::string_view adjustId)
    : BaseEvent("iap_transaction", {{"coin_change", coinChange},
                                    {"local_currency_type", localCurrencyType},
                                    {"local_currency_cost", localCurrencyCost},
                                    {"usd_cost", usdCost},
                                    {"product_id", productId},
                                    {"context_of_offer", contextOfOffer},
                                    {"receipt_id", receiptId},
                                    {"adjust_campaign", adjustCampaign},
                                    {"adjust_id", adjustId}}) {
    engine::LogInfo("RECEIPT ID: {}", receiptId);
}

// The key "popupId" is written unlike the keys with underscores around it, and queries have to use
// exactly this spelling.
FunnelEvent::FunnelEvent(int step, int duration, std::string_view context, std::string_view popupId,
                         std::string_view decision)
    : BaseEvent("funnel", {{"step", step},
                           {"duration", duration},
                           {"context", context},
                           {"popupId", popupId},
                           {"decision", decision}}) {}

// The three life events share event_type and number_of_friends and differ in the key of the heart
// count, here hearts_received.
LifeReceivedEvent::LifeReceivedEvent(std::string_view eventType, int numberOfFriends, int heartsReceived)
    : BaseEvent(
          "life_received",
          {{"event_type", eventType}, {"number_of_friends", numberOfFriends}, {"hearts_received", heartsReceived}}) {}

LifeRequestEvent::LifeRequestEvent(std::string_view eventType, int numberOfFriends, int heartsRequested)
    : BaseEvent(
          "life_request",
          {{"event_type", eventType}, {"number_of_friends", numberOfFriends}, {"hearts_requested", heartsRequested}}) {}

LifeSentEvent::LifeSentEvent(std::string_view eventType, int numberOfFriends, int heartsSent)
    : BaseEvent("life_sent",
                {{"event_type", eventType}, {"number_of_friends", numberOfFriends}, {"hearts_sent", heartsSent}}) {}

namespace {

// Collects the values when PlayerInfo is built. The views over temporary strings are sound because
// those strings live until the whole return statement is done, and FirebaseParam has copied them
// by then.
std::vector<FirebaseParam> PlayerInfoData() {
    // Either pointer may be null. The values it would supply are then empty strings, so the list
    // keeps its twelve entries and their order.
    const Analytics* analytics = Analytics::Instance();
    const Localization* texts = Controller::Localization();
    // TODO: the social-network user comes from ConnectionFacebook (online/social), the game-services player from
    // GameServicesManager (online/achievements) and the device ids from AdsManager (economy/ads); until they exist
    // they are empty.
    return {{"device_type", "Desktop"},
            {"client_os_version", std::string_view(engine::DeviceDescription())},
            {"lang_code", std::string_view(texts ? texts->LanguageCode() : std::string_view())},
            {"adjust_id", std::string_view(analytics ? analytics->AdjustAdId() : "")},
            {"adjust_campaign", std::string_view(analytics ? analytics->AdjustCampaign() : "")},
            {"fb_user_id", ""},
            {"fb_username", ""},
            {"fb_email", ""},
            {"google_play_services_id", ""},
            {"google_play_username", ""},
            {"android_id", ""},
            {"google_ad_id", ""}};
}

} // namespace

// The values are read here and not in Send, so an event built before the attribution is known
// keeps the empty ids even if it is sent later.
PlayerInfo::PlayerInfo() : BaseEvent("player_info", PlayerInfoData()) {}

// Refuses quietly, without a log line, when there is no controller or its start-up is unfinished.
// The caller sees only false and has to try again itself.
bool PlayerInfo::Send() const {
    const Controller* controller = Controller::Instance();
    // The order matters: the pointer is tested before it is used, and the base version logs and
    // sends only after both tests pass. The qualified name is needed, since a plain Send would
    // call this method again.
    return controller && controller->Inited() && BaseEvent::Send();
}

} // namespace brindlemoor
