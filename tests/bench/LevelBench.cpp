// The cost of a level's frame at its busiest: a full farm board going up in a chain of explosions, with flares,
// particles, rewards flying and crops growing all at once. `frame.level` is a drawn frame, `draws.level` its draw
// calls, and `step.level` the same frame without drawing, in microseconds.
#include <algorithm>
#include <memory>

#include "Bench.h"
#include "board/BoardScene.h"
#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "levels/definition/TLevel.h"

namespace {

using namespace brindlemoor;
using namespace brindlemoor::testing;

constexpr int RUNS = 5;
constexpr long FRAMES = 45;
constexpr int SIDE = 7;

/// A farm board with every cell taken: ripening crops, and explosives in a cross through its middle.
std::shared_ptr<TLevel> FullBoard() {
    auto level = BoardScene::Fixture("FarmBombs");
    level->states.clear();
    for (int x = 0; x < SIDE; ++x)
        for (int y = 0; y < SIDE; ++y) {
            const bool cross = x == SIDE / 2 || y == SIDE / 2;
            const char* id =
                cross ? ((x + y) % 2 == 0 ? "bomb_0" : "firecracker_0") : ((x + y) % 3 == 0 ? "carrot_2" : "wheat_2");
            level->states.push_back({.id = id, .amount = 1, .x = x, .y = y});
        }
    return level;
}

struct Measured {
    double frame = -1;
    int draws = -1;
    double step = -1;
};

/// Milliseconds a frame in the middle of the chain, the median over several chains set off afresh.
double DuringChain(Player& player, bool drawn, int* draws) {
    BoardScene scene{player};
    engine::Engine& engine = player.GetRuntime().GetEngine();
    return bench::MedianOf(RUNS, [&] {
        scene.Load(FullBoard());
        scene.GetBoard().Click(scene.Cell(SIDE / 2, SIDE / 2));
        player.Seconds(0.4);
        // A board that is already still would measure nothing of what this is about.
        if (!scene.GetBoard().HasActiveTransitions()) return -1.0;
        const double nanoseconds = bench::NanosecondsPerCall(FRAMES, [&] {
            engine.Step();
            if (drawn) engine::Graphics::Finish();
        });
        if (draws) *draws = engine::Graphics::DrawCalls();
        return nanoseconds / 1e6;
    });
}

const Measured& Measure() {
    static Measured measured;
    if (measured.draws >= 0) return measured;
    {
        Player player{{.draw = true, .size = {540, 960}, .firstScene = ""}};
        measured.frame = DuringChain(player, true, &measured.draws);
    }
    {
        Player player{{.draw = false, .size = {540, 960}, .firstScene = ""}};
        measured.step = DuringChain(player, false, nullptr);
    }
    return measured;
}

BENCH("frame.level", "ms") {
    return Measure().frame;
}

BENCH("draws.level", "calls") {
    return Measure().draws;
}

// Microseconds: a frame without drawing is too quick for the milliseconds of the drawn ones.
BENCH("step.level", "us") {
    return Measure().step * 1000;
}

} // namespace
