// A chain of fonts that covers the game's languages, with one atlas for their glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/system/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

/// How a code point is drawn: by which face of the set, which glyph, and whether bold must be made by the shader.
struct ResolvedGlyph {
    static constexpr std::uint32_t NOT_DRAWN = 0xFFFFFFFF;

    std::uint32_t glyph = 0;
    /// The entry of the atlas, filled on first drawing.
    std::uint32_t atlasEntry = NOT_DRAWN;
    /// In em of the face.
    float advance = 0;
    std::uint8_t face = 0;
    /// Bold was asked for and the face has no bold font: the shader thickens it.
    bool fakeBold = false;
    /// No face has the code point; the primary face's missing box stands in.
    bool missing = false;
};

/// Fonts tried in order for each code point, Comfortaa, then Noto Sans Arabic, then WenQuanYi Micro Hei. A face can
/// carry a bold font; without one, bold is made by thickening the outline in the shader.
class FontSet {
public:
    struct Face {
        std::shared_ptr<Font> regular;
        std::shared_ptr<Font> bold;
    };

    /// Faces without a regular font are dropped. The atlas may be shared between sets.
    explicit FontSet(std::vector<Face> faces, std::shared_ptr<GlyphAtlas> atlas = nullptr);

    /// The three fonts from the content's fonts/ folder: Comfortaa-Bold.ttf, NotoSansArabic-Bold.ttf (or -Regular)
    /// and wqy-microhei.ttc. A font that cannot be read is left out with an error; null when none can.
    static std::unique_ptr<FontSet> LoadDefault(std::shared_ptr<GlyphAtlas> atlas = nullptr);

    bool Empty() const { return faces.empty(); }
    /// The faces in the order they are tried.
    const std::vector<Face>& Faces() const { return faces; }
    /// The first face: its metrics set line heights and its missing box stands for glyphs that no face has.
    const Font& Primary() const { return *faces.front().regular; }
    const Font& FaceFont(std::uint8_t face, bool bold) const;

    /// Cached: steady use neither searches the fonts again nor allocates.
    ResolvedGlyph& Resolve(char32_t code, bool bold);
    /// The atlas entry of a resolved glyph, drawn on first use.
    const AtlasGlyph& Draw(ResolvedGlyph& resolved, bool bold);
    float Kerning(const ResolvedGlyph& first, const ResolvedGlyph& second, bool bold) const;

    /// Whether every character of the text (taken plainly, without tags) has a glyph in some face.
    bool HasGlyphs(std::string_view text);

    GlyphAtlas& Atlas() { return *atlas; }
    const GlyphAtlas& Atlas() const { return *atlas; }
    const std::shared_ptr<GlyphAtlas>& SharedAtlas() const { return atlas; }

private:
    static constexpr char32_t DIRECT_CODES = 0x800;

    struct Slot {
        ResolvedGlyph resolved;
        bool known = false;
    };

    ResolvedGlyph Search(char32_t code, bool bold) const;

    std::vector<Face> faces;
    std::shared_ptr<GlyphAtlas> atlas;
    // Code points below DIRECT_CODES, regular then bold, looked up without hashing.
    std::vector<Slot> direct;
    // The rest, keyed by code point with bold in the top bit.
    std::unordered_map<std::uint32_t, ResolvedGlyph> others;
};

inline std::unique_ptr<FontSet> FontSet::LoadDefault(std::shared_ptr<GlyphAtlas> atlas) {
    const std::vector<std::vector<std::string_view>> chain = {
        {"fonts/Comfortaa-Bold.ttf"},
        {"fonts/NotoSansArabic-Bold.ttf", "fonts/NotoSansArabic-Regular.ttf"},
        {"fonts/wqy-microhei.ttc"},
    };
    std::vector<Face> faces;
    for (const auto& choices : chain) {
        std::shared_ptr<Font> font;
        for (const std::string_view path : choices) {
            if (resources::Exists(path) && (font = Font::Load(path))) break;
        }
        if (font) {
            faces.push_back({.regular = std::move(font)});
        } else {
            LogError("$Text# No font {} in the content", choices.front());
        }
    }
    if (faces.empty()) return nullptr;
    return std::make_unique<FontSet>(std::move(faces), std::move(atlas));
}

} // namespace engine
