// How a tile state, a transition, an addition or a goal looks: sprite frames, a pooled visual, a clip.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlemoor {

/// Pictures are named as the content names sprites ("atlas/name"); the tile and effect visuals resolve them.
class TAnimation {
public:
    enum class Direction : std::int32_t { FORWARD = 0, REVERSE = 1 };
    enum class Loop : std::int32_t { NONE = 0, LOOP = 1, YOYO = 2, YOYO_ONCE = 3 };

    std::vector<std::string> sprites;
    Direction direction = Direction::FORWARD;
    Loop loop = Loop::NONE;
    int fps = 30;
    float delayStart = 0;
    float delayLoop = 0;
    /// The name of a pooled visual template.
    std::string template_;
    int frameStart = -1;
    int frameEnd = -1;
    std::string animation;
    bool isUI = true;
    std::string clip;
    std::string decor;
    std::string particle;

    /// The first picture, or the empty text when there is none.
    std::string_view GetSprite() const { return sprites.empty() ? std::string_view{} : sprites.front(); }
};

inline constexpr std::array<std::pair<TAnimation::Direction, std::string_view>, 2> ANIMATION_DIRECTION_NAMES{{
    {TAnimation::Direction::FORWARD, "FORWARD"},
    {TAnimation::Direction::REVERSE, "REVERSE"},
}};
inline constexpr std::array<std::pair<TAnimation::Loop, std::string_view>, 4> ANIMATION_LOOP_NAMES{{
    {TAnimation::Loop::NONE, "NONE"},
    {TAnimation::Loop::LOOP, "LOOP"},
    {TAnimation::Loop::YOYO, "YOYO"},
    {TAnimation::Loop::YOYO_ONCE, "YOYO_ONCE"},
}};

} // namespace brindlemoor
