/*
 * Checks how a LevelList is read, searched, extended and replaced. Most tests start from one
 * shared XML list that mixes ordinary levels, variants and a development level, parse it in the
 * fixture and compare the resulting order or the titles found. The later fixture begins with an
 * empty list, mounts a temporary content folder as the shipped levels and hands prepared HTTP
 * answers to FinishDownload, so no test touches the network. The log recorder is part of the
 * checks, as rejected input must leave the levels unchanged and still report a problem.
 */
#include <limits>

#include <gtest/gtest.h>

#include "app/LevelList.h"
#include "engine/system/Http.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"

namespace brindlemoor {
namespace {

using engine::testing::LogRecorder;

std::string ListOf(std::string_view levels) {
    return "<Response><Levels>" + std::string(levels) + "</Levels></Response>";
}

// Ids of the list in order, a variant written as "id/uid".
std::vector<std::string> Order(const LevelList& list) {
    std::vector<std::string> ids;
    for (const auto& level : list.Levels()) {
        ids.push_back(level->variantUid == 0 ? std::to_string(level->id) : fmt::format("{}/{}", level->id, level->uid));
    }
    return ids;
}

// Turns a missing level into text, so that a failed lookup shows up as a readable mismatch instead
// of a null dereference.
std::string Named(const std::shared_ptr<TLevel>& level) {
    return level ? level->title : "none";
}

// Levels 1, 2, 3 and 5; two variants of 2, written before their parent, which they precede once sorted; a
// development level.
const std::string LEVELS = ListOf(R"(
    <Level uid="13" id="3"><title>three</title></Level>
    <Level uid="21" id="40" variant_uid="12"><title>two b</title></Level>
    <Level uid="11" id="1"><title>one</title></Level>
    <Level uid="99" id="4"><title>dev</title><developmentOnly>true</developmentOnly></Level>
    <Level uid="22" id="0" variant_uid="12" variant="2"><title>two c</title></Level>
    <Level uid="12" id="2"><title>two</title><states><TileState id="rock" amount="3" x="-1"/></states></Level>
    <Level uid="15" id="5"><title>five</title></Level>)");

class Levels : public testing::Test {
protected:
    // Passing false applies the list; with true it would be validated and then dropped.
    void SetUp() override { ASSERT_TRUE(list.ParseLevels(LEVELS, false)); }

