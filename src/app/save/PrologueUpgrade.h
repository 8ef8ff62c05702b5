// Moves a save from the retired prologue world into the canyon.
#pragma once

#include <string_view>

#include "engine/system/FrameClock.h"

namespace brindlemoor {

class GameSave;

inline constexpr std::string_view PROLOGUE_WORLD = "prologue";
inline constexpr std::string_view CANYON_WORLD = "canyon";

/// Makes the canyon the save's world with the default look. A player who had finished the prologue's first
/// brief starts the canyon after its intro, with tasks activated at `now`; anyone else starts at its beginning.
/// Nothing of the prologue remains, so a second load does not come here again.
void UpdateFromPrologue(GameSave& save, engine::Ticks now);

} // namespace brindlemoor
