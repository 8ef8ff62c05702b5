// A level's tutorial steps played with a real mouse: the screen dims, the slot and the cell to use are lifted
// above the shade, Orrin types his line beside his live portrait, the hand shows the drag, other drops are
// refused, and the right one moves the tutorial on to its next step.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "economy/resources/ResourceType.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/system/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialHand.h"
#include "levels/tutorials/TutorialManager.h"
#include "levels/tutorials/TutorialNarrator.h"
#include "levels/tutorials/TutorialReceipe.h"
#include "quests/story/ChatCharacter.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace brindlemoor {
namespace {

using testing::LevelPlay;
using testing::Player;
using testing::PlayerOptions;
using namespace testing::paths;

constexpr std::string_view LINE = "Drop the seed on the cell that shines.";

/// A small level with one-tile seeds in its tray, whose steps are `nodes`.
std::shared_ptr<TLevel> WithSteps(std::string_view nodes) {
    auto level = std::make_shared<TLevel>(ReadLevel(fmt::format(
        R"(<Level id="1" world="farm"><boardSize x="6" y="6"/><limit>10</limit><limitType>MOVES</limitType>
           <storageCount>2</storageCount><pieceSpawn>IMMEDIATE</pieceSpawn>
           <additions><Tupple id="seed_wheat" value="100"/></additions>
           <pieces><AdditionMatrix randomRotation="false"><filter>MOVES() = 0</filter>
             <additions><string>seed_wheat</string></additions></AdditionMatrix></pieces>
           <goals><Tupple id="wheat" value="5"/></goals>
           <tutorialNodes>{}</tutorialNodes></Level>)",
        nodes)));
    level->Upgrade();
    return level;
}

/// Two steps: before the first move, drag slot 0's single seed onto the cell (1, 1); after it, the recipe of wheat.
std::shared_ptr<TLevel> Tutorial() {
    return WithSteps(fmt::format(
        R"(<TutorialNode><filter>MOVES() = 0</filter><content><contents>
             <ContentNode type="STORAGE_HIGHLIGHT" value="0"><pos><Int2 x="1" y="1"/></pos></ContentNode>
             <ContentNode type="TILE_HIGHLIGHT"><pos><Int2 x="1" y="1"/></pos></ContentNode>
             <ContentNode type="HAND" value="0" delay="0.2"><pos><Int2 x="0" y="0"/></pos></ContentNode>
             <ContentNode type="NARRATION" delay="0.3"><pos><Int2 x="0" y="420"/></pos><content>HAPPY</content>
               <text>{}</text></ContentNode>
           </contents></content></TutorialNode>
           <TutorialNode><filter>MOVES() = 1</filter><content><contents>
             <ContentNode type="RECEIPE"><pos><Int2 x="0" y="260"/></pos><content>wheat</content></ContentNode>
             <ContentNode type="TAP_DISABLE"/>
           </contents></content></TutorialNode>)",
        LINE));
}

TutorialManager& Tutorials() {
    return *ControllerGame::Instance()->GetTutorialManager();
}

template <typename T>
T* Item() {
    for (auto* item : Tutorials().TutorialItems())
        if (auto* typed = dynamic_cast<T*>(item)) return typed;
    return nullptr;
}

/// Whether the drag hand, followed through one loop, shows within a tile's width of a point of the screen.
bool HandPassesOver(Player& player, glm::vec2 point) {
    constexpr float NEAR_PIXELS = 40;
    for (int frame = 0; frame < 180; ++frame) {
        player.Frames(1);
        const TutorialHand* hand = Item<TutorialHand>();
        const engine::Node* holder = hand ? hand->GetNode().FindChild("Holder") : nullptr;
        const engine::Canvas* canvas = holder ? engine::Canvas::RootOf(*holder) : nullptr;
        if (canvas && holder->ActiveInHierarchy() &&
            glm::distance(canvas->WorldToScreen(holder->Position()), point) < NEAR_PIXELS)
            return true;
    }
    return false;
}

/// Pixels of a screenshot within `half` of a point of the screen (pixels from the bottom left) that are darker
/// than the card's paper: the outline and the shading of a picture on it.
int DarkPixels(const engine::Picture& picture, glm::vec2 centre, int half) {
    constexpr int PAPER = 3 * 150;
    int dark = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x) {
            const auto texel = picture.At(x, picture.height - 1 - y);
            if (texel[0] + texel[1] + texel[2] < PAPER) ++dark;
        }
    return dark;
}

