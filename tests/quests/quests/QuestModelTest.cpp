// The models of the quests on the map: each holds the world's buttons back while it appears, and hands them back
// when it has appeared or is taken away first; its task places and turns it. A model may drive a character of the
// world: the task's actions set the character's state machine, a story's trigger sets it going, and the story
// waits for the animation event that the character's clip reports; a character that a newer model has taken stays
// with it when the older one goes.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/Model.h"
#include "app/ShellFixture.h"
#include "engine/animation/StateMachine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/DebugLine.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/PoolerPart.h"
#include "quests/CanyonQuests.h"
#include "quests/quests/ModelChangeEffect.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestModel.h"
#include "world/agents/AgentAnimal.h"
#include "world/agents/AgentBase.h"
#include "world/map/Slot.h"
#include "world/map/World.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {
namespace {

using testing::Shell;

/// A bell that swings when rung and reports "rung" a second and a half in, then rests.
const std::vector<std::pair<std::string, std::string>> BELL_FILES = {
    {"statemachines/test/Bell.xml", R"(<StateMachine>
  <Bool name="Lit"/>
  <Float name="Swing"/>
  <Trigger name="Ring"/>
  <Layer name="Base" default="Still">
    <State name="Still"/>
    <State name="Rest"/>
    <State name="Ring" clip="clips/test/BellRing.xml"/>
    <Transition from="*" to="Ring"><If parameter="Ring"/></Transition>
    <Transition from="Ring" to="Rest" exitTime="1"/>
  </Layer>
</StateMachine>)"},
    {"clips/test/BellRing.xml",
     R"(<Clip name="ring" length="2"><Event t="1.5" call="OnAnimatorEvent" text="rung"/></Clip>)"},
    // A model that carries its own bell.
    {"templates/test/bell_tower.xml", R"(<Template name="bell_tower">
  <QuestModel agent="@Bell:AgentGeneric"/>
  <Node name="Bell">
    <StateMachine definition="statemachines/test/Bell.xml"/>
    <AgentGeneric animator="@Bell:StateMachine"/>
  </Node>
</Template>)"},
    // Models that ring whatever bell stands in the world.
    {"templates/test/bell_ringer.xml",
     R"(<Template name="bell_ringer"><QuestModel agentReference="AgentGeneric"/></Template>)"},
    {"templates/test/bell_ringer_late.xml",
     R"(<Template name="bell_ringer_late"><QuestModel agentReference="AgentGeneric"/></Template>)"},
    {"templates/test/goat_keeper.xml",
     R"(<Template name="goat_keeper"><QuestModel agentReference="AgentAnimal"/></Template>)"},
    {"templates/test/goat.xml", R"(<Template name="goat">
  <NavMeshAgent/>
  <AgentAnimal agent="@.:NavMeshAgent" minimumDistance="0"/>
</Template>)"},
    // One whose makers watch where it goes.
    {"templates/test/goat_watched.xml", R"(<Template name="goat_watched">
  <NavMeshAgent/>
  <AgentAnimal agent="@.:NavMeshAgent" minimumDistance="0" drawDebug="true"/>
</Template>)"},
    // Stone heaps that dissolve when they go: one names the mesh it dissolves from, the other names none.
    {"templates/test/cairn.xml", R"(<Template name="cairn">
  <QuestModel hideType="DISSOLVE" modelChangeEmitters="@Stone:MeshRenderer"/>
  <Node name="Stone"><MeshRenderer/></Node>
</Template>)"},
    {"templates/test/cairn_unlisted.xml", R"(<Template name="cairn_unlisted">
  <QuestModel hideType="DISSOLVE"/>
  <Node name="Stone"><MeshRenderer/></Node>
</Template>)"},
    // The world's own bell, for those.
    {"templates/test/bell.xml", R"(<Template name="bell">
  <StateMachine definition="statemachines/test/Bell.xml"/>
  <AgentGeneric animator="@.:StateMachine"/>
</Template>)"},
};

/// A story of the bell quest at the camp: the world opens on its task "wait", which leads on to the first of
/// `tasks` when it completes.
std::string Story(std::string_view tasks, std::string_view first) {
    return testing::QuestFile("bell", "wait",
                              fmt::format(R"(  <quest id="bell" slot="camp">
    <tasks>
      <task id="wait"><effects><effect type="UNLOCK" taskId="{}"/></effects></task>
{}
    </tasks>
  </quest>)",
                                          first, tasks));
}

