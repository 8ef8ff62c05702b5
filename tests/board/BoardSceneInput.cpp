// Dragging a tray piece onto the board through real input. Apart from the rest of the scene, whose headers and the
// engine's runtime do not mix.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/system/Input.h"
#include "levels/play/Game.h"

namespace brindlemoor::testing {
namespace {

constexpr double HELD_SECONDS = 0.4;
constexpr int DRAG_STEPS = 20;

} // namespace

void BoardScene::DragSlotTo(int index, int x, int y) {
    Piece* piece = Slot(index).piece.Get();
    ASSERT_NE(piece, nullptr) << "slot " << index << " holds no piece";
    // A piece just dealt grows into its slot before a finger can take it.
    const float grown = Game::Settings().PieceStorageScale(piece->Type()) * 0.99f;
    player.WaitUntil([piece, grown] { return piece->GetNode().LocalScale().x >= grown; }, 2, "the piece to grow");
    const glm::vec2 from = SlotPixel(index);
    player.GetRuntime().GetEngine().GetInput().Inject({.kind = engine::InputKind::POINTER_DOWN, .position = from});
    // Held, the piece takes its size for the level; the finger holds it by its middle, and its first cell lies as
    // far from there as that size puts it.
    player.Seconds(HELD_SECONDS);
    const glm::vec3 finger = Cell(x, y).WorldPosition() + piece->GetNode().Position() - piece->GetPosition();
    const glm::vec3 screen = camera->WorldToScreenPoint(finger);
    const glm::vec2 to{screen.x, screen.y};
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        player.GetRuntime().GetEngine().GetInput().Inject(
            {.kind = engine::InputKind::POINTER_MOVE,
             .position = from + (to - from) * (float(step) / float(DRAG_STEPS))});
        player.Frames(1);
    }
    player.GetRuntime().GetEngine().GetInput().Inject({.kind = engine::InputKind::POINTER_UP, .position = to});
    player.Frames(2);
}

} // namespace brindlemoor::testing
