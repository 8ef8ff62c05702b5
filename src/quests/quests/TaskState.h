// Where a quest task stands.
#pragma once

#include <cstdint>

namespace brindlemoor {

/// The save file stores the number. ANY matches every state in the look-ups of conditions; no task holds it.
enum class TaskState : std::int8_t {
    ANY = -1,
    LOCKED = 0,
    UNLOCKED = 1,
    ACTIVE = 2,
    IN_PROGRESS = 3,
    END_PROGRESS = 4,
    COMPLETED = 5,
    COMPLETION_START = 6,
};

} // namespace brindlemoor
