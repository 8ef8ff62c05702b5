// The recipe strip of a chain: a section for each step from grass, coloured by the strip's length, with a tick on
// the last state; and what it does with chains that loop, break off, run long or do not exist.
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/tutorials/DialogReceipe.h"
#include "levels/tutorials/ReceipeSection.h"
#include "levels/tutorials/TutorialReceipe.h"
#include "support/Player.h"

namespace brindlemoor {
namespace {

using testing::Player;

// Small rules with one chain per situation. Grass has two transitions on "seed", to a1 and to c1,
// so the addition alone can't tell which chain is meant. Grass has no way to loop1, gap1, weed or
// fork, so those strips begin with the chain's own root and not with a seed section. The target
// "nowhere" is deliberately not declared as a state.
constexpr std::string_view RULES = R"(<GameData id="farm">
  <Addition id="seed"/><Addition id="water"/><Addition id="sun"/>
  <State id="grass" chainId="grass" isChainRoot="true">
    <Transition additionIds="seed" targetStateId="a1"/>
    <Transition additionIds="seed" targetStateId="c1"/>
  </State>
  <State id="a1" chainId="a" isChainRoot="true"><Transition additionIds="water" targetStateId="a2"/></State>
  <State id="a2" chainId="a">
    <Transition additionIds="auto" targetStateId="grass"/><Transition additionIds="water" targetStateId="self"/>
  </State>
  <State id="loop1" chainId="loop" isChainRoot="true"><Transition additionIds="water" targetStateId="loop2"/></State>
  <State id="loop2" chainId="loop"><Transition additionIds="sun" targetStateId="loop1"/></State>
  <State id="gap1" chainId="gap" isChainRoot="true"><Transition additionIds="sun" targetStateId="nowhere"/></State>
  <State id="c1" chainId="long" isChainRoot="true"><Transition additionIds="water" targetStateId="c2"/></State>
  <State id="c2" chainId="long"><Transition additionIds="water" targetStateId="c3"/></State>
  <State id="c3" chainId="long"><Transition additionIds="water" targetStateId="c4"/></State>
  <State id="c4" chainId="long"><Transition additionIds="water" targetStateId="c5"/></State>
  <State id="c5" chainId="long"><Transition additionIds="water" targetStateId="c6"/></State>
  <State id="c6" chainId="long"/>
  <State id="weed" chainId="weed" isChainRoot="true"><Transition additionIds="sun" targetStateId="grass"/></State>
  <State id="fork" chainId="fork" isChainRoot="true">
    <Transition additionIds="water" targetStateId="a1"/><Transition additionIds="sun" targetStateId="loop1"/>
  </State>
</GameData>)";

// Gives the tests a way to put rules straight into the model's inherited data, and to swap them
// later, without starting a level.
class RulesModel : public GameModel {
public:
    void Use(std::shared_ptr<const GameData> rules) { data = std::move(rules); }
};

class Receipe : public ::testing::Test {
protected:
    // The pools go into the scene first, since the strips and dialogs in these tests are spawned
    // through Pooler. The model is a component of the same node as Game, which holds it by plain
    // pointer, and it has its rules before a test asks for a strip.
    void SetUp() override {
        engine::Scene& scene = engine::Scenes::Create("GameScene");
        engine::Scenes::InstantiateTemplate("LevelDialogPools", &scene.AddRoot("Pools"));
        engine::Node& root = scene.AddRoot("Game");
        auto& model = root.AddComponent<RulesModel>();
        root.AddComponent<Game>().model = &model;
        model.Use(std::make_shared<GameData>(GameData::Parse(RULES, "farm")));
        holder = &scene.AddRoot("Holder");
    }

    // Spawns a strip under holder and fills it for the chain. Tests that build several in a loop
    // call Destroy on each before asking for the next.
    TutorialReceipe& Strip(const std::string& chain) {
        auto* strip = Harrowfen::Utils::Pooler::Spawn<TutorialReceipe>(holder);
        EXPECT_NE(strip, nullptr);
        return strip->Init(chain, {0, 0});
    }

    // Items also holds margins and joins, so the cast picks out the sections and keeps their
    // order: the seven items of chain "a" give three, with index 0 as the first step.
    static std::vector<ReceipeSection*> Sections(const TutorialReceipe& strip) {
        std::vector<ReceipeSection*> sections;
        for (auto* item : strip.Items())
            if (auto* section = dynamic_cast<ReceipeSection*>(item)) sections.push_back(section);
        return sections;
    }

