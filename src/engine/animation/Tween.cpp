/*
 * Runs tweens of node transforms, tints and caller-supplied values, along with delayed calls and
 * sequences that lay these out on one time line. All are records in a shared pool, and a handle
 * names one by slot and generation, so a handle to an ended tween has no effect. Making functions
 * fill a record, chained setters adjust it, and the engine's routine phase then advances the
 * records that have no parent, while a sequence drives its own children. Callbacks may make or
 * kill tweens, so records are looked up again afterwards and freed ones are recycled later. Set
 * delay and loops before placing a tween in a sequence, which measures it then.
 */
#include "engine/animation/Tween.h"

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/animation/Tintable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Stands for "no slot", both for a record without a parent and for a sequence item that is a call.
constexpr std::uint32_t NONE = 0xFFFF'FFFFu;
constexpr double BEFORE_START = -1; // a sequence's cursor before its first advance, so that time 0 is reached
// A sequence shorter than this runs one loop per advance, so that an empty endless one cannot spin.
constexpr double SHORTEST_LOOP = 1e-6;

// A CALL has no value to write: it waits out its delay and then completes, with a duration of
// zero.
enum class Kind : std::uint8_t { VALUE, CALL, SEQUENCE };
enum class Property : std::uint8_t { CUSTOM, POSITION, LOCAL_POSITION, LOCAL_SCALE, LOCAL_EULER, COLOR, ALPHA };
enum class Shape : std::uint8_t { TO, PUNCH };

// The generation is kept beside the slot because a child can be killed on its own. Its item then
// stays in the list, and the failed lookup makes the sequence pass over it.
struct SequenceItem {
    double start = 0;
    std::uint32_t child = NONE; // a tween, or else a call
    std::uint32_t childGeneration = 0;
    std::function<void()> call;
};

// One pooled tween, call or sequence. The generation outlives the tween and rises each time the
// slot is freed, which is what makes old handles fail; the other fields return to these defaults
// before the slot is used again.
struct Record {
    std::uint32_t generation = 1;
    bool live = false;
    bool started = false; // the delay is over and the start value has been read
    bool paused = false;
    bool unscaled = false;
    Kind kind = Kind::VALUE;
    Property property = Property::CUSTOM;
    Shape shape = Shape::TO;
    RotateMode rotateMode = RotateMode::SHORTEST;
    LoopType loopType = LoopType::RESTART;
    std::uint64_t serial = 0; // order of making, so that a pass or a kill leaves newer records alone
    ObjectId owner;
    // Must be stored from a Node* or a Tintable* to match the property, because it is cast back to
    // exactly that type. A pointer to another base of the same object could hold a different
    // address.
    void* target = nullptr; // the node or the tintable; valid while the owner lives
    TweenId id = 0;
    std::uint32_t parent = NONE;
    float delay = 0;
    float duration = 0;
    float speed = 1;
    int loops = 1;
    // Time counted towards the delay, already multiplied by the speed. It is separate from
    // `elapsed`, which begins at zero once the delay is over.
    double waited = 0;
    double elapsed = 0;
    EaseShape ease;
    glm::vec4 from{0};
    glm::vec4 to{0}; // the end, or the reach of a punch
    int vibrato = 0;
    float elasticity = 0;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<void()> onStart;
    std::function<void()> onStep;
    std::function<void()> onComplete;
    // Sequences
    std::vector<SequenceItem> items;
    // Length of one loop: the latest end of the items, plus appended intervals.
    double length = 0;
    double lastStart = 0;
    int loop = 0;                 // loops done
    double cursor = BEFORE_START; // sequence time reached in this loop
};

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Brings an angle into -180 to 180. fmod keeps the sign, so both sides need a correction: 350
// becomes -10 and -190 becomes 170.
float WrapAngle(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// The offset of a punch at progress s: swings of falling reach, those back past the start shortened.
float PunchWave(float s, int vibrato, float elasticity) {
    // With vibrato 2 and elasticity 0.5, progress 0.25 gives sin = 1 times 0.75, so 0.75 of the
    // reach. Progress 0.75 gives -1, halved to -0.5, times 0.25, so -0.125. At progress 1 the last
    // factor is zero and the value is back at its start.
    const int swings = vibrato < 1 ? 1 : vibrato;
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * s);
    if (wave < 0) wave *= elasticity;
    return wave * (1 - s);
}

class TweenSystem {
public:
    static TweenSystem& Get() {
        static TweenSystem system;
        return system;
    }

