// Right-to-left text as the labels keep it: each line in its visual order, numbers and Latin words reading left to
// right inside it, brackets turned, Arabic letters joined, and every letter keeping its style.
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "presentation/localization/RightToLeftText.h"

namespace brindlemoor {
namespace {

/// The characters of a stored text as the label reads them (from its end, tags whole), with their styles.
std::vector<engine::RichCharacter> Read(std::string_view stored) {
    engine::RichText reader;
    reader.Parse(stored, {}, true, true);
    return {reader.Characters().begin(), reader.Characters().end()};
}

std::u32string Codes(std::string_view text) {
    std::u32string codes;
    for (std::size_t offset = 0; offset < text.size();) codes.push_back(engine::utf8::Next(text, offset));
    return codes;
}

std::string Utf8(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) engine::utf8::Append(text, code);
    return text;
}

struct Visual {
    const char* name;
    const char* logical;
    /// What a reader sees, left to right. Hebrew letters take no joined forms, so they show the order plainly.
    const char* seen;
};

class RightToLeftOrder : public ::testing::TestWithParam<Visual> {};

TEST_P(RightToLeftOrder, ReadsAsTheBidirectionalAlgorithmPlacesIt) {
    // One line, without tags: what is stored is what is seen, left to right.
    EXPECT_EQ(RightToLeftText(GetParam().logical).Arrange(), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Lines, RightToLeftOrder,
                         ::testing::Values(Visual{"Words", "אבג דה", "הד גבא"}, Visual{"Digits", "אבג 123", "123 גבא"},
                                           Visual{"GroupedNumber", "אב 1 300", "1 300 בא"},
                                           Visual{"LatinWord", "אב Orrin גד", "דג Orrin בא"},
                                           Visual{"LatinPhrase", "אב Hi Orrin, גד", "דג ,Hi Orrin בא"},
                                           Visual{"Brackets", "אב (גד)", "(דג) בא"},
                                           Visual{"Paragraphs", "אב\nגד", "דג\nבא"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RightToLeftText, ArabicLettersJoinAndLoseTheirMarks) {
    // Beh beh: initial then final; lam alef: one ligature; a fatha over beh is left out.
    EXPECT_EQ(Codes(RightToLeftText("بب").Arrange()), (std::u32string{U'\uFE90', U'\uFE91'}));
    EXPECT_EQ(Codes(RightToLeftText("لا").Arrange()), std::u32string{U'\uFEFB'});
    EXPECT_EQ(Codes(RightToLeftText("بَ").Arrange()), std::u32string{U'\uFE8F'});
    EXPECT_EQ(RightToLeftText("لا ب").CharacterCount(), 3u);
}

TEST(RightToLeftText, EveryLetterKeepsItsStyleAndTagsAreNeverLost) {
    // Twelve tags, a colour for each of six letters.
    std::string logical;
    const std::u32string letters = U"אבגדהו";
    for (std::size_t i = 0; i < letters.size(); ++i)
        logical += fmt::format("<color=#{:02X}0000>{}</color> ", 16 * (i + 1), Utf8(letters.substr(i, 1)));
    const auto read = Read(RightToLeftText(logical).Arrange());
    ASSERT_EQ(read.size(), 2 * letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(read[2 * i].code, letters[i]);
        EXPECT_EQ(read[2 * i].color.r, 16 * (i + 1)) << "letter " << i;
        EXPECT_EQ(read[2 * i + 1].color, (glm::u8vec4{255, 255, 255, 255}));
    }
}

TEST(RightToLeftText, ALatinWordInBoldKeepsItsBoldAndItsOrder) {
    const auto read = Read(RightToLeftText("אב <b>Hi Orrin</b> גד").Arrange());
    std::u32string shown;
    std::u32string bold;
    for (const auto& character : read) {
        shown += character.code;
        if (character.flags & engine::RichCharacter::BOLD) bold += character.code;
    }
    // Read from the right: the Latin words come backwards, so that they show forwards.
    EXPECT_EQ(shown, U"אב nirrO iH גד");
    EXPECT_EQ(bold, U"nirrO iH");
}

TEST(RightToLeftText, SpritesAndLineBreaksStandAsOneCharacterEach) {
    const RightToLeftText text("אב <sprite=icon_coin> 5<br>גד");
    EXPECT_EQ(text.CharacterCount(), 9u);
    const std::string stored = text.Arrange();
    EXPECT_NE(stored.find("<sprite=icon_coin>"), std::string::npos);
    EXPECT_EQ(Read(stored).size(), 9u);
}

class WrappedRightToLeft : public engine::testing::EngineFixture {
protected:
    WrappedRightToLeft() {
        engine::resources::MountContent();
        engine::Node& root = scene.AddRoot("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        engine::Node& node = root.AddChild("Label");
        label = &node.AddComponent<engine::Label>();
        label->Transform().SetSizeDelta({300, 400});
        label->SetFontSize(40);
    }

    /// The lines top to bottom, each as it is seen left to right.
    std::vector<std::string> ShownLines() {
        std::vector<std::string> lines;
        const std::string stored = label->Text();
        for (std::size_t start = 0; start <= stored.size();) {
            const auto end = std::min(stored.find('\n', start), stored.size());
            lines.insert(lines.begin(), stored.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    engine::Scene scene{"Labels"};
    engine::Label* label = nullptr;
};

TEST_F(WrappedRightToLeft, EachLineHoldsTheNextPartOfTheTextInItsOwnOrder) {
    // Too wide for one line: the Latin phrase breaks between its words, and each keeps its place.
    ShowRightToLeft(*label, "مرحبا Hello World كيف");
    const auto lines = ShownLines();
    ASSERT_EQ(lines.size(), 2u) << label->Text();
    EXPECT_NE(lines[0].find("Hello"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("World"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("World"), std::string::npos) << lines[1];
    // The first line's Arabic word stands at its right end, after the Latin word.
    EXPECT_LT(lines[0].find("Hello"), lines[0].find("\uFEE3")) << lines[0];
    EXPECT_TRUE(label->RightToLeft());
    EXPECT_FALSE(label->Overflowed());
}

TEST_F(WrappedRightToLeft, ANarrowerLabelBreaksItsLinesAgain) {
    label->Transform().SetSizeDelta({1000, 400});
    ShowRightToLeft(*label, "مرحبا Hello World كيف");
    EXPECT_EQ(ShownLines().size(), 1u);
    label->Transform().SetSizeDelta({300, 400});
    ShowRightToLeft(*label, "مرحبا Hello World كيف");
    EXPECT_EQ(ShownLines().size(), 2u);
}

} // namespace
} // namespace brindlemoor
