// The level scene as a player sees it on phones and tablets: the first level opened from the world's play button,
// its board across the screen between the header and the tray, the tray resting at the bottom with its slots whole,
// Orrin's first line clear of what it lifts, and a piece dropped where the finger aims.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TState.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"
#include "levels/tutorials/TutorialNarrator.h"
#include "levels/tutorials/TutorialReceipe.h"
#include "presentation/hud/GameHeader.h"
#include "support/LevelPlay.h"
#include "support/Player.h"

namespace brindlemoor {
namespace {

using testing::LevelPlay;
using testing::Player;
using testing::PlayerOptions;

struct PixelBox {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

/// Where a rectangle falls on the screen, its corners taken to pixels by `toPixel`.
template <typename ToPixel>
PixelBox Bounds(const engine::Node& node, ToPixel toPixel) {
    PixelBox box;
    const auto* rect = engine::RectTransform::Of(node);
    if (!rect) return box;
    for (const glm::vec3& corner : rect->WorldCorners()) {
        const glm::vec2 pixel = toPixel(corner);
        box.left = std::min(box.left, pixel.x);
        box.right = std::max(box.right, pixel.x);
        box.bottom = std::min(box.bottom, pixel.y);
        box.top = std::max(box.top, pixel.y);
    }
    return box;
}

/// Where a rectangle of the board's world canvas falls on the screen.
PixelBox OnScreen(const engine::Camera& camera, const engine::Node& node) {
    return Bounds(node, [&camera](const glm::vec3& corner) { return glm::vec2(camera.WorldToScreenPoint(corner)); });
}

/// Where a rectangle of a screen canvas falls on the screen.
PixelBox OnScreen(const engine::Canvas& canvas, const engine::Node& node) {
    return Bounds(node, [&canvas](const glm::vec3& corner) { return canvas.WorldToScreen(corner); });
}

struct Screen {
    int width;
    int height;
    /// The least part of the screen's width the board spans: a tablet is too short for a board across it.
    float boardWidth;
    /// The least size of a piece's cell in the tray against a board cell: a tablet's tray is kept low.
    float trayCell;
};

class LevelLayout : public ::testing::TestWithParam<Screen> {};

/// Whether two boxes share more than an edge: a strip's pointer or Orrin's bubble may touch the board's top row.
bool Overlap(const PixelBox& a, const PixelBox& b) {
    constexpr float EDGE = 0.5f;
    return a.left + EDGE < b.right && b.left + EDGE < a.right && a.bottom + EDGE < b.top && b.bottom + EDGE < a.top;
}

/// A new player's game drawn at one screen's size, taken to the map with the first level open, where any shipped
/// level can be played.
struct ShippedLevelsOnScreen {
    explicit ShippedLevelsOnScreen(const Screen& screen)
        : player{PlayerOptions{.draw = true, .size = {screen.width, screen.height}}} {}
    bool Open() { return player.WaitFor("ButtonPlay", 30) && play.Open(1); }
    Player player;
    LevelPlay play{player};
};

TEST_P(LevelLayout, TheFirstLevelFillsTheScreenWithItsBoardAndRestsItsTrayWholeAtTheBottom) {
    const Screen screen = GetParam();
    Player player{PlayerOptions{.draw = true, .size = {screen.width, screen.height}}};
    LevelPlay level{player};
    ASSERT_TRUE(player.WaitFor("ButtonPlay", 30));
    player.Seconds(1);
    player.Tap("ButtonPlay");
    ASSERT_TRUE(player.WaitUntil([] { return Game::Instance() && Game::Model() && Game::Model()->Level(); }, 30));
    ASSERT_TRUE(level.WaitUntilPlayable());
    player.SaveScreenshot(fmt::format("screenshots/levels/layout_{}x{}.png", screen.width, screen.height));

    Game& game = level.GetGame();
    Board& board = level.GetBoard();
    const engine::Camera& camera = *game.cameraWorld;
    const auto& size = level.Level().definition->boardSize;
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);