    // Takes a recycled slot if there is one, else grows the pool. Joining comes first because a
    // change of engine frees the old records, and their slots can then be reused here. A recycled
    // record was reset when it was flushed, so only the fields that identify the new one are set.
    std::uint32_t Make(Kind kind, const Object& owner) {
        Join();
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(records.size());
            records.emplace_back();
        }
        Record& r = records[slot];
        r.live = true;
        r.kind = kind;
        r.serial = nextSerial++;
        r.owner = owner.Id();
        ++liveCount;
        return slot;
    }

    // The gate for each use of a handle: null when the slot is out of range, freed, or taken over
    // by a later record. Generation 0 is refused, as records count from 1.
    Record* Find(std::uint32_t slot, std::uint32_t generation) {
        if (generation == 0 || slot >= records.size()) return nullptr;
        Record& r = records[slot];
        return r.live && r.generation == generation ? &r : nullptr;
    }

    Record& At(std::uint32_t slot) { return records[slot]; }

    bool OwnerAlive(const Record& r) const { return Object::Find(r.owner) != nullptr; }

    // Ends a record, first bringing it to its end if asked and if its owner still lives. The
    // raised depth keeps the record's memory intact while its callbacks run. One of them may kill
    // this same record, hence the lookup before freeing.
    void Kill(std::uint32_t slot, bool complete) {
        Record& r = records[slot];
        if (!r.live) return;
        if (complete && OwnerAlive(r)) {
            const std::uint32_t generation = r.generation;
            ++depth;
            CompleteNow(slot, generation);
            --depth;
            if (Find(slot, generation)) Free(slot);
            Flush();
        } else {
            Free(slot);
            Flush();
        }
    }

    // Kills the matching records and returns how many. Children of sequences are passed over,
    // since they end with their sequence. The serial limit keeps a completion callback that makes
    // a new matching tween from having it killed in the same pass, or from prolonging the pass
    // without end.
    int KillWhere(bool (*match)(const Record&, std::uint64_t), std::uint64_t key, bool complete) {
        const std::uint64_t before = nextSerial;
        int count = 0;
        for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
            Record& r = records[slot];
            if (!r.live || r.parent != NONE || r.serial >= before || !match(r, key)) continue;
            Kill(slot, complete);
            ++count;
        }
        return count;
    }

    int LiveCount() const { return liveCount; }

    // One frame. The size is read afresh on each turn because callbacks may add records, and the
    // serial check leaves those for the next frame, so a new tween is not advanced by time that
    // passed before it was made.
    void Update() {
        const std::uint64_t before = nextSerial;
        const float scaled = Time::DeltaTime();
        const float unscaled = Time::UnscaledDeltaTime();
        ++depth;
        for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
            Record& r = records[slot];
            if (!r.live || r.parent != NONE || r.serial >= before) continue;
            Step(slot, r.unscaled ? unscaled : scaled);
        }
        --depth;
        Flush();
    }

    // The start of a tween: its start value, then its start call.
    void Start(std::uint32_t slot, std::uint32_t generation, bool call) {
        Record& r = records[slot];
        if (r.started) return;
        // Set before the getter and the callback run, so that a second start is a no-op and the
        // start value is read once.
        r.started = true;
        if (r.kind == Kind::VALUE) {
            r.from = Read(r);
            if (r.property == Property::LOCAL_EULER && r.shape == Shape::TO && r.rotateMode == RotateMode::SHORTEST) {
                // Moves the target to the equivalent angle nearest the start. From 350 to 10 the
                // difference is -340, which wraps to 20, so the target becomes 370 and the turn is
                // 20 degrees forward.
                for (int axis = 0; axis < 3; ++axis) r.to[axis] = r.from[axis] + WrapAngle(r.to[axis] - r.from[axis]);
            }
        }
        if (call) Invoke(slot, generation, &Record::onStart);
    }

    // Puts a value tween at `elapsed` seconds past its start.
    void Evaluate(Record& r, double elapsed) {
        // Finds the loop and the progress t within it, then applies loop type, ease and shape. It
        // works from total elapsed time rather than from the previous value, so steps of any size
        // land on the same curve.
        r.elapsed = elapsed;
        if (r.kind != Kind::VALUE) return;
        int loop = 0;
        float t = 1;
        if (r.duration > 0) {
            const double full = static_cast<double>(r.duration) * r.loops;
            // The end is held in the last loop at t = 1. With a duration of 2 and 3 loops, 5
            // seconds give loop 2 at t = 0.5; at 6 seconds the division below would give loop 3 at
            // t = 0, the start value again.
            if (r.loops >= 0 && elapsed >= full) {
                loop = r.loops - 1;
            } else {
                loop = static_cast<int>(std::floor(elapsed / r.duration));
                t = static_cast<float>((elapsed - static_cast<double>(loop) * r.duration) / r.duration);
            }
        } else if (r.loops > 0) {
            loop = r.loops - 1;
        }
        // Odd loops run back, so a yoyo with two loops ends at its start value. The turn is made
        // before easing, so the way back retraces the same curve.
        if (r.loopType == LoopType::YOYO && loop % 2 == 1) t = 1 - t;
        const float eased = r.ease.Evaluate(t);
        glm::vec4 value;
        if (r.shape == Shape::PUNCH) {
            // `to` is an offset here, not a destination: the wave scales it and adds it to the
            // start value.
            value = r.from + r.to * PunchWave(eased, r.vibrato, r.elasticity);
        } else {
            const glm::vec4 change = r.to - r.from;
            // Each incremental loop begins where the one before ended: from 0 to 10, loop 2 at
            // half way gives 20 + 5 = 25 with a linear ease.
            const glm::vec4 base =
                r.loopType == LoopType::INCREMENTAL ? r.from + change * static_cast<float>(loop) : r.from;
            value = base + change * eased;
        }
        Write(r, value);
    }

    // Puts a tween into a sequence at `start`: from now on the sequence alone drives it.
    void Place(std::uint32_t sequence, std::uint32_t child, std::uint32_t childGeneration, double start) {
        Record* c = Find(child, childGeneration);
        // Ignores a dead tween, the sequence itself, and a tween that already has a parent, so a
        // child has one driver and is freed by one sequence.
        if (!c || child == sequence || c->parent != NONE) return;
        if (c->kind == Kind::SEQUENCE) {
            LogError("A sequence cannot be placed in another sequence");
            return;
        }
        // An endless child would make the sequence infinitely long, so it plays once.
        if (c->loops < 0) c->loops = 1;
        c->parent = sequence;
        Record& s = records[sequence];
        s.items.push_back({.start = start, .child = child, .childGeneration = childGeneration});
        s.lastStart = start;
        // Measured once, including the child's own delay: a 2 second tween with a delay of 1,
        // placed at 3, brings the length to at least 6. Items may overlap, hence the maximum
        // rather than a sum.
        s.length = std::max(s.length, start + c->delay + Full(*c));
    }

