/*
 * Plays a small clip on a headless engine with fixed frames of 0.1 seconds and checks the
 * animation helpers against it. The fixture builds a node with a routine owner and a clip player,
 * and the tests add the clip when they need it. Helpers that return a routine are started through
 * Run, which records the frame they end in. Time moves only through Steps, so positions and end
 * frames can be worked out by counting steps.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/LogWatch.h"

namespace Harrowfen::Utils {
namespace {

// Tolerance for positions reached by adding up frame times in floating point.
constexpr float CLOSE = 1e-3f;

// The node moves from 0 to 10 on x over a second; the markers sit at their times.
std::shared_ptr<engine::Clip> Slide(std::string_view wrap = "once") {
    // Two markers share the call "Mark" and the value 1, so a search has to choose between them,
    // and "Land" carries no value. The wrap mode is filled in by fmt; the rest of the text must
    // stay free of other braces.
    auto clip = engine::Clip::Parse(fmt::format(R"(<Clip name="Slide" wrap="{}">
        <Track channel="position"><Key t="0" v="0 0 0"/><Key t="1" v="10 0 0"/></Track>
        <Event t="0.25" call="Mark" int="1"/>
        <Event t="0.5" call="Mark" int="1"/>
        <Event t="0.75" call="Mark" int="2"/>
        <Event t="0.9" call="Land"/>
    </Clip>)",
                                                wrap),
                                    "clips/test/Slide.xml");
    EXPECT_TRUE(clip);
    return clip;
}

// Runs the routines and hears the clip's markers.
class Owner : public engine::Component {
public:
    // Registers the operations under the names that the clip's call attributes use. Renaming one
    // side without the other would break the match.
    static void Describe(engine::Description<Owner>& type) {
        type.Operation("Mark", &Owner::Mark);
        type.Operation("Land", &Owner::Land);
    }
    void Mark(int) {}
    void Land() {}
};

// Members are built in the order they are declared and destroyed in reverse. The scene must
// therefore stand before the three references taken from it, and the log, declared first, still
// listens while the engine shuts down.
class AnimationExtensionsTest : public ::testing::Test {
protected:
    AnimationExtensionsTest()
        : node(scene.AddRoot("Mover")),
          owner(node.AddComponent<Owner>()),
          player(node.AddComponent<engine::ClipPlayer>()) {
        engine.Step(); // the first frame lasts no time
    }

    void AddSlide(std::string_view wrap = "once") {
        player.AddClip(Slide(wrap));
        player.SetDefaultClip("Slide");
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    float X() const { return node.LocalPosition().x; }

    // Starts the routine on the owner and notes the frame it ends in.
    void Run(engine::Routine routine) {
        // -1 stands for "not ended". It is set before the start because a routine runs up to its
        // first wait at once and could otherwise have its result overwritten.
        endedAt = -1;
        owner.StartRoutine(Track(std::move(routine)));
    }
    // Wraps a routine so that its end can be seen. The routine is taken by value, which keeps it
    // in the coroutine's own frame while it is suspended.
    engine::Routine Track(engine::Routine routine) {
        co_await std::move(routine);
        endedAt = engine::Time::FrameCount();
    }

    testing::LogWatch log;
    engine::Engine engine{engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 1}};
    engine::Scene scene{"Animations"};
    engine::Node& node;
    Owner& owner;
    engine::ClipPlayer& player;
    std::int64_t endedAt = -1;
};

TEST_F(AnimationExtensionsTest, EventSearchesFindTheFirstMatchInClipOrder) {
    const auto clip = Slide();
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventTime(*clip, "Mark", 1), 0.25f);
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventTime(*clip, "Mark", 2), 0.75f);
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventTime(*clip, "Mark", 3), -1);
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventTime(*clip, "mark", 1), -1); // names are exact
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventTime(*clip, "Land", 0), 0.9f);
    // Both bounds are inclusive, so a range of no length still finds the marker at 0.5. The
    // assertion guards the dereference that follows.
    ASSERT_TRUE(AnimationExtensions::GetEventBetween(*clip, "Mark", 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventBetween(*clip, "Mark", 0.5f, 0.5f)->time, 0.5f);
    EXPECT_FLOAT_EQ(AnimationExtensions::GetEventBetween(*clip, "Mark", 0.3f, 1)->time, 0.5f);
    EXPECT_EQ(AnimationExtensions::GetEventBetween(*clip, "Land", 0, 0.8f), nullptr);
    EXPECT_FLOAT_EQ(AnimationExtensions::GetFirstEvent(*clip, "Mark")->time, 0.25f);
    EXPECT_EQ(AnimationExtensions::GetFirstEvent(*clip, "Jump"), nullptr);
    EXPECT_EQ(AnimationExtensions::GetEvent(*clip, "Mark", 2)->time, 0.75f);
}

TEST_F(AnimationExtensionsTest, StatesAreFoundByPosition) {
    EXPECT_EQ(AnimationExtensions::GetDefaultAnimationState(player), nullptr);
    AddSlide();
    ASSERT_TRUE(AnimationExtensions::GetState(player, 0));
    EXPECT_EQ(AnimationExtensions::GetState(player, 0)->Name(), "Slide");
    EXPECT_EQ(AnimationExtensions::GetState(player, 1), nullptr);
    EXPECT_EQ(AnimationExtensions::GetState(player, -1), nullptr);
    EXPECT_EQ(AnimationExtensions::GetDefaultAnimationState(player), AnimationExtensions::GetState(player, 0));
}

TEST_F(AnimationExtensionsTest, ResetShowsTheFirstFrameAndStandsStill) {
    AddSlide();
    player.Play();
    Steps(5);
    // Five frames of 0.1 seconds reach the middle of the slide, x = 5.
    EXPECT_NEAR(X(), 5, CLOSE);
    AnimationExtensions::Reset(player);
    EXPECT_NEAR(X(), 0, CLOSE);
    EXPECT_FALSE(player.IsPlaying());
    // Rewinding alone would not be enough: if the player still ran, these steps would move the
    // node to about 3.
    Steps(3);
    EXPECT_NEAR(X(), 0, CLOSE);

    engine::Node& bare = scene.AddRoot("Bare");
    AnimationExtensions::Reset(bare.AddComponent<engine::ClipPlayer>()); // no clip: nothing to show
    EXPECT_TRUE(log.Take(engine::LogLevel::WARNING).empty());
}

TEST_F(AnimationExtensionsTest, WaitingWhilePlayingEndsOnTheFirstFrameWithoutPlay) {
    const std::int64_t start = engine::Time::FrameCount();
    Run(AnimationExtensions::WhilePlaying(player));
    Steps(3);
    // With nothing playing the wait still takes one frame; it does not end inside the start.
    EXPECT_EQ(endedAt, start + 1);

    AddSlide();
    player.Play();
    const std::int64_t played = engine::Time::FrameCount();
    Run(AnimationExtensions::WhilePlaying(player));
    Steps(8);
    // The clip lasts ten frames. After eight the wait must still be running, and the bounds below
    // accept an end in frame 10 or 11, which leaves room for rounding in the summed time.
    EXPECT_EQ(endedAt, -1);
    Steps(4);
    EXPECT_GT(endedAt, played + 9);
    EXPECT_LE(endedAt, played + 11);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationExtensionsTest, PlayAndWaitPlaysALoopOnce) {
    // A looping clip does not stop by itself, so the player standing still at the end shows that
    // the routine stopped it.
    AddSlide("loop");
    Run(AnimationExtensions::PlayAndWait(player, 2));
    EXPECT_TRUE(player.IsPlaying());
    Steps(12);
    EXPECT_NE(endedAt, -1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationExtensionsTest, DelayedPlayWaitsItsSeconds) {
    AddSlide();
    player.Play();
    // Moves the node away from 0, so that the position check after the call proves the return to
    // the first frame.
    Steps(4);
    Run(AnimationExtensions::PlayDelayed(player, 0.3f, true));
    EXPECT_NEAR(X(), 0, CLOSE); // the first frame, standing still
    EXPECT_FALSE(player.IsPlaying());
    // The delay of 0.3 seconds is three frames: after two the player must still wait, and after
    // four it must play.
    Steps(2);
    EXPECT_FALSE(player.IsPlaying());
    Steps(2);
    EXPECT_TRUE(player.IsPlaying());

    // Has a length but no tracks. Its name differs from the default clip's, which shows that the
    // overload with a name plays the clip asked for.
    player.AddClip(engine::Clip::Parse(R"(<Clip name="Hop" length="1"/>)", "clips/test/Hop.xml"));
    player.Stop();
    Run(AnimationExtensions::PlayDelayed(player, std::string("Hop"), 0.2f));
    EXPECT_FALSE(player.IsPlaying());
    Steps(3);
    EXPECT_TRUE(player.IsPlaying("Hop"));
    EXPECT_FALSE(player.IsPlaying("Slide"));

    // Stopped by its owner before the delay ends, it plays nothing.
    player.Stop();
    Run(AnimationExtensions::PlayDelayed(player, std::string("Hop"), 0.2f));
    owner.StopAllRoutines();
    // Four frames are twice the delay, so a play that had survived the stop would show by now.
    Steps(4);
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
} // namespace Harrowfen::Utils
