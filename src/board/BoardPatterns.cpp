// The cells an effect's pattern covers, how a blast spreads from bombs and seeds, and whether the player can move.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "board/Board.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Log.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

// Looks up the effect the cell would set off for this addition. Without a state, a level or a
// transition with effects the leaf has no effect, and GetBombTree does not spread from it. Of
// several effects the first counts.
Board::BombLeaf::BombLeaf(BoardTile* tile, std::int32_t depth, float score, std::string_view additionId)
    : tile(tile), score(score), depth(depth) {
    const Board* board = tile ? tile->GetBoard() : nullptr;
    const LevelData* level = board ? board->Level() : nullptr;
    if (!tile || !tile->State() || !level) return;
    const TTransition* transition = tile->State()->GetTransition(additionId, *tile, *level->definition);
    if (transition && !transition->effects.empty()) effect = &transition->effects.front();
}

// Lists the cells of a pattern around a source, filtered by tag when one is given. ALL is answered
// before the source is needed, so it works with a null source, while the shaped patterns then give
// nothing.
std::vector<BoardTile*> Board::GetTiles(BoardTile* source, const TPattern& pattern, bool includeSource,
                                        std::string_view withTag) const {
    std::vector<BoardTile*> found;
    found.reserve(4);
    const auto passes = [&](const BoardTile* cell) {
        return withTag.empty() || (cell->State() && cell->State()->HasTag(withTag));
    };
    // Drops positions off the board, so the shapes below need no bounds checks. It also drops the
    // source, which a shaped pattern can therefore include just through includeSource.
    const auto add = [&](Tile at) {
        BoardTile* cell = GetTile(at);
        if (cell && cell != source && passes(cell)) found.push_back(cell);
    };
    if (pattern.type == TPattern::Type::NONE) return found;
    if (pattern.type == TPattern::Type::ALL) {
        for (BoardTile* cell : tileOrder)
            if (passes(cell)) found.push_back(cell);
        return found;
    }
    if (!source) return found;
    if (includeSource && passes(source)) found.push_back(source);

    // The range is forced to at least 1 and to a maximum no lower than the minimum: 0 to 0 becomes
    // 1 to 1, and 3 to 2 becomes 3 to 3.
    const int rmin = std::max(1, pattern.rangeMin);
    const int rmax = std::max(rmin, pattern.rangeMax);
    const Tile centre = source->tile;
    const LevelData* level = Level();
    const glm::ivec2 size = level ? level->definition->boardSize : glm::ivec2(0);
    switch (pattern.type) {
        case TPattern::Type::RING:
            for (int r = rmin; r <= rmax; ++r) {
                // Starts at a corner and walks four sides of 2r steps. For r = 1 that is 8 cells
                // from (-1, -1), for r = 2 it is 16.
                Tile at = Tile::Add(centre, Tile(-r, -r));
                for (int direction = 0; direction < 4; ++direction)
                    for (int step = 0; step < 2 * r; ++step) {
                        add(at);
                        at = Tile::Neighbor(at, direction);
                    }
            }
            break;
        case TPattern::Type::CROSS:
            for (int direction = 0; direction < 4; ++direction)
                for (int i = rmin; i <= rmax; ++i) add(Tile::Add(centre, Tile::Scale(Tile::Direction(direction), i)));
            break;
        case TPattern::Type::DIAMOND:
            // The row narrows as i leaves the centre. For rmax = 1, j runs from 0 to 0, from -1 to
            // 1 and from 0 to 0: five positions, less the source. The minimum range plays no part.
            for (int i = -rmax; i <= rmax; ++i)
                for (int j = std::abs(i) - rmax; j <= rmax - std::abs(i); ++j) add(Tile::Add(centre, Tile(i, j)));
            break;
        case TPattern::Type::HORIZONTAL:
            // Going the full board width both ways reaches the edge from any column. Step 0 is the
            // source itself, which add drops.
            for (const int direction : {0, 2})
                for (int i = 0; i < size.x; ++i) add(Tile::Add(centre, Tile::Scale(Tile::Direction(direction), i)));
            break;
        case TPattern::Type::VERTICAL:
            for (const int direction : {1, 3})
                for (int i = 0; i < size.y; ++i) add(Tile::Add(centre, Tile::Scale(Tile::Direction(direction), i)));
            break;
        default: break;
    }
    return found;
}

