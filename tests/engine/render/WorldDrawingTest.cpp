#include <glm/gtc/quaternion.hpp>

#include "GltfFixture.h"
#include "RenderTest.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Skeleton.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Content.h"
#include "engine/system/Picture.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

/// Adds a square to a mesh, wound so that its front faces `normal`.
void AddSquare(Mesh& mesh, glm::vec3 center, glm::vec3 normal, float half, glm::u8vec4 color) {
    const glm::vec3 side =
        std::abs(normal.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::normalize(glm::cross(glm::vec3(0, 1, 0), normal));
    const glm::vec3 up = glm::cross(normal, side);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        mesh.positions.push_back(center + (side * corner.x + up * corner.y) * half);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
    }
    std::uint32_t order[] = {0, 1, 2, 0, 2, 3};
    // The engine's front winds clockwise: its corners' cross product points along the normal.
    const glm::vec3 face =
        glm::cross(mesh.positions[base + 1] - mesh.positions[base], mesh.positions[base + 2] - mesh.positions[base]);
    if (glm::dot(face, normal) < 0) std::swap(order[1], order[2]), std::swap(order[4], order[5]);
    for (const auto index : order) mesh.indices.push_back(base + index);
    mesh.MarkChanged();
}

void AddBox(Mesh& mesh, glm::vec3 center, float half, glm::u8vec4 color) {
    for (const glm::vec3 normal : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                   glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        AddSquare(mesh, center + normal * half, normal, half, color);
}

std::shared_ptr<Mesh> Box(glm::vec3 center, float half, glm::u8vec4 color) {
    auto mesh = std::make_shared<Mesh>();
    AddBox(*mesh, center, half, color);
    return mesh;
}

std::shared_ptr<Material> Lit() {
    auto material = Material::Create("lit", "test lit");
    material->SetBlend(BlendMode::OPAQUE);
    material->SetDepthTest(true);
    material->SetDepthWrite(true);
    material->SetCull(CullMode::BACK);
    return material;
}

class WorldDrawingTest : public SceneRenderTest {
protected:
    ~WorldDrawingTest() override {
        ShadowMap::SetQuality(ShadowQuality::HARD);
        Scenes::UnloadAll();
    }

    Camera& AddCamera(glm::vec3 position, glm::vec3 euler, ProjectionKind kind = ProjectionKind::PERSPECTIVE) {
        Node& node = Add("Camera");
        node.SetPosition(position);
        node.SetLocalEulerAngles(euler);
        auto& camera = node.AddComponent<Camera>();
        camera.SetProjection(kind);
        camera.SetFieldOfView(50);
        camera.SetNearPlane(0.5f);
        camera.SetFarPlane(200);
        camera.SetOrthographicSize(3);
        camera.SetBackground(Color{0, 0, 0, 1});
        return camera;
    }

    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, std::string name = "Mesh") {
        auto& renderer = Add(std::move(name)).AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetMaterial(std::move(material));
        return renderer;
    }

    /// A grey floor, twenty units wide, on y = 0.
    MeshRenderer& AddFloor() {
        auto floor = std::make_shared<Mesh>();
        AddSquare(*floor, {0, 0, 0}, {0, 1, 0}, 10, {200, 200, 200, 255});
        return AddMesh(floor, Lit(), "Floor");
    }

    /// A white sun turned to `euler`, over a dim, even light from the sky and the ground.
    Light& AddSun(glm::vec3 euler) {
        Node& node = Add("Sun");
        node.SetLocalEulerAngles(euler);
        auto& sun = node.AddComponent<Light>();
        sun.SetColor(Color::White());
        sun.SetAmbientSky(Color{0.3f, 0.3f, 0.3f, 1});
        sun.SetAmbientGround(Color{0.3f, 0.3f, 0.3f, 1});
        return sun;
    }

    /// One frame; gives what the screen shows.
    Picture Draw() {
        RenderSystem::RenderFrame();
        return Graphics::ReadPixels();
    }

    static Rgba Seen(const Picture& picture, const Camera& camera, glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        return At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

// The sun's shadows follow the graphics quality: drawn with hard edges when it allows them, not at all when it does
// not, and never on a surface that the sun reaches (no speckles) nor away from the foot of what casts them.
TEST_F(WorldDrawingTest, SunShadowsFollowTheQualityAndHoldOnToTheirCasters) {
    testing::LogRecorder log;
    Camera& camera = AddCamera({0, 16, 1}, {90, 0, 0});
    MeshRenderer& ground = AddFloor();
    AddMesh(Box({0, 1, 0}, 1, {200, 200, 200, 255}), Lit(), "Box");
    Light& sun = AddSun({45, 0, 0});

    const glm::vec3 inShadow{0, 0, 2}, atTheFoot{0, 0, 1.15f}, inSun{0, 0, -3};
    ShadowMap::SetQuality(ShadowQuality::HARD);
    Picture picture = Draw();
    Keep(picture, "world_shadow_hard");
    const int withShadows = Graphics::DrawCalls();
    const Rgba lit = Seen(picture, camera, inSun);
    EXPECT_GT(lit[0], 150);
    EXPECT_LT(Seen(picture, camera, inShadow)[0], lit[0] - 60);
    EXPECT_LT(Seen(picture, camera, atTheFoot)[0], lit[0] - 60) << "the shadow comes loose from the box";
    // The lit floor is one even grey: no part of it shades itself.
    for (float x = -6; x <= 6; x += 0.5f)
        for (float z = -6; z <= -1.5f; z += 0.5f)
            EXPECT_TRUE(Near(Seen(picture, camera, {x, 0, z}), lit, 3)) << "speckled at " << x << ", " << z;
    // A floor that takes no shadows shows none, though the box still casts them.
    ground.SetReceiveShadows(false);
    EXPECT_TRUE(Near(Seen(Draw(), camera, inShadow), lit, 3));
    ground.SetReceiveShadows(true);

    ShadowMap::SetQuality(ShadowQuality::OFF);
    picture = Draw();
    EXPECT_TRUE(Near(Seen(picture, camera, inShadow), lit, 3));
    EXPECT_LT(Graphics::DrawCalls(), withShadows);

    ShadowMap::SetQuality(ShadowQuality::HARD);
    sun.SetShadows(LightShadows::NONE);
    EXPECT_TRUE(Near(Seen(Draw(), camera, inShadow), lit, 3));
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

// A still frame keeps the sun's view of what stands still; a caster that moves, or whose mesh changes, takes its
// shadow with it in the very next frame.
TEST_F(WorldDrawingTest, KeptShadowsGoWhereTheirCastersGo) {
    Camera& camera = AddCamera({0, 16, 1}, {90, 0, 0});
    AddFloor();
    auto box = Box({0, 1, 0}, 1, {200, 200, 200, 255});
    MeshRenderer& caster = AddMesh(box, Lit(), "Box");
    AddSun({45, 0, 0});
    ShadowMap::SetQuality(ShadowQuality::HARD);

    const auto expectShadowAt = [&](float x, float away, const char* after) {
        for (int frame = 0; frame < 3; ++frame) {
            const Picture picture = Draw();
            const Rgba lit = Seen(picture, camera, {x, 0, -3});
            EXPECT_LT(Seen(picture, camera, {x, 0, 2})[0], lit[0] - 60) << after << ", frame " << frame;
            EXPECT_TRUE(Near(Seen(picture, camera, {away, 0, 2}), lit, 3)) << after << ", frame " << frame;
        }
    };
    expectShadowAt(0, 4, "at first");
    caster.GetNode().SetPosition({4, 0, 0});
    expectShadowAt(4, 0, "moved");
    box->Clear();
    AddBox(*box, {-8, 1, 0}, 1, {200, 200, 200, 255});
    expectShadowAt(-4, 4, "reshaped");
}

// The sun's maps go with the scenes that cast into them, so that a scene without a sun does not carry them; the
// next scene with one casts its shadows as before.
TEST_F(WorldDrawingTest, TheSunsMapsGoWithTheScenesThatCastIntoThem) {
    TestContent content;
    content.Write("scenes/Next.xml", "<Scene/>");
    Content::SetSource(Content::FolderSource(content.Root().string()));
    const auto build = [this] {
        Camera& camera = AddCamera({0, 16, 1}, {90, 0, 0});
        AddFloor();
        AddMesh(Box({0, 1, 0}, 1, {200, 200, 200, 255}), Lit(), "Box");
        AddSun({45, 0, 0});
        return &camera;
    };
    const auto expectShadow = [this](const Camera& camera, const char* when) {
        for (int frame = 0; frame < 3; ++frame) {
            const Picture picture = Draw();
            EXPECT_LT(Seen(picture, camera, {0, 0, 2})[0], Seen(picture, camera, {0, 0, -3})[0] - 60)
                << when << ", frame " << frame;
        }
    };
    ShadowMap::SetQuality(ShadowQuality::HARD);
    expectShadow(*build(), "at first");
    EXPECT_NE(ShadowMap::Map(), nullptr);

    const SceneLoad load = Scenes::Load("Next");
    while (!load.IsDone()) engine.Step();
    EXPECT_EQ(ShadowMap::Map(), nullptr);
    Draw();
    EXPECT_EQ(ShadowMap::Map(), nullptr) << "a scene without a sun made a map";

    scene = Scenes::Active();
    expectShadow(*build(), "in the next scene");
    Content::SetSource(Content::FolderSource("."));
}

// Haze thickens with distance from the camera: none before it starts, all of its colour's strength past its end,
// in proportion between, and its colour can change while it is on.
TEST_F(WorldDrawingTest, FogBlendsTowardsItsColourWithDistance) {
    Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
    auto walls = std::make_shared<Mesh>();
    const glm::vec3 centers[] = {{-1.2f, 0, 6}, {0, 0, 20}, {12, 0, 45}};
    for (const auto center : centers) AddSquare(*walls, center, {0, 0, -1}, 0.4f + center.z * 0.04f, {0, 0, 255, 255});
    AddMesh(walls, Lit(), "Walls");
    auto& fog = Add("Haze").AddComponent<Fog>();
    fog.SetColor(Color{1, 0, 0, 1});
    fog.SetStart(10);
    fog.SetEnd(30);

    Picture picture = Draw();
    Keep(picture, "world_fog");
    for (const auto center : centers) {
        const float share = std::clamp((glm::length(center) - 10) / 20, 0.0f, 1.0f);
        const Rgba seen = Seen(picture, camera, center);
        EXPECT_NEAR(seen[0], 255 * share, 3) << center.z;
        EXPECT_NEAR(seen[2], 255 * (1 - share), 3) << center.z;
    }
    fog.SetColor(Color{0, 1, 0, 0.5f});
    EXPECT_TRUE(Near(Seen(Draw(), camera, centers[2]), {0, 128, 128, 255}, 3));
    fog.SetEnabled(false);
    EXPECT_TRUE(Near(Seen(Draw(), camera, centers[2]), {0, 0, 255, 255}));
}

// What lies outside every camera's view costs no draw, and comes back when it moves into view.
TEST_F(WorldDrawingTest, MeshesOutsideTheViewAreNotDrawn) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto& box = AddMesh(Box({0, 0, 0}, 0.5f, {255, 255, 255, 255}), Lit());
    ShadowMap::SetQuality(ShadowQuality::OFF);
    const struct {
        glm::vec3 position;
        int draws;
    } cases[] = {{{0, 0, 5}, 1}, {{0, 0, -5}, 0}, {{40, 0, 5}, 0}, {{0, 0, 300}, 0}, {{1.9f, 0, 5}, 1}};
    for (const auto& [position, draws] : cases) {
        box.GetNode().SetPosition(position);
        Draw();
        EXPECT_EQ(Graphics::DrawCalls(), draws) << position.x << " " << position.z;
    }
}

std::shared_ptr<Model> Read(const GlbFixture& file) {
    const auto bytes = file.Bytes();
    return Model::Parse(bytes, "models/arm.glb");
}

// A skinned mesh bends where its joints turn: the clip turns the tip, and the upper square swings aside while the
// lower stays; the shared row between them goes half way.
TEST_F(WorldDrawingTest, SkinnedMeshesFollowTheirPosedJoints) {
    testing::LogRecorder log;
    Camera& camera = AddCamera({0, 1, -5}, {0, 0, 0}, ProjectionKind::ORTHOGRAPHIC);
    const auto model = Read(SkinnedArm().file);
    ASSERT_TRUE(model);
    Node& orrin = Add("Orrin");
    model->Instantiate(orrin);
    auto& player = orrin.AddComponent<ClipPlayer>();
    player.AddClip(model->FindClip("Bend"));

    const glm::vec3 upper{0, 1.8f, 0}, lower{0, 0.2f, 0}, aside{-0.8f, 1.1f, 0};
    Picture picture = Draw();
    EXPECT_EQ(Seen(picture, camera, upper)[0], 255);
    EXPECT_EQ(Seen(picture, camera, aside)[0], 0);

    // The tip turns a quarter, towards -x as in the file.
    player.Sample("Bend", 0.999f);
    picture = Draw();
    Keep(picture, "world_skinned_bent");
    const glm::vec3 turned = orrin.FindChild("Armature/Root/Tip")->Rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(turned.x, -1, 0.01f);
    EXPECT_EQ(Seen(picture, camera, upper)[0], 0);
    EXPECT_EQ(Seen(picture, camera, aside)[0], 255);
    EXPECT_EQ(Seen(picture, camera, lower)[0], 255);
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

// A jointed caster is drawn afresh each frame over the kept shadows of what stands still: as it walks, its shadow
// goes with it and leaves no trail behind.
TEST_F(WorldDrawingTest, AWalkersShadowLeavesNoTrail) {
    Camera& camera = AddCamera({0, 16, 1}, {90, 0, 0});
    AddFloor();
    const auto model = Read(SkinnedArm().file);
    ASSERT_TRUE(model);
    Node& orrin = Add("Orrin");
    model->Instantiate(orrin);
    AddSun({45, 0, 0});
    ShadowMap::SetQuality(ShadowQuality::HARD);

    for (const float x : {-3.0f, -1.0f, 1.0f, 3.0f})
        for (int frame = 0; frame < 3; ++frame) {
            orrin.SetPosition({x, 0, 0});
            const Picture picture = Draw();
            const Rgba lit = Seen(picture, camera, {x, 0, -3});
            EXPECT_LT(Seen(picture, camera, {x, 0, 1})[0], lit[0] - 60) << "at " << x << ", frame " << frame;
            for (const float before : {-3.0f, -1.0f, 1.0f})
                if (before < x)
                    EXPECT_TRUE(Near(Seen(picture, camera, {before, 0, 1}), lit, 3))
                        << "a trail at " << before << " after " << x << ", frame " << frame;
        }
}

// Clothes made for the same skeleton are put on by binding them to its joints: they follow the body's pose. A mesh
// made for other joints is refused, and keeps what it had.
TEST_F(WorldDrawingTest, SkinnedMeshesSwapOntoSharedJoints) {
    Camera& camera = AddCamera({0, 1, -5}, {0, 0, 0}, ProjectionKind::ORTHOGRAPHIC);
    const auto body = Read(SkinnedArm().file);
    const auto longSleeve = Read(SkinnedArm("Tip", 1.4f).file);
    const auto otherSkeleton = Read(SkinnedArm("Hand").file);
    ASSERT_TRUE(body && longSleeve && otherSkeleton);
    Node& orrin = Add("Orrin");
    body->Instantiate(orrin);
    orrin.FindChild("Body")->SetActive(false);
    const auto& skeleton = *orrin.FindChild("Armature")->GetComponent<Skeleton>();

    Node& wardrobe = Add("Wardrobe");
    longSleeve->Instantiate(wardrobe);
    Node& sleeve = *wardrobe.FindChild("Body");
    sleeve.SetParent(&orrin);
    auto& renderer = *sleeve.GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer.Bind(skeleton));
    EXPECT_EQ(renderer.Bones()[1].Get(), skeleton.Find("Tip"));
    // The wardrobe's own joints go; the sleeve hangs on the body's.
    wardrobe.Destroy();
    skeleton.Find("Tip")->SetLocalEulerAngles({0, 0, -90});
    const Picture picture = Draw();
    Keep(picture, "world_skinned_swapped");
    // The long sleeve's upper square starts 1.4 up its tip, which now points along +x from (0, 1).
    EXPECT_EQ(Seen(picture, camera, {1.5f, 1, 0})[0], 255);
    EXPECT_EQ(Seen(picture, camera, {0, 2.5f, 0})[0], 0);

    Node& stranger = Add("Stranger");
    otherSkeleton->Instantiate(stranger);
    testing::LogRecorder log;
    EXPECT_FALSE(stranger.FindChild("Body")->GetComponent<SkinnedMeshRenderer>()->Bind(skeleton));
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_THAT(log.Problems()[0], ::testing::HasSubstr("no joint 'Hand'"));
    EXPECT_EQ(stranger.FindChild("Body")->GetComponent<SkinnedMeshRenderer>()->Bones()[1].Get(),
              stranger.FindChild("Armature/Root/Hand"));
}

/// A square facing the cameras at -z, a unit wide and high with its foot at the origin, showing a picture whose left
/// half is red and right half blue.
GlbFixture PictureSquare() {
    GlbFixture file;
    Picture picture{.width = 2, .height = 1, .pixels = {255, 0, 0, 255, 0, 0, 255, 255}};
    const int texture = file.Texture(EncodePng(picture),
                                     {{"magFilter", 9728}, {"minFilter", 9728}, {"wrapS", 33071}, {"wrapT", 33071}});
    const int mesh = file.Mesh("Square", {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}}, {0, 1, 3, 0, 3, 2},
                               {}, {}, file.TexturedMaterial("Picture", texture));
    file.TextureCoordinates(mesh, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    file.Node("Square", {{"mesh", mesh}});
    return file;
}

bool Red(const Rgba& seen) {
    return seen[0] > 2 * seen[2] + 20;
}
bool Blue(const Rgba& seen) {
    return seen[2] > 2 * seen[0] + 20;
}

// A model's picture lies over its surface by its texture coordinates. Sliding it on one renderer's own material
// slides it there alone: not on the other instances of the model, nor on a copy made afterwards, which takes a
// material of its own in turn.
TEST_F(WorldDrawingTest, APictureSlidesOnOneRenderersOwnMaterialAlone) {
    testing::LogRecorder log;
    Camera& camera = AddCamera({0, 0.5f, -5}, {0, 0, 0}, ProjectionKind::ORTHOGRAPHIC);
    ShadowMap::SetQuality(ShadowQuality::OFF);
    const auto model = Read(PictureSquare());
    ASSERT_TRUE(model);
    Node& still = Add("Still");
    Node& sliding = Add("Sliding");
    model->Instantiate(still);
    model->Instantiate(sliding);
    still.SetPosition({-1, 0, 0});
    sliding.SetPosition({1, 0, 0});
    const glm::vec3 left{-0.25f, 0.5f, 0}, right{0.25f, 0.5f, 0};
    Picture picture = Draw();
    EXPECT_TRUE(Red(Seen(picture, camera, still.Position() + left)));
    EXPECT_TRUE(Blue(Seen(picture, camera, still.Position() + right)));
    EXPECT_TRUE(Red(Seen(picture, camera, sliding.Position() + left)));

    auto& renderer = *sliding.FindChild("Square")->GetComponent<MeshRenderer>();
    const std::shared_ptr<Material> shared = renderer.GetMaterial();
    const std::shared_ptr<Material> own = renderer.MaterialInstance();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer.MaterialInstance(), own) << "one instance, kept";
    // Half the picture to the left: the blue half covers the square, its far edge stretching.
    own->SetTextureOffset(MAIN_TEXTURE, {0.5f, 0});
    picture = Draw();
    Keep(picture, "world_picture_slid");
    EXPECT_TRUE(Blue(Seen(picture, camera, sliding.Position() + left)));
    EXPECT_TRUE(Red(Seen(picture, camera, still.Position() + left)));
    EXPECT_EQ(shared->Values().Find(MAIN_TEXTURE)->scaleOffset, glm::vec4(1, 1, 0, 0));

    Node* copy = Scenes::Instantiate(sliding);
    ASSERT_TRUE(copy);
    auto& copied = *copy->FindChild("Square")->GetComponent<MeshRenderer>();
    copied.MaterialInstance()->SetTextureOffset(MAIN_TEXTURE, {-0.5f, 0});
    EXPECT_EQ(own->Values().Find(MAIN_TEXTURE)->scaleOffset.z, 0.5f);
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();

    // A picture that is none refuses the model, naming its file.
    GlbFixture broken = PictureSquare();
    broken.Document()["images"][0]["bufferView"] = broken.Document()["accessors"][0]["bufferView"];
    EXPECT_FALSE(Read(broken));
    ASSERT_FALSE(log.Problems().empty());
    EXPECT_THAT(log.Problems().back(), ::testing::HasSubstr("models/arm.glb"));
}

// Still scenery of one material merges into one draw that shows the same picture; parts stay findable by name.
TEST_F(WorldDrawingTest, StillSceneryMergesIntoFewDraws) {
    AddCamera({4, 12, 3}, {90, 0, 0});
    ShadowMap::SetQuality(ShadowQuality::OFF);
    const auto material = Lit();
    Node& scenery = Add("Scenery");
    for (int i = 0; i < 12; ++i) {
        Node& rock = scenery.AddChild(fmt::format("Rock{}", i));
        rock.SetLocalPosition({(i % 4) * 2.0f + 1, 0, (i / 4) * 2.0f + 1});
        rock.SetLocalEulerAngles({0, i * 20.0f, 0});
        rock.SetLocalScale(glm::vec3(i == 5 ? -1.0f : 1.0f, 1, 1)); // a mirrored one keeps its faces outwards
        auto& renderer = rock.AddComponent<MeshRenderer>();
        renderer.SetMesh(Box({0, 0.4f, 0}, 0.4f, {static_cast<std::uint8_t>(60 + i * 15), 120, 80, 255}));
        renderer.SetMaterial(material);
    }
    const Picture before = Draw();
    EXPECT_EQ(Graphics::DrawCalls(), 12);

    auto& batch = scenery.AddComponent<StaticBatch>();
    EXPECT_EQ(batch.Combine(), 1);
    const Picture after = Draw();
    Keep(after, "world_batched");
    EXPECT_EQ(Graphics::DrawCalls(), 1);
    int different = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (!Near(At(before, x, y), At(after, x, y), 2)) ++different;
    EXPECT_EQ(different, 0);
    ASSERT_TRUE(scenery.FindChild("Rock7"));
    EXPECT_FALSE(scenery.FindChild("Rock7")->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_EQ(batch.Combine(), 0) << "merged twice";
}

} // namespace
} // namespace engine::test
