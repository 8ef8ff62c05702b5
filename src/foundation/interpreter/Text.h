// A text value of an expression.
#pragma once

#include <string>

#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

class Text final : public Literal {
public:
    static constexpr LiteralKind KIND = LiteralKind::TEXT;

    explicit Text(std::string value) : Literal(KIND), value(std::move(value)) {}

    /// UTF-8.
    const std::string& Value() const { return value; }

    /// The length in 16-bit units, as the texts' authors count it: a character beyond the basic plane counts
    /// two. Bytes that are no whole character count as a decoder replaces them: a character cut short counts one,
    /// and so does each byte that begins none.
    int Length() const;

    std::string ToString() const override { return value; }

private:
    std::string value;
};

} // namespace Calcwright::Interpreter
