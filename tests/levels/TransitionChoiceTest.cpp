/*
 * Checks how a state picks the transition that an addition sets off on a tile. Each test fills the
 * fixture's state with transitions, sets what the fake tile reports, and asks the state for its
 * choice. That choice depends on the addition, the states the level disables, chance, repeats
 * already made, the tile's stored addition and its neighbours. HasTransition answers whether a
 * change is possible, without rolling the chance, and has to agree with what GetTransition then
 * takes.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/system/Random.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TState.h"
#include "levels/definition/TransitionTile.h"

namespace brindlemoor {
namespace {

// Answers the tile queries from plain fields, so a test can change one condition at a time without
// a board. The defaults describe a tile that has made no repeats, has no data of its own and
// stores no addition.
struct FakeTile final : TransitionTile {
    int stateRepeats = 0;
    float chance = 1;
    // -1 means that the data sets no bound.
    int repeat = -1;
    const TAddition* stored = nullptr;
    std::vector<std::string> neighbourTags;

    int StateRepeats() const override { return stateRepeats; }
    float DataChance() const override { return chance; }
    int DataRepeat() const override { return repeat; }
    const TAddition* DataAddition() const override { return stored; }
    bool IsNextToTag(std::string_view tag) const override {
        return std::find(neighbourTags.begin(), neighbourTags.end(), tag) != neighbourTags.end();
    }
};

TTransition To(std::string target, std::vector<std::string> additions) {
    TTransition transition;
    transition.targetStateId = target;
    transition.id = "to " + target;
    transition.additionIds = std::move(additions);
    return transition;
}

// Turns a null result into "none", so that a refused transition can be compared and printed like
// any other.
std::string Target(const TTransition* transition) {
    return transition ? transition->targetStateId : "none";
}

// GoogleTest builds a new fixture for each test, so changes to the state, tile or level do not
// reach the next one.
class TransitionChoice : public testing::Test {
protected:
    TState state;
    FakeTile tile;
    TLevel level;
};

TEST_F(TransitionChoice, ListedAdditionsComeFirstThenTheWildcardExceptForSpecialIds) {
    state.transitions = {To("A", {"W"}), To("B", {"*"})};
    // W is listed by A, so the wildcard does not get it. A click may use the wildcard, but the
    // last four ids may not.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"W", "A"},          {"seed", "B"},        {"click", "B"},   {"pipette", "none"},
        {"upgrade", "none"}, {"bugspray", "none"}, {"move", "none"},
    };
    for (const auto& [addition, target] : cases) {
        EXPECT_EQ(Target(state.GetTransition(addition, tile, level)), target) << addition;
    }

    // With A disabled, W is not lost: the search goes on to the wildcard. Disabling B instead
    // leaves seed with nothing, since only the wildcard would take it.
    level.disabledStates = {"A"};
    EXPECT_EQ(Target(state.GetTransition("W", tile, level)), "B");
    level.disabledStates = {"B"};
    EXPECT_EQ(Target(state.GetTransition("seed", tile, level)), "none");
}

TEST_F(TransitionChoice, AChanceFromTheStateDataFiresThatOften) {
    state.transitions = {To("A", {"W"})};
    // A chance of -1 hands the decision to the tile's DataChance.
    state.transitions[0].triggerChance = -1;
    // A fixed seed makes the counts below the same on every run.
    engine::SharedRandom().Seed(11);

    const auto firings = [&] {
        int fired = 0;
        for (int i = 0; i < 4000; ++i) fired += state.GetTransition("W", tile, level) != nullptr;
        return fired;
    };
    tile.chance = 0.25f;
    // A quarter of 4000 tries is 1000. The standard deviation is about 27, so a margin of 100
    // allows for chance but still tells 0.25 from a nearby wrong value such as 0.3, which would
    // give 1200.
    EXPECT_NEAR(firings(), 1000, 100);
    tile.chance = 2; // held to 1
    EXPECT_EQ(firings(), 4000);
    tile.chance = 1; // no state data
    EXPECT_EQ(firings(), 4000);

    state.transitions[0].triggerChance = 0.5f; // its own chance wins over the tile's
    // If the tile's chance were still used, nothing would fire at all.
    tile.chance = 0;
    EXPECT_NEAR(firings(), 2000, 150);
}

TEST_F(TransitionChoice, RepeatsBoundHowOftenATransitionIsTaken) {
    state.transitions = {To("A", {"W"})};
    state.transitions[0].triggerRepeats = -1; // from the state data, which has none: a bound of 1
    EXPECT_EQ(Target(state.GetTransition("W", tile, level)), "A");
    // A transition is open while the repeats made are below its bound: 0 < 1 passes, 1 < 1 does
    // not. With a bound of 3 from the data, 1 passes again and 3 is spent.
    tile.stateRepeats = 1;
    EXPECT_EQ(Target(state.GetTransition("W", tile, level)), "none");
    tile.repeat = 3;
    EXPECT_EQ(Target(state.GetTransition("W", tile, level)), "A");
    EXPECT_EQ(Target(state.GetRepeatTransition(tile, level)), "A");
    tile.stateRepeats = 3;
    EXPECT_EQ(Target(state.GetRepeatTransition(tile, level)), "none");
}

TEST_F(TransitionChoice, PendingRepeatsHoldBackTheAutomaticStep) {
    state.transitions = {To("A", {"W"}), To("B", {"auto"}), To("C", {"*"})};
    // Until W has been applied three times, A is still pending and the automatic step to B must
    // wait, at 0, 1 and 2 repeats.
    state.transitions[0].triggerRepeats = 3;
    for (int repeats = 0; repeats < 3; ++repeats) {
        tile.stateRepeats = repeats;
        EXPECT_EQ(Target(state.GetTransition("auto", tile, level)), "none") << repeats;
    }
    tile.stateRepeats = 3;
    EXPECT_EQ(Target(state.GetTransition("auto", tile, level)), "B");

    // Leaves A and C. The repeats stay at 3, so A no longer holds anything back, and the result
    // shows that C's wildcard is passed over.
    state.transitions.erase(state.transitions.begin() + 1); // a wildcard never serves the automatic step
    EXPECT_EQ(Target(state.GetAutoTransition(tile, level)), "none");
}

TEST_F(TransitionChoice, TheStoredAdditionAndNeighboursDecideToo) {
    TAddition pepper;
    pepper.id = "P";
    // "#" stands for whatever addition the tile stores, matched by id. With pepper stored, P fits
    // and Q does not; with nothing stored, "#" fits neither.
    state.transitions = {To("A", {"#"}), To("B", {"W"})};
    state.transitions[1].nextToTag = "water";

    tile.stored = &pepper;
    EXPECT_EQ(Target(state.GetTransition("P", tile, level)), "A");
    EXPECT_EQ(Target(state.GetTransition("Q", tile, level)), "none");
    tile.stored = nullptr;
    EXPECT_EQ(Target(state.GetTransition("P", tile, level)), "none");

    // W is listed, but B also asks for a neighbour tagged water, and the tile has none yet.
    EXPECT_EQ(Target(state.GetTransition("W", tile, level)), "none");
    tile.neighbourTags = {"water"};
    EXPECT_EQ(Target(state.GetTransition("W", tile, level)), "B");
}

TEST_F(TransitionChoice, APossibleChangeIgnoresChanceButNotSpentRepeats) {
    state.transitions = {To("A", {"W"}), To("B", {"*"})};
    // At this chance GetTransition would never take A, yet the change still counts as possible.
    state.transitions[0].triggerChance = 0;
    EXPECT_TRUE(state.HasTransition("W", tile, level, false));
    // Only the wildcard accepts seed, so the last argument, which says whether wildcards count,
    // decides the answer. It does not open the wildcard to pipette.
    EXPECT_FALSE(state.HasTransition("seed", tile, level, false));
    EXPECT_TRUE(state.HasTransition("seed", tile, level, true));
    EXPECT_FALSE(state.HasTransition("pipette", tile, level, true));

    state.transitions[1].nextToTag = "water";
    EXPECT_FALSE(state.HasTransition("seed", tile, level, true));
}

// What the test offers, the choice must take: a spent transition is no move, unless a wildcard takes the addition.
TEST_F(TransitionChoice, APossibleChangeAgreesWithTheChoiceOnceRepeatsAreSpent) {
    TAddition lantern;
    lantern.id = "lantern";
    tile.stored = &lantern;
    state.transitions = {To("self", {"click"}), To("self", {"#"}), To("B", {"W"}), To("C", {"*"})};
    state.transitions[0].triggerRepeats = 1;  // a mine swings once
    state.transitions[1].triggerRepeats = -1; // an order takes as many as its data asks
    state.transitions[2].triggerRepeats = 2;
    tile.repeat = 3;
    struct Case {
        std::string addition;
        bool wildcard;
        int repeats;
        bool possible;
    };
    // The lantern matches "#" and its bound of 3 comes from the tile's data: 2 repeats leave one
    // more, 3 leave none. With wildcards allowed, C then takes it, as it takes W after 2. Upgrade
    // stays refused even so.
    const std::vector<Case> cases{
        {"click", false, 0, true},    {"click", false, 1, false}, {"lantern", false, 2, true},
        {"lantern", false, 3, false}, {"lantern", true, 3, true}, {"W", false, 1, true},
        {"W", false, 2, false},       {"W", true, 2, true},       {"upgrade", true, 0, false},
    };
    for (const auto& [addition, wildcard, repeats, possible] : cases) {
        tile.stateRepeats = repeats;
        EXPECT_EQ(state.HasTransition(addition, tile, level, wildcard), possible) << addition << " " << repeats;
        const TTransition* chosen = state.GetTransition(addition, tile, level);
        // GetTransition has no switch for wildcards and may return C when the case rules them out.
        // Such a result counts as taken only if the case allows wildcards or the transition names
        // the addition or "#".
        const bool taken = chosen && (wildcard || chosen->HasAddition(addition) || chosen->HasAddition("#"));
        EXPECT_EQ(taken, possible) << addition << " " << repeats;
    }
}

TEST_F(TransitionChoice, LookUpsOfTheState) {
    TState target;
    target.id = "B";
    state.transitions = {To("A", {"W"}), To("B", {"X"}), To("C", {"Y"})};
    // Only the last transition has an effect, so the search must go past the two without one.
    state.transitions[2].effects.emplace_back().type = TEffect::Type::CANNON;
    state.tags = {"seed"};

    // The target is a separate object, so the match is made by its id. The result points into the
    // state's own list.
    EXPECT_EQ(state.GetTransitionTo(&target), &state.transitions[1]);
    EXPECT_EQ(state.GetTransitionTo(nullptr), nullptr);
    ASSERT_NE(state.GetFirstEffect(), nullptr);
    EXPECT_EQ(state.GetFirstEffect()->type, TEffect::Type::CANNON);
    EXPECT_TRUE(state.IsSeed());
    EXPECT_FALSE(state.IsBomb());

    TTransition transition = To("A", {"*", "click", "auto", "seed"});
    EXPECT_EQ(transition.GetAddition(), "*");
    // Skips "*", "click" and "auto". Click counts as special here, although the wildcard accepts
    // it when a transition is chosen.
    EXPECT_EQ(transition.GetNonSpecialAddition(), "seed");
    EXPECT_TRUE(transition.HasAddition(""));
    EXPECT_FALSE(To("A", {}).HasAddition(""));
}

} // namespace
} // namespace brindlemoor
