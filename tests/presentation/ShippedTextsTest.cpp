// The shipped texts: every language has every English text, each with the same placeholders and tags, and every
// file reads without a problem.
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "presentation/localization/Localization.h"

namespace brindlemoor {
namespace {

constexpr const char* LANGUAGES[] = {"EN", "FR", "IT", "DE", "ES", "PT", "RU", "TR", "KO", "JA", "ZH", "AR"};

/// The placeholders and tags of a text, in order.
std::vector<std::string> Marks(const std::string& text) {
    static const std::regex mark(R"(\{\d+(:[^}]*)?\}|<[^<>]*>)");
    std::vector<std::string> marks;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        marks.push_back(it->str());
    return marks;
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
    for (const char* name : {"UI", "LoadingTips"}) {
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

} // namespace
} // namespace brindlemoor
