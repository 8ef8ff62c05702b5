// Keyed curves: the shape of clip tracks and of curve eases.
#pragma once

#include <span>
#include <vector>

namespace engine {

template <typename T>
class Description;

/// One key of a curve. Tangents are slopes (value per second) leaving the key to the left and to the right.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static void Describe(Description<Keyframe>& type);
};

enum class CurveMode {
    SMOOTH,   // cubic Hermite between keys, through their tangents
    CONSTANT, // each key holds until the next one
};

/// A curve of keys sorted by time. Before the first key it holds the first value, after the last the last one;
/// a curve without keys is 0 everywhere.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys, CurveMode mode = CurveMode::SMOOTH);

    /// Straight segments between the given points: each key's tangents are the slopes of its two segments.
    static Curve Linear(std::span<const Keyframe> points);
    /// Smooth through the given points: inner tangents follow the neighbours, the ends are flat.
    static Curve Smooth(std::span<const Keyframe> points);

    float Evaluate(float time) const;
    /// The curve at the time, or the fallback for a curve without keys.
    float EvaluateOr(float time, float fallback) const { return keys.empty() ? fallback : Evaluate(time); }

    const std::vector<Keyframe>& Keys() const { return keys; }
    CurveMode Mode() const { return mode; }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    static void Describe(Description<Curve>& type);

private:
    void Sort();

    std::vector<Keyframe> keys;
    CurveMode mode = CurveMode::SMOOTH;
};

} // namespace engine
