// The functions through which the filters of level data read the running level: its moves, its generated pieces,
// its open goals and the board's cells.
#pragma once

#include <memory>
#include <span>

#include "foundation/interpreter/Function.h"

namespace Calcwright::Interpreter {
class Engine;
}

namespace brindlemoor {

// One static entry point and no state, so no object of this class is needed. The engine is taken
// by non-const reference, whereas LevelData keeps a pointer to a const one and so has no way to
// register through it.
class InterpreterFunctions {
public:
    /// Registers MOVES, MOVES_LEFT, SPAWNS, SPAWNS_BETWEEN, GOALS_LEFT, MOVES_BETWEEN, MOVES_LEFT_BETWEEN, CHAINS
    /// and STATES, in that order.
    static void RegisterFunctions(Calcwright::Interpreter::Engine& engine);
};

namespace interpreter {

using Calcwright::Interpreter::ConstructPtr;
using Calcwright::Interpreter::LiteralPtr;

// The function classes of this namespace share one pattern: the constructor hands a fixed name to
// the base, and the class adds no fields, so Execute has no place of its own to keep a result
// between calls.
class Moves final : public Calcwright::Interpreter::Function {
public:
    // The string, not the class name, ties a function to the list at RegisterFunctions, so the two
    // spellings have to stay in step.
    Moves() : Function("MOVES") {}
    // The span is a view that owns nothing: an implementation may read the arguments during the
    // call but must not keep the span.
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class MovesLeft final : public Calcwright::Interpreter::Function {
public:
    MovesLeft() : Function("MOVES_LEFT") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

// Declaration order is not registration order: the Between classes for moves stand before Spawns
// here but are registered after GOALS_LEFT.
class MovesBetween final : public Calcwright::Interpreter::Function {
public:
    MovesBetween() : Function("MOVES_BETWEEN") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class MovesLeftBetween final : public Calcwright::Interpreter::Function {
public:
    MovesLeftBetween() : Function("MOVES_LEFT_BETWEEN") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class Spawns final : public Calcwright::Interpreter::Function {
public:
    Spawns() : Function("SPAWNS") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class SpawnsBetween final : public Calcwright::Interpreter::Function {
public:
    SpawnsBetween() : Function("SPAWNS_BETWEEN") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class GoalsLeft final : public Calcwright::Interpreter::Function {
public:
    GoalsLeft() : Function("GOALS_LEFT") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class Chains final : public Calcwright::Interpreter::Function {
public:
    Chains() : Function("CHAINS") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

class States final : public Calcwright::Interpreter::Function {
public:
    States() : Function("STATES") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;
};

} // namespace interpreter
} // namespace brindlemoor
