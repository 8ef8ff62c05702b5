/*
 * Loads one XML text into a QuestManager and checks the people, quests, tasks, effects, story
 * nodes and book entries that come of it. The fixture loads the text afresh for each of its tests,
 * which then only look at the result. Well-formed entries stand beside odd ones in the text, so
 * that the tests can pin which default an odd value falls back to and which entries are dropped.
 * The last test works without the fixture, since it loads bad texts over a good one in the same
 * manager.
 */
#include <gtest/gtest.h>

#include "quests/quests/QuestManager.h"

namespace brindlemoor {
namespace {

// The spelling here is part of the tests: "True" beside "true", "complete" beside "COMPLETE",
// spaces around "Hello" and "1,2,3", a rotation of two numbers and an offset of letters. Tidying
// the case or the spacing changes what the checks below find.
constexpr std::string_view FILE_TEXT = R"(<main>
  <people>
    <person id="orrin" type="left"><name numberId="1001">Orrin</name><image prefab="true">ChatOrrin</image></person>
    <person id="virer" type="RIGHT"><image prefab="True">virer_face</image></person>
    <person type="LEFT"><name>Nobody</name></person>
    <person id="orrin" type="RIGHT"><name>Second Orrin</name></person>
  </people>
  <quests>
    <quest id="camp" name="The camp" slot="camp" slotCharacter="camp_stand">
      <tasks>
        <task id="tent" cost="2" autoComplete="true" inBook="true" groupId="g" areaId="a" progressId="p">
          <model id="bag" prefab="camp_backpack" animate="false">
            <action type="position" id="x"> 1,2,3 </action>
          </model>
          <model id="tent" prefab="camp_tent"/>
          <effects><effect type="UNLOCK" taskId="fire" delay="1.5"/></effects>
          <effects trigger="COMPLETE"><effect type="pan_to_slot"/></effects>
          <effects trigger="complete"><effect type="DELAY"/></effects>
          <effects trigger="ACTIVATE"><effect type="17" target="3"/></effects>
          <effects trigger="START"><effect type="NOT_A_TYPE" appendToEnd="TRUE" skippable=""/></effects>
          <effects trigger="CLICK">
            <effect type="STORY" questId="other">
              <node id="0" person="orrin" animation="Happy">
                <text numberId="1234">  Hello  </text>
                <data>{"hatId":"sun_hat"}</data>
                <choiceDelayed/>
                <action type="reward" resource="COIN" amount="5"/>
                <action type="INVENTORY" inventory="hat" content="sun_hat" amount="1" resource="COIN"/>
                <action type="NONE"/>
                <action type="SHOUT"/>
              </node>
              <node person="stranger">
                <choice link="4">Pick me<icon type="PREFAB"><model prefab="flag" scale="2,2,2">flagtext</model></icon></choice>
                <choice numberId="7">No link</choice>
                <action type="NONE"/>
              </node>
            </effect>
          </effects>
          <conditions><condition type="COMPLETED" taskId="fire"/></conditions>
          <conditions><condition type="LEVEL_COMPLETED" questId="q" content="4"/></conditions>
        </task>
        <task id="fire" inBook="" duration="300">
          <book>
            <title numberId="1400">The Camp</title>
            <icon type="IMAGE" content="pic" viewRotation="20,-30" viewOffset="1,2,3">
              <model prefab="m" rotation="0,90,0" offset="x,y,z"/>
            </icon>
          </book>
        </task>
        <task id="desk"><book><description>Build it</description></book></task>
      </tasks>
    </quest>
    <quest id="empty"><tasks/></quest>
  </quests>
</main>)";

class QuestXml : public ::testing::Test {
protected:
    // A failed load ends the test here, before Task follows a pointer to nothing.
    void SetUp() override { ASSERT_TRUE(manager.LoadXML(FILE_TEXT, "test")); }

    // Looks only in the quest "camp" and follows the pointer unchecked, so the id must be one of
    // its tasks.
    TaskData& Task(std::string_view id) { return *manager.GetTask("camp", id); }

