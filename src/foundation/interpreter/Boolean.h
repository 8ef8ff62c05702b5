// A flag value of an expression.
#pragma once

#include <memory>
#include <string>

#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

class Boolean final : public Literal {
public:
    static constexpr LiteralKind KIND = LiteralKind::BOOLEAN;

    explicit Boolean(bool value) : Literal(KIND), value(value) {}

    /// One shared literal for each flag: the reserved words and every comparison give these, so that
    /// evaluating a filter makes no new flags.
    static const std::shared_ptr<const Boolean>& Of(bool value);

    bool Value() const { return value; }
    explicit operator bool() const { return value; }

    /// "True" or "False".
    std::string ToString() const override { return value ? "True" : "False"; }

private:
    bool value;
};

} // namespace Calcwright::Interpreter
