// The level being played: its definition, its counters, its goals and run flags, and the cells of each new piece.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardData.h"

namespace Calcwright::Interpreter {
class Engine;
}

namespace brindlemoor {

class Board;
class GameData;
class TAddition;
class TGoal;
class TLevel;

/// The additions of a piece's cells, indexed [x][y]: x the column, y the row. An entry may be empty.
using PieceMatrix = std::vector<std::vector<const TAddition*>>;

class LevelGoalData {
public:
    std::string goalId;
    std::int32_t amount = 0;
    std::int32_t target = 0;
    /// The goal of the rules, or null when the rules name none for this id.
    const TGoal* definition = nullptr;

    bool IsCompleted() const { return amount >= target; }
};

class LevelData {
public:
    /// A level as it starts. The rules are those the definition's world uses; `interpreter` evaluates the filters of
    /// its piece templates and must outlive the level (null: templates with a filter are not dealt).
    LevelData(std::shared_ptr<TLevel> definition, std::shared_ptr<const GameData> rules,
              const Calcwright::Interpreter::Engine* interpreter);

    bool running = false;
    bool ended = false;
    std::shared_ptr<TLevel> definition;
    std::shared_ptr<const GameData> rules;
    std::int32_t moves = 0;
    /// Pieces generated for the tray so far.
    std::int32_t pieceSpawns = 0;
    /// Seconds played; whole seconds count.
    double duration = 0;
    /// The number of the current move; the board advances it with each move.
    std::int32_t moveId = 0;
    std::vector<LevelGoalData> goals;
    /// The board to resume from, dropped by the board once used.
    std::optional<BoardData> boardData;

    bool IsStateEnabled(std::string_view stateId) const;
    /// The share of all goals' targets collected, from 0 to 1; 1 when the targets sum to nothing.
    float GetPercentageDone() const;
    /// Every counter and goal back to the start.
    void Reset();
    /// Lets go of the goals.
    void Destroy();
    /// A snapshot of a running level with its board, or nothing when the level is not running.
    std::optional<std::vector<std::uint8_t>> GetSaveData(const Board* board);

    /// The cells of the next piece: the first template of the level that applies, or a random piece.
    PieceMatrix GetPieceTileMatrix();
    /// A piece of a weighted random size whose cells draw random additions; empty when no size can be made.
    PieceMatrix GetRandomPieceTileMatrix();
    /// A weighted random addition id of the level, or nothing.
    std::optional<std::string> GetRandomAddition();
    /// The rules' addition of an id, where "R" draws a random one; null for an empty or unknown id.
    const TAddition* ParseAddition(std::string_view id);

private:
    const Calcwright::Interpreter::Engine* interpreter = nullptr;
    std::int32_t additionPercentSum = -1;
    std::int32_t additionTileSum = -1;
};

} // namespace brindlemoor
