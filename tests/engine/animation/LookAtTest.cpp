#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/LookAt.h"
#include "engine/core/EngineFixture.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::EngineFixture;

constexpr float DEGREES = 0.05f;
const glm::vec3 RIGHT_AHEAD{5, 1.7f, 5}; // 45 degrees to the right at the head's height

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class LookAtTest : public EngineFixture {
protected:
    LookAtTest()
        : character(scene.AddRoot("Virer")),
          spine(character.AddChild("Spine")),
          head(spine.AddChild("Head")),
          look(character.AddComponent<LookAt>()) {
        spine.SetLocalPosition({0, 1.2f, 0});
        head.SetLocalPosition({0, 0.5f, 0});
        // The head's own axes point elsewhere than the character's, as a rig's bones do.
        head.SetLocalEulerAngles({90, 0, 0});
        look.SetHead(&head);
        look.SetTarget(RIGHT_AHEAD);
    }

    /// Where the head faces: the character's forward as the head carries it.
    glm::vec3 Facing() const { return head.Rotation() * glm::vec3(0, 1, 0); }
    float Off() const { return AngleBetween(Facing(), RIGHT_AHEAD - head.Position()); }

    Scene scene{"LookAt"};
    Node& character;
    Node& spine;
    Node& head;
    LookAt& look;
};

TEST_F(LookAtTest, TheWeightTurnsTheHeadTowardTheTargetAndBack) {
    Steps(1);
    ASSERT_NEAR(AngleBetween(Facing(), {0, 0, 1}), 0, DEGREES);
    for (const auto [weight, off] : {std::pair{1.0f, 0.0f}, {0.5f, 22.5f}, {3.0f, 0.0f}, {0.0f, 45.0f}}) {
        look.SetWeight(weight);
        Steps(3); // a head that nothing else moves turns no further
        EXPECT_NEAR(Off(), off, DEGREES) << "weight " << weight;
    }
    EXPECT_NEAR(std::abs(glm::dot(head.LocalRotation(), glm::quat(glm::radians(glm::vec3(90, 0, 0))))), 1, 1e-5f);

    look.SetWeight(1);
    Steps(1);
    look.SetEnabled(false); // switched off, the head is given back as it was posed
    EXPECT_NEAR(Off(), 45, DEGREES);
}

TEST_F(LookAtTest, TheTurnIsClampedAndSharedWithTheBody) {
    look.SetTarget({0, 1.7f, -5}); // straight behind
    look.SetWeight(1);
    Steps(2);
    EXPECT_NEAR(AngleBetween(Facing(), {0, 0, 1}), 90, DEGREES);

    look.SetTarget(RIGHT_AHEAD);
    look.SetBody(&spine);
    look.SetBodyWeight(0.4f);
    Steps(2);
    EXPECT_NEAR(Off(), 0, DEGREES);
    EXPECT_NEAR(AngleBetween(spine.Forward(), {0, 0, 1}), 0.4f * 45, 0.5f);
}

TEST_F(LookAtTest, TheLookBendsWhatAClipPosesWithoutGatheringUp) {
    auto& player = character.AddComponent<ClipPlayer>();
    player.AddClip(Clip::Parse(R"(<Clip length="1" wrap="loop">
        <Track path="Spine/Head" channel="rotation"><Key t="0" v="110 0 0"/><Key t="1" v="110 0 0"/></Track>
        </Clip>)",
                               "clips/test/Nod.xml"));
    player.Play("Nod");
    look.SetWeight(1);
    Steps(5);
    EXPECT_NEAR(Off(), 0, DEGREES);
    look.SetWeight(0);
    Steps(1);
    EXPECT_NEAR(std::abs(glm::dot(head.LocalRotation(), glm::quat(glm::radians(glm::vec3(110, 0, 0))))), 1, 1e-4f);
}

} // namespace
} // namespace engine
