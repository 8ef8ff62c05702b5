#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/animation/RootMotion.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Skeleton.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/system/Picture.h"
#include "quests/book/OrrinOutfit.h"
#include "support/Player.h"
#include "world/agents/OrrinCanyon.h"
#include "world/map/World.h"

namespace brindlemoor::testing {
namespace {

void Keep(Player& player, const std::string& name) {
    const char* folder = std::getenv("BRINDLEMOOR_TEST_PICTURES");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    player.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
}

float Heading(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float AngleBetween(float a, float b) {
    float delta = std::fmod(std::abs(a - b), 360.0f);
    return delta > 180 ? 360 - delta : delta;
}

/// His toes, frame by frame, at a sprint: both are in the air for much of each stride, and a toe that is down on
/// the ground (no higher above his feet's level than as he stands) must hold its place there. `worst` is the
/// fastest that a planted toe went, in metres a second.
struct PlantedFoot {
    static constexpr float DOWN = 0.002f; // m above the standing height that still counts as on the ground

    explicit PlantedFoot(engine::Node& orrin) : orrin(orrin) {
        const auto* skeleton = orrin.GetComponentInChildren<engine::Skeleton>();
        if (!skeleton) return;
        toes[0] = skeleton->Find("Toe_L");
        toes[1] = skeleton->Find("Toe_R");
        if (!Ready()) return;
        for (int i = 0; i < 2; ++i) before[i] = toes[i]->Position();
        standing = std::max(Height(0), Height(1));
    }
    bool Ready() const { return toes[0] && toes[1]; }
    /// Measures the frame just played; `striding` says whether he was in his stride in it.
    void Step(bool striding) {
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 now = toes[i]->Position();
            const float slide = glm::length(glm::vec2(now.x - before[i].x, now.z - before[i].z));
            if (striding && wasStriding && Height(i) < standing + DOWN && wasDown[i])
                worst = std::max(worst, slide / engine::Time::DeltaTime());
            wasDown[i] = Height(i) < standing + DOWN;
            before[i] = now;
        }
        wasStriding = striding;
    }
    float Height(int toe) const { return toes[toe]->Position().y - orrin.Position().y; }

    const engine::Node& orrin;
    const engine::Node* toes[2] = {};
    glm::vec3 before[2] = {};
    bool wasDown[2] = {};
    bool wasStriding = false;
    float standing = 0;
    float worst = 0;
};

// A tap's destination behind a tree: he turns toward it on the spot, walks round what stands in the way with his
// feet holding the ground, stops there, turns to the heading the quest asked for, blinks, and stands breathing.
TEST(AgentOrrin, WalksRoundWhatStandsInTheWayAndStandsAtTheEnd) {
    Player player{{.draw = true, .firstScene = ""}};
    OrrinCanyon world;
    ASSERT_TRUE(world.orrin && world.camp) << "the canyon or Orrin did not load";
    AgentOrrin& orrin = *world.orrin;
    const glm::vec3 start = world.camp->Position() + glm::vec3(3, 0, 6);
    ASSERT_TRUE(orrin.WarpTo(start, glm::quat(glm::radians(glm::vec3(0, 180, 0)))));
    orrin.Init(false, 1);
    const auto destination = world.RoundAbout(orrin.GetNode().Position(), 6);
    ASSERT_TRUE(destination) << "nothing to walk round near the camp";
    // Turned away from his way, so that he must turn before he sets off.
    const auto way = engine::NavMesh::CalculatePath(orrin.GetNode().Position(), *destination);
    ASSERT_GE(way.corners.size(), 2u);
    const glm::vec3 first = way.corners[1] - way.corners[0];
    const float away = glm::degrees(std::atan2(first.x, first.z)) + 150;
    ASSERT_TRUE(orrin.WarpTo(orrin.GetNode().Position(), glm::quat(glm::radians(glm::vec3(0, away, 0)))));
    player.Frames(2);

    const glm::quat heading = glm::quat(glm::radians(glm::vec3(0, 90, 0)));
    orrin.MoveTo(*destination, heading);
    auto* skeleton = orrin.GetNode().GetComponentInChildren<engine::Skeleton>();
    auto* machine = orrin.GetNode().GetComponent<engine::StateMachine>();
    ASSERT_TRUE(skeleton && machine);
    const engine::Node* toes[] = {skeleton->Find("Toe_L"), skeleton->Find("Toe_R")};

    bool turnedFirst = false, walked = false, blinked = false;
    float worstSlide = 0;
    bool wasStriding = false;
    glm::vec3 before[2] = {toes[0]->Position(), toes[1]->Position()};
    int frame = 0;
    // Seen from above, the way from where he stands to where he goes.
    const glm::vec3 middle = (orrin.GetNode().Position() + *destination) * 0.5f;
    const auto standing = [&] {
        return !orrin.NavAgent()->HasPath() && machine->CurrentState().IsTag("idle") && !machine->IsInTransition() &&
               AngleBetween(Heading(orrin.GetNode().Rotation()), 90) < 15;
    };
    while (frame < 60 * 40 && !(walked && standing())) {
        player.Frames(1);
        ++frame;
        const engine::StateInfo state = machine->CurrentState();
        if (state.IsTag("turn") && !walked) turnedFirst = true;
        blinked = blinked || orrin.Blinking();
        const bool striding = state.IsTag("walk") && !machine->IsInTransition() && machine->GetFloat("Speed") > 10;
        walked = walked || striding;
        // While he strides one foot or the other holds the ground: the slower of the two must stand still.
        float slowest = INFINITY;
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 now = toes[i]->Position();
            slowest = std::min(slowest, glm::length(glm::vec2(now.x - before[i].x, now.z - before[i].z)));
            before[i] = now;
        }
        if (striding && wasStriding) worstSlide = std::max(worstSlide, slowest / engine::Time::DeltaTime());
        wasStriding = striding;
        if (frame % 120 == 0) {
            world.Frame(middle, {0, 1.6f, -1}, 11);
            Keep(player, fmt::format("orrin_walk_{:02}_above", frame / 120));
            world.Frame(orrin.GetNode().Position() + glm::vec3(0, 0.5f, 0), {1, 0.7f, -1.4f}, 4.5f);
            Keep(player, fmt::format("orrin_walk_{:02}", frame / 120));
            // A picture takes a frame of its own: the feet are measured afresh from here.
            for (int i = 0; i < 2; ++i) before[i] = toes[i]->Position();
        }
    }
    world.Frame(orrin.GetNode().Position() + glm::vec3(0, 0.5f, 0), {1, 0.7f, -1.4f}, 4.5f);
    player.Frames(1);
    Keep(player, "orrin_walk_end");

