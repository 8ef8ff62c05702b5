/*
 * Feeds level documents as text to the list reader, the single-level reader and the writer, and
 * compares the results field by field. ListOf supplies the envelope that ReadLevelList demands,
 * while ReadLevel takes a bare <Level>, the form WriteLevel gives. One set of checks,
 * ExpectFullLevel, runs on the sample as first read and again after it was written and reread, so
 * a checked field lost on either side shows up. The remaining tests pin defaults, array lengths,
 * the older tutorial form, unknown names and the errors thrown for bad input.
 */
#include <gtest/gtest.h>

#include "levels/definition/LevelXml.h"

namespace brindlemoor {
namespace {

std::string ListOf(std::string_view levels) {
    return "<Response><Levels>" + std::string(levels) + "</Levels></Response>";
}

// Every field set away from its default, in the form the level editor writes.
constexpr std::string_view FULL_LEVEL =
    R"(<Level uid="7" id="12" variant="2" variant_uid="5" world="mountain" revision="4" difficulty="HARD">
  <title>Rock Garden</title>
  <description>Mind the goats</description>
  <boardSize x="7" y="8"/>
  <additions><Tupple id="seed" value="60"/><Tupple id="water" value="40"/></additions>
  <tiles><Tupple id="2" value="10"/></tiles>
  <limit>25</limit>
  <limitType>TIME</limitType>
  <usePippete>true</usePippete>
  <useCombos>false</useCombos>
  <useBoosters>false</useBoosters>
  <pieceSpawn>IMMEDIATE</pieceSpawn>
  <storageCount>2</storageCount>
  <reward>75</reward>
  <developmentOnly>false</developmentOnly>
  <disabledBoosters><ResourceType>BOOST_BOMB</ResourceType><ResourceType>BOOST_KEG</ResourceType></disabledBoosters>
  <states><TileState id="blank" amount="1" x="0" y="7"/><TileState id="rock" amount="1" x="3" y="3" data='{"repeat": 2}'/></states>
  <treasures><TileState id="chest" amount="1" x="5" y="1"/></treasures>
  <disabledStates><string>flower</string></disabledStates>
  <randomStates><Tupple id="rocky_grass" value="4"/></randomStates>
  <randomTreasures><Tupple id="bone" value="2"/></randomTreasures>
  <pieces>
    <AdditionMatrix randomRotation="false" start="0" end="2">
      <filter>MOVES() &lt; 3</filter>
      <additions><string>seed</string><string/><string>R</string><string>water</string></additions>
    </AdditionMatrix>
  </pieces>
  <goals><Tupple id="sprout" value="9"/></goals>
  <vermins><vermin warningMoves="2" delayMoves="3"><chains><chain>sprout</chain><chain>flower</chain></chains></vermin></vermins>
  <tutorialNodes>
    <TutorialNode>
      <filter>MOVES() = 0</filter>
      <triggerOpen><Trigger>TUTORIAL_INIT</Trigger></triggerOpen>
      <triggerClose><Trigger>TUTORIAL_CLICK</Trigger><Trigger>PLAY_CLICKED</Trigger></triggerClose>
      <content><contents>
        <ContentNode type="NARRATION" delay="0.5" value="3" textId="210" modalType="ALL" canClose="true" shadeHide="true">
          <pos><Int2 x="1" y="2"/><Int2 x="3" y="4"/></pos>
          <content>orrin</content>
          <text>Drop a seed here</text>
          <button textId="5"><text>Got it</text></button>
        </ContentNode>
      </contents></content>
    </TutorialNode>
  </tutorialNodes>
</Level>)";

// Tied to FULL_LEVEL value by value: a new field needs an entry there that differs from its
// default, or a reader that skips it would still pass. Sizes are asserted before indexing, because
// an EXPECT would carry on and index past the end of a short vector. A failed ASSERT leaves this
// helper but not the test that called it.
void ExpectFullLevel(const TLevel& level) {
    EXPECT_EQ(level.uid, 7);
    EXPECT_EQ(level.id, 12);
    EXPECT_EQ(level.variant, 2);
    EXPECT_EQ(level.variantUid, 5);
    EXPECT_EQ(level.world, "mountain");
    EXPECT_EQ(level.revision, 4);
    EXPECT_EQ(level.difficulty, Difficulty::HARD);
    EXPECT_EQ(level.title, "Rock Garden");
    EXPECT_EQ(level.description, "Mind the goats");
    EXPECT_EQ(level.boardSize, glm::ivec2(7, 8));
    EXPECT_EQ(level.additions, (std::vector<Tupple>{{"seed", 60}, {"water", 40}}));
    EXPECT_EQ(level.tiles, (std::vector<Tupple>{{"2", 10}}));
    EXPECT_EQ(level.limit, 25);
    EXPECT_EQ(level.limitType, Limit::TIME);
    EXPECT_TRUE(level.usePippete);
    EXPECT_FALSE(level.useCombos);
    EXPECT_FALSE(level.useBoosters);
    EXPECT_EQ(level.pieceSpawn, SpawnStrategy::IMMEDIATE);
    EXPECT_EQ(level.storageCount, 2);
    EXPECT_EQ(level.reward, 75);
    EXPECT_EQ(level.disabledBoosters, (std::vector{ResourceType::BOOST_BOMB, ResourceType::BOOST_KEG}));
    ASSERT_EQ(level.states.size(), 2u);
    EXPECT_EQ(level.states[1].id, "rock");
    EXPECT_EQ(level.states[1].x, 3);
    // The sample wraps this attribute in single quotes, so the JSON keeps its double quotes. The
    // writer has to put them in a form that reads back the same, since this check also runs on its
    // output.
    EXPECT_EQ(level.states[1].data, R"({"repeat": 2})");
    ASSERT_EQ(level.treasures.size(), 1u);
    EXPECT_EQ(level.treasures[0].id, "chest");
    EXPECT_EQ(level.disabledStates, std::vector<std::string>{"flower"});
    EXPECT_EQ(level.randomStates, (std::vector<Tupple>{{"rocky_grass", 4}}));
    EXPECT_EQ(level.randomTreasures, (std::vector<Tupple>{{"bone", 2}}));
    ASSERT_EQ(level.pieces.size(), 1u);
    const AdditionMatrix& piece = level.pieces[0];
    EXPECT_FALSE(piece.randomRotation);
    EXPECT_EQ(piece.start, 0);
    EXPECT_EQ(piece.end, 2);
    // The sample holds &lt; here and the reader decodes it. On writing it must be escaped again,
    // as a bare < would break the second read.
    EXPECT_EQ(piece.filter, "MOVES() < 3");
    // An empty <string/> keeps its place as an empty entry. Dropping it would move "R" from index
    // 2 to index 1.
    EXPECT_EQ(piece.additions, (std::vector<std::string>{"seed", "", "R", "water"}));
    EXPECT_EQ(level.goals, (std::vector<Tupple>{{"sprout", 9}}));
    ASSERT_EQ(level.vermins.size(), 1u);
    EXPECT_EQ(level.vermins[0].warningMoves, 2);
    EXPECT_EQ(level.vermins[0].delayMoves, 3);
    EXPECT_EQ(level.vermins[0].chains, (std::vector<std::string>{"sprout", "flower"}));
    ASSERT_EQ(level.tutorialNodes.size(), 1u);
    const TutorialNode& node = level.tutorialNodes[0];
    EXPECT_EQ(node.filter, "MOVES() = 0");
    EXPECT_EQ(node.triggerOpen, std::vector{TutorialNode::Trigger::TUTORIAL_INIT});
    EXPECT_EQ(node.triggerClose,
              (std::vector{TutorialNode::Trigger::TUTORIAL_CLICK, TutorialNode::Trigger::PLAY_CLICKED}));
    ASSERT_EQ(node.content.contents->size(), 1u);
    const ContentNode& content = node.content.contents->at(0);
    EXPECT_EQ(content.type, ContentNode::Type::NARRATION);
    // Exact comparison holds because 0.5 has an exact binary form.
    EXPECT_EQ(content.delay, 0.5f);
    EXPECT_EQ(content.pos, (std::vector<Int2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(content.value, 3);
    EXPECT_EQ(content.textId, 210);
    EXPECT_EQ(content.modalType, ContentNode::ModalType::ALL);
    EXPECT_EQ(content.content, "orrin");
    EXPECT_EQ(content.text, "Drop a seed here");
    // A content node may have no button, so this has to stop the helper before the two lines that
    // dereference it.
    ASSERT_TRUE(content.button);
    EXPECT_EQ(content.button->textId, 5);
    EXPECT_EQ(content.button->text, "Got it");
    EXPECT_TRUE(content.canClose);
    EXPECT_TRUE(content.shadeHide);
}

// Two levels are needed: the first shows the defaults of a level with nothing in it, the second
// holds one empty AdditionMatrix, whose own defaults can't be seen until an item exists.
TEST(LevelXml, AnEmptyLevelTakesEveryDefault) {
    const auto levels = ReadLevelList(ListOf("<Level/><Level><pieces><AdditionMatrix/></pieces></Level>"));
    ASSERT_EQ(levels.size(), 2u);
    const TLevel& level = *levels[0];
    // Absent numbers share no common value: uid falls back to -1 but variantUid to 0, so code that
    // tests for "not set" must know the field.
    EXPECT_EQ(level.uid, -1);
    EXPECT_EQ(level.variantUid, 0);
    EXPECT_EQ(level.storageCount, 3);
    EXPECT_EQ(level.reward, 50);
    EXPECT_TRUE(level.useCombos);
    EXPECT_TRUE(level.useBoosters);
    EXPECT_FALSE(level.usePippete);
    EXPECT_EQ(level.pieceSpawn, SpawnStrategy::DELAYED);
    EXPECT_EQ(level.limitType, Limit::NONE);
    EXPECT_EQ(level.difficulty, Difficulty::REGULAR);
    EXPECT_TRUE(level.goals.empty());

    const AdditionMatrix& piece = levels[1]->pieces.at(0);
    EXPECT_TRUE(piece.randomRotation);
    EXPECT_EQ(piece.start, -1);
    EXPECT_EQ(piece.end, -1);
    // With no <additions> element a piece has four empty cells. Once the element is present its
    // items replace these four, as the array test below shows.
    EXPECT_EQ(piece.additions, std::vector<std::string>(4));
}

TEST(LevelXml, ReadsEveryFieldAndWritesItBack) {
    const auto levels = ReadLevelList(ListOf(FULL_LEVEL));
    ASSERT_EQ(levels.size(), 1u);
    ExpectFullLevel(*levels[0]);

    const std::string written = WriteLevel(*levels[0]);
    // Attribute order and the two-space indent on the next check are part of the expected output,
    // so a change of layout in the writer fails here even if the data survives.
    EXPECT_TRUE(written.starts_with("<Level uid=\"7\" id=\"12\"")) << written;
    EXPECT_NE(written.find("\n  <title>Rock Garden</title>\n"), std::string::npos) << written;
    ExpectFullLevel(ReadLevel(written));
    // A second write must give the same text. This could pass for a field the writer drops both
    // times, which is why the field checks run on the reread level first.
    EXPECT_EQ(WriteLevel(ReadLevel(written)), written);
}

TEST(LevelXml, AnArrayOfPieceCellsHoldsExactlyTheItemsWritten) {
    const auto levels = ReadLevelList(
        ListOf("<Level><pieces><AdditionMatrix><additions><string>a</string><string>b</string></additions>"
               "</AdditionMatrix></pieces></Level>"));
    // Two items give a vector of two, neither padded to the default four nor added after it.
    // GetTile must therefore check its index against the size and answer "" for cells 2 and 3.
    const AdditionMatrix& piece = levels.at(0)->pieces.at(0);
    EXPECT_EQ(piece.additions, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(piece.GetTileCount(), 2);
    EXPECT_EQ(piece.GetTile(2), "");
    EXPECT_EQ(piece.GetTile(3), "");
}

TEST(LevelXml, OldTutorialItemsAreRead) {
    const auto levels = ReadLevelList(ListOf(R"(<Level><tutorial>
        <TutorialGameComponent type="TAP"><filter>MOVES() = 1</filter>
          <data value="4" textId="12"><delay>1.5</delay><content>ignored</content>
            <pos><Vector2><x>1.9</x><y>-0.5</y></Vector2></pos></data>
        </TutorialGameComponent></tutorial></Level>)"));
    // Here delay, x and y come as child elements, whereas FULL_LEVEL gives them as attributes. The
    // <content> child has no effect on the checked fields and must not cause an error.
    const TutorialGameComponent& item = levels.at(0)->tutorial.at(0);
    EXPECT_EQ(item.type, ContentNode::Type::TAP);
    EXPECT_EQ(item.filter, "MOVES() = 1");
    EXPECT_EQ(item.data.value, 4);
    EXPECT_EQ(item.data.textId, 12);
    EXPECT_EQ(item.data.delay, 1.5f);
    // Positions in this form keep their fractions and sign, unlike the Int2 pairs of the newer
    // nodes: 1.9 must not become 1.
    EXPECT_EQ(item.data.pos, std::vector{glm::vec2(1.9f, -0.5f)});
}

TEST(LevelXml, ChildrenAreMatchedByNameAndUnknownNamesIgnored) {
    const auto levels = ReadLevelList(ListOf(R"(<Level id="3" colour="red">
        <reward>10</reward><limit>9</limit><sparkle/><goals><Tupple id="egg" value="2"/><Other/></goals>
      </Level>)") + "<!-- trailing -->");
    // The sample puts reward before limit, the reverse of FULL_LEVEL, so reading can't depend on
    // order. The unknown attribute, the unknown elements and the comment after the root are passed
    // over without an error.
    const TLevel& level = *levels.at(0);
    EXPECT_EQ(level.id, 3);
    EXPECT_EQ(level.reward, 10);
    EXPECT_EQ(level.limit, 9);
    // <Other/> sits inside the list and must add no blank entry, so one goal is left.
    EXPECT_EQ(level.goals, (std::vector<Tupple>{{"egg", 2}}));
}

// Each case names a fragment that the error message must contain, so wording around it may change
// freely while the field, the value or the line stays pinned.
TEST(LevelXml, ADocumentWithAnyFaultIsRejectedWithItsLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"<Response><Levels><Level></Levels></Response>", "Levels: line 1:"},
        {"<Levels><Level/></Levels>", "the root element is <Levels>"},
        {"<Response/>", "holds no <Levels>"},
        {ListOf("\n<Level id=\"twelve\"/>"), "line 2: 'id' of <Level> is \"twelve\""},
        {ListOf("<Level id=\"99999999999\"/>"), "'id' of <Level>"},
        {ListOf("<Level>\n\n<limit>5 moves</limit></Level>"), "line 3: 'limit'"},
        {ListOf("<Level><limitType>moves</limitType></Level>"), "'limitType' of <Level> is \"moves\""},
        {ListOf("<Level><useCombos>yes</useCombos></Level>"), "'useCombos'"},
        {ListOf("<Level><disabledBoosters><ResourceType>LASER</ResourceType></disabledBoosters></Level>"), "\"LASER\""},
        {ListOf("<Level><pieces><AdditionMatrix start=\"1.5\"/></pieces></Level>"), "'start' of <AdditionMatrix>"},
        {ListOf("<Level><tutorialNodes><TutorialNode><triggerOpen><Trigger>SOON</Trigger></triggerOpen>"
                "</TutorialNode></tutorialNodes></Level>"),
         "\"SOON\""},
    };
    for (const Case& fault : cases) {
        try {
            ReadLevelList(fault.text);
            // Reached when the reader accepts the text. The failure is recorded without leaving
            // the loop, so the later cases still run; an exception of a type other than
            // xml::ReadError would end the test at that case.
            ADD_FAILURE() << "accepted: " << fault.text;
        } catch (const xml::ReadError& error) {
            EXPECT_NE(std::string(error.what()).find(fault.expected), std::string::npos)
                << error.what() << "\nfor: " << fault.text;
        }
    }
}

} // namespace
} // namespace brindlemoor
