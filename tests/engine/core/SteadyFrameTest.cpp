/*
 * Steps a scene of 200 moving components, with an event and an endless routine on each, and
 * requires that frames allocate no memory once it has settled. Ten frames warm it up, then the
 * allocation counter is compared across twenty more. The remaining checks prove that the work
 * really ran.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/text/AllocationCounter.h"

namespace engine {
namespace {

class Mover : public Component {
public:
    Event<int> onStep;
    Ref<Node> partner;
    int heard = 0;
    void Hear(int value) { heard += value; }

protected:
    void Update() override {
        GetNode().SetLocalPosition(GetNode().LocalPosition() + glm::vec3(0.01f, 0, 0));
        onStep.Raise(1);
    }
    void LateUpdate() override {
        // The first mover has no partner; the others ask for the transform of a node that moved in
        // this frame's Update.
        if (partner) partner->LocalToWorld();
    }
};

Routine Waiting(int kind, int& ticks) {
    while (true) {
        switch (kind % 5) {
            case 0: co_await NextFrame{}; break;
            case 1: co_await Seconds{0.3f}; break;
            case 2: co_await SecondsUnscaled{0.2f}; break;
            // No endless loop: an even ticks passes at once, but the increment below makes it odd,
            // so the next test has to wait.
            case 3: co_await Until{[&ticks] { return ticks % 2 == 0; }}; break;
            default: co_await EndOfFrame{}; break;
        }
        ++ticks;
    }
}

TEST(SteadyFrame, AFrameOfUpdatesRoutinesAndEventsAllocatesNothing) {
    Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 1});
    Scene& scene = Scenes::Create("Steady");
    int ticks = 0;
    Node& root = scene.AddRoot("Root");
    Mover* previous = nullptr;
    for (int i = 0; i < 200; ++i) {
        Node& node = root.AddChild("Mover");
        auto& mover = node.AddComponent<Mover>();
        mover.onStep.Add(&mover, &Mover::Hear);
        if (previous) mover.partner = &previous->GetNode();
        mover.StartRoutine(Waiting(i, ticks));
        previous = &mover;
    }
    int handled = 0;
    engine.AddPhaseHandler(Phase::ANIMATION, [&handled] { ++handled; });
    for (int i = 0; i < 10; ++i) engine.Step(); // lists and tables reach their size

    const std::size_t before = test::Allocations();
    for (int i = 0; i < 20; ++i) engine.Step();
    EXPECT_EQ(test::Allocations() - before, 0u);
    // One raise in each of the 10 + 20 frames.
    EXPECT_EQ(previous->heard, 30);
    EXPECT_GT(ticks, 20 * 100);
    EXPECT_EQ(handled, 30);
    // The waiting routines refer to ticks, so the scene goes while that local still exists.
    Scenes::UnloadAll();
}

} // namespace
} // namespace engine
