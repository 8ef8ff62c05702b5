/*
 * Parses the rules of a world from XML and checks the values read, the lookups by id and the
 * handling of faults. Parse works on text in memory and throws a ReadError that carries the file's
 * name and line, while Load reads mounted content and answers a fault with null and a logged
 * problem. The lookups return pointers into the parsed object's own lists. One shared sample
 * serves the parsing, lookup and loading tests.
 */
#include <gtest/gtest.h>

#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "levels/definition/ContentXml.h"
#include "levels/definition/GameData.h"

namespace brindlemoor {
namespace {

// What the sample leaves out shows the defaults: the seed addition has no spawnable and reads as
// true, the second transition has no triggerChance and reads as 1, and the chest's reward has no
// amount and reads as 1.
constexpr std::string_view FARM = R"(<GameData id="farm" pooler="FarmPool" background="board/farm"
    border="board/farm_border" grassLight="board/grass_0 board/grass_1" grassDark="board/grass_dark">
  <Addition id="seed" iconMini="board/seed_mini"><Animation sprites="board/seed board/seed_2" fps="12"/></Addition>
  <Addition id="bomb" type="BOMB" spawnable="false"/>
  <State id="grass" chainId="grass" isChainRoot="true">
    <Transition id="sow" additionIds="seed *" targetStateId="sprout" triggerChance="-1" triggerRepeats="-1">
      <Animation template="Dust" loop="YOYO"/>
      <Reward goalId="sprout" amount="2" animate="true"/>
      <Effect type="SEED" additions="seed" trigger="TRANSITION_START">
        <Pattern type="RING" rangeMin="1" rangeMax="2"/>
        <Speed initial="0.5" distance="0.1"/>
      </Effect>
    </Transition>
  </State>
  <State id="sprout" chainId="grass" tags="seed growing" showStateRepeatBar="true">
    <Transition additionIds="auto" targetStateId="flower" nextToTag="water"/>
  </State>
  <State id="flower" chainId="grass" isCombo="true"/>
  <Treasure id="chest" size="2 3"><Reward goalId="object"/></Treasure>
  <Goal id="sprout" text="Sprouts"/>
  <Goal id="special" type="SPECIAL"/>
</GameData>)";

TEST(GameData, ReadsTheRulesOfAWorld) {
    const GameData rules = GameData::Parse(FARM, "FarmChains");
    EXPECT_EQ(rules.id, "farm");
    EXPECT_EQ(rules.pooler, "FarmPool");
    EXPECT_EQ(rules.grassLight, (std::vector<std::string>{"board/grass_0", "board/grass_1"}));
    EXPECT_EQ(rules.border, "board/farm_border");

    ASSERT_EQ(rules.additions.size(), 2u);
    // Of the two sprites listed, the first is the one given when no frame is asked for.
    EXPECT_EQ(rules.additions[0].animation.GetSprite(), "board/seed");
    EXPECT_EQ(rules.additions[0].animation.fps, 12);
    EXPECT_TRUE(rules.additions[0].spawnable);
    EXPECT_EQ(rules.additions[1].type, TAddition::Type::BOMB);
    EXPECT_FALSE(rules.additions[1].spawnable);

    ASSERT_EQ(rules.states.size(), 3u);
    const TTransition& sow = rules.states[0].transitions.at(0);
    // A list in an attribute is split at its spaces, and the star stays an entry like the others.
    EXPECT_EQ(sow.additionIds, (std::vector<std::string>{"seed", "*"}));
    // Negative values come through as written; the parser neither clamps them nor puts the default
    // in their place.
    EXPECT_EQ(sow.triggerChance, -1.0f);
    EXPECT_EQ(sow.triggerRepeats, -1);
    ASSERT_TRUE(sow.animation);
    EXPECT_EQ(sow.animation->template_, "Dust");
    EXPECT_EQ(sow.animation->loop, TAnimation::Loop::YOYO);
    ASSERT_EQ(sow.rewards.size(), 1u);
    EXPECT_EQ(sow.rewards[0].amount, 2);
    EXPECT_TRUE(sow.rewards[0].animate);
    ASSERT_EQ(sow.effects.size(), 1u);
    EXPECT_EQ(sow.effects[0].type, TEffect::Type::SEED);
    EXPECT_EQ(sow.effects[0].trigger, TEffect::Trigger::TRANSITION_START);
    EXPECT_EQ(sow.effects[0].pattern.type, TPattern::Type::RING);
    EXPECT_EQ(sow.effects[0].pattern.rangeMax, 2);
    EXPECT_EQ(sow.effects[0].speed.initial, 0.5f);

    const TTransition& grow = rules.states[1].transitions.at(0);
    // The animation is optional, and a transition without the element has none, not an empty one.
    EXPECT_FALSE(grow.animation);
    EXPECT_EQ(grow.triggerChance, 1.0f);
    EXPECT_EQ(grow.nextToTag, "water");
    EXPECT_TRUE(rules.states[1].IsSeed());
    EXPECT_TRUE(rules.states[1].showStateRepeatBar);
    EXPECT_TRUE(rules.states[2].isCombo);

    ASSERT_EQ(rules.treasures.size(), 1u);
    // The first number is x and the second y.
    EXPECT_EQ(rules.treasures[0].size, glm::ivec2(2, 3));
    EXPECT_EQ(rules.treasures[0].rewards.at(0).amount, 1);
    EXPECT_EQ(rules.goals.at(1).type, TGoal::Type::SPECIAL);
}

TEST(GameData, LooksUpByIdAndWarnsOnlyWhereAMissOfContentMatters) {
    const GameData rules = GameData::Parse(FARM, "FarmChains");
    // Created after the parse, so the list holds only what the lookups report.
    engine::testing::LogRecorder log;

    // Addresses are compared: a lookup returns the element itself, not a copy, so the pointer
    // holds only as long as the rules do.
    EXPECT_EQ(rules.GetAddition("seed"), &rules.additions[0]);
    EXPECT_EQ(rules.GetAddition(""), nullptr);
    EXPECT_EQ(rules.GetAddition("salt"), nullptr);
    EXPECT_EQ(rules.GetGoal("special"), &rules.goals[1]);
    EXPECT_EQ(rules.GetGoal("points"), nullptr);
    EXPECT_EQ(rules.GetRootChain("grass"), &rules.states[0]);
    // An empty chain id is a quiet miss, while the unknown chain further down is reported.
    EXPECT_EQ(rules.GetRootChain(""), nullptr);
    // The lookup runs backwards from a target: the flower is the third state, and the transition
    // that names it belongs to the second, the sprout.
    EXPECT_EQ(rules.GetTransitionTo(&rules.states[2]), &rules.states[1].transitions[0]);
    EXPECT_TRUE(log.Problems().empty());

    EXPECT_EQ(rules.GetState("rock"), nullptr);
    EXPECT_EQ(rules.GetTreasure("urn"), nullptr);
    EXPECT_EQ(rules.GetRootChain("water"), nullptr);
    // The recorder keeps the order of the calls, and the whole list is compared, so an extra
    // message would fail here too.
    EXPECT_EQ(log.Problems(), (std::vector<std::string>{"Cannot find state: 'rock'", "Cannot find treaseure: urn",
                                                        "Cannot find root chain: 'water'"}));
}

TEST(GameData, AMisspeltOrMalformedRuleIsAFaultWithItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<GameData>\n<State id=\"a\" chainid=\"b\"/></GameData>", "line 2: <State> has no attribute 'chainid'"},
        {"<GameData><State id=\"a\">\n\n<Transiton/></State></GameData>", "line 3: <State> has no element <Transiton>"},
        {"<GameData><Goal id=\"a\" type=\"SECRET\"/></GameData>", "'type' of <Goal> is \"SECRET\""},
        {"<GameData><Treasure id=\"a\" size=\"2\"/></GameData>", "'size' of <Treasure>"},
        {"<GameData><State><Transition triggerChance=\"often\"/></State></GameData>", "'triggerChance'"},
        {"<Rules/>", "the root element is <Rules>"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            GameData::Parse(text, "rules/FarmChains.xml");
            // Reached only when Parse returns, that is, when it let the fault through.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const xml::ReadError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            // The name passed to Parse and a line number lead every message, also in the cases
            // whose expected part names no line.
            EXPECT_TRUE(std::string(error.what()).starts_with("rules/FarmChains.xml: line ")) << error.what();
        }
    }
}

TEST(GameData, MissingOrBrokenShippedRulesAreAnError) {
    engine::testing::TemporaryFolder content;
    engine::testing::WriteFile(content / "rules" / "FarmChains.xml", FARM);
    engine::testing::WriteFile(content / "rules" / "ArchChains.xml", "<GameData><Bone/></GameData>");
    // Load finds files only in mounted content, so the folder is filled and mounted before the
    // first call.
    ASSERT_TRUE(engine::resources::MountContent(content.Path().string()));
    engine::testing::LogRecorder log;

    const auto farm = GameData::Load("FarmChains");
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->id, "farm");
    EXPECT_EQ(GameData::Load("ArchChains"), nullptr);
    EXPECT_EQ(GameData::Load("MountainChains"), nullptr);
    // The good file logs nothing. The broken one and the absent one log one problem each, in the
    // order they were loaded.
    ASSERT_EQ(log.Problems().size(), 2u);
    EXPECT_NE(log.Problems()[0].find("<GameData> has no element <Bone>"), std::string::npos);
    EXPECT_NE(log.Problems()[1].find("rules/MountainChains.xml"), std::string::npos);
}

} // namespace
} // namespace brindlemoor
