/*
 * Checks that a seeded generator repeats its sequence and that its ranges include low but not
 * high, for integers and floats alike. The seeds are fixed, so the statistical checks do not vary
 * from run to run.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/system/Random.h"

namespace engine {
namespace {

TEST(Random, OneSeedGivesOneSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int value = a.Range(0, 1000);
        EXPECT_EQ(value, b.Range(0, 1000));
        // Two seeds may agree on single draws, so one difference in 100 is enough.
        differs |= value != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, TheSequenceIsTheSameOnEveryMachine) {
    // Saved replays and seeded tests rely on these numbers never changing.
    Random random(1);
    const std::array<int, 8> expected = {70, 52, 57, 39, 69, 14, 7, 38};
    std::array<int, 8> drawn{};
    for (int& value : drawn) value = random.Range(0, 100);
    EXPECT_EQ(drawn, expected);
}

TEST(Random, IntegerRangesIncludeLowAndLeaveOutHigh) {
    Random random(3);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60'000; ++i) {
        const int value = random.Range(-2, 4);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 4);
        // Moves -2 to 3 onto the indices 0 to 5. With 60,000 draws each value is due about 10,000,
        // give or take 5 percent.
        ++counts[static_cast<std::size_t>(value + 2)];
    }
    for (const int count : counts) EXPECT_NEAR(count, 10'000, 500);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range, like an empty one, gives low.
    EXPECT_EQ(random.Range(5, 2), 5);
    // This range is 2^32 - 1 wide, so high - low would overflow an int.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangesStayBelowHigh) {
    Random random(5);
    double sum = 0;
    for (int i = 0; i < 100'000; ++i) {
        // High is the very next float above 1.0f, which leaves 1.0f as the one permitted result.
        const float value = random.Range(1.0f, 1.0000001f); // so narrow that rounding often meets high
        ASSERT_GE(value, 1.0f);
        ASSERT_LT(value, 1.0000001f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        sum += unit;
    }
    EXPECT_NEAR(sum / 100'000, 0.5, 0.01);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

} // namespace
} // namespace engine