    // Reads the tick node's own flag, not whether its parents are shown. The path must exist in
    // the section's node tree, as the result is dereferenced at once.
    static bool Ticked(const ReceipeSection& section) {
        return section.GetNode().FindChild("Content/Check")->ActiveSelf();
    }

    // As a member it is built before SetUp creates the scene, and it lasts until the fixture is
    // destroyed, after the test body.
    Player player{{.firstScene = ""}};
    engine::Node* holder = nullptr;
};

TEST_F(Receipe, AChainFromGrassGivesNumberedColouredSectionsAndTicksItsLastState) {
    TutorialReceipe& strip = Strip("a");
    const auto sections = Sections(strip);
    ASSERT_EQ(sections.size(), 3u) << "the seed on grass, a1 with water, a2 with the tick";
    EXPECT_FALSE(sections[0]->GetNode().FindChild("Content/Icon")->ActiveSelf()) << "the first is the seed alone";
    EXPECT_FALSE(Ticked(*sections[1]));
    EXPECT_TRUE(Ticked(*sections[2]));
    // The palette is asked for by section count, so the same step can have another colour in a
    // longer strip. The count here must match the three sections asserted above.
    const auto& colors = TutorialReceipe::SectionColors(3);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i]->GetNode().GetComponent<engine::Image>()->GetColor(), colors[i].color);
        EXPECT_EQ(sections[i]->GetNode().FindChild("Number")->GetComponent<engine::Label>()->Text(),
                  std::to_string(i + 1));
        EXPECT_EQ(sections[i]->GetNode().GetComponent<engine::LayoutElement>()->PreferredSize().x, i == 2 ? 130 : 100);
    }
    // For n sections there are n - 1 joins and two margins: 3 + 2 + 2 = 7.
    EXPECT_EQ(strip.Items().size(), 7u) << "margin, section, join, section, join, section, margin";
}

TEST_F(Receipe, EveryStepOfEveryShippedChainShowsWhatTheCellLooksLike) {
    for (const std::string_view file : {"rules/FarmChains.xml", "rules/ArchChains.xml", "rules/MountainChains.xml"}) {
        const auto bytes = engine::resources::Read(file);
        ASSERT_TRUE(bytes) << file;
        // The view points into bytes without copying, so bytes has to stay alive until Parse
        // returns; it lasts for the whole pass of the loop.
        auto rules = std::make_shared<GameData>(
            GameData::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file));
        // The cast holds because SetUp gave Game a RulesModel. The rules must be swapped before
        // Strip is called, or the strip would be built from the previous file. The local pointer
        // also keeps the states alive while the loop below refers to them.
        static_cast<RulesModel*>(Game::Model())->Use(rules);
        for (const TState& root : rules->states) {
            if (!root.isChainRoot || root.chainId.empty() || root.chainId == "grass") continue;
            TutorialReceipe& strip = Strip(root.chainId);
            const auto sections = Sections(strip);
            // The addition that starts a chain on grass stands alone, and a chain may end on the bare cell; every
            // step between pictures its cell.
            const TState* grass = rules->GetState("grass");
            // A chain that grass leads to opens with a section for the addition alone, which has
            // no icon, so checking starts at 1. Otherwise section 0 already pictures the root's
            // cell and is checked too.
            const std::size_t first = grass && grass->GetTransitionTo(&root) ? 1 : 0;
            // Leaves out the last section. Writing the bound as i + 1 < size matters for an empty
            // strip, where size - 1 would wrap round to a huge unsigned number. With three
            // sections and first = 1, just index 1 is checked.
            for (std::size_t i = first; i + 1 < sections.size(); ++i)
                EXPECT_TRUE(sections[i]->GetNode().FindChild("Content/Icon")->ActiveSelf())
                    << file << ": step " << i + 1 << " of " << root.chainId << " shows bare grass";
            strip.Destroy();
        }
    }
}

TEST_F(Receipe, ALoopABreakALongChainAChainThatHandsTheCellBackAndNoChainEndWithoutHanging) {
    struct Case {
        const char* chain;
        std::size_t sections;
        bool ticked;
    };
    // The loop stops after loop1 and loop2, when the next state has been shown already. The gap
    // stops at gap1, since its target can't be found. The long chain would need seven sections,
    // the seed and c1 to c6, but is cut at five. These three lack a tick because the strip does
    // not reach an end of the chain, while weed, which turns back into grass, counts as finished
    // and has one.
    for (const Case& test : {Case{"loop", 2, false}, Case{"gap", 1, false}, Case{"long", 5, false},
                             Case{"missing", 0, false}, Case{"weed", 2, true}}) {
        TutorialReceipe& strip = Strip(test.chain);
        const auto sections = Sections(strip);
        EXPECT_EQ(sections.size(), test.sections) << test.chain;
        // An unknown chain gives an empty strip, and back() on an empty vector is undefined, so
        // the tick is compared just where a section exists.
        if (!sections.empty()) EXPECT_EQ(Ticked(*sections.back()), test.ticked) << test.chain;
        strip.Destroy();
    }
}

