/*
 * Fills four 64-bit words from a seed and mixes them on each draw. Ranges and fractions are built
 * from those draws. Each draw moves the state on, so the order of calls decides what every caller
 * gets.
 */
#include "engine/system/Random.h"

#include <cmath>

namespace engine {
namespace {

// Moves x on with each call, so Seed gets four different words, even from seed 0.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state) word = SplitMix(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Taken in 64 bits, since the distance from -2000000000 to 2000000000 overflows an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Multiply-and-shift with rejection keeps every value equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    for (;;) {
        const auto wide = static_cast<unsigned __int128>(Next()) * span;
        // For a span of 6 the threshold is 2^64 mod 6 = 4, so low halves 0 to 3 are drawn again.
        if (static_cast<std::uint64_t>(wide) >= threshold) {
            return static_cast<int>(low + static_cast<std::int64_t>(wide >> 64));
        }
    }
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216, never 1.
    return static_cast<float>(Next() >> 40) * 0x1.0p-24f;
}

float Random::Range(float low, float high) {
    if (!(high > low)) return low;
    const float value = low + (high - low) * Value();
    // Rounding can land on `high` itself, which the range leaves out.
    return value < high ? value : std::nextafter(high, low);
}

Random& SharedRandom() {
    static Random random;
    return random;
}

Random& EffectsRandom() {
    static Random random;
    return random;
}

} // namespace engine