/// A task that waits on the tower's bell before it unlocks the next: `model` is the tower's element and `before`
/// the step that comes ahead of the wait.
std::string TowerTask(std::string_view model, std::string_view before) {
    return fmt::format(R"(
  <task id="ring">
    {}
    <effects>
      {}
      <effect type="MODEL_WAIT_EVENT" target="tower" content="rung"/>
      <effect type="UNLOCK" taskId="after"/>
    </effects>
  </task>
  <task id="after"/>
)",
                       model, before);
}

/// The story rings the tower's bell and waits for it.
const std::string TOWER_STORY = TowerTask(R"(<model id="tower" prefab="bell_tower">
      <action type="ANIMATOR_BOOL" id="Lit">TRUE</action>
      <action type="ANIMATOR_FLOAT" id="Swing">0.5</action>
      <action type="ANIMATOR_STATE" id="Still">Rest</action>
    </model>)",
                                          R"(<effect type="MODEL_TRIGGER" target="tower" content="Ring"/>)");

/// The tower is taken away before the story waits on its bell, which nothing rings.
const std::string FALLEN_TOWER_STORY =
    TowerTask(R"(<model id="tower" prefab="bell_tower"/>)", R"(<effect type="MODELS_CHANGE" target="after"/>)");

constexpr std::string_view RINGER_STORY = R"(
  <task id="ring">
    <model id="ringer" prefab="bell_ringer"/>
    <effects><effect type="UNLOCK" taskId="again"/></effects>
  </task>
  <task id="again">
    <model id="ringer" prefab="bell_ringer_late"/>
    <effects>
      <effect type="MODEL_TRIGGER" target="ringer" content="Ring"/>
      <effect type="MODEL_WAIT_EVENT" target="ringer" content="rung"/>
      <effect type="UNLOCK" taskId="after"/>
    </effects>
  </task>
  <task id="after"/>
)";

constexpr std::string_view GOAT_STORY = R"(
  <task id="ring"><model id="keeper" prefab="goat_keeper"/></task>
)";

constexpr std::string_view CAMP_STORY = R"(
  <task id="tent">
    <model id="tent" prefab="camp_tent_bundle"><action type="ROTATION">0,90,0</action></model>
    <effects><effect type="UNLOCK" taskId="pack"/></effects>
  </task>
  <task id="pack">
    <model id="pack" prefab="camp_backpack"><action type="ROTATION"></action></model>
    <effects><effect type="UNLOCK" taskId="gone"/></effects>
  </task>
  <task id="gone"/>
)";

class QuestModelAgent : public ::testing::Test {
protected:
    QuestModelAgent(std::string_view tasks, std::string_view first) : file(Story(tasks, first), BELL_FILES) {}

    QuestManager& Quests() { return shell.GetModel().QuestManager(); }
    TaskData& Task(std::string_view id) { return *Quests().GetTask("bell", id); }
    QuestModel* Shown(std::string_view id) {
        Quest* view = World::Current()->GetQuest(Task("wait").quest);
        return view ? view->GetModel(id) : nullptr;
    }
    /// Opens the canyon on the task that waits before the bell's; the bell's models can be spawned from then on.
    void Open() {
        ASSERT_TRUE(shell.Boot());
        Settle();
        ASSERT_EQ(Task("wait").GetState(), TaskState::ACTIVE);
        auto* pools = Harrowfen::Utils::Pooler::Poolers()->front().Get();
        for (const char* name : {"test/bell_tower", "test/bell_ringer", "test/bell_ringer_late", "test/goat_keeper"})
            ASSERT_TRUE(pools->CreatePool(nullptr, name, 0, 0)) << name;
    }
    void Settle() {
        shell.RunUntil([this] { return !shell.GetModel().HasActions(); }, 600);
    }
    void Complete(std::string_view id) {
        Quests().CompleteTask(&Task(id), false);
        shell.Step();
    }
    /// Until the story's trigger has set the bell ringing.
    bool Rings(const AgentBase& bell) {
        return shell.RunUntil([&] { return bell.Animator()->CurrentState().IsName("Ring"); }, 100);
    }
    /// The bell rings a second and a half in. Until then the story waits on the model, which stays shown; the ring
    /// ends the wait while the model is still there to hear it, and only then does the story go on and the model
    /// leave with its task.
    void WaitsForTheRing(const engine::Ref<QuestModel>& ringer) {
        shell.RunSeconds(1);
        EXPECT_EQ(Task("after").GetState(), TaskState::LOCKED) << "the story waits for the ring";
        ASSERT_TRUE(ringer) << "the model stays while the story waits on it";
        EXPECT_TRUE(ringer->LastEvent().empty());
        ASSERT_TRUE(shell.RunUntil([&] { return !ringer || ringer->LastEvent() == "rung"; }, 60));
        EXPECT_TRUE(ringer) << "the model heard the ring before it went";
        EXPECT_EQ(Task("after").GetState(), TaskState::LOCKED);
        Settle();
        EXPECT_NE(Task("after").GetState(), TaskState::LOCKED) << "and goes on once the bell has rung";
        EXPECT_FALSE(ringer) << "the next task shows none of its models";
    }

