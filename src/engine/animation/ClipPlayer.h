// Plays named clips on its node: the animation of dialogs, tiles and items.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animated.h"
#include "engine/animation/Clip.h"
#include "engine/animation/ClipMixer.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;

/// The playback of one clip of a player: time, speed, weight. A state plays while it is enabled.
class ClipState {
public:
    const std::string& Name() const { return name; }
    const Clip& GetClip() const { return *clip; }
    float Length() const { return clip->Length(); }

    /// Seconds of running time: past the length for a looping clip, below 0 when it runs backwards from 0.
    float Time() const { return static_cast<float>(time); }
    /// Moves the time without passing events; an event exactly at the new time fires in the next advance.
    void SetTime(float seconds);
    /// The time in lengths of the clip.
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    /// Seconds of clip per second; below 0 runs it backwards.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode value) { wrap = value; }

private:
    friend class ClipPlayer;

    std::string name;
    std::shared_ptr<Clip> clip;
    double time = 0;
    double advancedFrom = 0; // the time before this frame's advance
    float speed = 1;
    float weight = 1;
    WrapMode wrap = WrapMode::ONCE;
    bool enabled = false;
    bool fresh = true;         // the next advance also fires an event exactly at its starting time
    std::uint32_t changes = 0; // counts changes from outside, so that an event that changes the state ends the pass
};

/// Named clips on a node, one of them the default. Clips animate the node and its children (their tracks'
/// paths start here) and their events call operations of this node's components. Players advance in the
/// animation phase of the frame on scaled time.
///
/// `Play` keeps a state's time, so a clip stopped part way, or set to a time, goes on from there; a clip that
/// ends by itself (wrap once) and `Stop` rewind it. An event handler may stop, play or destroy anything,
/// this player and its node included.
class ClipPlayer : public Component, private detail::Animated {
public:
    static void Describe(Description<ClipPlayer>& type);

    /// Adds a clip under its own name, or another; a clip of the same name is replaced.
    ClipState& AddClip(std::shared_ptr<Clip> clip, std::string name = {});
    bool HasClip(std::string_view name) const { return State(name) != nullptr; }

    /// The states in the order of the clips field (the default clip first when it is not among them).
    std::size_t StateCount() const { return states.size(); }
    ClipState* StateAt(std::size_t index) const;
    ClipState* State(std::string_view name) const;
    ClipState* DefaultState() const;
    const std::shared_ptr<Clip>& DefaultClip() const { return clip; }
    void SetDefaultClip(std::string_view name);

    /// Plays the default clip.
    bool Play();
    /// Plays a clip from its state's time, stopping (and rewinding) the others unless told not to. False, with a
    /// warning, for an unknown name.
    bool Play(std::string_view name, bool stopOthers = true);
    /// Plays the clip once nothing else plays; at once when nothing does.
    bool Queue(std::string_view name);
    /// Stops and rewinds every clip, and forgets the queue.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Applies the pose of every enabled state at its time, now.
    void Sample();
    /// Applies one clip's pose at a time, now, without touching the states.
    void Sample(std::string_view name, float time);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Animate(float deltaTime) override;
    void Pose();
    bool FireEvents(ClipState& state);
    void Advance(ClipState& state, float deltaTime);
    void Ended(ClipState& state);

    // Content
    std::vector<std::shared_ptr<Clip>> clips;
    std::shared_ptr<Clip> clip; // the default
    bool playAutomatically = true;

    std::vector<std::unique_ptr<ClipState>> states;
    std::deque<std::string> queued;
    ClipMixer mixer;
};

} // namespace engine
