/*
 * Checks tweens and sequences by starting them on scene nodes, stepping the engine in frames of
 * 0.1 s and comparing the resulting position, rotation, scale or colour with values worked out by
 * hand. Callbacks append words to a shared list, which shows whether, how often and in what order
 * they ran. Easing is set to linear where a value is read half way, so that it follows directly
 * from the frame count. Other tests cover lifetime: owners destroyed or tweens killed in mid-run,
 * also from within their own callbacks. The last one counts allocations while thousands of tweens
 * run.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationProbe.h"
#include "engine/animation/Tween.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/text/AllocationCounter.h"

namespace engine {
namespace {

using testing::AnimationProbe;
using testing::EngineFixture;

constexpr float CLOSE = 1e-3f;

// Degrees folded into -180..180, so that 359.9 and -0.1 compare as neighbours.
float Folded(float degrees) {
    // The remainder keeps its sign and lies within a turn of 0, so a single shift below is enough:
    // 216 becomes -144 and -216 becomes 144. Both 180 and -180 stay as they are, so half a turn is
    // a poor value to compare.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// The scene is declared before the references to its nodes, because they are initialised from it.
class TweenTest : public EngineFixture {
protected:
    // The engine's first frame lasts no time: the tests count frames of 0.1 s from the second one.
    TweenTest() : node(scene.AddRoot("Box")), other(scene.AddRoot("Other")) { Steps(1); }

    float X() const { return node.LocalPosition().x; }

    Scene scene{"Tweens"};
    Node& node;
    Node& other;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, MovesToItsTargetOnTimeWithTheDefaultOutQuad) {
    Tween tween = Tween::Move(node, {10, 0, 0}, 1).OnComplete([this] { calls.push_back("done"); });
    Steps(5);
    // Out-quad is 1 - (1 - t)², which is 0.75 at t = 0.5.
    EXPECT_NEAR(X(), 7.5f, CLOSE); // out-quad has gone three quarters of the way at half time
    EXPECT_TRUE(tween.IsActive());
    Steps(5);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(tween.IsActive());
    // Frames after the end show that the completion is not called again.
    Steps(3);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, ADelayHoldsTheTweenAndItsStartValueIsReadWhenTheDelayEnds) {
    Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR).Delay(0.5f).OnStart([this] {
        calls.push_back("start at " + std::to_string(X()).substr(0, 3));
    });
    Steps(2);
    // Moves the node during the delay. Had the start value been read when the tween was made, it
    // would have run from 0 and stood at 5 at half time instead of 8.
    node.SetLocalPosition({6, 0, 0});
    Steps(3);
    EXPECT_EQ(calls, std::vector<std::string>{"start at 6.0"});
    EXPECT_NEAR(X(), 6, CLOSE);
    Steps(5);
    EXPECT_NEAR(X(), 8, CLOSE);
}

// Fifteen frames of 0.1 s lead to the middle of the second loop. There a restart and a turn back
// both stand at 5, one going up and the other coming down, so only the end value tells them apart.
// The incremental loop runs from 10 to 20 and passes 15.
TEST_F(TweenTest, LoopsRestartTurnBackOrCarryOn) {
    struct Case {
        LoopType type;
        float middle; // half way through the second loop
        float end;
    };
    for (const Case& c :
         {Case{LoopType::RESTART, 5, 10}, Case{LoopType::YOYO, 5, 0}, Case{LoopType::INCREMENTAL, 15, 20}}) {
        // Each case begins from 0 again, since the one before leaves the node at its own end
        // value.
        node.SetLocalPosition({0, 0, 0});
        Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR).Loops(2, c.type);
        Steps(15);
        EXPECT_NEAR(X(), c.middle, CLOSE) << static_cast<int>(c.type);
        Steps(10);
        EXPECT_NEAR(X(), c.end, CLOSE) << static_cast<int>(c.type);
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
    Tween endless = Tween::MoveLocal(node, {10, 0, 0}, 1).Loops(-1, LoopType::YOYO);
    Steps(100);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, RotationTakesTheShortWayOrGoesRoundAsTold) {
    node.SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward, so the middle is 360, which folds to 0.
    // The long way back would be at 180 then.
    Tween::Rotate(node, {0, 0, 10}, 1).Ease(Ease::LINEAR);
    Steps(5);
    EXPECT_NEAR(Folded(node.LocalEulerAngles().z), 0, CLOSE); // through 0, not back through 180
    Steps(5);
    EXPECT_NEAR(Folded(node.LocalEulerAngles().z), 10, CLOSE);

    node.SetLocalEulerAngles({0, 0, 0});
    std::vector<float> seen;
    // The step callback runs once a frame, after the new value has been set. The third frame
    // stands at 216 degrees, which folds to -144, and the tenth at 720, which folds to 0.
    Tween::Rotate(node, {0, 0, 720}, 1, RotateMode::BEYOND_360).Ease(Ease::LINEAR).OnStep([&] {
        seen.push_back(Folded(node.LocalEulerAngles().z));
    });
    Steps(10);
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_NEAR(seen[0], 72, CLOSE); // 72 degrees a frame: two whole turns
    EXPECT_NEAR(seen[2], -144, CLOSE);
    EXPECT_NEAR(seen[9], 0, CLOSE);
}

TEST_F(TweenTest, FadeKeepsTheColourAndTintChangesIt) {
    auto& probe = node.AddComponent<AnimationProbe>();
    probe.tint = {0.2f, 0.4f, 0.6f, 1};
    Tween::Fade(probe, 0, 1).Ease(Ease::LINEAR);
    Steps(5);
    EXPECT_NEAR(probe.tint.a, 0.5f, CLOSE);
    EXPECT_FLOAT_EQ(probe.tint.g, 0.4f);
    // Lets the fade run out first, so that it and the tint do not both write the alpha.
    Steps(5);
    Tween::Tint(probe, Color::Black(), 1);
    Steps(10);
    EXPECT_EQ(probe.tint, Color::Black());
}

TEST_F(TweenTest, APunchShakesAndComesBackToWhereItStarted) {
    node.SetLocalScale(glm::vec3(1));
    float farthest = 0;
    Tween::PunchScale(node, glm::vec3(0.5f), 2, 4, 0.5f).Ease(Ease::LINEAR).OnStep([&] {
        farthest = std::max(farthest, std::abs(node.LocalScale().x - 1));
    });
    Steps(20);
    EXPECT_GT(farthest, 0.4f);
    EXPECT_LE(farthest, 0.5f);
    EXPECT_EQ(node.LocalScale(), glm::vec3(1));
}

TEST_F(TweenTest, KillingStopsWhereItIsUnlessToldToComplete) {
    Tween plain = Tween::MoveLocal(node, {10, 0, 0}, 1).OnComplete([this] { calls.push_back("plain"); });
    Tween completed = Tween::Scale(other, 3, 1).OnComplete([this] { calls.push_back("completed"); });
    Steps(3);
    const float reached = X();
    plain.Kill();
    // Completing takes effect within the call: the scale is 3 and the callback has run before
    // another frame passes.
    completed.Kill(true);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(other.LocalScale(), glm::vec3(3));
    Steps(10);
    EXPECT_FLOAT_EQ(X(), reached);
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});

    // By target and by id: only those, and without completing.
    Tween::MoveLocal(node, {1, 0, 0}, 1).OnComplete([this] { calls.push_back("late"); });
    Tween::Scale(node, 2, 1);
    // The address of the list serves only as a unique id; nothing is read through it.
    Tween::Scale(other, 1, 1).Id(&calls);
    Tween::DelayedCall(other, 1, [this] { calls.push_back("call"); }).Id(&calls);
    Tween kept = Tween::MoveLocal(other, {1, 0, 0}, 1);
    // Counts the move and the scale on this node. The earlier move was killed above and no longer
    // counts.
    EXPECT_EQ(Tween::KillTarget(node), 2);
    // Finds the scale and the delayed call by their id. The tween kept on the same node has no id,
    // so it survives.
    EXPECT_EQ(Tween::KillId(&calls), 2);
    EXPECT_TRUE(kept.IsActive());
    Steps(20);
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});
}

// The owner is a node for the move, and a component for the fade and the delayed call. Destroying
// the component alone, while its node lives on, must end both of its tweens. The ten frames after
// that would have been enough for all three callbacks.
TEST_F(TweenTest, ATweenEndsSilentlyWithItsOwner) {
    auto& probe = other.AddComponent<AnimationProbe>();
    Tween::MoveLocal(node, {10, 0, 0}, 1).OnComplete([this] { calls.push_back("move"); });
    Tween::Fade(probe, 0, 1).OnComplete([this] { calls.push_back("fade"); });
    Tween::DelayedCall(probe, 0.5f, [this] { calls.push_back("call"); });
    Steps(2);
    node.Destroy();
    probe.Destroy();
    Steps(10);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackMayDestroyItsOwnTarget) {
    Node& doomed = node.AddChild("Doomed");
    Tween::MoveLocal(doomed, {5, 0, 0}, 1)
        .OnStep([&] {
            // With out-quad the x is 1.8 after the second frame and 2.55 after the third, so the
            // node goes in the third. The reference is dead after that, so this callback must not
            // run again.
            if (doomed.LocalPosition().x > 2) doomed.Destroy();
        })
        .OnComplete([this] { calls.push_back("never"); });
    Node& last = scene.AddRoot("Last");
    Tween::Scale(last, 2, 0.3f).OnComplete([&] {
        // The callback goes on using what it captured after destroying its target, so the tween
        // has to keep the callback alive until it returns.
        last.Destroy();
        calls.push_back("gone");
    });
    Steps(15);
    EXPECT_EQ(calls, std::vector<std::string>{"gone"});
    EXPECT_EQ(node.ChildCount(), 0u);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TweenTest, ACallbackMayKillItsTweenAndStartAnother) {
    // Declared ahead of the assignment so that the callback can refer to it. The callback first
    // runs in a frame, when the handle has been filled in.
    Tween first;
    first = Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR).OnStep([&] {
        // The positions are 1, 2 and 3, so the third frame does the switch. The new tween starts
        // from 3 and halves that in its first frame; had the old one gone on, it would have
        // written 4.
        if (X() < 2.5f) return;
        first.Kill();
        Tween::MoveLocal(node, {0, 0, 0}, 0.2f).Ease(Ease::LINEAR).OnComplete([this] { calls.push_back("back"); });
    });
    Steps(3);
    EXPECT_NEAR(X(), 3, CLOSE); // the new tween waits for the next frame
    Steps(1);
    EXPECT_NEAR(X(), 1.5f, CLOSE);
    Steps(5);
    EXPECT_EQ(calls, std::vector<std::string>{"back"});
    EXPECT_FLOAT_EQ(X(), 0);
}

// The start callback throws once and is logged once. The tween still reaches its end in five
// frames and calls the completion.
TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
    Tween::MoveLocal(node, {10, 0, 0}, 0.5f)
        .OnStart([] { throw std::runtime_error("broken start"); })
        .OnComplete([this] { calls.push_back("done"); });
    Steps(5);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    const auto logged = TakeErrors();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken start"), std::string::npos);
}

// With the time scale at 0 only unscaled time passes. A delay of 0 is due in the first frame even
// so, the unscaled call comes within the next five, and the scaled one waits until the scale is
// back at 1.
TEST_F(TweenTest, DelayedCallsRunOnScaledOrUnscaledTime) {
    Tween::DelayedCall(node, 0.5f, [this] { calls.push_back("scaled"); });
    Tween::DelayedCall(node, 0.5f, [this] { calls.push_back("unscaled"); }, true);
    Tween::DelayedCall(node, 0, [this] { calls.push_back("now"); });
    Tween::MoveLocal(node, {10, 0, 0}, 0.5f).Unscaled();
    Time::SetTimeScale(0);
    Steps(1);
    EXPECT_EQ(calls, std::vector<std::string>{"now"});
    Steps(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "unscaled"}));
    EXPECT_FLOAT_EQ(X(), 10);
    Time::SetTimeScale(1);
    Steps(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "unscaled", "scaled"}));
}

class SequenceTest : public TweenTest {};

// The timeline: the move takes 0 to 1 s, the joined scale starts with it and ends at 0.5, and the
// interval reaches to 1.5, where the callback sits before the move back to 2. The inserted
// rotation fills 0.8 to 1 and so adds nothing to the length. At 0.9 s it is half way, at 45
// degrees.
TEST_F(SequenceTest, StepsRunInOrderAndJoinedOrInsertedOnesOverlap) {
    Sequence sequence = Tween::MakeSequence(node);
    sequence.Append(Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR))
        .Join(Tween::Scale(node, 2, 0.5f).Ease(Ease::LINEAR))
        .AppendInterval(0.5f)
        .AppendCallback([this] { calls.push_back("end"); })
        .Append(Tween::MoveLocal(node, {0, 0, 0}, 0.5f).Ease(Ease::LINEAR))
        .Insert(0.8f, Tween::Rotate(node, {0, 0, 90}, 0.2f).Ease(Ease::LINEAR))
        .OnComplete([this] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2);
    Steps(5);
    EXPECT_NEAR(X(), 5, CLOSE);
    EXPECT_NEAR(node.LocalScale().x, 2, CLOSE);
    Steps(4);
    EXPECT_NEAR(Folded(node.LocalEulerAngles().z), 45, CLOSE);
    Steps(5);
    EXPECT_NEAR(X(), 10, CLOSE);
    EXPECT_TRUE(calls.empty());
    Steps(1);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    Steps(5);
    EXPECT_NEAR(X(), 0, CLOSE);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "complete"}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, LoopsReplayTheStepsAndTheirCalls) {
    int starts = 0;
    Tween::MakeSequence(node)
        .Append(Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR).OnStart([&] { ++starts; }))
        .InsertCallback(0.5f, [this] { calls.push_back("middle"); })
        .Loops(3, LoopType::RESTART);
    Steps(15);
    // Were the start value read afresh in each loop, the second would run from 10 to 10 and the
    // node would stand still.
    EXPECT_NEAR(X(), 5, CLOSE); // the second loop starts from the first one's start value
    Steps(15);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    node.SetLocalPosition({0, 0, 0});
    Tween::MakeSequence(node)
        .Append(Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR))
        .InsertCallback(0.5f, [this] { calls.push_back("middle"); })
        .Loops(2, LoopType::YOYO);
    Steps(13);
    // At 1.3 s the sequence is 0.3 s into its way back: 10 - 3 = 7.
    EXPECT_NEAR(X(), 7, CLOSE); // on its way back
    Steps(7);
    EXPECT_NEAR(X(), 0, CLOSE);
    EXPECT_EQ(calls.size(), 2u); // passed going out and coming back
}

TEST_F(SequenceTest, HasItsOwnSpeedDelayAndMayStartLater) {
    Sequence fast = Tween::MakeSequence(node);
    fast.Append(Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR)).Speed(2);
    Steps(5);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(fast.IsActive());

    Sequence later = Tween::MakeSequence(other);
    later.Append(Tween::Scale(other, 3, 0.5f)).Delay(0.2f).Pause();
    Steps(10);
    EXPECT_EQ(other.LocalScale(), glm::vec3(1));
    EXPECT_FALSE(later.IsPlaying());
    later.Play();
    // These two frames only use up the delay, which shows that it did not run down during the
    // pause.
    Steps(2);
    EXPECT_EQ(other.LocalScale(), glm::vec3(1));
    Steps(5);
    EXPECT_EQ(other.LocalScale(), glm::vec3(3));
}

// The first sequence stops at 0.3 s, leaving x at 3 and its callback uncalled. Completing the
// second one carries out the rest of its timeline at once: the move jumps to 10, then the appended
// callback runs, then the completion.
TEST_F(SequenceTest, KillingASequenceEndsItsStepsUnlessToldToComplete) {
    Sequence stopped = Tween::MakeSequence(node);
    stopped.Append(Tween::MoveLocal(node, {10, 0, 0}, 1).Ease(Ease::LINEAR)).AppendCallback([this] {
        calls.push_back("stopped");
    });
    Sequence finished = Tween::MakeSequence(other);
    finished.Append(Tween::MoveLocal(other, {10, 0, 0}, 1))
        .AppendCallback([this] { calls.push_back("finished"); })
        .OnComplete([this] { calls.push_back("complete"); });
    Steps(3);
    stopped.Kill();
    finished.Kill(true);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Steps(10);
    EXPECT_NEAR(X(), 3, CLOSE);
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "complete"}));
}

TEST_F(TweenTest, RunningTweensAllocateNothing) {
    struct Count {
        std::size_t before = 0;
        std::size_t during = 0;
        bool counting = false;
    } count;
    // Each handler captures one pointer, so that the frame loop's copy of it allocates nothing either.
    Count* counter = &count;
    // This handler takes the reading and the one added after the tweens adds the difference, so
    // the order of the two registrations matters.
    engine.AddPhaseHandler(Phase::ROUTINES, [counter] { counter->before = test::Allocations(); });
    int steps = 0;
    for (int i = 0; i < 1000; ++i) {
        Node& box = node.AddChild("Sprite");
        // The durations of 0.7 and 0.3 s make the loops wrap several times within the counted
        // frames, so turning round and carrying on are measured as well as plain advancing.
        Tween::MoveLocal(box, {static_cast<float>(i), 5, 0}, 0.7f).Loops(-1, LoopType::YOYO).OnStep([&steps] {
            ++steps;
        });
        Tween::Scale(box, 2, 0.3f).Ease(Ease::OUT_BACK).Loops(-1, LoopType::INCREMENTAL);
    }
    Tween::MakeSequence(node)
        .Append(Tween::Rotate(node, {0, 0, 90}, 0.5f))
        .AppendCallback([] {})
        .Join(Tween::MoveLocal(node, {1, 1, 0}, 0.5f))
        .Loops(-1, LoopType::YOYO);
    engine.AddPhaseHandler(Phase::ROUTINES, [counter] {
        if (counter->counting) counter->during += test::Allocations() - counter->before;
    });
    // Two frames pass before counting begins, so whatever is allocated at the start of the tweens
    // is left out.
    Steps(2);
    count.counting = true;
    Steps(20);
    EXPECT_EQ(count.during, 0u);
    // Only the move has a step callback: 2 + 20 frames of 1000 calls. This proves that the tweens
    // really ran while nothing was allocated.
    EXPECT_EQ(steps, 22 * 1000);
}

} // namespace
} // namespace engine
