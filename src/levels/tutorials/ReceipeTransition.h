// The ways on from a tile state that a recipe shows: each transition to another state with the first addition of
// a piece that takes it there.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

namespace brindlemoor {

class GameData;
class TAddition;
class TState;
class TTransition;

struct ReceipeTransition {
    const TTransition* transition = nullptr;
    /// Null when the rules lack the addition.
    const TAddition* addition = nullptr;
};

/// The state's transitions in order, leaving out those that stay in the state and those that only special
/// additions (any, auto, click, pipette, upgrade) trigger.
void GetTransitions(const TState& state, const GameData& rules, std::vector<ReceipeTransition>& list);

/// The picture of a state in a recipe: its icon, or else the picture named after it in its world's atlas; null
/// when there is neither.
std::shared_ptr<engine::Sprite> StateIcon(const TState& state, const GameData& rules);

/// A picture by name, or null for none.
std::shared_ptr<engine::Sprite> Picture(std::string_view name);

/// The rules of the level being played, or of the world loaded last.
const GameData* ReceipeRules();

} // namespace brindlemoor
