// The effects of a completed transition acting on the board: additions spread over a pattern, blasts, cannon
// shots, scattering seeds, the volcano's count and eruption, and bones and skulls flying into the tray.
#include <algorithm>

#include "board/Board.h"
#include "board/effects/BoardTileEffect.h"
#include "board/effects/CannonEmitter.h"
#include "board/items/BoardTileItemVolcano.h"
#include "board/tiles/BoardTile.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;

// Shrinks the delay of cells around a blast: a score of 2 at time factor 1 starts after 2 * 1 *
// 0.35 = 0.7, where the bomb's own cell would use its score unshrunk.
constexpr float BLAST_NEIGHBOUR_FACTOR = 0.35f;
constexpr float SEED_OWN_DELAY = 0.8f;
constexpr float SEED_SPREAD_DELAY = 0.4f;
constexpr float SEED_FACTOR_STEP = 0.15f;
// Floor of the seed time factor. Three tree levels give 1 - 0.15 * 2 = 0.7 and four give 0.55;
// from five levels on the result would fall below the floor and stays at 0.5.
constexpr float SEED_FACTOR_LEAST = 0.5f;
constexpr std::size_t CANNON_TARGETS = 3;

// The cannon and the seed dereference State() right after this test, so a true answer has to imply
// that the cell holds a state.
bool Idle(const BoardTile& cell) {
    return cell.CanTransit();
}

} // namespace

// Runs the effects in list order with this cell as their source. Types without a case are skipped.
void BoardTile::ExecuteEffects(const std::vector<TEffect>& effects, bool /*executeBombs*/) {
    for (const TEffect& each : effects) {
        switch (each.type) {
            case TEffect::Type::ADDITION:
                // The result of AddEffect is ignored here: an addition answers false even when it
                // started a transition, and a cell still carrying an effect simply refuses it.
                if (board)
                    for (BoardTile* cell : board->GetTiles(this, each.pattern, false))
                        cell->AddEffect(each, this, 0, nullptr, false);
                break;
            case TEffect::Type::BOMB: ExecuteBomb(each); break;
            case TEffect::Type::CANNON: ExecuteCannon(each); break;
            case TEffect::Type::SEED: ExecuteSeed(each); break;
            case TEffect::Type::BONE:
            case TEffect::Type::SKULL: TransferFromBoardToStorage(each.type); break;
            case TEffect::Type::VOLCANO_BONE:
                if (auto* volcano = dynamic_cast<BoardTileItemVolcano*>(TransItem())) volcano->ResetCounter();
                break;
            case TEffect::Type::VOLCANO_WATER:
                if (auto* volcano = dynamic_cast<BoardTileItemVolcano*>(TransItem())) volcano->AddCounter();
                break;
            case TEffect::Type::VOLCANO_BOMB:
                // Bone and water look for the volcano in the transition item, but the bomb looks
                // in the state item. The cast gives null for any other item, and the count is then
                // left alone.
                if (auto* volcano = dynamic_cast<BoardTileItemVolcano*>(StateItem())) volcano->SubstractCounter();
                break;
            case TEffect::Type::VOLCANO_ERUPTION: ExecuteEruption(each); break;
            default: break;
        }
    }
}

// Only the first level of the bomb tree goes off here. Deeper levels are queued on the board as
// triggers, so a chain runs in steps and not all at once.
void BoardTile::ExecuteBomb(const TEffect& /*data*/) {
    if (!board) return;
    const Board::BombTree tree = board->GetBombTree({this}, 1, TAddition::UPGRADE);
    Game* game = board->GetGame();
    if (game) game->SetTimeFactor(1);
    const float factor = board->TimeFactor();
    const LevelData* level = board->Level();
    if (tree.empty()) return;
    for (const Board::BombLeaf& leaf : tree[0]) {
        // A leaf whose cell has no effect for the blast acts on nothing.
        if (!leaf.effect) continue;
        leaf.tile->AddEffect(*leaf.effect, leaf.tile, leaf.score * factor, nullptr, false);
        for (const Board::BoardTileScore& hit : leaf.affectedTiles) {
            hit.tile->AddEffect(*leaf.effect, leaf.tile, hit.score * factor * BLAST_NEIGHBOUR_FACTOR, nullptr, false);
            // The move id and the combo candidate are recorded even if the cell refused the blast
            // because it already carries an effect.
            if (level) hit.tile->lastMoveId = level->moveId;
            board->AddComboCandidate(*hit.tile);
        }
    }
    // Starts at 1 because level 0 has just been blasted above.
    for (std::size_t depth = 1; depth < tree.size(); ++depth)
        for (const Board::BombLeaf& leaf : tree[depth])
            if (leaf.tile->State() && leaf.tile->State()->IsBomb()) {
                board->BombTriggers().push_back({leaf.tile, std::string(TAddition::UPGRADE)});
                leaf.tile->TriggerBombWaitToExplode(false);
            }
}

