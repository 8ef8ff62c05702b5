// The tile rules of one world: its states with their transitions, the additions pieces carry, the treasures and
// the goals that levels name by id.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "levels/definition/TAddition.h"
#include "levels/definition/TAnimation.h"
#include "levels/definition/TReward.h"
#include "levels/definition/TState.h"

namespace brindlemoor {

class TGoal {
public:
    static constexpr std::string_view SPECIAL = "special";
    static constexpr std::string_view POINTS = "points";
    static constexpr std::string_view RUBBER_DUCK = "object";

    /// A special goal need not be reached to win.
    enum class Type : std::int32_t { COLLECTABLE = 0, SPECIAL = 1 };

    std::string id;
    std::string text;
    TAnimation animation;
    Type type = Type::COLLECTABLE;
};

inline constexpr std::array<std::pair<TGoal::Type, std::string_view>, 2> GOAL_TYPE_NAMES{{
    {TGoal::Type::COLLECTABLE, "COLLECTABLE"},
    {TGoal::Type::SPECIAL, "SPECIAL"},
}};

class TTreasure {
public:
    std::string id;
    /// The tiles it covers.
    glm::ivec2 size{1, 1};
    TAnimation animation;
    std::vector<TReward> rewards;
};

class TTrigger {
public:
    enum class Type : std::int32_t { MOVES = 0, COLLECTED = 1 };

    Type type = Type::MOVES;
    std::string id;
    int amount = 0;

    std::string ToString() const;
};

struct TriggerData {
    TTrigger trigger;
};

class GameData {
public:
    /// The world whose rules these are; they stay loaded while the levels played name this world.
    std::string id;
    /// A shipped set of pooled visuals made with each level; empty for none.
    std::string pooler;
    std::vector<TAddition> additions;
    std::vector<TTreasure> treasures;
    std::vector<TState> states;
    std::vector<TGoal> goals;
    std::vector<std::string> grassLight;
    std::vector<std::string> grassDark;
    std::string background;
    std::string border;

    // Each look-up returns the first match in the asset's order, or null.

    /// Null for an empty id, without a warning.
    const TAddition* GetAddition(std::string_view additionId) const;
    /// A missing treasure is a warning.
    const TTreasure* GetTreasure(std::string_view treasureId) const;
    const TGoal* GetGoal(std::string_view goalId) const;
    /// A missing state is a warning.
    const TState* GetState(std::string_view stateId) const;
    /// The root state of a chain; null for an empty id, a warning for a chain without one.
    const TState* GetRootChain(std::string_view chainId) const;
    /// The first transition, over every state, into the given state.
    const TTransition* GetTransitionTo(const TState* state) const;

    /// The rules shipped as "rules/<name>.xml", or null with an error.
    static std::shared_ptr<const GameData> Load(std::string_view name);
    /// Reads a rules document; a fault anywhere is a `xml::ReadError` that names its line.
    static GameData Parse(std::string_view text, std::string_view name);
};

} // namespace brindlemoor
