// The cost of text: laying out a frame's worth of labels once their glyphs are known, and drawing a new glyph.
#include "Bench.h"
#include "engine/text/TestFonts.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

constexpr int RUNS = 7;
constexpr int LABELS = 50;
constexpr long FRAMES = 200;

/// A fresh face of a font file, with nothing of it cached yet.
std::shared_ptr<Font> LoadFont(std::string_view name) {
    return Font::FromBytes(test::FontFile({name}));
}

std::unique_ptr<FontSet> GameFonts() {
    return std::make_unique<FontSet>(std::vector<FontSet::Face>{
        {LoadFont("Comfortaa-Bold.ttf")}, {LoadFont("NotoSansArabic-Bold.ttf")}, {LoadFont("wqy-microhei.ttc")}});
}

// What a busy screen shows: buttons, counters, a dialogue line, titles, in the game's scripts.
const char* const TEXTS[] = {
    "<b>Level 12</b>",
    "Collect <color=#EF2F04>3</color>/10",
    "<nobr><sprite name=\"ffw\"><sprite name=\"coin\"> 300</nobr>",
    "Orrin leans on the fence and squints at the mill. \"Someone has been baking here, and not long ago.\"",
    "Съешь же ещё этих мягких французских булок",
    "日本語のテキストを折り返します。これは長い文です。",
    "한국어 텍스트입니다",
    "<size=75%>World 2</size>\n<nobr>12.3 - 4</nobr>\nThe old mill",
    "12:45",
    "Play",
};

} // namespace

BENCH("text.layout.labels50", "us") {
    const auto fonts = GameFonts();
    TextLayouter layouter;
    std::vector<TextLayout> layouts(LABELS);
    const auto frame = [&] {
        for (int i = 0; i < LABELS; ++i) {
            const TextSettings settings{.size = 36, .shrinkToFit = i % 3 == 0, .box = {320, 140}};
            layouter.Layout(*fonts, TEXTS[i % std::size(TEXTS)], settings, layouts[i]);
        }
    };
    frame();
    const double nanoseconds = bench::MedianNanosecondsPerCall(RUNS, FRAMES, frame);
    bench::KeepAlive(layouts.back().Glyphs().size());
    return nanoseconds / 1000;
}

BENCH("text.glyph.first_use", "us") {
    const auto fonts = GameFonts();
    char32_t next = U'\u4E00';
    const double nanoseconds = bench::MedianNanosecondsPerCall(RUNS, 100, [&] {
        ResolvedGlyph& glyph = fonts->Resolve(next++, false);
        bench::KeepAlive(fonts->Draw(glyph, false).width);
    });
    return nanoseconds / 1000;
}
