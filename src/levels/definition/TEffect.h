// What a transition does to other tiles: a kind, the pattern of tiles it reaches, and when it fires.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlemoor {

// A default pattern has kind NONE and both range bounds at 0, and a TEffect built without further
// values starts from exactly that.
class TPattern {
public:
    enum class Type : std::int32_t {
        NONE = 0,
        RING = 1,
        CROSS = 2,
        DIAMOND = 3,
        ALL = 4,
        HORIZONTAL = 5,
        VERTICAL = 6
    };

    Type type = Type::NONE;
    int rangeMin = 0;
    int rangeMax = 0;
};

struct EffectSpeed {
    float initial = 0;
    float distance = 0;
};

class TEffect {
public:
    enum class Type : std::int32_t {
        NONE = 0,
        ADDITION = 1,
        BOMB = 2,
        CANNON = 3,
        SEED = 4,
        TREASURE = 5,
        BONE = 6,
        SKULL = 7,
        VOLCANO_BONE = 8,
        VOLCANO_WATER = 9,
        VOLCANO_BOMB = 10,
        VOLCANO_ERUPTION = 11,
    };
    enum class Trigger : std::int32_t { TRANSITION_START = 0, TRANSITION_END = 1 };

    Type type = Type::NONE;
    TPattern pattern;
    EffectSpeed speed;
    std::vector<std::string> additions;
    // An effect that names no trigger fires at the end, although TRANSITION_START is the member
    // with value 0, so zeroing this field is not the same as leaving its default.
    Trigger trigger = Trigger::TRANSITION_END;
};

// Pairs each member with its spelling. The count has to follow the enum: eight with these seven
// rows still compiles and leaves a last pair of NONE and an empty name, while six does not
// compile.
inline constexpr std::array<std::pair<TPattern::Type, std::string_view>, 7> PATTERN_TYPE_NAMES{{
    {TPattern::Type::NONE, "NONE"},
    {TPattern::Type::RING, "RING"},
    {TPattern::Type::CROSS, "CROSS"},
    {TPattern::Type::DIAMOND, "DIAMOND"},
    {TPattern::Type::ALL, "ALL"},
    {TPattern::Type::HORIZONTAL, "HORIZONTAL"},
    {TPattern::Type::VERTICAL, "VERTICAL"},
}};

// A member added to TEffect::Type needs its row here too. The compiler does not tie the two
// together; it only rejects more rows than the count of twelve.
inline constexpr std::array<std::pair<TEffect::Type, std::string_view>, 12> EFFECT_TYPE_NAMES{{
    {TEffect::Type::NONE, "NONE"},
    {TEffect::Type::ADDITION, "ADDITION"},
    {TEffect::Type::BOMB, "BOMB"},
    {TEffect::Type::CANNON, "CANNON"},
    {TEffect::Type::SEED, "SEED"},
    {TEffect::Type::TREASURE, "TREASURE"},
    {TEffect::Type::BONE, "BONE"},
    {TEffect::Type::SKULL, "SKULL"},
    {TEffect::Type::VOLCANO_BONE, "VOLCANO_BONE"},
    {TEffect::Type::VOLCANO_WATER, "VOLCANO_WATER"},
    {TEffect::Type::VOLCANO_BOMB, "VOLCANO_BOMB"},
    {TEffect::Type::VOLCANO_ERUPTION, "VOLCANO_ERUPTION"},
}};

inline constexpr std::array<std::pair<TEffect::Trigger, std::string_view>, 2> EFFECT_TRIGGER_NAMES{{
    {TEffect::Trigger::TRANSITION_START, "TRANSITION_START"},
    {TEffect::Trigger::TRANSITION_END, "TRANSITION_END"},
}};

} // namespace brindlemoor