// Shoots the addition this cell's data carries at up to three cells of the pattern; without an
// addition nothing is fired.
void BoardTile::ExecuteCannon(const TEffect& data) {
    const TAddition* ammunition = DataAddition();
    if (!ammunition || !board) return;
    const LevelData* level = board->Level();
    std::vector<BoardTile*> candidates = board->GetTiles(this, data.pattern, false);
    // Shuffled before the loop stops at three targets; otherwise the cells listed first in the
    // pattern would be hit every time.
    Utilities::Shuffle(candidates);
    std::vector<BoardTile*> targets;
    const bool special = ammunition->id == TAddition::UPGRADE || ammunition->id == TAddition::PIPETTE;
    for (BoardTile* cell : candidates) {
        if (targets.size() >= CANNON_TARGETS) break;
        if (!Idle(*cell)) continue;
        // Upgrade and pipette need a cell whose state has a transition for them, and without a
        // level none qualifies. Other ammunition lands only on grass with no treasure.
        const bool qualifies =
            special ? level && cell->State()->HasTransition(ammunition->id, *cell, *level->definition, true)
                    : cell->State()->id == TState::GRASS && !cell->HasTreasure();
        if (qualifies) targets.push_back(cell);
    }
    auto* emitter = Pooler::Spawn<CannonEmitter>(&GetNode());
    if (!emitter) return;
    engine::Ref<BoardTile> self(this);
    // The callback holds a reference that is checked before use, not a bare this, since the cell
    // may be gone when the emitter finishes.
    emitter->Init(targets, WorldPosition(), ammunition, layer, [self](CannonEmitter& done) {
        if (BoardTile* cell = self.Get()) cell->RemovePoolable(&done);
    });
    AddPoolable(emitter);
}

void BoardTile::ExecuteSeed(const TEffect& /*data*/) {
    if (!board) return;
    const GameData* rules = board->Rules();
    const LevelData* level = board->Level();
    if (!rules || !level) return;
    const TAddition* seed = DataAddition();
    if (!seed) seed = rules->GetAddition(stateData.droppedAdditionId);
    if (!seed) return;

    const Board::BombTree tree = board->GetBombTree({this}, 1, seed->id);
    float factor = 1;
    // The guard matters for an empty tree: size() - 1 is unsigned and would wrap to a huge number,
    // clamping the factor to 0.5 instead of leaving it at 1.
    if (tree.size() >= 2) factor = std::clamp(1 - SEED_FACTOR_STEP * float(tree.size() - 1), SEED_FACTOR_LEAST, 1.0f);
    if (Game* game = board->GetGame()) game->SetTimeFactor(factor);
    if (tree.empty()) return;

    const TState* grass = rules->GetState(TState::GRASS);
    for (const Board::BombLeaf& leaf : tree[0]) {
        if (!leaf.effect) continue;
        // The seed's own cell is tested against grass, not against the state it holds now. Its
        // neighbours below are tested against their own state.
        if (grass && grass->HasTransition(seed->id, *leaf.tile, *level->definition, false))
            leaf.tile->AddEffect(*leaf.effect, leaf.tile, SEED_OWN_DELAY, seed, false);
        for (const Board::BoardTileScore& hit : leaf.affectedTiles) {
            BoardTile& cell = *hit.tile;
            if (!Idle(cell)) continue;
            // A cell that is already a seed counts as taking this one even without a matching
            // transition.
            const bool takes =
                cell.State()->HasTransition(seed->id, cell, *level->definition, false) || cell.State()->IsSeed();
            if (!takes) continue;
            cell.AddEffect(*leaf.effect, leaf.tile, SEED_SPREAD_DELAY, seed, false);
            cell.lastMoveId = level->moveId;
            board->AddComboCandidate(cell);
        }
    }
    const Board::BombLeaf* first = tree[0].empty() ? nullptr : &tree[0].front();
    for (std::size_t depth = 1; depth < tree.size(); ++depth)
        for (const Board::BombLeaf& leaf : tree[depth]) {
            if (!leaf.tile->State() || !leaf.tile->State()->IsSeed() || !first) continue;
            // Seeds that reach a chained seed only make it wait: it goes off as a trigger of its own.
            if (leaf.effect) leaf.tile->AddEffect(*leaf.effect, first->tile, SEED_SPREAD_DELAY, seed, true);
            // Queued whether or not the leaf has an effect to show, so the chain does not depend
            // on the visual.
            board->BombTriggers().push_back({leaf.tile, seed->id});
        }
}

