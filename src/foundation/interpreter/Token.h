// One token of an expression text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Calcwright::Interpreter {

enum class TokenType : std::int32_t {
    NUMBER = 0,
    IDENTIFIER = 1,
    LEFT_PARENTHESIS = 2,
    RIGHT_PARENTHESIS = 3,
    COMMA = 4,
    TEXT = 5,
    WHITESPACE = 6, // never kept: whitespace only separates tokens
    DATE_TIME = 7,
    OTHER = 8,
};

class Token {
public:
    Token() = default;
    Token(std::string value, TokenType type) : value(std::move(value)), type(type) {}
    Token(char value, TokenType type) : value(1, value), type(type) {}

    const std::string& Value() const { return value; }
    TokenType Type() const { return type; }

    /// Compares the text ignoring the case of ASCII letters, the only letters names are made of.
    static bool AreEqual(const Token& token, std::string_view text);
    friend bool operator==(const Token& token, std::string_view text) { return AreEqual(token, text); }

    std::string ToString() const { return value; }

private:
    std::string value;
    TokenType type = TokenType::OTHER;
};

/// Whether two names are equal ignoring the case of ASCII letters.
bool NamesEqual(std::string_view left, std::string_view right);

} // namespace Calcwright::Interpreter
