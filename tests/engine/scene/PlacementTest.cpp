/*
 * Checks how nodes turn Euler angles, parents and scales into world placement. The expected values
 * are worked out by hand and compared within a tolerance, since the results pass through
 * floating-point rotations. ExpectNear compares vectors and SameRotation compares quaternions,
 * which is needed where several angle triples describe one rotation.
 */
#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float TOLERANCE = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_LT(glm::length(actual - expected), TOLERANCE)
        << what << ": " << glm::to_string(actual) << " != " << glm::to_string(expected);
}

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - TOLERANCE;
}

class PlacementTest : public testing::EngineFixture {
protected:
    ~PlacementTest() override { Scenes::UnloadAll(); }
    Scene& scene = Scenes::Create("Placement");
};

TEST_F(PlacementTest, EulerAnglesApplyZThenXThenYAndReadBackInZeroTo360) {
    Node& node = scene.AddRoot();
    // Each x lies within 90 degrees of zero, so the triple itself can be expected back, only
    // wrapped: -10 reads as 350 and 370 as 10.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {45, 370, 0}, {80, 190, 300}};
    for (const auto& degrees : cases) {
        node.SetLocalEulerAngles(degrees);
        const glm::vec3 read = node.LocalEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0);
            EXPECT_LT(read[i], 360);
        }
        const glm::vec3 wrapped = glm::mod(degrees, glm::vec3(360));
        ExpectNear(read, wrapped, "read back");
    }
    // Beyond 90 degrees about x the same rotation reads back as another triple.
    node.SetLocalEulerAngles({100, 0, 0});
    EXPECT_TRUE(SameRotation(QuatFromEuler(node.LocalEulerAngles()), node.LocalRotation()));
    // The second triple for a rotation is 180 - x with y and z each turned by 180, so (100, 0, 0)
    // becomes (80, 180, 180).
    ExpectNear(node.LocalEulerAngles(), {80, 180, 180}, "x past 90");
    // At 90 degrees about x, z folds into y.
    node.SetLocalEulerAngles({90, 0, 30});
    // Here z and y turn about the same axis, so only their combination is fixed; the rotations are
    // compared, not the triples.
    EXPECT_TRUE(SameRotation(QuatFromEuler(node.LocalEulerAngles()), node.LocalRotation()));

    // Order z, x, y and left-handed, y up: a quarter turn about y takes forward to the right.
    node.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(node.Forward(), {1, 0, 0}, "forward after y 90");
    node.SetLocalEulerAngles({90, 90, 0}); // x first would point forward down and then swing it right
    // The turn about x takes forward from (0, 0, 1) to (0, -1, 0), and the turn about y leaves a
    // vertical vector alone. With y first the result would be (1, 0, 0).
    ExpectNear(node.Forward(), {0, -1, 0}, "forward after x 90 then y 90");
    node.SetLocalEulerAngles({0, 90, 90}); // z about the forward axis leaves forward alone
    ExpectNear(node.Forward(), {1, 0, 0}, "forward after z 90 then y 90");
}

TEST_F(PlacementTest, WorldPlacementFollowsParentsAndSetParentKeepsWorldOrLocal) {
    Node& parent = scene.AddRoot("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2));
    Node& child = parent.AddChild("Child");
    child.SetLocalPosition({0, 0, 1});
    // Scale makes (0, 0, 1) into (0, 0, 2), the turn about y makes that (2, 0, 0), and the
    // parent's position adds 10.
    ExpectNear(child.Position(), {12, 0, 0}, "child in the world");
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3}, "point round trip");

    Node& other = scene.AddRoot("Other");
    other.SetLocalPosition({0, 5, 0});
    other.SetLocalEulerAngles({0, 0, 45});
    const glm::vec3 world = child.Position();
    const glm::quat rotation = child.Rotation();
    // Keeping the world placement is the default. The new parent has scale 1, so the child's local
    // scale changes from 1 to 2.
    child.SetParent(&other);
    ExpectNear(child.Position(), world, "kept world position");
    EXPECT_TRUE(SameRotation(child.Rotation(), rotation));
    ExpectNear(child.LossyScale(), glm::vec3(2), "kept world scale");

    // Now the local values stay, so local scale 2 under a parent of scale 2 gives the world scale
    // 4 that is checked at the end.
    child.SetParent(&parent, false);
    ExpectNear(child.LocalScale(), glm::vec3(2), "kept local scale");
    ExpectNear(child.Position(), parent.TransformPoint(child.LocalPosition()), "local kept");

    const auto version = child.PlacementVersion();
    parent.SetLocalPosition({0, 0, 0}); // a change above counts for the child too
    EXPECT_GT(child.PlacementVersion(), version);
    child.SetParent(nullptr);
    ExpectNear(child.LossyScale(), glm::vec3(4), "root keeps the world scale");
}

TEST_F(PlacementTest, LookAtTurnsForwardToTheTarget) {
    Node& node = scene.AddRoot();
    node.SetPosition({1, 1, 1});
    node.LookAt({1, 1, 5});
    ExpectNear(node.Forward(), {0, 0, 1}, "ahead");
    node.LookAt({4, 1, 1});
    ExpectNear(node.Forward(), {1, 0, 0}, "to the right");
    ExpectNear(node.Up(), {0, 1, 0}, "up stays up");
}

} // namespace
} // namespace engine
