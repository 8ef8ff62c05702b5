/*
 * Checks the arguments of a call and turns them into values for the functions derived from this
 * base. A derived function checks the count first and then fetches arguments by index, which
 * evaluates them. An array argument takes two steps: the array is evaluated, then its elements,
 * and only then are the element kinds checked. The error builders return their error, and the
 * templates in the header throw it.
 */
#include "foundation/interpreter/Function.h"

#include "foundation/interpreter/Array.h"
#include "foundation/interpreter/Number.h"

namespace Calcwright::Interpreter {

void Function::EnsureArgumentCountIs(std::span<const ConstructPtr> arguments, std::size_t count) const {
    if (arguments.size() != count)
        throw InvalidOperationError(
            fmt::format("{} has been supplied {} arguments, but expects {} arguments", name, arguments.size(), count));
}

void Function::EnsureArgumentCountIsAtLeast(std::span<const ConstructPtr> arguments, std::size_t count) const {
    if (arguments.size() < count)
        throw InvalidOperationError(fmt::format("{} has been supplied {} arguments, but expects at least {} arguments",
                                                name, arguments.size(), count));
}

void Function::EnsureArgumentCountIsBetween(std::span<const ConstructPtr> arguments, std::size_t lowest,
                                            std::size_t highest) const {
    // With bounds 1 and 2, a call without arguments fails here with "at least 1", and a call with
    // three fails below with "at most 2".
    EnsureArgumentCountIsAtLeast(arguments, lowest);
    if (arguments.size() > highest)
        throw InvalidOperationError(fmt::format("{} has been supplied {} arguments, but expects at most {} arguments",
                                                name, arguments.size(), highest));
}

const IConstruct& Function::GetArgument(std::span<const ConstructPtr> arguments, std::size_t index) const {
    if (index >= arguments.size())
        throw ArgumentError(fmt::format("Function {} is missing argument {}.", name, index + 1));
    // The reference borrows from the caller's arguments and is valid only while they are.
    return *arguments[index];
}

std::vector<Decimal> Function::GetTransformedArgumentDecimalArray(std::span<const ConstructPtr> arguments,
                                                                  std::size_t index) const {
    std::vector<Decimal> values;
    // The kinds of all elements are checked before the loop body first runs, so one text among
    // numbers fails the call instead of giving a partial list. An empty array gives an empty list.
    for (const auto& number : GetTransformedArgumentArray<Number>(arguments, index)) values.push_back(number->Value());
    return values;
}

std::vector<LiteralPtr> Function::TransformedElements(std::span<const ConstructPtr> arguments,
                                                      std::size_t index) const {
    const auto array = GetTransformedArgument<Array>(arguments, index);
    std::vector<LiteralPtr> elements;
    elements.reserve(array->Elements().size());
    // Every element is evaluated before the caller checks any kind, so an error raised by a later
    // element comes ahead of a wrong kind in an earlier one.
    for (const ConstructPtr& element : *array) elements.push_back(element->Transform());
    return elements;
}

InvalidOperationError Function::WrongKind(const Literal& value, std::size_t index, LiteralKind kind) const {
    return InvalidOperationError(
        fmt::format("Argument {}: {} is not of type {} and cannot be used with the {} function", index + 1,
                    value.ToString(), KindName(kind), name));
}

InvalidOperationError Function::NotOnlyOfKind(std::span<const ConstructPtr> arguments, std::size_t index,
                                              LiteralKind kind) const {
    // Shows the argument as its unevaluated construct prints itself, whereas the error for a
    // single value shows the evaluated result.
    return InvalidOperationError(
        fmt::format("{} argument {} does not contain only {} values and cannot be used with the {} function",
                    arguments[index]->ToString(), index + 1, KindName(kind), name));
}

} // namespace Calcwright::Interpreter
