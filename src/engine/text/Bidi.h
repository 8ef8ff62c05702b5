// The bidirectional order of right-to-left text: what a paragraph's characters are, how deep each one is embedded,
// and in which order a line of them is seen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// What shaping leaves where the second letter of a ligature stood; it draws nothing and is best dropped.
inline constexpr char32_t LIGATURE_FILLER = U'\uFEFF';

/// One paragraph of a right-to-left text, resolved: each character's shaped code (Arabic forms and ligatures,
/// mirrored brackets), its bidirectional class and its embedding level.
struct BidiParagraph {
    std::vector<char32_t> codes;
    std::vector<std::uint32_t> types;
    std::vector<std::uint8_t> levels;
};

/// Resolves `codes`, which hold no line break, as a paragraph whose base direction is right to left. A blank
/// between two digits groups a number ("1 300"), as a thin space would.
BidiParagraph ResolveRightToLeft(std::span<const char32_t> codes);

/// The order in which a line of a resolved paragraph is seen, from left to right, as indices into the line.
std::vector<std::uint32_t> VisualOrder(std::span<const std::uint32_t> types, std::span<const std::uint8_t> levels);

/// The class of a paragraph's end, for a line break kept beside a paragraph's characters.
std::uint32_t ParagraphSeparatorType();

/// The Arabic block's combining marks: the vowels and the Quranic annotations.
bool IsArabicDiacritic(char32_t code);

} // namespace engine
