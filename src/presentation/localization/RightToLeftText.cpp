/*
 * Turns a text in logical order into the string a right-to-left label keeps. The constructor cuts
 * it into pieces, one for each character the label will count, each with the tags open at that
 * point; Shape then gives them their letter forms, types and levels. Arrange puts every line into
 * reading order and Emit writes the result back to front with its tags. For a wrapping label
 * ShowRightToLeft does this twice, because line breaks must be known before a line can be
 * reordered.
 */
#include "presentation/localization/RightToLeftText.h"

#include <algorithm>

#include "engine/text/Bidi.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"

namespace brindlemoor {
namespace {

// The Unicode object replacement character, the code by which RoleOf recognizes a sprite.
constexpr char32_t OBJECT = U'\uFFFC';
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// "color" of "<color=#fff>" and of "</color>".
std::string TagName(std::string_view tag) {
    std::string name;
    for (std::size_t i = tag.starts_with("</") ? 2 : 1; i < tag.size(); ++i) {
        const char c = tag[i];
        if (c == '=' || c == ' ' || c == '>') break;
        name += Lower(c);
    }
    return name;
}

/// Tags that set one value rather than nest: a second one replaces the first, and closing one restores the default.
bool IsSetting(std::string_view name) {
    return name == "alpha" || name == "align" || name == "line-height";
}

enum class TagRole { STATE, CHARACTER, TEXT };

/// How the label reads a tag on its own: a change of style, one character (a sprite, a line break), or plain text.
TagRole RoleOf(std::string_view tag, char32_t& code) {
    // The reader is kept between calls, so one call has to finish before the next begins.
    static engine::RichText reader;
    reader.Parse(tag, {}, true, false);
    const auto characters = reader.Characters();
    if (characters.empty()) return TagRole::STATE;
    if (characters.size() == 1 && (characters[0].code == OBJECT || characters[0].code == U'\n')) {
        code = characters[0].code;
        return TagRole::CHARACTER;
    }
    return TagRole::TEXT;
}

} // namespace

RightToLeftText::RightToLeftText(std::string_view text, bool richText) {
    std::vector<std::string> active;
    // The first style has no tags. Emit starts from it, so it must be there even for an empty
    // text.
    styles.emplace_back();
    const auto changeStyle = [&] {
        // A style is compared with the latest one alone. In "a<b>c</b>d" the letters get styles 0,
        // 1 and 2, where 0 and 2 are equal; Emit compares contents, so the repeat costs nothing in
        // the output.
        if (styles.back() != active) styles.push_back(active);
    };
    const auto addText = [&](std::string_view part) {
        for (std::size_t offset = 0; offset < part.size();) {
            const char32_t code = engine::utf8::Next(part, offset);
            // The label drops carriage returns; a diacritic cannot be placed over its letter.
            if (code == U'\r' || engine::IsArabicDiacritic(code)) continue;
            pieces.push_back({.code = code, .style = static_cast<std::uint32_t>(styles.size() - 1)});
        }
    };

    // A '<' starts a tag and a later '<' starts it again; a '>' after a start ends it.
    std::size_t plain = 0;
    // `plain` is where the text not yet added begins, `start` the latest '<' not yet closed. In "a
    // < b<i>c" the second '<' replaces the first, so "a < b" stays text and "<i>" is the tag.
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; richText && i < text.size(); ++i) {
        if (text[i] == '<') {
            start = i;
            continue;
        }
        if (text[i] != '>' || start == std::string_view::npos) continue;
        const std::string_view tag = text.substr(start, i + 1 - start);
        // The text before the tag is added first, while the style it belongs to is still the last
        // one.
        addText(text.substr(plain, start - plain));
        plain = i + 1;
        start = std::string_view::npos;
        char32_t code = 0;
        switch (RoleOf(tag, code)) {
            case TagRole::TEXT: addText(tag); break;
            case TagRole::CHARACTER:
                // The piece counts as one character but keeps its tag, which Emit writes out in
                // place of the code.
                pieces.push_back(
                    {.code = code, .tag = std::string(tag), .style = static_cast<std::uint32_t>(styles.size() - 1)});
                break;
            case TagRole::STATE: {
                const std::string name = TagName(tag);
                const bool closing = tag.starts_with("</");
                if (closing || IsSetting(name)) {
                    const auto named = [&](const std::string& open) { return TagName(open) == name; };
                    if (IsSetting(name)) {
                        // A setting is removed wherever it stands, whether it is being closed or
                        // replaced, so at most one of each name is active.
                        std::erase_if(active, named);
                    } else if (const auto last = std::find_if(active.rbegin(), active.rend(), named);
                               last != active.rend()) {
                        // Closes the innermost tag of that name, even under others:
                        // "<color=red><b></color>" leaves "<b>". The step by one is needed because
                        // base() of a reverse iterator points one past its element.
                        active.erase(std::next(last).base());
                    }
                }
                if (!closing) active.emplace_back(tag);
                changeStyle();
                break;
            }
        }
    }
    // The rest after the last tag; with rich text off this is the whole text.
    addText(text.substr(plain));
    Shape();
}

