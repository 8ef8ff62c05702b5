// A value that follows a moving target without a jolt: damped state machine parameters, a scroll view settling.
#pragma once

#include <algorithm>

namespace engine {

/// One frame's critically damped step from `current` towards `target`, which it reaches in about `smoothTime`
/// seconds and never passes. `velocity` carries the speed from one frame to the next. No time, no step.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The shortest damping time, so that nothing divides by zero.
    constexpr float SHORTEST_SMOOTH_TIME = 1e-4f;
    if (deltaTime <= 0) return current;
    smoothTime = std::max(SHORTEST_SMOOTH_TIME, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // The exponential decay e^-x, closely enough for any frame a game has.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float step = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * step) * decay;
    float result = target + (change + step) * decay;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

} // namespace engine
