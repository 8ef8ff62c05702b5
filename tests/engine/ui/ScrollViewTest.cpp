#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using namespace engine::testing;

class ScrollViewTest : public InterfaceFixture {
protected:
    ScrollViewTest() {
        RectTransform& window = Panel("Window", {0.5f, 0.5f}, {0, 0}, {400, 400});
        scroll = &window.GetNode().AddComponent<ScrollView>();
        content = &Box("Content", {0.5f, 1}, {0, 0}, {400, 2000}, &window.GetNode());
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
    }
    /// A quick upward swipe over `distance` units in `frames` frames, then a release.
    void Flick(float distance, int frames) {
        Press({0, -150});
        for (int i = 1; i <= frames; ++i) {
            MoveTo({0, -150 + distance * float(i) / float(frames)});
            scroll->Step(FRAME);
        }
        Release({0, -150 + distance});
    }
    /// Steps until the motion ends; the number of frames it took.
    int Settle(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            scroll->Step(FRAME);
            if (scroll->Velocity() == glm::vec2(0)) return frame;
        }
        return -1;
    }
    float Top() { return content->AnchoredPosition().y; }

    static constexpr float FRAME = 1.0f / 60;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, AFlickCoastsSlowsDownAndComesToRest) {
    Flick(300, 5);
    const float released = Top();
    EXPECT_NEAR(released, 300, 0.01f);
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 1000);

    scroll->Step(1); // one second keeps 13.5% of the speed
    EXPECT_NEAR(scroll->Velocity().y, speed * 0.135f, 0.5f);
    EXPECT_GT(Top(), released);
    const int frames = Settle(60 * 20);
    ASSERT_GT(frames, 0) << "the content never stopped";
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
    // At rest, inside the content's travel.
    EXPECT_GE(Top(), 0);
    EXPECT_LE(Top(), 1600);
    const float rest = Top();
    scroll->Step(FRAME);
    EXPECT_EQ(Top(), rest);
}

TEST_F(ScrollViewTest, PullingPastAnEndStretchesLessThanTheFingerAndSpringsBack) {
    Press({0, 0});
    MoveTo({0, -200}); // pulls the top of the content down into the window
    EXPECT_LT(Top(), 0);
    EXPECT_GT(Top(), -200 * 0.5f);
    Release({0, -200});
    ASSERT_GT(Settle(120), 0);
    EXPECT_NEAR(Top(), 0, 0.5f);

    // Clamped, it cannot be pulled at all.
    scroll->SetMovement(MovementType::CLAMPED);
    content->SetAnchoredPosition({0, 0});
    Flick(-300, 3);
    ASSERT_GT(Settle(120), 0);
    EXPECT_EQ(Top(), 0);
}

TEST_F(ScrollViewTest, TheNormalisedPositionRunsFromTheBottomEndToTheTopEnd) {
    EXPECT_NEAR(scroll->NormalizedPosition(1), 1, 1e-4f);
    scroll->SetNormalizedPosition(0, 1);
    EXPECT_NEAR(Top(), 1600, 0.01f);
    scroll->SetNormalizedPosition(0.25f, 1);
    EXPECT_NEAR(Top(), 1200, 0.01f);
}

} // namespace
} // namespace engine
