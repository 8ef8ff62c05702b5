#include "foundation/interpreter/Functions.h"

#include "foundation/interpreter/Array.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {

namespace {

const char* const NO_ELEMENTS = "The array has no elements";

} // namespace

LiteralPtr Sum::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    Decimal total;
    for (const Decimal& value : GetTransformedArgumentDecimalArray(arguments, 0)) total = total + value;
    return std::make_shared<Number>(total);
}

LiteralPtr Average::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    const auto values = GetTransformedArgumentDecimalArray(arguments, 0);
    if (values.empty()) throw InvalidOperationError(NO_ELEMENTS);
    Decimal total;
    for (const Decimal& value : values) total = total + value;
    return std::make_shared<Number>(total / Decimal::FromInteger(static_cast<std::int64_t>(values.size())));
}

LiteralPtr If::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 3);
    const bool condition = GetTransformedArgument<Boolean>(arguments, 0)->Value();
    return GetArgument(arguments, condition ? 1 : 2).Transform();
}

LiteralPtr Format::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIsBetween(arguments, 1, 2);
    const LiteralPtr value = GetArgument(arguments, 0).Transform();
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
    if (values.empty()) throw InvalidOperationError(NO_ELEMENTS);
    // The first of equal values wins, so its scale is the one kept.
    Decimal largest = values.front();
    for (const Decimal& value : values)
        if (value > largest) largest = value;
    return std::make_shared<Number>(largest);
}

LiteralPtr Min::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    const auto values = GetTransformedArgumentDecimalArray(arguments, 0);
    if (values.empty()) throw InvalidOperationError(NO_ELEMENTS);
    Decimal smallest = values.front();
    for (const Decimal& value : values)
        if (value < smallest) smallest = value;
    return std::make_shared<Number>(smallest);
}

LiteralPtr ArrayFunction::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIsAtLeast(arguments, 1);
    std::vector<ConstructPtr> elements;
    elements.reserve(arguments.size());
    for (const ConstructPtr& argument : arguments) elements.push_back(argument->Transform());
    return std::make_shared<Array>(std::move(elements));
}

LiteralPtr Today::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 0);
    const std::int64_t now = clock();
    return std::make_shared<DateTime>(now - now % DateTime::TICKS_PER_DAY);
}

LiteralPtr Len::Execute(std::span<const ConstructPtr> arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return std::make_shared<Number>(GetTransformedArgument<Text>(arguments, 0)->Length());
}

} // namespace Calcwright::Interpreter
