/*
 * Renders small scenes with RenderSystem::RenderFrame and judges them by the pixels that
 * Graphics::ReadPixels returns. Each test adds its own camera through the fixture, fills the
 * scene, renders, and then samples chosen points or compares whole pictures. A change to a node,
 * mesh, material or screen pass shows only after another RenderFrame, so the order of change,
 * render and read matters throughout.
 */
#include "RenderTest.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

class ScreenTest : public SceneRenderTest {
protected:
    Camera& AddCamera(ProjectionKind projection) {
        Node& node = Add("Camera");
        // The camera stands at z -5 and looks towards +z, so a smaller z is nearer: a square at z
        // -1 is 4 units away, one at z 1 is 6.
        node.SetLocalPosition({0, 0, -5});
        auto& camera = node.AddComponent<Camera>();
        camera.SetProjection(projection);
        camera.SetOrthographicSize(1);
        // Opaque black is what an empty frame reads back as, and the tests that expect nothing to
        // be drawn compare with exactly {0, 0, 0, 255}.
        camera.SetBackground({0, 0, 0, 1});
        return camera;
    }

    /// A square from (-h, -h) to (h, h) at depth z, facing the camera, with one colour at each corner.
    static std::shared_ptr<Mesh> Square(float h, float z, std::array<glm::u8vec4, 4> colors) {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-h, -h, z}, {-h, h, z}, {h, h, z}, {h, -h, z}};
        mesh->colors.assign(colors.begin(), colors.end());
        mesh->uv0 = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->uv1 = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Both triangles run bottom-left, top-left, then right, which makes the normal of each
        // point to -z, towards the camera. Reversing the order would turn the normals away.
        mesh->indices = {0, 1, 2, 0, 2, 3};
        mesh->RecalculateNormals();
        return mesh;
    }

    static Rgba Center(const Picture& picture) { return At(picture, picture.width / 2, picture.height / 2); }
};

// A transition holds the last frame still: the capture, drawn back over the screen, is that frame again; and a
// fade pass dims whatever the cameras drew.
TEST_F(ScreenTest, TheScreenIsCapturedAndFaded) {
    AddCamera(ProjectionKind::ORTHOGRAPHIC);
    auto& sprite = Add("Sprite").AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::FromTexture(Solid({250, 120, 30, 255}), 4.0f / SPRITE_UNITS_PER_WORLD_UNIT));
    std::shared_ptr<Texture> held;
    // The request has to come before the frame it captures; the callback has filled `held` by the
    // time RenderFrame returns.
    RenderSystem::CaptureNextFrame([&](std::shared_ptr<Texture> texture) { held = std::move(texture); });
    RenderSystem::RenderFrame();
    const Picture drawn = Graphics::ReadPixels();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Size(), glm::ivec2(drawn.width, drawn.height));

    // With the sprite hidden, only the screen pass can bring its colours back, so equal pixels
    // prove that the captured texture was drawn.
    sprite.GetNode().SetActive(false);
    auto copy = Material::Create("screen/copy");
    // The pass holds `copy` and `held` by reference and runs in each frame until it is removed, so
    // it must be removed while both still exist.
    const int pass = RenderSystem::AddScreenPass([&] { FullScreenPass::Draw(*copy, held.get()); });
    RenderSystem::RenderFrame();
    EXPECT_EQ(Graphics::ReadPixels().pixels, drawn.pixels);
    RenderSystem::RemoveScreenPass(pass);

    sprite.GetNode().SetActive(true);
    const int fade = RenderSystem::AddScreenPass([] { FullScreenPass::Fade({0, 0, 0, 0.5f}); });
    RenderSystem::RenderFrame();
    // Black at half strength halves each colour: 250, 120, 30 become 125, 60, 15.
    EXPECT_TRUE(Near(Center(Graphics::ReadPixels()), {125, 60, 15, 255}));
    RenderSystem::RemoveScreenPass(fade);
}

