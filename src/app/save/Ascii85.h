// Bytes as printable text and back, five characters for every four bytes.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemoor {

/// The bare character stream of base-85: no delimiters, no line breaks, no white space, and "z" for a group of
/// four zero bytes.
class Ascii85 {
public:
    /// Malformed text: the reason is the message.
    class FormatError : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr char c_firstCharacter = '!';
    static constexpr char c_lastCharacter = 'u';

    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// All of the text or a FormatError; never a part of it.
    static std::vector<std::uint8_t> Decode(std::string_view encoded);
};

} // namespace brindlemoor