void RightToLeftText::Shape() {
    // Each paragraph, between line breaks, is resolved on its own.
    for (std::size_t begin = 0; begin < pieces.size();) {
        std::size_t end = begin;
        while (end < pieces.size() && pieces[end].code != U'\n') ++end;
        if (end < pieces.size()) {
            // The break takes no part in the paragraph, so it gets its type and the right-to-left
            // base level 1 here.
            pieces[end].type = engine::ParagraphSeparatorType();
            pieces[end].level = 1;
        }
        std::vector<char32_t> codes;
        codes.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) codes.push_back(pieces[i].code);
        const engine::BidiParagraph paragraph = engine::ResolveRightToLeft(codes);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            Piece& piece = pieces[begin + i];
            // Shaping may have changed the letter's form; a piece with a tag keeps its code, since
            // it is written as its tag.
            if (piece.tag.empty()) piece.code = paragraph.codes[i];
            piece.type = paragraph.types[i];
            piece.level = paragraph.levels[i];
        }
        begin = end + 1;
    }
    // Fillers mark places emptied by ligatures. They go only after the loop, because the resolved
    // arrays match the pieces by position, and before any layout, because the label's character
    // counts must match the pieces.
    std::erase_if(pieces, [](const Piece& piece) { return piece.code == engine::LIGATURE_FILLER; });
}

void RightToLeftText::ReadLine(std::uint32_t first, std::uint32_t end, bool forceBreak,
                               std::vector<const Piece*>& reading) const {
    // A line break at the end stays at the end: it is not part of the line's order.
    std::uint32_t stop = end;
    if (stop > first && pieces[stop - 1].code == U'\n') --stop;
    std::vector<std::uint32_t> types;
    std::vector<std::uint8_t> levels;
    for (std::uint32_t i = first; i < stop; ++i) {
        types.push_back(pieces[i].type);
        levels.push_back(pieces[i].level);
    }
    // The order runs from left to right and is read backwards below. For a Hebrew letter followed
    // by "12" it is 1, 2, 0, so the pieces are read as 0, 2, 1: the letter, then the number from
    // its right end.
    const std::vector<std::uint32_t> order = engine::VisualOrder(types, levels);
    // The label reads each line from its right end.
    for (auto v = order.rbegin(); v != order.rend(); ++v) reading.push_back(&pieces[first + *v]);
    if (stop < end) reading.push_back(&pieces[stop]);
    // The null entry is a break that belongs to no piece; Emit writes it as a line break.
    if (forceBreak) reading.push_back(nullptr);
}

// Skips the reordering, so a character's index in the label's layout is the index of its piece,
// which is what Arrange expects of its lines.
std::string RightToLeftText::Logical() const {
    std::vector<const Piece*> reading;
    reading.reserve(pieces.size());
    for (const Piece& piece : pieces) reading.push_back(&piece);
    return Emit(reading);
}