private:
    // Private, so that `Get` is the one way to the shared pool.
    TweenSystem() = default;

    // Joins the frame loop of the engine that exists now; a later engine is joined afresh, and the records of
    // the old one are dropped.
    void Join() {
        // The serial tells one engine from the next. Without it each new tween would add another
        // handler, and tweens would advance several times a frame.
        if (!Engine::Exists() || joined == Engine::Get().Serial()) return;
        // Freed rather than forgotten, so that a handle from the old engine never names a new record.
        for (std::uint32_t slot = 0; slot < records.size(); ++slot) Free(slot);
        Flush();
        joined = Engine::Get().Serial();
        Engine::Get().AddPhaseHandler(Phase::ROUTINES, [] { Get().Update(); });
    }

    // Values of every property travel as a vec4. Three-part values leave w at 0, and an alpha or a
    // single float uses x.
    glm::vec4 Read(Record& r) {
        switch (r.property) {
            case Property::POSITION: return glm::vec4(static_cast<Node*>(r.target)->Position(), 0);
            case Property::LOCAL_POSITION: return glm::vec4(static_cast<Node*>(r.target)->LocalPosition(), 0);
            case Property::LOCAL_SCALE: return glm::vec4(static_cast<Node*>(r.target)->LocalScale(), 0);
            case Property::LOCAL_EULER: return glm::vec4(static_cast<Node*>(r.target)->LocalEulerAngles(), 0);
            case Property::COLOR: return ToVec4(static_cast<Tintable*>(r.target)->GetColor());
            case Property::ALPHA: return glm::vec4(static_cast<Tintable*>(r.target)->GetColor().a, 0, 0, 0);
            case Property::CUSTOM: return Guard(r.get);
        }
        return {};
    }

    void Write(Record& r, const glm::vec4& value) {
        switch (r.property) {
            case Property::POSITION: static_cast<Node*>(r.target)->SetPosition(value); break;
            case Property::LOCAL_POSITION: static_cast<Node*>(r.target)->SetLocalPosition(value); break;
            case Property::LOCAL_SCALE: static_cast<Node*>(r.target)->SetLocalScale(value); break;
            case Property::LOCAL_EULER: static_cast<Node*>(r.target)->SetLocalEulerAngles(value); break;
            case Property::COLOR: static_cast<Tintable*>(r.target)->SetColor(ToColor(value)); break;
            case Property::ALPHA: {
                auto* tintable = static_cast<Tintable*>(r.target);
                // The colour is read again on each write so that only alpha changes; another tween
                // may be driving the other channels at the same time.
                Color color = tintable->GetColor();
                color.a = value.x;
                tintable->SetColor(color);
                break;
            }
            case Property::CUSTOM:
                if (r.set) {
                    try {
                        r.set(value);
                    } catch (const std::exception& error) {
                        LogError("Tween setter failed: {}", error.what());
                    }
                }
                break;
        }
    }

    // A missing or throwing getter gives zero, so the tween still runs, from a start value of
    // zero.
    static glm::vec4 Guard(const std::function<glm::vec4()>& get) {
        if (!get) return {};
        try {
            return get();
        } catch (const std::exception& error) {
            LogError("Tween getter failed: {}", error.what());
            return {};
        }
    }

    // Calls one of the record's callbacks. Afterwards the record may be gone: callers check with `Find`.
    void Invoke(std::uint32_t slot, std::uint32_t generation, std::function<void()> Record::* which) {
        Record* r = Find(slot, generation);
        if (!r || !(r->*which)) return;
        // The function runs in place inside the record. That holds because the deque does not move
        // its elements when it grows and because a record freed meanwhile is not reset while the
        // depth is above zero, so call this only with the depth raised.
        std::function<void()>& call = r->*which;
        try {
            call();
        } catch (const std::exception& error) {
            LogError("Tween callback failed: {}", error.what());
        } catch (...) {
            LogError("Tween callback failed");
        }
    }

    // Still running and still owned, after a callback.
    bool Going(std::uint32_t slot, std::uint32_t generation) {
        Record* r = Find(slot, generation);
        if (!r) return false;
        if (!OwnerAlive(*r)) {
            Free(slot);
            return false;
        }
        return true;
    }

    static double Full(const Record& r) {
        return r.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(r.duration) * r.loops;
    }

    // Advances one record that has no parent. Speed scales the delay as well as the run.
    void Step(std::uint32_t slot, float dt) {
        const std::uint32_t generation = records[slot].generation;
        if (!Going(slot, generation)) return;
        Record& r = records[slot];
        if (r.paused) return;
        double step = static_cast<double>(dt) * r.speed;
        if (!r.started) {
            r.waited += step;
            if (r.waited < r.delay) return;
            // Time beyond the delay is carried into the run: with a delay of 0.5 and 0.4 waited, a
            // step of 0.2 starts the tween and moves it 0.1 along.
            step = r.waited - r.delay;
            Start(slot, generation, true);
            if (!Going(slot, generation)) return;
        }
        if (records[slot].kind == Kind::SEQUENCE) {
            AdvanceSequence(slot, generation, step);
            return;
        }
        Record& s = records[slot];
        const double elapsed = s.elapsed + step;
        Evaluate(s, elapsed);
        Invoke(slot, generation, &Record::onStep);
        if (!Going(slot, generation)) return;
        // `elapsed` may lie past the end; the value written above was already held at the end. For
        // a delayed call the full time is 0, so it finishes in the step that starts it.
        if (elapsed >= Full(records[slot])) Finish(slot, generation);
    }

    void Finish(std::uint32_t slot, std::uint32_t generation) {
        Invoke(slot, generation, &Record::onComplete);
        // The completion call may have killed the record itself, and its slot must not be freed
        // twice.
        if (Find(slot, generation)) Free(slot);
    }

    // Kill with completion: the end of the tween (or of the current loop of an endless one), then its completion.
    void CompleteNow(std::uint32_t slot, std::uint32_t generation) {
        Record& r = records[slot];
        // A tween killed during its delay still needs its start value to work out its end. Its
        // start call is not made.
        if (!r.started) Start(slot, generation, false);
        if (!Going(slot, generation)) return;
        Record& s = records[slot];
        if (s.kind == Kind::SEQUENCE) {
            const bool backwards = s.loopType == LoopType::YOYO && s.loop % 2 == 1;
            // Runs what is left of the loop under way, in its own direction. A sequence that has
            // not advanced has its cursor before 0, so calls placed at 0 run too.
            Sweep(slot, generation, s.cursor, backwards ? 0 : s.length);
        } else if (s.loops >= 0 || s.duration <= 0) {
            Evaluate(s, s.loops >= 0 ? Full(s) : 0);
        } else {
            const double loops = std::floor(s.elapsed / s.duration) + 1;
            // Stops just short of the loop's end. With a duration of 2 and 5 seconds elapsed, this
            // is a hair under 6, still loop 2 near t = 1; exactly 6 would count as the start of
            // loop 3.
            Evaluate(s, loops * s.duration - 1e-9);
        }
        if (!Going(slot, generation)) return;
        Invoke(slot, generation, &Record::onComplete);
    }

    // Spends the step loop by loop, so a long frame can cross several loops without skipping
    // items. The sequence's own step call is made once for the whole step, not once per loop.
    void AdvanceSequence(std::uint32_t slot, std::uint32_t generation, double step) {
        double remaining = step;
        while (true) {
            Record* r = Find(slot, generation);
            if (!r) return;
            const bool backwards = r->loopType == LoopType::YOYO && r->loop % 2 == 1;
            // Distance covered in this loop, whichever way it runs. With length 2, a backward loop
            // at cursor 1.5 has covered 0.5; a step of 0.3 makes 0.8, so the cursor goes to 1.2.
            const double done = r->cursor < 0 ? 0 : (backwards ? r->length - r->cursor : r->cursor);
            const double reach = done + remaining;
            if (reach < r->length) {
                Sweep(slot, generation, r->cursor, backwards ? r->length - reach : reach);
                break;
            }
            // What is left goes to the next loop: length 1, cursor 0.8 and a step of 0.5 finish
            // this loop and leave 0.3.
            remaining = reach - r->length;
            Sweep(slot, generation, r->cursor, backwards ? 0 : r->length);
            r = Find(slot, generation);
            if (!r) return;
            ++r->loop;
            if (r->loops >= 0 && r->loop >= r->loops) {
                Invoke(slot, generation, &Record::onStep);
                if (Going(slot, generation)) Finish(slot, generation);
                return;
            }
            // A restarting loop begins before time 0, so that what lies at 0 runs again; a yoyo turns round.
            const bool nextBackwards = r->loopType == LoopType::YOYO && r->loop % 2 == 1;
            // A yoyo resumes at 0 exactly, because the backward loop has already run what lies at
            // 0; starting before it would run those calls twice.
            r->cursor = nextBackwards ? r->length : (r->loopType == LoopType::YOYO ? 0 : BEFORE_START);
            if (r->length < SHORTEST_LOOP) break;
        }
        Invoke(slot, generation, &Record::onStep);
        // Called for its effect of freeing the sequence if the step call destroyed its owner.
        Going(slot, generation);
    }

    // Moves a sequence's time from `from` to `to` within one loop, running what lies between.
    void Sweep(std::uint32_t slot, std::uint32_t generation, double from, double to) {
        Record* r = Find(slot, generation);
        if (!r) return;
        // Stored before any item runs, so the cursor is already at its new place if a callback
        // looks at or kills the sequence.
        r->cursor = to;
        const bool forward = to >= from;
        // Taken once, so items added by a callback wait for a later sweep. Items run in the order
        // they were added, not by time, and in reverse when going back.
        const std::size_t count = r->items.size();
        for (std::size_t n = 0; n < count; ++n) {
            r = Find(slot, generation);
            if (!r || !OwnerAlive(*r)) return;
            const std::size_t index = forward ? n : count - 1 - n;
            const SequenceItem& item = r->items[index];
            if (item.child == NONE) {
                // The point left is excluded and the point reached is included, so neighbouring
                // sweeps run a call once: for a call at 0.5, the sweep from 0 to 0.5 runs it and
                // the one from 0.5 to 1 does not.
                const bool reached =
                    forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
                if (reached) CallItem(slot, generation, index);
                continue;
            }
            Record* child = Find(item.child, item.childGeneration);
            if (!child || !OwnerAlive(*child)) continue;
            // Copied out because a callback may add items to this sequence, which can move the
            // vector and leave `item` dangling.
            const std::uint32_t childSlot = item.child;
            const std::uint32_t childGeneration = item.childGeneration;
            const double start = item.start + child->delay;
            const double end = start + Full(*child);
            // A child outside the swept span is not written to, so tweens of the same property can
            // follow one another without the finished one overwriting the current one.
            const bool touched = forward ? (to >= start && from < end) : (to < end && from > start);
            if (!touched) continue;
            if (forward && from < start) {
                // The start value is read on the first crossing and kept for later loops, so each
                // replay runs over the same range. The start call is separate because it is made
                // on every forward crossing.
                Start(childSlot, childGeneration, false);
                Invoke(childSlot, childGeneration, &Record::onStart);
            }
            child = Find(childSlot, childGeneration);
            if (!child || !OwnerAlive(*child)) continue;
            // Held to the child's own span. A child from 1 to 3 swept to time 5 is evaluated at 2,
            // its end; swept back to 0 it is evaluated at 0, its start.
            Evaluate(*child, std::clamp(to - start, 0.0, end - start));
            Invoke(childSlot, childGeneration, &Record::onStep);
            // The child is completed but not freed, as a later loop may play it again. It is freed
            // with its sequence.
            if (forward && to >= end) Invoke(childSlot, childGeneration, &Record::onComplete);
        }
    }

    void CallItem(std::uint32_t slot, std::uint32_t generation, std::size_t index) {
        Record* r = Find(slot, generation);
        if (!r || !r->items[index].call) return;
        try {
            r->items[index].call();
        } catch (const std::exception& error) {
            LogError("Sequence callback failed: {}", error.what());
        } catch (...) {
            LogError("Sequence callback failed");
        }
    }

    // Ends a record at once (its handles read as inactive); its memory is reused once no callback is running.
    void Free(std::uint32_t slot) {
        Record& r = records[slot];
        if (!r.live) return;
        r.live = false;
        // Handles stop matching from here on, though the callbacks stay in place because one of
        // them may be running. Children of a sequence are freed along with it.
        ++r.generation;
        --liveCount;
        for (const SequenceItem& item : r.items)
            if (item.child != NONE && Find(item.child, item.childGeneration)) Free(item.child);
        pending.push_back(slot);
    }

    void Flush() {
        // An outer call is still using records; the flush at its end will empty the queue.
        if (depth > 0) return;
        // Counted as a callback: letting go of a callback's captures may kill tweens, which then queue here.
        ++depth;
        // Indexed, and with the size read each time, because the queue can grow while a record is
        // being cleared.
        for (std::size_t n = 0; n < pending.size(); ++n) {
            const std::uint32_t slot = pending[n];
            Record& r = records[slot];
            const std::uint32_t generation = r.generation;
            std::vector<SequenceItem> items = std::move(r.items);
            items.clear();
            r = Record{};
            // The generation must survive the reset: back at 1, an old handle could match the
            // slot's next tween.
            r.generation = generation;
            r.items = std::move(items); // keeps its room for the next sequence
            freeSlots.push_back(slot);
        }
        pending.clear();
        --depth;
    }

    std::deque<Record> records; // a deque keeps records in place while callbacks add more
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> pending;
    std::uint64_t joined = 0; // the serial of the engine whose frames advance the tweens
    std::uint64_t nextSerial = 1;
    int depth = 0; // callbacks running: freed records wait until none is
    int liveCount = 0;
};

