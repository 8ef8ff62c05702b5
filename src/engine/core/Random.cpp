#include <cstdint>

#include "engine/core/Time.h"

namespace engine::Random {
namespace {

// xoshiro256**: small, fast and the same on every platform.
struct Generator {
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotate(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotate(s[3], 45);
        return result;
    }
};

Generator& State() {
    static Generator generator;
    return generator;
}

} // namespace

void Seed(std::uint64_t seed) {
    // splitmix64 spreads one number over the whole state.
    auto& state = State();
    for (auto& word : state.s) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

int Range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Multiply and shift: the bias is below 2^-32 for any int range.
    const auto scaled = static_cast<std::uint64_t>((static_cast<unsigned __int128>(State().Next()) * span) >> 64);
    return static_cast<int>(low + static_cast<std::int64_t>(scaled));
}

float Value() {
    constexpr std::uint64_t STEPS = (1u << 24) - 1; // 24 bits: every step is exact in a float, 1 included
    return static_cast<float>(State().Next() >> 40) / static_cast<float>(STEPS);
}

float Range(float low, float high) {
    return low + (high - low) * Value();
}

} // namespace engine::Random
