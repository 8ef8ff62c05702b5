/*
 * Maps a progress of 0..1 to an eased share through one switch over the ease, using closed
 * formulas except where a curve is read. Out forms are the in form run backwards and turned over,
 * and in-out forms fit one into each half. Nothing is kept between calls, so the result depends
 * only on the shape and the progress, which is not clamped on entry.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Curve.h"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2;
constexpr float IN_OUT_BACK_SCALE = 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

// Four parabolas of one steepness, shifted so that neighbours meet at 1. At t = 2 / 2.75 the
// second is 0.5 / 2.75 past its centre and gives 0.25 + 0.75 = 1, just where the third begins.
float OutBounce(float t) {
    constexpr float SCALE = 7.5625f;
    constexpr float STEP = 2.75f;
    if (t < 1 / STEP) return SCALE * t * t;
    if (t < 2 / STEP) {
        t -= 1.5f / STEP;
        return SCALE * t * t + 0.75f;
    }
    if (t < 2.5f / STEP) {
        t -= 2.25f / STEP;
        return SCALE * t * t + 0.9375f;
    }
    t -= 2.625f / STEP;
    return SCALE * t * t + 0.984375f;
}

// Swings about the start with a growing reach and arrives at 1.
float ElasticIn(float t, float amplitude, float period) {
    // The decay is still 2^-10 at the start, not 0, so the ends are pinned.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float phase;
    if (amplitude < 1) {
        amplitude = 1;
        phase = period / 4;
    } else {
        // This phase makes the swing arrive at exactly 1 when u is 0: amplitude 2 with period 0.3
        // gives 0.025.
        phase = period / (2 * PI) * std::asin(1 / amplitude);
    }
    const float u = t - 1;
    return -(amplitude * std::exp2(10 * u) * std::sin((u - phase) * (2 * PI) / period));
}

} // namespace

float EaseShape::Evaluate(float t) const {
    switch (ease) {
        case Ease::LINEAR: return t;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return t * (2 - t);
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::IN_CUBIC: return t * t * t;
        case Ease::OUT_CUBIC: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::IN_OUT_CUBIC: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::IN_SINE: return 1 - std::cos(t * HALF_PI);
        case Ease::OUT_SINE: return std::sin(t * HALF_PI);
        case Ease::IN_OUT_SINE: return -0.5f * (std::cos(PI * t) - 1);
        case Ease::IN_BACK: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OUT_BACK: {
            const float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::IN_OUT_BACK: {
            const float s = overshoot * IN_OUT_BACK_SCALE;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * u * u * ((s + 1) * u - s);
            }
            // Here u runs from -1 to 0, so the half starts at 0.5 and settles on 1.
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::IN_ELASTIC: return ElasticIn(t, amplitude, period > 0 ? period : ELASTIC_PERIOD);
        case Ease::OUT_ELASTIC: return 1 - ElasticIn(1 - t, amplitude, period > 0 ? period : ELASTIC_PERIOD);
        case Ease::IN_OUT_ELASTIC: {
            // Each half is an elastic ease of its own, with the period measured in that half.
            const float p = period > 0 ? period : ELASTIC_IN_OUT_PERIOD;
            if (t < 0.5f) return 0.5f * ElasticIn(2 * t, amplitude, p);
            return 0.5f + 0.5f * (1 - ElasticIn(2 - 2 * t, amplitude, p));
        }
        case Ease::IN_BOUNCE: return 1 - OutBounce(1 - t);
        case Ease::OUT_BOUNCE: return OutBounce(t);
        case Ease::IN_OUT_BOUNCE:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
        // Without a curve the progress passes through unchanged, which is also what EaseValue
        // gives for CURVE.
        case Ease::CURVE: return curve ? curve->Evaluate(t) : t;
    }
    return t;
}

float EaseValue(Ease ease, float t) {
    return EaseShape{.ease = ease}.Evaluate(t);
}

} // namespace engine