template <typename H>
H MakeHandle(std::uint32_t slot);

} // namespace

// Handles

namespace detail {

template <typename Self>
bool TweenControls<Self>::IsActive() const {
    return TweenSystem::Get().Find(slot, generation) != nullptr;
}

template <typename Self>
bool TweenControls<Self>::IsPlaying() const {
    const Record* r = TweenSystem::Get().Find(slot, generation);
    return r && !r->paused;
}

template <typename Self>
Self& TweenControls<Self>::Delay(float seconds) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->delay = std::max(0.0f, seconds);
    return This();
}

template <typename Self>
Self& TweenControls<Self>::Loops(int count, LoopType type) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) {
        // Any negative count means endless, and 0 counts as 1, so a tween plays at least once.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return This();
}

template <typename Self>
Self& TweenControls<Self>::Unscaled(bool unscaled) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->unscaled = unscaled;
    return This();
}

template <typename Self>
Self& TweenControls<Self>::Speed(float factor) {
    // A factor of 0 holds the tween still, its delay included; negative factors are treated as 0.
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->speed = std::max(0.0f, factor);
    return This();
}

template <typename Self>
Self& TweenControls<Self>::Id(TweenId id) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->id = id;
    return This();
}

template <typename Self>
Self& TweenControls<Self>::OnStart(std::function<void()> call) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->onStart = std::move(call);
    return This();
}

