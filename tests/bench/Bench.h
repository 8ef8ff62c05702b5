// A registry of benchmarks. Each one measures one figure and returns it:
//
//     BENCH("filter.evaluate", "ns") {
//         ...
//         return nanoseconds;
//     }
//
// `bench` runs them all, or those whose names begin with its arguments, and prints "name value unit" lines.
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Benchmark {
    std::string name;
    std::string unit;
    double (*measure)();
};

inline std::vector<Benchmark>& Registry() {
    static std::vector<Benchmark> benchmarks;
    return benchmarks;
}

struct Registration {
    Registration(const char* name, const char* unit, double (*measure)()) {
        Registry().push_back({name, unit, measure});
    }
};

/// Keeps a value, so that the compiler cannot drop the work that made it.
template <typename T>
void KeepAlive(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

/// Nanoseconds per call of `body`, averaged over `repetitions` calls.
template <typename Body>
double NanosecondsPerCall(long repetitions, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < repetitions; ++i) body();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(repetitions);
}

/// The median of `runs` measurements, which shrugs off a run that the machine interrupted.
template <typename Measure>
double MedianOf(int runs, Measure&& measure) {
    std::vector<double> values;
    for (int i = 0; i < runs; ++i) values.push_back(measure());
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The median over `runs` runs of the nanoseconds per call of `body`, each run averaging `repetitions` calls.
template <typename Body>
double MedianNanosecondsPerCall(int runs, long repetitions, Body&& body) {
    return MedianOf(runs, [&] { return NanosecondsPerCall(repetitions, body); });
}

/// A measurement that needs a process of its own, run as `bench --alone NAME`; it prints "name value" lines.
struct Alone {
    Alone(const char* name, void (*run)()) { AloneRegistry().push_back({name, run}); }

    struct Entry {
        std::string name;
        void (*run)();
    };
    static std::vector<Entry>& AloneRegistry() {
        static std::vector<Entry> entries;
        return entries;
    }
};

/// Runs the measurement `name` in a new process of this program and reads the figures it printed; none when it
/// failed.
std::map<std::string, double> RunAlone(const std::string& name);

} // namespace bench

#define BENCH_JOIN_(a, b) a##b
#define BENCH_JOIN(a, b) BENCH_JOIN_(a, b)
#define BENCH_DEFINE_(name, unit, function)                                                       \
    static double function();                                                                     \
    static const ::bench::Registration BENCH_JOIN(function, Registration){name, unit, &function}; \
    static double function()
#define BENCH(name, unit) BENCH_DEFINE_(name, unit, BENCH_JOIN(BenchMeasure, __COUNTER__))