    testing::CanyonQuests file;
    /// The world's story is the file's.
    Shell shell{true};
};

class TowerStory : public QuestModelAgent {
protected:
    TowerStory() : QuestModelAgent(TOWER_STORY, "ring") {}
};

class FallenTowerStory : public QuestModelAgent {
protected:
    FallenTowerStory() : QuestModelAgent(FALLEN_TOWER_STORY, "ring") {}
};

class RingerStory : public QuestModelAgent {
protected:
    RingerStory() : QuestModelAgent(RINGER_STORY, "ring") {}
};

class CampStory : public QuestModelAgent {
protected:
    CampStory() : QuestModelAgent(CAMP_STORY, "tent") {}
    /// Completes the task and runs the game until the next one is shown.
    void MoveOn(std::string_view from, std::string_view to) {
        Complete(from);
        ASSERT_TRUE(shell.RunUntil([&] { return Task(to).GetState() == TaskState::ACTIVE; }, 100)) << to;
        shell.Step(2);
    }
    static bool Cinematic() { return WorldUI::Current()->HasCinematics(); }
};

constexpr std::string_view CAIRN_STORY = R"(
  <task id="heaps">
    <model id="listed" prefab="cairn"/>
    <model id="unlisted" prefab="cairn_unlisted"/>
    <effects><effect type="UNLOCK" taskId="after"/></effects>
  </task>
  <task id="after"/>
)";

class CairnStory : public QuestModelAgent {
protected:
    CairnStory() : QuestModelAgent(CAIRN_STORY, "heaps") {}
};

class GoatStory : public QuestModelAgent {
protected:
    GoatStory() : QuestModelAgent(GOAT_STORY, "ring") {}
};

TEST_F(CampStory, EachModelHoldsTheButtonsBackWhileItAppearsAndOneTakenAwayFirstHandsThemBack) {
    Open();
    MoveOn("wait", "tent");
    EXPECT_TRUE(Cinematic()) << "the tent appears";
    const QuestModel* tent = Shown("tent");
    ASSERT_TRUE(tent);
    const glm::vec3 facing = tent->GetNode().LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1, 1e-4f) << "a quarter turn about the vertical";
    EXPECT_NEAR(facing.z, 0, 1e-4f);

    // The pack takes the tent's place before the tent has finished appearing.
    shell.RunSeconds(0.5);
    MoveOn("tent", "pack");
    const QuestModel* pack = Shown("pack");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->GetNode().LocalRotation(), glm::quat(1, 0, 0, 0)) << "an empty rotation turns nothing";
    shell.RunSeconds(0.8);
    EXPECT_TRUE(Cinematic()) << "the tent has gone, and the pack is still appearing";

    // And the pack too goes before it has appeared: nothing is appearing any more.
    MoveOn("pack", "gone");
    EXPECT_FALSE(Cinematic());
    shell.RunSeconds(1);
    EXPECT_TRUE(World::Current()->GetQuest(Task("gone").quest)->Models().empty());
}

TEST_F(CampStory, AModelThatHasAppearedHandsTheButtonsBack) {
    Open();
    MoveOn("wait", "tent");
    EXPECT_TRUE(Cinematic());
    shell.RunSeconds(1.2);
    EXPECT_TRUE(Cinematic()) << "a show lasts more than 1.1 seconds";
    shell.RunSeconds(1);
    EXPECT_FALSE(Cinematic());
}

