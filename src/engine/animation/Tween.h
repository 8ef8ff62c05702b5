// Tweens: values driven over time, sequences of them, and delayed calls.
//
//     engine::Tween::Scale(node, 1, SHOW_SECONDS).Ease(engine::Ease::OUT_BACK).Delay(0.2f).OnComplete([this] {
//         OnShowEnd();
//     });
//     engine::Tween::KillTarget(node);                     // stops it where it is, without calling back
//
//     engine::Sequence intro = engine::Tween::MakeSequence(*this);
//     intro.Append(engine::Tween::Move(logo, top, 0.5f))
//         .Join(engine::Tween::Fade(title, 1, 0.5f))       // alongside the move
//         .AppendInterval(1)
//         .AppendCallback([this] { ShowButtons(); });
//
// Every tween has an owner, the object it drives (or the one given to `To` and `DelayedCall`), and ends with it
// without calling back. Tweens advance in the routines phase of the frame, on scaled time unless made unscaled;
// one made during that phase (in a callback) first advances in the next frame, any other in the frame it is
// made. The start value is read when the tween starts, after its delay. A callback may kill its own tween,
// destroy the owner or start new tweens; an exception in it is logged and ends that call alone. Running tweens
// allocate nothing: their records are pooled.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/animation/Ease.h"
#include "engine/core/Color.h"

namespace engine {

class Node;
class Object;
class Sequence;
class Tintable;

enum class LoopType {
    RESTART,     // each loop starts again from the start value
    YOYO,        // every second loop runs backwards
    INCREMENTAL, // each loop carries on from where the last one ended
};

enum class RotateMode {
    SHORTEST,   // each angle turns the short way round, never more than 180 degrees
    BEYOND_360, // the angles are taken as given: from 0 to 720 turns twice
};

/// Any key a caller likes to group tweens under: an address or a number.
using TweenId = std::uintptr_t;

namespace detail {

/// The settings shared by tweens and sequences. A handle names one pooled record; once the tween has ended, been
/// killed or lost its owner, the handle reads as inactive and its settings do nothing.
template <typename Self>
class TweenControls {
public:
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;

    /// Seconds to wait before starting; the start value is read when the wait is over.
    Self& Delay(float seconds);
    /// How many times to run (at least once); -1 runs for ever.
    Self& Loops(int count, LoopType type = LoopType::RESTART);
    /// Runs on unscaled time: time scale and pause do not slow it.
    Self& Unscaled(bool unscaled = true);
    /// Its own speed, on top of the time scale.
    Self& Speed(float factor);
    Self& Id(TweenId id);
    Self& Id(const void* key) { return Id(reinterpret_cast<TweenId>(key)); }

    /// Called once, when the delay is over and the tween starts.
    Self& OnStart(std::function<void()> call);
    /// Called after each advance, once the values are applied.
    Self& OnStep(std::function<void()> call);
    /// Called once, after the last loop has ended; not when killed without completing.
    Self& OnComplete(std::function<void()> call);

    Self& Pause();
    Self& Play();

    /// Ends the tween. With `complete` it first jumps to its end (an endless tween to the end of its loop) and
    /// calls its completion; without, it stays where it is and nothing is called.
    void Kill(bool complete = false);

protected:
    friend class engine::Sequence;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

private:
    Self& This() { return static_cast<Self&>(*this); }
};

} // namespace detail

/// A handle to one tween or delayed call. Empty when default-made.
class Tween : public detail::TweenControls<Tween> {
public:
    Tween() = default;

    /// The world position.
    static Tween Move(Node& node, glm::vec3 target, float seconds);
    static Tween MoveLocal(Node& node, glm::vec3 target, float seconds);
    /// The local scale.
    static Tween Scale(Node& node, glm::vec3 target, float seconds);
    static Tween Scale(Node& node, float target, float seconds);
    /// The local rotation, as Euler angles in degrees.
    static Tween Rotate(Node& node, glm::vec3 eulerDegrees, float seconds, RotateMode mode = RotateMode::SHORTEST);
    /// The alpha of anything tinted, keeping its colour; the target must be an engine object (a component).
    static Tween Fade(Tintable& target, float alpha, float seconds);
    static Tween Tint(Tintable& target, Color color, float seconds);

    /// Shakes the scale about its start and brings it back: `punch` is the first, largest reach; `vibrato` the
    /// number of swings; `elasticity` (0..1) how far each swing goes back past the start.
    static Tween PunchScale(Node& node, glm::vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

    /// Any value reached through a getter and a setter; `owner` ends the tween when it is destroyed.
    static Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float target,
                    float seconds);
    static Tween To(const Object& owner, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                    glm::vec2 target, float seconds);
    static Tween To(const Object& owner, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    glm::vec3 target, float seconds);
    static Tween To(const Object& owner, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    glm::vec4 target, float seconds);
    static Tween To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color target,
                    float seconds);

    /// Calls `call` after `seconds` (0: in the next advance), unless `owner` is destroyed first.
    static Tween DelayedCall(const Object& owner, float seconds, std::function<void()> call, bool unscaled = false);

    /// An empty sequence owned by `owner`; it starts, like a tween, in its first advance.
    static Sequence MakeSequence(const Object& owner);

    /// Kills every tween and sequence owned by `target`, or grouped under `id`; returns how many.
    static int KillTarget(const Object& target, bool complete = false);
    static int KillId(TweenId id, bool complete = false);
    static int KillId(const void* key, bool complete = false) {
        return KillId(reinterpret_cast<TweenId>(key), complete);
    }
    /// Tweens, sequences and delayed calls running now, those inside sequences included.
    static int ActiveCount();

    Tween& Ease(engine::Ease ease, float overshoot = EaseShape::BACK_OVERSHOOT);
    Tween& Ease(EaseShape shape);
    Tween& Ease(std::shared_ptr<const Curve> curve);
};

/// A handle to a sequence: tweens, waits and calls on one timeline. A tween placed in a sequence is driven by it
/// alone (kills by target or id leave it to the sequence, its own handle still kills it); its delay and loops
/// take their place inside its slot, endless loops count as one. A sequence of sequences is refused.
class Sequence : public detail::TweenControls<Sequence> {
public:
    Sequence() = default;

    /// After everything so far.
    Sequence& Append(Tween tween);
    /// Alongside the last appended or inserted tween, starting with it.
    Sequence& Join(Tween tween);
    /// At a time of its own; the sequence grows to hold it.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atSeconds, std::function<void()> call);

    /// Seconds of one loop.
    float Duration() const;

private:
    friend class Tween;
};

} // namespace engine
