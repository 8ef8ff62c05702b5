/*
 * Fixes the exact integer results of Vect2 and Vect3 by worked examples: loops, turns, arithmetic,
 * conversions, hashes and index errors. Each test builds its own vectors and shares only the two
 * limit constants, so the tests can run in any order. The expected values lean on the edges, where
 * truncation, wrapping and clamping give different answers.
 */
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/Vect2.h"
#include "foundation/utils/Vect3.h"

namespace Harrowfen::Utils {
namespace {

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

TEST(Vect2, LoopsVisitTheHalfOpenRectangleColumnByColumn) {
    std::vector<Vect2> visited;
    Vect2::RectLoop({0, 0}, {2, 3}, [&](Vect2 v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<Vect2>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    visited.clear();
    // Equal x bounds, 2 to 2, make an empty range, so the callback must not run even though y has
    // three values.
    Vect2::RectLoop({2, 0}, {2, 3}, [&](Vect2 v) { visited.push_back(v); });
    EXPECT_TRUE(visited.empty());
    // No clear is needed first: the empty loop above must have left the list empty.
    Vect2::RectLoop({MAX - 1, 0}, {MAX, 1}, [&](Vect2 v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<Vect2>{{MAX - 1, 0}})); // the top bound ends the loop, not wraps it
    EXPECT_THROW(Vect2::RectLoop({0, 0}, {1, 1}, nullptr), std::invalid_argument);

    // x = 2 equals the upper bound and is outside; y = 4 below is the last value under 5.
    EXPECT_FALSE(Vect2(2, 3).IsWithinBounds({0, 0}, {2, 5}));
    EXPECT_TRUE(Vect2(0, 4).IsWithinBounds({0, 0}, {2, 5}));
}

TEST(Vect2, QuarterTurnsComeBackAfterFour) {
    EXPECT_EQ(Vect2::RotateCW({1, 0}), Vect2(0, -1));
    EXPECT_EQ(Vect2::RotateCCW({1, 0}), Vect2(0, 1));
    Vect2 v{3, -7};
    // The member form turns in place: (3, -7), (-7, -3), (-3, 7), (7, 3), then (3, -7) again.
    for (int i = 0; i < 4; ++i) v.RotateCW();
    EXPECT_EQ(v, Vect2(3, -7));
    v.RotateCCW();
    EXPECT_EQ(v, Vect2(7, 3));
}

TEST(Vect2, ArithmeticTruncatesAndWraps) {
    EXPECT_EQ(Vect2(7, -7) / 2, Vect2(3, -3));
    // The true quotient, 2^31, does not fit in 32 bits, and plain signed division would be
    // undefined here.
    EXPECT_EQ(Vect2(MIN, 4) / -1, Vect2(MIN, -4));
    EXPECT_THROW(Vect2(1, 1) / 0, std::domain_error);
    EXPECT_EQ(Vect2(MAX, MIN) + Vect2::one, Vect2(MIN, MIN + 1));
    EXPECT_EQ(-Vect2(MIN, 1), Vect2(MIN, -1));
    EXPECT_EQ(2 * Vect2(MAX, 3), Vect2(-2, 6));
    EXPECT_EQ(Vect2::Dot({2, 3}, {4, -5}), -7);
    EXPECT_EQ(Vect2::Scale({2, 3}, {4, -5}), Vect2(8, -15));
    EXPECT_EQ(Vect2::Min({2, 9}, {4, -5}), Vect2(2, -5));
    EXPECT_FLOAT_EQ(Vect2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_FLOAT_EQ(Vect2(MAX, 0).sqrMagnitude(), static_cast<float>(MAX) * static_cast<float>(MAX)); // in floats
}

TEST(Vect2, ConvertsToAndFromFloatVectors) {
    EXPECT_EQ(Vect2(glm::vec2(1.9f, -1.9f)), Vect2(1, -1));
    EXPECT_EQ(Vect2(glm::vec3(5.5f, 2.1f, 9)), Vect2(5, 2));
    // Values beyond the 32-bit range clamp to the nearest limit, unlike the sums above, which
    // wrap.
    EXPECT_EQ(Vect2(glm::vec2(3e9f, -3e9f)), Vect2(MAX, MIN));
    EXPECT_EQ(glm::vec3(Vect2(4, 5)), glm::vec3(4, 5, 0));
    EXPECT_EQ(Vect2(1, 2).ToString(), "(1, 2)");
    EXPECT_EQ(Vect2(1, 2).GetHashCode(), 2 ^ (1 << 6));
    EXPECT_EQ(Vect2(-1, 0).GetHashCode(), -64);
    Vect2 v;
    v[Vect2::Y_INDEX] = 9;
    EXPECT_EQ(v, Vect2(0, 9));
    try {
        v[2] = 1;
        // Reached only if the write did not throw.
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Invalid Vect2 index!");
    }
}

TEST(Vect3, EachTurnIsUndoneByTheOtherAboutTheSameAxis) {
    // Axis 3 names no axis and must leave the vector alone. Clockwise about axis 2 takes (1, 2) to
    // (-2, 1), the direction Vect2 calls RotateCCW.
    const struct {
        int axis;
        Vect3 clockwise;
    } cases[] = {{0, {1, -3, 2}}, {1, {3, 2, -1}}, {2, {-2, 1, 3}}, {3, {1, 2, 3}}};
    for (const auto& row : cases) {
        Vect3 v{1, 2, 3};
        v.RotateCW(row.axis);
        EXPECT_EQ(v, row.clockwise) << row.axis;
        v.RotateCCW(row.axis);
        EXPECT_EQ(v, Vect3(1, 2, 3)) << row.axis;
    }
}

TEST(Vect3, CubeLoopsRunZInnermost) {
    std::vector<Vect3> visited;
    Vect3::CubeLoop({0, 0, 0}, {2, 1, 2}, [&](Vect3 v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<Vect3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}}));
    EXPECT_THROW(Vect3::CubeLoop({0, 0, 0}, {1, 1, 1}, nullptr), std::invalid_argument);
    // The result is an axis index: position 1 of ZXY is X, hence 0.
    EXPECT_EQ(Vect3::GetCoord(Vect3::LoopOrder::ZXY, 1), 0);
    EXPECT_EQ(Vect3::GetCoord(Vect3::LoopOrder::YZX, 2), 0);
    EXPECT_EQ(Vect3::GetCoord(Vect3::LoopOrder::XYZ, 2), 2);
}

TEST(Vect3, ArithmeticIsIntegerAndWraps) {
    EXPECT_EQ(Vect3::Cross(Vect3::right, Vect3::up), Vect3::forward);
    EXPECT_EQ(Vect3::Cross({1, 2, 3}, {4, 5, 6}), Vect3(-3, 6, -3));
    EXPECT_EQ(Vect3::Dot({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_EQ(Vect3(7, -7, 8) / 2, Vect3(3, -3, 4));
    EXPECT_FLOAT_EQ(Vect3(2, 3, 6).magnitude(), 7);
    // 65536 squared is 2^32, which wraps to 0.
    EXPECT_FLOAT_EQ(Vect3(65536, 0, 0).sqrMagnitude(), 0); // squares are summed in 32 bits
    // The last term is -8 shifted right by two with its sign kept.
    EXPECT_EQ(Vect3(1, 2, -8).GetHashCode(), 1 ^ (2 << 2) ^ -2);
    EXPECT_EQ(Vect3(1, 2).ToString(), "(1, 2, 0)");
    EXPECT_EQ(Vect3(glm::vec3(-0.5f, 2.7f, -9.99f)), Vect3(0, 2, -9));
    EXPECT_THROW(Vect3()[3], std::out_of_range);
    EXPECT_EQ(Vect3::one, Vect3(1, 1, 1));
    EXPECT_EQ(Vect3::back, Vect3(0, 0, -1));
}

} // namespace
} // namespace Harrowfen::Utils
