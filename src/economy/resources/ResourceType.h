// The kinds of everything the player can count, earn and spend.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace brindlemoor {

/// Stored as its number; the names are also the texts of analytics and logs. The amount of INVINCIBILITY is the
/// end of the invincibility in Unix seconds.
enum class ResourceType : std::int32_t {
    NONE = 0,
    LIFE = 1,
    COIN = 2,
    NOTE = 3,
    BOOST_FIRE = 4,
    BOOST_BOMB = 5,
    BOOST_KEG = 6,
    BOOST_MISSILE = 7,
    BOOST_PIPETTE = 8,
    INVINCIBILITY = 9,
};

inline constexpr std::array<std::pair<ResourceType, std::string_view>, 10> RESOURCE_TYPE_NAMES{{
    {ResourceType::NONE, "NONE"},
    {ResourceType::LIFE, "LIFE"},
    {ResourceType::COIN, "COIN"},
    {ResourceType::NOTE, "NOTE"},
    {ResourceType::BOOST_FIRE, "BOOST_FIRE"},
    {ResourceType::BOOST_BOMB, "BOOST_BOMB"},
    {ResourceType::BOOST_KEG, "BOOST_KEG"},
    {ResourceType::BOOST_MISSILE, "BOOST_MISSILE"},
    {ResourceType::BOOST_PIPETTE, "BOOST_PIPETTE"},
    {ResourceType::INVINCIBILITY, "INVINCIBILITY"},
}};

/// The member's name; a number outside the enumeration has none and gives the empty text.
constexpr std::string_view ToString(ResourceType type) {
    for (const auto& [value, name] : RESOURCE_TYPE_NAMES)
        if (value == type) return name;
    return {};
}

/// The name of the kind's picture inside rich text ("<sprite name=coin>"); empty for NONE.
constexpr std::string_view IconText(ResourceType type) {
    switch (type) {
        case ResourceType::LIFE: return "life";
        case ResourceType::COIN: return "coin";
        case ResourceType::NOTE: return "note";
        case ResourceType::BOOST_FIRE: return "fire";
        case ResourceType::BOOST_BOMB: return "bomb";
        case ResourceType::BOOST_KEG: return "keg";
        case ResourceType::BOOST_MISSILE: return "missile";
        case ResourceType::BOOST_PIPETTE: return "pipette";
        case ResourceType::INVINCIBILITY: return "life_inv";
        case ResourceType::NONE: break;
    }
    return {};
}

} // namespace brindlemoor