template <typename Self>
Self& TweenControls<Self>::OnStep(std::function<void()> call) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->onStep = std::move(call);
    return This();
}

template <typename Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> call) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->onComplete = std::move(call);
    return This();
}

template <typename Self>
Self& TweenControls<Self>::Pause() {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->paused = true;
    return This();
}

template <typename Self>
Self& TweenControls<Self>::Play() {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->paused = false;
    return This();
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) {
    auto& system = TweenSystem::Get();
    // The pool's own kill takes just a slot, so the generation is checked here; otherwise an old
    // handle could end the tween that has since taken the slot.
    if (system.Find(slot, generation)) system.Kill(slot, complete);
}

// The member bodies above are defined in this source, so both handle types are instantiated here
// for other sources to link against.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

} // namespace detail

namespace {

template <typename H>
H MakeHandle(std::uint32_t slot) {
    // The derived type gives access to the handle's slot and generation; returning it as H keeps
    // only the handle part.
    struct Access : H {
        static H Make(std::uint32_t slot, std::uint32_t generation) {
            Access access;
            access.slot = slot;
            access.generation = generation;
            return access;
        }
    };
    return Access::Make(slot, TweenSystem::Get().At(slot).generation);
}

// The start value is not read here but when the delay ends, so a tween set to follow another
// begins from wherever the target is by then. Negative seconds become 0, which jumps to the end on
// the first step.
std::uint32_t MakeValue(const Object& owner, Property property, void* target, glm::vec4 to, float seconds) {
    auto& system = TweenSystem::Get();
    const std::uint32_t slot = system.Make(Kind::VALUE, owner);
    Record& r = system.At(slot);
    r.property = property;
    r.target = target;
    r.to = to;
    r.duration = std::max(0.0f, seconds);
    return slot;
}

Tween MakeCustom(const Object& owner, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                 glm::vec4 to, float seconds) {
    const std::uint32_t slot = MakeValue(owner, Property::CUSTOM, nullptr, to, seconds);
    Record& r = TweenSystem::Get().At(slot);
    r.get = std::move(get);
    r.set = std::move(set);
    return MakeHandle<Tween>(slot);
}

Tween MakePunch(Node& node, Property property, glm::vec3 punch, float seconds, int vibrato, float elasticity) {
    const std::uint32_t slot = MakeValue(node, property, &node, glm::vec4(punch, 0), seconds);
    Record& r = TweenSystem::Get().At(slot);
    r.shape = Shape::PUNCH;
    r.vibrato = vibrato;
    // At 0 the swings back past the start vanish; at 1 they are as strong as the forward ones.
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return MakeHandle<Tween>(slot);
}

// The pool tracks lifetime by an object's id, which a Tintable alone does not offer. The caller
// gets null if the target is no Object, and then makes no tween.
const Object* AsObject(Tintable& target) {
    const auto* object = dynamic_cast<const Object*>(&target);
    if (!object) LogError("A tint tween needs a target that is an engine object");
    return object;
}

} // namespace

