// An operator applied to two constructs.
#pragma once

#include <memory>
#include <string>

#include "foundation/interpreter/Construct.h"
#include "foundation/interpreter/Operator.h"

namespace Calcwright::Interpreter {

class Operation final : public IConstruct {
public:
    static constexpr int PRECEDENCE_UNDEFINED = -1;

    /// Hands both constructs to the operator unevaluated.
    LiteralPtr Transform() const override { return operator_->Execute(*leftValue, *rightValue); }

    /// "left operator right", without parentheses.
    std::string ToString() const override;

    const ConstructPtr& LeftValue() const { return leftValue; }
    const ConstructPtr& RightValue() const { return rightValue; }
    /// A null construct is an `ArgumentNullError`.
    void SetLeftValue(ConstructPtr value);
    void SetRightValue(ConstructPtr value);

    void SetOperator(std::shared_ptr<const Operator> value) { operator_ = std::move(value); }

    int Precedence() const { return precedence; }
    bool PrecedenceIsSet() const { return precedence != PRECEDENCE_UNDEFINED; }
    /// A negative precedence is an `ArgumentError`.
    void SetPrecedence(int value);

private:
    ConstructPtr leftValue;
    ConstructPtr rightValue;
    std::shared_ptr<const Operator> operator_;
    int precedence = PRECEDENCE_UNDEFINED;
};

} // namespace Calcwright::Interpreter
