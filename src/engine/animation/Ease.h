// Easing functions: how a tween's progress in 0..1 becomes the share of the change that is applied.
#pragma once

#include <memory>

namespace engine {

class Curve;

enum class Ease {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    IN_ELASTIC,
    OUT_ELASTIC,
    IN_OUT_ELASTIC,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
    CURVE,
};

/// An ease with its parameters. Back eases overshoot by `overshoot`; elastic ones swing with `amplitude` (at least
/// 1) and `period` (the share of the tween one swing lasts; 0 takes 0.3, or 0.45 for in-out). A curve ease reads
/// its curve at the progress, so the curve should run over 0..1.
struct EaseShape {
    static constexpr float BACK_OVERSHOOT = 1.70158f;

    Ease ease = Ease::OUT_QUAD;
    float overshoot = BACK_OVERSHOOT;
    float amplitude = 1;
    float period = 0;
    std::shared_ptr<const Curve> curve;

    /// The eased value at progress `t`, 0..1. Back and elastic eases leave 0..1 between the ends.
    float Evaluate(float t) const;
};

/// The plain form, with the default parameters.
float EaseValue(Ease ease, float t);

} // namespace engine
