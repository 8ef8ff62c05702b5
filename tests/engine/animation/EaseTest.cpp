/*
 * Checks the easing functions, and the curves that can stand in for them, against values that can
 * be worked out by hand. Where the height of a swing matters and not its moment, the ease is
 * sampled in steps of a thousandth. Everything here is a plain function of time, so no scene or
 * engine fixture is needed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"

namespace engine {
namespace {

constexpr float CLOSE = 1e-4f;

// Largest of 1001 evenly spaced samples, both ends included. The starting value must lie below the
// ease's range, or it would be returned itself.
float Peak(Ease ease) {
    float peak = -10;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(ease, i / 1000.0f));
    return peak;
}

float Trough(Ease ease) {
    float trough = 10;
    for (int i = 0; i <= 1000; ++i) trough = std::min(trough, EaseValue(ease, i / 1000.0f));
    return trough;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an ease placed after IN_OUT_BOUNCE is not covered.
    for (int e = 0; e <= static_cast<int>(Ease::IN_OUT_BOUNCE); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0), 0, CLOSE) << e;
        EXPECT_NEAR(EaseValue(ease, 1), 1, CLOSE) << e;
    }
}

TEST(Ease, KeyPointsOfTheCommonShapes) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    // For example, IN_OUT_CUBIC at 0.75 is 1 - 4 * 0.25^3 = 0.9375. OUT_BOUNCE touches 1 at 1 /
    // 2.75 and 2 / 2.75, where one arc ends and the next begins.
    const std::vector<Case> cases = {
        {Ease::LINEAR, 0.25f, 0.25f},         {Ease::IN_QUAD, 0.5f, 0.25f},        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_OUT_QUAD, 0.25f, 0.125f},   {Ease::IN_CUBIC, 0.5f, 0.125f},      {Ease::OUT_CUBIC, 0.5f, 0.875f},
        {Ease::IN_OUT_CUBIC, 0.75f, 0.9375f}, {Ease::IN_SINE, 0.5f, 0.29289f},     {Ease::OUT_SINE, 0.5f, 0.70711f},
        {Ease::IN_OUT_SINE, 0.5f, 0.5f},      {Ease::IN_OUT_BACK, 0.5f, 0.5f},     {Ease::OUT_BOUNCE, 1 / 2.75f, 1},
        {Ease::OUT_BOUNCE, 2 / 2.75f, 1},     {Ease::IN_BOUNCE, 1 - 1 / 2.75f, 0}, {Ease::IN_OUT_BOUNCE, 0.5f, 0.5f},
        {Ease::IN_OUT_ELASTIC, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, CLOSE) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackOvershootsByTenPercentUnlessToldOtherwise) {
    // The standard overshoot 1.70158 peaks at 1.0998 on the way out and dips to -0.0998 on the way in.
    EXPECT_NEAR(Peak(Ease::OUT_BACK), 1.0998f, 1e-3f);
    EXPECT_NEAR(Trough(Ease::IN_BACK), -0.0998f, 1e-3f);
    // Without overshoot the back shape is the plain cubic, which gives 0.875 at 0.5.
    const EaseShape none{.ease = Ease::OUT_BACK, .overshoot = 0};
    EXPECT_NEAR(none.Evaluate(0.5f), EaseValue(Ease::OUT_CUBIC, 0.5f), CLOSE);
    // An overshoot of 4 peaks at 1 + 4 * 4^3 / (27 * 5^2), about 1.38.
    const EaseShape strong{.ease = Ease::OUT_BACK, .overshoot = 4};
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, strong.Evaluate(i / 1000.0f));
    EXPECT_GT(peak, 1.3f);
}

TEST(Ease, BounceStaysInsideAndElasticSwingsOut) {
    EXPECT_LE(Peak(Ease::OUT_BOUNCE), 1 + CLOSE);
    EXPECT_GE(Trough(Ease::IN_BOUNCE), -CLOSE);
    EXPECT_GT(Peak(Ease::OUT_ELASTIC), 1.1f);
    EXPECT_LT(Trough(Ease::IN_ELASTIC), -0.1f);
}

TEST(Ease, ACurveEaseReadsItsCurve) {
    // Rises to 1 by 0.5 and stays there, so 0.25 reads 0.5 and 0.75 reads 1.
    const std::vector<Keyframe> points = {{0, 0}, {0.5f, 1}, {1, 1}};
    auto curve = std::make_shared<Curve>(Curve::Linear(points));
    const EaseShape shape{.ease = Ease::CURVE, .curve = curve};
    EXPECT_FLOAT_EQ(shape.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(shape.Evaluate(0.75f), 1);
}

TEST(Curve, HermiteKeysStepsAndTheEnds) {
    const std::vector<Keyframe> points = {{0, 0}, {1, 2}, {2, 0}};
    const Curve linear = Curve::Linear(points);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0); // holds its ends
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 0);

    // Smooth: the middle key's tangent follows its neighbours (slope 1.5), the ends are flat.
    const std::vector<Keyframe> rising = {{0, 0}, {1, 1}, {2, 3}};
    const Curve smooth = Curve::Smooth(rising);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1), 1);
    // Half way between the first two keys the values give 0.5, and the arriving slope of 1.5 takes
    // off 1.5 / 8 = 0.1875.
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.3125f, CLOSE);

    const Curve step(points, CurveMode::CONSTANT);
    // A constant curve holds each key's value until the next key's time, and that moment already
    // belongs to the next key.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 2);

    // Tangents as given: a key that leaves at slope 4 over one second overshoots before coming down to 1.
    const Curve given({{0, 0, 0, 4}, {1, 1, 0, 0}});
    // At 0.7 the end value adds 0.784 and the leaving slope 4 * 0.7 * 0.3^2 = 0.252, about 1.036
    // together.
    EXPECT_GT(given.Evaluate(0.7f), 1);
    // A curve without keys reads 0 at any time.
    EXPECT_FLOAT_EQ(Curve().Evaluate(5), 0);
}

} // namespace
} // namespace engine