// Meshes built in code: vertex colours, the nearer surface in front whatever the order, and the second set of
// texture coordinates reading the detail texture.
TEST_F(ScreenTest, MeshesDrawWithDepthColoursAndTwoTextureSets) {
    Camera& camera = AddCamera(ProjectionKind::PERSPECTIVE);
    camera.SetFieldOfView(60);
    const glm::u8vec4 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    auto& near = Add("Near").AddComponent<MeshRenderer>();
    near.SetMesh(Square(0.2f, -1, {green, green, green, green}));
    auto& far = Add("Far").AddComponent<MeshRenderer>();
    far.SetMesh(Square(2, 1, {red, red, red, red}));     // added later, drawn after, yet behind
    EXPECT_NEAR(near.GetMesh()->normals[0].z, -1, 1e-6); // facing the camera
    RenderSystem::RenderFrame();
    Picture picture = Graphics::ReadPixels();
    EXPECT_EQ(Center(picture), (Rgba{0, 255, 0, 255}));
    // This point must fall outside the small green square yet inside the red one, so it depends on
    // the picture's size, the field of view and both squares' sizes.
    EXPECT_EQ(At(picture, picture.width / 2 + 30, picture.height / 2), (Rgba{255, 0, 0, 255}));

    // Detail from the second coordinates, doubled by the material's scale: a 2 x 1 texture repeats twice.
    const std::uint8_t stripes[] = {255, 255, 255, 255, 0, 0, 255, 255};
    // NEAREST keeps white and blue unmixed, so exact colours can be expected; REPEAT is needed
    // because the scale takes u beyond 1.
    auto detail = Texture::Create({2, 1}, TextureFormat::RGBA8, stripes,
                                  {.filter = TextureFilter::NEAREST, .wrap = TextureWrap::REPEAT});
    auto material = Material::DefaultUnlit()->Copy();
    material->SetKeyword("DETAIL", true);
    material->SetTexture("detailTexture", detail);
    material->SetTextureScale("detailTexture", {2, 1});
    far.SetMaterial(material);
    near.GetNode().SetActive(false);
    RenderSystem::RenderFrame();
    picture = Graphics::ReadPixels();
    Keep(picture, "mesh-detail");
    // On the far square u is (x + 2) / 4, doubled by the scale: x -1.25 gives 0.375, the white
    // texel, and x -0.75 gives 0.625, the blue one. Unscaled, both points would read white.
    const glm::vec3 quarter = camera.WorldToScreenPoint({-1.25f, 0, 1});
    const glm::vec3 third = camera.WorldToScreenPoint({-0.75f, 0, 1});
    EXPECT_EQ(At(picture, int(quarter.x), int(quarter.y)), (Rgba{255, 0, 0, 255})); // red times white
    EXPECT_EQ(At(picture, int(third.x), int(third.y)), (Rgba{0, 0, 0, 255}));       // red times blue
}

TEST_F(ScreenTest, BrokenGeometryAndShadersAreLoggedAndDrawNothing) {
    AddCamera(ProjectionKind::ORTHOGRAPHIC);
    auto& renderer = Add("Broken").AddComponent<MeshRenderer>();
    auto mesh = Square(0.5f, 0, {});
    mesh->colors.clear();
    // The square has vertices 0 to 3, so 9 is out of range. The 0 and 1 after it complete the
    // triangle, leaving the range as the only thing wrong with the indices.
    mesh->indices.push_back(9);
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    renderer.SetMesh(mesh);
    testing::LogRecorder log;
    RenderSystem::RenderFrame();
    // The second frame shows that the problem is logged once and not again for each frame.
    RenderSystem::RenderFrame();
    EXPECT_EQ(log.Problems().size(), 1u);
    EXPECT_EQ(Center(Graphics::ReadPixels()), (Rgba{0, 0, 0, 255}));

    Shaders::Register({"test/broken", "void main() { gl_Position = vec4(0); }", "this is not GLSL", {}, {}});
    auto material = Material::Create("test/broken");
    // Back to the six good indices, so that the shader is now the only cause of failure. The mesh
    // was edited in place, hence MarkChanged.
    mesh->indices.resize(6);
    mesh->MarkChanged();
    renderer.SetMaterial(material);
    RenderSystem::RenderFrame();
    RenderSystem::RenderFrame();
    // The recorder has run since before the first frame, so the mesh's line is still entry 0 and
    // the shader's is entry 1. The assertion stops the test before a missing entry is read.
    ASSERT_EQ(log.Problems().size(), 2u);
    EXPECT_NE(log.Problems()[1].find("test/broken"), std::string::npos);
    EXPECT_EQ(Center(Graphics::ReadPixels()), (Rgba{0, 0, 0, 255}));
}

} // namespace
} // namespace engine::test
