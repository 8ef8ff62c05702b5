// The shipped texts: every language has every English text, each with the same placeholders and tags, in its own
// words, and each fits the label that shows it; every file reads without a problem.
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "engine/core/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/RightToLeftText.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

constexpr const char* LANGUAGES[] = {"EN", "FR", "IT", "DE", "ES", "PT", "RU", "TR", "KO", "JA", "ZH", "AR"};
constexpr std::string_view TEXT_FOLDER = "Localization/Languages/EN";

/// Texts that a language writes exactly as English does, on purpose: names kept in Latin letters, a cry that
/// reads the same, a word the language has taken from English.
struct SameAsEnglish {
    std::string_view language;
    std::string_view file;
    std::set<std::int32_t> ids;
};
const SameAsEnglish SAME_AS_ENGLISH[] = {
    {"FR", "UI", {411, 702, 705}},
    {"IT", "UI", {47, 604}},
    {"DE", "UI", {33, 604, 660, 750, 780}},
    {"PT", "UI", {604}},
    {"TR", "UI", {604}},
    {"FR", "10_Canyon", {1001, 1002, 1003, 1100, 1603, 1612}},
    {"IT", "10_Canyon", {1001, 1002, 1003, 1100, 1101, 1603, 1612}},
    {"DE", "10_Canyon", {1001, 1002, 1003, 1100, 1101, 1132, 1511, 1603, 1612}},
    {"ES", "10_Canyon", {1001, 1002, 1003, 1100, 1603, 1612}},
    {"PT", "10_Canyon", {1001, 1002, 1003, 1100, 1603, 1612}},
    {"TR", "10_Canyon", {1001, 1002, 1003, 1132, 1603, 1612}},
};

bool MeantToReadAsEnglish(std::string_view language, std::string_view file, std::int32_t id) {
    for (const SameAsEnglish& kept : SAME_AS_ENGLISH)
        if (kept.language == language && kept.file == file && kept.ids.contains(id)) return true;
    return false;
}

const std::regex& MarkPattern() {
    static const std::regex mark(R"(\{\d+(:[^}]*)?\}|<[^<>]*>)");
    return mark;
}

/// The placeholders and tags of a text, in order.
std::vector<std::string> Marks(const std::string& text) {
    std::vector<std::string> marks;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), MarkPattern()); it != std::sregex_iterator(); ++it)
        marks.push_back(it->str());
    return marks;
}

/// Whether there are words to translate once the placeholders and tags are gone: "{0}:{1:D2}" and "..." have none.
bool HasWords(const std::string& text) {
    const std::string bare = std::regex_replace(text, MarkPattern(), "");
    return std::any_of(bare.begin(), bare.end(), [](unsigned char c) { return std::isalpha(c); });
}

/// The text files, by name: those that English has.
std::vector<std::string> TextFiles() {
    std::vector<std::string> names;
    for (const std::string& file : engine::resources::List(TEXT_FOLDER))
        if (file.ends_with(".csv")) names.push_back(file.substr(0, file.size() - 4));
    return names;
}

Localization::Table Read(std::string_view code, std::string_view name) {
    const auto text = engine::resources::ReadText(Localization::TextFile(code, name), true);
    EXPECT_TRUE(text) << Localization::TextFile(code, name);
    Localization::Table table;
    if (text) Localization::ReadTable(*text, Localization::TextFile(code, name), table);
    return table;
}

TEST(ShippedTexts, EveryLanguageSaysEverythingEnglishSaysWithTheSamePlaceholdersAndTags) {
    ASSERT_TRUE(engine::resources::MountContent());
    engine::testing::LogRecorder log;
    const auto names = TextFiles();
    for (const char* name : {"UI", "LoadingTips"}) EXPECT_NE(std::ranges::find(names, name), names.end()) << name;
    for (const std::string& name : names) {
        const auto english = Read("EN", name);
        ASSERT_FALSE(english.empty()) << name;
        for (const char* code : LANGUAGES) {
            const auto texts = Read(code, name);
            std::set<std::int32_t> ids;
            for (const auto& [id, text] : texts) ids.insert(id);
            for (const auto& [id, text] : english) {
                const auto found = texts.find(id);
                if (found == texts.end()) {
                    ADD_FAILURE() << code << " " << name << " lacks " << id;
                    continue;
                }
                EXPECT_FALSE(found->second.empty()) << code << " " << name << " " << id;
                EXPECT_EQ(Marks(found->second), Marks(text)) << code << " " << name << " " << id;
                ids.erase(id);
            }
            EXPECT_TRUE(ids.empty()) << code << " " << name << " has texts that English has not";
        }
    }
    EXPECT_TRUE(log.Problems().empty());
    // The interface's ids stay below the quests'.
    for (const auto& [id, text] : Read("EN", "UI")) EXPECT_LE(id, Localization::LAST_INTERFACE_ID) << id;
}

TEST(ShippedTexts, NoLanguageLeavesAnEnglishLineInEnglish) {
    ASSERT_TRUE(engine::resources::MountContent());
    for (const std::string& name : TextFiles()) {
        const auto english = Read("EN", name);
        for (const char* code : LANGUAGES) {
            if (code == Localization::ENGLISH) continue;
            const auto texts = Read(code, name);
            for (const auto& [id, text] : english) {
                const auto found = texts.find(id);
                if (found == texts.end() || !HasWords(text)) continue;
                EXPECT_TRUE(found->second != text || MeantToReadAsEnglish(code, name, id))
                    << code << " " << name << " " << id << " is still English: \"" << text << "\"";
            }
        }
    }
    // What is kept on purpose is kept still: a translation that has since appeared is listed no more.
    for (const SameAsEnglish& kept : SAME_AS_ENGLISH) {
        const auto english = Read("EN", kept.file);
        const auto texts = Read(kept.language, kept.file);
        for (const std::int32_t id : kept.ids)
            EXPECT_TRUE(english.contains(id) && texts.contains(id) && texts.at(id) == english.at(id))
                << kept.language << " " << kept.file << " " << id << " no longer reads as English";
    }
}

