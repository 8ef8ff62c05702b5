/*
 * Checks how a label fits text to its box: shrinking, wrapping, reporting overflow and missing
 * characters, sharing one size in a group, and offering its text's size to a layout row. Fonts are
 * shared by the labels through a static setting, so the fixture sets them before any label exists.
 * A lone label answers right after a change, while a size group needs a frame step first.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/text/TestFonts.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelSizeGroup.h"

namespace engine {
namespace {

using namespace engine::testing;

class LabelTest : public InterfaceFixture {
protected:
    LabelTest() { Label::SetFonts(engine::test::MakeFontSet()); }
    // Runs before the base destructor unloads the scenes, so labels still exist when the fonts
    // become null.
    ~LabelTest() override { Label::SetFonts(nullptr); }

    Label& MakeLabel(std::string text, glm::vec2 size, float fontSize = 40) {
        RectTransform& rect = Box("Label", {0.5f, 0.5f}, {0, 0}, size);
        auto& label = rect.GetNode().AddComponent<Label>();
        label.SetFontSize(fontSize);
        label.SetText(std::move(text));
        return label;
    }
};

TEST_F(LabelTest, TextThatDoesNotFitItsBoxIsReportedAndAutoSizeShrinksItIn) {
    Label& label = MakeLabel("Take a booster", {200, 60});
    label.SetWrap(false);
    EXPECT_TRUE(label.Overflowed());

    label.SetAutoSize(true);
    label.SetMinSize(26);
    EXPECT_FALSE(label.Overflowed());
    EXPECT_LT(label.ShownSize(), 40);
    EXPECT_GE(label.ShownSize(), 26);

    // Never below the smallest readable size: a text too long for that overflows again.
    label.SetText("Take a booster before you play this level");
    EXPECT_TRUE(label.Overflowed());
    EXPECT_FLOAT_EQ(label.ShownSize(), 26);

    // A taller box lets it wrap instead.
    label.SetWrap(true);
    label.Transform().SetSizeDelta({200, 400});
    EXPECT_FALSE(label.Overflowed());
}

TEST_F(LabelTest, LabelsOfAGroupReadAtTheSizeOfTheOneThatFitsLeast) {
    // Equal boxes and font sizes leave the text as the only reason for the two to fit differently.
    Label& shortWord = MakeLabel("Quit", {300, 60}, 40);
    Label& longWord = MakeLabel("Keep playing on", {300, 60}, 40);
    for (Label* label : {&shortWord, &longWord}) {
        label->SetWrap(false);
        label->SetAutoSize(true);
    }
    auto& group = scene.AddRoot("Group").AddComponent<LabelSizeGroup>();
    group.SetLabels({Ref<Label>(shortWord), Ref<Label>(longWord)});
    Steps(1);
    ASSERT_LT(longWord.ShownSize(), 40);
    EXPECT_FLOAT_EQ(shortWord.ShownSize(), longWord.ShownSize());
    // The fitted size is the label's own, before the group lowers it: "Quit" would fit at 40 but
    // is shown as small as its neighbour.
    EXPECT_FLOAT_EQ(shortWord.FittedSize(), 40);
    EXPECT_FALSE(longWord.Overflowed());

    // The long word gets shorter, or leaves: the others grow back.
    longWord.SetText("Stay");
    Steps(1);
    EXPECT_FLOAT_EQ(shortWord.ShownSize(), 40);
    // The long text must shrink the group again first, or the check after switching the label off
    // would pass without testing anything.
    longWord.SetText("Keep playing on");
    Steps(1);
    longWord.GetNode().SetActive(false);
    Steps(1);
    EXPECT_FLOAT_EQ(shortWord.ShownSize(), 40);
}

TEST_F(LabelTest, CharactersThatNoFontHasAreReported) {
    // The cast is needed where u8 literals are made of char8_t. U+E123 lies in the private use
    // area, which has no standard characters.
    Label& label = MakeLabel(reinterpret_cast<const char*>(u8"Hello \uE123"), {400, 80});
    ASSERT_EQ(label.MissingCharacters().size(), 1u);
    EXPECT_EQ(label.MissingCharacters()[0], U'\uE123');
    label.SetText(reinterpret_cast<const char*>(u8"Привет, 안녕, こんにちは"));
    EXPECT_TRUE(label.MissingCharacters().empty());
}

TEST_F(LabelTest, ARowGivesALabelTheWidthOfItsTextAndItsWrappedHeight) {
    RectTransform& row = Box("Row", {0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto& group = row.GetNode().AddComponent<HorizontalLayoutGroup>();
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    // Starts at 10 by 10, too small for the word, so a fitting label proves that the row sized it.
    auto& label = Box("Label", {0.5f, 0.5f}, {0, 0}, {10, 10}, &row.GetNode()).GetNode().AddComponent<Label>();
    label.SetText("Goals");
    Interface::UpdateLayout();
    const glm::vec2 size = label.Transform().Size();
    EXPECT_NEAR(size.x, label.Layout().PreferredSize().x, 0.01f);
    EXPECT_GT(size.y, 30);
    EXPECT_FALSE(label.Overflowed());
}

} // namespace
} // namespace engine
