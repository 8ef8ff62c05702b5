// Runs every registered benchmark, or those whose names begin with an argument, and prints "name value unit".
#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "Bench.h"

int main(int argc, char** argv) {
    auto benchmarks = bench::Registry();
    std::ranges::sort(benchmarks, {}, &bench::Benchmark::name);
    const auto chosen = [&](const bench::Benchmark& benchmark) {
        if (argc < 2) return true;
        return std::any_of(argv + 1, argv + argc, [&](std::string_view prefix) {
            return std::string_view(benchmark.name).starts_with(prefix);
        });
    };
    for (const bench::Benchmark& benchmark : benchmarks) {
        if (!chosen(benchmark)) continue;
        fmt::print("{} {:.1f} {}\n", benchmark.name, benchmark.measure(), benchmark.unit);
        std::fflush(stdout);
    }
}
