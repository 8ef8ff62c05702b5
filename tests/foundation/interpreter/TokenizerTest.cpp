/*
 * Flattens the token list of an input into one string and compares it with the expected string, so
 * that a row of the table pins the types, the texts and their order at once. Another test covers
 * comparing a token with a name.
 */
#include <gtest/gtest.h>

#include "foundation/interpreter/Tokenizer.h"

namespace Calcwright::Interpreter {
namespace {

// Tokens as "Type:text" joined by spaces.
std::string Tokens(std::string_view text) {
    // Indexed by the numeric value of TokenType, so the names must stand in the enum's order.
    static constexpr const char* NAMES[] = {"Number", "Identifier", "(",    ")",    ",",
                                            "Text",   "Whitespace", "Date", "Other"};
    std::string result;
    for (const Token& token : Tokenizer::Parse(text)) {
        if (!result.empty()) result += ' ';
        result += NAMES[static_cast<int>(token.Type())];
        // Brackets and commas print bare. Other tokens keep the colon even when empty, so "Text:"
        // for an empty quoted text differs from no token.
        if (token.Type() != TokenType::LEFT_PARENTHESIS && token.Type() != TokenType::RIGHT_PARENTHESIS &&
            token.Type() != TokenType::COMMA)
            result += ":" + token.Value();
    }
    return result;
}

TEST(Tokenizer, SplitsFormulasIntoTokens) {
    // A minus directly before a digit or point belongs to the number, and one inside it does not
    // end it: "5-3" is a single Number, while "5 - 3" gives three tokens.
    const struct {
        std::string_view text;
        const char* expected;
    } cases[] = {
        {"SPAWNS_BETWEEN( 3, 8 )", "Identifier:SPAWNS_BETWEEN ( Number:3 , Number:8 )"},
        {"a1_b", "Identifier:a1_b"},
        {"1a", "Number:1 Identifier:a"},
        {"((,,", "( ( , ,"},
        {"'x(y)'", "Text:x(y)"},
        {"'it\"s'", "Text:it\"s"},
        {"#2020-01-01 10:00#", "Date:2020-01-01 10:00"},
        {"-.5", "Number:-.5"},
        {"5 -", "Number:5 Other:-"},
        {"a-3", "Identifier:a Number:-3"},
        {"5-3", "Number:5-3"},
        {"5 - 3", "Number:5 Other:- Number:3"},
        {"x<=-1", "Identifier:x Other:<= Number:-1"},
        {"5 -- 3", "Number:5 Other:-- Number:3"},
        {"a <> b", "Identifier:a Other:<> Identifier:b"},
        {"a\nb", "Identifier:a Other:\n Identifier:b"},
        {"x AND true", "Identifier:x Identifier:AND Identifier:true"},
        {"\"\"", "Text:"},
        {"'ab''cd'", "Text:abcd"},
        {"## 1", "Number:1"},
        {"'runs to the end", "Text:runs to the end"},
        {std::string_view("a\0b", 3), "Identifier:a"},
        {"", ""},
        {" \t ", ""},
    };
    for (const auto& row : cases) EXPECT_EQ(Tokens(row.text), row.expected) << row.text;
}

TEST(Tokenizer, TokensMatchNamesIgnoringCase) {
    const Token token("Spawns", TokenType::IDENTIFIER);
    EXPECT_TRUE(token == "SPAWNS");
    // SPAWN is a prefix of the token's text, so the comparison has to cover the whole length.
    EXPECT_TRUE(token != "SPAWN");
}

} // namespace
} // namespace Calcwright::Interpreter
