/*
 * Lets filter expressions ask about the level in play: its moves, spawns and goals, and the tiles
 * on its board. Each Execute reads the current state afresh through Game and wraps the answer as a
 * literal, with nothing kept between calls. The functions ending in Between share one range test,
 * and those that take a name or a bound read it straight from the literal in the expression.
 * Without a level or board, counts come out as 0.
 */
#include "levels/play/InterpreterFunctions.h"

#include <fmt/format.h>

#include "board/Board.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {
namespace interpreter {
namespace {

using Calcwright::Interpreter::Boolean;
using Calcwright::Interpreter::Decimal;
using Calcwright::Interpreter::IConstruct;
using Calcwright::Interpreter::InvalidOperationError;
using Calcwright::Interpreter::Number;
using Calcwright::Interpreter::Text;

// Filters run only while a level is loaded; outside one every counter reads 0.
const LevelData* RunningLevel() {
    const GameModel* model = Game::Model();
    return model ? model->Level() : nullptr;
}

std::int32_t MovesOf(const LevelData* level) {
    return level ? level->moves : 0;
}

std::int32_t MovesLeftOf(const LevelData* level) {
    // A limit of 30 with 12 moves made gives 18. The result is not held at zero, so it turns
    // negative if the moves go past the limit.
    return level && level->definition ? level->definition->limit - level->moves : 0;
}

// Arguments are read as they are written, never evaluated: a number must be a number literal.
Decimal NumberArgument(const Calcwright::Interpreter::Function& function, std::span<const ConstructPtr> arguments,
                       std::size_t index) {
    // The index is not checked here, so callers make sure that the argument exists. The message
    // counts from 1, so index 0 is reported as argument 1.
    if (const auto* number = dynamic_cast<const Number*>(arguments[index].get())) return number->Value();
    throw InvalidOperationError(
        fmt::format("{}: argument {} must be a number written as it stands", function.Name(), index + 1));
}

std::string TextArgument(const Calcwright::Interpreter::Function& function, std::span<const ConstructPtr> arguments,
                         std::size_t index) {
    if (const auto* text = dynamic_cast<const Text*>(arguments[index].get())) return text->Value();
    throw InvalidOperationError(
        fmt::format("{}: argument {} must be a text written as it stands", function.Name(), index + 1));
}

LiteralPtr Between(const Calcwright::Interpreter::Function& function, std::span<const ConstructPtr> arguments,
                   std::int32_t counter) {
    // Too few bounds make the test false instead of raising an error.
    if (arguments.size() < 2) return Boolean::Of(false);
    const Decimal value(counter);
    // Both bounds are inclusive: with 5 and 10, the counters 5 and 10 pass while 4 and 11 fail.
    // The upper bound is read only once the lower one holds, so a wrongly written second argument
    // goes unreported until then.
    if (!(value >= NumberArgument(function, arguments, 0))) return Boolean::Of(false);
    return Boolean::Of(value <= NumberArgument(function, arguments, 1));
}

LiteralPtr Count(std::int32_t value) {
    return std::make_shared<const Number>(value);
}

const Board* SceneBoard() {
    const Game* game = Game::Instance();
    return game ? game->board.Get() : nullptr;
}

} // namespace

LiteralPtr Moves::Execute(std::span<const ConstructPtr> /*arguments*/) const {
    return Count(MovesOf(RunningLevel()));
}

LiteralPtr MovesLeft::Execute(std::span<const ConstructPtr> /*arguments*/) const {
    return Count(MovesLeftOf(RunningLevel()));
}

LiteralPtr MovesBetween::Execute(std::span<const ConstructPtr> arguments) const {
    return Between(*this, arguments, MovesOf(RunningLevel()));
}

LiteralPtr MovesLeftBetween::Execute(std::span<const ConstructPtr> arguments) const {
    return Between(*this, arguments, MovesLeftOf(RunningLevel()));
}

LiteralPtr Spawns::Execute(std::span<const ConstructPtr> /*arguments*/) const {
    const LevelData* level = RunningLevel();
    return Count(level ? level->pieceSpawns : 0);
}

LiteralPtr SpawnsBetween::Execute(std::span<const ConstructPtr> arguments) const {
    const LevelData* level = RunningLevel();
    return Between(*this, arguments, level ? level->pieceSpawns : 0);
}

// Answers two questions. Without an argument it counts the collectable goals still open; with a
// goal's id it gives the amount that goal still lacks.
LiteralPtr GoalsLeft::Execute(std::span<const ConstructPtr> arguments) const {
    const LevelData* level = RunningLevel();
    if (!level) return Count(0);
    // This comes after the level test, so outside a level even an argument that is not a text
    // gives 0 and no error.
    const std::string goalId = arguments.empty() ? std::string() : TextArgument(*this, arguments, 0);
    std::int32_t open = 0;
    for (const LevelGoalData& goal : level->goals) {
        // Only collectable goals count; a goal the rules do not define is passed over.
        if (!goal.definition || goal.definition->type != TGoal::Type::COLLECTABLE) continue;
        if (arguments.empty()) {
            if (!goal.IsCompleted()) ++open;
        } else if (goal.goalId == goalId) {
            // The first goal with this id decides: 4 collected of 10 gives 6. An amount above the
            // target gives a negative number.
            return Count(goal.target - goal.amount);
        }
    }
    // With an id that matched nothing, the counter was never raised, so the answer is 0, the same
    // as for a goal that is exactly met.
    return Count(open);
}

LiteralPtr Chains::Execute(std::span<const ConstructPtr> arguments) const {
    const Board* board = SceneBoard();
    // The argument is read only when there is a board, so a badly written one raises its error
    // only then.
    if (arguments.empty() || !board) return Count(0);
    return Count(board->GetTileCountByChain(TextArgument(*this, arguments, 0)));
}

LiteralPtr States::Execute(std::span<const ConstructPtr> arguments) const {
    const Board* board = SceneBoard();
    if (arguments.empty() || !board) return Count(0);
    return Count(board->GetTileCountByState(TextArgument(*this, arguments, 0)));
}

} // namespace interpreter

void InterpreterFunctions::RegisterFunctions(Calcwright::Interpreter::Engine& engine) {
    using namespace interpreter;
    // Expressions find a function through the engine, so a new function class also needs its own
    // registration here.
    engine.Register(std::make_shared<Moves>());
    engine.Register(std::make_shared<MovesLeft>());
    engine.Register(std::make_shared<Spawns>());
    engine.Register(std::make_shared<SpawnsBetween>());
    engine.Register(std::make_shared<GoalsLeft>());
    engine.Register(std::make_shared<MovesBetween>());
    engine.Register(std::make_shared<MovesLeftBetween>());
    engine.Register(std::make_shared<Chains>());
    engine.Register(std::make_shared<States>());
}

} // namespace brindlemoor
