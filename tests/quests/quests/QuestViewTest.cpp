// The story's objects at their places as a task gives way to the next: what the story mends away dissolves into
// motes from its own surfaces and then goes, and the finished repair arrives with a glow that fades.
#include <vector>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "quests/CanyonQuests.h"
#include "quests/quests/ModelChangeEffect.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/QuestModel.h"
#include "quests/quests/QuestModelShine.h"
#include "support/Player.h"
#include "world/map/Slot.h"
#include "world/map/World.h"

namespace brindlemoor {
namespace {

using testing::Player;

// Both bridge tasks name the same model id, "bridge", with different prefabs, so finishing the
// first swaps the object at one place. The UNLOCK effect of "broken" is the only link between
// them: completing "broken" is enough to bring "mended" in.
constexpr std::string_view FILE_TEXT = R"(<main><quests>
  <quest id="init"><tasks><task id="init" autoComplete="true"/><task id="start" autoComplete="true"/></tasks></quest>
  <quest id="bridge" slot="bridge">
    <tasks>
      <task id="broken"><model id="bridge" prefab="bridge_broken"/><effects><effect type="UNLOCK" taskId="mended"/></effects></task>
      <task id="mended"><model id="bridge" prefab="bridge_mended"/></task>
    </tasks>
  </quest>
</quests></main>)";

class Views : public ::testing::Test {
protected:
    // Puts the story at "broken" by setting its state by hand and then having the manager activate
    // what is ready. The world must be inited first, and the second of play that follows lets the
    // broken bridge stand before a test looks for it.
    void SetUp() override {
        ASSERT_TRUE(player.WaitUntil([] { return World::Current() && World::Current()->Inited(); }, 20, "the canyon"));
        Task("broken").SetState(TaskState::UNLOCKED);
        model().QuestManager().TryActivateTasks(true);
        player.Seconds(1);
    }

    Model& model() { return *Controller::Model(); }
    TaskData& Task(std::string_view id) { return *model().QuestManager().GetTask("bridge", id); }
    // Gives the first shown object made from that template, or null when there is none; the test
    // uses the null to tell that an object has gone. HasModel is asked first because the
    // template's name is read through the model.
    QuestModel* Shown(std::string_view templateName) {
        for (QuestModel* shown : engine::Scenes::FindObjectsOfType<QuestModel>())
            if (shown->HasModel() && shown->Model()->template_ == templateName) return shown;
        return nullptr;
    }
    static std::vector<ModelChangeEffect*> Bursts() { return engine::Scenes::FindObjectsOfType<ModelChangeEffect>(); }
    // The strongest channel of the added colour over the renderers below the object: (0.1, 0.3,
    // 0.2) on one and (0, 0, 0.05) on another give 0.3. Renderers without that value are passed
    // over, so 0 means either no added colour or a black one.
    static float Shine(const QuestModel& shown) {
        std::vector<engine::Renderer*> renderers;
        shown.GetNode().GetComponentsInChildren(renderers);
        float brightest = 0;
        for (const engine::Renderer* renderer : renderers)
            if (const auto value = renderer->Values().Color(QuestModelShine::ADD_COLOR))
                brightest = std::max({brightest, value->r, value->g, value->b});
        return brightest;
    }

    testing::CanyonQuests file{FILE_TEXT};
    Player player{{.story = true}};
};

TEST_F(Views, AMendedThingDissolvesTheBrokenOneAndArrivesGlowing) {
    QuestModel* broken = Shown("bridge_broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(Bursts().empty()) << "opening the world shows its objects as they stand";

    model().QuestManager().CompleteTask(&Task("broken"), false);
    ASSERT_TRUE(player.WaitUntil([&] { return Shown("bridge_mended") != nullptr; }, 3, "the mended bridge"));
    ASSERT_TRUE(player.WaitUntil([&] { return !Bursts().empty(); }, 1, "the broken bridge to dissolve"));
    // The burst exists before it has let out its motes; the count below needs this short while.
    player.Seconds(0.3);
    // The motes leave the broken bridge's own surfaces, where it stood.
    const glm::vec3 place = World::Current()->GetSlot("bridge")->GetNode().Position();
    std::size_t motes = 0;
    // The change may make several bursts, so their motes are summed, and each mote must lie within
    // 20 units of the slot.
    for (const ModelChangeEffect* burst : Bursts()) {
        const auto* particles = burst->GetNode().GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(particles);
        motes += particles->AliveCount();
        for (const auto& mote : particles->Particles()) EXPECT_LT(glm::distance(mote.position, place), 20);
    }
    EXPECT_GT(motes, 20u);

    QuestModel* mended = Shown("bridge_mended");
    ASSERT_TRUE(mended);
    // Seeing the glow above 0.1 first gives the zero at the end its meaning: it was lit and faded,
    // rather than never lit.
    ASSERT_TRUE(player.WaitUntil([&] { return Shine(*mended) > 0.1f; }, 3, "the mended bridge to glow"));
    player.Seconds(3.5);
    EXPECT_FALSE(Shown("bridge_broken")) << "the broken bridge has gone once its motes have";
    EXPECT_TRUE(Bursts().empty()) << "the bursts have gone back to their pool";
    EXPECT_EQ(Shine(*mended), 0) << "the glow has faded";
}

} // namespace
} // namespace brindlemoor
