/*
 * Checks what Scenes::Instantiate makes of a node subtree: the values it takes, where its
 * references point, which hooks run and where the copy is placed. Each test builds an original,
 * copies it and inspects the returned node. Two of them also read the journal that Probe
 * components write; it is shared by the whole process, so lines from the setup must be taken out
 * before the copy is made.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/scene/ContentComponents.h"
#include "engine/scene/Probe.h"

namespace engine {
namespace {

using namespace engine::testing;

class CopyTest : public EngineFixture {
protected:
    // The journal is static and outlives a test, so lines left by an earlier one, such as those
    // from unloading its scenes, are dropped here.
    CopyTest() { TakeJournal(); }
    ~CopyTest() override { Scenes::UnloadAll(); }
    Scene& scene = Scenes::Create("Copies");
};

TEST_F(CopyTest, ACopiedLiveSubtreeTakesCurrentValuesAndRemapsReferencesInsideIt) {
    Node& outside = scene.AddRoot("Outside");
    auto& outsideShape = outside.AddComponent<Shape>();
    Node& original = scene.AddRoot("Original");
    original.SetLocalPosition({1, 2, 3});
    auto& holder = original.AddComponent<LoudHolder>();
    Node& cell = original.AddChild("Cell");
    auto& cellShape = cell.AddComponent<Shape>();
    Node& hidden = original.AddChild("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>();
    original.AddComponent<Probe>().SetEnabled(false);

    holder.count = 5; // live values, changed after creation
    holder.volume = 0.25f;
    holder.SetLevel(9);
    holder.node = &cell;
    holder.shape = &outsideShape;
    holder.shapes = {&cellShape, &outsideShape};
    holder.maybe = Ref<Node>(hidden);
    holder.slots = {Slot{&cell, 1}, Slot{&outside, 2}};
    // Both calls end at the Shape of the cell passed as context: the one without a path and the
    // one that names @Cell.
    ASSERT_TRUE(holder.onTap.Set("Shape.Grow(1); @Cell:Shape.Grow(2)", cell));
    cellShape.size = 4;
    TakeJournal();

    // The Probe on Original is disabled and the node Hidden is inactive, so neither gets OnEnable,
    // although the new parent is active.
    Node* copy = Scenes::Instantiate(original, &outside);
    ASSERT_NE(copy, nullptr);
    // Creation hooks for the whole copy first, then enable hooks for what is active and enabled.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Original.OnCreate", "Hidden.OnCreate"}));
    EXPECT_EQ(copy->Parent(), &outside);
    EXPECT_EQ(copy->LocalPosition(), glm::vec3(1, 2, 3));

    auto& copied = *copy->GetComponent<LoudHolder>();
    Node* copiedCell = copy->FindChild("Cell");
    auto* copiedShape = copiedCell->GetComponent<Shape>();
    EXPECT_EQ(copied.count, 5);
    EXPECT_EQ(copied.volume, 0.25f);
    EXPECT_EQ(copied.Level(), 9);
    EXPECT_EQ(copiedShape->size, 4);
    EXPECT_EQ(copied.node.Get(), copiedCell);
    EXPECT_EQ(copied.shape.Get(), &outsideShape); // outside the subtree: kept
    EXPECT_EQ(copied.shapes[0].Get(), copiedShape);
    EXPECT_EQ(copied.shapes[1].Get(), &outsideShape);
    EXPECT_EQ(copied.maybe->Get(), copy->FindChild("Hidden"));
    EXPECT_EQ(copied.slots[0].target.Get(), copiedCell);
    EXPECT_EQ(copied.slots[1].target.Get(), &outside);
    // Index 1 is the Probe, added after the LoudHolder at index 0.
    EXPECT_FALSE(copy->Components()[1]->Enabled());

    copied.onTap.Invoke(); // the copy's binding works from the copy's own cell
    EXPECT_EQ(copiedShape->size, 4 + 1 + 2);
    EXPECT_EQ(cellShape.size, 4);
}

TEST_F(CopyTest, ACopyOfAnActiveTemplateRunsCreateThenEnableHooksBeforeItReturns) {
    Node holderNode("Prototype"); // not in a scene: like a template, it never sees a hook
    holderNode.AddComponent<Probe>();
    holderNode.AddChild("Child").AddComponent<Probe>();
    EXPECT_TRUE(TakeJournal().empty());

    Node* copy = Scenes::Instantiate(holderNode);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Prototype.OnCreate", "Child.OnCreate", "Prototype.OnEnable",
                                                       "Child.OnEnable"}));
    // With no parent given, the copy becomes part of the fixture's scene.
    EXPECT_EQ(copy->GetScene(), &scene);
    Steps(1);
    EXPECT_EQ(TakeJournal().front(), "Prototype.OnStart");
}

TEST_F(CopyTest, ACopyCanKeepTheWorldPlacementOfTheOriginal) {
    Node& parent = scene.AddRoot("Parent");
    parent.SetLocalScale(glm::vec3(2));
    parent.SetLocalPosition({5, 0, 0});
    Node& original = parent.AddChild("Original");
    original.SetLocalPosition({1, 0, 0});
    Node& target = scene.AddRoot("Target");
    target.SetLocalPosition({0, 3, 0});

    // The original stands at 5 + 2 * 1 = 7 on x with world scale 2. To stay there under a target
    // at (0, 3, 0), the copy needs the local position (7, -3, 0) and the local scale 2.
    Node* kept = Scenes::Instantiate(original, &target, true);
    EXPECT_LT(glm::length(kept->Position() - original.Position()), 1e-5f);
    EXPECT_LT(glm::length(kept->LossyScale() - glm::vec3(2)), 1e-5f);
    // Without world placement the local values are taken as they are, so this copy stands at (1,
    // 3, 0) in the world.
    Node* local = Scenes::Instantiate(original, &target, false);
    EXPECT_EQ(local->LocalPosition(), glm::vec3(1, 0, 0));
}

} // namespace
} // namespace engine
