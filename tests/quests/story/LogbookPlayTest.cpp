// What a player does with the logbook: reads a dialogue through by taps as its lines type out beside the
// speakers, picks an answer, which may show a picture, and always reaches an end, whatever the story's data gets
// wrong.
#include <gtest/gtest.h>

#include "engine/animation/StateMachine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "quests/QuestsPlayer.h"
#include "quests/quests/TaskData.h"
#include "quests/story/ChatCharacter.h"
#include "quests/story/DialogLogbook.h"
#include "quests/story/LogbookItem.h"
#include "quests/story/LogbookItemChoice.h"

namespace brindlemoor {
namespace {

using testing::OpenDialog;
using testing::Player;
using testing::Quests;
using State = LogbookItem::LogbookItemState;

// The type decides the side a person speaks from, and "nobody" has none. "sketch" bears Orrin's
// name but a still picture in place of a template, so the tests tell the two apart by id.
constexpr std::string_view PEOPLE = R"(
  <people>
    <person id="orrin" type="LEFT"><name>Orrin</name><image prefab="true">ChatOrrin</image></person>
    <person id="virer" type="RIGHT"><name>Virer</name><image prefab="true">ChatVirer</image></person>
    <person id="nobody" type="NONE"><name>Nobody</name></person>
    <person id="sketch" type="LEFT"><name>Orrin</name><image>orrin_happy</image></person>
  </people>)";

/// A chapter of one task that plays `nodes` as soon as it is unlocked, after the effects `before`.
std::string Story(std::string_view nodes, std::string_view before = {}) {
    // The parts are pasted in as they are, so nodes and before must be whole XML elements. The
    // effects in before precede the STORY effect in the same group. The task completes by itself,
    // which is what lets a mere unlock start the dialogue.
    return std::string("<main>") + std::string(PEOPLE) + R"(<quests><quest id="talk"><tasks>
      <task id="hello" autoComplete="true"><effects trigger="COMPLETE">)" +
           std::string(before) + R"(<effect type="STORY">)" + std::string(nodes) +
           "</effect></effects></task></tasks></quest></quests></main>";
}

// Node 0 leads to 1 by itself, and 1 leads to 2 or 3 by the answer picked. Nodes 2 and 3 link
// nowhere, so either one ends the dialogue. The 30 coins belong to node 1 as a whole, not to one
// of its answers.
constexpr std::string_view MEETING = R"(
  <node id="0" person="orrin" animation="Surprised">
    <text>Oh.</text>
    <text>Oh, wow. The canyon at last!</text>
    <choiceDelayed link="1"/>
  </node>
  <node id="1" person="virer">
    <text>You're standing on my marigolds.</text>
    <choice link="2">Sorry!</choice>
    <choice link="3">What marigolds?</choice>
    <action type="REWARD" resource="COIN" amount="30"/>
  </node>
  <node id="2" person="orrin" animation="Happy"><text>I'm Orrin. I'm writing about the canyon.</text></node>
  <node id="3" person="virer"><text>Exactly.</text></node>)";

/// A person with a still picture asks, line after line, and then offers answers.
constexpr std::string_view QUESTION = R"(
  <node id="0" person="sketch">
    <text>Hello?</text>
    <text>Can you hear me?</text>
    <text>Where are you?</text>
    <choice>On the meadow.</choice>
    <choice>Lost.</choice>
  </node>)";

/// Orrin in two poses: standing, and bent to his phone.
constexpr std::string_view ON_THE_PHONE = R"(
  <node id="0" person="orrin" animation="Phone"><text>Mags? Mags, can you hear me?</text><choiceDelayed link="1"/></node>
  <node id="1" person="orrin" animation="Happy"><text>She can hear me!</text></node>)";

// Paths from the dialogs down to the item of each side; the tests add "/Bubble", "/Name" or
// "/Choices/" to reach its parts.
constexpr std::string_view LEFT_ITEM = "Dialogs/Holder/DialogLogbook/Chat/Content/Left/LogbookItemLeft";
constexpr std::string_view RIGHT_ITEM = "Dialogs/Holder/DialogLogbook/Chat/Content/Right/LogbookItemRight";

// Null while the logbook is closed or nobody speaks on that side. The tests wait on this to see
// speakers come and go, and ask again after each change instead of keeping an old item.
LogbookItem* Speaker(bool right) {
    DialogLogbook* logbook = OpenDialog<DialogLogbook>();
    return logbook ? (right ? logbook->ItemRight() : logbook->ItemLeft()) : nullptr;
}

