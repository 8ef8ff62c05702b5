#include "engine/text/ArabicShaping.h"

#include <vector>

#include <fribidi/fribidi.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// The Arabic block's combining marks: the vowels and the Quranic annotations.
bool IsDiacritic(char32_t code) {
    return (code >= 0x0610 && code <= 0x061A) || (code >= 0x064B && code <= 0x065F) || code == 0x0670 ||
           (code >= 0x06D6 && code <= 0x06DC) || (code >= 0x06DF && code <= 0x06E4) || code == 0x06E7 ||
           code == 0x06E8 || (code >= 0x06EA && code <= 0x06ED);
}

// What shaping leaves where the second letter of a ligature stood.
constexpr char32_t LIGATURE_FILLER = U'\uFEFF';

} // namespace

std::string ShapeArabic(std::string_view text) {
    std::vector<FriBidiChar> codes;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t code = utf8::Next(text, offset);
        if (!IsDiacritic(code)) codes.push_back(code);
    }
    if (codes.empty()) return {};
    const auto length = static_cast<FriBidiStrIndex>(codes.size());
    std::vector<FriBidiCharType> types(codes.size());
    std::vector<FriBidiBracketType> brackets(codes.size());
    std::vector<FriBidiLevel> levels(codes.size());
    std::vector<FriBidiArabicProp> joining(codes.size());
    fribidi_get_bidi_types(codes.data(), length, types.data());
    fribidi_get_bracket_types(codes.data(), length, types.data(), brackets.data());
    // Letters join only within a run of one direction, which the embedding levels tell.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()))
        return std::string(text);
    fribidi_get_joining_types(codes.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    // Forms and ligatures alone: no mirrored brackets, which belong to the reordering that is not done here.
    fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), codes.data());

    std::string shaped;
    shaped.reserve(text.size());
    for (const FriBidiChar code : codes)
        if (code != LIGATURE_FILLER) utf8::Append(shaped, code);
    return shaped;
}

} // namespace engine
