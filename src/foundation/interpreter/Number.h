// A decimal value of an expression.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/interpreter/Decimal.h"
#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

class Number final : public Literal {
public:
    static constexpr LiteralKind KIND = LiteralKind::NUMBER;

    explicit Number(Decimal value) : Literal(KIND), value(value) {}
    explicit Number(std::int32_t value) : Number(Decimal(value)) {}
    /// Keeps the double's first 15 significant digits.
    explicit Number(double value) : Number(Decimal::FromDouble(value)) {}

    /// Converts a number token; a text that is not a number the format holds is a `FormatError`.
    static std::shared_ptr<const Number> Parse(std::string_view text);

    const Decimal& Value() const { return value; }
    double ToDouble() const { return value.ToDouble(); }

    /// With its scale: 2.50 prints two decimals.
    std::string ToString() const override { return value.ToString(); }
    std::string ToString(std::string_view pattern) const { return value.Format(pattern); }

private:
    Decimal value;
};

} // namespace Calcwright::Interpreter
