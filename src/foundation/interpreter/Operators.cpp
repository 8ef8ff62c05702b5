/*
 * Carries out arithmetic, comparison, equality and logic on two unevaluated constructs. Operators
 * tied to one kind fetch their operands through Evaluate, which throws on a mismatch. Those that
 * accept several kinds transform both sides first, try the fitting pairs in turn and end in
 * KindsDoNotFit. The operators keep no changing state, so OperatorTable can hand the same
 * instances to every caller.
 */
#include "foundation/interpreter/Operators.h"

#include <array>

#include <fmt/format.h>

#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {

namespace {

// Returns the error instead of throwing it, so that the throw stands in the caller, which then
// needs no return after it. Both literals must be non-null, as their kinds go into the message.
InvalidOperationError KindsDoNotFit(std::string_view what, const LiteralPtr& left, const LiteralPtr& right) {
    return InvalidOperationError(
        fmt::format("{}. Argument types are {} {}.", what, KindName(left->Kind()), KindName(right->Kind())));
}

std::shared_ptr<const Number> MakeNumber(const Decimal& value) {
    return std::make_shared<Number>(value);
}

// Both operands evaluated, the left first, compared as two numbers or two dates.
template <typename Compare>
LiteralPtr Ordering(const IConstruct& leftConstruct, const IConstruct& rightConstruct, std::string_view name,
                    Compare compare) {
    // Both sides are evaluated before a kind is tested, so an error from the right operand
    // surfaces even when the left one has a kind that cannot be ordered.
    const LiteralPtr left = leftConstruct.Transform();
    const LiteralPtr right = rightConstruct.Transform();
    // The callback receives how the left stands to the right: 2 against 3 gives less, so order < 0
    // holds and order >= 0 does not.
    if (const auto a = As<Number>(left), b = As<Number>(right); a && b)
        return Boolean::Of(compare(a->Value() <=> b->Value()));
    if (const auto a = As<DateTime>(left), b = As<DateTime>(right); a && b)
        return Boolean::Of(compare(a->Ticks() <=> b->Ticks()));
    throw KindsDoNotFit(fmt::format("{} operator requires arguments of type Number or DateTime", name), left, right);
}

} // namespace

LiteralPtr MultiplyOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    const auto a = Evaluate<Number>(left);
    const auto b = Evaluate<Number>(right);
    return MakeNumber(a->Value() * b->Value());
}

LiteralPtr DivideOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    const auto divisor = Evaluate<Number>(right);
    // The message is the text of the right construct, not its result: a variable x holding 0 gives
    // "x: 0". The test precedes the left operand's evaluation, so this error wins over one that
    // the left would raise.
    if (divisor->Value().IsZero()) throw DivideByZeroError(right.ToString());
    const auto dividend = Evaluate<Number>(left);
    return MakeNumber(dividend->Value() / divisor->Value());
}

LiteralPtr ModulusOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    const auto a = Evaluate<Number>(left);
    const auto b = Evaluate<Number>(right);
    return MakeNumber(a->Value() % b->Value());
}

LiteralPtr AddOperator::Execute(const IConstruct& leftConstruct, const IConstruct& rightConstruct) const {
    const LiteralPtr left = leftConstruct.Transform();
    const LiteralPtr right = rightConstruct.Transform();
    // A number on the right serves both number + number and date + number, so the sides are not
    // interchangeable: date + 2 moves the date, while 2 + date fits no case and throws.
    if (const auto days = As<Number>(right)) {
        if (const auto number = As<Number>(left)) return MakeNumber(number->Value() + days->Value());
        if (const auto date = As<DateTime>(left)) return date->AddDays(days->ToDouble());
    }
    if (const auto a = As<Text>(left), b = As<Text>(right); a && b)
        return std::make_shared<Text>(a->Value() + b->Value());
    throw KindsDoNotFit("Add operator requires arguments of type Number, DateTime or Text", left, right);
}

