// The model's action queue: items one at a time, each with its waits, and instant ones within the same frame.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Model.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace brindlemoor {
namespace {

// Runs a Model's action queue in a headless engine with frames of fixed length and checks when its
// items run. Items push their tag and frame number into a list the fixture keeps; the tests step
// the engine by hand, then read that list and HasActions. Waits given in seconds thus become frame
// counts, at 60 frames to the second.
constexpr double FRAME = 1.0 / 60;

class ActionQueue : public ::testing::Test {
protected:
    ActionQueue() {
        model = &engine::Scenes::Create("Queue").AddRoot("Model").AddComponent<Model>();
        engine.Step();
    }

    /// An item that notes its tag, with the frame it ran in.
    std::shared_ptr<ActionItem> Item(std::string tag, float before = 0, float after = 0, bool instant = false) {
        // The callback reads the tag from the item, because the parameter itself is moved into it.
        return std::make_shared<ActionItem>(
            before, [this](ActionItem& item) { ran.push_back({item.tag, engine::Time::FrameCount()}); }, after,
            ActionItem::Condition{}, std::move(tag), instant);
    }

    struct Ran {
        std::string tag;
        std::int64_t frame;
    };

    // Built before the constructor's body runs, which needs it to create the scene and to step.
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = FRAME}};
    Model* model = nullptr;
    std::vector<Ran> ran;
};

TEST_F(ActionQueue, InstantItemsRunBeforeAddActionReturnsAndTogether) {
    model->AddAction(std::make_shared<ActionItem>(
        0,
        [this](ActionItem& item) {
            ran.push_back({item.tag, engine::Time::FrameCount()});
            // Added from inside a run that began within AddAction: it joins the same run.
            model->AddAction(Item("second", 0, 0, true));
        },
        0, ActionItem::Condition{}, "first", true));
    // No step has passed since the outer AddAction, so both items ran inside that call.
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].tag, "first");
    EXPECT_EQ(ran[1].tag, "second");
    EXPECT_FALSE(model->HasActions());
}

TEST_F(ActionQueue, APlainItemTakesOneFrameAndTheNextWaitsForIt) {
    model->AddAction(Item("a"));
    model->AddAction(Item("b"));
    // An idle queue runs a plain item inside AddAction; "b" has to wait because "a" still holds
    // this frame.
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_TRUE(model->HasActions());
    engine.Step();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].frame, ran[0].frame + 1);
    engine.Step();
    EXPECT_FALSE(model->HasActions());
}

TEST_F(ActionQueue, WaitsBeforeAndAfterDelayTheActionAndTheItemAfterIt) {
    const std::int64_t added = engine::Time::FrameCount();
    model->AddAction(Item("a", 0.5f, 0.25f));
    model->AddAction(Item("b"));
    for (int frame = 0; frame < 120; ++frame) engine.Step();
    ASSERT_EQ(ran.size(), 2u);
    // At 60 frames a second 0.5 s is 30 frames and 0.25 s is 15, with one frame of tolerance
    // either way.
    EXPECT_NEAR(static_cast<double>(ran[0].frame - added), 30, 1);
    EXPECT_NEAR(static_cast<double>(ran[1].frame - ran[0].frame), 15, 1);
}

TEST_F(ActionQueue, AnItemThatClearsRunningLetsTheNextOneGo) {
    // The test keeps its own pointer to the item so that it can clear the flag from outside, long
    // after the callback has returned.
    std::shared_ptr<ActionItem> first = std::make_shared<ActionItem>(0, [&](ActionItem& item) {
        item.running = true;
        ran.push_back({"first", engine::Time::FrameCount()});
    });
    model->AddAction(first);
    model->AddAction(Item("second"));
    for (int frame = 0; frame < 180; ++frame) engine.Step();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(model->HasActions());
    first->running = false;
    engine.Step(), engine.Step();
    ASSERT_EQ(ran.size(), 2u);
    // The 180 frames spent blocked plus one: the second item runs on the first step after the flag
    // is cleared.
    EXPECT_EQ(ran[1].frame - ran[0].frame, 181);
}

TEST_F(ActionQueue, HasActionsHoldsThroughTheLastWaitAfter) {
    model->AddAction(Item("only", 0, 1.0f));
    // 50 frames are about 0.83 s, still inside the wait of 1 s; the 20 below bring it to about
    // 1.17 s, past its end.
    for (int frame = 0; frame < 50; ++frame) engine.Step();
    EXPECT_TRUE(model->HasActions());
    for (int frame = 0; frame < 20; ++frame) engine.Step();
    EXPECT_FALSE(model->HasActions());
}

TEST_F(ActionQueue, ANewWorldDropsABusyQueueAndTheNextItemRuns) {
    // Nothing clears this flag, so the item holds the queue and "stale" stays behind it.
    model->AddAction(std::make_shared<ActionItem>(0, [](ActionItem& item) { item.running = true; }));
    model->AddAction(Item("stale"));
    engine.Step();
    ASSERT_TRUE(model->HasActions());

    model->WorldLoaded();
    EXPECT_FALSE(model->HasActions());
    model->AddAction(Item("fresh"));
    // The single entry also shows that "stale" was dropped, not merely delayed.
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].tag, "fresh");
}

TEST(ActionItemWaits, ZeroOrLessMakesNoWait) {
    const ActionItem none(0, {}, -1);
    EXPECT_FALSE(none.waitBefore);
    EXPECT_FALSE(none.waitAfter);
    const ActionItem both(0.5f, {}, 2);
    EXPECT_EQ(both.waitBefore, 0.5f);
    EXPECT_EQ(both.waitAfter, 2.0f);
}

} // namespace
} // namespace brindlemoor
