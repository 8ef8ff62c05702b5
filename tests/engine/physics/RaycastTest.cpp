#include <memory>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::EngineFixture;

constexpr float CLOSE = 1e-4f;
constexpr int PROPS = 3;

// A square of ground two units wide around the origin, facing up.
std::shared_ptr<Mesh> Ground() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

Ray Down(float x, float z) {
    return {{x, 10, z}, {0, -1, 0}};
}

class RaycastTest : public EngineFixture {
protected:
    Node& Add(const char* name, glm::vec3 position, int layer = 0) {
        Node& node = scene.AddRoot(name);
        node.SetPosition(position);
        node.SetLayer(layer);
        return node;
    }

    Scene scene{"Rays"};
};

TEST_F(RaycastTest, TheNearestColliderOnTheMaskedLayersIsHitFromOutside) {
    Add("Crate", {0, 0, 5}).AddComponent<BoxCollider>();
    Add("Ball", {0, 0, 10}, PROPS).AddComponent<SphereCollider>().SetRadius(2);
    Add("Area", {0, 0, 2}).AddComponent<BoxCollider>().SetTrigger(true);
    Add("Far", {0, 0, 30}).AddComponent<SphereCollider>().SetEnabled(false);
    const Ray ahead{{0, 0, 0}, {0, 0, 2}}; // the direction's length does not matter

    const auto hit = Physics::Raycast(ahead);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "Crate"); // the trigger in front is passed through
    EXPECT_NEAR(hit->distance, 4.5f, CLOSE);
    EXPECT_NEAR(hit->point.z, 4.5f, CLOSE);
    EXPECT_NEAR(hit->normal.z, -1, CLOSE);

    const auto props = Physics::Raycast(ahead, INFINITY, Physics::LayerBit(PROPS));
    ASSERT_TRUE(props);
    EXPECT_EQ(props->collider->Name(), "Ball");
    EXPECT_NEAR(props->distance, 8, CLOSE);

    const auto all = Physics::RaycastAll(ahead);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->Name(), "Crate");
    EXPECT_EQ(all[1].collider->Name(), "Ball");

    EXPECT_FALSE(Physics::Raycast(ahead, 4));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}})); // from inside the ball, out past the disabled one
}

TEST_F(RaycastTest, TurnedAndScaledShapesAreHitWhereTheyAre) {
    // A box turned 45 degrees: a ray that would meet its axis-aligned bounds at a corner misses it.
    Node& crate = Add("Crate", {0, 0, 0});
    crate.SetLocalEulerAngles({0, 45, 0});
    crate.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    EXPECT_FALSE(Physics::Raycast(Down(1.3f, 1.3f)));
    const auto edge = Physics::Raycast({{-5, 0, 0.5f}, {1, 0, 0}});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->point.x, 0.5f - std::sqrt(2.0f), CLOSE);
    EXPECT_NEAR(edge->normal.x, -std::sqrt(0.5f), CLOSE);
    EXPECT_NEAR(edge->normal.z, std::sqrt(0.5f), CLOSE);

    Node& ball = Add("Ball", {10, 0, 0});
    ball.SetLocalScale({1, 3, 1}); // the largest scale scales the radius
    ball.AddComponent<SphereCollider>();
    const auto top = Physics::Raycast(Down(10, 0));
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 1.5f, CLOSE);
}

