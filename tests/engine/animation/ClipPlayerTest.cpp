/*
 * Drives a ClipPlayer on a root node with hand-written clips and checks the poses, calls and play
 * state that follow. Tracks pose the child Body, while events reach the probe on the root, so the
 * tests read movement from one node and calls from the other. Steps advances time by 0.1 s a
 * frame, and the expected values are counted from that. The last two tests need no player: they
 * parse clips directly and check event lookup and the reports for faulty text.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationProbe.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/EngineFixture.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::AnimationProbe;
using testing::EngineFixture;
using Calls = std::vector<std::string>;

constexpr float CLOSE = 1e-3f;

// Fails the test and shows the text if parsing gives null. A clip without a name attribute is
// named after the file in its path, so with the default path it is called Clip.
std::shared_ptr<Clip> ClipFrom(std::string_view text, std::string_view path = "clips/test/Clip.xml") {
    auto clip = Clip::Parse(text, path);
    EXPECT_TRUE(clip) << text;
    return clip;
}

// Body moves from 0 to 10 on x over a second.
std::shared_ptr<Clip> Slide(std::string_view wrap = "once") {
    // Each event passes its own time in tenths of a second, so the recorded calls show which event
    // came and in what order.
    return ClipFrom(fmt::format(R"(<Clip name="Slide" wrap="{}">
        <Track path="Body" channel="position"><Key t="0" v="0 0 0"/><Key t="1" v="10 0 0"/></Track>
        <Event t="0.2" call="OnState" int="2"/>
        <Event t="0.8" call="OnState" int="8"/>
    </Clip>)",
                                wrap));
}

class ClipPlayerTest : public EngineFixture {
protected:
    ClipPlayerTest()
        : root(scene.AddRoot("Dialog")),
          body(root.AddChild("Body")),
          receiver(root.AddComponent<AnimationProbe>()),
          target(body.AddComponent<AnimationProbe>()),
          player(root.AddComponent<ClipPlayer>()) {
        Steps(1); // the engine's first frame lasts no time
    }

    float X() const { return body.LocalPosition().x; }

    // The constructor's initializers run in the order of these declarations: the scene must come
    // before its nodes, and the nodes before the components added to them. The references dangle
    // once a test destroys what they refer to.
    Scene scene{"Clips"};
    Node& root;
    Node& body;
    AnimationProbe& receiver;
    AnimationProbe& target;
    ClipPlayer& player;
};

TEST_F(ClipPlayerTest, AHandWrittenClipDrivesTransformsAndDescribedFieldsAndCallsItsEvents) {
    player.AddClip(ClipFrom(R"(<Clip length="1">
        <Track path="Body" channel="position"><Key t="0" v="0 0 0"/><Key t="1" v="10 0 0"/></Track>
        <Track path="Body" channel="scale" interpolation="smooth"><Key t="0" v="1 1 1"/><Key t="1" v="3 3 3"/></Track>
        <Track path="Body" field="AnimationProbe.alpha"><Key t="0" v="0"/><Key t="1" v="1"/></Track>
        <Track path="Body" field="AnimationProbe.tint" interpolation="step">
          <Key t="0" v="1 0 0 1"/>
          <Key t="0.5" v="0 1 0 1"/>
        </Track>
        <Track path="Body" field="AnimationProbe.count"><Key t="0" v="0"/><Key t="1" v="4"/></Track>
        <Event t="0.25" call="OnState" int="6"/>
        <Event t="0.3" call="Screenshake" float="1.5"/>
        <Event t="0.35" call="Say" text="hello"/>
        <Event t="1" call="OnAction"/>
    </Clip>)"));
    ASSERT_TRUE(player.Play("Clip"));
    // Half way, at 0.5 s: x is 5, the scale 1 + 2 * 0.5 = 2, alpha 0.5 and the count 4 * 0.5 = 2.
    // The stepped tint has just reached its second key.
    Steps(5);
    EXPECT_NEAR(X(), 5, CLOSE);
    EXPECT_NEAR(body.LocalScale().x, 2, CLOSE); // smooth through flat ends is symmetric
    EXPECT_NEAR(target.alpha, 0.5f, CLOSE);
    EXPECT_GE(target.alphaWrites, 5); // through the setter, once a frame
    EXPECT_EQ(target.tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(target.count, 2);
    EXPECT_EQ(receiver.TakeCalls(), (Calls{"OnState 6", "Screenshake 1.50", "Say hello"}));
    EXPECT_TRUE(target.TakeCalls().empty()); // events go to the player's own node
    // The last event lies on the clip's very end, so it has to be called in the same frame that
    // ends the play.
    Steps(5);
    EXPECT_EQ(receiver.TakeCalls(), Calls{"OnAction"});
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(X(), 10); // the last pose stays; the state rewinds
    EXPECT_FLOAT_EQ(player.State("Clip")->Time(), 0);
}

TEST_F(ClipPlayerTest, EventsFireWhenAFrameLandsOnTheEndOrJumpsPastSeveral) {
    // Two frames of 0.1 land exactly on 0.2.
    player.AddClip(ClipFrom(R"(<Clip name="Land"><Event t="0.2" call="OnState" int="1"/></Clip>)"));
    // With no length given, the clip is as long as its last event, 0.05 s. One frame runs past the
    // end, and all four calls must come in order, the one at time 0 included.
    player.AddClip(ClipFrom(R"(<Clip name="Jump">
        <Event t="0" call="OnState" int="0"/>
        <Event t="0.01" call="OnState" int="1"/>
        <Event t="0.02" call="OnState" int="2"/>
        <Event t="0.05" call="OnAction"/>
    </Clip>)"));
    // A frame covers two and a half loops of this clip, and the event is due once in each loop
    // that reaches it, not once a frame.
    player.AddClip(
        ClipFrom(R"(<Clip name="Spin" length="0.04" wrap="loop"><Event t="0.01" call="Say" text="tick"/></Clip>)"));
    player.Play("Land");
    Steps(2);
    EXPECT_EQ(receiver.TakeCalls(), Calls{"OnState 1"});
    EXPECT_FALSE(player.IsPlaying());

    player.Play("Jump");
    Steps(1);
    EXPECT_EQ(receiver.TakeCalls(), (Calls{"OnState 0", "OnState 1", "OnState 2", "OnAction"}));

    player.Play("Spin");
    Steps(1);
    EXPECT_EQ(receiver.TakeCalls(), (Calls{"Say tick", "Say tick", "Say tick"})); // at 0.01, 0.05 and 0.09
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, WrapModesAndSignedSpeed) {
    struct Case {
        std::string_view wrap;
        // Where x stands after 15 frames, 1.5 s into a slide of one second.
        float atOneAndHalf;
        bool stillPlaying;
    };
    // The loop is half way through its second pass and the ping-pong half way back, so both read
    // 5. Once and clamp both hold 10, but clamp still counts as playing.
    for (const Case& c :
         {Case{"once", 10, false}, Case{"loop", 5, true}, Case{"pingpong", 5, true}, Case{"clamp", 10, true}}) {
        // Every round's clip is named Slide, so Play has to find the one added last.
        player.AddClip(Slide(c.wrap));
        player.Play("Slide");
        Steps(15);
        EXPECT_NEAR(X(), c.atOneAndHalf, CLOSE) << c.wrap;
        EXPECT_EQ(player.IsPlaying(), c.stillPlaying) << c.wrap;
        // Stop rewinds the state, and taking the calls discards this round's events, so the next
        // round starts from zero with an empty list.
        player.Stop();
        receiver.TakeCalls();
    }

    // Backwards from the end: the events come in reverse, and a clip played once stops at its start.
    player.AddClip(Slide());
    ClipState& state = *player.State("Slide");
    // Play keeps the state's time, so moving it to the end first is what lets the backward run
    // start at x = 10.
    state.SetTime(1);
    state.SetSpeed(-1);
    player.Play("Slide");
    Steps(5);
    EXPECT_NEAR(X(), 5, CLOSE);
    EXPECT_EQ(receiver.TakeCalls(), Calls{"OnState 8"});
    Steps(5);
    EXPECT_NEAR(X(), 0, CLOSE);
    EXPECT_EQ(receiver.TakeCalls(), Calls{"OnState 2"});
    EXPECT_FALSE(player.IsPlaying());

    // Ping-pong turns once at each end.
    player.AddClip(Slide("pingpong"));
    // Undoes the -1 set above, in case the state of this name has kept it.
    player.State("Slide")->SetSpeed(1);
    player.Play("Slide");
    // Two seconds are one trip there and back: the events come at 0.2 and 0.8 s going out, then at
    // 1.2 and 1.8 s on the return.
    Steps(20);
    EXPECT_EQ(receiver.TakeCalls(), (Calls{"OnState 2", "OnState 8", "OnState 8", "OnState 2"}));
}

TEST_F(ClipPlayerTest, PlayKeepsTimeStopRewindsQueueWaitsAndSampleShowsAPose) {
    player.AddClip(Slide());
    player.AddClip(ClipFrom(R"(<Clip name="Grow">
        <Track path="Body" channel="scale"><Key t="0" v="1 1 1"/><Key t="0.3" v="2 2 2"/></Track>
    </Clip>)"));
    EXPECT_EQ(player.StateCount(), 2u);
    EXPECT_EQ(player.StateAt(0)->Name(), "Slide");
    EXPECT_EQ(player.StateAt(2), nullptr);

    player.Play("Slide");
    Steps(3);
    // Disabling the state holds its time: the next three frames do not count, so x is 4 after 3 +
    // 1 played frames.
    player.State("Slide")->SetEnabled(false);
    Steps(3);
    player.Play("Slide"); // from where it was stopped
    Steps(1);
    EXPECT_NEAR(X(), 4, CLOSE);

    // Slide stands at 0.4 s, so six more frames finish it and the seventh starts Grow. Until then
    // Grow is queued but not playing.
    EXPECT_TRUE(player.Queue("Grow"));
    EXPECT_FALSE(player.IsPlaying("Grow"));
    Steps(7); // Slide ends at 1 s; Grow starts in the frame after
    EXPECT_TRUE(player.IsPlaying("Grow"));
    Steps(4);
    EXPECT_NEAR(body.LocalScale().x, 2, CLOSE);
    EXPECT_FALSE(player.IsPlaying());

    player.Play("Slide");
    Steps(2);
    player.Stop();
    EXPECT_FLOAT_EQ(player.State("Slide")->Time(), 0);
    // Poses Body for 0.5 s at once, with no frame stepped and nothing left playing.
    player.Sample("Slide", 0.5f);
    EXPECT_NEAR(X(), 5, CLOSE);
    EXPECT_FALSE(player.IsPlaying());

    // Show the first frame of the default clip and stand still.
    player.SetDefaultClip("Grow");
    player.Play();
    // Sampling at time 0 applies the first key straight away, and Stop keeps the clip from moving
    // on. The scale goes from 2 back to 1 without a frame passing.
    player.DefaultState()->SetNormalizedTime(0);
    player.Sample();
    player.Stop();
    EXPECT_NEAR(body.LocalScale().x, 1, CLOSE);
    EXPECT_FALSE(player.Play("Missing"));
}

TEST_F(ClipPlayerTest, AnEventMayDestroyThePlayersNode) {
    // The first event destroys the root and the player with it. The second is due in the same
    // frame and the third in the next, and neither may be called any more.
    player.AddClip(ClipFrom(R"(<Clip name="Vanish">
        <Track path="Body" channel="position"><Key t="0" v="0 0 0"/><Key t="1" v="10 0 0"/></Track>
        <Event t="0.1" call="OnAction"/>
        <Event t="0.1" call="Say" text="too late"/>
        <Event t="0.15" call="Say" text="too late"/>
    </Clip>)"));
    Calls heard;
    // The probe goes down with the node, so its own list can't be read afterwards; this one
    // belongs to the test.
    receiver.journal = &heard;
    receiver.onAction = [](AnimationProbe& probe) { probe.GetNode().Destroy(); };
    player.Play("Vanish");
    Steps(3);
    EXPECT_EQ(heard, Calls{"OnAction"});
    EXPECT_EQ(scene.Roots().size(), 0u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ClipPlayerTest, AnEventMayDestroyThePlayerAlone) {
    player.AddClip(Slide());
    // Just the player component goes here. The root and its probe remain, so the calls can still
    // be read from the probe, and the event at 0.2 s must stay silent.
    receiver.onAction = [this](AnimationProbe&) { player.Destroy(); };
    player.AddClip(
        ClipFrom(R"(<Clip name="Quit"><Event t="0.1" call="OnAction"/><Event t="0.2" call="Say" text="no"/></Clip>)"));
    player.Play("Quit");
    Steps(4);
    EXPECT_EQ(receiver.TakeCalls(), Calls{"OnAction"});
    EXPECT_EQ(root.GetComponent<ClipPlayer>(), nullptr);
}

TEST(Clip, EventsAreFoundByNameValueAndTime) {
    // Neither name nor length is given: the name comes from the file, and the length from the
    // latest event, at 0.5 s, although that one is written first.
    auto clip = Clip::Parse(R"(<Clip>
        <Event t="0.5" call="OnState" int="7"/>
        <Event t="0.2" call="OnState" int="6"/>
        <Event t="0.4" call="OnState" int="6"/>
        <Event t="0.3" call="Screenshake" float="2"/>
    </Clip>)",
                            "clips/items/Bomb.xml");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Bomb");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_FLOAT_EQ(clip->EventTime("OnState", 6), 0.2f); // the earlier of two
    // No event carries the value 9. The answer is -1 because 0 would be a valid event time.
    EXPECT_FLOAT_EQ(clip->EventTime("OnState", 9), -1);
    EXPECT_FLOAT_EQ(clip->FindEvent("Screenshake")->Float(), 2);
    ASSERT_TRUE(clip->FindEventBetween("Screenshake", 0.3f, 0.3f)); // both ends count
    EXPECT_FALSE(clip->FindEventBetween("Screenshake", 0.31f, 1));
    EXPECT_EQ(clip->FindEvent("Missing"), nullptr);
}

TEST(Clip, AFaultyFileIsReportedWithItsLine) {
    std::vector<std::string> logged;
    const auto previous = SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    SetLogQuiet(true);
    struct Case {
        std::string_view text;
        std::string_view report;
    };
    for (const Case& c : {
             Case{"<Clip>\n<Track channel=\"size\"><Key t=\"0\" v=\"1\"/></Track></Clip>", "x.xml:2: unknown channel"},
             Case{"<Clip>\n\n<Track field=\"alpha\"><Key t=\"0\" v=\"1\"/></Track></Clip>", "x.xml:3: a field is"},
             Case{"<Clip>\n<Track channel=\"position\">\n<Key t=\"0\" v=\"1 2\"/></Track></Clip>",
                  "x.xml:3: this track's keys hold 3 values"},
             Case{"<Clip>\n<Event t=\"zero\" call=\"OnAction\"/></Clip>", "x.xml:2: 't' needs a number"},
             Case{"<Clip>\n<Event t=\"0\" call=\"Go\" int=\"1\" text=\"a\"/></Clip>", "x.xml:2: an event takes"},
             Case{"<Clip>\n<Event t=\"0\"", "x.xml:2:"},
         }) {
        logged.clear();
        EXPECT_EQ(Clip::Parse(c.text, "x.xml"), nullptr) << c.text;
        ASSERT_EQ(logged.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the logged line begins with the expected report.
        EXPECT_EQ(logged[0].rfind(c.report, 0), 0u) << logged[0];
    }
    SetLogSink(previous);
}

} // namespace
} // namespace engine
