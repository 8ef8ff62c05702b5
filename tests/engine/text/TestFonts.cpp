/*
 * Finds font files by bare name and turns them into Font objects and font sets for the text tests.
 * Names are tried in order and the first file found wins, so one weight can stand in for another,
 * as Arabic Regular does for Bold. The loaded fonts live for the whole run and are shared by the
 * sets, while each set gets a new atlas.
 */
#include "TestFonts.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace engine::test {

namespace {

std::optional<std::filesystem::path> FindFont(std::string_view name) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // A test binary at out/tests/run looks in out/content/fonts, so the built content is
        // preferred to a system copy.
        const auto built = exe.parent_path().parent_path() / "content" / "fonts" / name;
        if (std::filesystem::exists(built)) return built;
    }
    // With the error_code overloads an absent or unreadable directory ends the search instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == name) return it->path();
    }
    return std::nullopt;
}

std::shared_ptr<Font> LoadFont(std::initializer_list<std::string_view> names) {
    auto font = Font::FromBytes(FontFile(names));
    // The failure is not fatal: the caller still receives the null font.
    if (!font) ADD_FAILURE() << "font not found: " << *names.begin();
    return font;
}

} // namespace

std::optional<std::filesystem::path> FontPath(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (auto path = FindFont(name)) return path;
    return std::nullopt;
}

std::vector<std::byte> FontFile(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        const auto path = FindFont(name);
        if (!path) continue;
        std::ifstream file(*path, std::ios::binary);
        const std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        return bytes;
    }
    return {};
}

const TestFonts& Fonts() {
    // Built on the first call, so a missing font is recorded against the test that makes that
    // call.
    static const TestFonts fonts{
        .comfortaa = LoadFont({"Comfortaa-Bold.ttf"}),
        .arabic = LoadFont({"NotoSansArabic-Bold.ttf", "NotoSansArabic-Regular.ttf"}),
        .cjk = LoadFont({"wqy-microhei.ttc"}),
    };
    return fonts;
}

std::unique_ptr<FontSet> MakeFontSet(int pageSize) {
    const TestFonts& fonts = Fonts();
    return std::make_unique<FontSet>(std::vector<FontSet::Face>{{fonts.comfortaa}, {fonts.arabic}, {fonts.cjk}},
                                     std::make_shared<GlyphAtlas>(pageSize));
}

} // namespace engine::test
