/*
 * Implements the built-in functions that an expression can call. Each checks its argument count
 * before it evaluates anything, then relies on the base class to fetch arguments and reject wrong
 * kinds. The numeric ones reduce an array argument to a list of decimals and share the helpers for
 * totals and extremes.
 */
#include "foundation/interpreter/Functions.h"

#include <functional>

#include "foundation/interpreter/Array.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {

namespace {

// Returns its argument so that the check fits inside an expression; the reference is to the
// caller's list, which must outlive it.
const std::vector<Decimal>& NotEmpty(const std::vector<Decimal>& values) {
    if (values.empty()) throw InvalidOperationError("The array has no elements");
    return values;
}

Decimal Total(const std::vector<Decimal>& values) {
    Decimal total;
    for (const Decimal& value : values) total = total + value;
    return total;
}

// The first of equal values wins, so its scale is the one kept.
template <typename Better>
Decimal Extreme(const std::vector<Decimal>& values, Better better) {
    // Starting from the first element rather than zero keeps a list of negatives right: for -3,
    // -1, -2 the maximum starts at -3, moves to -1 and stays there.
    Decimal extreme = NotEmpty(values).front();
    for (const Decimal& value : values)
        if (better(value, extreme)) extreme = value;
    return extreme;
}

} // namespace

LiteralPtr Sum::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return std::make_shared<Number>(Total(GetTransformedArgumentDecimalArray(arguments, 0)));
}

LiteralPtr Average::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    const auto values = GetTransformedArgumentDecimalArray(arguments, 0);
    // The emptiness check runs before the division, so an empty array is reported as such and the
    // count is at least 1.
    const auto count = static_cast<std::int64_t>(NotEmpty(values).size());
    return std::make_shared<Number>(Total(values) / Decimal::FromInteger(count));
}

LiteralPtr If::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 3);
    const bool condition = GetTransformedArgument<Boolean>(arguments, 0)->Value();
    // Only the chosen branch is evaluated, so an error in the other one does not surface. The two
    // branches may yield different kinds.
    return GetArgument(arguments, condition ? 1 : 2).Transform();
}

LiteralPtr Format::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIsBetween(arguments, 1, 2);
    const LiteralPtr value = GetArgument(arguments, 0).Transform();
    // A null pattern means that none was given and selects the default text. A given pattern is
    // evaluated before the kind of the value is examined, so a pattern of the wrong kind is
    // reported first.
    const auto pattern = arguments.size() > 1 ? GetTransformedArgument<Text>(arguments, 1) : nullptr;
    if (const auto number = As<Number>(value))
        return std::make_shared<Text>(pattern ? number->ToString(pattern->Value()) : number->ToString());
    if (const auto date = As<DateTime>(value))
        return std::make_shared<Text>(pattern ? date->ToString(pattern->Value()) : date->ToString());
    throw NotImplementedError(std::string(KindName(value->Kind())));
}

LiteralPtr Max::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    const auto values = GetTransformedArgumentDecimalArray(arguments, 0);
    return std::make_shared<Number>(Extreme(values, std::greater<>()));
}

LiteralPtr Min::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    const auto values = GetTransformedArgumentDecimalArray(arguments, 0);
    return std::make_shared<Number>(Extreme(values, std::less<>()));
}

LiteralPtr ArrayFunction::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIsAtLeast(arguments, 1);
    std::vector<ConstructPtr> elements;
    elements.reserve(arguments.size());
    // The array receives evaluated literals, not the argument constructs. Kinds may mix here; a
    // function that needs a single kind checks it when it reads the array.
    for (const ConstructPtr& argument : arguments) elements.push_back(argument->Transform());
    return std::make_shared<Array>(std::move(elements));
}

LiteralPtr Today::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 0);
    const std::int64_t now = clock();
    // Drops the time of day: a clock reading 5 ticks past the start of a day has remainder 5 and
    // goes back to that start.
    return std::make_shared<DateTime>(now - now % DateTime::TICKS_PER_DAY);
}

LiteralPtr Len::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    // The argument must already be a text; a number is rejected, not converted.
    return std::make_shared<Number>(GetTransformedArgument<Text>(arguments, 0)->Length());
}

} // namespace Calcwright::Interpreter
