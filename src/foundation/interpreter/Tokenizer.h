// Turns expression text into a flat list of tokens.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/interpreter/Token.h"

namespace Calcwright::Interpreter {

/// Never rejects a text: every character up to the end, or to a NUL, joins a token or separates two. Checking
/// is left to the parser and to the conversion of number and date tokens, so that «5-3» is one number token
/// that fails to convert, and «<=» one operator token.
class Tokenizer {
public:
    static std::vector<Token> Parse(std::string_view text);
};

} // namespace Calcwright::Interpreter
