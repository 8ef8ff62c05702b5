/*
 * Looks up states and marker events on clip players and starts playback, either at once or across
 * frames. The lookups and event searches forward to the player or the clip. Posing goes through
 * ShowFirstFrame, which Reset and one PlayDelayed share, and PlayAndWait hands its waiting to
 * WhilePlaying. The routines hold the player by Ref and test it again after a wait, since it can
 * be destroyed between frames.
 */
#include "foundation/utils/AnimationExtensions.h"

#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"

namespace Harrowfen::Utils {

engine::ClipState* AnimationExtensions::GetState(const engine::ClipPlayer& player, std::int32_t position) {
    // The sign is tested before the cast to an unsigned type. With 3 states, positions 0 to 2 pass
    // and 3 gives null.
    if (position < 0 || static_cast<std::size_t>(position) >= player.StateCount()) return nullptr;
    return player.StateAt(static_cast<std::size_t>(position));
}

engine::ClipState* AnimationExtensions::GetDefaultAnimationState(const engine::ClipPlayer& player) {
    return GetState(player, 0);
}

const engine::ClipEvent* AnimationExtensions::GetEvent(const engine::Clip& clip, std::string_view name,
                                                       std::int32_t value) {
    return clip.FindEvent(name, value);
}

float AnimationExtensions::GetEventTime(const engine::Clip& clip, std::string_view name, std::int32_t value) {
    return clip.EventTime(name, value);
}

const engine::ClipEvent* AnimationExtensions::GetFirstEvent(const engine::Clip& clip, std::string_view name) {
    return clip.FindEvent(name);
}

const engine::ClipEvent* AnimationExtensions::GetEventBetween(const engine::Clip& clip, std::string_view name,
                                                              float start, float end) {
    return clip.FindEventBetween(name, start, end);
}

void AnimationExtensions::ShowFirstFrame(engine::ClipPlayer& player) {
    // Without a clip there is no first frame to show.
    if (!player.DefaultState()) return;
    // The time is set between Play and Sample, so that the pose sampled is the one at time 0. The
    // player is left playing; both callers stop it afterwards.
    player.Play();
    if (engine::ClipState* state = GetDefaultAnimationState(player)) state->SetNormalizedTime(0);
    player.Sample();
}

void AnimationExtensions::Reset(engine::ClipPlayer& player) {
    player.Rewind();
    ShowFirstFrame(player);
    player.Stop();
}

engine::Routine AnimationExtensions::WhilePlaying(engine::Ref<engine::ClipPlayer> player) {
    // This wait is unconditional, so a player that is not playing still costs one frame.
    co_await engine::NextFrame{};
    while (player && player->IsPlaying()) co_await engine::NextFrame{};
}

engine::Routine AnimationExtensions::PlayAndWait(engine::Ref<engine::ClipPlayer> player, float /*speed*/) {
    if (!player) co_return;
    if (engine::ClipState* state = player->DefaultState()) {
        // Without this a looping clip would keep the wait below from ending. The wrap mode is not
        // restored afterwards.
        state->SetWrap(engine::WrapMode::ONCE);
        player->Play(state->Name(), true);
    }
    co_await WhilePlaying(player);
}

engine::Routine AnimationExtensions::PlayDelayed(engine::Ref<engine::ClipPlayer> player, float delay, bool firstFrame) {
    if (!player) co_return;
    if (firstFrame) ShowFirstFrame(*player);
    player->Stop();
    co_await engine::Seconds{delay};
    if (player) player->Play();
}

engine::Routine AnimationExtensions::PlayDelayed(engine::Ref<engine::ClipPlayer> player, std::string clipName,
                                                 float delay) {
    // The name is taken by value so that the routine owns its text across this wait.
    co_await engine::Seconds{delay};
    if (player) player->Play(clipName);
}

} // namespace Harrowfen::Utils