    LevelList list;
    LogRecorder log;
};

// `variant_uid` holds the parent's uid, not its id: both variants point to uid 12, which is level
// 2. Their own ids, 40 and 0, give way to the parent's, so they print as 2/21 and 2/22 and sort
// just ahead of it. Level 4 is missing because it is for development.
TEST_F(Levels, ReadingAListDropsDevelopmentLevelsLinksVariantsAndSorts) {
    EXPECT_EQ(Order(list), (std::vector<std::string>{"1", "2/21", "2/22", "2", "3", "5"}));
    const auto two = list.GetLevel(2);
    ASSERT_EQ(two->variants.size(), 2u);
    EXPECT_EQ(two->variants[0].lock()->title, "two b");
    // Parent and variants refer to each other through weak pointers, so they have to be locked,
    // and the list's shared pointers are what keeps them alive.
    EXPECT_EQ(two->variants[1].lock()->variantParent.lock(), two);
    // A tile state with x of -1 has no fixed cell; reading moves it from `states` to
    // `randomStates` with its amount of 3.
    EXPECT_EQ(two->randomStates, (std::vector<Tupple>{{"rock", 3}})); // brought up to date
    EXPECT_TRUE(two->states.empty());
}

// A `variantUid` of 0 marks an ordinary level. If it were looked up like any other uid, levels 1
// and 2 would match the uid 0 of level 7 and become its variants.
TEST_F(Levels, ALevelWhoseUidIsZeroIsNobodysParent) {
    ASSERT_TRUE(
        list.ParseLevels(ListOf(R"(<Level uid="0" id="7"/><Level uid="31" id="1"/><Level uid="32" id="2"/>)"), false));
    EXPECT_EQ(Order(list), (std::vector<std::string>{"1", "2", "7"}));
    for (const auto& level : list.Levels()) {
        EXPECT_TRUE(level->variants.empty());
        EXPECT_TRUE(level->variantParent.expired());
    }
}

// The three texts fail in different ways: an id that is not a number, an element left open, and no
// document at all. Each is tried in both modes, and a partly read list must not leak into the
// current one.
TEST_F(Levels, AListThatCannotBeReadLeavesTheLevelsAsTheyWere) {
    for (const std::string& text : {ListOf("<Level id=\"x\"/>"), std::string("<Response>"), std::string("")}) {
        EXPECT_FALSE(list.ParseLevels(text, false));
        EXPECT_FALSE(list.ParseLevels(text, true));
    }
    EXPECT_EQ(Order(list), (std::vector<std::string>{"1", "2/21", "2/22", "2", "3", "5"}));
    ASSERT_FALSE(log.Problems().empty());
    EXPECT_TRUE(log.Problems()[0].starts_with("$Model# Error parsing levels: Levels: line 1:")) << log.Problems()[0];
}

// The text is a valid list with a single level, so true is returned, yet the six levels read in
// SetUp remain.
TEST_F(Levels, ValidatingOnlyChangesNothing) {
    EXPECT_TRUE(list.ParseLevels(ListOf("<Level id=\"9\"/>"), true));
    EXPECT_EQ(list.Levels().size(), 6u);
}

// Ids may have gaps: 4 moves up to 5, while 6 lies past the end and wraps to the first level.
// Asking for 2 must give the parent, although its variants carry the same id and stand before it.
TEST_F(Levels, AnIdFindsTheFirstOrdinaryLevelAtOrAboveIt) {
    const std::vector<std::pair<int, std::string>> cases{
        {-5, "one"}, {1, "one"}, {2, "two"}, {4, "five"}, {5, "five"}, {6, "one"},
    };
    for (const auto& [id, title] : cases) EXPECT_EQ(Named(list.GetLevel(id)), title) << id;
}

// The start is found as GetLevel finds it, then the step is counted among the four ordinary
// levels, at positions 0 to 3, with variants left out.
TEST_F(Levels, StepsCountOrdinaryLevelsAndGoRoundTheList) {
    struct Case {
        int id;
        int step;
        std::string title;
    };
    // From level 2, at position 1, a step of -2 gives -1, which wraps to 3, "five". The largest
    // int leaves 3 when divided by 4, so 1 + 3 wraps to 0, "one"; adding it to the position as an
    // int would overflow. The smallest int is a multiple of 4 and ends where it began.
    const std::vector<Case> cases{
        {2, 0, "two"},
        {2, 1, "three"},
        {4, 0, "five"},
        {4, 1, "one"},
        {1, -1, "five"},
        {3, -1, "two"},
        {2, 3, "one"},
        {2, -2, "five"},
        {2, 4, "two"},
        {9, 0, "one"},
        {9, 2, "three"},
        {2, std::numeric_limits<int>::min(), "two"},
        {2, std::numeric_limits<int>::max(), "one"},
    };
    for (const Case& step : cases) {
        EXPECT_EQ(Named(list.GetLevelNext(step.id, step.step)), step.title) << step.id << " " << step.step;
    }
}

// A list can be non-empty and still have nothing to give: the second part holds one level, which
// is a variant, so both lookups must return null rather than search round the list without end.
TEST(LevelLookUps, AListWithoutOrdinaryLevelsHasNoneToGive) {
    LevelList list;
    LogRecorder log;
    EXPECT_EQ(list.GetLevel(1), nullptr);
    EXPECT_EQ(list.GetLevelNext(1, 1), nullptr);
    EXPECT_EQ(log.Problems(), (std::vector<std::string>{"$Model# No levels", "$Model# No levels"}));

    ASSERT_TRUE(list.ParseLevels(ListOf(R"(<Level uid="1" id="1" variant_uid="5"/>)"), false));
    EXPECT_EQ(list.GetLevel(1), nullptr);
    EXPECT_EQ(list.GetLevelNext(1, 0), nullptr);
}

// The new id is the last one plus one, 5 + 1 = 6. The goal and the addition take their ids from
// the rules, so the level starts with entries those rules know.
TEST_F(Levels, TheEditorAddsALevelAfterTheLast) {
    GameData rules;
    rules.goals.emplace_back().id = "sprout";
    rules.additions.emplace_back().id = "seed";
    const auto added = list.AddLevel("farm", &rules);
    EXPECT_EQ(added->id, 6);
    EXPECT_EQ(added->title, "Unnamed");
    EXPECT_EQ(added->world, "farm");
    EXPECT_EQ(added->boardSize, glm::ivec2(5, 6));
    EXPECT_EQ(added->pieceSpawn, SpawnStrategy::IMMEDIATE);
    EXPECT_EQ(added->limit, 20);
    EXPECT_EQ(added->limitType, Limit::MOVES);
    EXPECT_EQ(added->goals, (std::vector<Tupple>{{"sprout", 10}}));
    EXPECT_EQ(added->tiles, (std::vector<Tupple>{{"1", 100}}));
    EXPECT_EQ(added->additions, (std::vector<Tupple>{{"seed", 100}}));
    EXPECT_EQ(list.Levels().back(), added);

    // With no last level to count from, numbering starts at 0. Null rules are accepted and leave
    // the goals empty.
    LevelList empty;
    EXPECT_EQ(empty.AddLevel("farm", nullptr)->id, 0);
    EXPECT_TRUE(empty.Levels()[0]->goals.empty());
}

TEST(LevelDownload, TheAddressCarriesTheBuildNumber) {
    EXPECT_EQ(LevelList::GetLevelsURL("https://levels.brindlemoor.example/", 412),
              "https://levels.brindlemoor.example/brindlemoor/levels/update.php?version=412");
}

// Starts without levels, unlike the fixture above; each test mounts the shipped file it needs
// before loading.
class LevelFiles : public testing::Test {
protected:
    void Mount(std::string_view shipped) {
        engine::testing::WriteFile(content / "levels" / "Levels.xml", shipped);
        ASSERT_TRUE(engine::resources::MountContent(content.Path().string()));
    }

