/*
 * Draws real frames of the interface offscreen and checks their cost, their pixels and the order
 * of canvases. A step of the fixture settles layout and tweens, then the canvases are drawn
 * between BeginFrame and EndFrame, and pixels are read back before the frame ends. Tests that read
 * pixels first set the screen size of Graphics and Canvas to the window's drawable size, so that
 * canvas points map onto pixels that exist. Each test asserts `window` first, since the suite runs
 * without one when no context can be opened.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Resources.h"
#include "engine/text/AllocationCounter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawnInterfaceFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

using namespace engine::testing;

class InterfaceDrawingTest : public DrawnInterfaceFixture {
protected:
    // The layout size is larger than the fixture's 64 x 64 window, which does for counting calls
    // but not for reading pixels.
    InterfaceDrawingTest() : DrawnInterfaceFixture({540, 960}) {
        resources::MountContent();
        Graphics::SetScreenSize({540, 960});
    }

    /// One frame, drawn into the window's surface.
    void Frame() {
        // Stepping comes first so that the frame shows this step's positions and not the last
        // one's.
        Steps(1);
        Graphics::BeginFrame();
        const glm::vec4 clear{0, 0, 0, 1};
        Graphics::Clear(&clear, true, true);
        renderer.DrawAll();
        Graphics::EndFrame();
    }

    Image& MakePicture(std::string_view sprite, glm::vec2 at, glm::vec2 size, Node* parent = nullptr) {
        RectTransform& rect = Box("Picture", {0.5f, 0.5f}, at, size, parent);
        auto& image = rect.GetNode().AddComponent<Image>();
        image.SetSprite(Sprites::Find(sprite));
        return image;
    }

    InterfaceRenderer renderer;
};

TEST_F(InterfaceDrawingTest, AThousandMovingSpritesAndFiftyLabelsTakeFewCallsAndAllocateNothingWhenSteady) {
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
    const char* sprites[] = {"ui/icon_star", "ui/icon_coin", "ui/icon_heart", "ui/badge", "ui/slot"};
    // Fills a grid of 25 columns and 40 rows, from (-340, -600) to (332, 570). The five sprites
    // alternate, so neighbours in the draw order differ and cheap drawing has to cope with mixed
    // pictures.
    for (int i = 0; i < 1000; ++i) {
        const glm::vec2 at{float(i % 25) * 28 - 340, float(i / 25) * 30 - 600};
        Image& image = MakePicture(sprites[i % 5], at, {40, 40});
        // Every sprite moves and pulses for ever, on its own tweens.
        Tween::MoveLocal(image.GetNode(), image.GetNode().LocalPosition() + glm::vec3(30, 20, 0),
                         1 + float(i % 7) * 0.1f)
            .Loops(-1, LoopType::YOYO);
        Tween::Scale(image.GetNode(), 1.2f, 0.5f).Loops(-1, LoopType::YOYO);
    }
    for (int i = 0; i < 50; ++i) {
        RectTransform& rect =
            Box("Label", {0.5f, 0.5f}, {float(i % 5) * 140 - 280, float(i / 5) * 60 - 300}, {140, 50});
        auto& label = rect.GetNode().AddComponent<Label>();
        label.SetFontSize(30);
        label.SetMaterialName("outline_brown");
        label.SetText(fmt::format("Level {}", i + 1));
    }
    // The first frames may allocate while buffers and caches fill; only the frame after them has
    // to be free of allocations.
    for (int i = 0; i < 5; ++i) Frame();

    const std::size_t before = engine::test::Allocations();
    Frame();
    const std::size_t allocations = engine::test::Allocations() - before;
    EXPECT_EQ(allocations, 0u);
    // That is at most ten calls for 1050 objects, so sprites and labels have to be drawn in
    // batches.
    EXPECT_LE(Graphics::DrawCalls(), 10);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

TEST_F(InterfaceDrawingTest, AFadedGroupDrawsNothingAndARectangleMaskCutsItsChildren) {
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
    // Draws a frame and returns the red channel of one pixel, which is enough for white shapes on
    // a black clear.
    const auto pixelAt = [&](glm::vec2 canvasPoint) {
        Steps(1);
        Graphics::BeginFrame();
        const glm::vec4 clear{0, 0, 0, 1};
        Graphics::Clear(&clear, true, true);
        renderer.DrawAll();
        const glm::ivec2 pixel = glm::ivec2(Pixel(canvasPoint));
        const engine::Picture picture = Graphics::ReadPixels({pixel.x, pixel.y, 1, 1});
        Graphics::EndFrame();
        return picture.pixels.empty() ? 0 : int(picture.pixels[0]);
    };
    // This has to come before the local `window` below, which hides the fixture's window of the
    // same name.
    Graphics::SetScreenSize(window->DrawableSize());
    Canvas::SetScreenSize(window->DrawableSize());
    Steps(1);
    RectTransform& window = Box("Window", {0.5f, 0.5f}, {0, 0}, {400, 400});
    window.GetNode().AddComponent<RectMask>();
    auto& group = window.GetNode().AddComponent<CanvasGroup>();
    // The picture spans x from 0 to 400 and the window ends at 200, so x = 100 shows white and x =
    // 300 is cut away.
    Image& white = MakePicture("ui/white", {200, 0}, {400, 400}, &window.GetNode()); // half inside the window
    white.SetRaycastTarget(false);

    EXPECT_GT(pixelAt({100, 0}), 200);
    EXPECT_EQ(pixelAt({300, 0}), 0);
    group.SetAlpha(0);
    EXPECT_EQ(pixelAt({100, 0}), 0);
    group.SetAlpha(0.5f);
    // Half-transparent white over black is 127.5, with a little room for rounding.
    EXPECT_NEAR(pixelAt({100, 0}), 128, 3);
    group.SetAlpha(1);

    // A mask shows its children only inside its own picture, which it need not show itself.
    RectTransform& hole = Box("Hole", {0.5f, 0.5f}, {0, -300}, {100, 100});
    hole.GetNode().AddComponent<Image>().SetSprite(Sprites::Find("ui/white"));
    hole.GetNode().AddComponent<Mask>().SetShowGraphic(false);
    // The mask's own picture is black and unshown, so white inside it can only come from the
    // child.
    hole.GetNode().GetComponent<Image>()->SetColor({0, 0, 0, 1});
    MakePicture("ui/white", {0, 0}, {300, 300}, &hole.GetNode());
    // The hole spans x from -50 to 50 and the child from -150 to 150, so both points lie on the
    // child but only x = 30 is inside the mask.
    EXPECT_GT(pixelAt({30, -300}), 200);
    EXPECT_EQ(pixelAt({90, -300}), 0);
}

TEST_F(InterfaceDrawingTest, ACachingCanvasShowsWhatDrawingWouldAndRedrawsOnEveryChange) {
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
    Graphics::SetScreenSize(window->DrawableSize());
    Canvas::SetScreenSize(window->DrawableSize());
    Steps(1);
    // Larger than the canvas, so that the comparison covers every pixel with a known colour
    // beneath the star.
    Image& back = MakePicture("ui/white", {0, 0}, {2000, 2000});
    back.SetColor({0.2f, 0.4f, 0.6f, 1});
    back.SetRaycastTarget(false);
    Image& star = MakePicture("ui/icon_star", {0, 0}, {300, 300});
    // A half-transparent star depends on what lies under it, so a cached copy blended differently
    // would show up as other pixels.
    star.SetColor({1, 1, 1, 0.5f});
    const auto screen = [&] {
        Steps(1);
        Graphics::BeginFrame();
        const glm::vec4 clear{0, 0, 0, 1};
        Graphics::Clear(&clear, true, true);
        renderer.DrawAll();
        engine::Picture picture = Graphics::ReadPixels();
        Graphics::EndFrame();
        return picture.pixels;
    };
    const auto drawn = screen();
    canvas->SetCachesDrawing(true);
    EXPECT_EQ(screen(), drawn) << "the first frame makes the picture";
    EXPECT_EQ(screen(), drawn) << "and the next ones copy it";
    star.SetColor({1, 0, 0, 1});
    star.GetNode().SetLocalPosition({100, 0, 0});
    // Taken while caching is on. Matching it below with a frame drawn without the cache proves it
    // was up to date, which differing from the old picture alone would not.
    const auto changed = screen();
    EXPECT_NE(changed, drawn);
    canvas->SetCachesDrawing(false);
    EXPECT_EQ(screen(), changed) << "a change shows in the frame that makes it";
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(InterfaceDrawingTest, CanvasesDrawAmongTheCamerasByTheirDepth) {
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
    Graphics::SetScreenSize(window->DrawableSize());
    Canvas::SetScreenSize(window->DrawableSize());
    // From here the canvases are drawn by RenderSystem together with the cameras, and not by the
    // fixture's own renderer.
    Interface::Attach(engine, nullptr, true);
    MakePicture("ui/white", {0, 0}, {2000, 2000}).SetRaycastTarget(false);

    // A camera that clears to red after the canvas hides it; one before it does not.
    Node& eye = scene.AddRoot("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetBackground({1, 0, 0, 1});
    const auto centre = [&] {
        Steps(1);
        Graphics::BeginFrame();
        RenderSystem::RenderFrame();
        const glm::ivec2 pixel = window->DrawableSize() / 2;
        const engine::Picture picture = Graphics::ReadPixels({pixel.x, pixel.y, 1, 1});
        Graphics::EndFrame();
        return glm::ivec3(picture.pixels[0], picture.pixels[1], picture.pixels[2]);
    };
    // Lower depths draw first. At 0 the camera clears before the canvas and white stays on top;
    // one above the canvas's depth, its red clear covers the white; raising the canvas above the
    // camera brings white back.
    camera.SetDepth(0);
    EXPECT_EQ(centre(), glm::ivec3(255, 255, 255));
    camera.SetDepth(Canvas::DEFAULT_DEPTH + 1);
    EXPECT_EQ(centre(), glm::ivec3(255, 0, 0));
    canvas->SetDepth(Canvas::DEFAULT_DEPTH + 2);
    EXPECT_EQ(centre(), glm::ivec3(255, 255, 255));
}

TEST_F(InterfaceDrawingTest, ACanvasLeavesTheDrawOrderWhenDisabledDestroyedOrItsSceneGoes) {
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
    // Makes a second root canvas with a picture on it, so that it has something to draw.
    const auto dialog = [this](Scene& into, std::string name) -> Canvas& {
        Node& root = into.AddRoot(std::move(name));
        root.AddComponent<RectTransform>();
        auto& made = root.AddComponent<Canvas>();
        MakePicture("ui/white", {0, 0}, {200, 200}, &root);
        return made;
    };
    {
        // The inner scope destroys the scene with its canvas still enabled, the first of the three
        // ways out. The count of 2 shows the canvas had been listed beside the fixture's, so its
        // later absence means something.
        Scene shown("Shown");
        dialog(shown, "Passing");
        Frame();
        EXPECT_EQ(Canvas::HitOrder().size(), 2u);
    }
    // The other two ways out: switched off while its node lives on, and destroyed along with its
    // node.
    dialog(scene, "Hidden").SetEnabled(false);
    dialog(scene, "Closed").GetNode().Destroy();
    // Laid out and drawn again once they are gone, the draw order holds the fixture's canvas alone.
    Frame();
    Frame();
    EXPECT_EQ(std::vector<Canvas*>(Canvas::DrawOrder().begin(), Canvas::DrawOrder().end()),
              std::vector<Canvas*>{canvas});
    // Hit order is checked as well as draw order, since a canvas left there could still take taps
    // after it has gone from view.
    EXPECT_EQ(std::vector<Canvas*>(Canvas::HitOrder().begin(), Canvas::HitOrder().end()), std::vector<Canvas*>{canvas});
}

} // namespace
} // namespace engine
