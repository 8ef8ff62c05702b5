/*
 * Resolves right-to-left text with FriBidi in two steps. A whole paragraph first becomes shaped
 * codes, classes and embedding levels, three arrays with one entry for each input character.
 * Slices of the classes and levels that cover one line are then put into visual order, line by
 * line, since that order depends on where the line ends.
 */
#include "engine/text/Bidi.h"

#include <algorithm>
#include <numeric>

#include <fribidi/fribidi.h>

namespace engine {
namespace {

bool IsDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

} // namespace

bool IsArabicDiacritic(char32_t code) {
    return (code >= 0x0610 && code <= 0x061A) || (code >= 0x064B && code <= 0x065F) || code == 0x0670 ||
           (code >= 0x06D6 && code <= 0x06DC) || (code >= 0x06DF && code <= 0x06E4) || code == 0x06E7 ||
           code == 0x06E8 || (code >= 0x06EA && code <= 0x06ED);
}

std::uint32_t ParagraphSeparatorType() {
    return FRIBIDI_TYPE_BS;
}

BidiParagraph ResolveRightToLeft(std::span<const char32_t> text) {
    BidiParagraph paragraph;
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) return paragraph;
    std::vector<FriBidiChar> codes(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    fribidi_get_bidi_types(codes.data(), length, types.data());
    // Two numbers with a common separator between them resolve as one, so "1 300" keeps its order;
    // as a plain blank, the space would let the groups swap and show as "300 1".
    for (FriBidiStrIndex i = 1; i + 1 < length; ++i)
        if (codes[i] == U' ' && IsDigit(codes[i - 1]) && IsDigit(codes[i + 1])) types[i] = FRIBIDI_TYPE_CS;
    fribidi_get_bracket_types(codes.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // If resolving fails, level 1 throughout treats the paragraph as plain right to left.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel{1});
    // Letters join only within a run of one direction, which the embedding levels tell.
    fribidi_get_joining_types(codes.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_ARABIC | FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(), length, joining.data(),
                  codes.data());
    paragraph.codes.assign(codes.begin(), codes.end());
    paragraph.types.assign(types.begin(), types.end());
    paragraph.levels.assign(levels.begin(), levels.end());
    return paragraph;
}

std::vector<std::uint32_t> VisualOrder(std::span<const std::uint32_t> lineTypes,
                                       std::span<const std::uint8_t> lineLevels) {
    const auto length = static_cast<FriBidiStrIndex>(std::min(lineTypes.size(), lineLevels.size()));
    std::vector<FriBidiCharType> types(lineTypes.begin(), lineTypes.begin() + length);
    // Copied because the reordering resets the levels of blanks at the line's end.
    std::vector<FriBidiLevel> levels(lineLevels.begin(), lineLevels.begin() + length);
    std::vector<FriBidiStrIndex> map(static_cast<std::size_t>(length));
    std::iota(map.begin(), map.end(), FriBidiStrIndex{0});
    // Levels 1, 1, 2, 2 (two letters, then two digits) give the order 2, 3, 1, 0. On failure the
    // whole line is reversed.
    if (length > 0 && !fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, FRIBIDI_PAR_RTL,
                                            levels.data(), nullptr, map.data()))
        std::reverse(map.begin(), map.end());
    return {map.begin(), map.end()};
}

} // namespace engine