    // The cells' centres span all but one cell of the board.
    const glm::vec2 lowLeft = level.CellPixel(0, 0);
    const glm::vec2 topRight = level.CellPixel(size.x - 1, size.y - 1);
    const float cell = (topRight.x - lowLeft.x) / float(size.x - 1);
    const float boardLeft = lowLeft.x - cell / 2, boardRight = topRight.x + cell / 2;
    const float boardBottom = lowLeft.y - cell / 2, boardTop = topRight.y + cell / 2;
    EXPECT_GE(boardLeft, 0);
    EXPECT_LE(boardRight, w);
    EXPECT_GE(boardRight - boardLeft, screen.boardWidth * w)
        << "the board spans the screen, less its outline and a margin";
    EXPECT_NEAR((boardLeft + boardRight) / 2, w / 2, 2) << "the board stands in the middle";

    const PixelBox tray = OnScreen(camera, *game.storagePanel);
    EXPECT_GE(tray.left, 0);
    EXPECT_LE(tray.right, w);
    EXPECT_GE(tray.bottom, 0);
    EXPECT_LE(tray.bottom, 0.06f * h) << "the tray rests at the bottom of the screen";
    EXPECT_LE(tray.top, boardBottom) << "the tray lies below the board";
    for (const auto& slot : game.storage) {
        const PixelBox hollow = OnScreen(camera, slot->GetNode());
        EXPECT_GE(hollow.left, 0) << slot->GetNode().Name() << " is whole";
        EXPECT_LE(hollow.right, w) << slot->GetNode().Name() << " is whole";
    }

    const auto* header = engine::RectTransform::Of(game.header->GetNode());
    const engine::Canvas* interface = engine::Canvas::RootOf(game.header->GetNode());
    ASSERT_TRUE(header && interface);
    const float headerBottom = h - header->Size().y * interface->PixelsPerUnit();
    EXPECT_LE(boardTop, headerBottom) << "the goals and moves stand above the board";

    // Orrin's first line shows whole on the screen, hides nothing that the step lifts, and stands off the board in the
    // room above its top row.
    player.Seconds(1);
    const TutorialNarrator* narrator = nullptr;
    for (auto* item : ControllerGame::Instance()->GetTutorialManager()->TutorialItems())
        if (auto* found = dynamic_cast<TutorialNarrator*>(item)) narrator = found;
    ASSERT_NE(narrator, nullptr) << "the first level teaches its first move";
    const engine::Node* panel = narrator->GetNode().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const PixelBox speech = OnScreen(*engine::Canvas::RootOf(*panel), *panel);
    EXPECT_LE(speech.top, h + 1) << "Orrin's panel stands inside the screen";
    // A bubble that stands on the top row touches it.
    const auto hides = [&speech](const PixelBox& box) { return Overlap(box, speech); };
    int lifted = 0;
    for (const BoardTile* tile : board.Tiles())
        if (TutorialManager::IsInTutorialLayer(tile->Layer())) {
            ++lifted;
            EXPECT_FALSE(hides(OnScreen(camera, tile->GetNode())))
                << "Orrin's panel hides the lifted cell (" << tile->tile.x << "," << tile->tile.y << ")";
        }
    for (const auto& slot : game.storage)
        if (TutorialManager::IsInTutorialLayer(slot->Layer())) {
            ++lifted;
            EXPECT_FALSE(hides(OnScreen(camera, slot->GetNode()))) << "Orrin's panel hides " << slot->GetNode().Name();
        }
    EXPECT_GT(lifted, 0) << "the first step lifts what it shows";
    for (const BoardTile* tile : board.Tiles())
        EXPECT_FALSE(hides(OnScreen(camera, tile->GetNode())))
            << "Orrin's panel hides the cell (" << tile->tile.x << "," << tile->tile.y << ")";

