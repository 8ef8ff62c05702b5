// What a piece tile carries onto the board, and the special ids that stand for other ways of changing a tile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "levels/definition/TAnimation.h"

namespace brindlemoor {

class TAddition {
public:
    /// A transition listing this takes any ordinary addition and a click.
    static constexpr std::string_view ANY = "*";
    /// The automatic step, which no piece brings.
    static constexpr std::string_view AUTO = "auto";
    /// The player taps the tile.
    static constexpr std::string_view CLICK = "click";
    /// The piece of the missile booster.
    static constexpr std::string_view UPGRADE = "upgrade";
    static constexpr std::string_view PIPETTE = "pipette";
    /// A move passes.
    static constexpr std::string_view MOVE = "move";
    static constexpr std::string_view BUGSPRAY = "bugspray";
    static constexpr std::string_view NONE = "none";
    /// A random addition of the level.
    static constexpr std::string_view RANDOM = "R";
    /// The addition stored in the tile's state data.
    static constexpr std::string_view STATE_DATA = "#";

    enum class Type : std::int32_t { NONE = 0, BOMB = 1 };

    std::string id;
    TAnimation animation;
    /// Small icon on tiles and effects.
    std::string iconMini;
    bool active = true;
    /// May be dealt on random pieces; the level editor offers only these.
    bool spawnable = true;
    Type type = Type::NONE;

    std::string ToString() const { return "[TAddition id: " + id + "]"; }
};

inline constexpr std::array<std::pair<TAddition::Type, std::string_view>, 2> ADDITION_TYPE_NAMES{{
    {TAddition::Type::NONE, "NONE"},
    {TAddition::Type::BOMB, "BOMB"},
}};

} // namespace brindlemoor
