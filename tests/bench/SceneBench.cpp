// The cost of the engine's own frame: updates, placement, routines and events of a thousand moving nodes.
#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int RUNS = 7;
constexpr int NODES = 1000;
constexpr long FRAMES = 200;

class Drifter : public Component {
public:
    Event<float> onMoved;

protected:
    // Moving the node each frame makes its world matrix out of date, so LateUpdate, which reads it
    // after all the updates, has a placement to work out.
    void Update() override {
        GetNode().SetLocalPosition(GetNode().LocalPosition() + glm::vec3(0.001f, 0, 0));
        onMoved.Raise(GetNode().LocalPosition().x);
    }
    void LateUpdate() override { bench::KeepAlive(GetNode().LocalToWorld()); }
};

// At the fixed sixtieth of a second 0.05 s is about three frames, so most steps only wait and
// roughly every third resumes the routines.
Routine Pulse() {
    while (true) co_await Seconds{0.05f};
}

BENCH("frame.core", "us") {
    Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1});
    Node& root = Scenes::Create("Bench").AddRoot("Root");
    float heard = 0;
    for (int i = 0; i < NODES; ++i) {
        auto& drifter = root.AddChild("Drifter").AddComponent<Drifter>();
        // The handler writes to a local of the benchmark, so the scenes are unloaded before that
        // local goes.
        drifter.onMoved.Add(&drifter, std::function<void(float)>([&heard](float x) { heard += x; }));
        drifter.StartRoutine(Pulse());
    }
    // One step outside the measurement takes the work of the nodes' first frame.
    engine.Step();
    const double nanoseconds = bench::MedianNanosecondsPerCall(RUNS, FRAMES, [&engine] { engine.Step(); });
    bench::KeepAlive(heard);
    Scenes::UnloadAll();
    return nanoseconds / 1000;
}

} // namespace
