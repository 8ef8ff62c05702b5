#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

// Every allocation of the program goes through here; the count runs only while a test asks for it.
namespace {
bool counting = false;
long allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
        if (partner) partner->LocalToWorld();
    }
};

Routine Waiting(int kind, int& ticks) {
    while (true) {
        switch (kind % 5) {
            case 0: co_await NextFrame{}; break;
            case 1: co_await Seconds{0.3f}; break;
            case 2: co_await SecondsUnscaled{0.2f}; break;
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

    counting = true;
    allocations = 0;
    for (int i = 0; i < 20; ++i) engine.Step();
    counting = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(previous->heard, 30);
    EXPECT_GT(ticks, 20 * 100);
    EXPECT_EQ(handled, 30);
    Scenes::UnloadAll();
}

} // namespace
} // namespace engine