/// The characters of the speaker's line that are on screen.
int Shown(const LogbookItem& item) {
    const auto* label = item.GetNode().FindChild("Bubble/Text")->GetComponent<engine::Label>();
    return label->MaxVisibleCharacters();
}

// Starts the player with the story, unlocks its task and waits for the logbook. A failed
// ASSERT_TRUE leaves only this helper, not the test that called it, so a test that goes on to use
// a speaker first asserts that there is one.
void Play(Player& player, std::string_view nodes, std::string_view before = {}) {
    testing::StartWithQuests(player, Story(nodes, before));
    Quests().UnlockTask("talk", "hello", false, false);
    ASSERT_TRUE(player.WaitUntil([] { return OpenDialog<DialogLogbook>() != nullptr; }, 5, "the logbook to open"));
}

TEST(PlayingTheLogbook, ADialogueTypesOutIsReadByTapsOffersItsAnswersAndCloses) {
    Player player;
    Play(player, MEETING);
    ASSERT_TRUE(player.WaitUntil([] { return Speaker(false) != nullptr; }, 2, "Orrin to speak"));
    LogbookItem& orrin = *Speaker(false);
    EXPECT_EQ(player.TextOf(std::string(LEFT_ITEM) + "/Name"), "Orrin");
    // "Oh." is the first of two texts in the node, so once typed it waits for the next text. A
    // node's last text waits for a choice or for the next node instead.
    ASSERT_TRUE(player.WaitUntil([&] { return orrin.State() == State::WAITING_NEXT_TEXT; }, 3, "the first line"));

    // A tap shows the next line, which types out; a tap while it types shows it whole and goes on by itself.
    player.Tap(std::string(LEFT_ITEM) + "/Bubble");
    ASSERT_EQ(orrin.TextIndex(), 1);
    player.Seconds(0.2);
    EXPECT_EQ(orrin.State(), State::TYPING);
    EXPECT_GT(Shown(orrin), 0);
    // The line has 28 characters, so fewer than 20 after 0.2 seconds means that it is still well
    // short of its end.
    EXPECT_LT(Shown(orrin), 20) << "the line types out, it does not appear at once";
    player.Tap(std::string(LEFT_ITEM) + "/Bubble");
    // Node 0 ends in a delayed choice, so after the tap that completes the line no further tap is
    // needed to reach Virer.
    ASSERT_TRUE(player.WaitUntil([] { return Speaker(true) != nullptr; }, 1, "Virer to answer"));
    LogbookItem& virer = *Speaker(true);
    EXPECT_EQ(player.TextOf(std::string(RIGHT_ITEM) + "/Name"), "Virer");

    // The last line of her node offers two answers; picking one pays the node's coins into the header first.
    ASSERT_TRUE(player.WaitUntil([&] { return virer.State() == State::WAITING_CHOICE; }, 5, "the answers"));
    ASSERT_EQ(virer.Choices().size(), 2u);
    player.Seconds(1.5);
    // The list runs against the order of the file: "Sorry!", written first, is at index 1. The
    // path is built from the node's own name, and the text is checked before the tap to be sure of
    // the right answer.
    const std::string answer = std::string(RIGHT_ITEM) + "/Choices/" + virer.Choices()[1]->GetNode().Name();
    EXPECT_EQ(player.TextOf(answer), "Sorry!");
    player.Tap(answer);
    // Both sides are asked at once: Orrin has to be there and Virer gone, so an item of hers that
    // lingers does not pass for the reply. The four seconds leave room for the coins that are paid
    // first.
    ASSERT_TRUE(
        player.WaitUntil([] { return Speaker(false) != nullptr && Speaker(true) == nullptr; }, 4, "Orrin's reply"));

    // His last line links nowhere: it waits for a tap, which ends the dialogue.
    LogbookItem& reply = *Speaker(false);
    ASSERT_TRUE(player.WaitUntil([&] { return reply.State() == State::WAITING_NEXT_NODE; }, 4, "the last line"));
    // Longer than the delay of 1 that a delayed choice has by default, so a line that went on by
    // itself would be caught here.
    player.Seconds(2);
    EXPECT_TRUE(OpenDialog<DialogLogbook>()) << "the last line stays until the player has read it";
    player.Tap(std::string(LEFT_ITEM) + "/Bubble");
    EXPECT_TRUE(player.WaitUntil(testing::NoDialogs, 2, "the logbook to close"));
    EXPECT_TRUE(player.WaitUntil([] { return Quests().GetTask("talk", "hello")->GetState() == TaskState::COMPLETED; },
                                 2, "the story's task to complete"));
}

