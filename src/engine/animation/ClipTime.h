// How a running time maps onto a clip under its wrap mode, and which events it passes.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/animation/Clip.h"

namespace engine::detail {

/// Where the running time `time` falls in a clip of `length` seconds.
inline float WrappedTime(WrapMode wrap, double time, float length) {
    if (length <= 0) return 0;
    const double period = wrap == WrapMode::PING_PONG ? 2.0 * length : length;
    switch (wrap) {
        case WrapMode::LOOP: return static_cast<float>(time - std::floor(time / period) * period);
        case WrapMode::PING_PONG: {
            const double phase = time - std::floor(time / period) * period;
            return static_cast<float>(phase <= length ? phase : period - phase);
        }
        case WrapMode::ONCE:
        case WrapMode::CLAMP_FOREVER: break;
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

/// Calls `visit(event)` for each event passed while the running time went from `from` to `to`, in the order
/// they are passed, either way round. An event counts when it lies after `from` and up to and including `to`,
/// so one at the very end fires on the frame that lands on or jumps past it; `fromIncluded` also counts one
/// exactly at `from` (a clip that has just started). Looping clips count each pass; a ping-pong turn fires once.
/// `visit` returns false to stop; the result is false when it did.
template <typename Visit>
bool VisitEvents(const Clip& clip, WrapMode wrap, double from, double to, bool fromIncluded, Visit&& visit) {
    // A frame never passes more loops than this, however short the clip.
    constexpr long MAX_CYCLES = 1000;
    const auto& events = clip.Events();
    if (events.empty()) return true;
    const bool forward = to >= from;
    const auto reached = [&](double t) {
        if (t == from) return fromIncluded;
        return forward ? (from < t && t <= to) : (to <= t && t < from);
    };
    const double length = clip.Length();
    const bool pingPong = wrap == WrapMode::PING_PONG;
    if ((wrap != WrapMode::LOOP && !pingPong) || length <= 0) {
        for (std::size_t n = 0; n < events.size(); ++n) {
            const ClipEvent& event = events[forward ? n : events.size() - 1 - n];
            if (reached(event.time) && !visit(event)) return false;
        }
        return true;
    }
    const double period = pingPong ? 2 * length : length;
    long first = static_cast<long>(std::floor(std::min(from, to) / period));
    long last = static_cast<long>(std::floor(std::max(from, to) / period));
    if (last - first > MAX_CYCLES) {
        if (forward)
            first = last - MAX_CYCLES;
        else
            last = first + MAX_CYCLES;
    }
    const std::size_t perCycle = events.size() * (pingPong ? 2 : 1);
    for (long cycle = forward ? first : last; forward ? cycle <= last : cycle >= first; cycle += forward ? 1 : -1) {
        const double base = static_cast<double>(cycle) * period;
        for (std::size_t n = 0; n < perCycle; ++n) {
            const std::size_t j = forward ? n : perCycle - 1 - n;
            double at;
            const ClipEvent* event;
            if (j < events.size()) {
                event = &events[j];
                at = base + event->time;
            } else {
                // The way back: in reverse order, each event mirrored about the end.
                event = &events[perCycle - 1 - j];
                if (event->time <= 0 || event->time >= length) continue; // the turns fire on the way out
                at = base + period - event->time;
            }
            if (reached(at) && !visit(*event)) return false;
        }
    }
    return true;
}

} // namespace engine::detail