TEST_F(TowerStory, TheTasksActionsSetTheBellAndTheStoryWaitsForItsClipToReportTheRing) {
    Open();
    Complete("wait");
    Settle();
    ASSERT_EQ(Task("ring").GetState(), TaskState::ACTIVE);
    const engine::Ref<QuestModel> tower(Shown("tower"));
    ASSERT_TRUE(tower && tower->Agent());
    AgentBase& bell = *tower->Agent();
    EXPECT_EQ(bell.ModelObject(), tower.Get());
    const engine::StateMachine& machine = *bell.Animator();
    EXPECT_TRUE(machine.GetBool("Lit"));
    EXPECT_FLOAT_EQ(machine.GetFloat("Swing"), 0.5f);
    EXPECT_TRUE(machine.CurrentState().IsName("Rest")) << "the state is the action's value, not its id";

    Complete("ring");
    ASSERT_TRUE(Rings(bell)) << "the story's trigger rings the bell";
    WaitsForTheRing(tower);
}

TEST_F(FallenTowerStory, AModelTakenAwayBeforeItsEventDoesNotHoldTheStory) {
    Open();
    Complete("wait");
    Settle();
    const engine::Ref<QuestModel> tower(Shown("tower"));
    ASSERT_TRUE(tower);
    Complete("ring");
    Settle();
    EXPECT_FALSE(tower);
    EXPECT_EQ(Task("after").GetState(), TaskState::ACTIVE) << "the wait ended with the tower";
}

TEST_F(RingerStory, ANewModelTakesTheWorldsBellAndTheOldOneLeavesItToIt) {
    Open();
    World& world = *World::Current();
    engine::Node* made = engine::Scenes::InstantiateTemplate("bell", &world.GetNode());
    ASSERT_TRUE(made);
    AgentBase& bell = *made->GetComponent<AgentBase>();

    Complete("wait");
    Settle();
    QuestModel* first = Shown("ringer");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Agent(), &bell) << "found in the world by its class";
    EXPECT_EQ(bell.ModelObject(), first);

    Complete("ring");
    Settle();
    const engine::Ref<QuestModel> second(Shown("ringer"));
    ASSERT_TRUE(second && second.Get() != first);
    EXPECT_EQ(bell.ModelObject(), second.Get()) << "the first ringer went, and left the bell to the second";
    Complete("again");
    ASSERT_TRUE(Rings(bell));
    WaitsForTheRing(second);
    EXPECT_EQ(bell.ModelObject(), nullptr) << "the second ringer let the bell go as it went";
}

TEST_F(GoatStory, AnAnimalThatAModelTakesWandersTheAreaOfTheQuestsSlot) {
    Open();
    engine::Node* made = engine::Scenes::InstantiateTemplate("goat", &World::Current()->GetNode());
    ASSERT_TRUE(made);
    AgentAnimal& goat = *made->GetComponent<AgentAnimal>();
    EXPECT_EQ(goat.Area(), nullptr) << "no model holds it yet";

    Complete("wait");
    Settle();
    ASSERT_EQ(goat.ModelObject(), Shown("keeper"));
    const Slot* camp = World::Current()->GetSlot("camp");
    ASSERT_TRUE(camp && !camp->areas().empty());
    EXPECT_EQ(goat.AreaName(), "default");
    ASSERT_TRUE(goat.Area());
    EXPECT_EQ(*goat.Area(), camp->areas().front().points) << "the camp's own area";
    for (int hop = 0; hop < 5; ++hop) {
        goat.GotoNextPoint(360);
        EXPECT_TRUE(AgentBase::ContainsPoint(goat.Area(), goat.RandomPoint()));
    }
}

