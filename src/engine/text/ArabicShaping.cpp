#include "engine/text/ArabicShaping.h"

#include <vector>

#include <fribidi/fribidi.h>

#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"

namespace engine {

std::string ShapeArabic(std::string_view text) {
    std::vector<FriBidiChar> codes;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t code = utf8::Next(text, offset);
        if (!IsArabicDiacritic(code)) codes.push_back(code);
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
