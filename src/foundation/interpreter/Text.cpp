#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {

namespace {

constexpr int SUPPLEMENTARY_UNITS = 2;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The number of bytes of the valid character that starts at `at`, or 0.
std::size_t ValidCharacterLength(const std::string& text, std::size_t at) {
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
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < secondLow || byte(at + 1) > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(at + i))) return 0;
    return length;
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
        const std::size_t length = ValidCharacterLength(value, at);
        units += length == 4 ? SUPPLEMENTARY_UNITS : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

} // namespace Calcwright::Interpreter
