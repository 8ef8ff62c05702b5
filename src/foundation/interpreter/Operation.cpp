/*
 * Prints an operation and guards its setters: a null operand or a negative precedence is refused
 * before the member changes, so a failed call leaves the operation as it was.
 */
#include "foundation/interpreter/Operation.h"

#include <fmt/format.h>

#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

std::string Operation::ToString() const {
    return fmt::format("{} {} {}", leftValue ? leftValue->ToString() : "", operator_ ? operator_->Token() : "",
                       rightValue ? rightValue->ToString() : "");
}

void Operation::SetLeftValue(ConstructPtr value) {
    if (!value) throw ArgumentNullError("LeftValue");
    leftValue = std::move(value);
}

void Operation::SetRightValue(ConstructPtr value) {
    if (!value) throw ArgumentNullError("RightValue");
    rightValue = std::move(value);
}

// Zero is accepted; refusing negatives keeps -1 free to mean unset.
void Operation::SetPrecedence(int value) {
    if (value < 0) throw ArgumentError(std::to_string(value));
    precedence = value;
}

} // namespace Calcwright::Interpreter
