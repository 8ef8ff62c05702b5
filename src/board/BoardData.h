// The saved state of the board's cells: one record per cell, kept inside the cell and copied out whole when a
// level's state is taken for resuming.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemoor {

class GameData;
class TAddition;

/// What the state data text of a cell holds when it is a JSON object.
struct StateData {
    std::int32_t repeat = -1;
    float chance = 1;
    std::optional<std::vector<std::string>> additions;

    /// Nothing for an absent text, and nothing for a text that is not a JSON object of these keys (a plain number
    /// or an addition id is read by the callers as plain text instead).
    static std::optional<StateData> Parse(std::optional<std::string_view> text);
};

struct BoardTileStateData {
    std::int32_t hash = 0;
    std::string stateId;
    std::string lastStateId;
    /// How often the cell has repeated in its state; also picks the entry of the data's additions.
    std::int32_t stateRepeats = 0;
    /// The last addition the cell was transited with was the pipette.
    bool pipetteUsed = false;
    std::string droppedAdditionId;
    /// The cell's state data text, from the level's placed states; absent for none.
    std::optional<std::string> stateData;

    /// The repeat count of the data: its record's, else the whole text as a whole number, else -1.
    std::int32_t GetRepeat() const;
    /// The chance of the data: its record's, else the whole text as a number, else 1.
    float GetChance() const;
    /// The addition the data names: the entry of the record's additions that the repeat count picks, else the
    /// addition whose id is the whole text; null for none.
    const TAddition* GetAddition(const GameData& rules) const;
    std::optional<StateData> GetStateData() const { return StateData::Parse(stateData); }

    std::string ToString() const;
};

/// The board part of a level's resume data.
struct BoardData {
    std::vector<BoardTileStateData> tiles;
};

} // namespace brindlemoor