/// Where a text is shown: a story's bubble, an answer, a speaker's name, a task's title, request or button, or a
/// level's tutorial.
enum class Place { LINE, ANSWER, NAME, TITLE, REQUEST, BUTTON, TUTORIAL };

/// The ids of a file's texts by the tag that holds them, as the quest and level files name them.
std::vector<std::pair<std::int32_t, Place>> Places(std::string_view path, const std::regex& pattern,
                                                   const std::map<std::string, Place>& places) {
    std::vector<std::pair<std::int32_t, Place>> found;
    const auto text = engine::resources::ReadText(path);
    EXPECT_TRUE(text) << path;
    if (!text) return found;
    for (auto it = std::sregex_iterator(text->begin(), text->end(), pattern); it != std::sregex_iterator(); ++it)
        found.emplace_back(std::stoi((*it)[2].str()), places.at((*it)[1].str()));
    return found;
}

class ShippedTextsFit : public engine::testing::EngineFixture {
protected:
    ShippedTextsFit() {
        engine::resources::MountContent();
        // The narrowest canvas: a phone's, which a taller phone only makes longer.
        engine::Canvas::SetScreenSize({540, 960});
        canvas = &scene.AddRoot("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    ~ShippedTextsFit() override { engine::Canvas::SetScreenSize(screen); }

    engine::Node& Add(std::string_view name, engine::Node* parent = nullptr) {
        engine::Node* made = engine::Scenes::InstantiateTemplate(name, parent ? parent : canvas);
        EXPECT_NE(made, nullptr) << name;
        return *made;
    }

    engine::Label& LabelAt(engine::Node& node, std::string_view path) {
        engine::Node* found = node.FindChild(path);
        auto* label = found ? found->GetComponent<engine::Label>() : nullptr;
        EXPECT_NE(label, nullptr) << node.Name() << "/" << path;
        return *label;
    }

    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    engine::Scene scene{"Texts"};
    engine::Node* canvas = nullptr;
};

TEST_F(ShippedTextsFit, EveryStoryLineTaskAndTutorialFitsItsLabelInEveryLanguage) {
    // The story's and the tasks' texts as each world's quests place them, the tutorials' as the levels do.
    const std::regex questTag(R"(<(text|choice|name|title|description|button) numberId=\"(\d+)\")");
    const std::map<std::string, Place> questPlaces = {{"text", Place::LINE},           {"choice", Place::ANSWER},
                                                      {"name", Place::NAME},           {"title", Place::TITLE},
                                                      {"description", Place::REQUEST}, {"button", Place::BUTTON}};
    std::map<std::string, std::vector<std::pair<std::int32_t, Place>>> quests;
    const auto rules = Settings::Load();
    ASSERT_TRUE(rules);
    for (const auto& world : rules->worlds)
        if (engine::resources::Exists(world->quests + ".xml"))
            quests[Localization::QuestTextsOf(*world)] = Places(world->quests + ".xml", questTag, questPlaces);
    const auto tutorials = Places("levels/Levels.xml", std::regex(R"(type=\"(NARRATION)\"[^>]*textId=\"(\d+)\")"),
                                  {{"NARRATION", Place::TUTORIAL}});
    ASSERT_FALSE(quests.empty());
    ASSERT_FALSE(tutorials.empty());

    engine::Node& speaker = Add("LogbookItemLeft");
    engine::Node& choices = *speaker.FindChild("Choices");
    choices.SetActive(true);
    engine::Node& answer = Add("LogbookItemChoice", &choices);
    engine::Node& book = Add("DialogBook");
    engine::Node& task = Add("BookTaskItem", book.FindChild("Panel/Page/Viewport/Content"));
    engine::Node& narrator = Add("TutorialNarrator");
    Steps(2);
    const std::map<Place, engine::Label*> labels = {
        {Place::LINE, &LabelAt(speaker, "Bubble/Text")},
        {Place::ANSWER, &LabelAt(answer, "Face/Label")},
        {Place::NAME, &LabelAt(speaker, "Name")},
        {Place::TITLE, &LabelAt(task, "Holder/Title")},
        {Place::REQUEST, &LabelAt(task, "Holder/Text")},
        {Place::BUTTON, &LabelAt(task, "Holder/Button/Face/Label")},
        {Place::TUTORIAL, &LabelAt(narrator, "Panel/Text")},
    };

    for (const char* code : LANGUAGES) {
        const bool rightToLeft = Localization::IsRightToLeft(code);
        const auto interface = Read(code, "UI");
        const auto check = [&](const Localization::Table& table, std::int32_t id, Place place) {
            const auto found = table.find(id);
            if (found == table.end()) return; // told by the test above
            engine::Label& label = *labels.at(place);
            ShowText(label, found->second, rightToLeft);
            EXPECT_FALSE(label.Overflowed())
                << code << " " << id << " overflows " << label.GetNode().Name() << ": \"" << found->second << "\"";
            EXPECT_TRUE(label.MissingCharacters().empty()) << code << " " << id << " has no glyph for a character";
        };
        for (const auto& [name, places] : quests) {
            const auto story = Read(code, name);
            for (const auto& [id, place] : places) check(story, id, place);
        }
        for (const auto& [id, place] : tutorials) check(interface, id, place);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
} // namespace brindlemoor
