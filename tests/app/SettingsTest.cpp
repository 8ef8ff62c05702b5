/*
 * Checks how the game's rules come together: defaults in the code, an XML asset that replaces
 * those it names, and backend records laid over them with Apply. Tests of the rules build their
 * own Settings, but within a test several Apply calls act on one object, so later expectations
 * rest on what earlier records left. Refused values are checked twice, by the rule that stays and
 * by the problems logged. The last test mounts the shipped content first and then loads the real
 * rules and levels from it.
 */
#include <gtest/gtest.h>

#include "app/LevelList.h"
#include "app/Settings.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "levels/definition/ContentXml.h"
#include "levels/definition/TLevel.h"
#include "online/backend/TitleDataSettings.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

using engine::testing::LogRecorder;

TEST(RemoteSettings, OnlyWhatTheBackendSendsReplacesARule) {
    Settings rules;
    TitleDataSettings remote;
    remote.lifeRefill = 6;
    // Set to a value that is not the default, to show that Apply overwrites it: the record says
    // nothing of intervals, yet 7 becomes 2.
    rules.questsUpdateInterval = 7;
    rules.Apply(remote);

    // Holds the defaults apart from the two fields set here, so the comparisons below also prove
    // that rules the record does not name keep their defaults.
    Settings expected;
    expected.lifeRefill = 6;
    expected.questsUpdateInterval = 2; // a record without intervals sets them to 2
    EXPECT_EQ(rules.lifeRefill, expected.lifeRefill);
    EXPECT_EQ(rules.questsUpdateInterval, expected.questsUpdateInterval);
    EXPECT_EQ(rules.lifeGainInterval, expected.lifeGainInterval);
    EXPECT_EQ(rules.movesPrice, expected.movesPrice);
    EXPECT_EQ(rules.quitGoalsConfirmationTreshold, expected.quitGoalsConfirmationTreshold);
    EXPECT_EQ(rules.levelsUrl, expected.levelsUrl);

    remote.quitGoalsConfirmationTreshold = 0.75f;
    remote.levelsUrl = "https://mirror.brindlemoor.example/levels?version={0}";
    remote.questsUrl = "";
    // The same record is used again, so lifeRefill has to be put back to "not sent"; the 6
    // expected below can then only come from the first Apply.
    remote.lifeRefill = TitleDataSettings::NOT_SET;
    rules.Apply(remote);
    EXPECT_EQ(rules.quitGoalsConfirmationTreshold, 0.75f);
    EXPECT_EQ(rules.levelsUrl, "https://mirror.brindlemoor.example/levels?version={0}");
    EXPECT_EQ(rules.questsUrl, expected.questsUrl);
    EXPECT_EQ(rules.lifeRefill, 6); // what an earlier record set stays

    // Only the "not sent" value leaves the threshold alone; any other number is the backend's rule.
    remote.quitGoalsConfirmationTreshold = TitleDataSettings::NOT_SET;
    rules.Apply(remote);
    EXPECT_EQ(rules.quitGoalsConfirmationTreshold, 0.75f);
    // Zero is a real threshold here, so Apply must compare with NOT_SET and may not treat 0 as
    // missing.
    remote.quitGoalsConfirmationTreshold = 0;
    rules.Apply(remote);
    EXPECT_EQ(rules.quitGoalsConfirmationTreshold, 0.0f);
}

TEST(RemoteSettings, NoLifeIntervalBelowOneSecondAndNoNegativePrice) {
    Settings rules;
    LogRecorder log;
    for (const int broken : {0, -5}) {
        TitleDataSettings remote;
        remote.lifeGainInterval = broken;
        // Taking 2 away keeps the prices negative in both rounds, since a price of 0 is allowed:
        // the rounds send an interval of 0 with prices of -2, then -5 with -7.
        remote.lifePrice = broken - 2;
        remote.movesPrice = broken - 2;
        remote.movesPriceInitial = broken - 2;
        remote.timePrice = broken - 2;
        remote.timePriceInitial = broken - 2;
        rules.Apply(remote);
    }
    EXPECT_EQ(rules.lifeGainInterval, 1200);
    EXPECT_EQ(rules.lifePrice, 900);
    EXPECT_EQ(rules.movesPrice, 1300);
    EXPECT_EQ(rules.movesPriceInitial, 900);
    EXPECT_EQ(rules.timePrice, 1300);
    EXPECT_EQ(rules.timePriceInitial, 900);
    // Six values are refused in each of two rounds, and each refusal logs one problem: 6 * 2 = 12.
    EXPECT_EQ(log.Problems().size(), 12u);

    // The lowest values that are still accepted: an interval of one second and a price of nothing.
    TitleDataSettings cheap;
    cheap.lifeGainInterval = 1;
    cheap.lifePrice = 0;
    rules.Apply(cheap);
    EXPECT_EQ(rules.lifeGainInterval, 1);
    EXPECT_EQ(rules.lifePrice, 0);
}

