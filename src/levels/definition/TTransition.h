// One way out of a tile state: what triggers it, where it leads, and what it pays and sets off.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/definition/TAnimation.h"
#include "levels/definition/TEffect.h"
#include "levels/definition/TReward.h"

namespace brindlemoor {

class TransitionTile;

class TTransition {
public:
    /// The target that keeps the tile in its current state.
    static constexpr std::string_view SELF = "self";

    /// A name for debugging.
    std::string id;
    /// Addition ids, or the special ids of `TAddition`.
    std::vector<std::string> additionIds;
    /// When set, the tile must have a neighbour whose state carries this tag.
    std::string nextToTag;
    std::string sound;
    std::string targetStateId;
    /// Below 0: the chance comes from the tile's state data.
    float triggerChance = 1;
    bool showAdditionIcon = false;
    /// 0: no bound; -1: the bound comes from the tile's state data.
    int triggerRepeats = 0;
    std::optional<TAnimation> animation;
    bool keepStateAnimation = false;
    std::vector<TReward> rewards;
    std::vector<TEffect> effects;

    /// Whether the transition lists the id; with an empty id, whether it lists any.
    bool HasAddition(std::string_view additionId) const;

    /// The chance of firing on the tile, 0 to 1 when it comes from the tile.
    float GetTriggerChance(const TransitionTile& tile) const;
    /// The repeat bound on the tile; one taken from the tile is at least 1.
    int GetTriggerRepeats(const TransitionTile& tile) const;

    /// The first listed id, or the empty text.
    std::string_view GetAddition() const;
    /// The first listed id that is a real addition rather than a way of triggering, or the empty text.
    std::string_view GetNonSpecialAddition() const;
};

} // namespace brindlemoor
