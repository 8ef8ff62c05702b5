/*
 * Drives a StateMachine parsed from an inline XML definition and checks both what it plays and
 * which calls it makes. Tests set parameters or call Play, advance the engine in fixed frames of
 * 0.1 s, then read the lid's position, the state's normalised time and the calls gathered by the
 * probe. The clips give the lid a distinct position each, so a single coordinate tells which clips
 * are blended and in what share. TakeCalls also empties the probe's list, so each check covers
 * just the frames since the last one. The last test needs no engine: it parses faulty definitions
 * and compares the logged reports.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationProbe.h"
#include "ClipShelf.h"
#include "engine/animation/Clip.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/EngineFixture.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::AnimationProbe;
using testing::EngineFixture;
using Calls = std::vector<std::string>;

constexpr float CLOSE = 1e-3f;

// Clips that hold the lid's x at one value, or slide it, by name.
std::shared_ptr<Clip> Clips(std::string_view name) {
    // Built once, on the first call, and shared by the tests after that. Open is the one clip
    // without a loop: it slides x from 10 to 20 in 0.5 s and then holds 20, which the tests that
    // run past its end rely on.
    static const testing::ClipShelf shelf{
        {"Idle", R"(<Clip length="1" wrap="loop">
            <Track path="Lid" channel="position"><Key t="0" v="0 0 0"/><Key t="1" v="0 0 0"/></Track></Clip>)"},
        {"Open", R"(<Clip length="0.5">
            <Track path="Lid" channel="position"><Key t="0" v="10 0 0"/><Key t="0.5" v="20 0 0"/></Track>
            <Event t="0" call="OnState" int="6"/>
            <Event t="0.5" call="OnAction"/></Clip>)"},
        {"Stroll", R"(<Clip length="1" wrap="loop">
            <Track path="Lid" channel="position"><Key t="0" v="0 0 0"/><Key t="1" v="0 0 0"/></Track></Clip>)"},
        {"Run", R"(<Clip length="2" wrap="loop">
            <Track path="Lid" channel="position"><Key t="0" v="10 0 0"/><Key t="2" v="10 0 0"/></Track>
            <Event t="1" call="Say" text="step"/></Clip>)"},
        {"Raised", R"(<Clip length="1" wrap="loop">
            <Track path="Lid" channel="position"><Key t="0" v="0 40 0"/><Key t="1" v="0 40 0"/></Track></Clip>)"},
    };
    return shelf.Find(name);
}

// Walk lists its motions with the higher threshold first, so the blend cannot depend on the order
// in the file. Mood starts at 2, so Hurt may leave for Walk without a test setting anything. Lift
// has weight 0 and names no default: its single state is entered all the same, but does not show
// in the pose until a test raises the weight.
constexpr std::string_view CHEST = R"xml(<StateMachine>
  <Bool name="opened"/>
  <Trigger name="Hit"/>
  <Float name="Speed"/>
  <Float name="Lean"/>
  <Int name="Mood" value="2"/>
  <Layer name="Base" default="Idle">
    <State name="Idle" clip="Idle" tag="resting" onEnter="Say('idle in')" onExit="Say(idle out)"/>
    <State name="Open" clip="Open" onEnter="OnState(3)"/>
    <State name="Hurt" clip="Open" speed="2"/>
    <State name="Walk" blend="Speed">
      <Motion clip="Run" threshold="1"/>
      <Motion clip="Stroll" threshold="0"/>
    </State>
    <State name="Sway" blend="Speed" blendY="Lean">
      <Motion clip="Stroll" threshold="0" thresholdY="0"/>
      <Motion clip="Run" threshold="1" thresholdY="0"/>
      <Motion clip="Raised" threshold="0" thresholdY="1"/>
    </State>
    <Transition from="Idle" to="Open" duration="0.2"><If parameter="opened"/></Transition>
    <Transition from="Open" to="Idle" exitTime="1"><IfNot parameter="opened"/></Transition>
    <Transition from="*" to="Hurt"><If parameter="Hit"/></Transition>
    <Transition from="Hurt" to="Walk" exitTime="1"><If parameter="Mood" equals="2"/></Transition>
  </Layer>
  <Layer name="Lift" weight="0">
    <State name="Up" clip="Raised"/>
  </Layer>
</StateMachine>)xml";

// Writes each notice down as "enter" or "exit", the state's name and the layer's index, so one
// comparison checks order, state and layer together.
class Listener : public Component, public StateMachineListener {
public:
    void OnStateEnter(StateMachine&, int layer, const StateInfo& state) override {
        heard.push_back("enter " + std::string(state.name) + " " + std::to_string(layer));
    }
    void OnStateExit(StateMachine&, int layer, const StateInfo& state) override {
        heard.push_back("exit " + std::string(state.name) + " " + std::to_string(layer));
    }
    Calls heard;
};

class StateMachineTest : public EngineFixture {
protected:
    StateMachineTest()
        : root(scene.AddRoot("Chest")),
          lid(root.AddChild("Lid")),
          probe(root.AddComponent<AnimationProbe>()),
          machine(root.AddComponent<StateMachine>()) {
        // Comes after the probe and the lid exist, since the entry calls of the default states go
        // to the probe and the clips move the lid.
        machine.SetDefinition(StateMachineDefinition::Parse(CHEST, "statemachines/Chest.xml", Clips));
        Steps(1); // the engine's first frame lasts no time; it runs the entry calls of the default states
    }

    float X() const { return lid.LocalPosition().x; }
    std::string_view Current(int layer = 0) const { return machine.CurrentState(layer).name; }

    // Must stay ahead of the references below: members are initialised in the order of
    // declaration, and the root, the lid and both components are made from the scene.
    Scene scene{"StateMachines"};
    Node& root;
    Node& lid;
    AnimationProbe& probe;
    StateMachine& machine;
};

// Walks Idle to Open and back. The 0.2 s crossfade starts in one frame at progress 0, stands at
// 0.5 after the next and is over after the third. Open's x at 0.1 s is 10 + 10 × 0.1 / 0.5 = 12,
// hence the blended 6.
TEST_F(StateMachineTest, ConditionsStartACrossfadeAndExitTimeEndsTheState) {
    ASSERT_TRUE(machine.Definition());
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(machine.CurrentState().IsTag("resting"));
    Steps(3);
    EXPECT_EQ(probe.TakeCalls(), Calls{"Say idle in"});

    machine.SetBool("opened", true);
    Steps(1);
    EXPECT_TRUE(machine.IsInTransition());
    EXPECT_EQ(machine.NextState().name, "Open");
    EXPECT_EQ(probe.TakeCalls(), Calls{"OnState 3"}); // entered at the start of the crossfade
    Steps(1);
    EXPECT_EQ(probe.TakeCalls(), Calls{"OnState 6"}); // its first event, with its first advance
    EXPECT_NEAR(machine.TransitionProgress(), 0.5f, CLOSE);
    EXPECT_NEAR(X(), 0.5f * 12, CLOSE); // half of Idle's 0 and half of Open at 0.1 s
    Steps(1);
    EXPECT_FALSE(machine.IsInTransition());
    EXPECT_EQ(Current(), "Open");
    EXPECT_EQ(probe.TakeCalls(), Calls{"Say idle out"});             // left when the crossfade ends
    EXPECT_NEAR(machine.CurrentState().normalizedTime, 0.4f, CLOSE); // Open ran through the crossfade

    // Open stands at 0.2 s here, so three frames bring it to 0.5 s, just its end. The transition
    // back needs both the exit time and a false "opened", and so waits for the bool.
    Steps(3); // past the end: the exit time holds, but the condition does not
    EXPECT_EQ(Current(), "Open");
    EXPECT_EQ(probe.TakeCalls(), Calls{"OnAction"}); // at the very end of the clip
    EXPECT_FLOAT_EQ(X(), 20);
    machine.SetBool("opened", false);
    // This transition has no duration, so it is a cut: the state and the pose change within the
    // same frame.
    Steps(1);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(X(), 0);
}

TEST_F(StateMachineTest, ATriggerFiresOneTransitionAndIsUsedUp) {
    Steps(1);
    machine.SetTrigger("Hit");
    Steps(1);
    EXPECT_EQ(Current(), "Hurt");
    Steps(2);                     // at double speed: 0.4 of 0.5 s
    EXPECT_EQ(Current(), "Hurt"); // the any-state transition fired once: the trigger is spent
    // Two frames at speed 2 give 0.4 s of a 0.5 s clip. A transition taken again would have put
    // the state back to its beginning, so this value also shows that Hurt was entered once.
    EXPECT_NEAR(machine.CurrentState().normalizedTime, 0.8f, CLOSE);
    Steps(1);
    EXPECT_EQ(Current(), "Walk");

    machine.SetTrigger("Hit");
    // Takes the trigger back before a frame has seen it. Otherwise the transition from any state
    // would lead from Walk to Hurt again.
    machine.ResetTrigger("Hit");
    Steps(3);
    EXPECT_EQ(Current(), "Walk");
}

TEST_F(StateMachineTest, PlayJumpsToAStateAtANormalisedTime) {
    Steps(1);
    // Drops the "Say idle in" left from the fixture's first frame, so that the emptiness check
    // below is about Play alone.
    probe.TakeCalls();
    machine.Play("Open", 0, 0.5f);
    machine.SetBool("opened", true); // so that Open stays after its end
    EXPECT_EQ(Current(), "Open");
    EXPECT_FLOAT_EQ(machine.CurrentState().normalizedTime, 0.5f);
    EXPECT_TRUE(probe.TakeCalls().empty()); // entry and exit wait for the animation phase
    Steps(1);
    // Play started the clip at 0.25 s and one frame takes it to 0.35 s: 10 + 10 × 0.35 / 0.5 = 17.
    // The clip's event at time 0 lies before the starting point, so "OnState 6" is missing from
    // the calls below.
    EXPECT_NEAR(X(), 17, CLOSE);
    EXPECT_EQ(probe.TakeCalls(), (Calls{"Say idle out", "OnState 3"}));
    Steps(3);
    EXPECT_EQ(probe.TakeCalls(), Calls{"OnAction"});

    // An unknown name leaves the current state as it was.
    machine.Play("Nowhere");
    EXPECT_EQ(Current(), "Open");
    EXPECT_FALSE(machine.HasState("Nowhere"));
    EXPECT_TRUE(machine.HasState("Up", 1));
}

// At Speed 0.25 the weights are 0.75 for Stroll at x 0 and 0.25 for Run at x 10, which gives 2.5.
TEST_F(StateMachineTest, BlendsFollowTheirParameterAndLayersOverrideByWeight) {
    machine.Play("Walk");
    machine.SetFloat("Speed", 0.25f);
    Steps(1);
    probe.TakeCalls();
    EXPECT_NEAR(X(), 2.5f, CLOSE);
    // The blend lasts 0.75 × 1 + 0.25 × 2 seconds, and fires the events of its heavier clip alone.
    EXPECT_NEAR(machine.CurrentState().length, 1.25f, CLOSE);
    machine.SetFloat("Speed", 0.75f);
    // At Speed 0.75 Run is the heavier clip and the blend lasts 0.25 × 1 + 0.75 × 2 = 1.75 s. Nine
    // frames move the state on by about 0.51 from 0.08, past Run's event at half its length, but
    // not past it twice.
    Steps(9);
    EXPECT_EQ(probe.TakeCalls(), Calls{"Say step"});

    EXPECT_EQ(machine.LayerIndex("Lift"), 1);
    machine.SetLayerWeight(1, 0.5f);
    Steps(1);
    // Half of Raised's 40 shows in y, and the base layer's x of 7.5 is halved too: a layer
    // replaces what lies below it by its weight instead of adding to it.
    EXPECT_NEAR(lid.LocalPosition().y, 20, CLOSE);
    EXPECT_NEAR(X(), 7.5f / 2, CLOSE);
}

// The three motions sit at (0, 0), (1, 0) and (0, 1), with none at (1, 1). In the middle each
// corner would weigh a quarter. The empty corner's quarter is divided among the other three, which
// makes a third each: x is 10 / 3 and y is 40 / 3.
TEST_F(StateMachineTest, AGridBlendsByBothItsParametersAndAGapInItIsSharedOut) {
    struct Case {
        float speed, lean;
        glm::vec2 lid;
    };
    machine.Play("Sway");
    for (const Case& c : {Case{0.5f, 0, {5, 0}}, Case{1, 0, {10, 0}}, Case{0, 0.25f, {0, 10}},
                          Case{0.5f, 0.5f, {10 / 3.0f, 40 / 3.0f}}}) {
        machine.SetFloat("Speed", c.speed);
        machine.SetFloat("Lean", c.lean);
        Steps(1);
        EXPECT_NEAR(X(), c.lid.x, CLOSE) << c.speed << " " << c.lean;
        EXPECT_NEAR(lid.LocalPosition().y, c.lid.y, CLOSE) << c.speed << " " << c.lean;
    }
}

TEST_F(StateMachineTest, DampedFloatsSpeedAndParameterTypes) {
    float previous = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // The last two arguments are the damping time and the time that passes per call, so the
        // value moves without an engine step. Thirty calls make 3 s, ten damping times, in which
        // it must rise without overshooting 1.
        machine.SetFloat("Speed", 1, 0.3f, 0.1f);
        const float now = machine.GetFloat("Speed");
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 1);
        previous = now;
    }
    EXPECT_GT(previous, 0.99f);
    EXPECT_EQ(machine.GetInt("Mood"), 2);

    machine.SetSpeed(2);
    machine.Play("Open");
    machine.SetBool("opened", true);
    Steps(3);
    EXPECT_FLOAT_EQ(X(), 20); // 0.6 s of clip in 0.3 s
    EXPECT_NEAR(machine.CurrentState().speed, 2, CLOSE);

    TakeErrors();
    machine.SetBool("Speed", true); // a float, not a bool: a warning and no change
    machine.SetInt("Missing", 1);
    EXPECT_GT(machine.GetFloat("Speed"), 0.99f);
    EXPECT_FALSE(machine.HasParameter("Missing"));
}

TEST_F(StateMachineTest, ListenersHearEveryStateEnteredAndLeft) {
    auto& listener = root.AddComponent<Listener>();
    // The fixture's first frame had already entered the default states before the listener was
    // added. Setting the definition again enters them once more, and reports no exit for the run
    // that was dropped.
    machine.SetDefinition(machine.Definition()); // afresh, with the listener in place
    Steps(1);
    EXPECT_EQ(listener.heard, (Calls{"enter Idle 0", "enter Up 1"}));
    listener.heard.clear();
    machine.SetTrigger("Hit");
    Steps(1);
    // With a cut the exit is heard before the entry. In a crossfade the new state is entered first
    // and the old one is left at the end.
    EXPECT_EQ(listener.heard, (Calls{"exit Idle 0", "enter Hurt 0"}));
}

TEST_F(StateMachineTest, AClipEventMayDestroyTheMachinesNode) {
    Steps(1);
    Calls heard;
    // The probe goes down with its node, so the calls are written to a local list that outlives
    // it.
    probe.journal = &heard;
    probe.onAction = [](AnimationProbe& self) { self.GetNode().Destroy(); };
    // Starts at 0.45 s, so the first frame passes the clip's end and destroys the node while the
    // machine is still handling events. The other two frames run without it; the fixture's
    // references to the node, the lid and the components must not be used after this.
    machine.Play("Open", 0, 0.9f);
    Steps(3);
    EXPECT_EQ(heard, (Calls{"Say idle out", "OnState 3", "OnAction"}));
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_TRUE(TakeErrors().empty());
}

// Each case holds one fault and must yield null and a single error that starts with the file name
// and the line of the faulty element. The newlines in the texts put that element on the reported
// line. A bare <If> suits a bool or a trigger, while a number needs a comparison, as Mood has in
// the chest's definition.
TEST(StateMachineDefinition, AFaultyFileIsReportedWithItsLine) {
    std::vector<std::string> logged;
    const auto previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) logged.emplace_back(line);
    });
    SetLogQuiet(true);
    struct Case {
        std::string_view text;
        std::string_view report;
    };
    for (const Case& c : {
             Case{"<StateMachine>\n<Layer>\n<State name=\"A\"/>\n<Transition from=\"A\" "
                  "to=\"B\"/></Layer></StateMachine>",
                  "s.xml:4: no state 'B' to enter"},
             Case{"<StateMachine><Layer>\n<State name=\"A\"/>\n<Transition from=\"*\" to=\"A\">\n<If parameter=\"go\"/>"
                  "</Transition></Layer></StateMachine>",
                  "s.xml:4: no parameter 'go'"},
             Case{"<StateMachine><Float name=\"f\"/><Layer>\n<State name=\"A\"/>\n<Transition from=\"*\" to=\"A\">\n"
                  "<If parameter=\"f\"/></Transition></Layer></StateMachine>",
                  "s.xml:4: 'f' is a number"},
             Case{"<StateMachine><Layer>\n<State name=\"A\" clip=\"Nothing\"/></Layer></StateMachine>",
                  "s.xml:2: missing clip 'Nothing'"},
             Case{"<StateMachine>\n<Layer default=\"B\"><State name=\"A\"/></Layer></StateMachine>",
                  "s.xml:2: no state 'B' for the default"},
             Case{"<StateMachine/>", "s.xml:1: a state machine needs a <Layer>"},
         }) {
        logged.clear();
        EXPECT_EQ(StateMachineDefinition::Parse(c.text, "s.xml", Clips), nullptr) << c.text;
        ASSERT_EQ(logged.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(logged[0].rfind(c.report, 0), 0u) << logged[0];
    }
    // The sink refers to the local list, so it has to be replaced before the test returns.
    SetLogSink(previous);
}

} // namespace
} // namespace engine
