#include "CanyonScene.h"
#include "RenderTest.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadowMap.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

class CanyonLookTest : public SceneRenderTest {
protected:
    static constexpr glm::ivec2 PHONE{540, 960};
    static constexpr int MOST_DRAWS = 150;
};

// Every point of the rail shows the canyon lit, shaded and hazy, within the draw budget of a phone at high quality.
TEST_F(CanyonLookTest, EveryRailPointDrawsTheCanyonWithinItsBudget) {
    ASSERT_TRUE(resources::MountContent());
    testing::LogRecorder log;
    CanyonScene canyon;
    if (!resources::Exists("models/canyon/terrain.glb")) GTEST_SKIP() << "the canyon's models are not built";
    ASSERT_TRUE(canyon.Ready());
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
    ASSERT_EQ(canyon.RailPoints(), 12);

    auto target = RenderTexture::Create(PHONE);
    ASSERT_TRUE(target);
    canyon.camera->SetTarget(target.get());
    ShadowMap::SetQuality(ShadowQuality::HARD);
    int underSky = 0;
    for (int point = 0; point < canyon.RailPoints(); ++point) {
        canyon.LookFrom(point);
        Graphics::BeginFrame();
        RenderSystem::RenderFrame();
        const int draws = Graphics::DrawCalls();
        Graphics::SetTarget(target.get());
        const Picture picture = Graphics::ReadPixels();
        Graphics::SetTarget(nullptr);
        const std::string name = canyon.rail->Child(static_cast<std::size_t>(point))->Name();
        Keep(picture, "canyon_" + name);
        EXPECT_LE(draws, MOST_DRAWS) << name;
        // The sky's blue somewhere along the top, above the cliffs, where the view does not look down onto its
        // place (many look down, so that the place and Orrin stand clear of the dialogue below them); the valley's
        // greens and browns below; never the clear colour or black.
        bool sky = false;
        for (int x = 0; x < PHONE.x; x += 16) {
            const Rgba top = At(picture, x, PHONE.y - 4);
            sky = sky || top[2] > top[0];
        }
        if (sky) ++underSky;
        int dark = 0;
        for (int y = 0; y < PHONE.y; y += 16)
            for (int x = 0; x < PHONE.x; x += 16) {
                const Rgba pixel = At(picture, x, y);
                if (pixel[0] + pixel[1] + pixel[2] < 30) ++dark;
            }
        EXPECT_EQ(dark, 0) << name;
    }
    EXPECT_GE(underSky, canyon.RailPoints() / 2) << "half the rail shows the valley under its sky";
    canyon.camera->SetTarget(nullptr);
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

} // namespace
} // namespace engine::test
