// What the level dialogs share: the goals a level shows, and the services they reach.
#pragma once

#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace brindlemoor {

class AudioManager;
class DialogGoalItem;
class GameData;
class Settings;
class TGoal;
class TLevel;

namespace LevelDialogs {

/// The tile rules of the level's world: the level flow's while a level of that world is open, else those the game
/// state loads for it; null for a world without rules.
const GameData* RulesFor(const TLevel& level);

/// The level's goals in order with the target of each, leaving out those the world's rules do not define and the
/// special one, which no dialog shows.
struct ShownGoal {
    const TGoal* definition;
    int target;
};
std::vector<ShownGoal> ShownGoals(const TLevel& level);

/// Spawns a goal item under `holder` for each shown goal, with `value` giving its number (-1 for none).
void SpawnGoals(const TLevel& level, engine::Node* holder, std::vector<DialogGoalItem*>& into,
                const std::function<int(const ShownGoal&)>& value);

/// Gives every item back to its pool and empties the list.
void ReleaseGoals(std::vector<DialogGoalItem*>& goals);

/// The game's rules, or their defaults before the game state has them.
const Settings& Rules();

void PlayTap();
/// The once-only analytics step: sent, and remembered under `marker`, the first time only.
void SendTutorialStepOnce(const char* marker, int step);

} // namespace LevelDialogs
} // namespace brindlemoor
