/*
 * Splits expression text in one pass, classing each character by itself, the one after it and the
 * state so far. A character of the current type extends the pending token; a change of type
 * finishes that token and starts the next. Whitespace has a type but adds no characters, so it
 * splits tokens without making one.
 */
#include "foundation/interpreter/Tokenizer.h"

#include <optional>
#include <span>

#include "foundation/interpreter/PeekableEnumerator.h"

namespace Calcwright::Interpreter {

namespace {

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t';
}
bool IsQuote(char c) {
    return c == '"' || c == '\'';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentifierStart(char c) {
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsNumberCharacter(char c) {
    return c == '.' || IsDigit(c);
}
bool StandsAlone(TokenType type) {
    return type == TokenType::LEFT_PARENTHESIS || type == TokenType::RIGHT_PARENTHESIS || type == TokenType::COMMA;
}

class Builder {
public:
    std::vector<Token> Parse(std::string_view text) {
        PeekableEnumerator<char> characters(std::span<const char>(text.data(), text.size()));
        while (characters.MoveNext()) Read(characters.Current(), characters.Peek());
        Finish();
        return std::move(tokens);
    }

private:
    void Read(char c, char next) {
        TokenType type = TokenType::OTHER;
        std::optional<char> contribution = c;
        // Quotes and dates are tested first because they take in characters that would otherwise
        // split tokens: the comma in "a,b" stays in the text. Inside a text, a quote mark of the
        // other sort is an ordinary character.
        if (inText || IsQuote(c)) {
            if (!inText) {
                type = TokenType::TEXT;
                contribution.reset();
                inText = true;
                quote = c;
            } else if (c == quote) {
                // Keeping the current type lets the closing mark end the text without starting
                // another token.
                type = currentType;
                contribution.reset();
                inText = false;
            } else {
                type = currentType;
            }
        } else if (c == '#' || inDate) {
            type = c == '#' && !inDate ? TokenType::DATE_TIME : currentType;
            if (c == '#') {
                contribution.reset();
                inDate = !inDate;
            }
        } else if (IsWhitespace(c)) {
            type = TokenType::WHITESPACE;
            contribution.reset();
        } else if (IsIdentifierStart(c) || (IsDigit(c) && currentType == TokenType::IDENTIFIER)) {
            // A digit carries on an identifier but cannot start one: x1 is one token, 1x a number
            // and then an identifier.
            type = TokenType::IDENTIFIER;
        } else if (IsNumberCharacter(c) || (c == '-' && IsNumberCharacter(next))) {
            // The character ahead decides what a minus is: "a-3" gives a and -3, while "a-b" gives
            // a, - and b.
            type = TokenType::NUMBER;
        } else if (c == '(') {
            type = TokenType::LEFT_PARENTHESIS;
        } else if (c == ')') {
            type = TokenType::RIGHT_PARENTHESIS;
        } else if (c == ',') {
            type = TokenType::COMMA;
        }

        if (type == currentType && !StandsAlone(type)) {
            if (contribution) currentText.push_back(*contribution);
            return;
        }
        Finish();
        currentType = type;
        if (contribution) currentText.push_back(*contribution);
    }

    // An empty quoted text is a token; empty whitespace and empty dates are not.
    void Finish() {
        if (!currentText.empty() || currentType == TokenType::TEXT)
            tokens.emplace_back(std::move(currentText), currentType);
        // Moving from a string leaves its content unspecified, so it is cleared before the next
        // token uses it.
        currentText.clear();
    }

    std::vector<Token> tokens;
    TokenType currentType = TokenType::OTHER;
    std::string currentText;
    bool inText = false;
    char quote = 0;
    bool inDate = false;
};

} // namespace

std::vector<Token> Tokenizer::Parse(std::string_view text) {
    return Builder().Parse(text);
}

} // namespace Calcwright::Interpreter
