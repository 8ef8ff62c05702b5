// What choosing a transition reads of the tile it is chosen for.
#pragma once

#include <string_view>

namespace brindlemoor {

class TAddition;

/// The board's tile answers from its saved state record and its neighbours.
class TransitionTile {
public:
    virtual ~TransitionTile() = default;

    /// How often the tile has repeated in its state.
    virtual int StateRepeats() const = 0;
    /// The chance its state data gives; 1 without one.
    virtual float DataChance() const = 0;
    /// The repeat count its state data gives; -1 without one.
    virtual int DataRepeat() const = 0;
    /// The addition its state data stores, as the world's rules know it; null without one.
    virtual const TAddition* DataAddition() const = 0;
    /// Whether a neighbour's state carries the tag.
    virtual bool IsNextToTag(std::string_view tag) const = 0;
};

} // namespace brindlemoor
