// The cost of a level filter as the tutorials ask it, with counters read through registered functions.
#include "Bench.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Number.h"

namespace {

using namespace Calcwright::Interpreter;

constexpr long REPETITIONS = 200'000;
constexpr int RUNS = 7;

// Reads a counter of the level, as the game's functions do.
class Counter final : public Function {
public:
    Counter(std::string name, const int& value) : Function(std::move(name)), value(value) {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override {
        EnsureArgumentCountIs(arguments, 0);
        return std::make_shared<Number>(value);
    }

private:
    const int& value;
};

} // namespace

BENCH("filter.evaluate", "ns") {
    int moves = 0;
    int spawns = 0;
    Engine engine;
    engine.Register(std::make_shared<Counter>("MOVES", moves));
    engine.Register(std::make_shared<Counter>("SPAWNS", spawns));
    const auto filter = engine.Parse("MOVES() >= 3 AND MOVES() <= 8 AND SPAWNS() > 2");
    long shown = 0;
    const double nanoseconds = bench::MedianNanosecondsPerCall(RUNS, REPETITIONS, [&] {
        moves = (moves + 1) % 10;
        spawns = moves / 2;
        shown += filter->Execute<Boolean>()->Value();
    });
    bench::KeepAlive(shown);
    return nanoseconds;
}
