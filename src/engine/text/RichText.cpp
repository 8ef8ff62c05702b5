/*
 * Turns marked-up text into a flat list of characters that each hold their full style. Parse first
 * cuts the text into tokens, either one character or one whole tag, then applies them in reading
 * order. Tags change the current style, held in stacks for color, size and material and in plain
 * counters and values for the rest; a character takes a copy of that style when it is emitted. Tag
 * names are views into the caller's text, so they hold only while Parse runs, which is why sprite
 * names are copied out.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t OBJECT_REPLACEMENT = U'\uFFFC';
// Longer than any tag that means something; a stray '<' in prose is not searched through the whole text.
constexpr std::size_t LONGEST_TAG = 256;

struct NamedColor {
    std::string_view name;
    glm::u8vec4 color;
};
constexpr NamedColor NAMED_COLORS[] = {
    {"black", {0x00, 0x00, 0x00, 0xFF}},  {"blue", {0x00, 0x00, 0xFF, 0xFF}},   {"green", {0x00, 0xFF, 0x00, 0xFF}},
    {"orange", {0xFF, 0x80, 0x00, 0xFF}}, {"purple", {0xA0, 0x20, 0xF0, 0xFF}}, {"red", {0xFF, 0x00, 0x00, 0xFF}},
    {"white", {0xFF, 0xFF, 0xFF, 0xFF}},  {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},
};

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths must match too, so a mere prefix such as "re" is not "red".
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

// Gives -1 for a character that is no hex digit. 'B' is lowered to 'b' and gives 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The caller must supply `count` digits in the short form and twice as many otherwise, since
// nothing here checks the length. On failure `out` may already be partly written.
bool ReadHex(std::string_view digits, std::uint8_t* out, int count, bool shortForm) {
    for (int i = 0; i < count; ++i) {
        if (shortForm) {
            const int digit = HexDigit(digits[i]);
            if (digit < 0) return false;
            // Times 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
            out[i] = static_cast<std::uint8_t>(digit * 17);
        } else {
            const int high = HexDigit(digits[2 * i]);
            const int low = HexDigit(digits[2 * i + 1]);
            if (high < 0 || low < 0) return false;
            out[i] = static_cast<std::uint8_t>(high * 16 + low);
        }
    }
    return true;
}

// Leaves `color` as it was when the value cannot be read.
bool ReadColor(std::string_view value, glm::u8vec4& color) {
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        // Alpha starts at 255, so forms without an alpha digit come out opaque.
        std::uint8_t channels[4] = {0, 0, 0, 255};
        bool read = false;
        if (digits.size() == 3 || digits.size() == 4) {
            read = ReadHex(digits, channels, static_cast<int>(digits.size()), true);
        } else if (digits.size() == 6 || digits.size() == 8) {
            read = ReadHex(digits, channels, static_cast<int>(digits.size() / 2), false);
        }
        if (read) color = {channels[0], channels[1], channels[2], channels[3]};
        return read;
    }
    for (const NamedColor& named : NAMED_COLORS) {
        if (SameName(value, named.name)) {
            color = named.color;
            return true;
        }
    }
    return false;
}

/// A positive number, with a '%' when `percent` may be set; the whole value or nothing.
bool ReadAmount(std::string_view value, float& number, bool& percent) {
    // The sign is cut off before parsing, because the number must reach the exact end of the
    // value.
    percent = value.ends_with('%');
    if (percent) value.remove_suffix(1);
    // std::from_chars accepts a minus sign but no leading plus, so "+12" has to lose its plus
    // first.
    if (value.starts_with('+')) value.remove_prefix(1);
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    return !value.empty() && error == std::errc{} && end == value.data() + value.size() && number > 0;
}

// Strips one pair of equal quotes. The length check keeps a lone quote from counting as both ends,
// and a mismatched pair stays as it is.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

/// Splits "name=value attribute=value ..." at its first blank outside quotes.
std::string_view TakeWord(std::string_view& rest) {
    std::size_t end = 0;
    char quote = 0;
    while (end < rest.size()) {
        const char c = rest[end];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ' ') {
            break;
        }
        ++end;
    }
    const std::string_view word = rest.substr(0, end);
    // The blanks after the word go too, so an empty `rest` means that no attribute follows. For
    // `sprite name="a b"` the first call gives `sprite` and the next `name="a b"`.
    rest.remove_prefix(end);
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    return word;
}

} // namespace

// False makes Tokenize show the tag as text. `tag` may be half filled by then and must not be
// used.
bool RichText::ReadTag(std::string_view content, Tag& tag) {
    tag = {};
    tag.closing = content.starts_with('/');
    if (tag.closing) content.remove_prefix(1);
    std::string_view rest = content;
    const std::string_view first = TakeWord(rest);
    const std::size_t equals = first.find('=');
    // Without an equals sign the position is npos, and substr then yields the whole word.
    const std::string_view name = first.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? Unquote(first.substr(equals + 1)) : std::string_view{};
    // A blank straight after the bracket gives an empty first word, so "< b>" stays text.
    if (name.empty()) return false;
    // Attributes belong to sprites alone; a closing tag carries nothing.
    if (tag.closing && (hasValue || !rest.empty())) return false;

    // For tags that stand alone: a value or an attribute, as in `<b=1>`, makes them unreadable.
    const auto simple = [&](TagKind kind) {
        tag.kind = kind;
        return !hasValue && rest.empty();
    };
    if (SameName(name, "b")) return simple(TagKind::BOLD);
    if (SameName(name, "i")) return simple(TagKind::ITALIC);
    if (SameName(name, "nobr")) return simple(TagKind::NO_BREAK);
    if (SameName(name, "br") || SameName(name, "br/")) return !tag.closing && simple(TagKind::BREAK);
    // From here on only a sprite may carry attributes, so the branches below need not look at
    // `rest`.
    if (!rest.empty() && !SameName(name, "sprite")) return false;

    if (SameName(name, "color")) {
        tag.kind = TagKind::COLOR;
        return tag.closing || ReadColor(value, tag.color);
    }
    if (SameName(name, "alpha")) {
        tag.kind = TagKind::ALPHA;
        if (tag.closing) return true;
        std::uint8_t alpha = 0;
        // The length test comes first because ReadHex needs two digits here: "#80" gives 128.
        if (value.size() != 3 || value[0] != '#' || !ReadHex(value.substr(1), &alpha, 1, false)) return false;
        tag.color.a = alpha;
        return true;
    }
    if (SameName(name, "size") || SameName(name, "line-height")) {
        tag.kind = SameName(name, "size") ? TagKind::SIZE : TagKind::LINE_HEIGHT;
        return tag.closing || ReadAmount(value, tag.number, tag.percent);
    }
    if (SameName(name, "material")) {
        tag.kind = TagKind::MATERIAL;
        // Only an empty name is refused here. Whether the material exists is settled in Apply, so
        // an unknown one is still taken as a tag.
        tag.name = value;
        return tag.closing || !value.empty();
    }
    if (SameName(name, "align")) {
        tag.kind = TagKind::ALIGN;
        if (tag.closing) return true;
        if (SameName(value, "left")) {
            tag.align = TextAlign::LEFT;
        } else if (SameName(value, "center")) {
            tag.align = TextAlign::CENTER;
        } else if (SameName(value, "right")) {
            tag.align = TextAlign::RIGHT;
        } else {
            return false;
        }
        return true;
    }
    if (SameName(name, "sprite")) {
        tag.kind = TagKind::SPRITE;
        if (tag.closing) return false;
        tag.name = value;
        // TakeWord leaves no leading blank, so each turn consumes something and the loop ends. A
        // name attribute replaces the value given after `sprite=`, and other attributes are
        // ignored.
        while (!rest.empty()) {
            const std::string_view attribute = TakeWord(rest);
            const std::size_t split = attribute.find('=');
            if (split != std::string_view::npos && SameName(attribute.substr(0, split), "name")) {
                tag.name = Unquote(attribute.substr(split + 1));
            }
        }
        return !tag.name.empty();
    }
    return false;
}

void RichText::Tokenize(std::string_view text, bool tags) {
    tokens.clear();
    for (std::size_t offset = 0; offset < text.size();) {
        if (tags && text[offset] == '<') {
            // The closing bracket must lie within 256 bytes, counted from the opening one. The
            // search also stops at another '<', so in "a < <b>" the first bracket is text and the
            // second still opens a tag.
            const std::size_t limit = std::min(text.size(), offset + LONGEST_TAG);
            std::size_t end = offset + 1;
            while (end < limit && text[end] != '>' && text[end] != '<') ++end;
            Token token{.isTag = true};
            if (end < limit && text[end] == '>' && ReadTag(text.substr(offset + 1, end - offset - 1), token.tag)) {
                tokens.push_back(token);
                offset = end + 1;
                continue;
            }
        }
        // A '<' that starts no readable tag lands here as an ordinary character, and scanning goes
        // on right behind it. The loop relies on this call to move `offset` forward.
        const char32_t code = utf8::Next(text, offset);
        // Dropping carriage returns makes "\r\n" a single line break.
        if (code != U'\r') tokens.push_back({.code = code});
    }
}

void RichText::Emit(char32_t code, std::uint16_t sprite) {
    const glm::u8vec4 color = colors.back();
    RichCharacter& character = characters.emplace_back();
    character.code = code;
    character.size = sizes.back();
    character.lineHeight = state.lineHeight;
    // The color's own alpha times the alpha tag's, rounded: 128 and 128 give (16384 + 127) / 255 =
    // 64, and a factor of 255 changes nothing.
    character.color = {color.r, color.g, color.b, static_cast<std::uint8_t>((color.a * state.alpha + 127) / 255)};
    character.material = materialStack.back();
    character.sprite = sprite;
    character.flags = static_cast<std::uint8_t>((state.bold > 0 ? RichCharacter::BOLD : 0) |
                                                (state.italic > 0 ? RichCharacter::ITALIC : 0) |
                                                (state.noBreak > 0 ? RichCharacter::NO_BREAK : 0));
    character.align = state.align;
}

void RichText::Apply(const Token& token, const RichTextStyle& style, const TextMaterials& materials) {
    if (!token.isTag) {
        Emit(token.code, RichCharacter::NO_SPRITE);
        return;
    }
    const Tag& tag = token.tag;
    // Depths are counted so that nested tags work: in `<b><b>x</b>y</b>` the y is still bold.
    // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
    const auto step = [&](int& depth) { depth = tag.closing ? std::max(0, depth - 1) : depth + 1; };
    // The bottom entry is the base style and is never popped, so back() is valid everywhere.
    const auto pop = [](auto& stack) {
        if (stack.size() > 1) stack.pop_back();
    };
    switch (tag.kind) {
        case TagKind::BOLD: step(state.bold); break;
        case TagKind::ITALIC: step(state.italic); break;
        case TagKind::NO_BREAK: step(state.noBreak); break;
        case TagKind::BREAK: Emit(U'\n', RichCharacter::NO_SPRITE); break;
        case TagKind::COLOR:
            if (tag.closing) {
                pop(colors);
            } else {
                colors.push_back(tag.color);
            }
            break;
        // Alpha has no stack: a closing tag returns to 255 even inside another alpha tag.
        case TagKind::ALPHA: state.alpha = tag.closing ? 255 : tag.color.a; break;
        case TagKind::SIZE:
            if (tag.closing) {
                pop(sizes);
            } else {
                // A percentage is of the size in force, so 50% inside 50% of 36 gives 9.
                sizes.push_back(tag.percent ? sizes.back() * tag.number / 100 : tag.number);
            }
            break;
        case TagKind::LINE_HEIGHT:
            if (tag.closing) {
                state.lineHeight = RichCharacter::FONT_LINE_HEIGHT;
            } else {
                // Fixed when the tag is read; a later size tag does not change it. At size 36 and
                // a font line height of 1.2, 150% gives 64.8.
                state.lineHeight = tag.percent ? sizes.back() * style.fontLineHeight * tag.number / 100 : tag.number;
            }
            break;
        case TagKind::ALIGN: state.align = tag.closing ? style.align : tag.align; break;
        case TagKind::MATERIAL:
            if (tag.closing) {
                pop(materialStack);
            } else if (const auto id = materials.Find(tag.name)) {
                materialStack.push_back(*id);
            } else {
                LogWarning("$Text# Unknown text material \"{}\"", tag.name);
                // The current material is pushed again so that the closing tag removes this entry
                // and not an outer one.
                materialStack.push_back(materialStack.back());
            }
            break;
        case TagKind::SPRITE:
            // Sprite numbers must stay below NO_SPRITE, which marks a character without one;
            // further sprites are dropped.
            if (spriteCount >= RichCharacter::NO_SPRITE) break;
            // The list only grows, and its strings are reused by later texts; `spriteCount` tells
            // how many belong to this one.
            if (spriteCount == spriteNames.size()) spriteNames.emplace_back();
            spriteNames[spriteCount].assign(tag.name);
            Emit(OBJECT_REPLACEMENT, static_cast<std::uint16_t>(spriteCount));
            ++spriteCount;
            break;
    }
}

void RichText::Parse(std::string_view text, const RichTextStyle& style, bool tags, bool rightToLeft) {
    Tokenize(text, tags);
    characters.clear();
    spriteCount = 0;
    // Each stack needs its base entry before the first token, since Emit reads back() unchecked.
    colors.assign(1, style.color);
    sizes.assign(1, style.size);
    materialStack.assign(1, style.material);
    state = {.align = style.align};
    const TextMaterials& materials = style.materials ? *style.materials : TextMaterials::Standard();
    if (rightToLeft) {
        // Walking whole tokens backwards keeps tags readable: the stored `</b>cba<b>` is read as
        // `<b>abc</b>`.
        for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) Apply(*token, style, materials);
    } else {
        for (const Token& token : tokens) Apply(token, style, materials);
    }
}

} // namespace engine
