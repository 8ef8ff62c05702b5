/*
 * Maps pause and play onto the mixer, where the player's mute wins over play.
 */
#include "presentation/audio/CustomBus.h"

namespace brindlemoor {

void CustomBus::SetPlayback(bool play) {
    if (!play)
        bus.SetMuted(true);
    else if (!muted)
        bus.SetMuted(false);
}

} // namespace brindlemoor
