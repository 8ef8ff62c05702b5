/*
 * Builds keyed curves and evaluates them. The constructor sorts the keys by time, Linear and
 * Smooth then derive tangents from neighbouring keys, and Evaluate finds the segment around a time
 * and blends its two ends. The search in Evaluate relies on the sorted order.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <utility>

#include "engine/core/Description.h"

namespace engine {

ENGINE_ENUM(CurveMode, SMOOTH, CONSTANT)

void Keyframe::Describe(Description<Keyframe>& type) {
    type.Field("time", &Keyframe::time);
    type.Field("value", &Keyframe::value);
    type.Field("inTangent", &Keyframe::inTangent);
    type.Field("outTangent", &Keyframe::outTangent);
}

void Curve::Describe(Description<Curve>& type) {
    type.Field("keys", &Curve::keys);
    type.Field("mode", &Curve::mode);
}

Curve::Curve(std::vector<Keyframe> keys, CurveMode mode) : keys(std::move(keys)), mode(mode) {
    Sort();
}

void Curve::Sort() {
    // Insertion keeps keys of equal time in their given order, which is how a curve jumps at one instant.
    for (std::size_t i = 1; i < keys.size(); ++i)
        for (std::size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j) std::swap(keys[j], keys[j - 1]);
}

// Slopes are taken after the constructor has sorted the points. Points (0, 0) and (2, 4) both get
// slope 2 on the side facing each other; the outer tangents of the first and last key stay as
// given.
Curve Curve::Linear(std::span<const Keyframe> points) {
    Curve curve(std::vector<Keyframe>(points.begin(), points.end()));
    auto& keys = curve.keys;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i].time;
        // Two keys at the same instant form a jump; slope 0 avoids dividing by zero.
        const float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return curve;
}

// An inner key takes the slope between its two neighbours: for (0, 0), (1, 3), (2, 4) the middle
// one gets 4 / 2 = 2.
Curve Curve::Smooth(std::span<const Keyframe> points) {
    Curve curve(std::vector<Keyframe>(points.begin(), points.end()));
    auto& keys = curve.keys;
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i - 1].time;
        const float slope = span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : 0;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    if (!keys.empty()) {
        keys.front().inTangent = keys.front().outTangent = 0;
        keys.back().inTangent = keys.back().outTangent = 0;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // These two exits also guarantee that the search below finds a key with another one before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // With several keys at exactly `time`, `a` is the last of them, so the value after the jump
    // counts.
    if (mode == CurveMode::CONSTANT) return a.value;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor `span`. From (0, 0) to
    // (2, 4) at time 0.5, s is 0.25: flat tangents give 0.625, and slopes of 2 give 1, the
    // straight line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