    // Builds what the HTTP client would deliver. Status 0 with an error text means that no answer
    // arrived, whereas a status such as 500 is an answer that reports failure.
    static engine::HttpResponse Answer(int status, std::string_view body, std::string error = {}) {
        engine::HttpResponse answer;
        answer.status = status;
        answer.error = std::move(error);
        for (const char c : body) answer.body.push_back(static_cast<std::byte>(c));
        return answer;
    }

    engine::testing::TemporaryFolder content;
    LevelList list;
    LogRecorder log;
};

TEST_F(LevelFiles, TheShippedListIsReadOnce) {
    Mount(LEVELS);
    EXPECT_TRUE(list.LoadLevels());
    EXPECT_TRUE(list.LevelsLoaded());
    EXPECT_EQ(list.Levels().size(), 6u);
}

// The file is found and mounted, so the failure comes from parsing, and the list must not count as
// loaded.
TEST_F(LevelFiles, ABrokenShippedListLoadsNothing) {
    Mount("<Response>");
    EXPECT_FALSE(list.LoadFromCacheOrEmbedded());
    EXPECT_FALSE(list.LevelsLoaded());
    EXPECT_TRUE(list.Levels().empty());
}

// The third argument asks for the levels to be replaced. When it is false, a failure leaves the
// list unloaded; when it is true and nothing is loaded yet, the shipped file takes over.
TEST_F(LevelFiles, AFailedDownloadFallsBackToTheShippedListWhenNoneIsLoaded) {
    Mount(LEVELS);
    const std::string url = LevelList::GetLevelsURL("http://127.0.0.1:9/", 3);
    list.FinishDownload(Answer(0, "", "Could not connect"), url, false, 0);
    EXPECT_FALSE(list.LevelsLoaded());
    list.FinishDownload(Answer(500, "oops"), url, true, 0);
    EXPECT_TRUE(list.LevelsLoaded());
    EXPECT_EQ(list.Levels().size(), 6u);
    EXPECT_NE(std::find(log.Problems().begin(), log.Problems().end(),
                        "$Model# Error loading levels from url: Could not connect"),
              log.Problems().end());
}

// The order matters: three answers that must be ignored come first, each checked against the six
// shipped levels, before one that is accepted.
TEST_F(LevelFiles, ADownloadedListReplacesTheLevelsOnlyWhenAskedAndValid) {
    Mount(LEVELS);
    ASSERT_TRUE(list.LoadLevels());
    const std::string url = "http://127.0.0.1:9/update";

    list.FinishDownload(Answer(200, ListOf("<Level id=\"8\"/>")), url, false, 0);
    EXPECT_EQ(list.Levels().size(), 6u);
    list.FinishDownload(Answer(200, ListOf("<Level id=\"eight\"/>")), url, true, 0);
    EXPECT_EQ(list.Levels().size(), 6u);
    EXPECT_NE(std::find(log.Problems().begin(), log.Problems().end(), "$Model# Error in downloaded levels"),
              log.Problems().end());
    // A status of 200 is not enough; an empty body counts as a failure too.
    list.FinishDownload(Answer(200, ""), url, true, 0);
    EXPECT_EQ(list.Levels().size(), 6u);

    // The download replaces the list as a whole: level 8 is alone afterwards, not merged with the
    // shipped six.
    list.FinishDownload(Answer(200, ListOf("<Level id=\"8\"/>")), url, true, 0);
    EXPECT_EQ(Order(list), std::vector<std::string>{"8"});
    EXPECT_TRUE(list.LevelsLoaded());
}

} // namespace
} // namespace brindlemoor
