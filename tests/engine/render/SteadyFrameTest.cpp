#include "MovingSpritesScene.h"
#include "RenderTest.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/AllocationCounter.h"
#include "engine/text/TestFonts.h"

namespace engine::test {
namespace {

/// The engine's own window, offscreen, drawn by the renderer as the game is.
class SteadyFrameTest : public ::testing::Test {
protected:
    SteadyFrameTest() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

// The busiest screen the game shows, once warm, draws in a handful of calls and allocates nothing: neither the frame
// as a whole (tweens, placement, the phases) nor its drawing.
TEST_F(SteadyFrameTest, AThousandTweenedSpritesAndFiftyLabelsTakeFewCallsAndNoAllocation) {
    auto fonts = MakeFontSet(1024);
    Engine engine(EngineOptions{.fixedFrameSeconds = 1.0 / 60, .seed = 3});
    ASSERT_TRUE(engine.Ready());
    // The drawing phase, counted from just before the renderer to just after it.
    static std::size_t drawing = 0;
    static std::size_t mark = 0;
    engine.AddPhaseHandler(Phase::DRAW, [] { mark = Allocations(); });
    RenderSystem::Install(engine);
    ASSERT_TRUE(Graphics::Started());
    engine.AddPhaseHandler(Phase::DRAW, [] { drawing += Allocations() - mark; });
    MovingSpritesScene scene(*fonts);
    for (int frame = 0; frame < 5; ++frame) engine.Step();
    const Picture before = Graphics::ReadPixels();

    drawing = 0;
    const std::size_t frames = Allocations();
    int most = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
        most = std::max(most, Graphics::DrawCalls());
    }
    EXPECT_EQ(Allocations() - frames, 0u);
    EXPECT_EQ(drawing, 0u);
    EXPECT_LE(most, 10);
    EXPECT_EQ(most, 2); // the sprites' page, and the glyphs' page in both looks

    // And the frames moved: the tweens reached the screen.
    const Picture after = Graphics::ReadPixels();
    Keep(after, "moving-sprites");
    EXPECT_NE(before.pixels, after.pixels);
}

} // namespace
} // namespace engine::test
