/*
 * Plays clips by name on a node: each name has one ClipState, and Animate moves the enabled states
 * on, mixes them into one pose, then fires the events they passed and ends run-once clips. Posing
 * comes before events, so handlers find the node already in its new pose. Handlers may call Play
 * or Stop or destroy the player, so a state counts changes to its time and enabling, and the event
 * code checks a Ref to the player before touching it again. Queued names wait until no state is
 * enabled.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>

#include "engine/animation/ClipTime.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_REGISTER(ClipPlayer)

void ClipState::SetTime(float seconds) {
    time = seconds;
    // With both ends equal, a state moved by another state's handler before its own turn in the
    // frame has no stretch of time left to pass events over.
    advancedFrom = seconds;
    fresh = true;
    ++changes;
}

float ClipState::NormalizedTime() const {
    const float length = clip->Length();
    // Running time is not wrapped: 3 s into a looping clip of 2 s gives 1.5. A clip of no length
    // gives 0 instead of a division by zero.
    return length > 0 ? static_cast<float>(time / length) : 0;
}

void ClipState::SetNormalizedTime(float value) {
    SetTime(value * clip->Length());
}

void ClipState::SetEnabled(bool value) {
    // Only the step from off to on counts as a start; enabling a state that already plays must not
    // fire the event at its current time again.
    if (value && !enabled) fresh = true;
    enabled = value;
    ++changes;
}

void ClipPlayer::Describe(Description<ClipPlayer>& type) {
    type.Field("clip", &ClipPlayer::clip);
    type.Field("clips", &ClipPlayer::clips);
    type.Field("playAutomatically", &ClipPlayer::playAutomatically);
}

void ClipPlayer::OnCreate() {
    if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) AddClip(clip);
    // Of two clips with the same name, the later one takes over the state of the earlier.
    for (const auto& each : clips)
        if (each) AddClip(each);
}

void ClipPlayer::OnEnable() {
    JoinAnimation(*this);
    // Disabling leaves the states as they were, so a player switched back on part way goes on from
    // there instead of starting its default clip.
    if (playAutomatically && clip && !IsPlaying()) Play();
}

void ClipPlayer::OnDisable() {
    LeaveAnimation();
}

ClipState& ClipPlayer::AddClip(std::shared_ptr<Clip> added, std::string name) {
    if (name.empty()) name = added->Name();
    for (const auto& state : states)
        if (state->name == name) {
            // The state object is reused, so pointers to it stay good. Its speed, weight and
            // enabled flag carry over; wrap mode and time start afresh.
            state->clip = std::move(added);
            state->wrap = state->clip->Wrap();
            state->SetTime(0);
            return *state;
        }
    auto state = std::make_unique<ClipState>();
    state->name = std::move(name);
    // Read before the move below empties `added`.
    state->wrap = added->Wrap();
    state->clip = std::move(added);
    states.push_back(std::move(state));
    return *states.back();
}

ClipState* ClipPlayer::StateAt(std::size_t index) const {
    return index < states.size() ? states[index].get() : nullptr;
}

ClipState* ClipPlayer::State(std::string_view name) const {
    for (const auto& state : states)
        if (state->name == name) return state.get();
    return nullptr;
}

ClipState* ClipPlayer::DefaultState() const {
    if (!clip) return nullptr;
    // Compares the clip objects, not names: a default clip whose state was given another clip has
    // no state here.
    for (const auto& state : states)
        if (state->clip == clip) return state.get();
    return nullptr;
}

void ClipPlayer::SetDefaultClip(std::string_view name) {
    if (ClipState* state = State(name))
        clip = state->clip;
    else
        LogWarning("ClipPlayer on '{}' has no clip '{}'", Name(), name);
}

bool ClipPlayer::Play() {
    if (const ClipState* state = DefaultState()) return Play(state->name);
    LogWarning("ClipPlayer on '{}' has no default clip", Name());
    return false;
}

bool ClipPlayer::Play(std::string_view name, bool stopOthers) {
    ClipState* state = State(name);
    if (!state) {
        LogWarning("ClipPlayer on '{}' has no clip '{}'", Name(), name);
        return false;
    }
    // A state that is off but part way is rewound too, so a later Play of it starts from 0.
    if (stopOthers)
        for (const auto& other : states)
            if (other.get() != state && (other->enabled || other->time != 0)) {
                // Set directly, since SetTime below already counts the change.
                other->enabled = false;
                other->SetTime(0);
            }
    state->SetEnabled(true);
    // Replaces any weight set earlier; a caller who wants another one sets it after Play.
    state->weight = 1;
    return true;
}

bool ClipPlayer::Queue(std::string_view name) {
    if (!HasClip(name)) {
        LogWarning("ClipPlayer on '{}' has no clip '{}'", Name(), name);
        return false;
    }
    if (!IsPlaying()) return Play(name);
    // Kept by name and looked up again when its turn comes, so the clip may be replaced meanwhile.
    // Behind a looping clip it waits until something switches that clip off.
    queued.emplace_back(name);
    return true;
}

void ClipPlayer::Stop() {
    queued.clear();
    for (const auto& state : states) {
        state->enabled = false;
        state->SetTime(0);
    }
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = State(name)) {
        state->enabled = false;
        state->SetTime(0);
    }
}

void ClipPlayer::Rewind() {
    for (const auto& state : states) state->SetTime(0);
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const auto& state) { return state->enabled; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* state = State(name);
    return state && state->enabled;
}

void ClipPlayer::Sample() {
    Pose();
}

void ClipPlayer::Sample(std::string_view name, float time) {
    const ClipState* state = State(name);
    if (!state) {
        LogWarning("ClipPlayer on '{}' has no clip '{}'", Name(), name);
        return;
    }
    mixer.Add(mixer.Bind(GetNode(), state->clip), detail::WrappedTime(state->wrap, time, state->Length()), 1);
    mixer.EndLayer(1);
    mixer.Apply();
}

// All enabled states share one layer, so they average by weight: with weights 1 and 3, the second
// counts for three quarters.
void ClipPlayer::Pose() {
    bool any = false;
    for (const auto& state : states) {
        if (!state->enabled) continue;
        any = true;
        mixer.Add(mixer.Bind(GetNode(), state->clip), detail::WrappedTime(state->wrap, state->time, state->Length()),
                  state->weight);
    }
    // With nothing enabled the nodes keep the pose they were last given, which is how a finished
    // clip holds its end.
    if (!any) return;
    mixer.EndLayer(1);
    mixer.Apply();
}

void ClipPlayer::Animate(float deltaTime) {
    const Ref<ClipPlayer> self(this);
    bool any = false;
    // Pointers, not indices: a state stays where it is while handlers add clips.
    for (const auto& state : states)
        if (state->enabled) {
            // Every enabled state moves before the first event fires, so a handler sees all times
            // at this frame.
            state->advancedFrom = state->time;
            state->time += static_cast<double>(state->speed) * deltaTime;
            any = true;
        }
    if (any) {
        Pose();
        // The size is read on each turn because a handler may add clips and grow the vector.
        for (std::size_t i = 0; i < states.size(); ++i) {
            ClipState& state = *states[i];
            if (!state.enabled) continue;
            const std::uint32_t changes = state.changes;
            if (!FireEvents(state)) return; // the player is gone
            // A handler that rewound or replayed the state has decided how it goes on, so the end
            // test is skipped; a clip can restart itself from its last event this way.
            if (state.changes == changes) Ended(state);
            if (!self) return;
        }
    }
    // Comes after the ends above, so a queued clip is enabled in the frame its predecessor
    // finishes; its time first moves in the next one.
    if (!queued.empty() && !IsPlaying()) {
        const std::string next = std::move(queued.front());
        queued.pop_front();
        Play(next);
    }
}

// Returns false only when a handler destroyed the player; the caller must then leave without
// reading a member.
bool ClipPlayer::FireEvents(ClipState& state) {
    // Cleared even for a clip without events, so the flag covers a single advance.
    const bool fresh = std::exchange(state.fresh, false);
    if (state.clip->Events().empty()) return true;
    const Ref<ClipPlayer> self(this);
    const std::shared_ptr<Clip> held = state.clip; // a handler may replace the clip
    const std::uint32_t changes = state.changes;
    Node& node = GetNode();
    const double from = state.advancedFrom;
    const double to = state.time;
    bool alive = true;
    detail::VisitEvents(*held, state.wrap, from, to, fresh, [&](const ClipEvent& event) {
        if (!detail::CallOperation(node, event.function, event.argument))
            LogWarning("Clip '{}' on '{}': no component has the operation '{}'", held->Name(), node.Name(),
                       event.function);
        // Tested first, because the state is gone along with its player and the condition below
        // must not read it then.
        alive = static_cast<bool>(self);
        return alive && state.enabled && state.changes == changes;
    });
    return alive;
}

void ClipPlayer::Ended(ClipState& state) {
    if (state.wrap != WrapMode::ONCE) return;
    // Direction picks the end: at speed 1 a clip of 2 s that moves from 1.98 to 2.03 is over, at
    // speed -1 it is over at 0 or below. Speed 0 is tested as forward.
    const bool pastEnd = state.speed >= 0 ? state.time >= state.Length() : state.time <= 0;
    if (!pastEnd) return;
    state.enabled = false;
    state.SetTime(0);
}

} // namespace engine
