// Types a label out a character at a time, as the tutorial narrator and the lose dialog's helper speak.
#pragma once

#include "engine/core/Routine.h"

namespace engine {
class Label;
}

namespace brindlemoor::Typewriter {

/// Shows none of the label, waits `delay` seconds of real time, then shows `speed` characters a second and at least one
/// a frame until all show. `typed` counts the characters typed so far.
engine::Routine Type(engine::Label& label, float& typed, float delay, float speed);

} // namespace brindlemoor::Typewriter
