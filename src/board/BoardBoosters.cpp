// The board places specials by itself twice: the chosen boosters when a level starts, and the leftover moves or
// time as specials that explode for coins when a level is won.
#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "board/Board.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogLevelWin.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/play/MovesBannerController.h"
#include "levels/play/MovesLeftReward.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/GameHeader.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::ListPool;
using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;

constexpr float BOOSTERS_FIRST_WAIT = 0.5f;
constexpr float BOOSTERS_BETWEEN = 0.23f;
constexpr float FINAL_FIRST_WAIT = 0.3f;
constexpr float FINAL_SPECIAL_WAIT = 0.4f;
constexpr float FINAL_LAST_WAIT = 1.5f;
constexpr float FINAL_UNIT_WAIT = 0.25f;
constexpr float KEG_CHANCE = 0.1f;
constexpr float BOMB_CHANCE = 0.4f;

const char* BoosterAddition(ResourceType booster) {
    switch (booster) {
        case ResourceType::BOOST_FIRE: return "firecracker";
        case ResourceType::BOOST_BOMB: return "bomb";
        case ResourceType::BOOST_KEG: return "keg";
        default: return nullptr;
    }
}

bool IsSpecial(const TState* state) {
    return state && (state->id == TState::FIRECRACKER || state->id == TState::BOMB || state->id == TState::KEG);
}

} // namespace

void Board::OnGameReady() {
    StartRoutine(PlaceBoosters());
}

engine::Routine Board::PlaceBoosters() {
    const GameModel* model = LevelModel();
    if (!model || !model->Boosters()) co_return;
    const std::vector<ResourceType> boosters = *model->Boosters();
    std::vector<engine::Ref<BoardTile>> grass;
    for (BoardTile* cell : tileOrder)
        if (cell->State() && cell->State()->id == TState::GRASS) grass.emplace_back(cell);
    Utilities::Shuffle(grass);
    co_await engine::Seconds{BOOSTERS_FIRST_WAIT};
    for (const ResourceType booster : boosters) {
        // A cell that left the board meanwhile is passed over.
        while (!grass.empty() && !grass.front()) grass.erase(grass.begin());
        if (grass.empty()) break;
        if (const char* addition = BoosterAddition(booster)) {
            grass.front()->Transit(addition, false, 0);
            grass.erase(grass.begin());
        }
        co_await engine::Seconds{BOOSTERS_BETWEEN};
    }
}

void Board::WinExplosions(LevelData& level) {
    // A banner of a level that has since given way to another closes on a board that plays something else.
    if (Level() != &level) return;
    finalRoutine = StartRoutine(FinalSequence(&level));
}

void Board::SkipFinalExplosions() {
    skipFinalExplosions = true;
    if (game && game->header) game->header->FinalSequenceEnded();
}

engine::Routine Board::FinalSequence(LevelData* level) {
    GameHeader* header = game ? game->header.Get() : nullptr;
    if (header) {
        header->ShowCoinReward(level->definition->reward);
        header->FinalSequenceStarted();
    }
    co_await engine::Seconds{FINAL_FIRST_WAIT};
    // The level is the board's only while the board still plays it: a level that has gone may be freed.
    if (Level() != level) co_return;

    int units = 0;
    const TLevel& definition = *level->definition;
    if (definition.limitType == Limit::MOVES) {
        units = definition.limit - level->moves;
    } else if (definition.limitType == Limit::TIME) {
        const int left = definition.limit - static_cast<int>(level->duration);
        units = left / NUMBER_OF_SECONDS_PER_BOMB_REWARD + (left % NUMBER_OF_SECONDS_PER_BOMB_REWARD != 0 ? 1 : 0);
    }

    // By a copy of the order: a special that goes off may change the board.
    const std::vector<BoardTile*> cells = tileOrder;
    for (BoardTile* cell : cells) {
        if (Level() != level) co_return;
        if (!IsSpecial(cell->State())) continue;
        cell->awardCoinOnExplosion = true;
        cell->Transit(TAddition::CLICK, false, 0);
        co_await engine::Seconds{FINAL_SPECIAL_WAIT};
    }

    bool skip = false;
    const GameData* rules = Rules();
    while (Level() == level) {
        if (units <= 0) {
            co_await engine::Seconds{FINAL_LAST_WAIT};
            break;
        }
        if (skipFinalExplosions) {
            skip = true;
            break;
        }
        BoardTile* cell = GetRandomTile(true);
        if (!cell) {
            // Nothing can take a special any more, and nothing is still going off to free a cell: the rest of the
            // leftover is not paid in specials.
            if (!HasActiveTransitions()) {
                engine::LogInfo("#HexBoard# No free cell for the {} specials left", units);
                co_await engine::Seconds{FINAL_LAST_WAIT};
                break;
            }
            co_await engine::Seconds{FINAL_UNIT_WAIT};
            continue;
        }
        // Only a special that is placed counts as a coin reward.
        if (const brindlemoor::Model* model = Controller::Model(); model && model->GameSave())
            ++model->GameSave()->analyticsData.coinsReward;
        --units;
        cell->waitingForTransition = true;
        const float r = engine::SharedRandom().Value();
        const char* stateId = r < KEG_CHANCE ? "keg_0" : r < BOMB_CHANCE ? "bomb_0" : "firecracker_0";
        const char* additionId = r < KEG_CHANCE ? "keg" : r < BOMB_CHANCE ? "bomb" : "firecracker";
        const TState* target = rules ? rules->GetState(stateId) : nullptr;

        const glm::vec3 point = header ? WorldToInterface(cell->RewardPoint(), header->GetNode()) : cell->RewardPoint();
        const glm::vec3 source = header && header->movesBanner ? header->movesBanner->GetNode().Position() : point;
        auto* reward = header ? Pooler::Spawn<MovesLeftReward>(&header->GetNode()) : nullptr;
        if (reward)
            reward->Init(source, point, 0, cell, additionId, target);
        else
            cell->FinalTransitAndExplode(target);
        co_await engine::Seconds{FINAL_UNIT_WAIT};
    }
    if (Level() != level) co_return;
    (void)skip;
    if (DialogView* dialogs = DialogView::Instance())
        dialogs->AddDialog<DialogLevelWin>(
            [level](DialogLevelWin& opened) { opened.Init(*level, LevelEndReason::WIN); });
    engine::LogInfo("#HexBoard# The closing sequence is over: the level is won");
}

} // namespace brindlemoor