LiteralPtr SubtractOperator::Execute(const IConstruct& leftConstruct, const IConstruct& rightConstruct) const {
    const LiteralPtr left = leftConstruct.Transform();
    const LiteralPtr right = rightConstruct.Transform();
    if (const auto days = As<Number>(right)) {
        if (const auto number = As<Number>(left)) return MakeNumber(number->Value() - days->Value());
        if (const auto date = As<DateTime>(left)) return date->AddDays(-days->ToDouble());
    }
    if (const auto a = As<DateTime>(left), b = As<DateTime>(right); a && b)
        return std::make_shared<Number>(a->DaysSince(*b));
    throw KindsDoNotFit("Subtract operator requires arguments of type Number or DateTime", left, right);
}

LiteralPtr LessThanOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    return Ordering(left, right, "Less than", [](auto order) { return order < 0; });
}

LiteralPtr LessThanOrEqualToOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    return Ordering(left, right, "Less than or equal to", [](auto order) { return order <= 0; });
}

LiteralPtr GreaterThanOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    return Ordering(left, right, "Greater than", [](auto order) { return order > 0; });
}

LiteralPtr GreaterThanOrEqualToOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    return Ordering(left, right, "Greater than or equal to", [](auto order) { return order >= 0; });
}

LiteralPtr EqualToOperator::Execute(const IConstruct& leftConstruct, const IConstruct& rightConstruct) const {
    const LiteralPtr left = leftConstruct.Transform();
    const LiteralPtr right = rightConstruct.Transform();
    // Each pair demands the same kind on both sides; unlike kinds are an error and not false, so 1
    // = "1" throws.
    if (const auto a = As<Number>(left), b = As<Number>(right); a && b) return Boolean::Of(a->Value() == b->Value());
    if (const auto a = As<Boolean>(left), b = As<Boolean>(right); a && b) return Boolean::Of(a->Value() == b->Value());
    if (const auto a = As<DateTime>(left), b = As<DateTime>(right); a && b)
        return Boolean::Of(a->Ticks() == b->Ticks());
    // Texts compare by their characters, case included.
    if (const auto a = As<Text>(left), b = As<Text>(right); a && b) return Boolean::Of(a->Value() == b->Value());
    throw KindsDoNotFit("Equality operator requires arguments of type Number, DateTime or Boolean", left, right);
}

LiteralPtr NotEqualToOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    // The dereference relies on equal giving a Boolean on each path that does not throw. Unlike
    // kinds throw from there too, with the equality operator's message.
    return Boolean::Of(!As<Boolean>(equal.Execute(left, right))->Value());
}

LiteralPtr AndOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    const auto first = Evaluate<Boolean>(left);
    // The left literal is itself the answer here, so the right side's kind goes unchecked: false
    // AND 5 gives false, while true AND 5 throws.
    if (!first->Value()) return first;
    return Evaluate<Boolean>(right);
}

LiteralPtr OrOperator::Execute(const IConstruct& left, const IConstruct& right) const {
    const auto first = Evaluate<Boolean>(left);
    if (first->Value()) return first;
    return Evaluate<Boolean>(right);
}

std::span<const RankedOperator> OperatorTable() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // The array size must match the rows, as a larger one would leave entries with a null
    // operator. Ranks must stay below PARENTHESIS_STEP: OR inside one pair of parentheses gets 1 +
    // 7 = 8 and still beats * outside at 6.
    static const std::array<RankedOperator, 13> table{{
        {std::make_shared<MultiplyOperator>(), 6},
        {std::make_shared<DivideOperator>(), 6},
        {std::make_shared<ModulusOperator>(), 6},
        {std::make_shared<AddOperator>(), 5},
        {std::make_shared<SubtractOperator>(), 5},
        {std::make_shared<LessThanOperator>(), 4},
        {std::make_shared<LessThanOrEqualToOperator>(), 4},
        {std::make_shared<GreaterThanOperator>(), 4},
        {std::make_shared<GreaterThanOrEqualToOperator>(), 4},
        {std::make_shared<EqualToOperator>(), 3},
        {std::make_shared<NotEqualToOperator>(), 3},
        {std::make_shared<AndOperator>(), 2},
        {std::make_shared<OrOperator>(), 1},
    }};
    return table;
}

} // namespace Calcwright::Interpreter
