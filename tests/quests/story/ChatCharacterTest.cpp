/*
 * Steps speakers of the story through their moods frame by frame and reads back what shows: the
 * state of the face's animation, the offset of the eyes, the lids and the height of the face. The
 * fixture makes one Orrin from his template, and some tests add further speakers beside him.
 * SetState and LookAt move the same eye offset, and the later call wins. The snapshot test at the
 * end stands apart, with an engine and a bare scene of its own.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/animation/StateMachine.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skeleton.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "levels/tutorials/Portrait.h"
#include "quests/story/ChatCharacter.h"
#include "quests/story/SnapshotFactory.h"

namespace brindlemoor {
namespace {

class ChatCharacterTest : public engine::testing::EngineFixture {
protected:
    // Content is mounted before the template is asked for, and one frame passes after Init before
    // a test begins.
    void SetUp() override {
        ASSERT_TRUE(engine::resources::MountContent());
        engine::Scenes::Create("bubble");
        engine::Node* made = engine::Scenes::InstantiateTemplate("ChatOrrin");
        ASSERT_TRUE(made);
        orrin = made->GetComponent<ChatCharacter>()->Init();
        machine = made->GetComponent<engine::StateMachine>();
        Steps(1);
    }

    ChatCharacter* orrin = nullptr;
    engine::StateMachine* machine = nullptr;
};

TEST_F(ChatCharacterTest, AMoodPlaysItsFaceAndGlidesTheEyesThere) {
    orrin->SetState("Sad");
    Steps(10);
    // SetState only asks for the mood; the machine enters it in the frames that follow, so the
    // state is read after stepping.
    EXPECT_TRUE(machine->CurrentState().IsName("Sad"));
    EXPECT_LT(orrin->EyesOffset().y, 0) << "he looks down when he is sad";

    // A mood he lacks is his first; one he shows already is not started again, but the eyes go back to it.
    orrin->SetState("Grumpy");
    Steps(10);
    EXPECT_TRUE(machine->CurrentState().IsName("Neutral"));
    orrin->LookAt({0.2f, 0});
    orrin->SetState("Neutral");
    // Asked before the next frame, as a trigger is used up once the machine has acted on it and
    // would then look unset either way.
    EXPECT_FALSE(machine->IsTriggerSet("Neutral"));
    Steps(10);
    EXPECT_NEAR(orrin->EyesOffset().x, 0, 1e-4f);
}

TEST_F(ChatCharacterTest, LookingElsewhereEndsTheGlideAtOnce) {
    orrin->SetState("Thinking");
    Steps(1);
    orrin->LookAt({-0.1f, 0.05f});
    // Ten more frames give the glide towards the thinking look time to overwrite the offset, had
    // it gone on. The comparison is exact because LookAt sets the offset and nothing blends it.
    Steps(10);
    EXPECT_EQ(orrin->EyesOffset(), glm::vec2(-0.1f, 0.05f));
}

// The last two numbers of scaleOffset are the slide of the picture, the first two its scale. A
// material with no value for the texture counts as not slid.
glm::vec2 PictureOffset(const engine::Material& material) {
    const engine::MaterialValue* value = material.Values().Find(engine::MAIN_TEXTURE);
    return value ? glm::vec2(value->scaleOffset.z, value->scaleOffset.w) : glm::vec2(0);
}

// Each speaker's eyes slide their picture on a material of their own: a mood of one moves no other's eyes, and a
// glance shows at once.
TEST_F(ChatCharacterTest, EachSpeakersEyesLookOnTheirOwnMaterial) {
    ChatCharacter* other = engine::Scenes::InstantiateTemplate("ChatOrrin")->GetComponent<ChatCharacter>()->Init();
    ASSERT_TRUE(orrin->EyesMaterial() && other->EyesMaterial());
    EXPECT_NE(orrin->EyesMaterial(), other->EyesMaterial());
    const auto* eyes = orrin->GetNode().FindChild("Orrin/Eyes");
    ASSERT_TRUE(eyes);
    // The eyes must be drawn with the very material that is slid, or the offsets below would
    // change nothing on screen.
    EXPECT_EQ(eyes->GetComponent<engine::Renderer>()->GetMaterial(), orrin->EyesMaterial());

    orrin->SetState("Thinking");
    // The glide takes time, not a number of frames, so 0.6 seconds are turned into frames; by then
    // the eyes rest at their goal of (0.14, 0.12).
    Steps(static_cast<int>(0.6f / engine::testing::FRAME_SECONDS));
    EXPECT_NEAR(PictureOffset(*orrin->EyesMaterial()).x, 0.14f, 1e-4f);
    EXPECT_NEAR(PictureOffset(*orrin->EyesMaterial()).y, 0.12f, 1e-4f);
    EXPECT_EQ(PictureOffset(*other->EyesMaterial()), glm::vec2(0));
    other->LookAt({-0.2f, 0});
    // No frame is stepped after LookAt: the offset has to be on the material when the call
    // returns.
    EXPECT_EQ(PictureOffset(*other->EyesMaterial()), glm::vec2(-0.2f, 0));
}

TEST_F(ChatCharacterTest, BackInThePoolItWearsItsFirstMood) {
    orrin->SetState("Angry");
    Steps(10);
    orrin->Destroy();
    // Destroy keeps the object for the pool, so its machine can still be read. The trigger is
    // still set because no frame has passed to use it up.
    EXPECT_TRUE(machine->IsTriggerSet("Neutral"));
}

// Every speaker of the story blinks now and then, for a blink's length, with open eyes most of the time; back in
// the pool the eyes are open.
TEST_F(ChatCharacterTest, EverySpeakerBlinksNowAndThen) {
    for (const char* name : {"ChatOrrin", "ChatVirer", "ChatEditor"}) {
        engine::Node* made = engine::Scenes::InstantiateTemplate(name);
        ASSERT_TRUE(made) << name;
        ChatCharacter* speaker = made->GetComponent<ChatCharacter>()->Init();
        auto* skeleton = made->GetComponentInChildren<engine::Skeleton>(true);
        engine::Node* lids = skeleton ? skeleton->GetNode().FindChild("Eyelids") : nullptr;
        ASSERT_TRUE(lids) << name << " has no lids to shut";
        int blinks = 0, shutFrames = 0;
        bool shut = false;
        const int frames = static_cast<int>(30 / engine::testing::FRAME_SECONDS);
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            // Counts only the change from open to shut, with shut still holding the last frame's
            // answer. Frames of open, shut, shut, open, shut make two blinks and three shut
            // frames.
            if (lids->ActiveInHierarchy() && !shut) ++blinks;
            shut = lids->ActiveInHierarchy();
            shutFrames += shut;
        }
        // Three to eight blinks in 30 seconds is one every 10 to 3.75 seconds.
        EXPECT_GE(blinks, 3) << name;
        EXPECT_LE(blinks, 8) << name;
        // Compares the whole shut time with 0.2 seconds for each blink: five blinks may keep the
        // eyes shut for less than one second together.
        EXPECT_LT(shutFrames * engine::testing::FRAME_SECONDS, blinks * 0.2f)
            << name << " keeps its eyes shut too long";
        speaker->Destroy();
        // Asks for the lids' own switch. Under a switched-off parent ActiveInHierarchy is false
        // whatever the lids do, and would hide lids left shut.
        EXPECT_FALSE(lids->ActiveSelf()) << name;
    }
}

// Virer is made smaller than she is shown, and stands taller than Orrin: from the pool she keeps her size, and a
// portrait lifts or lowers each speaker so that the frame's camera finds every face where it looks, in the light.
TEST_F(ChatCharacterTest, APortraitFramesEverySpeakersFaceAtOneHeightEachAtTheirOwnSize) {
    ASSERT_TRUE(engine::Scenes::InstantiateTemplate("DialogView"));
    engine::Node& stages = engine::Scenes::Active()->AddRoot("Stages");
    std::vector<float> faces;
    for (const char* name : {"ChatOrrin", "ChatVirer"}) {
        engine::Node& stage = stages.AddChild(name);
        Portrait portrait;
        portrait.SpawnCharacter(name, &stage, "NEUTRAL", nullptr);
        ASSERT_TRUE(portrait.HasCharacter()) << name;
        const auto* speaker = stage.GetComponentInChildren<ChatCharacter>();
        ASSERT_TRUE(speaker) << name;
        // A fresh copy of the template gives the size to expect, so the test holds no numbers to
        // keep in step with the content.
        const glm::vec3 made = engine::Scenes::InstantiateTemplate(name)->LocalScale();
        EXPECT_EQ(speaker->GetNode().LocalScale(), made) << name << " is shown at its template's size";
        // Measured in the stage's own space, so that the two heights can be compared wherever the
        // stages stand.
        faces.push_back(stage.InverseTransformPoint(speaker->FacePosition()).y);
        std::vector<engine::MeshRenderer*> parts;
        speaker->GetNode().GetComponentsInChildren(parts, true);
        for (const engine::MeshRenderer* part : parts)
            EXPECT_FALSE(part->CastsShadows()) << name << ": a hat's brim would darken the face under the world's sun";
        portrait.Release(nullptr, nullptr);
    }
    EXPECT_NEAR(faces[0], faces[1], 0.01f);
}

// There are two ways to have no picture: no factory at all, and then a factory on a node with
// nothing below it. The second is found as the instance and still gives null, so callers must
// expect null in both cases.
TEST(SnapshotFactory, WithoutAFactoryOrItsStudioThereIsNoPicture) {
    engine::Engine engine(engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 1});
    EXPECT_EQ(SnapshotFactory::Holder(), nullptr);
    EXPECT_EQ(SnapshotFactory::Snapshot({256, 256}, {0, 0, 0}, {0, 0, 0}), nullptr);

    engine::Node& studio = engine::Scenes::Create("studio").AddRoot("Studio");
    auto* factory = static_cast<SnapshotFactory*>(studio.AddComponent("SnapshotFactory"));
    ASSERT_TRUE(factory);
    EXPECT_EQ(SnapshotFactory::Instance(), factory);
    EXPECT_EQ(SnapshotFactory::Snapshot({256, 256}, {0, 0, 0}, {0, 0, 0}), nullptr);
}

} // namespace
} // namespace brindlemoor
