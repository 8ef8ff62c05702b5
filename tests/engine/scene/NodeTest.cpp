/*
 * Checks the life of nodes and components: when hooks run and in which order, what destroying
 * does, how searches treat inactive nodes, and how siblings and parents change. Most tests follow
 * one pattern: build nodes with Probe components, empty the shared journal with TakeJournal, cause
 * one change or run frames with Steps, then compare the journal line by line. TakeJournal also
 * clears what it returns, so each comparison covers just the time since the previous call.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/scene/Probe.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TakeJournal;
using Lines = std::vector<std::string>;

class NodeTest : public testing::EngineFixture {
protected:
    // Drops lines that earlier tests left in the process-wide journal, so the first comparison of
    // a test starts from nothing.
    NodeTest() { TakeJournal(); }
    ~NodeTest() override { Scenes::UnloadAll(); }
    Scene& scene = Scenes::Create("Nodes");
};

TEST_F(NodeTest, HooksRunInsideTheCallsThatCauseThemAndStartWaitsForTheNextFrame) {
    Node& parent = scene.AddRoot("Parent");
    Node& child = parent.AddChild("Child");
    // The child gets its Probe before the parent does, which lets the expectations below tell
    // creation order from tree order.
    child.AddComponent<Probe>();
    parent.AddComponent<Probe>();
    EXPECT_EQ(TakeJournal(), (Lines{"Child.OnCreate", "Child.OnEnable", "Parent.OnCreate", "Parent.OnEnable"}));

    Steps(1);
    // Frame hooks go in phases, every OnStart, then every Update, then every LateUpdate, and
    // within a phase in the order of creation, so Child comes before Parent.
    EXPECT_EQ(TakeJournal(), (Lines{"Child.OnStart", "Parent.OnStart", "Child.Update", "Parent.Update",
                                    "Child.LateUpdate", "Parent.LateUpdate"}));

    parent.SetActive(false); // parents first
    EXPECT_EQ(TakeJournal(), (Lines{"Parent.OnDisable", "Child.OnDisable"}));
    // The child is already inactive through its parent, so this call runs no hook; it only keeps
    // the child from waking with the parent on the next line.
    child.SetActive(false);
    parent.SetActive(true); // the inactive child stays quiet
    EXPECT_EQ(TakeJournal(), (Lines{"Parent.OnEnable"}));
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Parent.Update", "Parent.LateUpdate"}));
}

TEST_F(NodeTest, ADisabledComponentStartsWhenFirstEnabled) {
    auto& probe = scene.AddRoot("Late").AddComponent<Probe>();
    // Disabled before any frame has run, so OnStart is still owed. It comes in the first frame
    // after enabling, just ahead of that frame's Update.
    probe.SetEnabled(false);
    Steps(2);
    EXPECT_EQ(TakeJournal(), (Lines{"Late.OnCreate", "Late.OnEnable", "Late.OnDisable"}));
    probe.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Late.OnEnable", "Late.OnStart", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(NodeTest, DestroyRunsDisableThenDestroyHooksParentsFirstAndDetachesAtOnce) {
    Node& root = scene.AddRoot("Root");
    Node& parent = root.AddChild("Parent");
    parent.AddComponent<Probe>();
    parent.AddChild("Child").AddComponent<Probe>();
    // Taken while both objects live, to show that a Ref tests false once its target is destroyed.
    const Ref<Node> parentRef(parent);
    const Ref<Probe> childProbe(parent.FindChild("Child")->GetComponent<Probe>());
    TakeJournal();

    parent.Destroy();
    // The whole subtree is disabled before the first OnDestroy runs.
    EXPECT_EQ(TakeJournal(), (Lines{"Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(root.FindChild("Parent"), nullptr);
    EXPECT_EQ(Scenes::FindObjectOfType<Probe>(true), nullptr);

    // Counted after the first Destroy, so an equal count later shows that neither the second call
    // nor the next frame changes the number of live objects.
    const std::size_t live = Object::LiveCount();
    parent.Destroy(); // again: nothing
    Steps(1);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Object::LiveCount(), live);
}

TEST_F(NodeTest, AScopedSceneThatGoesDestroysItsNodesWithTheirHooks) {
    // Declared outside the block so that it outlives the scene and can be tested after the scene's
    // destructor has run.
    Ref<Probe> probe;
    {
        Scene own("Own");
        Node& root = own.AddRoot("Root");
        root.AddComponent<Probe>();
        probe = &root.AddChild("Child").AddComponent<Probe>();
        TakeJournal();
    }
    EXPECT_EQ(TakeJournal(), (Lines{"Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(probe);
    Steps(1);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(NodeTest, AComponentMayDestroyItsNodeInsideItsOwnUpdate) {
    auto& first = scene.AddRoot("First").AddComponent<Probe>();
    scene.AddRoot("Second").AddComponent<Probe>();
    Steps(1);
    TakeJournal();
    // Probe::Update moves this function into a local before calling it, so the function is not
    // destroyed along with the Probe while it still runs.
    first.onUpdate = [](Probe& self) { self.GetNode().Destroy(); };
    Steps(2);
    // Two frames: First gets no LateUpdate even in the frame in which it was destroyed, while
    // Second misses nothing in either.
    EXPECT_EQ(TakeJournal(), (Lines{"First.Update", "First.OnDisable", "First.OnDestroy", "Second.Update",
                                    "Second.LateUpdate", "Second.Update", "Second.LateUpdate"}));
}

TEST_F(NodeTest, ComponentsAddedOrRemovedDuringUpdateJoinOrLeaveAtOnceWithoutSkippingOthers) {
    auto& first = scene.AddRoot("First").AddComponent<Probe>();
    auto& second = scene.AddRoot("Second").AddComponent<Probe>();
    auto& third = scene.AddRoot("Third").AddComponent<Probe>();
    Steps(1);
    TakeJournal();
    first.onUpdate = [&second](Probe& self) {
        second.Destroy();                                       // not updated any more
        self.GetNode().AddChild("Added").AddComponent<Probe>(); // starts next frame
    };
    Steps(1);
    // Added gets its creation hooks inside the call, but neither Update nor LateUpdate in this
    // frame, because it has not started. Second is gone before its turn, and Third is still
    // reached.
    EXPECT_EQ(TakeJournal(), (Lines{"First.Update", "Second.OnDisable", "Second.OnDestroy", "Added.OnCreate",
                                    "Added.OnEnable", "Third.Update", "First.LateUpdate", "Third.LateUpdate"}));
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"Added.OnStart", "First.Update", "Third.Update", "Added.Update", "First.LateUpdate",
                                    "Third.LateUpdate", "Added.LateUpdate"}));
    (void)third;
}

TEST_F(NodeTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto& first = scene.AddRoot("First").AddComponent<Probe>();
    scene.AddRoot("Second").AddComponent<Probe>();
    Steps(1);
    TakeJournal();
    // The Probe writes its journal line before it calls this, so First.Update is expected despite
    // the exception. First still gets its LateUpdate.
    first.onUpdate = [](Probe&) { throw std::runtime_error("bad update"); };
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"First.Update", "Second.Update", "First.LateUpdate", "Second.LateUpdate"}));
    const auto logged = TakeErrors();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad update"), std::string::npos);
}

TEST_F(NodeTest, AnEnableHookThatDeactivatesItsOwnNodeLeavesEveryHookAnswered) {
    Node& node = scene.AddRoot("Node");
    node.SetActive(false);
    auto& probe = node.AddComponent<Probe>();
    node.AddChild("Child").AddComponent<Probe>();
    // Set while the node is inactive, because adding a Probe to an active node would run OnEnable
    // at once, before this function was in place.
    probe.onEnable = [](Probe& self) { self.GetNode().SetActive(false); };
    TakeJournal();
    node.SetActive(true);
    // The node goes inactive before its child is reached, so Child gets no OnEnable and therefore
    // no OnDisable either: each hook that ran has its counterpart.
    EXPECT_EQ(TakeJournal(), (Lines{"Node.OnEnable", "Node.OnDisable"}));
    EXPECT_FALSE(node.FindChild("Child")->ActiveInHierarchy());
}

TEST_F(NodeTest, SearchesFindComponentsByTypeTagAndPath) {
    Node& root = scene.AddRoot("Root");
    Node& hidden = root.AddChild("Hidden");
    hidden.SetTag("Marked");
    auto& probe = hidden.AddComponent<Probe>();
    hidden.SetActive(false);
    Node& shown = root.AddChild("Shown");
    shown.SetTag("Marked");

    // Searches pass over inactive nodes unless given true. Scenes::Find and FindWithTag skip them
    // as well, whereas FindChild on a node returns an inactive child.
    EXPECT_EQ(Scenes::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(Scenes::FindObjectOfType<Probe>(true), &probe);
    EXPECT_EQ(Scenes::FindObjectsOfType<Component>(true).size(), 1u); // subclasses match
    EXPECT_EQ(Scenes::FindWithTag("Marked"), (std::vector<Node*>{&shown}));
    EXPECT_EQ(Scenes::Find("Root/Shown"), &shown);
    EXPECT_EQ(Scenes::Find("Root/Hidden"), nullptr);
    EXPECT_EQ(root.FindChild("Hidden"), &hidden);
    // Deep is inactive through Hidden, and so is the Probe above it, which is why the search
    // upwards needs true as well.
    Node& deep = hidden.AddChild("Deep");
    EXPECT_EQ(deep.GetComponentInParent<Probe>(true), &probe);
    EXPECT_EQ(deep.GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
}

TEST_F(NodeTest, SiblingOrderCanBeChanged) {
    Node& root = scene.AddRoot("Root");
    Node& a = root.AddChild("A");
    Node& b = root.AddChild("B");
    Node& c = root.AddChild("C");
    // The order becomes C, A, B. Moving A to index 1 then leaves it where it is, and moving B to
    // the front gives B, C, A.
    c.SetAsFirstSibling();
    a.SetSiblingIndex(1);
    EXPECT_EQ(root.Child(0), &c);
    EXPECT_EQ(root.Child(1), &a);
    EXPECT_EQ(root.Child(2), &b);
    b.SetAsFirstSibling();
    EXPECT_EQ(b.SiblingIndex(), 0u);
    EXPECT_EQ(a.SiblingIndex(), 2u);
}

TEST_F(NodeTest, ANodeCannotMoveUnderItself) {
    Node& root = scene.AddRoot("Root");
    Node& child = root.AddChild("Child");
    // This would close a loop in the tree. The call is refused with one logged error and both
    // parents stay as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

} // namespace
} // namespace engine
