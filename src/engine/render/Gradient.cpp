/*
 * Keeps colour keys sorted by time and blends between neighbours. Both constructors leave the keys
 * in order, and Evaluate relies on that to stop at the first key not before the asked time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/core/Description.h"

namespace engine {

void ColorKey::Describe(Description<ColorKey>& type) {
    type.Field("time", &ColorKey::time);
    type.Field("color", &ColorKey::color);
}

void Gradient::Describe(Description<Gradient>& type) {
    type.Field("keys", &Gradient::keys);
}

Gradient::Gradient(std::vector<ColorKey> keys) : keys(std::move(keys)) {
    // Insertion keeps keys of equal time in their order, which is how a gradient jumps at one instant.
    for (std::size_t i = 1; i < this->keys.size(); ++i)
        for (std::size_t j = i; j > 0 && this->keys[j].time < this->keys[j - 1].time; --j)
            std::swap(this->keys[j], this->keys[j - 1]);
}

Gradient::Gradient(Color from, Color to) : keys{{0, from}, {1, to}} {}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    if (time <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const ColorKey& next = keys[i];
        // With keys at 0, 0.5, 0.5 and 1, time 0.5 stops at the first of the pair and gives its
        // colour; anything later blends from the second.
        if (time > next.time) continue;
        const ColorKey& last = keys[i - 1];
        const float span = next.time - last.time;
        // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
        const float t = span > 0 ? (time - last.time) / span : 1;
        return {last.color.r + (next.color.r - last.color.r) * t, last.color.g + (next.color.g - last.color.g) * t,
                last.color.b + (next.color.b - last.color.b) * t, last.color.a + (next.color.a - last.color.a) * t};
    }
    return keys.back().color;
}

} // namespace engine