Tween Tween::Move(Node& node, glm::vec3 target, float seconds) {
    return MakeHandle<Tween>(MakeValue(node, Property::POSITION, &node, glm::vec4(target, 0), seconds));
}

Tween Tween::MoveLocal(Node& node, glm::vec3 target, float seconds) {
    return MakeHandle<Tween>(MakeValue(node, Property::LOCAL_POSITION, &node, glm::vec4(target, 0), seconds));
}

Tween Tween::Scale(Node& node, glm::vec3 target, float seconds) {
    return MakeHandle<Tween>(MakeValue(node, Property::LOCAL_SCALE, &node, glm::vec4(target, 0), seconds));
}

Tween Tween::Scale(Node& node, float target, float seconds) {
    return Scale(node, glm::vec3(target), seconds);
}

// The mode takes effect when the tween starts. The shortest way turns a rotation from 0 to 720
// into no turn at all, while any other mode runs through the given angles, making two turns.
Tween Tween::Rotate(Node& node, glm::vec3 eulerDegrees, float seconds, RotateMode mode) {
    const std::uint32_t slot = MakeValue(node, Property::LOCAL_EULER, &node, glm::vec4(eulerDegrees, 0), seconds);
    TweenSystem::Get().At(slot).rotateMode = mode;
    return MakeHandle<Tween>(slot);
}

