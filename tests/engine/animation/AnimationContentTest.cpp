/*
 * Checks that a template can name its clip and state machine by resource path and have them
 * working once it is instantiated. The three texts below refer to each other by path: the template
 * names the clip and the machine, and the machine names the same clip. The fixture packs them into
 * a zip, mounts it and points Content at the resources, so they are loaded the way the game loads
 * its own. The test then compares what both players hold and lets the machine turn the hand.
 */
#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/EngineFixture.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/system/ZipWriter.h"

namespace engine {
namespace {

using testing::EngineFixture;

// Turns the hand evenly from 0 to 90 degrees in one second, so an angle tells directly how much of
// the clip has played.
constexpr std::string_view WAVE = R"(<Clip wrap="loop">
  <Track path="Hand" channel="rotation"><Key t="0" v="0 0 0"/><Key t="1" v="0 0 90"/></Track>
</Clip>)";

constexpr std::string_view WAVER = R"(<StateMachine>
  <Layer><State name="Waving" clip="clips/test/Wave.xml"/></Layer>
</StateMachine>)";

constexpr std::string_view WAVING = R"(<Template name="Waving">
  <ClipPlayer clip="clips/test/Wave.xml" clips="clips/test/Wave.xml"/>
  <StateMachine definition="statemachines/test/Waver.xml" speed="0.5"/>
  <Node name="Hand"/>
</Template>)";

class AnimationContent : public EngineFixture {
protected:
    AnimationContent() {
        resources::MountPackage("animation-test.zip", engine::testing::MakeZip({
                                                          {"clips/test/Wave.xml", std::string(WAVE)},
                                                          {"statemachines/test/Waver.xml", std::string(WAVER)},
                                                          {"templates/test/Waving.xml", std::string(WAVING)},
                                                      }));
        Content::SetSource(Content::ResourcesSource());
        Steps(1); // the engine's first frame lasts no time
    }
    ~AnimationContent() override {
        // The templates read from the package are dropped before the package itself, so the next
        // test cannot meet them.
        Content::ForgetTemplates();
        resources::UnmountPackage("animation-test.zip");
    }

    Scene scene{"Content"};
};

TEST_F(AnimationContent, TemplatesNameClipsAndStateMachinesByResourcePath) {
    Node* waving = Scenes::InstantiateTemplate("Waving", &scene.AddRoot("Root"));
    ASSERT_TRUE(waving);
    auto* player = waving->GetComponent<ClipPlayer>();
    auto* machine = waving->GetComponent<StateMachine>();
    ASSERT_TRUE(player && machine);
    ASSERT_TRUE(player->DefaultClip());
    EXPECT_EQ(player->DefaultClip()->Name(), "Wave");
    EXPECT_EQ(player->StateCount(), 1u);    // named twice, added once
    EXPECT_TRUE(player->IsPlaying("Wave")); // played on its own when enabled
    ASSERT_TRUE(machine->Definition());
    // One clip, shared by everyone who names it.
    EXPECT_EQ(machine->Definition()->Layers()[0].states[0].motions[0].clip, player->DefaultClip());
    // Both components turn the same hand, so the clip player is stopped to leave the angle to the
    // machine alone. 22.5 degrees is a quarter of the clip, which at half speed takes five steps
    // of a tenth of a second.
    player->Stop();
    Steps(5);
    EXPECT_NEAR(waving->FindChild("Hand")->LocalEulerAngles().z, 22.5f, 1e-2f); // the machine at half speed
    EXPECT_EQ(machine->CurrentState().name, "Waving");
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
} // namespace engine