    // A piece waiting in the tray is drawn at a size that reads beside the board's cells.
    const Piece* piece = game.storage.front()->piece.Get();
    ASSERT_NE(piece, nullptr);
    const engine::Node& held = piece->GetNode();
    const glm::vec3 from = camera.WorldToScreenPoint(held.TransformPoint(glm::vec3(0)));
    const glm::vec3 to = camera.WorldToScreenPoint(held.TransformPoint(glm::vec3(game.tileSize.x, 0, 0)));
    EXPECT_GE(to.x - from.x, screen.trayCell * cell) << "a piece's cell in the tray against a board cell of " << cell;

    // A piece dragged to the far corner lands there.
    auto moves = level.Moves();
    ASSERT_FALSE(moves.empty());
    const auto far = std::ranges::max_element(
        moves, {}, [](const LevelPlay::Move& move) { return move.Tap() ? -1 : move.x + move.y; });
    const BoardTile* aimed = board.GetTile(Tile{far->x, far->y});
    ASSERT_NE(aimed, nullptr);
    const std::string before = aimed->State() ? aimed->State()->id : "";
    const int movesBefore = level.Level().moves;
    level.Make(*far);
    ASSERT_TRUE(level.Settle());
    EXPECT_EQ(level.Level().moves, movesBefore + 1);
    EXPECT_NE(aimed->State() ? aimed->State()->id : "", before) << "the aimed cell took the piece";
}

// A recipe strip sits between the top bar and the board: it hides neither the moves, the goals nor the menu, nor any
// cell of the board, and its pointer reaches down to the board. Shown on a board of seven rows without the menu, on
// one of seven columns and rows with it, and with the five sections of the lava beside the menu.
TEST_P(LevelLayout, ARecipeStripStandsClearOfTheTopBarAndTheBoard) {
    const Screen screen = GetParam();
    ShippedLevelsOnScreen shipped{screen};
    ASSERT_TRUE(shipped.Open());
    auto& [player, play] = shipped;
    for (const int id : {4, 8, 34}) {
        SCOPED_TRACE("level " + std::to_string(id));
        ASSERT_TRUE(play.PlayShipped(id));
        const TutorialManager& tutorials = *ControllerGame::Instance()->GetTutorialManager();
        const TutorialReceipe* strip = tutorials.Receipe();
        ASSERT_NE(strip, nullptr) << "the level shows its recipe from the start";
        player.Seconds(2);
        player.SaveScreenshot(fmt::format("screenshots/levels/recipe_{}_{}x{}.png", id, screen.width, screen.height));

        const engine::Canvas& overlay = *engine::Canvas::RootOf(strip->GetNode());
        const engine::Node* rim = strip->GetNode().FindChild("Holder/Border");
        const engine::Node* tail = strip->GetNode().FindChild("Holder/Tail");
        ASSERT_TRUE(rim && tail);
        const PixelBox box = OnScreen(overlay, *rim);
        const PixelBox pointer = OnScreen(overlay, *tail);
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, static_cast<float>(screen.width));

        const GameHeader& header = *play.GetGame().header;
        const engine::Canvas& bar = *engine::Canvas::RootOf(header.GetNode());
        for (const char* part : {"Moves", "Main/Card", "Menu/Button", "Pipette"}) {
            const engine::Node* node = header.GetNode().FindChild(part);
            if (!node || (node->Name() == "Pipette" && !play.Level().definition->usePippete)) continue;
            const PixelBox shown = OnScreen(bar, *node);
            EXPECT_FALSE(Overlap(box, shown)) << "the strip (" << box.bottom << " to " << box.top << ") hides " << part
                                              << " (" << shown.bottom << " to " << shown.top << ")";
        }
        const engine::Camera& camera = *play.GetGame().cameraWorld;
        float boardTop = 0;
        for (const BoardTile* cell : play.GetBoard().Tiles()) {
            const PixelBox at = OnScreen(camera, cell->GetNode());
            boardTop = std::max(boardTop, at.top);
            EXPECT_FALSE(Overlap(box, at) || Overlap(pointer, at))
                << "the strip hides the cell (" << cell->tile.x << "," << cell->tile.y << ") from " << at.top
                << " down, its pointer reaching " << pointer.bottom;
        }
        EXPECT_LE(pointer.bottom - boardTop, 0.05f * static_cast<float>(screen.height))
            << "the strip's pointer reaches down to the board";
    }
    EXPECT_TRUE(player.Errors().empty());
}

/// The least distance between a point and a box, none inside it.
float Distance(glm::vec2 point, const PixelBox& box) {
    const glm::vec2 nearest{std::clamp(point.x, box.left, box.right), std::clamp(point.y, box.bottom, box.top)};
    return glm::distance(point, nearest);
}

/// Whether the board's frame, as its outline is drawn, or a cell of the board shows under `box`.
bool FrameUnder(const Board& board, const engine::Camera& camera, const PixelBox& box) {
    for (const BoardTile* cell : board.Tiles())
        if (Overlap(OnScreen(camera, cell->GetNode()), box)) return true;
    std::vector<engine::LineRenderer*> lines;
    board.GetNode().GetComponentsInChildren(lines);
    const auto pixel = [&camera](glm::vec3 world) { return glm::vec2(camera.WorldToScreenPoint(world)); };
    for (const engine::LineRenderer* line : lines) {
        const engine::Node& node = line->GetNode();
        const auto& points = line->Points();
        if (points.empty()) continue;
        const glm::vec3 start = node.TransformPoint(points.front());
        const float half = glm::distance(pixel(start), pixel(start + glm::vec3(line->Width() / 2, 0, 0)));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 from = pixel(node.TransformPoint(points[i]));
            const glm::vec2 to = pixel(node.TransformPoint(points[(i + 1) % points.size()]));
            const int steps = 1 + static_cast<int>(glm::distance(from, to));
            for (int step = 0; step <= steps; ++step)
                if (Distance(glm::mix(from, to, float(step) / float(steps)), box) < half) return true;
        }
    }
    return false;
}

