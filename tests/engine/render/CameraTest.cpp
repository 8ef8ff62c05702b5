/*
 * Checks how cameras map between world, viewport and screen, and what they draw. The `CameraView`
 * tests are plain arithmetic on views built by hand. The `CameraTest` ones build a small scene of
 * coloured squares, render a frame, read the pixels back and compare the colour under chosen world
 * points. Blue is the cameras' background there, so it marks spots that were cleared but not drawn
 * on.
 */
#include <glm/gtc/quaternion.hpp>

#include "RenderTest.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"

namespace engine::test {
namespace {

// Compares each axis by itself, so a failure tells which one is off; `what` names the case that
// was running.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CameraView, ConversionsRoundTrip) {
    // The right-hand factor acts first: the camera is pitched by -15 degrees about x, then turned
    // by 30 degrees about y.
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(-15.0f), glm::vec3(1, 0, 0));
    const struct {
        const char* name;
        CameraView view;
    } cameras[] = {
        {"perspective", CameraView({1, 2, -10}, turned, {.fieldOfView = 50}, {0, 0, 200, 300})},
        {"perspective, offset rectangle", CameraView({0, 0, 0}, {1, 0, 0, 0}, {.fieldOfView = 70}, {50, 20, 100, 60})},
        {"orthographic", CameraView({3, 0, -5}, turned, {.kind = ProjectionKind::ORTHOGRAPHIC, .orthographicSize = 4},
                                    {0, 0, 300, 200})},
    };
    const glm::vec3 forward[] = {{0, 0, 5}, {1, -1, 7}, {-2, 3, 12}, {0.5f, 0.25f, 40}};
    for (const auto& [name, view] : cameras) {
        for (glm::vec3 ahead : forward) {
            // A point ahead of the camera, wherever it looks.
            const glm::vec3 world = view.ViewportToWorld({0.5f, 0.5f, 1}) + (ahead - glm::vec3(0, 0, 1));
            // The z of a screen point carries the depth ahead of the camera, which is what lets
            // `ScreenToWorld` undo the projection.
            const glm::vec3 screen = view.WorldToScreen(world);
            ExpectNear(view.ScreenToWorld(screen), world, 1e-3f, name);
            ExpectNear(view.ViewportToScreen(view.WorldToViewport(world)), screen, 1e-3f, name);
            ExpectNear(view.ScreenToViewport(screen), view.WorldToViewport(world), 1e-5f, name);
            const Ray ray = view.ScreenPointToRay(glm::vec2(screen));
            // The ray gets no depth, so the point is found again by projecting it onto the ray.
            // This gives the distance only if the ray's direction has unit length, so the check
            // below covers that as well.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.origin + ray.direction * along, world, 1e-3f, name);
        }
        const glm::vec4 rect(0.1f, 0.2f, 0.7f, 0.9f);
        const glm::vec4 back = view.ScreenToViewportRect(view.ViewportToScreenRect(rect));
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], rect[i], 1e-6) << name;
    }

    // Left-handed, y up, screen pixels from the bottom-left: the top-right of an orthographic camera's view.
    const CameraView ortho({0, 0, 0}, {1, 0, 0, 0}, {.kind = ProjectionKind::ORTHOGRAPHIC, .orthographicSize = 5},
                           {0, 0, 200, 300});
    // An orthographic size of 5 is half the view's height, so 300 rows show 10 units at 30 pixels
    // each. The 200 columns then show 20/3 units, which puts the right edge at x = 10/3.
    ExpectNear(ortho.WorldToScreen({10.0f / 3, 5, 10}), {200, 300, 10}, 1e-3f, "corner");
    ExpectNear(ortho.WorldToScreen({0, 0, 1}), {100, 150, 1}, 1e-3f, "centre");
    // The result holds the low corner, then the high one. At 30 pixels a unit around the centre
    // (100, 150), x from -1 to 1 becomes 70 to 130 and y from -1 to 2 becomes 120 to 210.
    const glm::vec4 box = ortho.WorldToScreenRect({-1, -1, 1}, {1, 2, 2});
    EXPECT_NEAR(box.x, 70, 1e-3);
    EXPECT_NEAR(box.y, 120, 1e-3);
    EXPECT_NEAR(box.z, 130, 1e-3);
    EXPECT_NEAR(box.w, 210, 1e-3);
}

