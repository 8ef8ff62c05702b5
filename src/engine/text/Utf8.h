// UTF-8 as the text layer reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t REPLACEMENT = U'\uFFFD';

/// Decodes the code point at `offset` and moves past it. A malformed or overlong sequence, a surrogate or a value
/// past U+10FFFF reads as one U+FFFD for its first byte, so that no input stops the reader.
char32_t Next(std::string_view text, std::size_t& offset);

/// Appends one code point; values that UTF-8 cannot hold become U+FFFD.
void Append(std::string& out, char32_t code);

/// The number of code points, counted as `Next` reads them.
std::size_t Length(std::string_view text);

} // namespace engine::utf8
