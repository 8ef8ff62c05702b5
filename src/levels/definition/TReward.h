// What a transition or a treasure adds to the level's goals when it completes.
#pragma once

#include <string>
#include <string_view>

namespace brindlemoor {

class TReward {
public:
    /// The goal id that adds to every special goal.
    static constexpr std::string_view SPECIAL = "special";

    std::string goalId;
    int amount = 1;
    std::string icon;
    bool animate = false;
};

} // namespace brindlemoor