TEST_F(RaycastTest, MeshesAreMetOnTheirFrontsAndGatherTheirChildren) {
    Node& field = Add("Field", {20, 1, 0});
    field.SetLocalScale({5, 1, 5});
    field.AddComponent<MeshRenderer>().SetMesh(Ground());
    auto& collider = field.AddComponent<MeshCollider>();

    const auto hit = Physics::Raycast(Down(23, 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &collider);
    EXPECT_NEAR(hit->point.y, 1, CLOSE);
    EXPECT_NEAR(hit->normal.y, 1, CLOSE);
    EXPECT_NEAR(hit->distance, 9, CLOSE);
    EXPECT_FALSE(Physics::Raycast({{23, -5, 4}, {0, 1, 0}})); // its back
    EXPECT_FALSE(Physics::Raycast(Down(26, 0)));

    // A child mirrored in x still faces up; one on an inactive node, or on another layer, is not gathered.
    Node& patch = field.AddChild("Patch");
    patch.SetLocalPosition({3, 2, 0});
    patch.SetLocalScale({-1, 1, 1});
    patch.AddComponent<MeshRenderer>().SetMesh(Ground());
    Node& hidden = field.AddChild("Hidden");
    hidden.SetLocalPosition({0, 5, 0});
    hidden.AddComponent<MeshRenderer>().SetMesh(Ground());
    hidden.SetActive(false);
    Node& pool = field.AddChild("Pool");
    pool.SetLocalPosition({-1, 4, 0});
    pool.SetLayer(PROPS);
    pool.AddComponent<MeshRenderer>().SetMesh(Ground());
    collider.SetIncludeChildren(true);
    EXPECT_NEAR(Physics::Raycast(Down(15.5f, 0))->point.y, 1, CLOSE);
    const auto raised = Physics::Raycast(Down(35, 0));
    ASSERT_TRUE(raised);
    EXPECT_NEAR(raised->point.y, 3, CLOSE);
    EXPECT_NEAR(raised->normal.y, 1, CLOSE);
    EXPECT_NEAR(Physics::Raycast(Down(20, 0))->point.y, 1, CLOSE);

    // Its own mesh is followed as it changes.
    for (auto& position : collider.GetNode().GetComponent<MeshRenderer>()->GetMesh()->positions) position.y = 0.5f;
    collider.GetNode().GetComponent<MeshRenderer>()->GetMesh()->MarkChanged();
    EXPECT_NEAR(Physics::Raycast(Down(20, 0))->point.y, 1.5f, CLOSE);
}

// Ground of `side` by `side` squares of one unit, at height `height`, from the origin towards +x and +z.
std::shared_ptr<Mesh> Field(int side, float height) {
    auto mesh = std::make_shared<Mesh>();
    for (int z = 0; z <= side; ++z)
        for (int x = 0; x <= side; ++x) mesh->positions.emplace_back(x, height, z);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const auto corner = static_cast<std::uint32_t>(z * (side + 1) + x);
            const auto above = corner + static_cast<std::uint32_t>(side) + 1;
            mesh->indices.insert(mesh->indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
        }
    return mesh;
}

TEST_F(RaycastTest, LargeSceneryLoadedAgainIsMetAsBeforeAndChangedSceneryAsItIsNow) {
    // Large enough that its sorted triangles are kept for scenery loaded again.
    constexpr int SIDE = 64;
    const TriangleTree* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        Node& field = Add("Field", {0, 0, 0});
        field.AddComponent<MeshRenderer>().SetMesh(Field(SIDE, 2));
        const auto& collider = field.AddComponent<MeshCollider>();
        const auto hit = Physics::Raycast(Down(40.5f, 3.25f));
        ASSERT_TRUE(hit) << "round " << round;
        // Sorted once: the tree kept from the first round is still held, so no new one can stand where it is.
        if (round == 0) first = &collider.Tree();
        EXPECT_EQ(&collider.Tree(), first) << "round " << round;
        EXPECT_NEAR(hit->point.y, 2, CLOSE);
        EXPECT_FALSE(Physics::Raycast(Down(SIDE + 1, 3)));

        // The same ground, higher: not the tree kept for the other.
        auto& raised = field.GetComponent<MeshRenderer>()->GetMesh();
        for (auto& position : raised->positions) position.y = 3 + position.x / SIDE;
        raised->MarkChanged();
        EXPECT_NEAR(Physics::Raycast(Down(32, 3.25f))->point.y, 3.5f, CLOSE);
        field.Destroy();
        Steps(1);
    }
}

} // namespace
} // namespace engine
