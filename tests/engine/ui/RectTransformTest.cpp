#include <map>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/scene/Content.h"
#include "engine/scene/MemorySource.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

using namespace engine::testing;

// Corners in canvas units (from the canvas's centre), as the player sees them.
UiRect OnCanvas(const Canvas& canvas, const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    const glm::vec2 low{canvas.GetNode().InverseTransformPoint(corners[0])};
    const glm::vec2 high{canvas.GetNode().InverseTransformPoint(corners[2])};
    return UiRect::FromMinMax(low, high);
}

void ExpectNear(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST(CanvasFit, FillsWindowsFromTallPhonesToTabletsAndBarsWiderOnes) {
    struct Case {
        glm::ivec2 window;
        glm::ivec4 viewport;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}, {750.375f, 1334}},    // the window of the game: near the reference shape
        {{1080, 2400}, {0, 0, 1080, 2400}, {750, 1666.67f}}, // a tall phone gets a taller canvas
        {{768, 1024}, {0, 0, 768, 1024}, {1000.5f, 1334}},   // a tablet gets a wider one
        {{1600, 900}, {462, 0, 675, 900}, {1000.5f, 1334}},  // wider than 3:4: a centred column
    };
    for (const Case& c : cases) {
        const CanvasFit fit = CanvasFit::ForWindow(c.window);
        EXPECT_EQ(fit.viewport, c.viewport) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(fit.size.x, c.size.x, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(fit.size.y, c.size.y, 0.01f) << c.window.x << "x" << c.window.y;
        // The reference screen always fits whole.
        EXPECT_GE(fit.size.x, CanvasFit::REFERENCE_SIZE.x - 0.01f);
        EXPECT_GE(fit.size.y, CanvasFit::REFERENCE_SIZE.y - 0.01f);
    }
}

class RectTransformTest : public InterfaceFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    RectTransformTest() : InterfaceFixture(GetParam()) {}
};

TEST_P(RectTransformTest, AnchorsPivotAndSizePlaceRectanglesAtTheCanvasEdges) {
    const glm::vec2 size = canvas->Fit().size;
    const glm::vec2 half = size * 0.5f;
    ExpectNear(OnCanvas(*canvas, canvas->Transform()), {-half.x, -half.y, size.x, size.y});

    // A header across the top, 20 units in from the sides and the top edge.
    RectTransform& header = Box("Header", {0, 1}, {0, -20}, {-40, 120});
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetAnchoredPosition({0, -20});
    ExpectNear(OnCanvas(*canvas, header), {-half.x + 20, half.y - 140, size.x - 40, 120});
    EXPECT_EQ(header.OffsetMin(), glm::vec2(20, -140));
    EXPECT_EQ(header.OffsetMax(), glm::vec2(-20, -20));

    // A button in the bottom right corner, and a child that fills it inside a margin.
    RectTransform& button = Box("Button", {1, 0}, {-30, 30}, {300, 110});
    button.SetPivot({1, 0});
    button.SetAnchoredPosition({-30, 30});
    ExpectNear(OnCanvas(*canvas, button), {half.x - 330, -half.y + 30, 300, 110});
    RectTransform& face = Box("Face", {0, 0}, {0, 0}, {0, 0}, &button.GetNode());
    face.Stretch();
    face.SetOffsetMin({10, 12});
    face.SetOffsetMax({-10, -6});
    ExpectNear(OnCanvas(*canvas, face), {half.x - 320, -half.y + 42, 280, 92});

    // The pivot is the point that the anchored position places.
    button.SetPivot({0.5f, 0.5f});
    ExpectNear(OnCanvas(*canvas, button), {half.x - 180, -half.y - 25, 300, 110});
}

TEST_P(RectTransformTest, ResizingTheWindowCarriesAnchoredRectanglesAlong) {
    RectTransform& corner = Box("Corner", {1, 1}, {-50, -50}, {100, 100});
    Canvas::SetScreenSize({GetParam().y, GetParam().x}); // turned sideways
    Steps(1);
    const glm::vec2 half = canvas->Fit().size * 0.5f;
    ExpectNear(OnCanvas(*canvas, corner), {half.x - 100, half.y - 100, 100, 100});
}

TEST_P(RectTransformTest, ASafeAreaKeepsItsContentClearOfTheNotch) {
    RectTransform& safe = Box("Safe", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& area = safe.GetNode().AddComponent<SafeArea>();
    const glm::ivec2 screen = Canvas::ScreenSize();
    const int notch = screen.y / 20;
    Canvas::SetSafeArea({0, 0, screen.x, screen.y - notch});
    area.Apply();
    const glm::vec2 half = canvas->Fit().size * 0.5f;
    const float notchUnits = float(notch) / canvas->Fit().scale;
    ExpectNear(OnCanvas(*canvas, safe), {-half.x, -half.y, half.x * 2, half.y * 2 - notchUnits});
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, RectTransformTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(768, 1024)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

class RectPlacementTest : public InterfaceFixture {};

TEST_F(RectPlacementTest, MovingTheNodeItselfMovesItsAnchoredPosition) {
    RectTransform& sprite = Box("Sprite", {0, 1}, {100, -100}, {80, 80});
    // A tween or a fly-out moves the node, not the rectangle.
    sprite.GetNode().SetLocalPosition(sprite.GetNode().LocalPosition() + glm::vec3(5, -7, 0));
    EXPECT_EQ(sprite.AnchoredPosition(), glm::vec2(105, -107));
    // A later size change keeps the moved place.
    sprite.SetSizeDelta({90, 90});
    EXPECT_EQ(sprite.AnchoredPosition(), glm::vec2(105, -107));
}

class RectContentTest : public InterfaceFixture {
protected:
    RectContentTest() { Content::SetSource(MemorySource(files)); }
    ~RectContentTest() override { Content::SetSource(Content::FolderSource(".")); }

    std::map<std::string, std::string> files;
};

TEST_F(RectContentTest, ANodesPositionInContentIsItsAnchoredPositionAlsoWhenOverridden) {
    files["templates/Card.xml"] = R"xml(<Template name="Card" size="400 300">
  <RectTransform/>
  <Node name="Play" anchor="0.5 0" size="300 110" position="0 20">
    <Image/>
  </Node>
</Template>)xml";
    files["templates/BigCard.xml"] = R"xml(<Template name="BigCard" base="Card">
  <Node name="Play" position="0 40"/>
</Template>)xml";
    Node* card = Scenes::InstantiateTemplate("BigCard", &canvas->GetNode());
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(TakeErrors(), std::vector<std::string>{});
    auto* play = RectTransform::Of(*card->FindChild("Play"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->AnchoredPosition(), glm::vec2(0, 40));
    // 40 above the card's bottom edge, which is 150 below its centre.
    EXPECT_EQ(glm::vec2(play->GetNode().LocalPosition()), glm::vec2(0, -150 + 40));
    EXPECT_EQ(play->Size(), glm::vec2(300, 110));
}

} // namespace
} // namespace engine