TEST(Settings, FriendCountsFallIntoBands) {
    Settings rules;
    EXPECT_EQ(rules.GetBonusLives(2), (SocialLifeBonus{0, 3, 1})); // no bands at all

    rules.lifeBonus = {{0, 5, 1}, {5, 10, 2}};
    // A band includes its lower bound but not its upper one: 4 friends fall into 0 to 5, and 5
    // friends into 5 to 10. A count beyond the last band, such as 12, gets the first band, not the
    // nearest.
    EXPECT_EQ(rules.GetBonusLives(4).bonusLives, 1);
    EXPECT_EQ(rules.GetBonusLives(5).bonusLives, 2);
    EXPECT_EQ(rules.GetBonusLives(12), (SocialLifeBonus{0, 5, 1}));
}

TEST(Settings, FindsWorldsAndLanguages) {
    const Settings rules = Settings::Parse(R"(<Settings>
        <World id="prologue" order="0"/><World id="canyon" order="1" worldScene="CanyonScene"/>
        <Language code="FR" fullName="Français"/><Language code="EN" fullName="English"/>
      </Settings>)",
                                           "Settings");
    ASSERT_NE(rules.GetWorld("canyon"), nullptr);
    EXPECT_EQ(rules.GetWorld("canyon")->worldScene, "CanyonScene");
    EXPECT_EQ(rules.GetWorld(1), rules.GetWorld("canyon"));
    EXPECT_EQ(rules.GetWorld("moon"), nullptr);
    EXPECT_EQ(rules.GetWorld(7), nullptr);

    LanguageDefinition language;
    EXPECT_TRUE(rules.GetLanguageByCode("FR", language));
    EXPECT_EQ(language.fullName, "Français");
    // The code's case counts, so "fr" is not found. A failed lookup still writes to language: it
    // becomes EN here, and is emptied below when there are no languages at all. Callers can't rely
    // on their old value surviving.
    EXPECT_FALSE(rules.GetLanguageByCode("fr", language));
    EXPECT_EQ(language.code, "EN");
    EXPECT_FALSE(Settings().GetLanguageByCode("EN", language));
    EXPECT_TRUE(language.code.empty());
}

TEST(Settings, TheAssetReplacesTheDefaultsItNamesAndNoOthers) {
    const Settings rules = Settings::Parse(R"(<Settings lifeRefill="4" quitGoalsConfirmationTreshold="0.8"
        levelServer="http://127.0.0.1:8080/"><LifeBonus friendsFrom="0" friendsTo="2" bonusLives="0"/></Settings>)",
                                           "Settings");
    EXPECT_EQ(rules.lifeRefill, 4);
    EXPECT_EQ(rules.quitGoalsConfirmationTreshold, 0.8f);
    EXPECT_EQ(rules.levelServer, "http://127.0.0.1:8080/");
    EXPECT_EQ(rules.lifeBonus, (std::vector<SocialLifeBonus>{{0, 2, 0}}));
    EXPECT_EQ(rules.lifeGainInterval, 1200);
    EXPECT_EQ(rules.defaultWorld, "prologue");
    EXPECT_EQ(rules.offerAutoOpenInterval, 64800);

    // Reading is strict: a misspelt attribute name throws instead of being skipped, and so does
    // text where a number belongs.
    EXPECT_THROW(Settings::Parse("<Settings lifeRefil=\"4\"/>", "Settings"), xml::ReadError);
    EXPECT_THROW(Settings::Parse("<Settings><World order=\"first\"/></Settings>", "Settings"), xml::ReadError);
}

// The shipped content, as the game finds it beside its program.
TEST(ShippedContent, TheRulesAndTheLevelsLoad) {
    // Must come before Settings::Load, which finds the rules in the mounted content.
    ASSERT_TRUE(engine::resources::MountContent());
    LogRecorder log;

    const auto rules = Settings::Load();
    ASSERT_NE(rules, nullptr);
    const auto canyon = rules->GetWorld(WorldDefinition::WORLD_CANYON);
    ASSERT_NE(canyon, nullptr);
    EXPECT_EQ(canyon->quests, "quests/10_Canyon");
    EXPECT_FALSE(canyon->LoadingTitle().empty());
    EXPECT_NE(rules->GetWorld(rules->defaultWorld), nullptr);
    EXPECT_EQ(rules->GetBonusLives(0).bonusLives, 0); // no friends, no extra lives
    EXPECT_GT(rules->GetBonusLives(3).bonusLives, 0);
    LanguageDefinition english;
    EXPECT_TRUE(rules->GetLanguageByCode("EN", english));
    for (const LanguageDefinition& language : rules->supportedLanguages) {
        EXPECT_TRUE(engine::resources::Exists(language.fontAsset)) << language.code << ": " << language.fontAsset;
    }

    LevelList levels;
    EXPECT_TRUE(levels.LoadFromCacheOrEmbedded());
    ASSERT_NE(levels.GetLevel(1), nullptr);
    EXPECT_EQ(levels.GetLevel(1)->id, 1);
    // The message is built only when the check fails, so [0] is never read from an empty list.
    EXPECT_TRUE(log.Problems().empty()) << log.Problems()[0];
}

} // namespace
} // namespace brindlemoor