Tween Tween::Fade(Tintable& target, float alpha, float seconds) {
    const Object* owner = AsObject(target);
    if (!owner) return {};
    return MakeHandle<Tween>(MakeValue(*owner, Property::ALPHA, &target, glm::vec4(alpha, 0, 0, 0), seconds));
}

Tween Tween::Tint(Tintable& target, Color color, float seconds) {
    const Object* owner = AsObject(target);
    if (!owner) return {};
    return MakeHandle<Tween>(MakeValue(*owner, Property::COLOR, &target, ToVec4(color), seconds));
}

Tween Tween::PunchScale(Node& node, glm::vec3 punch, float seconds, int vibrato, float elasticity) {
    return MakePunch(node, Property::LOCAL_SCALE, punch, seconds, vibrato, elasticity);
}

// This and the overloads below wrap the caller's functions to work on vec4. An empty getter
// wrapped this way throws when called, which is caught and logged, and the tween starts from zero.
Tween Tween::To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float target,
                float seconds) {
    return MakeCustom(
        owner, [getter = std::move(getter)] { return glm::vec4(getter(), 0, 0, 0); },
        [setter = std::move(setter)](const glm::vec4& v) { setter(v.x); }, glm::vec4(target, 0, 0, 0), seconds);
}

Tween Tween::To(const Object& owner, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                glm::vec2 target, float seconds) {
    return MakeCustom(
        owner, [getter = std::move(getter)] { return glm::vec4(getter(), 0, 0); },
        [setter = std::move(setter)](const glm::vec4& v) { setter(glm::vec2(v)); }, glm::vec4(target, 0, 0), seconds);
}

