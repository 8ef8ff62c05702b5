// One level as its definition gives it: identity, board, pieces, goals, limit, tray and tutorial.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/resources/ResourceType.h"
#include "levels/definition/AdditionMatrix.h"
#include "levels/definition/TutorialNode.h"

namespace brindlemoor {

enum class Difficulty : std::int32_t { REGULAR = 0, EASY = 1, HARD = 2 };
enum class Limit : std::int32_t { NONE = 0, MOVES = 1, TIME = 2 };
/// When the tray is refilled: a used slot at once, or only once every active slot is empty.
enum class SpawnStrategy : std::int32_t { IMMEDIATE = 0, DELAYED = 1 };

inline constexpr std::array<std::pair<Difficulty, std::string_view>, 3> DIFFICULTY_NAMES{{
    {Difficulty::REGULAR, "REGULAR"},
    {Difficulty::EASY, "EASY"},
    {Difficulty::HARD, "HARD"},
}};
inline constexpr std::array<std::pair<Limit, std::string_view>, 3> LIMIT_NAMES{{
    {Limit::NONE, "NONE"},
    {Limit::MOVES, "MOVES"},
    {Limit::TIME, "TIME"},
}};
inline constexpr std::array<std::pair<SpawnStrategy, std::string_view>, 2> SPAWN_STRATEGY_NAMES{{
    {SpawnStrategy::IMMEDIATE, "IMMEDIATE"},
    {SpawnStrategy::DELAYED, "DELAYED"},
}};

/// A pair for weights, counts and targets.
struct Tupple {
    std::string id;
    int value = 0;

    friend bool operator==(const Tupple&, const Tupple&) = default;
};

/// A tile that starts in a state, or a treasure placed on a tile. `x` of -1 is the older form of `amount` random
/// tiles in that state.
struct TileState {
    std::string id;
    int amount = 0;
    int x = 0;
    int y = 0;
    /// The tile's state data: a JSON object, a plain number or an addition id.
    std::string data;
};

struct Vermin {
    int warningMoves = 0;
    int delayMoves = 0;
    std::vector<std::string> chains;

    std::string ToString() const;
};

class TLevel {
public:
    /// Given by the level server; the target of another level's `variantUid`.
    int uid = -1;
    /// The level number, which the player's progress and the list's order refer to.
    int id = 0;
    /// Compared with the player's A/B bucket.
    int variant = 0;
    /// 0 for an ordinary level; else the `uid` of the level this one is a variant of.
    int variantUid = 0;
    /// The world whose tile rules the level uses: "farm", "mountain" or "archaeology".
    std::string world;
    int revision = 0;
    Difficulty difficulty = Difficulty::REGULAR;
    std::string title;
    std::string description;
    glm::ivec2 boardSize{0, 0};
    /// Weighted addition ids for random piece tiles.
    std::vector<Tupple> additions;
    /// Weighted piece sizes "1" to "4" for random pieces.
    std::vector<Tupple> tiles;
    int limit = 0;
    Limit limitType = Limit::NONE;
    bool usePippete = false;
    bool useCombos = true;
    bool useBoosters = true;
    SpawnStrategy pieceSpawn = SpawnStrategy::DELAYED;
    /// The tray slot with index i is active when i + 1 is at most this count.
    int storageCount = 3;
    /// Coins for winning.
    int reward = 50;
    /// Dropped when the list is read for play.
    bool developmentOnly = false;
    std::vector<ResourceType> disabledBoosters;
    /// Tiles not listed start as grass; the state "blank" makes a hole.
    std::vector<TileState> states;
    std::vector<TileState> treasures;
    /// States that no transition may enter in this level.
    std::vector<std::string> disabledStates;
    /// A state id and the number of random tiles that start in it.
    std::vector<Tupple> randomStates;
    std::vector<Tupple> randomTreasures;
    /// Piece templates, tried in order.
    std::vector<AdditionMatrix> pieces;
    /// A goal id and its target.
    std::vector<Tupple> goals;
    std::vector<Vermin> vermins;
    /// The older form of tutorial data; `Upgrade` converts it and drops it.
    std::vector<TutorialGameComponent> tutorial;
    std::vector<TutorialNode> tutorialNodes;

    /// Linked when the list is read. The list owns every level, so these only observe.
    std::vector<std::weak_ptr<TLevel>> variants;
    std::weak_ptr<TLevel> variantParent;

    /// Brings data of older forms up to date: random placements written as states, and old tutorial items.
    /// True when anything was converted.
    bool Upgrade();

    /// Board width times height less the tiles of the fixed states.
    int FreeTileCount() const;
    /// Whether a step of the level's tutorial shows a recipe strip.
    bool ShowsReceipe() const;

    std::string ToString() const;
};

} // namespace brindlemoor
