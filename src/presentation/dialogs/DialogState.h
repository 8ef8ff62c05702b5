// Where a dialog is in its life on the stack.
#pragma once

#include <cstdint>

namespace brindlemoor {

enum class DialogState : std::int32_t {
    OPEN = 0,
    OPENING = 1,
    CLOSED = 2,
    CLOSING = 3,
};

} // namespace brindlemoor
