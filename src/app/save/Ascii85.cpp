/*
 * Treats four bytes as one big-endian 32-bit number and writes it as five base-85 digits, highest
 * first; decoding adds the digits up again by their place values. Encode walks the input in whole
 * groups and handles the remainder apart, while Decode carries a running value and a digit count
 * that start over after each full group.
 */
#include "app/save/Ascii85.h"

#include <array>
#include <limits>

#include <fmt/format.h>

namespace brindlemoor {
namespace {

constexpr int GROUP_BYTES = 4;
constexpr int GROUP_CHARACTERS = 5;
constexpr std::uint32_t BASE = 85;
// The powers are 64 bits wide so that a sum too large for four bytes can be seen instead of
// wrapping: "uuuuu" adds up to 4437053124, above the limit of 4294967295.
constexpr std::array<std::uint64_t, GROUP_CHARACTERS> s_powersOf85 = {BASE * BASE * BASE * BASE, BASE* BASE* BASE,
                                                                      BASE* BASE, BASE, 1};
constexpr std::uint64_t GROUP_MAX = std::numeric_limits<std::uint32_t>::max();

void AppendGroup(std::string& text, std::uint32_t value, int characters) {
    std::array<char, GROUP_CHARACTERS> digits{};
    // Division yields the lowest digit first, so the array is filled from the back. 1298230816
    // (the bytes of "Man ") gives the digits 24, 73, 80, 78, 61, written "9jqo^".
    for (int i = GROUP_CHARACTERS - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>(Ascii85::c_firstCharacter + value % BASE);
        value /= BASE;
    }
    text.append(digits.data(), static_cast<std::size_t>(characters));
}

void AppendBytes(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (24 - 8 * i)));
}

// Adds one digit at its place and refuses a group that no longer fits four bytes.
std::uint64_t AddDigit(std::uint64_t value, std::uint32_t digit, int position) {
    value += digit * s_powersOf85[static_cast<std::size_t>(position)];
    if (value > GROUP_MAX) {
        throw Ascii85::FormatError("The current group of characters decodes to a value greater than UInt32.MaxValue.");
    }
    return value;
}

} // namespace

std::string Ascii85::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * GROUP_CHARACTERS / GROUP_BYTES);
    std::size_t at = 0;
    for (; at + GROUP_BYTES <= bytes.size(); at += GROUP_BYTES) {
        const std::uint32_t value = std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                                    std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
        if (value == 0) {
            text += 'z';
        } else {
            AppendGroup(text, value, GROUP_CHARACTERS);
        }
    }
    // A short last group is padded with zeros and cut to one character more than it has bytes, never "z".
    if (const auto rest = static_cast<int>(bytes.size() - at); rest > 0) {
        std::uint32_t value = 0;
        for (int i = 0; i < GROUP_BYTES; ++i) {
            value <<= 8;
            if (i < rest) value |= bytes[at + static_cast<std::size_t>(i)];
        }
        // The single byte 1 becomes 16777216, whose first two digits are 0 and 27, so "!<" is
        // written.
        AppendGroup(text, value, rest + 1);
    }
    return text;
}

std::vector<std::uint8_t> Ascii85::Decode(std::string_view encoded) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(encoded.size() * GROUP_BYTES / GROUP_CHARACTERS);
    std::uint64_t value = 0;
    int count = 0;
    for (const char character : encoded) {
        // Inside a group a "z" falls through to the range check, which refuses it because it lies
        // above "u".
        if (character == 'z' && count == 0) {
            bytes.insert(bytes.end(), GROUP_BYTES, 0);
            continue;
        }
        if (character < c_firstCharacter || character > c_lastCharacter) {
            throw FormatError(fmt::format("Invalid character '{}' in Ascii85 block.", character));
        }
        value = AddDigit(value, static_cast<std::uint32_t>(character - c_firstCharacter), count);
        if (++count == GROUP_CHARACTERS) {
            AppendBytes(bytes, static_cast<std::uint32_t>(value), GROUP_BYTES);
            value = 0;
            count = 0;
        }
    }
    // One byte already takes two characters, so a lone digit cannot stand for any.
    if (count == 1) throw FormatError("The final Ascii85 block must contain more than one character.");
    if (count > 1) {
        // The missing places take the highest digit, so that the bytes kept round as they were written.
        for (int position = count; position < GROUP_CHARACTERS; ++position) {
            // For "!<" the sum rises from 16581375 to 17195499, whose top byte is 1 again; filling
            // with zeros would have given 0.
            value = AddDigit(value, BASE - 1, position);
        }
        AppendBytes(bytes, static_cast<std::uint32_t>(value), count - 1);
    }
    return bytes;
}

} // namespace brindlemoor
