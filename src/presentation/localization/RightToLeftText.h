// Right-to-left text made ready for a label that only advances leftwards: Arabic letters joined into their
// presentation forms, each line put in its visual order, and the rich-text tags re-written so that every character
// keeps the style it had in the logical text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
}

namespace brindlemoor {

/// A label in right-to-left mode reads its text from the last character to the first (tags whole) and sets each
/// character to the left of the one before, breaking lines in that reading order. So the text it is given is the
/// visual order of each line, left to right, lines from the last to the first. Digits and Latin words keep their
/// own order inside the line, as the bidirectional algorithm places them; brackets are mirrored.
class RightToLeftText {
public:
    /// A run of characters, counted as the label counts them: every letter, blank, line break and sprite is one.
    struct Line {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    /// Reads logical text. With `richText` the tags (anything from '<' to '>' that the label reads as a tag) are
    /// held apart from the letters; a sprite or a line break tag stands as the one character it draws. Arabic
    /// diacritics are left out, since the label has no way of placing a mark over a letter.
    explicit RightToLeftText(std::string_view text, bool richText = true);

    /// How many characters the label will count.
    std::size_t CharacterCount() const { return pieces.size(); }

    /// The text whose reading order is the logical order: what the label lays out to find its line breaks.
    std::string Logical() const;
    /// The text for the label, with each line laid out on its own. Lines must cover the characters in order; every
    /// line that does not end in a line break gets one, so that the label keeps the breaks it chose. Without lines,
    /// or with lines that do not fit the text, each paragraph is one line.
    std::string Arrange(std::span<const Line> lines = {}) const;

private:
    struct Piece {
        char32_t code = 0;
        /// The text of a sprite or line break tag, which stands for this character; empty for a letter.
        std::string tag;
        std::uint32_t style = 0;
        std::uint32_t type = 0;
        std::uint8_t level = 0;
    };

    void Shape();
    std::string Emit(std::span<const Piece* const> reading) const;
    /// Appends one line's pieces in reading order; `forceBreak` adds a line break after it.
    void ReadLine(std::uint32_t first, std::uint32_t end, bool forceBreak, std::vector<const Piece*>& reading) const;

    std::vector<Piece> pieces;
    /// The tags in force, outermost first: each style the text passes through.
    std::vector<std::vector<std::string>> styles;
};

/// Shows right-to-left text on a label: the label is switched to right-to-left and laid out once to learn where its
/// lines break, then given each line in its own visual order.
void ShowRightToLeft(engine::Label& label, std::string_view text);
/// Shows text as it is, or right to left.
void ShowText(engine::Label& label, std::string_view text, bool rightToLeft);

} // namespace brindlemoor
