/*
 * Turns code points into glyphs by trying a chain of faces in order, and remembers the answers.
 * Resolve looks in its two caches and calls Search on a miss; Draw then puts the glyph into the
 * atlas when it is first needed and notes the entry in the same cached record. Kerning and Draw
 * expect the bold flag that the glyph was resolved with, since FaceFont picks the font from it.
 */
#include "engine/text/FontSet.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Code points end at 0x10FFFF, so the top bit is free: bold U+4E2D has the key 0x80004E2D.
constexpr std::uint32_t BOLD_KEY = 0x80000000;
// The width of a blank that no face has, in em.
constexpr float FALLBACK_SPACE = 0.25f;
constexpr int TAB_SPACES = 4;

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\u00A0' || code == U'\u1680' || (code >= U'\u2000' && code <= U'\u200A') ||
           code == U'\u202F' || code == U'\u205F' || code == U'\u3000';
}

/// Characters that steer text without being seen: controls, joiners, marks of direction, the soft hyphen.
bool IsInvisible(char32_t code) {
    return code < U' ' || (code >= U'\u007F' && code <= U'\u009F') || code == U'\u00AD' ||
           (code >= U'\u200B' && code <= U'\u200F') || (code >= U'\u2028' && code <= U'\u202E') ||
           (code >= U'\u2060' && code <= U'\u2064') || code == U'\uFEFF';
}

} // namespace

FontSet::FontSet(std::vector<Face> given, std::shared_ptr<GlyphAtlas> sharedAtlas) : atlas(std::move(sharedAtlas)) {
    for (Face& face : given) {
        // FaceFont and Primary dereference the regular font, so a face without one must not enter
        // the list.
        if (face.regular) faces.push_back(std::move(face));
    }
    if (!atlas) atlas = std::make_shared<GlyphAtlas>();
    direct.resize(2 * std::size_t{DIRECT_CODES});
}

const Font& FontSet::FaceFont(std::uint8_t face, bool bold) const {
    const Face& entry = faces[face];
    return bold && entry.bold ? *entry.bold : *entry.regular;
}

ResolvedGlyph FontSet::Search(char32_t code, bool bold) const {
    ResolvedGlyph found;
    if (IsInvisible(code)) return found;
    if (code == U'\t') {
        found = Search(U' ', bold);
        found.advance *= TAB_SPACES;
        return found;
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Font& font = FaceFont(static_cast<std::uint8_t>(i), bold);
        const std::uint32_t glyph = font.GlyphIndex(code);
        // Glyph 0 is the face's missing box, so the next face gets its turn.
        if (glyph == 0) continue;
        found.glyph = glyph;
        found.face = static_cast<std::uint8_t>(i);
        found.advance = font.Advance(glyph);
        found.fakeBold = bold && !faces[i].bold;
        return found;
    }
    if (IsBlank(code)) {
        found.advance = FALLBACK_SPACE;
        return found;
    }
    found.missing = true;
    found.advance = Primary().Advance(0);
    found.fakeBold = bold && !faces.front().bold;
    return found;
}

// The reference stays valid as the caches fill: the direct table keeps its size after
// construction, and std::unordered_map does not move its elements when it grows.
ResolvedGlyph& FontSet::Resolve(char32_t code, bool bold) {
    if (code < DIRECT_CODES) {
        // Regular and bold lie side by side: bold 'A' (65) is slot 131.
        Slot& slot = direct[code * 2 + (bold ? 1 : 0)];
        if (!slot.known) {
            slot.resolved = Search(code, bold);
            slot.known = true;
        }
        return slot.resolved;
    }
    const std::uint32_t key = static_cast<std::uint32_t>(code) | (bold ? BOLD_KEY : 0);
    auto found = others.find(key);
    if (found == others.end()) found = others.emplace(key, Search(code, bold)).first;
    return found->second;
}

const AtlasGlyph& FontSet::Draw(ResolvedGlyph& resolved, bool bold) {
    if (resolved.atlasEntry == ResolvedGlyph::NOT_DRAWN) {
        resolved.atlasEntry = atlas->Add(FaceFont(resolved.face, bold), resolved.glyph);
    }
    return atlas->Glyph(resolved.atlasEntry);
}

float FontSet::Kerning(const ResolvedGlyph& first, const ResolvedGlyph& second, bool bold) const {
    // Glyph indices of different faces have no common kerning table, and glyph 0 is no real
    // character.
    if (first.face != second.face || first.glyph == 0 || second.glyph == 0) return 0;
    return FaceFont(first.face, bold).Kerning(first.glyph, second.glyph);
}

// Blanks and invisible characters count as present, as Search leaves their missing flag unset.
bool FontSet::HasGlyphs(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (Resolve(utf8::Next(text, offset), false).missing) return false;
    }
    return true;
}

} // namespace engine
