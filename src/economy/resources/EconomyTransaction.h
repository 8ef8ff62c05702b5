// The analytics event of every economic change of coins or boosters: whether resources flowed into the game or
// out of it, where, what and how much, with the player's running coin totals.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "economy/resources/ResourceValue.h"
#include "online/analytics/BaseEvent.h"

namespace brindlemoor {

class EconomyTransaction : public BaseEvent {
public:
    enum class FlowType { SINK = 0, SOURCE = 1 };
    /// Each context has a fixed flow; its text is what the event carries.
    enum class Context {
        RUSH_TASK_BOOK = 0,
        RUSH_TASK_WORLD = 1,
        AD_FOR_COINS = 2,
        BOOSTER_BUY_START = 3,
        BOOSTER_BUY_GAMEPLAY = 4,
        BOOSTER_BUY_RETRY = 5,
        SETTINGS_FB_CONNECT = 6,
        BUY_MOVES = 7,
        BUY_TIME = 8,
        LEVEL_WIN_REWARD = 9,
        POPUP_LIVES_CLICK = 10,
        POPUP_LIVES_AUTO = 11,
        TASK_REWARD = 12,
        PLAYFAB_GIFT = 13,
        WHEEL_REWARD = 14,
        PURCHASE_COINS = 15,
    };

    /// What coins were spent on, for the offers service's report: the name of what was bought and how many.
    struct Consumption {
        std::string_view item;
        std::int64_t count = 0;
    };

    EconomyTransaction(const ResourceValue& resource, Context context, std::string_view itemId);

    static FlowType FlowOf(Context context);
    static std::string_view Name(Context context);
    static std::string_view Name(FlowType flow);

    /// Builds and sends the event after the change it reports and, for a spend given what it bought, reports that
    /// to the offers service; a failure is swallowed, so that reporting never stops the purchase or grant that
    /// follows.
    static void Report(const ResourceValue& resource, Context context, std::string_view itemId,
                       std::optional<Consumption> consumed = {}) noexcept;
};

} // namespace brindlemoor
