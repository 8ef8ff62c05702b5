// Runs every registered benchmark, or those whose names begin with an argument, and prints "name value unit".
// `--alone NAME` runs one measurement that needs a fresh process, for the benchmark that started it.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Bench.h"

extern char** environ;

namespace bench {

std::map<std::string, double> RunAlone(const std::string& name) {
    std::map<std::string, double> figures;
    int output[2];
    if (pipe(output) != 0) return figures;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // The game's log would bury the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string self = "/proc/self/exe", flag = "--alone", chosen = name;
    char* arguments[] = {self.data(), flag.data(), chosen.data(), nullptr};
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; spawned && (got = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(output[0]);
    int status = 0;
    if (spawned) waitpid(child, &status, 0);
    std::istringstream lines(text);
    std::string figure;
    double value = 0;
    while (lines >> figure >> value) figures[figure] = value;
    return figures;
}

} // namespace bench

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--alone") {
        for (const auto& entry : bench::Alone::AloneRegistry())
            if (entry.name == argv[2]) entry.run();
        std::fflush(stdout);
        // What the measured game leaves behind is not the figure's business.
        std::_Exit(0);
    }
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