TEST(PlayingTheLogbook, APersonShowsTheirPictureAndTheArrowToGoOnLeavesWhenAnswersAreOffered) {
    Player player;
    Play(player, QUESTION);
    ASSERT_TRUE(player.WaitUntil([] { return Speaker(false) != nullptr; }, 2, "the first line"));
    LogbookItem& item = *Speaker(false);
    // The file says only "orrin_happy"; the sprite found for it carries its folder in its name as
    // well.
    const auto* face = player.Find(std::string(LEFT_ITEM) + "/Face/Window/Picture")->GetComponent<engine::Image>();
    ASSERT_TRUE(face && face->GetSprite());
    EXPECT_EQ(face->GetSprite()->name, "characters/orrin_happy") << "the person's own picture, not a blank";

    const auto* arrow =
        player.Find(std::string(LEFT_ITEM) + "/Bubble/MorePlace/More")->GetComponent<engine::StateMachine>();
    // Lets 0.3 seconds pass before it looks, so that the arrow's machine has changed state. Each
    // call therefore moves the game on.
    const auto arrowShown = [&] {
        player.Seconds(0.3);
        return arrow->CurrentState().IsName("SHOWN");
    };
    // Two turns for three lines: the first two wait for a tap, while the third is the node's last
    // and offers the answers.
    for (int line = 0; line < 2; ++line) {
        ASSERT_TRUE(player.WaitUntil([&] { return item.State() == State::WAITING_NEXT_TEXT; }, 4, "a line read"));
        EXPECT_TRUE(arrowShown()) << "a line that waits for a tap shows the arrow";
        player.Tap(std::string(LEFT_ITEM) + "/Bubble");
    }
    ASSERT_TRUE(player.WaitUntil([&] { return item.State() == State::WAITING_CHOICE; }, 4, "the answers"));
    EXPECT_FALSE(arrowShown()) << "answers are offered: there is no going on without one";
}

// Searches the node itself and then everything below it, depth first, and gives the first match or
// null. It needs only a name, where FindChild is given a path, so it finds a lid however deep in
// the skeleton it hangs.
const engine::Node* FindByName(const engine::Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (const engine::Node* found = FindByName(*child, name)) return found;
    return nullptr;
}

/// Where the speaker's eyes stand in the stage camera's picture, 0 to 1 across and up.
glm::vec2 FaceInPicture() {
    for (const engine::Camera* camera : engine::Camera::All()) {
        // Climbs from the camera to the stage it belongs to. A camera with no such node above it
        // ends at null and is passed over, as is one on a stage that is switched off.
        const engine::Node* stage = &camera->GetNode();
        while (stage && stage->Name() != "LogbookStage") stage = stage->Parent();
        if (!stage || !stage->ActiveInHierarchy()) continue;
        const auto* speaker = stage->GetComponentInChildren<ChatCharacter>();
        const engine::Node* left = speaker ? FindByName(speaker->GetNode(), "Lid_L") : nullptr;
        const engine::Node* right = speaker ? FindByName(speaker->GetNode(), "Lid_R") : nullptr;
        // A stage without a speaker, or with one lacking either lid, is passed over, and the next
        // camera is tried.
        if (!left || !right) continue;
        // The point halfway between the lids stands for the face. In the result (0.5, 0.5) is the
        // middle of the picture, and the depth is dropped.
        return glm::vec2(camera->WorldToViewportPoint((left->Position() + right->Position()) / 2.0f));
    }
    // Marks the test as failed without ending it; the (0, 0) returned also lies outside both
    // ranges the test allows.
    ADD_FAILURE() << "no speaker stands on a stage";
    return {};
}

