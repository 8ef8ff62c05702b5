/*
 * Picks the transition a tile takes out of a state by walking the transitions in list order, so an
 * earlier match wins. GetTransition hands the automatic id to GetAutoTransition and otherwise
 * tries listed additions first and wildcards second, while HasTransition only tests whether one
 * could apply, without a random draw. The level's disabledStates filter these choices, but
 * GetTransitionTo and GetFirstEffect ignore them. Returned pointers refer into the state's own
 * lists and hold only while those stay unchanged.
 */
#include "levels/definition/TState.h"

#include <algorithm>

#include "engine/system/Random.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TransitionTile.h"

namespace brindlemoor {
namespace {

bool IsStateEnabled(const TLevel& level, std::string_view stateId) {
    return std::find(level.disabledStates.begin(), level.disabledStates.end(), stateId) == level.disabledStates.end();
}

// The ids that only ever take a transition that lists them.
bool TakesNoWildcard(std::string_view additionId) {
    return additionId == TAddition::UPGRADE || additionId == TAddition::PIPETTE || additionId == TAddition::BUGSPRAY ||
           additionId == TAddition::MOVE;
}

// The tile is asked for its stored addition only when the transition lists the state data id; a
// null answer counts as no match.
bool StoredAdditionIs(const TTransition& transition, const TransitionTile& tile, std::string_view additionId) {
    if (!transition.HasAddition(TAddition::STATE_DATA)) return false;
    const TAddition* stored = tile.DataAddition();
    return stored && stored->id == additionId;
}

bool PassesChance(const TTransition& transition, const TransitionTile& tile) {
    const float chance = transition.GetTriggerChance(tile);
    // A chance of 1 or more passes without a draw and leaves the shared random sequence untouched;
    // 0.3 passes on a draw of 0.25 and fails on 0.4.
    return chance >= 1 || chance >= engine::SharedRandom().Value();
}

bool HasNeighbour(const TTransition& transition, const TransitionTile& tile) {
    return transition.nextToTag.empty() || tile.IsNextToTag(transition.nextToTag);
}

// Whether the tile may still take the transition as often as it has: a bound of 0 sets no limit.
bool HasRepeatsLeft(const TTransition& transition, const TransitionTile& tile) {
    const int repeats = transition.GetTriggerRepeats(tile);
    return repeats == 0 || tile.StateRepeats() < repeats;
}

} // namespace

const TTransition* TState::GetTransition(std::string_view additionId, const TransitionTile& tile,
                                         const TLevel& level) const {
    // Handled apart, so the automatic step never reaches the wildcard pass below.
    if (additionId == TAddition::AUTO) return GetAutoTransition(tile, level);
    for (const TTransition& transition : transitions) {
        if (!IsStateEnabled(level, transition.targetStateId)) continue;
        if (!transition.HasAddition(additionId) && !StoredAdditionIs(transition, tile, additionId)) continue;
        // The draw comes before the neighbour test, so a transition that then fails on its neighbour still uses one.
        if (!PassesChance(transition, tile)) continue;
        if (!HasNeighbour(transition, tile)) continue;
        if (HasRepeatsLeft(transition, tile)) return &transition;
    }
    if (TakesNoWildcard(additionId)) return nullptr;
    // Also reached when a listed transition matched but failed a later test, so a failed draw can
    // still end in a wildcard transition.
    for (const TTransition& transition : transitions) {
        if (transition.HasAddition(TAddition::ANY) && IsStateEnabled(level, transition.targetStateId)) {
            return &transition;
        }
    }
    return nullptr;
}

const TTransition* TState::GetAutoTransition(const TransitionTile& tile, const TLevel& level) const {
    for (const TTransition& transition : transitions) {
        if (!IsStateEnabled(level, transition.targetStateId)) continue;
        if (transition.HasAddition(TAddition::AUTO)) {
            if (PassesChance(transition, tile)) return &transition;
            continue;
        }
        const int repeats = transition.GetTriggerRepeats(tile);
        // With a bound of 3 and 1 repeat so far the walk stops, and automatic transitions further
        // down have to wait; at 3 repeats it goes on. Automatic ones placed higher have already
        // had their try.
        if (repeats >= 1 && repeats > tile.StateRepeats()) return nullptr;
    }
    return nullptr;
}

const TTransition* TState::GetRepeatTransition(const TransitionTile& tile, const TLevel& level) const {
    for (const TTransition& transition : transitions) {
        if (!IsStateEnabled(level, transition.targetStateId)) continue;
        const int repeats = transition.GetTriggerRepeats(tile);
        // A bound of 0 sets no limit and so has nothing pending; it is passed over here, whereas
        // HasRepeatsLeft accepts it.
        if (repeats > 0 && tile.StateRepeats() < repeats) return &transition;
    }
    return nullptr;
}

bool TState::HasTransition(std::string_view additionId, const TransitionTile& tile, const TLevel& level,
                           bool allowWildcard) const {
    for (const TTransition& transition : transitions) {
        if (!IsStateEnabled(level, transition.targetStateId) || !HasNeighbour(transition, tile)) continue;
        // A transition whose repeats are spent is taken no more (a mine swings its one time), so the possibility
        // test passes it by as the choice does; only the chance, a draw, is left to the move itself.
        if ((transition.HasAddition(additionId) || StoredAdditionIs(transition, tile, additionId)) &&
            HasRepeatsLeft(transition, tile))
            return true;
        if (allowWildcard && !TakesNoWildcard(additionId) && transition.HasAddition(TAddition::ANY)) return true;
    }
    return false;
}

const TTransition* TState::GetTransitionTo(const TState* state) const {
    if (!state) return nullptr;
    for (const TTransition& transition : transitions) {
        // Compared by id and not by address, so a copy of the target state matches too.
        if (transition.targetStateId == state->id) return &transition;
    }
    return nullptr;
}

const TEffect* TState::GetFirstEffect() const {
    for (const TTransition& transition : transitions) {
        if (!transition.effects.empty()) return &transition.effects.front();
    }
    return nullptr;
}

bool TState::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool TState::IsBomb() const {
    // The tag search runs once and its answer is kept, also in copies made afterwards. The tags
    // must be complete before the first call, since later changes to them go unseen; IsSeed works
    // alike.
    if (!isBomb) isBomb = HasTag(TAG_BOMB);
    return *isBomb;
}

bool TState::IsSeed() const {
    if (!isSeed) isSeed = HasTag(TAG_SEED);
    return *isSeed;
}

} // namespace brindlemoor
