// The kinds of resource the player holds.
#pragma once

#include <cstdint>

namespace brindlemoor {

/// The number of a kind is what the save file stores for it. For INVINCIBILITY the amount is the Unix second at
/// which the invincibility ends.
enum class ResourceType : std::int8_t {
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

} // namespace brindlemoor
