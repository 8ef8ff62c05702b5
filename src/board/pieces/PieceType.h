// The kinds of piece: an ordinary one from the level's pieces, or one forced to the missile or the pipette.
#pragma once

#include <cstdint>

namespace brindlemoor {

enum class PieceType : std::int32_t { DEFAULT = 0, MISSILE = 1, PIPETTE = 2 };

} // namespace brindlemoor
