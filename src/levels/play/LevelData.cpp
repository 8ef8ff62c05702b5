/*
 * Turns a level's definition and the rules into the state of one play: the goals on construction,
 * the cells of each piece on demand, and a binary snapshot while the level runs.
 * GetPieceTileMatrix takes the first template that applies and otherwise hands over to
 * GetRandomPieceTileMatrix; both fill their cells through ParseAddition, which may in turn draw a
 * weighted id. The weight sums are computed on first use and kept, so weights changed in the
 * definition afterwards are not noticed. The draws share one random generator, so adding or
 * reordering a draw changes the results that follow.
 */
#include "levels/play/LevelData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/system/Random.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Utilities;

// The first entry whose running total of weights reaches a draw from 0 to the sum, both ends included.
template <typename Accept>
bool WeightedWalk(const std::vector<Tupple>& entries, std::int32_t sum, Accept accept) {
    // The upper bound of Range is exclusive, hence the + 1. With weights 30 and 70 the draw runs
    // from 0 to 100: the first entry takes 0 to 30, the second 31 to 100.
    const std::int32_t draw = engine::SharedRandom().Range(0, sum + 1);
    std::int32_t total = 0;
    for (const Tupple& entry : entries) {
        total += entry.value;
        // An entry that `accept` refuses does not end the walk. The total stays at or above the
        // draw as long as weights are not negative, so the next entry is offered at once and
        // inherits the refused share.
        if (total >= draw && accept(entry)) return true;
    }
    return false;
}

// The outer vector holds the columns, so Matrix(1, 2) is one column of two cells. Cells start as
// null, which means empty; the pointers refer to additions of the rules and own nothing.
PieceMatrix Matrix(int columns, int rows) {
    return PieceMatrix(static_cast<std::size_t>(columns), std::vector<const TAddition*>(rows, nullptr));
}

} // namespace

LevelData::LevelData(std::shared_ptr<TLevel> definition, std::shared_ptr<const GameData> rules,
                     const Calcwright::Interpreter::Engine* interpreter)
    : definition(std::move(definition)), rules(std::move(rules)), interpreter(interpreter) {
    // The parameters have the same names as the members and were moved from above, so the body
    // must go through `this->`; a bare `definition` would be the emptied parameter.
    if (!this->definition) return;
    for (const Tupple& goal : this->definition->goals) {
        LevelGoalData& data = goals.emplace_back();
        data.goalId = goal.id;
        data.target = goal.value;
        // A goal unknown to the rules stays in the list with its target and still counts in
        // GetPercentageDone; only its definition is null.
        data.definition = this->rules ? this->rules->GetGoal(goal.id) : nullptr;
        if (!data.definition) engine::LogWarning("Cannot find GoalId in definitions: {}", goal.id);
    }
}

// The definition lists what is switched off, so an id that appears nowhere counts as enabled.
bool LevelData::IsStateEnabled(std::string_view stateId) const {
    if (!definition) return true;
    const auto& disabled = definition->disabledStates;
    return std::find(disabled.begin(), disabled.end(), stateId) == disabled.end();
}

// Goals are pooled, so a surplus on one offsets a shortfall on another: 5 of 10 and 30 of 20 give
// 35 of 30, clamped to 1, though the first goal is open. Ask IsCompleted for a single goal. The
// sums are 64 bits wide so that adding 32-bit targets cannot overflow.
float LevelData::GetPercentageDone() const {
    std::int64_t amount = 0;
    std::int64_t target = 0;
    for (const LevelGoalData& goal : goals) {
        amount += goal.amount;
        target += goal.target;
    }
    if (target <= 0) return 1;
    return std::clamp(static_cast<float>(amount) / static_cast<float>(target), 0.0f, 1.0f);
}

// Targets, goal definitions, the cached weight sums and boardData are left as they are.
void LevelData::Reset() {
    running = false;
    ended = false;
    moves = 0;
    pieceSpawns = 0;
    moveId = 0;
    duration = 0;
    for (LevelGoalData& goal : goals) goal.amount = 0;
}

// The goal list is filled only by the constructor, so a Reset after this brings no goals back.
void LevelData::Destroy() {
    for (LevelGoalData& goal : goals) goal.definition = nullptr;
    goals.clear();
}

std::optional<std::vector<std::uint8_t>> LevelData::GetSaveData(const Board* board) {
    if (!running) return std::nullopt;
    // A given board refreshes the stored boardData; with a null board the snapshot carries
    // whatever was stored before.
    if (board) boardData = board->GetBoardData();
    nlohmann::json snapshot{{"running", running},
                            {"ended", ended},
                            {"level", definition ? definition->id : 0},
                            {"variant", definition ? definition->variant : 0},
                            {"moves", moves},
                            {"pieceSpawns", pieceSpawns},
                            {"duration", duration},
                            {"moveId", moveId}};
    // The "goals" and "board" arrays come into being with their first push_back, so a level
    // without goals, or a board without tiles, has no such key and a reader must cope with that.
    for (const LevelGoalData& goal : goals)
        snapshot["goals"].push_back({{"id", goal.goalId}, {"amount", goal.amount}, {"target", goal.target}});
    if (boardData)
        for (const BoardTileStateData& tile : boardData->tiles)
            snapshot["board"].push_back({{"hash", tile.hash},
                                         {"state", tile.stateId},
                                         {"lastState", tile.lastStateId},
                                         {"repeats", tile.stateRepeats},
                                         {"data", tile.stateData.value_or("")}});
    engine::LogInfo("Game Data Acquired");
    return nlohmann::json::to_cbor(snapshot);
}