void BoardTile::ExecuteEruption(const TEffect& /*data*/) {
    if (!board) return;
    const GameData* rules = board->Rules();
    const TAddition* lava = rules ? rules->GetAddition("lava_ball") : nullptr;
    if (!lava) return;
    // Drawn from the engine's seeded generator, so that one seed and one input erupt the same way.
    engine::Random& random = engine::SharedRandom();
    // A copy, so drawing cells out of it leaves the board's own list untouched.
    std::vector<BoardTile*> remaining = board->Tiles();
    BoardTile* target = nullptr;
    while (!remaining.empty()) {
        // The index is used directly, so the upper bound must be exclusive: with five cells left,
        // 0 to 4 are valid. Each drawn cell is removed, so the loop ends even if only this cell
        // exists.
        const int index = random.Range(0, static_cast<int>(remaining.size()));
        BoardTile* drawn = remaining[static_cast<std::size_t>(index)];
        remaining.erase(remaining.begin() + index);
        if (drawn->tile != tile) {
            target = drawn;
            break;
        }
    }
    // A board with no other cell gives the lava nowhere to land.
    if (!target) return;
    auto* emitter = Pooler::Spawn<CannonEmitter>(&GetNode());
    if (!emitter) return;
    engine::Ref<BoardTile> self(this);
    emitter->Init({target}, WorldPosition(), lava, layer, [self](CannonEmitter& done) {
        if (BoardTile* cell = self.Get()) cell->RemovePoolable(&done);
    });
    AddPoolable(emitter);
}

// A cell carries one effect at a time. The reference is set before Execute, and it blocks further
// effects until the callback clears it.
bool BoardTile::AddEffect(const TEffect& data, BoardTile* sourceTile, float delay, const TAddition* payload,
                          bool visualOnly) {
    if (effect || !board) return false;
    const LevelData* level = board->Level();
    engine::Ref<BoardTile> self(this);
    switch (data.type) {
        case TEffect::Type::ADDITION: {
            if (!state || !level) return false;
            for (const std::string& id : data.additions)
                if (const TTransition* transition = state->GetTransition(id, *this, *level->definition))
                    TransitInternal(transition, true, 0);
            // Additions act at once and leave nothing pending, hence false even after a
            // transition.
            return false;
        }
        case TEffect::Type::BOMB:
        case TEffect::Type::TREASURE: {
            const bool blast = data.type == TEffect::Type::BOMB;
            auto* made = blast ? Pooler::Spawn<EffectBombTile>("EffectBombTile", &board->GetNode())
                               : Pooler::Spawn<EffectBombTile>("EffectTreasure", &board->GetNode());
            if (!made) return false;
            effect = made;
            const glm::vec3 from = sourceTile ? sourceTile->GetNode().LocalPosition() : GetNode().LocalPosition();
            made->Init({from.x, from.y}, *this, &data, layer);
            made->Execute(delay, [self, blast, visualOnly](BoardTileEffect& done) {
                BoardTile* cell = self.Get();
                if (!cell) return;
                // Cleared before the transit, because while it is set AddEffect would refuse
                // anything sent back to this cell. The comparison keeps a late callback from
                // clearing a different effect.
                if (cell->effect.Get() == &done) cell->effect.Reset();
                if (blast && !visualOnly) cell->Transit(TAddition::UPGRADE, false, 0);
                // Reported for a treasure or a visual-only blast too, although neither transits
                // the cell here.
                cell->ReportCompleted();
            });
            return true;
        }
        case TEffect::Type::SEED: {
            auto* made = Pooler::Spawn<EffectSeed>(&GetNode());
            if (!made) return false;
            effect = made;
            made->Init(sourceTile ? sourceTile->WorldPosition() : WorldPosition(), *this, payload);
            made->Execute(delay, [self, visualOnly](BoardTileEffect& done) {
                BoardTile* cell = self.Get();
                if (!cell) return;
                // The static cast holds because this callback is handed only to the EffectSeed
                // spawned above.
                const TAddition* carried = static_cast<EffectSeed&>(done).Addition();
                if (cell->effect.Get() == &done) cell->effect.Reset();
                if (visualOnly)
                    cell->TriggerBombWaitToExplode(false);
                else
                    cell->Transit(carried, true, 0);
                cell->ReportCompleted();
            });
            return true;
        }
        case TEffect::Type::CANNON:
        case TEffect::Type::BONE:
        case TEffect::Type::SKULL:
        case TEffect::Type::VOLCANO_BONE:
        case TEffect::Type::VOLCANO_WATER:
        case TEffect::Type::VOLCANO_BOMB:
        // These types create no effect object here and still answer true, so true alone does not
        // mean that a callback will follow.
        case TEffect::Type::VOLCANO_ERUPTION: return true;
        default: return false;
    }
}

} // namespace brindlemoor