TEST(PlayingTheLogbook, TheStagesCameraKeepsTheSpeakersFaceInTheMiddleWhateverHisPose) {
    Player player;
    // He takes his phone out before he speaks into it.
    Play(player, ON_THE_PHONE, R"(<effect type="CHARACTER_LOOK" content='{"propId":"phone"}'/>)");
    // The poses follow the order of the nodes: the tap at the end of each turn moves the dialogue
    // on to the next.
    for (const char* pose : {"Phone", "Happy"}) {
        SCOPED_TRACE(pose);
        ASSERT_TRUE(player.WaitUntil(
            [] { return Speaker(false) && Speaker(false)->State() == State::WAITING_NEXT_NODE; }, 5, "the line read"));
        player.Seconds(1);
        // Both poses must put the face between 0.46 and 0.54 across and the eyes between 0.5 and
        // 0.6 up, though Orrin bends to his phone in the first. A camera fixed on one spot would
        // not follow him.
        const glm::vec2 face = FaceInPicture();
        EXPECT_NEAR(face.x, 0.5f, 0.04f) << "the face stands in the middle";
        EXPECT_NEAR(face.y, 0.55f, 0.05f) << "the eyes a little above the middle";
        player.Tap(std::string(LEFT_ITEM) + "/Bubble");
    }
}

TEST(PlayingTheLogbook, AnAnswerWithAStoryObjectForItsIconShowsAPhotographOfIt) {
    // Drawing is switched on because the share of the photograph that is filled is measured below.
    Player player{testing::PlayerOptions{.draw = true}};
    Play(player, R"(<node id="0" person="virer"><text>Which one is for me?</text>
      <choice><icon type="PREFAB" viewRotation="25,-30,0"><model prefab="camp_present"/></icon>The parcel.</choice>
      <choice>Neither.</choice></node>)");
    ASSERT_TRUE(player.WaitUntil([] { return Speaker(true) != nullptr; }, 2, "Virer to speak"));
    LogbookItem& virer = *Speaker(true);
    ASSERT_TRUE(player.WaitUntil([&] { return virer.State() == State::WAITING_CHOICE; }, 5, "the answers"));
    ASSERT_EQ(virer.Choices().size(), 2u);
    for (const auto& choice : virer.Choices()) {
        // The answers are told apart by their data, not by their place in the list, and Data is
        // checked for null before its icon is asked for.
        const bool parcel = choice->Data() && choice->Data()->icon.has_value();
        SCOPED_TRACE(parcel ? "the parcel" : "neither");
        EXPECT_EQ(choice->GetNode().FindChild("Face/Icon")->ActiveSelf(), parcel);
        if (!parcel) {
            // An answer without an icon has its picture's place switched off and takes no
            // photograph.
            EXPECT_FALSE(choice->Photograph());
            continue;
        }
        // More than a tenth of the photograph must be drawn on; an empty one would pass the checks
        // for the sprite and its texture alone.
        EXPECT_GT(testing::DrawnShare(choice->Photograph()), 0.1f) << "the parcel fills its picture";
        const auto* picture = choice->GetNode().FindChild("Face/Icon/Picture")->GetComponent<engine::Image>();
        ASSERT_TRUE(picture->GetSprite());
        // The picture shows the photograph's own texture, not a copy, so the photograph has to
        // last as long as the answer shows it.
        EXPECT_EQ(picture->GetSprite()->texture, choice->Photograph()->ColorTexture());
    }
}

TEST(PlayingTheLogbook, ADialogueWhoseDataGoesWrongStillEnds) {
    // Three ways to go wrong: a link to a node 7 that does not exist, a speaker without a side,
    // and two nodes with neither speaker nor text that link to each other in a circle.
    const std::string_view broken[] = {
        R"(<node id="0" person="orrin"><text>Where next?</text><choiceDelayed link="7"/></node>)",
        R"(<node id="0" person="nobody"><text>Who said that?</text></node>)",
        R"(<node id="0"><choiceDelayed link="1"/></node><node id="1"><choiceDelayed link="0"/></node>)",
    };
    for (std::string_view nodes : broken) {
        SCOPED_TRACE(nodes);
        // Made anew in each turn, so that a story that went wrong leaves nothing behind for the
        // next.
        Player player;
        Play(player, nodes);
        // At most five rounds of 1.5 seconds and then three more seconds: a dialogue has about ten
        // seconds to end.
        for (int tap = 0; tap < 5 && !testing::NoDialogs(); ++tap) {
            player.Seconds(1.5);
            // Only a speaker on the left has this bubble to tap; without one the round just lets
            // time pass, and the dialogue has to end by itself.
            if (Speaker(false)) player.Tap(std::string(LEFT_ITEM) + "/Bubble");
        }
        EXPECT_TRUE(player.WaitUntil(testing::NoDialogs, 3, "the logbook to close"));
    }
}

} // namespace
} // namespace brindlemoor
