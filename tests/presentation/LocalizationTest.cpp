// The texts of the real shell in the player's language: looked up by id, falling back as the tables allow, chosen
// by the save game or the device, and shown at once by every label that follows the language.
#include <gtest/gtest.h>

#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/ShellFixture.h"
#include "app/save/GameSave.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/system/ZipWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/ShellPlayer.h"
#include "presentation/localization/LanguageButton.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/Localize.h"
#include "presentation/localization/LocalizeImage.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor::testing {
namespace {

/// Texts of the test's own over the shipped ones: an English table, a French quest file and no French table.
const std::vector<std::pair<std::string, std::string>> TEXTS = {
    {"Localization/Languages/EN/UI.csv", "5\tFive\n7\t\n12\tOne\\nTwo\n20\tHello {0}\n30\tLanguage\n"},
    {"Localization/Languages/EN/10_Canyon.csv", "1001\tOrrin\n"},
    {"Localization/Languages/FR/10_Canyon.csv", "1001\tOrrin le curieux\n"},
    {"Localization/Languages/FR/UI.csv", "30\tLangue\n"},
    {"templates/test/TestSign.xml", R"(<Template name="TestSign">
  <Image sprite="ui/white"/>
  <LocalizeImage><images><LocalizedPicture language="fr" picture="Localization/Languages/FR/languageButton"/></images></LocalizeImage>
</Template>)"},
    {"templates/test/TestLanguageButton.xml", R"(<Template name="TestLanguageButton">
  <RectTransform/>
  <LanguageButton flag="@Flag" languageNameText="@Name"/>
  <Node name="Flag"><Image/></Node>
  <Node name="Name"><Image/></Node>
</Template>)"},
};

// Mounts the test's texts before a test boots the shell, so the first tables loaded already come
// from them. The destructor takes back both the package and the locale, which would otherwise
// reach later tests.
class Texts : public ::testing::Test {
protected:
    Texts() { engine::resources::MountPackage("test-texts", engine::testing::MakeZip(TEXTS)); }
    ~Texts() override {
        engine::resources::UnmountPackage("test-texts");
        unsetenv("LC_ALL");
    }

    // The locale stays set after the boot, because a restart or another Init() reads the device's
    // language again.
    bool Boot(const char* device = "en_GB.UTF-8") {
        setenv("LC_ALL", device, 1);
        return shell.Boot();
    }
    // The underscore is needed: a member function cannot bear the name of its class, Texts.
    Localization& Texts_() const { return *Controller::Localization(); }
    // Goes through the same lookup as the game. An id of 0 stands for no id, so the fallback is
    // the text itself.
    std::string Text(std::int32_t id, std::string fallback = {}, std::vector<engine::FormatArgument> arguments = {}) {
        return Texts_().GetLocalizedText({id, std::move(fallback)}, arguments);
    }

    Shell shell;
};

TEST_F(Texts, AnIdShowsItsTextAndAMissingOneItsFallbackOrTheReasonWhy) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Text(5), "Five");
    EXPECT_EQ(Text(12), "One\nTwo");
    EXPECT_EQ(Text(20, {}, {"Orrin"}), "Hello Orrin");
    EXPECT_EQ(Text(6, "fallback"), "fallback");
    // Without a fallback the text carries a reason and the language: d4 for an id that is not in
    // the table, d-1 for one whose text is empty, as with id 7, and d0 for no id at all.
    EXPECT_EQ(Text(6), "NA\n<size=10>d4 EN");
    EXPECT_EQ(Text(7, "fallback"), "fallback");
    EXPECT_EQ(Text(7), "NA\n<size=10>d-1 EN");
    // Arguments are filled into a fallback just as into a table's text, and the number gets no
    // thousands gap as it does in the header.
    EXPECT_EQ(Text(0, "{0} coins", {1300}), "1300 coins");
    EXPECT_EQ(Text(0), "NA\n<size=10>d0 EN");
    EXPECT_EQ(Text(1001), "Orrin");

    // A format that asks for an argument it is not given is shown unformatted, with a warning.
    EXPECT_EQ(Text(0, "{1} left", {3}), "{1} left");
    // The whole list is compared, so the missing ids above must not have logged anything.
    EXPECT_EQ(shell.log.Problems(), std::vector<std::string>{"Illegal formatting parameters: txt={1} left args=3"});

    // Before a language is applied nothing is loaded.
    engine::Node& node = engine::Scenes::Active()->AddRoot("Spare");
    // A component fresh from AddComponent has no language, so the reason is d1 and the place for
    // the language's code stays blank.
    EXPECT_EQ(node.AddComponent<Localization>().GetLocalizedText({5, ""}), "NA\n<size=10>d1 ");
}

