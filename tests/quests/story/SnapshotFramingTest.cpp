// The snapshot camera frames what stands under the holder by itself: from the negative z side, as far off as fits the
// box's half diagonal in the picture's height (and its width, for a tall picture). When the first renderer under the
// holder is one that the picture leaves out, the box takes in the world's origin as well.
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTest.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "quests/story/SnapshotFactory.h"

namespace brindlemoor {
namespace {

constexpr int SHADE = engine::Layers::AMBIENT_OCCLUSION;

class SnapshotFramingTest : public engine::test::SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        engine::Node& studio = Add("Studio");
        camera = &studio.AddChild("Camera").AddComponent<engine::Camera>();
        holder = &studio.AddChild("Holder");
        auto* factory = static_cast<SnapshotFactory*>(studio.AddComponent("SnapshotFactory"));
        ASSERT_TRUE(factory);
        const auto* described = engine::TypeInfo::Find("SnapshotFactory");
        described->FindField("cameraRender")->Set(described->Self(*factory), engine::Ref<engine::Camera>(camera));
        described->FindField("holder")->Set(described->Self(*factory), engine::Ref<engine::Node>(holder));
    }

    /// A unit cube's corners under the holder, on `layer`.
    engine::Node& Cube(const char* name, glm::vec3 center, int layer) {
        engine::Node& node = holder->AddChild(name);
        node.SetPosition(center);
        node.SetLayer(layer);
        auto mesh = std::make_shared<engine::Mesh>();
        for (int corner = 0; corner < 8; ++corner)
            mesh->positions.push_back(
                {corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
        mesh->indices = {0, 1, 2};
        mesh->MarkChanged();
        node.AddComponent<engine::MeshRenderer>().SetMesh(std::move(mesh));
        return node;
    }

    engine::Camera* camera = nullptr;
    engine::Node* holder = nullptr;
};

TEST_F(SnapshotFramingTest, TheCameraFitsTheBoxAndTheBoxTakesInTheOriginWhenItsFirstRendererIsLeftOut) {
    const float corner = std::sqrt(3.0f) / 2;
    struct Case {
        const char* name;
        glm::vec2 size;
        bool shadeFirst, shadeLast;
        glm::vec3 center; // of the box
        float radius;     // its half diagonal
        float fit;        // 1, or the picture's height over its width when it is taller
    };
    const float far = glm::length(glm::vec3(5.25f, 0.5f, 0.5f));
    for (const Case& c : {Case{"a square of a cube", {256, 256}, false, false, {10, 0, 0}, corner, 1},
                          Case{"twice as tall", {128, 256}, false, false, {10, 0, 0}, corner, 2},
                          Case{"a shade first", {256, 256}, true, false, {5.25f, 0, 0}, far, 1},
                          Case{"a shade after the cube", {256, 256}, false, true, {10, 0, 0}, corner, 1}}) {
        SCOPED_TRACE(c.name);
        while (holder->ChildCount() > 0) holder->Child(0)->Destroy();
        engine::Node* shade = nullptr;
        if (c.shadeFirst) shade = &Cube("Shade", {-20, 0, 0}, SHADE);
        Cube("Model", {10, 0, 0}, engine::Layers::DEFAULT);
        if (c.shadeLast) shade = &Cube("Shade", {-20, 0, 0}, SHADE);
        const auto picture = SnapshotFactory::Snapshot(c.size, {0, 0, 0}, {0, 0, 0});
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Size(), glm::ivec2(c.size));
        const float distance = c.radius * c.fit / std::tan(glm::radians(camera->FieldOfView() / 2));
        const glm::vec3 eye = camera->GetNode().Position();
        EXPECT_NEAR(eye.x, c.center.x, 1e-4f);
        EXPECT_NEAR(eye.y, c.center.y, 1e-4f);
        EXPECT_NEAR(eye.z, c.center.z - distance, 1e-3f);
        EXPECT_FALSE(camera->Enabled());
        if (shade) EXPECT_TRUE(shade->ActiveSelf()) << "the shade is back";
    }
}

} // namespace
} // namespace brindlemoor