// The fixed strips are drawn from board pictures, most of them larger than a section: each must keep inside its
// section's box. The combo strip is a sum, so its later terms carry a sign and none of its terms a number.
TEST_F(Receipe, FixedStripsKeepTheirPicturesInsideTheirSectionsAndTheComboReadsAsASum) {
    struct Case {
        const char* chain;
        std::size_t sections;
        bool sum;
    };
    // These names are not chains in RULES, so their strips can't come from walking its
    // transitions.
    for (const Case& test :
         {Case{"tutorial_combo", 3, true}, Case{"tutorial_seed", 3, false}, Case{"tutorial_bomb", 3, false}}) {
        TutorialReceipe& strip = Strip(test.chain);
        const auto sections = Sections(strip);
        ASSERT_EQ(sections.size(), test.sections) << test.chain;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const engine::Node& section = sections[i]->GetNode();
            const engine::Node* picture = section.FindChild("Content/PictureBox/Picture");
            ASSERT_NE(picture, nullptr);
            const glm::vec2 room =
                section.FindChild("Content/PictureBox")->GetComponent<engine::RectTransform>()->SizeDelta();
            // The size on screen is the rect times the node's scale: a 200 by 100 picture at scale
            // 0.5 takes 100 by 50. Comparing the unscaled size would reject pictures that do fit.
            const glm::vec2 drawn =
                picture->GetComponent<engine::RectTransform>()->SizeDelta() * glm::vec2(picture->LocalScale());
            EXPECT_TRUE(picture->ActiveSelf()) << test.chain << " " << i;
            // The 0.01 allows for float rounding when a picture is scaled to fill its box exactly.
            EXPECT_LE(drawn.x, room.x + 0.01f) << test.chain << ": picture " << i + 1 << " crosses its section";
            EXPECT_LE(drawn.y, room.y + 0.01f) << test.chain << ": picture " << i + 1 << " crosses its section";
            // The flags are compared as booleans: a number is shown exactly when the strip is not
            // a sum. The sign check below expects signs at indexes 1 and 2 of the combo and none
            // in the other two strips.
            EXPECT_NE(section.FindChild("Number")->ActiveSelf(), test.sum) << test.chain << " " << i;
            EXPECT_EQ(section.FindChild("Sign")->ActiveSelf(), test.sum && i > 0) << test.chain << " " << i;
        }
        // Releasing the strip here lets later ones draw on used sections, which the check after
        // the loop depends on.
        strip.Destroy();
    }
    // A pooled section that served a sum comes back numbered.
    const auto sections = Sections(Strip("a"));
    ASSERT_FALSE(sections.empty());
    EXPECT_TRUE(sections[0]->GetNode().FindChild("Number")->ActiveSelf());
    EXPECT_FALSE(sections[1]->GetNode().FindChild("Sign")->ActiveSelf());
}

// The dialog follows every way out of a state, unlike a strip, which shows a single line, so it
// needs its own stop for states already visited.
TEST_F(Receipe, TheDialogForksWhereAStateGoesTwoWaysAndStopsWhereAWayComesBack) {
    DialogReceipe* dialog = Harrowfen::Utils::Pooler::Spawn<DialogReceipe>(holder);
    ASSERT_NE(dialog, nullptr);
    const GameData& rules = *Game::Model()->Data();
    dialog->Init(*rules.GetState("fork"), nullptr);
    std::size_t states = 0, forks = 0;
    for (auto* item : dialog->Items()) {
        // A successful cast adds 1 and a failed one 0, so other kinds of item in the list leave
        // both counts alone.
        states += dynamic_cast<ReceipeState*>(item) != nullptr;
        forks += dynamic_cast<ReceipeSplit*>(item) != nullptr;
    }
    EXPECT_EQ(forks, 1u);
    // The sum is 1 + 2 + 2. The ways from a2 to grass and to itself, and from loop2 back to loop1,
    // add no state and no second fork; following the last of these would never end.
    EXPECT_EQ(states, 5u) << "fork, then a1 and a2 on one line, loop1 and loop2 on the other";
}

} // namespace
} // namespace brindlemoor