    EXPECT_TRUE(turnedFirst) << "he set off without turning toward the way";
    EXPECT_TRUE(walked);
    EXPECT_TRUE(standing()) << "still on his way after " << frame / 60 << " s";
    EXPECT_LT(glm::distance(orrin.GetNode().Position(), *destination), 0.35f);
    EXPECT_LT(worstSlide, 0.04f) << "a planted foot slid at " << worstSlide << " m/s";
    EXPECT_TRUE(blinked);
}

// Across the valley, from the camp to the signpost on its far side, he does not walk: he sprints the long way with
// his fists made and his feet holding the ground, slows to a run and a walk for the last stretch, and is there in
// under a minute.
TEST(AgentOrrin, TheLongWayAcrossTheValleyHeSprints) {
    Player player{{.firstScene = ""}};
    OrrinCanyon world;
    ASSERT_TRUE(world.orrin && world.camp) << "the canyon or Orrin did not load";
    AgentOrrin& orrin = *world.orrin;
    engine::Node* signpost = world.camp->Parent()->FindChild("place_signpost");
    ASSERT_NE(signpost, nullptr);
    const auto goal = engine::NavMesh::SamplePosition(signpost->Position(), 4, engine::NavMesh::WALKABLE);
    ASSERT_TRUE(goal) << "no ground to stand on at the signpost";
    ASSERT_TRUE(orrin.WarpTo(world.camp->Position() + glm::vec3(3, 0, 6), glm::quat(1, 0, 0, 0)));
    orrin.Init(false, 1);
    player.Frames(2);
    const auto way = engine::NavMesh::CalculatePath(orrin.GetNode().Position(), goal->position);
    ASSERT_EQ(way.status, engine::PathStatus::COMPLETE);
    ASSERT_GT(way.Length(), 150) << "the signpost is across the valley";

    orrin.MoveTo(goal->position, std::nullopt);
    auto* machine = orrin.GetNode().GetComponent<engine::StateMachine>();
    auto* outfit = orrin.GetNode().GetComponent<OrrinOutfit>();
    ASSERT_TRUE(machine && outfit);
    const auto fists = outfit->HandsMeshes().size() > 1 ? outfit->HandsMeshes()[1] : nullptr;
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    orrin.GetNode().GetComponentsInChildren(renderers, true);
    const engine::SkinnedMeshRenderer* hands = nullptr;
    for (const auto* renderer : renderers)
        if (renderer->GetNode().Name() == "Hands") hands = renderer;
    ASSERT_TRUE(fists && hands);
    PlantedFoot feet{orrin.GetNode()};
    ASSERT_TRUE(feet.Ready());
    float fastest = 0;
    bool madeFists = false;
    int frames = 0;
    while (frames < 60 * 120 && (frames < 10 || orrin.NavAgent()->HasPath())) {
        player.Frames(1);
        ++frames;
        const float speed = machine->GetFloat("Speed");
        fastest = std::max(fastest, speed);
        madeFists = madeFists || hands->GetMesh() == fists;
        feet.Step(machine->CurrentState().IsTag("walk") && !machine->IsInTransition() && speed > 90);
    }
    const float seconds = frames / 60.0f;
    std::printf("%.0f m of way from the camp to the signpost in %.1f s\n", way.Length(), seconds);
    EXPECT_FALSE(orrin.NavAgent()->HasPath()) << "still on his way after " << seconds << " s";
    EXPECT_LT(glm::distance(orrin.GetNode().Position(), goal->position), 0.35f);
    EXPECT_LT(seconds, 55) << way.Length() << " m took too long";
    EXPECT_GT(fastest, 80) << "he never ran fast";
    EXPECT_TRUE(madeFists) << "his hands stayed open at a sprint";
    // A foot planted for a frame or two of each bound: it may creep at a tenth of his pace, not run with him.
    EXPECT_LT(feet.worst, 0.6f) << "a planted foot slid at " << feet.worst << " m/s";
}

// His clip's step in a frame that takes no time (the game held still) gives him no speed and no ground covered, but
// the clip's turn still turns him; a frame with time carries him.
TEST(AgentOrrin, AFrameOfNoTimeTurnsHimButCarriesHimNowhere) {
    Player player{{.firstScene = ""}};
    OrrinCanyon world;
    ASSERT_TRUE(world.orrin && world.camp) << "the canyon or Orrin did not load";
    AgentOrrin& orrin = *world.orrin;
    ASSERT_TRUE(orrin.WarpTo(world.camp->Position() + glm::vec3(3, 0, 6), glm::quat(1, 0, 0, 0)));
    orrin.Init(false, 1);
    player.Frames(2);
    auto* motion = orrin.GetNode().GetComponent<engine::RootMotion>();
    ASSERT_NE(motion, nullptr);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 step = orrin.GetNode().Forward() * 0.1f;

    engine::Time::SetTimeScale(0);
    player.Frames(1);
    ASSERT_EQ(engine::Time::DeltaTime(), 0);
    const glm::vec3 at = orrin.GetNode().Position();
    const glm::quat facing = orrin.GetNode().Rotation();
    orrin.OnRootMotion(*motion, step, quarter);
    EXPECT_EQ(orrin.NavAgent()->Velocity(), glm::vec3(0));
    EXPECT_LT(glm::distance(orrin.GetNode().Position(), at), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(orrin.GetNode().Rotation(), quarter * facing)), 0.9999f) << "turned a quarter";