// The menu button from the fifth level on, and the pipette where a level has one, hang below the top bar at its
// sides; once they have slid in, neither stands over the board's frame.
// Shown on boards of six, seven and eight rows, one with a blank corner under the menu, and two with the pipette.
TEST_P(LevelLayout, TheMenuButtonAndThePipetteStandClearOfTheBoardsFrame) {
    const Screen screen = GetParam();
    ShippedLevelsOnScreen shipped{screen};
    ASSERT_TRUE(shipped.Open());
    auto& [player, play] = shipped;
    for (const int id : {7, 13, 14, 11, 16}) {
        SCOPED_TRACE("level " + std::to_string(id));
        ASSERT_TRUE(play.PlayShipped(id));
        player.Seconds(3.5);
        player.SaveScreenshot(fmt::format("screenshots/levels/header_{}_{}x{}.png", id, screen.width, screen.height));
        const Game& game = play.GetGame();
        const engine::Camera& camera = *game.cameraWorld;
        const engine::Node& bar = game.header->GetNode();
        const engine::Canvas& canvas = *engine::Canvas::RootOf(bar);
        const engine::Node* menu = bar.FindChild("Menu/Button");
        const engine::Node* pipette = bar.FindChild("Pipette/Slot");
        ASSERT_TRUE(menu && pipette);
        for (const engine::Node* part : {menu, pipette}) {
            if (part == pipette && !play.Level().definition->usePippete) continue;
            const PixelBox shown = OnScreen(canvas, *part);
            EXPECT_GE(shown.left, -0.5f) << part->Name() << " has slid in";
            EXPECT_FALSE(FrameUnder(play.GetBoard(), camera, shown))
                << part->Name() << " at (" << shown.left << "," << shown.bottom << ")-(" << shown.right << ","
                << shown.top << ") stands over the board's frame";
        }
    }
    EXPECT_TRUE(player.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLayout,
                         ::testing::Values(Screen{540, 960, 0.8f, 0.68f}, Screen{1080, 2400, 0.8f, 0.68f},
                                           Screen{768, 1024, 0.6f, 0.6f}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
} // namespace brindlemoor
