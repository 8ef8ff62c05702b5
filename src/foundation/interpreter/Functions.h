// The functions that every engine knows.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/interpreter/Function.h"

namespace Calcwright::Interpreter {

#define CALCWRIGHT_FUNCTION(Class, name)                                            \
    class Class final : public Function {                                           \
    public:                                                                         \
        Class() : Function(name) {}                                                 \
        LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override; \
    }

/// The sum of an array of numbers; 0 for none.
CALCWRIGHT_FUNCTION(Sum, "SUM");
CALCWRIGHT_FUNCTION(Average, "AVG");
/// Evaluates the condition, then only the branch it picks.
CALCWRIGHT_FUNCTION(If, "If");
/// A number or a date as text, by its own form or by a pattern.
CALCWRIGHT_FUNCTION(Format, "Format");
CALCWRIGHT_FUNCTION(Max, "MAX");
CALCWRIGHT_FUNCTION(Min, "Min");
/// An array of its arguments, evaluated in order.
CALCWRIGHT_FUNCTION(ArrayFunction, "Array");
/// The length of a text in 16-bit units.
CALCWRIGHT_FUNCTION(Len, "LEN");

#undef CALCWRIGHT_FUNCTION

/// Today at midnight, on the clock the engine was given.
class Today final : public Function {
public:
    /// The local date and time now, in ticks from year 1.
    using Clock = std::function<std::int64_t()>;

    explicit Today(Clock clock) : Function("TODAY"), clock(std::move(clock)) {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override;

private:
    Clock clock;
};

} // namespace Calcwright::Interpreter
