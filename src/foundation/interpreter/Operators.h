// The thirteen operators of the operation chain, and the table that ranks them.
#pragma once

#include <memory>
#include <span>

#include "foundation/interpreter/Operator.h"

namespace Calcwright::Interpreter {

#define CALCWRIGHT_OPERATOR(Name, token)                                                    \
    class Name final : public Operator {                                                    \
    public:                                                                                 \
        Name() : Operator(token) {}                                                         \
        LiteralPtr Execute(const IConstruct& left, const IConstruct& right) const override; \
    }

CALCWRIGHT_OPERATOR(MultiplyOperator, "*");
/// Evaluates the divisor first; a zero divisor fails with the divisor's text as the message.
CALCWRIGHT_OPERATOR(DivideOperator, "/");
CALCWRIGHT_OPERATOR(ModulusOperator, "%");
/// Numbers, a date moved forward by days, or texts joined.
CALCWRIGHT_OPERATOR(AddOperator, "+");
/// Numbers, a date moved back by days, or the days between two dates.
CALCWRIGHT_OPERATOR(SubtractOperator, "-");
CALCWRIGHT_OPERATOR(LessThanOperator, "<");
CALCWRIGHT_OPERATOR(LessThanOrEqualToOperator, "<=");
CALCWRIGHT_OPERATOR(GreaterThanOperator, ">");
CALCWRIGHT_OPERATOR(GreaterThanOrEqualToOperator, ">=");
CALCWRIGHT_OPERATOR(EqualToOperator, "=");
/// The right operand is evaluated only when the left one is true.
CALCWRIGHT_OPERATOR(AndOperator, "AND");
/// The right operand is evaluated only when the left one is false.
CALCWRIGHT_OPERATOR(OrOperator, "OR");

#undef CALCWRIGHT_OPERATOR

class NotEqualToOperator final : public Operator {
public:
    NotEqualToOperator() : Operator("<>") {}
    LiteralPtr Execute(const IConstruct& left, const IConstruct& right) const override;

private:
    EqualToOperator equal;
};

struct RankedOperator {
    std::shared_ptr<const Operator> operator_;
    int precedence;
};

/// Every operator once, shared by all engines: `*` `/` `%` bind tightest, then `+` `-`, the four comparisons,
/// `=` `<>`, `AND`, and `OR` loosest.
std::span<const RankedOperator> OperatorTable();

/// One more than the highest precedence of the table: each level of parentheses adds it, so that everything
/// inside parentheses binds tighter than everything outside them.
constexpr int PARENTHESIS_STEP = 7;

} // namespace Calcwright::Interpreter
