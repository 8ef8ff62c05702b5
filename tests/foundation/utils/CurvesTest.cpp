/*
 * Checks curve formulas and polygon triangulation by their geometry. Several implementations of
 * one cubic are compared at the same parameters, inside and outside 0..1. Triangulations go
 * through a shared check of winding, index range and covered area, which holds for whatever order
 * the triangles are cut in; the squares also pin the exact indices.
 */
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/Bezier.h"
#include "foundation/utils/Curve.h"
#include "foundation/utils/Triangulator.h"
#include "foundation/utils/Utilities.h"

namespace Harrowfen::Utils {
namespace {

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

TEST(Bezier, RecordsClampAndFormulasExtrapolate) {
    // With the last argument true the control points are offsets from their own end points, so c1
    // becomes (2, 0) + (0, 1) = (2, 1).
    const Bezier2D relative({0, 0}, {0, 1}, {0, 1}, {2, 0}, true);
    EXPECT_EQ(relative.c0, glm::vec2(0, 1));
    EXPECT_EQ(relative.c1, glm::vec2(2, 1));
    EXPECT_EQ(relative.GetPoint(-1), glm::vec2(0, 0));
    EXPECT_EQ(relative.GetPoint(2), glm::vec2(2, 0));
    // At the middle both control points weigh 3/8 and the ends lie at y = 0, so y = 3/8 + 3/8 =
    // 0.75.
    EXPECT_FLOAT_EQ(relative.GetPoint(0.5f).y, 0.75f);
    EXPECT_EQ(Bezier2D({1, 1}, {5, 5}, {6, 6}, {2, 2}, false).c1, glm::vec2(6, 6));

    const glm::vec3 p0{0, 0, 0}, c0{1, 3, 0}, c1{2, 3, 1}, p1{3, 0, 2};
    const Bezier3D curve(p0, c0, c1, p1, false);
    for (const float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        const glm::vec3 point = curve.GetPoint(t);
        const glm::vec3 nested = Utilities::Bezier(p0, c0, c1, p1, t);
        // The argument orders differ: Utilities::Bezier takes the points along the curve, while
        // Curve::CalculateBezier takes both end points first.
        const glm::vec3 formula = Curve::CalculateBezier(p0, p1, c0, c1, t);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(point[axis], nested[axis], 1e-5f) << t;
            EXPECT_NEAR(point[axis], formula[axis], 1e-5f) << t;
        }
    }
    // Outside 0..1 the formulas keep going along the cubic: at t = 2, u = −1.
    const glm::vec3 beyond = -p0 + 3.0f * 2 * c0 - 3.0f * 4 * c1 + 8.0f * p1;
    EXPECT_EQ(Curve::CalculateBezier(p0, p1, c0, c1, 2), beyond);
    EXPECT_NEAR(Utilities::Bezier(p0, c0, c1, p1, 2).y, beyond.y, 1e-4f);
    EXPECT_EQ(curve.GetPoint(2), p1);

    // The overload with one control point is quadratic: half of (1, 2, 0) plus a quarter of (2, 0,
    // 0) gives (1, 1, 0).
    EXPECT_EQ(Curve::CalculateBezier(glm::vec3(0), glm::vec3(2, 0, 0), glm::vec3(1, 2, 0), 0.5f), glm::vec3(1, 1, 0));
    EXPECT_EQ(Curve::CalculateBezierDerivative(p0, p1, c0, c1, 0), 3.0f * (c0 - p0));
    EXPECT_EQ(Curve::CalculateBezierDerivative(p0, p1, c0, c1, 1), 3.0f * (p1 - c1));
}

// Every triple turns clockwise, every index is a corner, and the triangles cover the polygon's area.
void ExpectClockwiseCover(const std::vector<glm::vec2>& points, const std::vector<std::int32_t>& indices, float area) {
    // A simple polygon of n corners splits into n - 2 triangles. Stopping here also keeps the loop
    // from reading past the end of a list that is not a multiple of three.
    ASSERT_EQ(indices.size(), 3 * (points.size() - 2));
    float covered = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // A negative index becomes a huge unsigned one, so at() throws for it as well.
        const glm::vec2 a = points.at(static_cast<std::size_t>(indices[i]));
        const glm::vec2 b = points.at(static_cast<std::size_t>(indices[i + 1]));
        const glm::vec2 c = points.at(static_cast<std::size_t>(indices[i + 2]));
        const float turn = Cross(b - a, c - a);
        EXPECT_LT(turn, 0) << "triangle " << i / 3;
        // The turn is twice the signed area and negative for a clockwise triangle, so subtracting
        // half of it adds a positive area. Overlaps raise the sum and gaps lower it.
        covered -= turn / 2;
    }
    EXPECT_FLOAT_EQ(covered, area);
}

TEST(Triangulator, SquaresGiveTwoClockwiseTriangles) {
    const std::vector<glm::vec2> counterClockwise = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto indices = Triangulator(counterClockwise).Triangulate();
    EXPECT_EQ(indices, (std::vector<std::int32_t>{3, 2, 1, 1, 0, 3}));
    ExpectClockwiseCover(counterClockwise, indices, 1);

    const std::vector<glm::vec2> clockwise = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const auto reversed = Triangulator(clockwise).Triangulate();
    // Corner i here is corner 3 - i of the first ring, which turns 3, 2, 1, 1, 0, 3 into these
    // indices.
    EXPECT_EQ(reversed, (std::vector<std::int32_t>{0, 1, 2, 2, 3, 0})); // the same triangles over the reversed ring
    ExpectClockwiseCover(clockwise, reversed, 1);
}

TEST(Triangulator, ConcaveCornersAreNeverCutAcross) {
    // An L: a diagonal from (2, 0) to (0, 2) would leave the polygon.
    const std::vector<glm::vec2> shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    ExpectClockwiseCover(shape, Triangulator(shape).Triangulate(), 3);
    // A corner lying on the would-be ear's edge blocks it, so no sliver triangle is cut.
    const std::vector<glm::vec2> withMidpoint = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
    // The square of area 4 loses the notch of area 1 between its two upper corners.
    ExpectClockwiseCover(withMidpoint, Triangulator(withMidpoint).Triangulate(), 3);
}

TEST(Triangulator, DegeneratePolygonsGiveWhatCouldBeCut) {
    EXPECT_TRUE(Triangulator({{0, 0}, {1, 0}}).Triangulate().empty());
    // Corners on one line enclose no area, so there is no ear to cut.
    EXPECT_TRUE(Triangulator({{0, 0}, {1, 1}, {2, 2}}).Triangulate().empty());
    // A bow tie crosses itself; whatever comes out names real corners, three at a time.
    const std::vector<glm::vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const auto indices = Triangulator(bowTie).Triangulate();
    EXPECT_EQ(indices.size() % 3, 0u);
    // The cast turns a negative index into a huge one, so this bound refuses both ends of the
    // range.
    for (const auto index : indices) EXPECT_LT(static_cast<std::size_t>(index), bowTie.size());
}

} // namespace
} // namespace Harrowfen::Utils
