// Colours along 0..1, for lines and particles.
#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace engine {

template <typename T>
class Description;

struct ColorKey {
    float time = 0;
    Color color = Color::White();

    static void Describe(Description<ColorKey>& type);
};

/// Straight blends between keys, by time; before the first key its colour, after the last the last one's. No keys
/// is white throughout.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<ColorKey> keys);
    /// From one colour to another.
    Gradient(Color from, Color to);

    Color Evaluate(float time) const;
    const std::vector<ColorKey>& Keys() const { return keys; }

    static void Describe(Description<Gradient>& type);

private:
    std::vector<ColorKey> keys;
};

} // namespace engine
