// Helpers on clip players and their clips: the first frame of an animation, the times of marker events, and
// playing after a delay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Clip;
class ClipPlayer;
class ClipState;
struct ClipEvent;
} // namespace engine

namespace Harrowfen::Utils {

class AnimationExtensions {
public:
    AnimationExtensions() = delete;

    /// The state at `position` in the player's order (0 the first); null outside 0..count − 1.
    static engine::ClipState* GetState(const engine::ClipPlayer& player, std::int32_t position);
    /// The first state in the player's order, or null for a player without clips.
    static engine::ClipState* GetDefaultAnimationState(const engine::ClipPlayer& player);

    // Searches over the clip's events in order; names are compared exactly.

    /// The first event named `name` whose integer argument is `value`.
    static const engine::ClipEvent* GetEvent(const engine::Clip& clip, std::string_view name, std::int32_t value);
    /// Its time, or −1 when there is none.
    static float GetEventTime(const engine::Clip& clip, std::string_view name, std::int32_t value);
    static const engine::ClipEvent* GetFirstEvent(const engine::Clip& clip, std::string_view name);
    /// The first event named `name` at a time t with start ≤ t ≤ end.
    static const engine::ClipEvent* GetEventBetween(const engine::Clip& clip, std::string_view name, float start,
                                                    float end);

    /// Shows the first frame of the default clip and stands still.
    static void Reset(engine::ClipPlayer& player);

    // Routines, to be started by their owner, which may stop them at any point. A player that is destroyed ends
    // them.

    /// One frame, then every frame while the player plays.
    static engine::Routine WhilePlaying(engine::Ref<engine::ClipPlayer> player);
    /// Plays the default clip once, stopping the others, and waits while it plays. The speed is not used.
    static engine::Routine PlayAndWait(engine::Ref<engine::ClipPlayer> player, float speed);
    /// Stops the player (showing the default clip's first frame when asked), waits the delay in seconds and plays
    /// the default clip.
    static engine::Routine PlayDelayed(engine::Ref<engine::ClipPlayer> player, float delay, bool firstFrame);
    /// Waits the delay in seconds and plays the named clip.
    static engine::Routine PlayDelayed(engine::Ref<engine::ClipPlayer> player, std::string clipName, float delay);

private:
    static void ShowFirstFrame(engine::ClipPlayer& player);
};

} // namespace Harrowfen::Utils
