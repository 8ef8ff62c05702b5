/*
 * Writes XML templates and scenes into an in-memory map, has the engine read them through Content
 * and Scenes, and checks the nodes, components and logged errors that result. A test fills the map
 * first and then asks for a template or a scene by its bare name. Errors and journal entries
 * gather until a test takes them, so each take marks where the next comparison begins. The cases
 * run from inheritance and references through error reports and bindings to scene loads that
 * spread over several frames.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentComponents.h"
#include "engine/scene/MemorySource.h"
#include "engine/scene/Probe.h"

namespace engine {
namespace {

using namespace engine::testing;

class ContentTest : public EngineFixture {
protected:
    // The tests add their files after this runs, so the source has to read the map live, not a
    // snapshot of it.
    ContentTest() {
        Content::SetSource(MemorySource(files));
        Assets::Register<Picture>([](const std::string& path) -> std::shared_ptr<Picture> {
            // A null result is what makes an asset missing: "sounds/x.ogg" in the bad content test
            // is refused here and reported with its file and line.
            if (!path.starts_with("pictures/")) return nullptr;
            return std::make_shared<Picture>(Picture{path});
        });
    }
    // The scenes go first, while their source and assets are still in place. The source is then
    // replaced before the map it reads is destroyed, since members outlive the destructor's body.
    ~ContentTest() override {
        Scenes::UnloadAll();
        Content::SetSource(Content::FolderSource("."));
        Assets::Reset();
    }

    // Texts by path. The sorted keys match the order in which the error test expects its files:
    // Broken, Child, Loop, Malformed.
    std::map<std::string, std::string> files;
};

TEST_F(ContentTest, ATemplateInheritsItsBaseAndOverridesFieldsChildrenAndComponents) {
    files["templates/Panel.xml"] = R"xml(<Template name="Panel" tag="Window" layer="GUI">
  <Holder count="1" label="panel" mood="ANGRY"/>
  <Node name="Body" position="0 10">
    <Shape size="2" tint="#FF000080"/>
  </Node>
</Template>)xml";
    // A Holder without an index overrides the inherited one. Index 1 is one past the single Holder
    // that Panel has, so it adds a second. The Body node is matched by name and changed in place,
    // while Buy is new and comes after it.
    files["templates/dialogs/Lives.xml"] = R"xml(<Template name="Lives" base="Panel" scale="2">
  <Holder label="lives" offset="1 2 3" Level="4"/>
  <Holder index="1" count="7" mood="2"/>
  <Node name="Body" rotation="0 0 90">
    <Shape tint="0.5 0.5 0.5"/>
  </Node>
  <Node name="Buy" layer="9" active="false"/>
</Template>)xml";

    // The file lies in a subfolder, yet the template is found by its bare name.
    const Node* lives = Scenes::Template("Lives");
    ASSERT_NE(lives, nullptr);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(lives->Name(), "Lives");
    EXPECT_EQ(lives->Tag(), "Window");
    // The layer comes from the base, where the name "GUI" stands for layer 5.
    EXPECT_EQ(lives->Layer(), 5);
    EXPECT_EQ(lives->LocalScale(), glm::vec3(2));
    ASSERT_EQ(lives->Components().size(), 2u);
    const auto& first = static_cast<const Holder&>(*lives->Components()[0]);
    const auto& second = static_cast<const Holder&>(*lives->Components()[1]);
    EXPECT_EQ(first.count, 1); // inherited
    EXPECT_EQ(first.label, "lives");
    EXPECT_EQ(first.mood, Mood::ANGRY);
    EXPECT_EQ(first.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(first.Level(), 4);
    EXPECT_EQ(second.count, 7);
    EXPECT_EQ(second.mood, Mood::SLEEPY);

    ASSERT_EQ(lives->ChildCount(), 2u);
    const Node& body = *lives->Child(0);
    EXPECT_EQ(body.LocalPosition(), glm::vec3(0, 10, 0));
    EXPECT_NEAR(body.LocalEulerAngles().z, 90, 1e-3);
    const auto& shape = *body.GetComponent<Shape>();
    // Lives gives this Shape only a tint, so the size is still the one from Panel.
    EXPECT_EQ(shape.size, 2);
    // The tint is replaced as a whole: three numbers mean full alpha, and the 0x80 alpha of the
    // base's tint does not linger.
    EXPECT_EQ(shape.tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(lives->Child(1)->Name(), "Buy");
    EXPECT_EQ(lives->Child(1)->Layer(), 9);
    EXPECT_FALSE(lives->Child(1)->ActiveSelf());

    // The base itself is untouched by what inherits from it.
    EXPECT_EQ(Scenes::Template("Panel")->GetComponent<Holder>()->label, "panel");
}

TEST_F(ContentTest, ReferencesResolveInsideTheFileAndCopiesPointAtTheirOwnParts) {
    // The same path serves both kinds of reference: "@Row/Cell" gives the node to a Ref<Node> and
    // that node's Shape to a Ref<Shape>. A suffix such as ":Shape" names the component type, and
    // "@." is the node that holds the component.
    files["templates/Board.xml"] = R"xml(<Template name="Board">
  <Holder node="@Row/Cell" shape="@Row/Cell" shapes="@Row/Cell, @Row/Other:Shape" maybe="@." picture="pictures/a.png">
    <slots>
      <Slot target="@Row" weight="3"/>
      <Slot target="@Row/Other" weight="4"/>
    </slots>
  </Holder>
  <Node name="Row">
    <Node name="Cell"><Shape/></Node>
    <Node name="Other"><Shape/><Shape/></Node>
  </Node>
</Template>)xml";
    const Node* board = Scenes::Template("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(TakeErrors().empty());
    const auto& holder = *board->GetComponent<Holder>();
    const Node* cell = board->FindChild("Row/Cell");
    EXPECT_EQ(holder.node.Get(), cell);
    EXPECT_EQ(holder.shape.Get(), cell->GetComponent<Shape>());
    ASSERT_EQ(holder.shapes.size(), 2u);
    // Row/Other has two Shapes; the reference settles on the one that GetComponent returns.
    EXPECT_EQ(holder.shapes[1].Get(), board->FindChild("Row/Other")->GetComponent<Shape>());
    EXPECT_EQ(holder.maybe->Get(), board);
    ASSERT_EQ(holder.slots.size(), 2u);
    EXPECT_EQ(holder.slots[1].target.Get(), board->FindChild("Row/Other"));
    EXPECT_EQ(holder.slots[1].weight, 4);
    ASSERT_NE(holder.picture, nullptr);
    EXPECT_EQ(holder.picture->path, "pictures/a.png");

    // Each reference in the copy must lead into the copy. One that still led to the template would
    // let an instance change the template's own parts.
    Node* copy = Scenes::InstantiateTemplate("Board");
    ASSERT_NE(copy, nullptr);
    const auto& copied = *copy->GetComponent<Holder>();
    EXPECT_EQ(copied.node.Get(), copy->FindChild("Row/Cell"));
    EXPECT_EQ(copied.shapes[1].Get(), copy->FindChild("Row/Other")->GetComponent<Shape>());
    EXPECT_EQ(copied.maybe->Get(), copy);
    EXPECT_EQ(copied.slots[0].target.Get(), copy->FindChild("Row"));
    EXPECT_EQ(copied.picture, holder.picture); // assets are shared
}

TEST_F(ContentTest, BadContentIsOneLineWithFileAndLineAndTheRestStillLoads) {
    files["templates/Broken.xml"] = R"xml(<Template name="Broken">
  <Nonsense/>
  <Holder colour="1" count="many" mood="FURIOUS" node="@Missing" picture="sounds/x.ogg" label="kept"/>
  <Holder index="5"/>
  <Node name="Child" layer="Nowhere" wobble="3" position="1 2 3 4">
    <Shape onTap="x"/>
  </Node>
  <Node name="Tapper">
    <Holder onTap="Holder.Count; Holder.Fly; Ghost.Count; Holder.Count(3)"/>
  </Node>
</Template>)xml";
    files["templates/Malformed.xml"] = "<Template name=\"Malformed\">\n  <Node name=\"A\">\n</Template>\n";
    files["templates/Child.xml"] = R"xml(<Template name="Child" base="Absent"/>)xml";
    files["templates/Loop.xml"] = R"xml(<Template name="Loop" base="Loop"/>)xml";

    const auto problems = Content::Check();
    const std::vector<std::string> expected = {
        "templates/Broken.xml:2: unknown component 'Nonsense'",
        "templates/Broken.xml:3: Holder has no field 'colour'",
        "templates/Broken.xml:3: 'many' is not a number of this field's kind",
        "templates/Broken.xml:3: 'FURIOUS' is not one of CALM, ANGRY, SLEEPY",
        "templates/Broken.xml:3: missing asset 'sounds/x.ogg'",
        "templates/Broken.xml:4: 'Broken' has 1 Holder; there is no index 5",
        "templates/Broken.xml:5: unknown layer 'Nowhere'",
        "templates/Broken.xml:5: position '1 2 3 4' is not \"x y\" or \"x y z\"",
        "templates/Broken.xml:6: Shape has no field 'onTap'",
        "templates/Broken.xml:5: unknown attribute 'wobble' on a node",
        "templates/Broken.xml:9: Holder has no operation 'Fly'",
        "templates/Broken.xml:9: unknown component 'Ghost'",
        "templates/Broken.xml:9: Holder.Count takes no argument, not '3'",
        "templates/Broken.xml:3: no node '@Missing'",
        "templates/Child.xml:1: unknown template 'Absent'",
        "templates/Loop.xml:0: the template 'Loop' inherits from itself",
        "templates/Loop.xml:1: unknown template 'Loop'",
        "templates/Malformed.xml:3: malformed XML: Start-end tags mismatch",
    };
    EXPECT_EQ(problems, expected);
    // The log must carry the same lines, in the same order, as the list that Check returns.
    EXPECT_EQ(TakeErrors(), expected);

    // What could be read was read.
    const Node* broken = Scenes::Template("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetComponent<Holder>()->label, "kept");
    // Of the four calls in the binding, Holder.Count alone is kept; the other three each have
    // their error in the list above.
    EXPECT_EQ(broken->FindChild("Tapper")->GetComponent<Holder>()->onTap.Calls().size(), 1u);
    // A file that does not parse gives no template at all, unlike Broken, which keeps its readable
    // parts.
    EXPECT_EQ(Scenes::Template("Malformed"), nullptr);
    EXPECT_EQ(Scenes::InstantiateTemplate("Nowhere"), nullptr);
    // Whatever the two lookups above log is taken here without being compared.
    TakeErrors();
}

TEST_F(ContentTest, ABindingCallsTheNearestComponentOfItsTypeOrTheOneOnItsPath) {
    // The three calls are found in different ways: a LoudHolder two levels above the button, a
    // Holder on the button itself, and a Shape through the path to Target.
    files["templates/Dialog.xml"] = R"xml(<Template name="Dialog">
  <Testing.LoudHolder/>
  <Node name="Panel">
    <Node name="Button"><Holder onTap="Testing.LoudHolder.Count; Holder.Say('hello'); @Target:Shape.Grow(2.5)"/></Node>
  </Node>
  <Node name="Target" anchor="0 1"><Shape/></Node>
</Template>)xml";
    Node* dialog = Scenes::InstantiateTemplate("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(TakeErrors().empty());
    // The cast relies on LoudHolder being the first component on the template's root.
    auto& loud = static_cast<LoudHolder&>(*dialog->Components()[0]);
    auto& button = *dialog->FindChild("Panel/Button")->GetComponent<Holder>();
    auto& shape = *dialog->FindChild("Target")->GetComponent<Shape>();
    EXPECT_EQ(shape.anchor, glm::vec2(0, 1)); // a node attribute claimed by the component

    EXPECT_TRUE(button.onTap.Invoke());
    EXPECT_EQ(loud.count, 1);
    EXPECT_EQ(button.said, (std::vector<std::string>{"hello"})); // the button's own Holder is the nearest
    // The default size 1 grown by 2.5.
    EXPECT_EQ(shape.size, 3.5f);

    // Reparented, it finds what is above it now.
    Node& elsewhere = Scenes::Active()->AddRoot("Elsewhere");
    // A second LoudHolder, above the button's new place. The binding must look its target up at
    // each call: had it kept the first one, loud would reach 2 and this one stay at 0.
    auto& other = elsewhere.AddComponent<LoudHolder>();
    button.GetNode().SetParent(&elsewhere);
    button.onTap.Invoke();
    EXPECT_EQ(other.count, 1);
    EXPECT_EQ(loud.count, 1);
}

TEST_F(ContentTest, ScenesLoadOverFramesAloneOrAddedAndKeptNodesSurvive) {
    files["templates/Lamp.xml"] = R"xml(<Template name="Lamp"><Probe/></Template>)xml";
    // The Holder refers to Lamp, a root node that comes later in the file, so references have to
    // wait until the whole scene is built.
    files["scenes/World.xml"] = R"xml(<Scene>
  <Node name="Map"><Holder node="@Map/Marker" shape="@Lamp"/><Node name="Marker"/></Node>
  <Node name="Lamp" base="Lamp"><Shape/></Node>
</Scene>)xml";
    files["scenes/Header.xml"] = R"xml(<Scene><Node name="Header"/></Scene>)xml";
    files["scenes/Broken.xml"] = R"xml(<Scene><Node name="Half">)xml";

    Node& kept = Scenes::Create("Boot").AddRoot("Controller");
    Scenes::KeepAcrossLoads(kept);
    Node& doomed = Scenes::Active()->AddRoot("Doomed");
    // Turns false once the node is freed, which makes it safe to test where the plain reference
    // would dangle.
    const Ref<Node> doomedRef(doomed);
    // Empties the journal, so that the entries compared below come from the load alone.
    TakeJournal();

    // The load takes three steps here. After the first, the old nodes are gone; after the second,
    // the new ones are still absent; after the third, they are all there.
    SceneLoad load = Scenes::Load("World");
    EXPECT_FALSE(load.IsDone());
    Steps(1);
    // The old scene is freed before the new one is built, so that the two are never held at once.
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(doomedRef);
    // The same address, so the kept node itself survived and was not rebuilt.
    EXPECT_EQ(Scenes::Find("Controller"), &kept);
    EXPECT_TRUE(TakeJournal().empty());
    Steps(1);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(Scenes::Find("Map"), nullptr);
    Steps(1);
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Failed());
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(Scenes::Active()->Name(), "World");
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(Scenes::Find("Controller"), &kept);
    Node* map = Scenes::Find("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetComponent<Holder>()->node.Get(), Scenes::Find("Map/Marker"));
    EXPECT_EQ(map->GetComponent<Holder>()->shape.Get(), Scenes::Find("Lamp")->GetComponent<Shape>());
    // Exactly one pair of calls: the Lamp in the scene woke up, while the template it is based on
    // ran no hooks.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Lamp.OnCreate", "Lamp.OnEnable"}));

    // All three loads are requested before a step is taken, so the failing ones must not spoil the
    // additive one queued ahead of them.
    SceneLoad added = Scenes::Load("Header", LoadMode::ADDITIVE);
    SceneLoad failed = Scenes::Load("Broken", LoadMode::SINGLE);
    SceneLoad missing = Scenes::Load("Missing");
    Steps(2);
    EXPECT_TRUE(failed.IsDone() && failed.Failed());
    EXPECT_TRUE(missing.IsDone() && missing.Failed());
    EXPECT_FALSE(added.Failed());
    EXPECT_NE(Scenes::Find("Header"), nullptr);
    EXPECT_NE(Scenes::Find("Map"), nullptr); // a failed single load leaves the scenes alone
    const auto logged = TakeErrors();
    ASSERT_EQ(logged.size(), 2u);
    // The first 20 characters hold the path and line; the parser's own wording after them is left
    // open.
    EXPECT_EQ(logged[0].substr(0, 20), "scenes/Broken.xml:1:");
    EXPECT_EQ(logged[1], "scenes/Missing.xml:0: the file is missing");
}

} // namespace
} // namespace engine
