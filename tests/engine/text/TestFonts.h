// The game's three fonts for text tests, found in the built content or among the system's fonts.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/FontSet.h"

namespace engine::test {

/// Comfortaa Bold, Noto Sans Arabic and WenQuanYi Micro Hei; a test fails when one is missing.
struct TestFonts {
    std::shared_ptr<Font> comfortaa;
    std::shared_ptr<Font> arabic;
    std::shared_ptr<Font> cjk;
};

const TestFonts& Fonts();

/// Where a font file lies on disk, by name (the first of the names found).
std::optional<std::filesystem::path> FontPath(std::initializer_list<std::string_view> names);

/// The bytes of a font file by name (the first of the names found); empty when there is none.
std::vector<std::byte> FontFile(std::initializer_list<std::string_view> names);

/// A fresh set of the three, with an atlas of its own.
std::unique_ptr<FontSet> MakeFontSet(int pageSize = GlyphAtlas::DEFAULT_PAGE_SIZE);

} // namespace engine::test