std::string RightToLeftText::Arrange(std::span<const Line> lines) const {
    const auto count = static_cast<std::uint32_t>(pieces.size());
    bool fits = !lines.empty();
    std::uint32_t next = 0;
    for (const Line& line : lines) {
        // The lines must cover the pieces without gap or overlap. With 8 pieces, 0 to 4 and 5 to 7
        // fit; if the second began at 6 they would not, and the paragraphs are used as lines
        // instead.
        fits = fits && line.first == next;
        next = line.first + line.count;
    }
    fits = fits && next == count;

    std::vector<const Piece*> reading;
    reading.reserve(pieces.size() + lines.size());
    if (fits) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::uint32_t end = lines[i].first + lines[i].count;
            // A line that the label wrapped has no break of its own, so one is added to hold it
            // there: the reordered text could wrap elsewhere. The test for 0 keeps the index from
            // going below the first piece.
            const bool wrapped = i + 1 < lines.size() && (end == 0 || pieces[end - 1].code != U'\n');
            ReadLine(lines[i].first, end, wrapped, reading);
        }
    } else {
        for (std::uint32_t begin = 0; begin < count;) {
            std::uint32_t end = begin;
            while (end < count && pieces[end].code != U'\n') ++end;
            // Takes the line break into the line; the last paragraph may have none, hence the
            // limit.
            end = std::min(end + 1, count);
            ReadLine(begin, end, false, reading);
            begin = end;
        }
    }
    return Emit(reading);
}

std::string RightToLeftText::Emit(std::span<const Piece* const> reading) const {
    // Written in reading order, each item whole, then put in the order the label keeps: from the last to the first.
    std::vector<std::string> items;
    items.reserve(reading.size() * 2);
    const std::vector<std::string>* current = &styles.front();
    for (const Piece* piece : reading) {
        if (!piece) {
            items.emplace_back("\n");
            continue;
        }
        const std::vector<std::string>& wanted = styles[piece->style];
        // Tags shared from the outside in stay open. From "<b><i>" to "<b><color=red>" one is
        // shared, so "</i>" and then "<color=red>" are written.
        std::size_t shared = 0;
        while (shared < current->size() && shared < wanted.size() && (*current)[shared] == wanted[shared]) ++shared;
        for (std::size_t i = current->size(); i-- > shared;) items.push_back("</" + TagName((*current)[i]) + ">");
        for (std::size_t i = shared; i < wanted.size(); ++i) items.push_back(wanted[i]);
        current = &wanted;
        if (!piece->tag.empty()) {
            items.push_back(piece->tag);
        } else {
            std::string code;
            engine::utf8::Append(code, piece->code);
            items.push_back(std::move(code));
        }
    }
    std::string stored;
    // Reversing whole items keeps each tag and each UTF-8 sequence intact: "a", "<b>", "c" is
    // stored as "c<b>a".
    for (auto item = items.rbegin(); item != items.rend(); ++item) stored += *item;
    return stored;
}

void ShowRightToLeft(engine::Label& label, std::string_view text) {
    const RightToLeftText arranged(text, label.RichText());
    label.SetRightToLeft(true);
    // Without wrapping, the text's own line breaks are the only ones, and no layout is needed.
    if (!label.Wrap()) {
        label.SetText(arranged.Arrange());
        return;
    }
    // Set just to learn where the label breaks the lines; the final text replaces it below.
    label.SetText(arranged.Logical());
    std::vector<RightToLeftText::Line> lines;
    for (const engine::TextLine& line : label.Layout().Lines())
        lines.push_back({.first = line.firstCharacter, .count = line.characterCount});
    label.SetText(arranged.Arrange(lines));
}

void ShowText(engine::Label& label, std::string_view text, bool rightToLeft) {
    if (rightToLeft) {
        ShowRightToLeft(label, text);
        return;
    }
    // The label may still be set from a right-to-left text shown before.
    label.SetRightToLeft(false);
    label.SetText(std::string(text));
}

} // namespace brindlemoor