    engine::Time::SetTimeScale(1);
    player.Frames(1);
    const glm::vec3 from = orrin.GetNode().Position();
    orrin.OnRootMotion(*motion, step, glm::quat(1, 0, 0, 0));
    EXPECT_GT(glm::length(orrin.NavAgent()->Velocity()), 0.5f);
    EXPECT_GT(glm::distance(orrin.GetNode().Position(), from), 0.05f);
}

} // namespace
} // namespace brindlemoor::testing

namespace brindlemoor::testing {
namespace {

// The game as it starts, without its story: a tap on the canyon's ground walks Orrin there from the camp, and he stands
// again.
TEST(AgentOrrin, ATapInTheCanyonWalksHimThere) {
    Player player{{.draw = true}};
    ASSERT_TRUE(player.WaitUntil([] { return World::Current() && World::Current()->Inited(); }, 30, "the canyon"));
    ASSERT_TRUE(player.WaitFor("ButtonPlay", 30));
    AgentOrrin* orrin = World::Current()->Character();
    ASSERT_NE(orrin, nullptr);
    const glm::vec3 from = orrin->GetNode().Position();
    player.Seconds(1);
    Keep(player, "canyon_orrin_before");
    player.TapAt({200, 380});
    player.Frames(2);
    const glm::vec3 to = orrin->GetDestination();
    ASSERT_GT(glm::distance(from, to), 1) << "the tap gave him somewhere to go";
    for (int i = 1; i <= 6; ++i) {
        player.Seconds(1.5);
        Keep(player, fmt::format("canyon_orrin_{}", i));
    }
    ASSERT_TRUE(player.WaitUntil([&] { return !orrin->NavAgent()->HasPath(); }, 40, "Orrin arriving"));
    player.Seconds(1);
    Keep(player, "canyon_orrin_after");
    EXPECT_LT(glm::distance(orrin->GetNode().Position(), to), 0.35f);
    EXPECT_TRUE(orrin->GetNode().GetComponent<engine::StateMachine>()->CurrentState().IsTag("idle"));
}

} // namespace
} // namespace brindlemoor::testing
