/*
 * Compares names byte by byte with only A to Z folded, whatever the locale; other bytes must match
 * exactly, and names of different lengths are unequal.
 */
#include "foundation/interpreter/Token.h"

#include <algorithm>

namespace Calcwright::Interpreter {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool NamesEqual(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) { return Lower(a) == Lower(b); });
}

bool Token::AreEqual(const Token& token, std::string_view text) {
    return NamesEqual(token.value, text);
}

} // namespace Calcwright::Interpreter