Tween Tween::To(const Object& owner, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                glm::vec3 target, float seconds) {
    return MakeCustom(
        owner, [getter = std::move(getter)] { return glm::vec4(getter(), 0); },
        [setter = std::move(setter)](const glm::vec4& v) { setter(glm::vec3(v)); }, glm::vec4(target, 0), seconds);
}

Tween Tween::To(const Object& owner, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                glm::vec4 target, float seconds) {
    return MakeCustom(
        owner, std::move(getter), [setter = std::move(setter)](const glm::vec4& v) { setter(v); }, target, seconds);
}

Tween Tween::To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color target,
                float seconds) {
    return MakeCustom(
        owner, [getter = std::move(getter)] { return ToVec4(getter()); },
        [setter = std::move(setter)](const glm::vec4& v) { setter(ToColor(v)); }, ToVec4(target), seconds);
}

Tween Tween::DelayedCall(const Object& owner, float seconds, std::function<void()> call, bool unscaled) {
    auto& system = TweenSystem::Get();
    const std::uint32_t slot = system.Make(Kind::CALL, owner);
    Record& r = system.At(slot);
    r.delay = std::max(0.0f, seconds);
    r.unscaled = unscaled;
    // The call is stored as the completion call, so setting OnComplete on the returned handle
    // replaces it, and killing with completion runs it at once.
    r.onComplete = std::move(call);
    return MakeHandle<Tween>(slot);
}

Sequence Tween::MakeSequence(const Object& owner) {
    return MakeHandle<Sequence>(TweenSystem::Get().Make(Kind::SEQUENCE, owner));
}

int Tween::KillTarget(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    // Packs the id into one number, slot in the high half and generation in the low half, to fit
    // the plain function pointer that does the matching. Owners are compared, not targets, so
    // custom tweens, calls and sequences owned by the object end too.
    const std::uint64_t key = (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
    return TweenSystem::Get().KillWhere(
        [](const Record& r, std::uint64_t key) {
            return ((static_cast<std::uint64_t>(r.owner.slot) << 32) | r.owner.generation) == key;
        },
        key, complete);
}

int Tween::KillId(TweenId id, bool complete) {
    // 0 is the id of tweens that were given none, so it must not match them all.
    if (id == 0) return 0;
    return TweenSystem::Get().KillWhere([](const Record& r, std::uint64_t key) { return r.id == key; }, id, complete);
}

// Counts paused and waiting tweens too, and the children inside sequences.
int Tween::ActiveCount() {
    return TweenSystem::Get().LiveCount();
}

Tween& Tween::Ease(engine::Ease ease, float overshoot) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) {
        r->ease.ease = ease;
        r->ease.overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::Ease(EaseShape shape) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->ease = std::move(shape);
    return *this;
}

Tween& Tween::Ease(std::shared_ptr<const Curve> curve) {
    if (Record* r = TweenSystem::Get().Find(slot, generation))
        r->ease = {.ease = engine::Ease::CURVE, .curve = std::move(curve)};
    return *this;
}

// Sequences

Sequence& Sequence::Append(Tween tween) {
    auto& system = TweenSystem::Get();
    // Starts at the current end. After a 1 second tween is appended and a 2 second one joined to
    // it, the next append starts at 2.
    if (Record* r = system.Find(slot, generation)) system.Place(slot, tween.slot, tween.generation, r->length);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto& system = TweenSystem::Get();
    // Starts together with the tween placed last, by whichever method; intervals and callbacks do
    // not move that point. In an empty sequence it is 0.
    if (Record* r = system.Find(slot, generation)) system.Place(slot, tween.slot, tween.generation, r->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    auto& system = TweenSystem::Get();
    if (system.Find(slot, generation)) system.Place(slot, tween.slot, tween.generation, std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) r->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (Record* r = TweenSystem::Get().Find(slot, generation))
        InsertCallback(static_cast<float>(r->length), std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    if (Record* r = TweenSystem::Get().Find(slot, generation)) {
        const double at = std::max(0.0f, atSeconds);
        // With no child set, the item counts as a call. A callback past the end lengthens the
        // sequence so that the cursor can reach it.
        r->items.push_back({.start = at, .call = std::move(call)});
        r->length = std::max(r->length, at);
    }
    return *this;
}

// Seconds of one loop, without the sequence's own delay, loop count or speed; 0 once the sequence
// has ended.
float Sequence::Duration() const {
    const Record* r = TweenSystem::Get().Find(slot, generation);
    return r ? static_cast<float>(r->length) : 0;
}

} // namespace engine
