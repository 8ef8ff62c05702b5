#include "RenderTest.h"
#include "engine/core/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Content.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

/// A 16 x 16 page in four quarters: red top-left, blue top-right, green bottom-left, white bottom-right.
Picture Quarters() {
    return TestContent::Paint({16, 16}, [](int x, int y) {
        if (y < 8) return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        return x < 8 ? Rgba{0, 255, 0, 255} : Rgba{255, 255, 255, 255};
    });
}

constexpr std::string_view QUARTERS_JSON = R"({"scale": 2, "pages": ["quarters_0.png"], "sprites": {
  "green": {"page": 0, "rect": [0, 8, 8, 8], "size": [4, 4], "pivot": [0, 0], "border": [1, 1, 1, 1]},
  "top": {"page": 0, "rect": [0, 0, 16, 8], "size": [100, 50], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}
}})";

class SpriteRendererTest : public FlatSceneRenderTest {
protected:
    SpriteRendererTest() {
        content.Write("atlases/quarters.json", QUARTERS_JSON);
        content.Write("atlases/quarters_0.png", Quarters());
        content.Mount();
        RegisterRenderAssets();
    }

    SpriteRenderer& AddSprite(std::shared_ptr<Sprite> sprite) {
        auto& renderer = Add("Sprite").AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    TestContent content;
};

TEST_F(SpriteRendererTest, SpritesComeFromTheirAtlasPages) {
    auto green = Assets::Load<Sprite>("quarters/green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->name, "quarters/green");
    EXPECT_EQ(green->size, glm::vec2(4, 4));
    EXPECT_EQ(green->border, glm::vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(green->pixelsPerUnit, 2);
    // Rects count from the top of the page; v grows down it, so the sprite's bottom-left is v 1.
    EXPECT_EQ(green->uv, glm::vec4(0, 1, 0.5f, 0.5f));

    auto& renderer = AddSprite(Sprites::Find("quarters/top"));
    renderer.GetNode().SetLocalPosition({0, 0.5f, 0});
    RenderSystem::RenderFrame();
    const Picture picture = Graphics::ReadPixels();
    Keep(picture, "atlas-sprite");
    // 100 x 50 units are 0.75 x 0.37 world units, centred on the node.
    EXPECT_EQ(Under(picture, {-0.3f, 0.5f, 0}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Under(picture, {0.3f, 0.5f, 0}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Under(picture, {0.6f, 0.5f, 0}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Under(picture, {0, 0.8f, 0}), (Rgba{0, 0, 0, 255}));

    renderer.SetFlipX(true);
    RenderSystem::RenderFrame();
    const Picture flipped = Graphics::ReadPixels();
    EXPECT_EQ(Under(flipped, {-0.3f, 0.5f, 0}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Under(flipped, {0.3f, 0.5f, 0}), (Rgba{255, 0, 0, 255}));
}

TEST_F(SpriteRendererTest, TintsMultiplyAndAdd) {
    auto& renderer = AddSprite(Sprite::FromTexture(Solid({200, 100, 40, 255}), 0.04f));
    const struct {
        Color color;
        Color addColor;
        Rgba expected;
    } cases[] = {
        {Color::White(), Color::Black(), {200, 100, 40, 255}},
        {{0.5f, 1, 0.25f, 1}, Color::Black(), {100, 100, 10, 255}},
        {Color::White(), {0.2f, 0.4f, 0, 1}, {251, 202, 40, 255}},
        {{1, 1, 1, 0.5f}, Color::Black(), {100, 50, 20, 255}}, // half faded over black
        {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f}, {228, 178, 148, 255}},
    };
    for (const auto& test : cases) {
        renderer.SetColor(test.color);
        renderer.SetAddColor(test.addColor);
        RenderSystem::RenderFrame();
        EXPECT_TRUE(Near(Under(Graphics::ReadPixels(), {0, 0, 0}), test.expected))
            << test.expected[0] << " " << test.expected[1] << " " << test.expected[2];
    }
}

// A small screen is given the page at the largest level it can show, and a screen grown past it the whole page
// again, in the very texture that the sprites already hold.
TEST_F(SpriteRendererTest, APageIsAsLargeAsTheScreenShowsAndGrowsWithTheScreen) {
    struct ScreenDetail {
        ~ScreenDetail() { Sprites::SetScreenPixelsPerUnit(0); }
    } restore;
    Sprites::SetScreenPixelsPerUnit(0.5f); // a quarter of the page's 2 pixels a unit: halved once, and no more
    auto top = Sprites::Find("quarters/top");
    ASSERT_TRUE(top && top->texture);
    const auto page = top->texture;
    EXPECT_EQ(page->Size(), glm::ivec2(8, 8));
    EXPECT_EQ(top->uv, glm::vec4(0, 0.5f, 1, 0));

    auto& renderer = AddSprite(top);
    renderer.GetNode().SetLocalPosition({0, 0.5f, 0});
    for (const float screen : {0.5f, 1.5f}) {
        Sprites::SetScreenPixelsPerUnit(screen);
        RenderSystem::RenderFrame();
        const Picture picture = Graphics::ReadPixels();
        EXPECT_EQ(Under(picture, {-0.3f, 0.5f, 0}), (Rgba{255, 0, 0, 255})) << screen;
        EXPECT_EQ(Under(picture, {0.3f, 0.5f, 0}), (Rgba{0, 0, 255, 255})) << screen;
    }
    EXPECT_EQ(Sprites::Find("quarters/top")->texture, page);
    EXPECT_EQ(page->Size(), glm::ivec2(16, 16));
    // A smaller screen keeps what is there.
    Sprites::SetScreenPixelsPerUnit(0.5f);
    EXPECT_EQ(page->Size(), glm::ivec2(16, 16));
}

// Between scenes, a page that the frame without a scene did not draw gives its picture back to the device, and the
// sprites that still hold it draw it as before once something draws them again; what stays on screen across the
// change keeps its page.
TEST_F(SpriteRendererTest, APageThatNoSceneDrawsLeavesTheDeviceUntilItIsDrawnAgain) {
    content.Write("atlases/kept.json", QUARTERS_JSON);
    content.Write("atlases/kept_0.png", Quarters());
    content.Write("scenes/Next.xml", "<Scene/>");
    Content::SetSource(Content::ResourcesSource());
    const int drawing = engine.AddPhaseHandler(Phase::DRAW, [] { RenderSystem::RenderFrame(); });
    Scenes::KeepAcrossLoads(camera->GetNode());
    auto& header = AddSprite(Sprites::Find("kept/green"));
    header.GetNode().SetLocalPosition({-0.9f, -0.9f, 0});
    Scenes::KeepAcrossLoads(header.GetNode());
    AddSprite(Sprites::Find("quarters/top")).GetNode().SetLocalPosition({0, 0.5f, 0});
    const auto page = Sprites::Find("quarters/top")->texture;
    const auto keptPage = Sprites::Find("kept/green")->texture;
    engine.Step();
    const Picture before = Graphics::ReadPixels();

    const SceneLoad load = Scenes::Load("Next");
    while (!load.IsDone()) engine.Step();
    EXPECT_EQ(page->Handle(), 0u);
    EXPECT_NE(keptPage->Handle(), 0u);

    testing::LogRecorder log;
    Node& again = Scenes::Active()->AddRoot("Again");
    again.AddComponent<SpriteRenderer>().SetSprite(Sprites::Find("quarters/top"));
    again.SetLocalPosition({0, 0.5f, 0});
    engine.Step();
    EXPECT_NE(page->Handle(), 0u);
    const Picture after = Graphics::ReadPixels();
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(Under(after, {-0.3f, 0.5f, 0}), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(log.Problems().empty());
    engine.RemovePhaseHandler(drawing);
}

TEST(HalvePixels, EachSquareOfFourBecomesItsAverageRoundedToNearest) {
    // Two rows of four pixels; the second square's reds average 1.5, and halves go up.
    std::vector<std::uint8_t> pixels{
        0,   0,  0, 0,   255, 255, 255, 255, 1, 9, 0, 255, 2, 9, 0, 255, //
        255, 10, 0, 255, 0,   0,   0,   0,   1, 9, 0, 255, 2, 9, 0, 255,
    };
    HalvePixels(pixels, 4, 2);
    pixels.resize(8);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{128, 66, 64, 128, 2, 9, 0, 255}));
}

TEST_F(SpriteRendererTest, ABrokenAtlasLogsOneLineAndDrawsNothing) {
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"not JSON", "{\"pages\": ["},
        {"not an object", "[1, 2]"},
        {"no pages", R"({"sprites": {}})"},
        {"a missing page", R"({"pages": ["nowhere_0.png"], "sprites": {}})"},
        {"a page that is no picture", R"({"pages": ["bad_0.png"], "sprites": {}})"},
        {"a sprite off its page",
         R"({"pages": ["quarters_0.png"], "sprites": {"x": {"page": 0, "rect": [8, 8, 9, 8], "size": [4, 4]}}})"},
        {"a sprite on no page",
         R"({"pages": ["quarters_0.png"], "sprites": {"x": {"page": 1, "rect": [0, 0, 8, 8], "size": [4, 4]}}})"},
        {"a sprite without a size",
         R"({"pages": ["quarters_0.png"], "sprites": {"x": {"page": 0, "rect": [0, 0, 8, 8]}}})"},
    };
    content.Write("atlases/bad_0.png", "not a picture");
    auto& renderer = AddSprite(nullptr);
    int index = 0;
    for (const auto& test : cases) {
        const std::string atlas = fmt::format("broken{}", index++);
        content.Write(fmt::format("atlases/{}.json", atlas), test.json);
        testing::LogRecorder log;
        renderer.SetSprite(Sprites::Find(atlas + "/x"));
        EXPECT_FALSE(renderer.GetSprite()) << test.name;
        EXPECT_FALSE(Assets::Load<Sprite>(atlas + "/y")) << test.name;
        EXPECT_FALSE(Sprites::Find(atlas + "/x")) << test.name;
        EXPECT_EQ(log.Problems().size(), 1u) << test.name;
        RenderSystem::RenderFrame();
        EXPECT_EQ(Graphics::DrawCalls(), 0) << test.name;
    }

    // An unknown sprite of a good atlas, and an unknown atlas, are each reported once.
    testing::LogRecorder log;
    EXPECT_FALSE(Sprites::Find("quarters/nothing"));
    EXPECT_FALSE(Sprites::Find("quarters/nothing"));
    EXPECT_FALSE(Sprites::Find("nowhere/nothing"));
    EXPECT_FALSE(Sprites::Find("nowhere/nothing"));
    EXPECT_EQ(log.Problems().size(), 2u);
}

// A headless run and the content check know every sprite by its place, with no device to hold the pages.
TEST(SpriteAtlas, WithoutADeviceSpritesAreKnownByTheirPlaces) {
    ASSERT_FALSE(Graphics::Started());
    TestContent content;
    content.Write("atlases/quarters.json", QUARTERS_JSON);
    content.Write("atlases/quarters_0.png", Quarters());
    content.Write("atlases/bad.json", R"({"pages": ["bad_0.png"], "sprites": {}})");
    content.Write("atlases/bad_0.png", "not a picture");
    content.Mount();
    testing::LogRecorder log;
    auto green = Sprites::Find("quarters/green");
    ASSERT_TRUE(green);
    EXPECT_FALSE(green->texture);
    EXPECT_EQ(green->uv, glm::vec4(0, 1, 0.5f, 0.5f));
    EXPECT_FALSE(Sprites::Find("quarters/nothing"));
    EXPECT_FALSE(Sprites::Find("bad/x"));
    EXPECT_EQ(log.Problems().size(), 2u);
}

} // namespace
} // namespace engine::test
