// Arabic letters in the forms they take beside their neighbours, for text shown right to left.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Gives each Arabic letter of `text` (UTF-8) its contextual form (isolated, initial, medial or final, as the
/// presentation forms of Unicode) and joins lam and alef into their ligatures. Diacritic marks are left out, and
/// everything else, digits and Latin letters too, comes through as it was. The order stays the logical one: turning
/// the text round for a right-to-left label is the caller's business.
std::string ShapeArabic(std::string_view text);

} // namespace engine
