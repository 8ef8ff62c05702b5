/*
 * Runs coroutines owned by components on the simulated clock and checks in which frame each wait
 * ends, who may end a routine, and where its exceptions go. A routine runs inside StartRoutine up
 * to its first real wait, and Steps then carries it on frame by frame. Most tests record frame
 * numbers or log lines through references handed to the routine, so those locals must outlive it.
 * The alive counter of the fixture shows whether suspended routines were really destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/system/Http.h"

namespace engine {
namespace {

using testing::EngineFixture;

// Counts the frames of routines still alive, so that a test sees every frame destroyed.
struct Alive {
    // The parameter hides the member here, but both refer to the same int, so the caller's counter
    // goes up.
    explicit Alive(int& count) : count(count) { ++count; }
    // Destroying a suspended coroutine destroys its locals too, so the count falls even when the
    // body never reaches its end.
    ~Alive() { --count; }
    int& count;
};

class Runner : public Component {};

class RoutineTest : public EngineFixture {
protected:
    RoutineTest() : node(scene.AddRoot("Runner")), runner(node.AddComponent<Runner>()) {}

    // Declared before the scene and so destroyed after it: a routine still waiting when a test
    // ends, such as the healthy one below, holds a guard that refers to this counter.
    int alive = 0;
    Scene scene{"Routines"};
    Node& node;
    Runner& runner;
};

// The wait is taken by value, so it lives in the coroutine's own frame while suspended. The list
// is a reference and must stay in place until the second entry is written.
Routine WaitOnce(auto wait, std::vector<std::int64_t>& frames) {
    frames.push_back(Time::FrameCount());
    co_await wait;
    frames.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, EachWaitEndsAtItsFrame) {
    // This also gets the first frame out of the way, which lasts no time and would make the waits
    // in seconds one frame longer.
    Steps(1); // between frames 1 and 2
    // Every case starts in frame 1, and resumedAt is the frame its wait must end in. At 0.1 s a
    // frame, 0.2 s is reached in frame 3, while 0.25 s is not yet reached there and ends in frame
    // 4.
    struct Case {
        const char* name;
        std::function<Routine(std::vector<std::int64_t>&)> start;
        std::int64_t resumedAt;
    };
    bool flag = false;
    const Case cases[] = {
        {"next frame", [](auto& f) { return WaitOnce(NextFrame{}, f); }, 2},
        {"end of frame", [](auto& f) { return WaitOnce(EndOfFrame{}, f); }, 2},
        {"no seconds", [](auto& f) { return WaitOnce(Seconds{0}, f); }, 2},
        {"0.2 s", [](auto& f) { return WaitOnce(Seconds{0.2f}, f); }, 3},
        {"0.25 s", [](auto& f) { return WaitOnce(Seconds{0.25f}, f); }, 4},
        {"0.3 s unscaled", [](auto& f) { return WaitOnce(SecondsUnscaled{0.3f}, f); }, 4},
        {"until, at once", [](auto& f) { return WaitOnce(Until{[] { return true; }}, f); }, 1},
        {"while, at once", [](auto& f) { return WaitOnce(While{[] { return false; }}, f); }, 1},
        {"until a flag", [&flag](auto& f) { return WaitOnce(Until{[&flag] { return flag; }}, f); }, 3},
        {"while no flag", [&flag](auto& f) { return WaitOnce(While{[&flag] { return !flag; }}, f); }, 3},
    };
    // Sized once before any routine starts: each routine keeps a reference to its element, which
    // growing the outer vector would break.
    std::vector<std::vector<std::int64_t>> frames(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) runner.StartRoutine(cases[i].start(frames[i]));
    // The flag turns true late in frame 2, after the waits were tested for that frame, so both
    // flag cases end in frame 3.
    engine.AddPhaseHandler(Phase::LATE_UPDATE, [&flag] { flag = Time::FrameCount() >= 2; });
    Steps(4);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(frames[i], (std::vector<std::int64_t>{1, cases[i].resumedAt})) << cases[i].name;
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndUnscaledOnesDoNot) {
    std::vector<std::int64_t> scaled, unscaled;
    Time::SetTimeScale(0.5f);
    runner.StartRoutine(WaitOnce(Seconds{0.2f}, scaled));
    runner.StartRoutine(WaitOnce(SecondsUnscaled{0.2f}, unscaled));
    Steps(6);
    // The scale is set through a static call and not on the fixture's engine, so it is put back
    // before the checks. At half scale frames 2 to 5 add 0.05 s each and reach 0.2 s in frame 5,
    // while unscaled time gets there in frame 3.
    Time::SetTimeScale(1);
    // The first frame lasts no time; each later one lasts a tenth of a second.
    EXPECT_EQ(scaled, (std::vector<std::int64_t>{0, 5}));
    EXPECT_EQ(unscaled, (std::vector<std::int64_t>{0, 3}));
}

TEST_F(RoutineTest, EndOfFrameComesAfterTheFrameAndBeforeFreeing) {
    std::vector<std::string> order;
    engine.AddPhaseHandler(Phase::DRAW, [&] { order.push_back("draw"); });
    engine.AddPhaseHandler(Phase::FREE, [&] { order.push_back("free"); });
    // The list comes in as a parameter and not as a capture: parameters are kept in the
    // coroutine's frame, captures stay behind in the lambda object.
    auto routine = [](std::vector<std::string>& order) -> Routine {
        co_await NextFrame{};
        order.push_back("routine");
        co_await EndOfFrame{};
        order.push_back("end of frame");
    };
    runner.StartRoutine(routine(order));
    Steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"routine", "draw", "end of frame", "free"}));
}

Routine Child(std::vector<std::string>& log, int frames) {
    log.push_back("child starts");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log.push_back("child ends");
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsAtOnceAndResumesTheCallerTheMomentItEnds) {
    std::vector<std::string> log;
    std::vector<std::int64_t> frames;
    auto parent = [](std::vector<std::string>& log, std::vector<std::int64_t>& frames) -> Routine {
        co_await Child(log, 0); // ends inside the call: no wait at all
        frames.push_back(Time::FrameCount());
        co_await Child(log, 2);
        frames.push_back(Time::FrameCount());
        log.push_back("parent ends");
    };
    const auto handle = runner.StartRoutine(parent(log, frames));
    // The first child ends without suspending, so the parent has already started the second one
    // before StartRoutine returns.
    EXPECT_EQ(log, (std::vector<std::string>{"child starts", "child ends", "child starts"}));
    EXPECT_TRUE(handle.IsRunning());
    // The second child resumes in frames 1 and 2. It ends in frame 2, and the parent finishes in
    // that same frame, hence the entries 0 and 2.
    Steps(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(log.back(), "parent ends");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AWebRequestIsAwaitedUntilItsAnswerComes) {
    Http http;
    http.FailRequests("offline"); // answered, as a failure, in the next poll
    // The answer is delivered by this poll, so the request stays open until the update of frame 1.
    engine.AddPhaseHandler(Phase::UPDATE, [&http] { http.Poll(); });
    std::vector<std::string> log;
    std::vector<std::int64_t> frames;
    auto fetch = [](Http& http, std::vector<std::string>& log, std::vector<std::int64_t>& frames) -> Routine {
        HttpRequest request = http.Get("https://brindlemoor.example/levels");
        co_await request;
        frames.push_back(Time::FrameCount());
        log.push_back(request.Response().error);
        co_await request; // already answered: no wait
        frames.push_back(Time::FrameCount());
    };
    runner.StartRoutine(fetch(http, log, frames));
    EXPECT_TRUE(frames.empty());
    Steps(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 1}));
    EXPECT_EQ(log, std::vector<std::string>{"offline"});
}

TEST_F(RoutineTest, JoinWaitsForAnotherStartedRoutine) {
    std::vector<std::string> log;
    const auto child = runner.StartRoutine(Child(log, 3));
    auto waiter = [](RoutineHandle child, std::vector<std::string>& log) -> Routine {
        co_await Join{child};
        log.push_back("joined");
    };
    runner.StartRoutine(waiter(child, log));
    // The child's third wait ends in frame 3, and the join must end within that frame too, since
    // no further step follows.
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child starts", "child ends", "joined"}));
}

TEST_F(RoutineTest, ARoutineThatEndsInsideStartReadsAsNotRunning) {
    int ran = 0;
    auto quick = [](int& ran) -> Routine {
        ++ran;
        // The co_return makes this lambda a coroutine although it never waits.
        co_return;
    };
    const auto handle = runner.StartRoutine(quick(ran));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(handle.IsRunning());
}

// Never ends by itself, so a guard count of zero proves that it was ended from outside. One step
// is counted at the start and one in each later frame: after n frames steps is n + 1.
Routine Forever(int& alive, int& steps) {
    Alive guard(alive);
    while (true) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, TheOwnerEndsItsRoutines) {
    struct Case {
        const char* name;
        std::function<void(Node&, Component&)> end;
    };
    const Case cases[] = {
        {"component disabled", [](Node&, Component& c) { c.SetEnabled(false); }},
        {"component destroyed", [](Node&, Component& c) { c.Destroy(); }},
        {"node deactivated", [](Node& n, Component&) { n.SetActive(false); }},
        {"parent deactivated", [](Node& n, Component&) { n.Parent()->SetActive(false); }},
        {"node destroyed", [](Node& n, Component&) { n.Destroy(); }},
    };
    for (const auto& test : cases) {
        Node& parent = scene.AddRoot("Parent");
        Node& child = parent.AddChild("Child");
        auto& owner = child.AddComponent<Runner>();
        int steps = 0;
        const auto handle = owner.StartRoutine(Forever(alive, steps));
        // Brings steps to 2 and leaves the routine suspended, so the owner ends it in the middle
        // of a wait.
        Steps(1);
        test.end(child, owner);
        EXPECT_FALSE(handle.IsRunning()) << test.name;
        // Checked before another frame runs: the routine must be gone as soon as the ending call
        // returns.
        EXPECT_EQ(alive, 0) << test.name << ": the routine's frame was not destroyed";
        // A routine still alive would raise steps from 2 to 4 here.
        Steps(2);
        EXPECT_EQ(steps, 2) << test.name;
        parent.Destroy();
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RoutineTest, AnInactiveComponentStartsNothing) {
    int steps = 0;
    runner.SetEnabled(false);
    // The body must not even be entered, not just stopped at its first wait: otherwise steps would
    // be 1.
    EXPECT_FALSE(runner.StartRoutine(Forever(alive, steps)).IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    std::vector<std::string> log;
    // The routine needs its own handle, which exists only once StartRoutine has returned. Both
    // sides share this one, and the first NextFrame lets the assignment happen before Stop is
    // called.
    auto self = std::make_shared<RoutineHandle>();
    auto routine = [](std::shared_ptr<RoutineHandle> self, std::vector<std::string>& log, int& alive) -> Routine {
        Alive guard(alive);
        co_await NextFrame{};
        self->Stop();
        log.push_back("after stop"); // runs: a routine is never cut off mid-step
        // This condition is true, so the wait would normally pass at once; here the earlier Stop
        // must end the routine at it all the same.
        co_await Until{[] { return true; }};
        log.push_back("after the wait");
    };
    *self = runner.StartRoutine(routine(self, log, alive));
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, AnObjectMayDestroyItselfInsideItsOwnRoutine) {
    std::vector<std::string> log;
    auto routine = [](Runner& self, std::vector<std::string>& log, int& alive) -> Routine {
        Alive guard(alive);
        co_await NextFrame{};
        self.GetNode().Destroy();
        log.push_back(self.IsDestroyed() ? "destroyed" : "alive"); // the memory stays until the frame ends
        co_await NextFrame{};
        log.push_back("resumed after destruction");
    };
    // The plain references to the node and the runner must not be used after the steps below. The
    // Ref can still be asked, and reads as empty.
    const Ref<Runner> ref(runner);
    runner.StartRoutine(routine(runner, log, alive));
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, AnExceptionEndsThatRoutineAloneAndIsLogged) {
    int steps = 0;
    auto failing = [](int& alive) -> Routine {
        Alive guard(alive);
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    };
    auto failingCondition = []() -> Routine { co_await Until{[]() -> bool { throw std::runtime_error("bad test"); }}; };
    const auto broken = runner.StartRoutine(failing(alive));
    const auto brokenCondition = runner.StartRoutine(failingCondition());
    const auto healthy = runner.StartRoutine(Forever(alive, steps));
    // The healthy routine counts one step in its start and three in these frames, so steps is 4
    // although its two neighbours failed.
    Steps(3);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_FALSE(brokenCondition.IsRunning());
    EXPECT_TRUE(healthy.IsRunning());
    EXPECT_EQ(steps, 4);
    const auto logged = TakeErrors();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("bad test"), std::string::npos); // at once: the condition is tested inside the start
    EXPECT_NE(logged[1].find("broken routine"), std::string::npos);
}

TEST_F(RoutineTest, AnExceptionInAnAwaitedRoutineReachesTheCaller) {
    std::vector<std::string> log;
    auto child = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("child failed");
    };
    // Captures child by reference, which works because both lambdas live until the test ends,
    // longer than the routine.
    auto parent = [&child](std::vector<std::string>& log) -> Routine {
        try {
            // The child's exception comes out of this co_await in frame 1. Since it is caught
            // here, nothing may reach the log.
            co_await child();
        } catch (const std::exception& error) {
            log.push_back(error.what());
        }
        log.push_back("parent goes on");
    };
    runner.StartRoutine(parent(log));
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child failed", "parent goes on"}));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RoutineTest, StoppingACallerStopsTheRoutineItAwaits) {
    int steps = 0;
    auto parent = [](int& alive, int& steps) -> Routine {
        Alive guard(alive);
        co_await Forever(alive, steps);
    };
    auto handle = runner.StartRoutine(parent(alive, steps));
    // One guard belongs to the parent and one to the routine it awaits. Stopping the parent must
    // destroy both before StopRoutine returns.
    EXPECT_EQ(alive, 2);
    runner.StopRoutine(handle);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace
} // namespace engine