// Spreads breadth first: generation 0 holds the triggers, and generation k + 1 the bombs and seeds
// reached from generation k. A cell is visited once, so its score comes from the first leaf that
// reaches it, even if a later one would give a lower score.
Board::BombTree Board::GetBombTree(const std::vector<BoardTile*>& triggers, std::int32_t maxDepth,
                                   std::string_view additionId) const {
    std::unordered_set<const BoardTile*> visited;
    BombTree tree;
    for (BoardTile* trigger : triggers) {
        if (!trigger || visited.contains(trigger)) continue;
        visited.insert(trigger);
        if (tree.empty()) tree.emplace_back();
        BombLeaf& leaf = tree[0].emplace_back(trigger, 0, 0.0f, additionId);
        leaf.score = leaf.effect ? leaf.effect->speed.initial : 0;
    }
    if (maxDepth <= 0) return tree;
    for (std::size_t k = 0; k < tree.size(); ++k) {
        // By index: the next generation may grow while this one is walked.
        for (std::size_t l = 0; l < tree[k].size(); ++l) {
            if (!tree[k][l].effect) continue;
            const std::vector<BoardTile*> covered = GetTiles(tree[k][l].tile, tree[k][l].effect->pattern, false);
            for (BoardTile* cell : covered) {
                if (visited.contains(cell)) continue;
                visited.insert(cell);
                const BombLeaf& leaf = tree[k][l];
                // Scores add up along the path. If all effects have an initial speed of 0.2 and a
                // distance speed of 0.05, a trigger scores 0.2 and a cell at distance 2 from it
                // scores 0.2 + 0.2 + 0.1 = 0.5.
                const float score = leaf.score + leaf.effect->speed.initial +
                                    Tile::Distance(leaf.tile->tile, cell->tile) * leaf.effect->speed.distance;
                const TState* cellState = cell->State();
                // Seeds pass the blast on for any addition, bombs just for UPGRADE. Other cells
                // are stored as affected by this leaf and end the path.
                const bool spreads =
                    cellState && ((additionId == TAddition::UPGRADE && cellState->IsBomb()) || cellState->IsSeed());
                if (spreads) {
                    if (tree.size() <= k + 1) tree.emplace_back();
                    tree[k + 1].emplace_back(cell, static_cast<std::int32_t>(k + 1), score, additionId);
                } else {
                    tree[k][l].affectedTiles.push_back({cell, score});
                }
            }
        }
        // With maxDepth 1 the triggers spread once. The leaves they reach are in the tree but have
        // no affected tiles of their own.
        if (static_cast<std::int32_t>(k) + 1 >= maxDepth) break;
    }
    return tree;
}

// Tries the cheap answers first: an upgrade in a slot counts as a move wherever it may go, then a
// tap, then each waiting piece on each cell. Because CanDrop refuses on a busy board, the piece
// search finds nothing until transitions are over.
bool Board::HasValidMoves() const {
    const LevelData* level = Level();
    if (!game || !level) return false;
    for (const auto& slot : game->storage)
        if (slot && slot->ContainsAdditionId(TAddition::UPGRADE)) return true;
    for (const BoardTile* cell : tileOrder)
        if (CanClick(*cell)) return true;
    // CanDrop is not const, but with both flags false it leaves highlights and piece tiles alone.
    auto& self = const_cast<Board&>(*this);
    for (const auto& slot : game->storage) {
        Piece* piece = slot ? slot->piece.Get() : nullptr;
        if (!piece) continue;
        for (const BoardTile* cell : tileOrder)
            if (cell->State() && self.CanDrop(cell->tile, *piece, false, false)) return true;
        engine::LogInfo("Storage {} piece is invalid {}", slot->ToString(), piece->ToString());
    }
    engine::LogInfo("No valid moves");
    return false;
}

bool Board::CanClick(const BoardTile& cell) const {
    const LevelData* level = Level();
    const TState* state = cell.State();
    if (!level || !state || state->id == TState::BLANK) return false;
    // A tap whose transition has used up its repeats starts nothing, so it is no move.
    return state->HasTransition(TAddition::CLICK, cell, *level->definition, false);
}

// Deals again the slots that are activated and leaves the others as they are. Without a game, or
// with no retries set, it returns false without looking at the board.
bool Board::ForceValidMoves() {
    const int retries = game ? game->gameSettings.validMoveRetries : 0;
    if (retries <= 0) return false;
    for (int attempt = 1; attempt <= retries; ++attempt) {
        if (HasValidMoves()) return true;
        engine::LogInfo("Initially no valid moves. Recalclulating {}/{}", attempt, retries);
        for (const auto& slot : game->storage)
            if (slot && slot->IsActivated()) slot->ReloadPiece();
    }
    return false;
}

} // namespace brindlemoor
