// One font face: code points to glyphs, metrics and kerning in em, and glyph coverage for the atlas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Resources.h"
#include "engine/text/KerningTable.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// An 8-bit coverage bitmap of one glyph, row 0 at the top. `left` and `top` place its top-left corner relative to
/// the glyph's origin on the baseline, in pixels, x to the right and y up.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

/// A face read from bytes that it keeps, or from a file on disk that it reads as it needs. Metrics are in em (font
/// size 1), unhinted, so a layout scales linearly with its size. Main thread only, like FreeType.
class Font {
public:
    /// Null, with a log line naming `name` (the file), when the bytes hold no font. `faceIndex` picks a face of a
    /// collection (.ttc).
    static std::shared_ptr<Font> FromBytes(std::vector<std::byte> bytes, int faceIndex = 0, std::string_view name = {});
    /// As FromBytes, for a file on disk: only the tables and glyphs in use are read, so that a large face that
    /// a language needs takes no room in another's.
    static std::shared_ptr<Font> FromFile(const std::string& diskPath, int faceIndex = 0, std::string_view name = {});
    /// Reads a font from the content by relative path, from its file where it lies on disk.
    static std::shared_ptr<Font> Load(std::string_view path, int faceIndex = 0);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// Family and style, "Comfortaa Bold".
    const std::string& Name() const { return name; }
    /// The file it was read from, "fonts/Comfortaa-Bold.ttf"; empty for bytes from elsewhere.
    const std::string& File() const { return file; }
    /// Unique in the process, so that an atlas can key glyphs by font.
    std::uint32_t Id() const { return id; }
    bool IsBold() const { return bold; }

    /// Above the baseline, positive.
    float Ascender() const { return ascender; }
    /// Below the baseline, negative.
    float Descender() const { return descender; }
    /// Baseline to baseline of plain lines.
    float LineHeight() const { return lineHeight; }

    /// 0 (the font's "missing" box) when the face has no glyph for the code point.
    std::uint32_t GlyphIndex(char32_t code) const;
    float Advance(std::uint32_t glyph) const;
    /// The change of the first glyph's advance when `second` follows it.
    float Kerning(std::uint32_t first, std::uint32_t second) const;

    /// Anti-aliased coverage of a glyph at `pixelsPerEm`; false for a glyph without an outline.
    bool Render(std::uint32_t glyph, int pixelsPerEm, GlyphCoverage& out) const;

private:
    Font() = default;
    /// Takes the face that FreeType opened (or failed to, with `error`) and reads its metrics.
    static std::shared_ptr<Font> Opened(std::shared_ptr<Font> font, FT_FaceRec_* face, int error, int faceIndex,
                                        std::string_view name);

    std::shared_ptr<FT_LibraryRec_> library;
    FT_FaceRec_* face = nullptr;
    std::vector<std::byte> bytes;
    std::string name;
    std::string file;
    std::uint32_t id = 0;
    bool bold = false;
    float unitsPerEm = 1;
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
    bool legacyKerning = false;
    KerningTable kerning;
    mutable std::vector<float> advances;
    /// Recent pairs, direct-mapped: text repeats its pairs, and the table's searches cost more than the rest of a
    /// layout.
    struct KerningPair {
        std::uint32_t key = 0xFFFFFFFF;
        float value = 0;
    };
    mutable std::vector<KerningPair> kerningCache;
};

inline std::shared_ptr<Font> Font::Load(std::string_view path, int faceIndex) {
    if (const auto onDisk = resources::DiskPath(path)) return FromFile(*onDisk, faceIndex, path);
    auto file = resources::Read(path);
    if (!file) return nullptr;
    return FromBytes(std::move(*file), faceIndex, path);
}

} // namespace engine
