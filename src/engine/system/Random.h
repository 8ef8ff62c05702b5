// The engine's random numbers: seeded, the same on every machine.
#pragma once

#include <cstdint>

namespace engine {

/// A small deterministic generator (xoshiro256**). One seed gives one sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed);

    /// From `low` up to but not including `high`; `low` when the range is empty.
    int Range(int low, int high);
    /// From `low` up to but not including `high`; `low` when the range is empty.
    float Range(float low, float high);
    /// From 0 up to but not including 1.
    float Value();

    std::uint64_t Next();

private:
    std::uint64_t state[4];
};

/// The generator the game draws from: what the tray deals, where the board's chance falls. The engine seeds it once
/// at start, from the clock or from a test, and nothing that only shows or sounds draws from it, so that a seed
/// deals the same game however many frames are drawn between its moves.
Random& SharedRandom();

/// The generator of what is only seen or heard: particles, flights, blinks, shakes, sounds, idle fidgets. These
/// draw frame by frame, so they are kept apart from the game's chance. Seeded with it at start.
Random& EffectsRandom();

} // namespace engine