/// Whether the hand's card, caught on its way from the slot to the cell with the finger put aside, shows a
/// picture on its paper.
bool CardShowsAPicture(Player& player, glm::vec2 from, glm::vec2 to) {
    const auto card = [] {
        const TutorialHand* hand = Item<TutorialHand>();
        return hand ? hand->GetNode().FindChild("Holder/Tile") : nullptr;
    };
    const auto pixel = [](const engine::Node& node) {
        return engine::Canvas::RootOf(node)->WorldToScreen(node.Position());
    };
    // Past the board's edge and short of the lifted cell, the card lies over the dimmed board alone.
    const auto onTheWay = [&] {
        const engine::Node* shown = card();
        if (!shown || !shown->ActiveInHierarchy() || shown->LocalScale().x < 0.99f) return false;
        const float along = glm::distance(pixel(*shown), from) / glm::distance(from, to);
        return along > 0.45f && along < 0.75f;
    };
    if (!player.WaitUntil(onTheWay, 10, "the hand to carry its card onto the board")) return false;
    engine::Node* finger = Item<TutorialHand>()->GetNode().FindChild("Holder/Hand");
    finger->SetActive(false);
    const engine::Picture shot = player.Screenshot();
    finger->SetActive(true);
    constexpr int HALF = 20;
    constexpr int OUTLINED = 40;
    return DarkPixels(shot, pixel(*card()), HALF) > OUTLINED;
}

TEST(Tutorial, AStepDimsLiftsNarratesShowsTheDragRefusesOtherDropsAndMovesOnWithTheRightOne) {
    Player player{PlayerOptions{.draw = true}};
    LevelPlay level{player};
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 30));
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(Tutorial()));

    TutorialManager& tutorials = Tutorials();
    ASSERT_TRUE(tutorials.HasTutorial());
    player.Seconds(2);
    const Board& board = level.GetBoard();
    EXPECT_EQ(board.GetTile(Tile{1, 1})->Layer(), engine::Layers::TUTORIAL) << "the cell to use is lifted";
    EXPECT_EQ(board.GetTile(Tile{2, 2})->Layer(), engine::Layers::DEFAULT);
    EXPECT_EQ(level.GetGame().storage[0]->Layer(), engine::Layers::TUTORIAL) << "and so is the slot";
    ASSERT_TRUE(tutorials.Shade()->GetNode().ActiveInHierarchy());
    EXPECT_NEAR(tutorials.Shade()->GetColor().a, 0.6f, 0.01f) << "the screen is dimmed";

    TutorialNarrator* narrator = Item<TutorialNarrator>();
    ASSERT_NE(narrator, nullptr);
    const engine::Label* label = narrator->GetNode().FindChild("Panel/Text")->GetComponent<engine::Label>();
    EXPECT_EQ(label->Text(), LINE);
    EXPECT_GE(label->MaxVisibleCharacters(), static_cast<int>(std::string_view(LINE).size()) - 2)
        << "the line has been typed out";
    EXPECT_NE(narrator->GetNode().GetComponentInChildren<ChatCharacter>(), nullptr) << "Orrin speaks beside it";
    ASSERT_NE(Item<TutorialHand>(), nullptr) << "a hand shows the drag";
    const engine::Node* carried = Item<TutorialHand>()->GetNode().FindChild("Holder/Tile/Picture");
    ASSERT_NE(carried, nullptr);
    const Piece* seed = level.GetGame().storage[0]->piece.Get();
    ASSERT_TRUE(seed && seed->HasTiles());
    EXPECT_TRUE(carried->ActiveSelf());
    EXPECT_EQ(carried->GetComponent<engine::Image>()->GetSprite(),
              BoardPicture(seed->Tiles().front()->Addition()->animation.GetSprite()))
        << "the hand's tile shows the slot's seed";
    EXPECT_TRUE(HandPassesOver(player, level.SlotPixel(0))) << "the hand picks its tile up at the slot";
    EXPECT_TRUE(CardShowsAPicture(player, level.SlotPixel(0), level.CellPixel(1, 1))) << "and the seed is drawn on it";
    player.SaveScreenshot("screenshots/levels/tutorial_step.png");

    // While the player drags the seed, the hand shows no drag over theirs; let go on a wrong cell, it shows again.
    player.Press(level.SlotPixel(0));
    player.MoveTo(level.SlotPixel(0), level.CellPixel(2, 2));
    ASSERT_TRUE(seed->IsDragging());
    EXPECT_FALSE(HandPassesOver(player, level.SlotPixel(0))) << "the hand rests while the player drags";
    player.Release(level.CellPixel(2, 2));
    ASSERT_TRUE(level.Settle());
    EXPECT_EQ(level.Level().moves, 0) << "a drop on another cell is refused";
    EXPECT_TRUE(tutorials.HasTutorial());
    EXPECT_TRUE(HandPassesOver(player, level.SlotPixel(0))) << "and then shows the drag again";
    player.Seconds(1);

    level.Make({.slot = 0, .x = 1, .y = 1});
    ASSERT_TRUE(level.Settle());
    EXPECT_EQ(level.Level().moves, 1);
    EXPECT_EQ(Item<TutorialNarrator>(), nullptr) << "the first step is gone";
    EXPECT_EQ(board.GetTile(Tile{1, 1})->Layer(), engine::Layers::DEFAULT);
    EXPECT_FALSE(tutorials.AllowTap()) << "the second step forbids taps";
    player.Seconds(1);
    ASSERT_NE(tutorials.Receipe(), nullptr);
    EXPECT_EQ(tutorials.Receipe()->ChainId(), "wheat");
    EXPECT_GE(tutorials.Receipe()->SectionCount(), 2u) << "the recipe strip shows the chain";
    player.SaveScreenshot("screenshots/levels/tutorial_recipe.png");
}

