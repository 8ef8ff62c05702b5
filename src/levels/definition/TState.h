// A tile state of a world's rules, and the choice of the transition a tile takes out of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/definition/TAnimation.h"
#include "levels/definition/TTransition.h"

namespace brindlemoor {

class TEffect;
class TLevel;
class TransitionTile;

class TState {
public:
    static constexpr std::string_view FIRECRACKER = "firecracker_0";
    static constexpr std::string_view BOMB = "bomb_0";
    static constexpr std::string_view KEG = "keg_0";
    /// The state every tile starts in.
    static constexpr std::string_view GRASS = "grass";
    /// A hole in the board.
    static constexpr std::string_view BLANK = "blank";
    static constexpr std::string_view TAG_BOMB = "bomb";
    static constexpr std::string_view TAG_SEED = "seed";

    std::string id;
    std::string dataId;
    /// The family of states this one belongs to.
    std::string chainId;
    bool isChainRoot = false;
    bool isCombo = false;
    std::string sound;
    std::string icon;
    /// Replaces the tile's base picture while in the state.
    std::string baseOverride;
    /// In priority order.
    std::vector<TTransition> transitions;
    TAnimation animation;
    std::vector<std::string> tags;
    bool showStateRepeatBar = false;
    std::vector<std::string> reachableGoals;

    // The choice of a transition. A transition counts only while the level lets its target state be entered.

    /// The transition the tile takes for a dropped addition, a click, a move or the automatic step; null for none.
    /// Listed ones come first, tested for chance (which draws from the engine's random numbers), neighbour and
    /// repeats; then, unless the id is one of upgrade, pipette, bug spray or move, the first wildcard.
    const TTransition* GetTransition(std::string_view additionId, const TransitionTile& tile,
                                     const TLevel& level) const;
    /// The automatic step. A transition with repeats still pending blocks every automatic step after it.
    const TTransition* GetAutoTransition(const TransitionTile& tile, const TLevel& level) const;
    /// The first transition whose repeat bound the tile has not reached.
    const TTransition* GetRepeatTransition(const TransitionTile& tile, const TLevel& level) const;
    /// Whether the addition could change the tile, without the chance draw but passing by transitions whose repeats
    /// are spent: for valid moves and drop previews, which must not offer what the move then refuses.
    bool HasTransition(std::string_view additionId, const TransitionTile& tile, const TLevel& level,
                       bool allowWildcard) const;

    /// The first transition into the given state; null for none.
    const TTransition* GetTransitionTo(const TState* state) const;
    /// The first effect of the first transition that has any.
    const TEffect* GetFirstEffect() const;

    bool HasTag(std::string_view tag) const;
    bool IsBomb() const;
    bool IsSeed() const;

    std::string ToString() const { return "[TState id:" + id + "]"; }

private:
    mutable std::optional<bool> isBomb;
    mutable std::optional<bool> isSeed;
};

} // namespace brindlemoor