TEST(CameraView, TheGameFillsTallWindowsAndGetsSideBarsOnWideOnes) {
    EXPECT_EQ(GameArea({540, 960}), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(GameArea({450, 1050}), (PixelRect{0, 0, 450, 1050})); // 9:21
    EXPECT_EQ(GameArea({900, 1200}), (PixelRect{0, 0, 900, 1200})); // 3:4
    // Wider than 3:4, so the width is held to 900 * 3 / 4 = 675; the 925 columns left over are
    // halved and rounded down to 462.
    EXPECT_EQ(GameArea({1600, 900}), (PixelRect{462, 0, 675, 900}));
}

class CameraTest : public SceneRenderTest {
protected:
    /// A sprite of one colour, one world unit square.
    static std::shared_ptr<Sprite> Square(Rgba color) {
        return Sprite::FromTexture(Solid(color), 4.0f / SPRITE_UNITS_PER_WORLD_UNIT);
    }

    // Every camera made here stands at the same place with the same view, so one world point falls
    // on the same pixel for all that keep the full rectangle. That is why the tests may look up
    // points through the board camera even for what another camera drew.
    Camera& AddCamera(const std::string& name, float depth, const std::string& layers, ClearFlags clear) {
        Node& node = Add(name);
        node.SetLocalPosition({0, 0, -10});
        auto& camera = node.AddComponent<Camera>();
        camera.SetProjection(ProjectionKind::ORTHOGRAPHIC);
        // Half the height: the view is three units high, from y -1.5 to 1.5.
        camera.SetOrthographicSize(1.5f);
        camera.SetDepth(depth);
        camera.SetLayers(layers);
        camera.SetClear(clear);
        camera.SetBackground({0, 0, 1, 1});
        return camera;
    }

    SpriteRenderer& AddSprite(const std::string& name, Rgba color, glm::vec3 position, int layer,
                              glm::vec3 scale = glm::vec3(1)) {
        Node& node = Add(name);
        node.SetLocalPosition(position);
        node.SetLocalScale(scale);
        node.SetLayer(layer);
        auto& renderer = node.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Square(color));
        return renderer;
    }
};

// Board tiles are drawn by the board camera beneath the interface's shade; a tile lifted to a layer of its own is
// drawn by a later camera over the shade.
TEST_F(CameraTest, StackedCamerasDrawInDepthOrderAndSeeOnlyTheirLayers) {
    constexpr int LIFTED = 3;
    // The board takes the lifted tiles and the interface out of everything, as a world camera leaves out snapshots.
    Camera& board = AddCamera("Board", 0, "Everything -3 -GUI", ClearFlags::COLOR);
    // Added before the interface camera but with a greater depth, so the picture is right only if
    // depth decides the order, not creation.
    AddCamera("Lifted", 2, "3", ClearFlags::DEPTH);
    AddCamera("Interface", 1, "GUI", ClearFlags::DEPTH);
    // Drawn last, seeing no layer and clearing nothing: it must leave the picture as it is and
    // cost no draw call.
    AddCamera("Blind", 3, "Nothing", ClearFlags::NOTHING);
    AddSprite("Tile", {255, 0, 0, 255}, {-0.6f, 0, 0}, Layers::DEFAULT);
    AddSprite("LiftedTile", {0, 255, 0, 255}, {0.6f, 0, 0}, LIFTED);
    // Four units high against a view of three, so the shade darkens the background as well as the
    // tile.
    AddSprite("Shade", {0, 0, 0, 128}, {0, 0, 0}, Layers::GUI, {4, 4, 1});
    AddSprite("Hidden", {255, 255, 255, 255}, {0, 1, 0}, Layers::DEFAULT).GetNode().SetActive(false);

    RenderSystem::RenderFrame();
    const Picture picture = Graphics::ReadPixels();
    Keep(picture, "stacked-cameras");
    // Black at alpha 128 leaves 127/255 of what lies beneath: red 255 becomes 127. The lifted tile
    // keeps its full green because its camera draws after the shade.
    EXPECT_TRUE(Near(Under(picture, board, {-0.6f, 0, 0}), {127, 0, 0, 255}));
    EXPECT_TRUE(Near(Under(picture, board, {0.6f, 0, 0}), {0, 255, 0, 255}));
    // The hidden sprite would be here. Drawn, it would give a grey of 127 in all channels; the
    // shaded blue shows that it was skipped.
    EXPECT_TRUE(Near(Under(picture, board, {0, 1, 0}), {0, 0, 127, 255}));
    EXPECT_TRUE(Near(Under(picture, board, {0, -1.2f, 0}), {0, 0, 127, 255}));
    EXPECT_EQ(Graphics::DrawCalls(), 3); // one batch for each camera that sees something
}

