/*
 * Checks level definitions built in memory. Upgrade rewrites older data in place: random
 * placements leave the states for the random states, and flat tutorial items become nodes with
 * contents. Its return value tells whether anything was converted. The last tests cover the free
 * tile count and the log text.
 */
#include <limits>

#include <gtest/gtest.h>

#include "levels/definition/TLevel.h"

namespace brindlemoor {
namespace {

// Gives the copied fields values of their own, so that one lost on the way shows up. The content
// text is there because the upgrade must drop it.
TutorialGameComponent OldItem(std::string filter, ContentNode::Type type, std::vector<glm::vec2> points = {}) {
    TutorialGameComponent item;
    item.filter = std::move(filter);
    item.type = type;
    item.data.delay = 0.25f;
    item.data.value = 7;
    item.data.textId = 40;
    item.data.content = "not carried over";
    item.data.pos = std::move(points);
    return item;
}

TEST(TLevelUpgrade, RandomPlacementsWrittenAsStatesBecomeRandomStatesInReverseOrder) {
    TLevel level;
    level.randomStates = {{"C", 3}};
    // The -1 marks A and B as random. Each takes its count along, so A with 4 ends as {A, 4},
    // behind the C that was already there.
    level.states = {{"A", 4, -1, 0, ""}, {"fixed", 1, 2, 2, ""}, {"B", 2, -1, 0, ""}};

    EXPECT_TRUE(level.Upgrade());
    EXPECT_EQ(level.randomStates, (std::vector<Tupple>{{"C", 3}, {"B", 2}, {"A", 4}}));
    ASSERT_EQ(level.states.size(), 1u);
    EXPECT_EQ(level.states[0].id, "fixed");

    EXPECT_FALSE(level.Upgrade()); // nothing left to convert
}

TEST(TLevelUpgrade, OldTutorialItemsSharingAFilterBecomeOneNode) {
    TLevel level;
    // The two A items are not neighbours, yet share a node: A gets TAP and HAND, B gets ARROW.
    level.tutorial = {OldItem("A", ContentNode::Type::TAP, {{1.9f, -0.5f}}), OldItem("B", ContentNode::Type::ARROW),
                      OldItem("A", ContentNode::Type::HAND)};

    EXPECT_TRUE(level.Upgrade());
    EXPECT_TRUE(level.tutorial.empty());
    ASSERT_EQ(level.tutorialNodes.size(), 2u);
    EXPECT_EQ(level.tutorialNodes[0].filter, "A");
    EXPECT_EQ(level.tutorialNodes[1].filter, "B");
    const auto& first = *level.tutorialNodes[0].content.contents;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, ContentNode::Type::TAP);
    EXPECT_EQ(first[0].pos, (std::vector<Int2>{{1, 0}})); // toward zero
    EXPECT_EQ(first[0].delay, 0.25f);
    EXPECT_EQ(first[0].value, 7);
    EXPECT_EQ(first[0].textId, 40);
    EXPECT_TRUE(first[0].content.empty());
    EXPECT_EQ(first[0].modalType, ContentNode::ModalType::NONE);
    EXPECT_EQ(first[1].type, ContentNode::Type::HAND);
    EXPECT_TRUE(first[1].pos.empty());
    EXPECT_EQ(level.tutorialNodes[1].content.contents->size(), 1u);
}

TEST(TLevelUpgrade, ALevelWithNodesKeepsThemAndLosesItsOldItems) {
    TLevel level;
    level.tutorialNodes.emplace_back().filter = "kept";
    level.tutorial = {OldItem("A", ContentNode::Type::TAP)};

    // The old items are dropped, not merged, and dropping them does not count as a conversion.
    EXPECT_FALSE(level.Upgrade());
    EXPECT_TRUE(level.tutorial.empty());
    ASSERT_EQ(level.tutorialNodes.size(), 1u);
    EXPECT_EQ(level.tutorialNodes[0].filter, "kept");
}

TEST(TLevelUpgrade, PointsOutsideTheRangeOfWholeNumbersAreHeldToIt) {
    TLevel level;
    // Casting such floats straight to int is undefined in C++, so they need handling first: 1e20
    // gives the largest int, NaN gives 0.
    level.tutorial = {
        OldItem("", ContentNode::Type::TAP, {{1e20f, -1e20f}, {std::numeric_limits<float>::quiet_NaN(), -2.7f}})};
    level.Upgrade();
    EXPECT_EQ(level.tutorialNodes.at(0).content.contents->at(0).pos,
              (std::vector<Int2>{{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}, {0, -2}}));
}

TEST(TLevel, FreeTilesAreTheBoardLessItsFixedStates) {
    TLevel level;
    level.boardSize = {7, 8};
    // 7 x 8 cells less these 5 leave 51.
    for (int i = 0; i < 5; ++i) level.states.push_back({"blank", 1, i, 0, ""});
    EXPECT_EQ(level.FreeTileCount(), 51);

    // 10,000,000,000 cells overflow an int, so the count stops at its maximum.
    level.boardSize = {100000, 100000};
    EXPECT_EQ(level.FreeTileCount(), std::numeric_limits<int>::max());
}

TEST(TLevel, DescribesItselfForTheLog) {
    TLevel level;
    level.id = 4;
    level.title = "Wet Feet";
    level.additions = {{"seed", 1}, {"water", 1}};
    level.boardSize = {3, 3};
    level.revision = 2;
    // The warning comes first here but second in the text: {1, 2} prints as delay 2, warning 1.
    level.vermins = {{1, 2, {"sprout", "flower"}}, {3, 4, {}}};
    level.tutorialNodes.resize(1);
    level.world = "farm";
    EXPECT_EQ(level.ToString(),
              "[TLevel\n\tid: 4\n\ttitle: Wet Feet\n\tadditions: 2\n\tfree tiles: 9\n\trevision: 2\n\t"
              "vermins: [[Vermin delayMoves: 2, warningMoves: 1, chains: sprout,flower],"
              "[Vermin delayMoves: 4, warningMoves: 3, chains: ]]\n\ttutorial steps: 1\n\tworld: farm]");
}

} // namespace
} // namespace brindlemoor