// ReadTable needs no shell: it fills the table it is given and reports to the log, so both can be
// checked directly.
TEST(TextFile, LinesThatAreNotAnIdATabAndATextAreSkippedAndTheFirstOfAnIdWins) {
    engine::testing::LogRecorder log;
    Localization::Table table;
    // The text ends at a second tab, so "Two\textra" gives "Two", and the last line counts without
    // a line break. The blank line is passed over silently, which leaves three problems: no tab,
    // no number and a repeated id.
    Localization::ReadTable("1\tOne\nno tab\nx\tNot a number\n1\tAgain\n\n2\tTwo\textra\n3\tThree", "UI.csv", table);
    EXPECT_EQ(table, (Localization::Table{{1, "One"}, {2, "Two"}, {3, "Three"}}));
    const auto problems = log.Problems();
    ASSERT_EQ(problems.size(), 3u);
    // Lines are counted from 1, so the line without a tab, the second one, is reported as
    // UI.csv:2.
    EXPECT_NE(problems[0].find("UI.csv:2"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("UI.csv:3"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("ID: 1, text: Again"), std::string::npos) << problems[2];
}

TEST_F(Texts, QuestTextsFollowTheLanguageAndAWorldWithoutThemLeavesTheTableEmpty) {
    ASSERT_TRUE(Boot());
    Texts_().SetLanguage("FR");
    // SetLanguage loads the world's quest file along with the interface texts, so the quest text
    // changes without a call of its own.
    EXPECT_EQ(Text(1001), "Orrin le curieux");
    EXPECT_EQ(Text(30), "Langue");
    // No French for this id: the French table has none, and the English one is not asked.
    EXPECT_EQ(Text(5, "five"), "five");

    // A world whose quest path names no file, or no file in any language.
    WorldDefinition lost;
    // A path with no file part in it: QuestTextsOf answers with an empty name instead of a guess.
    lost.quests = "quests";
    EXPECT_EQ(Localization::QuestTextsOf(lost), "");
    Texts_().LoadQuestLocalization(lost, false);
    // This id had a French text a moment ago. Getting the fallback shows that the failed load
    // emptied the quest table rather than keeping the last world's texts.
    EXPECT_EQ(Text(1001, "none"), "none");
    Texts_().LoadQuestLocalization("99_Nowhere", false);
    EXPECT_EQ(Text(1001, "none"), "none");
    EXPECT_EQ(shell.log.Problems().size(), 2u);
}

// One case of two starts in a row: the device's locale at the first, the language chosen then, the
// locale at the second, and the language expected after it.
struct Start {
    const char* device;
    /// Chosen in the game and saved; none for a new game.
    const char* chosen;
    /// The device at the next start.
    const char* later;
    const char* language;
};

class FirstLanguage : public Texts, public ::testing::WithParamInterface<Start> {};

TEST_P(FirstLanguage, IsTheSavedOneElseTheDevicesAmongThoseShipped) {
    const Start start = GetParam();
    ASSERT_TRUE(Boot(start.device));
    if (*start.chosen) Texts_().SetLanguage(start.chosen);
    // The device changes between the two starts, so the AR and KO cases prove that the saved
    // choice outweighs the device.
    setenv("LC_ALL", start.later, 1);
    ASSERT_TRUE(shell.Restart());
    EXPECT_EQ(Texts_().LanguageCode(), start.language);
    EXPECT_EQ(Prefs().GetString("Language"), start.language);
}

// Polish and Japanese devices get English. So does the choice of XX, even on a German device: an
// unknown code falls back to EN and not to the device's language.
INSTANTIATE_TEST_SUITE_P(Starts, FirstLanguage,
                         ::testing::Values(Start{"fr_FR.UTF-8", "", "fr_FR.UTF-8", "FR"},
                                           Start{"pl_PL.UTF-8", "", "pl_PL.UTF-8", "EN"},
                                           Start{"ja_JP.UTF-8", "", "ja_JP.UTF-8", "EN"},
                                           Start{"fr_FR.UTF-8", "AR", "de_DE.UTF-8", "AR"},
                                           Start{"de_DE.UTF-8", "KO", "fr_FR.UTF-8", "KO"},
                                           Start{"de_DE.UTF-8", "XX", "de_DE.UTF-8", "EN"}));

TEST_F(Texts, AnEmptySavedLanguageGivesEnglishAndNoneTheDevicesLanguage) {
    ASSERT_TRUE(Boot("fr_FR.UTF-8"));
    GameSave& save = *shell.GetModel().GameSave();
    // A save written while no language was shown holds an empty one.
    save.language = "";
    Texts_().Init();
    EXPECT_EQ(Texts_().LanguageCode(), "EN");
    EXPECT_EQ(Prefs().GetString("Language"), "EN");
    // No value at all differs from an empty one: now the device is asked, which is still French
    // from the boot. The "EN" just written to the preferences does not count here.
    save.language.reset();
    Texts_().Init();
    EXPECT_EQ(Texts_().LanguageCode(), "FR");
}

// Adds labels that follow the language, under a canvas made with the first of them. It cannot be
// made in the constructor, as the tests boot the shell in their own bodies.
class Labels : public Texts {
protected:
    engine::Label& AddLabel(std::string name, std::int32_t id, std::string fallback, bool active = true) {
        if (!canvas) {
            canvas = &engine::Scenes::Active()->AddRoot("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
        }
        engine::Node& node = canvas->AddChild(std::move(name));
        // Switched off before the components are added, so a hidden label's Localize does not run
        // until a test shows the node.
        node.SetActive(active);
        auto& label = node.AddComponent<engine::Label>();
        label.Transform().SetSizeDelta({500, 100});
        node.AddComponent<Localize>().SetText(id, std::move(fallback));
        return label;
    }

    engine::Node* canvas = nullptr;
};

TEST_F(Labels, ChoosingALanguageChangesEveryShownLabelAtOnce) {
    ASSERT_TRUE(Boot());
    engine::Label& title = AddLabel("Title", 30, "Language");
    engine::Label& hidden = AddLabel("Hidden", 30, "Language", false);
    // With id 0 there is nothing to look up, so this label keeps its words in every language but
    // must still take the reading direction.
    engine::Label& literal = AddLabel("Literal", 0, "Orrin");
    EXPECT_EQ(title.Text(), "Language");

    Texts_().SetLanguage("FR");
    EXPECT_EQ(title.Text(), "Langue");
    EXPECT_EQ(hidden.Text(), "Language") << "a label that is not shown waits until it is";
    // Showing the node is enough: the label catches up with the language chosen while it was
    // hidden, and no further call is made.
    hidden.GetNode().SetActive(true);
    EXPECT_EQ(hidden.Text(), "Langue");

    Texts_().SetLanguage("AR");
    EXPECT_TRUE(title.RightToLeft());
    EXPECT_TRUE(literal.RightToLeft());
    EXPECT_EQ(literal.Text(), "Orrin");
    Texts_().SetLanguage("EN");
    EXPECT_FALSE(title.RightToLeft());
    EXPECT_EQ(title.Text(), "Language");

    // An empty literal leaves the label as it was.
    title.GetNode().GetComponent<Localize>()->SetText(std::string());
    EXPECT_EQ(title.Text(), "Language");
}

TEST_F(Labels, ALabelTakesTheLanguagesFontAndMaterialUnlessItKeepsItsOwn) {
    ASSERT_TRUE(Boot());
    engine::Label& title = AddLabel("Title", 30, "Language");
    title.SetMaterialName("outline_brown");
    engine::Label& kept = AddLabel("Kept", 30, "Language", false);
    // Set while the node is off, so the flag is in place before Localize first runs and could
    // change the font.
    SetField(*kept.GetNode().GetComponent<Localize>(), "dontChangeFont", true);
    kept.GetNode().SetActive(true);
    EXPECT_EQ(title.FontAsset(), "fonts/Comfortaa-Bold.ttf");

    for (const auto& [code, font] :
         {std::pair{"JA", "fonts/wqy-microhei.ttc"}, std::pair{"AR", "fonts/Comfortaa-Bold.ttf"},
          std::pair{"KO", "fonts/wqy-microhei.ttc"}, std::pair{"EN", "fonts/Comfortaa-Bold.ttf"}}) {
        Texts_().SetLanguage(code);
        EXPECT_EQ(title.FontAsset(), font) << code;
        // The asset's name and the font that the lines are laid out with are checked apart, since
        // a new name alone would not change what is drawn.
        EXPECT_EQ(title.LabelFonts().Primary().File(), font) << code << ": its lines are the font's";
        EXPECT_EQ(title.MaterialName(), "outline_brown") << code << ": the language has the same look";
        EXPECT_EQ(kept.FontAsset(), "fonts/Comfortaa-Bold.ttf") << code;
    }
    EXPECT_EQ(Localize::FontName("fonts/NotoSansArabic-Bold.ttf"), "NotoSansArabic-Bold");

    // A language without the label's look leaves it with none, and then with the font it has.
    LanguageDefinition arabic;
    // Fills the test's own copy, so the changes below alter what SetFont receives and leave the
    // game's settings alone.
    ASSERT_TRUE(shell.GetModel().Settings().GetLanguageByCode("AR", arabic));
    arabic.fontAsset = "fonts/NotoSansArabic-Bold.ttf";
    // The label wears "outline_brown", which is no longer among the looks offered, so its material
    // name must come out empty.
    arabic.fontMaterials = {"shadow"};
    Localize& localize = *title.GetNode().GetComponent<Localize>();
    localize.SetFont(arabic);
    EXPECT_EQ(title.FontAsset(), "fonts/NotoSansArabic-Bold.ttf");
    EXPECT_EQ(title.MaterialName(), "");
    // The language in force is still EN, whose font is Comfortaa. Had the label kept a material,
    // this update would be expected to bring that font back.
    localize.UpdateTexts();
    EXPECT_EQ(title.FontAsset(), "fonts/NotoSansArabic-Bold.ttf") << "a label without a material keeps its font";
}

TEST_F(Labels, ALanguagesPictureAndItsButtonFollowTheChoice) {
    ASSERT_TRUE(Boot());
    // The label itself is not used: adding it creates the canvas that the two templates are placed
    // under.
    AddLabel("Title", 30, "Language");
    engine::Node* sign = engine::Scenes::InstantiateTemplate("TestSign", canvas);
    ASSERT_TRUE(sign);
    auto* image = sign->GetComponent<engine::Image>();
    EXPECT_FALSE(image->Enabled()) << "English has no picture of its own";
    Texts_().SetLanguage("FR");
    ASSERT_TRUE(image->Enabled());
    // The template names the language "fr" while the code chosen is "FR", so the two have to match
    // whatever their case.
    EXPECT_EQ(image->GetSprite()->name, "Localization/Languages/FR/languageButton");

    engine::Node* entry = engine::Scenes::InstantiateTemplate("TestLanguageButton", canvas);
    ASSERT_TRUE(entry);
    LanguageDefinition german;
    ASSERT_TRUE(shell.GetModel().Settings().GetLanguageByCode("DE", german));
    // Init fills the entry from the definition and returns the button. The flag's node is switched
    // off when the language has none, while the name is shown as a picture from the language's own
    // folder.
    LanguageButton* button = entry->GetComponent<LanguageButton>()->Init(german);
    EXPECT_FALSE(entry->FindChild("Flag")->ActiveSelf()) << "the language has no flag";
    const auto* name = entry->FindChild("Name")->GetComponent<engine::Image>();
    ASSERT_TRUE(name->GetSprite());
    EXPECT_EQ(name->GetSprite()->name, "Localization/Languages/DE/languageButton");
    // Called without an argument, as a tap would do it: the button applies the language it was
    // given in Init, and the choice reaches the preferences too.
    button->SetLanguage();
    EXPECT_EQ(Texts_().LanguageCode(), "DE");
    EXPECT_EQ(Prefs().GetString("Language"), "DE");
}

} // namespace
} // namespace brindlemoor::testing
