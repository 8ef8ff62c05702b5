#include "foundation/interpreter/Text.h"

#include <utility>

namespace Calcwright::Interpreter {

namespace {

constexpr int SUPPLEMENTARY_UNITS = 2;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the character that starts at `at`, and whether it is whole. A character cut short, or a byte that
// begins none, gives the longest start of one that is there (at least one byte), which a decoder replaces by a
// single character.
std::pair<std::size_t, bool> CharacterAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;  // no overlong forms
        if (lead == 0xED) secondHigh = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F; // nothing beyond U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool fits = at + i < text.size() && (i == 1 ? byte(at + i) >= secondLow && byte(at + i) <= secondHigh
                                                          : IsContinuation(byte(at + i)));
        if (!fits) return {i, false};
    }
    return {length, true};
}

} // namespace

int Text::Length() const {
    int units = 0;
    for (std::size_t at = 0; at < value.size();) {
        if (static_cast<unsigned char>(value[at]) < 0x80) {
            ++units;
            ++at;
            continue;
        }
        const auto [length, whole] = CharacterAt(value, at);
        units += whole && length == 4 ? SUPPLEMENTARY_UNITS : 1;
        at += length;
    }
    return units;
}

} // namespace Calcwright::Interpreter
