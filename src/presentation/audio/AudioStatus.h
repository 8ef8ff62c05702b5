// What the player has muted.
#pragma once

#include <cstdint>

namespace brindlemoor {

/// The save file stores the number.
enum class AudioStatus : std::int32_t { ALL = 0, MUSIC_MUTED = 1, NONE = 2 };

} // namespace brindlemoor
