/*
 * Answers what a transition record offers on a given tile: which additions it lists, and which
 * chance and repeat bound apply. The record's own numbers win unless they hold a marker value, and
 * then the tile's state data is asked.
 */
#include "levels/definition/TTransition.h"

#include <algorithm>

#include "levels/definition/TAddition.h"
#include "levels/definition/TransitionTile.h"

namespace brindlemoor {
namespace {

// A bound of -1 asks the tile's state data.
constexpr int REPEATS_FROM_DATA = -1;

} // namespace

bool TTransition::HasAddition(std::string_view additionId) const {
    if (additionId.empty()) return !additionIds.empty();
    return std::find(additionIds.begin(), additionIds.end(), additionId) != additionIds.end();
}

float TTransition::GetTriggerChance(const TransitionTile& tile) const {
    if (triggerChance >= 0) return triggerChance;
    // Only the tile's value is clamped; a record's own 1.5 is returned as 1.5.
    return std::clamp(tile.DataChance(), 0.0f, 1.0f);
}

int TTransition::GetTriggerRepeats(const TransitionTile& tile) const {
    if (triggerRepeats != REPEATS_FROM_DATA) return triggerRepeats;
    // A tile without a count gives -1, which becomes 1 here and so cannot read as 0, no bound.
    return std::max(tile.DataRepeat(), 1);
}

std::string_view TTransition::GetAddition() const {
    return additionIds.empty() ? std::string_view{} : additionIds.front();
}

std::string_view TTransition::GetNonSpecialAddition() const {
    for (const std::string& id : additionIds) {
        if (id != TAddition::ANY && id != TAddition::AUTO && id != TAddition::CLICK && id != TAddition::PIPETTE &&
            id != TAddition::UPGRADE) {
            return id;
        }
    }
    return {};
}

} // namespace brindlemoor
