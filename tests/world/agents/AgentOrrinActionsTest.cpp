#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/animation/StateMachine.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "quests/book/OrrinOutfit.h"
#include "world/agents/AgentOrrin.h"

namespace brindlemoor {
namespace {

/// Orrin from his template, standing in an empty scene: no ground to walk on, which these cases do not need.
class AgentOrrinActions : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::resources::MountContent());
        engine::Scenes::Create("stage");
        engine::Node* made = engine::Scenes::InstantiateTemplate("AgentOrrin");
        ASSERT_TRUE(made);
        orrin = made->GetComponent<AgentOrrin>();
        machine = made->GetComponent<engine::StateMachine>();
        outfit = made->GetComponent<OrrinOutfit>();
        ASSERT_TRUE(orrin && machine && outfit);
        orrin->Init(false, 1);
        Steps(1);
    }

    AgentOrrin* orrin = nullptr;
    engine::StateMachine* machine = nullptr;
    OrrinOutfit* outfit = nullptr;
};

TEST_F(AgentOrrinActions, ActionsAreKnownByNameInAnyCaseAndLastUntilPlayedOut) {
    orrin->Action("WAVE");
    EXPECT_TRUE(orrin->HasTrigger("wave"));
    Steps(1);
    EXPECT_TRUE(machine->CurrentState().IsTag("actionWave") || machine->NextState().IsTag("actionWave"));
    Steps(40);
    EXPECT_FALSE(orrin->HasTrigger("Wave")) << "the wave lasts about two seconds";

    orrin->Action("jump");
    EXPECT_FALSE(orrin->HasTrigger("jump"));
    EXPECT_FALSE(machine->IsTriggerSet("actionWave"));
    orrin->Action("TakePhoto");
    EXPECT_TRUE(orrin->HasTrigger("takephoto"));
}

// The phone comes out for the photo in place of what he held, and what he held comes back after.
TEST_F(AgentOrrinActions, ThePhotoTakesThePhoneOutAndPutsItAway) {
    outfit->SetLook({.propId = "notebook"});
    orrin->TakePhoto();
    bool phone = false;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        phone = phone || outfit->CurrentLook().propId == "phone";
    }
    EXPECT_TRUE(phone);
    EXPECT_EQ(outfit->CurrentLook().propId, "notebook");
    EXPECT_TRUE(machine->GetBool("HasProp"));
}

// Two changes asked for before the first is put on: both are worn in the end.
TEST_F(AgentOrrinActions, TwoQuickChangesOfOutfitBothCount) {
    outfit->SetLook(Look::GetDefault());
    orrin->LookOverride({.hatId = "sun_hat"});
    orrin->LookOverride({.shoesId = "sandals"});
    EXPECT_EQ(orrin->TargetLook().hatId, "sun_hat");
    for (int i = 0; i < 30 && outfit->CurrentLook().shoesId != "sandals"; ++i) Steps(1);
    EXPECT_EQ(outfit->CurrentLook().hatId, "sun_hat");
    EXPECT_EQ(outfit->CurrentLook().shoesId, "sandals");
    EXPECT_EQ(outfit->CurrentLook().clothesId, "casual");
}

TEST_F(AgentOrrinActions, AWarpToNoNumberIsRefusedAndKeepsTheWalksHeading) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    orrin->MoveTo({1, 0, 1}, glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    EXPECT_FALSE(orrin->WarpTo({0, nan, 0}, glm::quat(1, 0, 0, 0)));
    const glm::vec3 heading = orrin->GetTargetRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(heading.x, 1, 1e-4f);
}

TEST_F(AgentOrrinActions, ComingBackFromALevelHeCheersAndTheLevelIsOver) {
    orrin->GameStart();
    orrin->Init(true, 1);
    EXPECT_TRUE(machine->CurrentState().IsName("PlayGameEnd"));
    EXPECT_FALSE(machine->GetBool("GamePlay"));
}

// With idle animations allowed he plays a variant now and then; in cinematic moments never.
TEST_F(AgentOrrinActions, IdleVariantsComeNowAndThenAndNeverWhileHeldBack) {
    const auto variants = [&](double seconds) {
        int seen = 0;
        bool inVariant = false;
        for (int i = 0; i < static_cast<int>(seconds / engine::testing::FRAME_SECONDS); ++i) {
            Steps(1);
            const bool now =
                machine->CurrentState().name.starts_with("Idle") && machine->CurrentState().name.size() == 5;
            if (now && !inVariant) ++seen;
            inVariant = now;
        }
        return seen;
    };
    EXPECT_GE(variants(120), 2);
    orrin->SetAllowIdleAnimations(false);
    Steps(80); // a variant under way plays out
    EXPECT_EQ(variants(120), 0);
}

// His eyes glance about as he stands, sliding their picture on his own eyes' material, which he lets go when he goes
// back to the pool and takes again when he comes out.
TEST_F(AgentOrrinActions, HisEyesGlanceAboutOnTheirOwnMaterial) {
    const std::shared_ptr<engine::Material> own = orrin->EyesMaterial();
    ASSERT_TRUE(own);
    const auto* eyes = orrin->GetNode().FindChild("Orrin/Eyes");
    ASSERT_TRUE(eyes);
    EXPECT_EQ(eyes->GetComponent<engine::Renderer>()->GetMaterial(), own);
    const auto shared = orrin->GetNode().GetComponent<engine::ModelInstance>()->GetModel()->Meshes();
    for (const auto& mesh : shared)
        for (const auto& part : mesh.parts) EXPECT_NE(part.material, own);

    std::set<std::pair<float, float>> glances;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        const engine::MaterialValue* picture = own->Values().Find(engine::MAIN_TEXTURE);
        ASSERT_TRUE(picture);
        EXPECT_EQ(glm::vec2(picture->scaleOffset.z, picture->scaleOffset.w), orrin->EyesOffset());
        EXPECT_LE(std::abs(orrin->EyesOffset().x), 0.15f + 1e-4f);
        glances.emplace(picture->scaleOffset.z, picture->scaleOffset.w);
    }
    EXPECT_GT(glances.size(), 20u) << "the eyes move";

    orrin->Destroy();
    EXPECT_FALSE(orrin->EyesMaterial());
    orrin->Init(false, 1);
    EXPECT_EQ(orrin->EyesMaterial(), own);
}

TEST_F(AgentOrrinActions, HeBlinksTenSecondsInAndNowAndThenAfter) {
    int blinks = 0;
    bool shut = false;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        if (orrin->Blinking() && !shut) ++blinks;
        shut = orrin->Blinking();
        if (i < 95) EXPECT_FALSE(shut) << "at " << i;
    }
    EXPECT_GE(blinks, 2);
}

} // namespace
} // namespace brindlemoor