// The interface can draw as a pass between cameras: a camera of greater depth still draws over it.
TEST_F(CameraTest, AScreenPassFallsBetweenCamerasByDepth) {
    // The board takes the lifted tiles and the interface out of everything, as a world camera leaves out snapshots.
    Camera& board = AddCamera("Board", 0, "Everything -3 -GUI", ClearFlags::COLOR);
    AddCamera("Lifted", 2, "3", ClearFlags::DEPTH);
    AddSprite("Tile", {255, 0, 0, 255}, {-0.6f, 0, 0}, Layers::DEFAULT);
    AddSprite("LiftedTile", {0, 255, 0, 255}, {0.6f, 0, 0}, 3);
    // Depth 1 lies between the board at 0 and the lifted camera at 2, so the fade darkens the
    // first and not the second.
    const int shade = RenderSystem::AddScreenPass([] { FullScreenPass::Fade({0, 0, 0, 0.5f}); }, 1);
    RenderSystem::RenderFrame();
    // The pass is registered with the render system rather than the scene, so it is taken out by
    // its handle before it can run in later frames.
    RenderSystem::RemoveScreenPass(shade);
    const Picture picture = Graphics::ReadPixels();
    EXPECT_TRUE(Near(Under(picture, board, {-0.6f, 0, 0}), {127, 0, 0, 255}));
    EXPECT_TRUE(Near(Under(picture, board, {0.6f, 0, 0}), {0, 255, 0, 255}));
}

TEST_F(CameraTest, DrawsIntoItsRectangleOrItsTexture) {
    Camera& lower = AddCamera("Lower", 0, "Everything", ClearFlags::COLOR);
    lower.SetRect({0, 0, 1, 0.5f});
    AddSprite("Tile", {255, 255, 0, 255}, {0, 0, 0}, Layers::DEFAULT);
    RenderSystem::RenderFrame();
    const Picture screen = Graphics::ReadPixels();
    const glm::ivec2 size = Screen();
    // The camera fills the lower half, so its centre, and the tile's, is a quarter of the way up
    // the screen.
    EXPECT_EQ(At(screen, size.x / 2, size.y / 4), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(screen, 2, size.y / 4), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(screen, size.x / 2, size.y * 3 / 4), (Rgba{0, 0, 0, 255})); // no camera draws there

    auto texture = RenderTexture::Create({40, 30});
    lower.SetTarget(texture.get());
    // The rectangle is a fraction of the target; without this reset the camera would fill only the
    // lower half of the texture.
    lower.SetRect({0, 0, 1, 1});
    RenderSystem::RenderFrame();
    // `ReadPixels` reads the current target, so the texture is bound for the reading and the
    // screen put back afterwards.
    Graphics::SetTarget(texture.get());
    const Picture drawn = Graphics::ReadPixels();
    Graphics::SetTarget(nullptr);
    EXPECT_EQ(At(drawn, 20, 15), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(drawn, 1, 1), (Rgba{0, 0, 255, 255}));
    // A camera three units high puts ten pixels to the unit on 30 rows: the square spans 15..25 by 10..20.
    EXPECT_EQ(At(drawn, 15, 19), (Rgba{255, 255, 0, 255}));
    // One column left of the square; the next check is one row above it. Together with the corner
    // at (15, 19) they pin the edges to the pixel.
    EXPECT_EQ(At(drawn, 14, 15), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(drawn, 20, 20), (Rgba{0, 0, 255, 255}));
    // The camera holds a plain pointer and belongs to the fixture's scene, while the texture goes
    // when this body returns.
    lower.SetTarget(nullptr);
}

TEST_F(CameraTest, AReplacementShaderDrawsEverythingItsWay) {
    Shaders::Register({"test/silhouette",
                       R"(
precision highp float;
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv0;
out vec2 uv;
void main() {
    gl_Position = viewProjection * vec4(inPosition, 1.0);
    uv = inUv0;
}
)",
                       R"(
precision mediump float;
uniform sampler2D mainTexture;
uniform vec4 silhouette;
in vec2 uv;
out vec4 fragColor;
void main() {
    fragColor = silhouette * texture(mainTexture, uv).a;
}
)",
                       {},
                       {{"silhouette", {1, 0, 1, 1}}}});
    Camera& camera = AddCamera("Camera", 0, "Everything", ClearFlags::COLOR);
    // The shader takes only the alpha of the sprite's texture, so the green is lost and an opaque
    // texel gives the default `silhouette` colour, magenta.
    camera.SetReplacementShader(Shaders::Find("test/silhouette"));
    AddSprite("Tile", {0, 200, 0, 255}, {0, 0, 0}, Layers::DEFAULT);
    RenderSystem::RenderFrame();
    const Picture picture = Graphics::ReadPixels();
    EXPECT_EQ(Under(picture, camera, {0, 0, 0}), (Rgba{255, 0, 255, 255}));
    // Half a unit above the tile's edge: the cleared background does not pass through the
    // replacement shader.
    EXPECT_EQ(Under(picture, camera, {0, 1, 0}), (Rgba{0, 0, 255, 255}));
}

} // namespace
} // namespace engine::test
