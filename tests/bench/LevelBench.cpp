// The cost of a level's frame at its busiest, as a player sees it: the game's own level scene, opened from the world,
// with its top bar, goals, tray and board, on a shipped farm level whose board is full and going up in a chain of
// explosions set off by a tap, with flares, particles, rewards flying and crops growing all at once. `frame.level`
// is a drawn frame, `draws.level` its draw calls, and `step.level` the same frame without drawing, in microseconds.
#include <memory>

#include "Bench.h"
#include "board/Board.h"
#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "levels/definition/TLevel.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "support/LevelPlay.h"
#include "support/Player.h"

namespace {

using namespace brindlemoor;
using namespace brindlemoor::testing;

constexpr int RUNS = 5;
constexpr long FRAMES = 45;
/// A farm level of seven by seven cells that teaches chains of explosives.
constexpr int LEVEL = 13;
constexpr int SIDE = 7;
constexpr double CHAIN_SECONDS = 0.4;

/// Goals that one chain cannot meet, so that the level plays on from one measured chain to the next.
constexpr int GOAL_AMOUNT = 99;

/// The shipped level with every cell taken: ripening crops, and explosives in a cross through its middle.
std::shared_ptr<TLevel> FullBoard(const TLevel& shipped) {
    auto level = std::make_shared<TLevel>(shipped);
    for (Tupple& goal : level->goals) goal.value = GOAL_AMOUNT;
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

/// Milliseconds a frame in the middle of the chain, the median over several chains set off afresh; -1 when the
/// level does not open or the chain is over too soon.
double DuringChain(bool drawn, int* draws) {
    Player player{{.draw = drawn, .size = {540, 960}}};
    LevelPlay play{player};
    if (!player.WaitFor("Header/Bar/Settings", 60) || !play.Open(LEVEL)) return -1;
    const auto shipped = play.Level().definition;
    engine::Engine& engine = player.GetRuntime().GetEngine();
    // Every frame drawn to the end, as the other drawn benchmarks draw theirs: a frame measured never waits for
    // the drawing of those before it.
    if (drawn) engine.AddPhaseHandler(engine::Phase::END_OF_FRAME, [] { engine::Graphics::Finish(); });
    return bench::MedianOf(RUNS, [&] {
        if (!play.Play(FullBoard(*shipped))) return -1.0;
        player.TapAt(play.CellPixel(SIDE / 2, SIDE / 2));
        player.Seconds(CHAIN_SECONDS);
        // A board that is already still would measure nothing of what this is about.
        if (!play.GetBoard().HasActiveTransitions()) return -1.0;
        const double nanoseconds = bench::NanosecondsPerCall(FRAMES, [&] { engine.Step(); });
        if (draws) *draws = engine::Graphics::DrawCalls();
        return nanoseconds / 1e6;
    });
}

const Measured& Measure() {
    static Measured measured;
    if (measured.draws >= 0) return measured;
    measured.frame = DuringChain(true, &measured.draws);
    measured.step = DuringChain(false, nullptr);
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