    // The manager gets no model: reading the file has to work without a running game.
    QuestManager manager{nullptr};
};

// Four person elements leave two people: the one without an id is skipped, and the second "orrin"
// does not replace the first, whose name, number and side are checked below.
TEST_F(QuestXml, ReadsPersonsKeepingTheFirstOfAnIdAndSkippingThoseWithout) {
    ASSERT_EQ(manager.people.size(), 2u);
    // GetPerson takes the address of an id, so the ids need strings of their own to point to.
    const std::string orrin = "orrin", virer = "virer";
    const auto person = manager.GetPerson(&orrin);
    EXPECT_EQ(person->name.id, 1001);
    EXPECT_EQ(person->name.text, "Orrin");
    EXPECT_EQ(person->type, PersonData::Type::LEFT);
    EXPECT_EQ(person->template_, "ChatOrrin");
    // Only "true" exactly picks a template; the picture names none of the (empty) list.
    const auto second = manager.GetPerson(&virer);
    EXPECT_EQ(second->template_, "");
    EXPECT_EQ(second->image, "");
    // Virer has no name element, which gives this fallback rather than an empty name.
    EXPECT_EQ(second->name.text, "Unknown");
}

TEST_F(QuestXml, ReadsTasksWithTheirDefaultsAndFlags) {
    const QuestData& quest = *manager.GetQuest("camp");
    EXPECT_EQ(quest.slotCharacterId, "camp_stand");
    ASSERT_EQ(quest.tasks->size(), 3u);
    const TaskData& tent = Task("tent");
    EXPECT_EQ(tent.cost, 2);
    // The file gives "tent" no such value, so this 300 is a default. The 300 of "fire" further
    // down is read from its duration attribute.
    EXPECT_EQ(tent.costTime, 300);
    EXPECT_FALSE(tent.inBook) << "an auto-complete task is never in the book";
    EXPECT_FALSE(Task("fire").inBook) << "a present but empty flag is false";
    // "desk" has no inBook attribute at all, and a missing flag counts as true here.
    EXPECT_TRUE(Task("desk").inBook);
    EXPECT_EQ(Task("fire").duration, 300);
    EXPECT_EQ(tent.GetState(), TaskState::LOCKED);
    // The task points back at the very quest object the manager holds, hence the comparison of
    // addresses.
    EXPECT_EQ(tent.quest, &quest);

    ASSERT_EQ(tent.models.size(), 2u);
    EXPECT_FALSE(tent.models[0].animate);
    ASSERT_TRUE(tent.models[0].actions);
    EXPECT_EQ(tent.models[0].actions->front().type, TaskData::Model::Action::Type::POSITION);
    // The spaces around the value are trimmed, and it stays text: the numbers are not parsed at
    // this stage.
    EXPECT_EQ(tent.models[0].actions->front().value, "1,2,3");
    EXPECT_FALSE(tent.models[1].actions) << "no action children, no list";

    ASSERT_EQ(tent.conditions.size(), 2u) << "several conditions groups are taken together";
    // The first condition names no quest and takes the one its task belongs to; the second keeps
    // the "q" it names.
    EXPECT_EQ(tent.conditions[0].questId, "camp");
    EXPECT_EQ(tent.conditions[1].questId, "q");
    EXPECT_EQ(tent.conditions[1].type, ConditionData::Type::LEVEL_COMPLETED);
    EXPECT_FALSE(manager.GetQuest("empty")->tasks) << "a quest with an empty tasks element is kept, without tasks";
}

TEST_F(QuestXml, SortsEffectsByTriggerAndDropsUnknownTriggers) {
    const TaskData& tent = Task("tent");
    ASSERT_EQ(tent.effects.size(), 2u) << "no trigger and COMPLETE land together; 'complete' is dropped";
    EXPECT_EQ(tent.effects[0].type, EffectData::Type::UNLOCK);
    EXPECT_EQ(tent.effects[0].questId, "camp");
    EXPECT_FLOAT_EQ(tent.effects[0].delay, 1.5f);
    EXPECT_TRUE(tent.effects[0].wait);
    // The file writes this type in small letters and it is still recognised, while a trigger in
    // small letters drops its whole group. The order is that of the file: the group without a
    // trigger first, then COMPLETE.
    EXPECT_EQ(tent.effects[1].type, EffectData::Type::PAN_TO_SLOT);
    ASSERT_EQ(tent.effectsActivate.size(), 1u);
    EXPECT_EQ(tent.effectsActivate[0].type, EffectData::Type::PLAY_GAME) << "a number names the member";
    ASSERT_EQ(tent.effectsStart.size(), 1u);
    // An unknown type keeps its place in the list as NONE, unlike an unknown trigger, so the
    // effect's other flags can still be read.
    EXPECT_EQ(tent.effectsStart[0].type, EffectData::Type::NONE);
    EXPECT_TRUE(tent.effectsStart[0].appendToEnd);
    EXPECT_FALSE(tent.effectsStart[0].skippable);
    EXPECT_FALSE(tent.effects[0].storyNodes) << "no node children, no list";
}

TEST_F(QuestXml, ReadsStoryNodes) {
    const EffectData& story = Task("tent").effectsClick.at(0);
    EXPECT_EQ(story.questId, "other");
    ASSERT_TRUE(story.storyNodes);
    ASSERT_EQ(story.storyNodes->size(), 2u);
    const Node& first = (*story.storyNodes)[0];
    EXPECT_EQ(first.id, 0);
    ASSERT_TRUE(first.person);
    EXPECT_EQ(first.person->id, "orrin");
    EXPECT_EQ(first.personAnimation, "Happy");
    ASSERT_EQ(first.texts.size(), 1u);
    // The line is kept twice: trimmed in text, and with its spaces as written in l10n.
    EXPECT_EQ(first.texts[0].text, "Hello");
    EXPECT_EQ(first.texts[0].l10n.id, 1234);
    EXPECT_EQ(first.texts[0].l10n.text, "  Hello  ");
    EXPECT_EQ(first.data, R"({"hatId":"sun_hat"})");
    ASSERT_TRUE(first.choiceDelay);
    // A bare choiceDelayed still makes a delayed choice, with the defaults: -1 for no link, and a
    // delay of 1.
    EXPECT_EQ(first.choiceDelay->linkNode, -1);
    EXPECT_FLOAT_EQ(first.choiceDelay->delay, 1.0f);
    EXPECT_FALSE(first.choices);
    // Of the four actions the reward and the inventory one remain. "reward" in small letters
    // counts.
    ASSERT_EQ(first.actions->size(), 2u) << "NONE and unknown actions are dropped";
    EXPECT_EQ((*first.actions)[0].reward.type, ResourceType::COIN);
    EXPECT_EQ((*first.actions)[0].reward.amount, 5);
    EXPECT_EQ((*first.actions)[1].inventory.type, InventoryItem::Type::HAT);
    EXPECT_EQ((*first.actions)[1].inventory.content, "sun_hat");
    EXPECT_EQ((*first.actions)[1].reward.type, ResourceType::NONE) << "an inventory action reads no resource";

    const Node& second = (*story.storyNodes)[1];
    // A node without an id gets -1, so the 0 of the first node is truly read from the file.
    EXPECT_EQ(second.id, -1);
    EXPECT_FALSE(second.person) << "an unknown person is none";
    EXPECT_TRUE(second.texts.empty());
    // The list's presence and its content differ: this node has an action element, so the list
    // exists though its one NONE is dropped, while the first node has no choice element and so no
    // list of choices.
    ASSERT_TRUE(second.actions);
    EXPECT_TRUE(second.actions->empty()) << "an action element alone makes the list";
    ASSERT_EQ(second.choices->size(), 2u);
    EXPECT_EQ((*second.choices)[0].linkNode, 4);
    EXPECT_EQ((*second.choices)[0].l10n.text, "Pick meflagtext") << "the whole text, the icon's included";
    ASSERT_TRUE((*second.choices)[0].icon);
    EXPECT_EQ((*second.choices)[0].icon->models->front().scale, glm::vec3(2));
    EXPECT_EQ((*second.choices)[1].linkNode, -1);
}

TEST_F(QuestXml, ReadsBookEntriesAndTakesDefaultsForBadVectors) {
    const TaskData::BookData& book = Task("fire").bookData;
    EXPECT_EQ(book.titlel10n.id, 1400);
    EXPECT_EQ(book.buttonl10n.text, "Complete") << "a book without a button gets the fallback";
    ASSERT_TRUE(book.icon);
    EXPECT_EQ(book.icon->type, BookIcon::Type::IMAGE);
    // A vector takes three numbers or its default: "20,-30" falls back to zero as a whole, without
    // keeping the 20.
    EXPECT_EQ(book.icon->viewRotation, glm::vec3(0)) << "two numbers are no vector";
    EXPECT_EQ(book.icon->viewOffset, glm::vec3(1, 2, 3));
    const BookIcon::Model& model = book.icon->models->front();
    // "x,y,z" has three parts but no numbers and also gives zero. The scale, which the file leaves
    // out, defaults to one, so the model keeps its size.
    EXPECT_EQ(model.offset, glm::vec3(0));
    EXPECT_EQ(model.scale, glm::vec3(1));
    // The angles "0,90,0" are stored as a rotation, whose whole turn is therefore 90 degrees; the
    // margin allows for rounding.
    EXPECT_NEAR(glm::angle(model.rotation), glm::radians(90.0f), 1e-4);
    EXPECT_TRUE(Task("tent").bookData.buttonl10n.IsDefault()) << "no book, no button text";
    EXPECT_FALSE(Task("desk").bookData.icon);
}

TEST(QuestXmlFailures, AMalformedFileFailsTheLoadAndLeavesNothing) {
    QuestManager manager{nullptr};
    // The good load comes first so that the failing one has people and quests to clear; an empty
    // manager alone would prove nothing.
    ASSERT_TRUE(manager.LoadXML(FILE_TEXT, "test"));
    // The second text breaks off with its elements open, and the third is well formed but has
    // another root than main. Both count as failures, not as a file without quests.
    for (const std::string_view text : {"", "<main><quests>", "<other/>"}) {
        EXPECT_FALSE(manager.LoadXML(text, "broken")) << text;
        EXPECT_TRUE(manager.Quests().empty());
        EXPECT_TRUE(manager.people.empty());
    }
}

} // namespace
} // namespace brindlemoor
