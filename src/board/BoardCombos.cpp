// Combos: a move that finishes several combo cells at once turns some of them into specials.
#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/effects/ComboNotification.h"
#include "board/tiles/BoardTile.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;

constexpr float SPECIAL_SHOW_DELAY = 0.7f;
constexpr int CELLS_PER_KEG = 3;

} // namespace

bool Board::MakeCombos() {
    LevelData* level = Level();
    const GameData* rules = Rules();
    if (!level || !rules) return false;
    const bool fireOn = level->IsStateEnabled(TState::FIRECRACKER);
    const bool bombOn = level->IsStateEnabled(TState::BOMB);
    const bool kegOn = level->IsStateEnabled(TState::KEG);
    if ((!fireOn && !bombOn && !kegOn) || _comboList.size() < 2) return false;

    const TAddition* firecracker = fireOn ? rules->GetAddition("firecracker") : nullptr;
    const TAddition* bomb = bombOn ? rules->GetAddition("bomb") : firecracker;
    const TAddition* keg = kegOn ? rules->GetAddition("keg") : bomb;

    // Walked from a copy: a cell that reports at once must not change the list under the walk.
    std::vector<BoardTile*> cells = _comboList;
    Utilities::Shuffle(cells);
    const int n = static_cast<int>(cells.size());
    int twos = n == 2 ? 1 : 0;
    int threes = n == 3 ? 1 : 0;
    int kegs = std::max(0, static_cast<int>(std::ceil(float(n - CELLS_PER_KEG) / CELLS_PER_KEG)));

    bool made = false;
    std::size_t start = 0;
    for (BoardTile* cell : cells) {
        std::erase(_finishedTilesList, cell);
        cell->ClearLastState();
        const TAddition* addition = nullptr;
        std::size_t group = 0;
        std::size_t step = 0;
        if (kegs > 0) {
            addition = keg;
            group = 4;
            step = 3;
            --kegs;
        } else if (threes > 0) {
            addition = bomb;
            group = 3;
            step = 2;
            --threes;
        } else if (twos > 0) {
            addition = firecracker;
            group = 2;
            step = 1;
            --twos;
        } else {
            continue;
        }
        cell->Transit(addition, true, SPECIAL_SHOW_DELAY);
        cell->lastMoveId = level->moveId;
        const std::size_t end = std::min(cells.size(), start + group);
        cell->AddComboEffect(std::vector<BoardTile*>(cells.begin() + static_cast<std::ptrdiff_t>(start),
                                                     cells.begin() + static_cast<std::ptrdiff_t>(end)));
        if (auto* notification = Pooler::Spawn<ComboNotification>(&GetNode())) notification->Init(*cell);
        start += step;
        made = true;
    }
    return made;
}

} // namespace brindlemoor
