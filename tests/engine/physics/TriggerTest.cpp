/*
 * Checks that trigger volumes, and the colliders allowed to enter them, tell the listeners on both
 * nodes of each coming and going. Each test places nodes in a scene, moves or switches them,
 * advances the engine with `Steps` and compares a journal with the lines expected. All listeners
 * write into that one journal, so the order across nodes is tested too.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::EngineFixture;
using Heard = std::vector<std::string>;

// Writes what its node hears into a journal shared by the test.
class Ear : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override {
        // Written before the callback runs, so the line stands even when `onEnter` destroys the
        // node.
        journal->push_back(Name() + " in " + other.Name());
        if (onEnter) onEnter(*this);
    }
    void OnTriggerExit(Collider& other) override { journal->push_back(Name() + " out " + other.Name()); }

    Heard* journal = nullptr;
    std::function<void(Ear&)> onEnter;
};

class TriggerTest : public EngineFixture {
protected:
    Node& Volume(const char* name, glm::vec3 position) {
        Node& node = scene.AddRoot(name);
        node.SetPosition(position);
        auto& box = node.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        node.AddComponent<Ear>().journal = &heard;
        return node;
    }

    Node& Walker(const char* name, glm::vec3 position) {
        Node& node = scene.AddRoot(name);
        node.SetPosition(position);
        node.AddComponent<SphereCollider>().SetEntersTriggers(true);
        node.AddComponent<Ear>().journal = &heard;
        return node;
    }

    // Empties the journal in place: the pointers held by the ears stay good, and the next call
    // returns only what was heard since this one.
    Heard Take() { return std::exchange(heard, {}); }

    Scene scene{"Triggers"};
    Heard heard;
};

TEST_F(TriggerTest, AWalkerIsHeardComingAndGoingOnBothSides) {
    Node& area = Volume("Area", {0, 0, 0});
    Node& walker = Walker("Orrin", {5, 0, 0});
    Steps(2);
    EXPECT_TRUE(Take().empty());

    walker.SetPosition({1.4f, 0, 0}); // its surface reaches into the box
    // Three steps inside still give a single line for each side: staying is not reported again.
    Steps(3);
    EXPECT_EQ(Take(), (Heard{"Area in Orrin", "Orrin in Area"}));

    walker.SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Heard{"Area out Orrin", "Orrin out Area"}));

    // Switching off inside is leaving; a second volume on the way is entered apart.
    walker.SetPosition({0, 0, 0});
    Steps(1);
    Take();
    walker.GetComponent<SphereCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Take(), (Heard{"Area out Orrin", "Orrin out Area"}));
    area.SetLocalEulerAngles({0, 45, 0});
    walker.GetComponent<SphereCollider>()->SetEnabled(true);
    // The corner of the unturned box at (1, 1) is 0.28 away, within the sphere's radius of 0.5.
    // Turned, the box shows a face to the walker 1 from the origin, while the walker stands 1.70
    // out, leaving a gap of 0.70.
    walker.SetPosition({1.2f, 0, 1.2f}); // inside the unturned box's corner, outside the turned one
    Steps(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ScenerySeesNoTriggersAndAVolumeIgnoresItsOwnNode) {
    Volume("Area", {0, 0, 0});
    Node& rock = scene.AddRoot("Rock");
    rock.AddComponent<SphereCollider>();
    Node& carrier = Volume("Carrier", {20, 0, 0});
    // Box and sphere overlap fully here, but share a node, so neither is told of the other.
    carrier.AddComponent<SphereCollider>().SetEntersTriggers(true);
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, AWalkerDestroyedInItsOwnEnterEventIsHeardNoMore) {
    Volume("Area", {0, 0, 0});
    Volume("Porch", {1, 0, 0});
    Node& walker = Walker("Orrin", {0.5f, 0, 0});
    walker.GetComponent<Ear>()->onEnter = [](Ear& ear) { ear.GetNode().Destroy(); };
    Node& second = Walker("Virer", {0.5f, 0, 0});
    Steps(1);
    // The walker leaves at its first word; the porch and the walker's other volume hear nothing of it.
    EXPECT_EQ(Take(), (Heard{"Area in Orrin", "Orrin in Area", "Area in Virer", "Virer in Area", "Porch in Virer",
                             "Virer in Porch"}));
    Steps(2);
    // Only the second walker is left to go, so no line may name the first.
    second.SetPosition({9, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Heard{"Area out Virer", "Virer out Area", "Porch out Virer", "Virer out Porch"}));
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
} // namespace engine