// A slot without a "default" area gives the animal no point to start from: it starts at the origin, and chooses no
// area of its own.
TEST_F(GoatStory, AnAnimalWhoseSlotHasNoDefaultAreaStartsAtTheOrigin) {
    Open();
    Slot* camp = World::Current()->GetSlot("camp");
    ASSERT_TRUE(camp && !camp->Areas.empty());
    for (Area& area : camp->Areas) area.name = "meadow";
    const auto origin = engine::NavMesh::SamplePosition(glm::vec3(0), 5, engine::NavMesh::WALKABLE);
    ASSERT_TRUE(origin) << "the canyon's ground reaches the origin";
    engine::Node* made = engine::Scenes::InstantiateTemplate("goat", &World::Current()->GetNode());
    ASSERT_TRUE(made);
    made->SetPosition(camp->GetNode().Position());
    AgentAnimal& goat = *made->GetComponent<AgentAnimal>();
    Complete("wait");
    Settle();
    ASSERT_EQ(goat.ModelObject(), Shown("keeper"));
    EXPECT_EQ(goat.Area(), nullptr);
    EXPECT_LT(glm::distance(made->Position(), origin->position), 0.5f);
}

// With `drawDebug` set in its template, the animal shows in the world the outline of the area it picked its point in
// for ten seconds, and the way to its destination with a mark standing there for four.
TEST_F(GoatStory, AWatchedAnimalDrawsItsAreaAndItsWayForAWhile) {
    Open();
    engine::Node* made = engine::Scenes::InstantiateTemplate("goat_watched", &World::Current()->GetNode());
    ASSERT_TRUE(made);
    AgentAnimal& goat = *made->GetComponent<AgentAnimal>();
    Complete("wait");
    Settle();
    ASSERT_TRUE(goat.Area());
    const std::vector<glm::vec3> area = *goat.Area();
    const auto lines = [] { return engine::Scenes::FindObjectsOfType<engine::DebugLine>(); };
    ASSERT_TRUE(lines().empty());

    goat.GotoNextPoint(360);
    const auto drawn = lines();
    std::vector<std::pair<glm::vec3, glm::vec3>> outline, way;
    for (const engine::DebugLine* line : drawn) {
        const auto& points = line->GetNode().GetComponent<engine::LineRenderer>()->Points();
        ASSERT_EQ(points.size(), 2u);
        (line->Remaining() == 10 ? outline : way).emplace_back(points[0], points[1]);
    }
    ASSERT_EQ(outline.size(), area.size());
    for (std::size_t i = 0; i < area.size(); ++i)
        EXPECT_NE(std::find(outline.begin(), outline.end(), std::pair(area[i], area[(i + 1) % area.size()])),
                  outline.end())
            << "edge " << i;
    ASSERT_EQ(way.size(), 2u);
    const auto destination = engine::NavMesh::SamplePosition(goat.RandomPoint(), 5, engine::NavMesh::WALKABLE);
    ASSERT_TRUE(destination);
    EXPECT_EQ(way[0].first, made->Position()) << "from the animal";
    EXPECT_LT(glm::distance(way[0].second, destination->position), 1e-4f) << "to the ground where it goes";
    EXPECT_EQ(way[1].second - way[1].first, glm::vec3(0, 1, 0)) << "and a mark standing there";

    shell.RunSeconds(5);
    EXPECT_EQ(lines().size(), area.size()) << "the way has gone, the outline stays";
    shell.RunSeconds(6);
    EXPECT_TRUE(lines().empty());
}

TEST_F(CairnStory, ADissolveBurstsFromTheListedMeshesEvenWithoutAHolderAndWithoutAListGoesAtOnce) {
    Open();
    auto* pools = Harrowfen::Utils::Pooler::Poolers()->front().Get();
    for (const char* name : {"test/cairn", "test/cairn_unlisted"})
        ASSERT_TRUE(pools->CreatePool(nullptr, name, 0, 0)) << name;
    Complete("wait");
    Settle();
    const engine::Ref<QuestModel> listed(Shown("listed"));
    const engine::Ref<QuestModel> unlisted(Shown("unlisted"));
    ASSERT_TRUE(listed && unlisted);
    Complete("heaps");
    ASSERT_TRUE(shell.RunUntil([&] { return !unlisted; }, 200)) << "a heap that lists no mesh goes";
    EXPECT_TRUE(listed) << "while the one that lists its mesh dissolves";
    EXPECT_FALSE(engine::Scenes::FindObjectsOfType<ModelChangeEffect>().empty());
    ASSERT_TRUE(shell.RunUntil([&] { return !listed; }, 400)) << "and goes once its motes have";
}

} // namespace
} // namespace brindlemoor