TEST(Tutorial, AChosenMissileLeavesTheSlotThatTheTutorialPointsAtToTheLevelsOwnPiece) {
    Player player;
    LevelPlay level{player};
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 30));
    ASSERT_TRUE(level.Open(1));
    level.Model().LoadLevel(Tutorial(), std::vector{ResourceType::BOOST_MISSILE});
    ASSERT_TRUE(level.WaitUntilPlayable());
    std::vector<const Piece*> dealt;
    for (const auto& slot : level.GetGame().storage)
        if (slot && slot->IsActivated()) dealt.push_back(slot->piece.Get());
    ASSERT_EQ(dealt.size(), 2u);
    ASSERT_TRUE(dealt.front() && dealt.back());
    EXPECT_TRUE(dealt.front()->ContainsAdditionId("seed_wheat")) << "the seed that the hand shows";
    EXPECT_TRUE(dealt.back()->ContainsAdditionId(TAddition::UPGRADE)) << "the missile waits in the last slot";
}

TEST(Tutorial, AStepThatEndsAsTheLevelEndsStillSwitchesTheShadeAndItsCameraOff) {
    Player player;
    LevelPlay level{player};
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 30));
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(WithSteps(R"(<TutorialNode><content><contents>
        <ContentNode type="TILE_HIGHLIGHT"><pos><Int2 x="1" y="1"/></pos></ContentNode>
        </contents></content></TutorialNode>)")));
    TutorialManager& tutorials = Tutorials();
    player.Seconds(1);
    ASSERT_TRUE(tutorials.Shade()->GetNode().ActiveInHierarchy());

    // The step is closed, and at once, while its shade is still fading, the level ends and clears again.
    tutorials.CloseTutorial();
    player.Frames(2);
    tutorials.HandleTutorial(true);
    player.Seconds(1);
    EXPECT_FALSE(tutorials.HasTutorial());
    EXPECT_FALSE(tutorials.Shade()->GetNode().ActiveInHierarchy()) << "the shade is gone";
    EXPECT_FALSE(tutorials.TutorialView()->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(tutorials.TutorialCamera()->GetNode().ActiveInHierarchy()) << "and so is its camera";
}

TEST(Tutorial, AStepWithoutContentsShowsNothingAndHoldsBackTheStepsAfterIt) {
    // The move is made by a real drag, which needs the screen that drawing gives the cameras.
    Player player{PlayerOptions{.draw = true}};
    LevelPlay level{player};
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 30));
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(WithSteps(R"(<TutorialNode><filter>MOVES() = 0</filter></TutorialNode>
        <TutorialNode><content><contents><ContentNode type="TAP_DISABLE"/></contents></content></TutorialNode>)")));
    player.Seconds(1);
    EXPECT_FALSE(Tutorials().HasTutorial());
    EXPECT_TRUE(Tutorials().AllowTap()) << "the step after it does not forbid taps";

    // Once the broken step's filter fails, the next one shows. Any move will do, as long as the tray's piece fits.
    const auto moves = level.Moves();
    ASSERT_FALSE(moves.empty());
    level.Make(moves.front());
    ASSERT_TRUE(level.Settle());
    ASSERT_EQ(level.Level().moves, 1);
    EXPECT_TRUE(Tutorials().HasTutorial());
    EXPECT_FALSE(Tutorials().AllowTap());
}

} // namespace
} // namespace brindlemoor