std::optional<std::string> LevelData::GetRandomAddition() {
    if (!definition || definition->additions.empty()) return std::nullopt;
    // -1 marks a sum not yet computed, because 0 is a possible result.
    if (additionPercentSum < 0) {
        additionPercentSum = 0;
        for (const Tupple& entry : definition->additions) additionPercentSum += entry.value;
    }
    std::optional<std::string> chosen;
    WeightedWalk(definition->additions, additionPercentSum, [&](const Tupple& entry) {
        chosen = entry.id;
        return true;
    });
    return chosen;
}

const TAddition* LevelData::ParseAddition(std::string_view id) {
    if (!rules || id.empty()) return nullptr;
    if (id == TAddition::RANDOM) {
        const auto random = GetRandomAddition();
        return random ? rules->GetAddition(*random) : nullptr;
    }
    return rules->GetAddition(id);
}

PieceMatrix LevelData::GetPieceTileMatrix() {
    AdditionMatrix* found = nullptr;
    // Templates are tried in list order and the search stops at the first match, so a specific
    // template has to stand before a general one.
    if (definition && interpreter) {
        for (AdditionMatrix& candidate : definition->pieces)
            if (candidate.ResolveFilter(*interpreter)) {
                found = &candidate;
                break;
            }
    } else if (definition) {
        // Without an interpreter only the templates without a filter or a range can apply.
        for (AdditionMatrix& candidate : definition->pieces)
            if (candidate.filter.empty() && (candidate.start < 0 || candidate.end < 0)) {
                found = &candidate;
                break;
            }
    }
    if (!found) return GetRandomPieceTileMatrix();

    const std::string& t0 = found->GetTile(0);
    const std::string& t1 = found->GetTile(1);
    const std::string& t2 = found->GetTile(2);
    const std::string& t3 = found->GetTile(3);
    PieceMatrix matrix;
    switch (found->GetTileCount()) {
        case 3:
        case 4:
            // Tiles 0 and 1 fill the row y = 1, tiles 2 and 3 the row y = 0. Tiles a, b, c and an
            // empty fourth give [0][1] = a, [1][1] = b, [0][0] = c and a null [1][0].
            matrix = Matrix(2, 2);
            matrix[0][0] = ParseAddition(t2);
            matrix[1][0] = ParseAddition(t3);
            matrix[0][1] = ParseAddition(t0);
            matrix[1][1] = ParseAddition(t1);
            break;
        case 2:
            // Two tiles can form either shape: an empty t1 means that t0 and t2 share a column,
            // otherwise t0 and t1 share a row.
            if (t1.empty()) {
                matrix = Matrix(1, 2);
                matrix[0][0] = ParseAddition(t2);
                matrix[0][1] = ParseAddition(t0);
            } else {
                matrix = Matrix(2, 1);
                matrix[0][0] = ParseAddition(t0);
                matrix[1][0] = ParseAddition(t1);
            }
            break;
        case 1:
            matrix = Matrix(1, 1);
            matrix[0][0] = ParseAddition(t0);
            break;
        default: return {};
    }
    if (found->randomRotation) matrix = Utilities::RotateMatrix(matrix, engine::SharedRandom().Range(0, 4));
    return matrix;
}

PieceMatrix LevelData::GetRandomPieceTileMatrix() {
    if (!definition) return {};
    auto& sizes = definition->tiles;
    if (additionTileSum < 0) {
        // `sizes` refers into the definition, so this default is written to the shared level
        // definition itself.
        if (sizes.empty()) sizes.push_back({"1", 100});
        additionTileSum = 0;
        for (const Tupple& entry : sizes) additionTileSum += entry.value;
    }
    PieceMatrix matrix;
    WeightedWalk(sizes, additionTileSum, [&](const Tupple& entry) {
        // A size that is not a whole number, like any size other than 1 to 4, is passed over.
        const auto size = engine::parse::Number<std::int32_t>(entry.id);
        if (!size) {
            engine::LogWarning("#GameModel# The piece size \"{}\" is not a whole number", entry.id);
            return false;
        }
        switch (*size) {
            case 1: matrix = Matrix(1, 1); break;
            case 2: matrix = Matrix(1, 2); break;
            case 3: matrix = Matrix(2, 2); break;
            case 4: matrix = Matrix(2, 2); break;
            default: return false;
        }
        // Sizes 3 and 4 share the 2 by 2 matrix; 3 leaves the cell (1, 1) null. Sizes 1 and 2 have
        // no column 1, so the test below never skips a cell of theirs.
        const bool full = *size == 4;
        for (std::size_t x = 0; x < matrix.size(); ++x)
            for (std::size_t y = 0; y < matrix[x].size(); ++y)
                if (full || !(x == 1 && y == 1)) matrix[x][y] = ParseAddition(TAddition::RANDOM);
        return true;
    });
    if (matrix.empty()) return {};
    return Utilities::RotateMatrix(matrix, engine::SharedRandom().Range(0, 4));
}

} // namespace brindlemoor
