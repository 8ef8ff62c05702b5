// The player of `autoplay`, shared with the tests that play the shipped levels: it sees only what a person sees (the
// tray, the board's cells and what the tutorial lifts), uses no boosters, and drags the piece that helps the goals
// most, or any piece with `random`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/GameSettings.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/PieceType.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/scene/Layers.h"
#include "engine/system/Random.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TEffect.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TState.h"
#include "levels/definition/TTransition.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"
#include "support/LevelPlay.h"
#include "support/Player.h"

namespace brindlemoor::testing::autoplay {

/// How long a person looks at the board before a move, on a level against the clock.
inline constexpr double THINK_SECONDS = 1.0;
/// A level that goes on this long without an end is given up, as a person would.
inline constexpr int MOVES_PER_ATTEMPT = 200;
inline constexpr double TRAY_WAIT_SECONDS = 0.5;
inline constexpr int TRAY_WAITS = 8;
/// Long enough for the closing explosions of a won level to be over.
inline constexpr double CLOSING_SECONDS = 40;
/// The level-completed moment after a win, before the closing explosions begin.
inline constexpr double COMPLETED_SECONDS = 1.2;

/// What digging over a treasure is worth beyond the earth it clears.
inline constexpr int TREASURE_BONUS = 3;
/// What starting a chain that a goal asks for is worth.
inline constexpr int GOAL_START = 2;
/// What a move costs that leaves another piece in the tray with nowhere to go.
inline constexpr int STRANDED = 12;
/// The most cells a cannon's shot plants.
inline constexpr int CANNON_SHOTS = 3;
/// The share of its tray size from which a piece growing in is taken to be there.
inline constexpr float GROWN = 0.999f;

/// The shared random numbers of one attempt: the same level and seed deal the same game wherever they are played.
inline std::uint64_t AttemptSeed(int level, int seed, int round = 0) {
    return static_cast<std::uint64_t>(seed) * 7919 + static_cast<std::uint64_t>(round) * 104729 +
           static_cast<std::uint64_t>(level) * 15485863;
}

/// Whether a transition counts toward a goal of the level that is still open: a person reads the goals above the
/// board, and a crop that no goal asks for, or one whose goal is met, is worth no more than any other move.
inline bool Pays(const GameModel& model, const TTransition& transition) {
    const LevelData* running = model.Level();
    if (!running) return false;
    return std::ranges::any_of(transition.rewards, [&](const auto& reward) {
        return std::ranges::any_of(running->goals, [&](const LevelGoalData& goal) {
            return goal.goalId == reward.goalId && !goal.IsCompleted();
        });
    });
}

inline const TState* FindState(const GameData& rules, std::string_view id) {
    const auto found = std::ranges::find(rules.states, id, &TState::id);
    return found == rules.states.end() ? nullptr : &*found;
}

/// How much one cell is helped by an addition landing on it: a cell that a goal waits for counts most, a transition
/// that pays more, and a crop that ripens by it and is harvested at once as much again. What starts something that
/// a goal asks for (a seed of a crop the goals name) comes before what starts something no goal wants.
inline int CellScore(const GameModel& model, const TState& state, std::string_view additionId) {
    int score = 1;
    if (model.IsRewardedState(&state)) score += 3;
    for (const TTransition& transition : state.transitions)
        if (transition.HasAddition(additionId)) {
            score += Pays(model, transition) ? 6 : 0;
            if (const auto* next = model.Data() ? FindState(*model.Data(), transition.targetStateId) : nullptr) {
                if (!model.IsRewardedState(&state) && model.IsRewardedState(next)) score += GOAL_START;
                for (const TTransition& then : next->transitions)
                    if (then.HasAddition(TAddition::AUTO) && Pays(model, then)) score += 6;
            }
            break;
        }
    return score;
}

/// What a tap sets off, as a person reads it from what is tapped: the cells a blast or a swing reaches that have
/// something to grow, or the empty cells along a cannon's line that it plants, besides what the tap itself pays.
inline int TapScore(const LevelPlay& level, const LevelPlay::Move& move) {
    Board& board = level.GetBoard();
    const GameModel& model = level.Model();
    BoardTile* cell = board.GetTile(Tile{move.x, move.y});
    const TState* state = cell ? cell->State() : nullptr;
    const LevelData* running = model.Level();
    if (!state || !running) return 0;
    int score = 0;
    for (const TTransition& transition : state->transitions) {
        if (!transition.HasAddition(TAddition::CLICK)) continue;
        if (Pays(model, transition)) score += 6;
        for (const TEffect& effect : transition.effects) {
            const auto reached = board.GetTiles(cell, effect.pattern, false);
            if (effect.type == TEffect::Type::BOMB) {
                for (const BoardTile* hit : reached)
                    if (hit->State() && hit->State()->id != TState::GRASS &&
                        hit->State()->HasTransition(TAddition::UPGRADE, *hit, *running->definition, false))
                        score += CellScore(model, *hit->State(), TAddition::UPGRADE);
            } else if (effect.type == TEffect::Type::ADDITION) {
                for (const BoardTile* hit : reached)
                    for (const std::string& addition : effect.additions)
                        if (hit->State() && hit->State()->id != TState::GRASS &&
                            hit->State()->HasTransition(addition, *hit, *running->definition, false)) {
                            score += CellScore(model, *hit->State(), addition);
                            break;
                        }
            } else if (effect.type == TEffect::Type::CANNON) {
                const TAddition* ammunition = cell->DataAddition();
                if (!ammunition) continue;
                int planted = 0;
                for (const BoardTile* hit : reached)
                    if (planted < CANNON_SHOTS && hit->State() && hit->State()->id == TState::GRASS &&
                        !hit->HasTreasure()) {
                        score += CellScore(model, *hit->State(), ammunition->id);
                        ++planted;
                    }
            }
        }
        break;
    }
    return std::max(score, 1);
}

/// What a cell holds once an addition has landed on it, and a crop or a cart that is then complete has gone.
inline const TState* StateAfter(const GameData& rules, const TState& state, std::string_view additionId) {
    for (const TTransition& transition : state.transitions) {
        if (!transition.HasAddition(additionId)) continue;
        if (transition.targetStateId == TTransition::SELF) return &state;
        const TState* next = rules.GetState(transition.targetStateId);
        if (!next) return nullptr;
        for (const TTransition& then : next->transitions)
            if (then.HasAddition(TAddition::AUTO) && then.targetStateId != TTransition::SELF)
                if (const TState* after = rules.GetState(then.targetStateId)) return after;
        return next;
    }
    return &state;
}

/// Whether a piece would still fit somewhere, with some cells changed as `changed` says.
inline bool FitsSomewhere(const Board& board, const TLevel& definition, const Piece& piece,
                          const std::vector<std::pair<const BoardTile*, const TState*>>& changed) {
    const auto stateOf = [&](const BoardTile* cell) {
        for (const auto& [which, state] : changed)
            if (which == cell) return state;
        return cell->State();
    };
    for (const BoardTile* centre : board.Tiles()) {
        bool fits = true;
        for (const PieceTile* pieceTile : piece.Tiles()) {
            const BoardTile* cell = board.GetTile(Tile::Add(centre->tile, pieceTile->tile));
            const TState* state = cell ? stateOf(cell) : nullptr;
            if (!state || !pieceTile->Addition() ||
                !state->HasTransition(pieceTile->Addition()->id, *cell, definition, true)) {
                fits = false;
                break;
            }
        }
        if (fits) return true;
    }
    return false;
}

/// A person looks at the rest of the tray before a move: a move after which another piece there, one that fits
/// now, would fit nowhere is left for last, so that the tray does not fill with pieces that cannot be played.
inline bool StrandsTheTray(const LevelPlay& level, const LevelPlay::Move& move, const Piece& piece,
                           const std::vector<int>& placements) {
    const Board& board = level.GetBoard();
    const GameModel& model = level.Model();
    const LevelData* running = model.Level();
    if (!running || !model.Data()) return false;
    std::vector<std::pair<const BoardTile*, const TState*>> changed;
    for (const PieceTile* pieceTile : piece.Tiles()) {
        const BoardTile* cell = board.GetTile(Tile::Add({move.x, move.y}, pieceTile->tile));
        if (cell && cell->State() && pieceTile->Addition())
            changed.emplace_back(cell, StateAfter(*model.Data(), *cell->State(), pieceTile->Addition()->id));
    }
    const auto& storage = level.GetGame().storage;
    for (std::size_t other = 0; other < storage.size(); ++other) {
        if (static_cast<int>(other) == move.slot || placements[other] == 0) continue;
        const Piece* waiting = storage[other] ? storage[other]->piece.Get() : nullptr;
        if (waiting && waiting->HasTiles() && !FitsSomewhere(board, *running->definition, *waiting, changed))
            return true;
    }
    return false;
}

/// How much a move helps, as a person reads the board.
inline int Score(const LevelPlay& level, const LevelPlay::Move& move) {
    if (move.Tap()) return TapScore(level, move);
    const Board& board = level.GetBoard();
    const GameModel& model = level.Model();
    const Storage* slot = level.GetGame().storage[static_cast<std::size_t>(move.slot)].Get();
    const Piece* piece = slot ? slot->piece.Get() : nullptr;
    if (!piece) return 0;
    int score = 0;
    for (const PieceTile* pieceTile : piece->Tiles()) {
        const auto* cell = board.GetTile(Tile::Add({move.x, move.y}, pieceTile->tile));
        const TState* state = cell ? cell->State() : nullptr;
        if (!state || !pieceTile->Addition()) continue;
        score += CellScore(model, *state, pieceTile->Addition()->id);
        // The dark shape of a treasure shows through the earth over it: digging there lifts it sooner.
        if (cell->HasTreasure() && state->id != TState::GRASS) score += TREASURE_BONUS;
    }
    return score;
}

/// While a tutorial step is shown a person does what it shows: only the lifted slots can be taken, and only the
/// lifted cells tapped.
inline const TutorialManager* Tutorials() {
    const ControllerGame* controller = ControllerGame::Instance();
    return controller ? controller->GetTutorialManager() : nullptr;
}

inline void KeepToTheTutorial(const LevelPlay& level, std::vector<LevelPlay::Move>& moves) {
    const TutorialManager* tutorials = Tutorials();
    if (!tutorials || !tutorials->HasTutorial()) return;
    const Game& game = level.GetGame();
    const Board& board = level.GetBoard();
    std::erase_if(moves, [&](const LevelPlay::Move& move) {
        if (move.Tap()) {
            const BoardTile* cell = board.GetTile(Tile{move.x, move.y});
            return !tutorials->AllowTap() || !cell || !TutorialManager::IsInTutorialLayer(cell->Layer());
        }
        const Storage* slot = game.storage[static_cast<std::size_t>(move.slot)].Get();
        return !slot || !TutorialManager::IsInTutorialLayer(slot->Layer());
    });
}

/// A piece grows into its slot from nothing when it is dealt: until it has its full size it is not there for a
/// person's finger, and counts as not dealt yet.
inline bool StillGrowing(const Piece& piece) {
    return piece.Type() == PieceType::DEFAULT && !piece.IsDragging() &&
           piece.GetNode().LocalScale().x < Game::Settings().PieceStorageScale(piece.Type()) * GROWN;
}

/// The moves a person can see: what the tray's dealt pieces and the board offer, and no more than a tutorial step
/// shows.
inline std::vector<LevelPlay::Move> VisibleMoves(const LevelPlay& level) {
    auto moves = level.Moves();
    KeepToTheTutorial(level, moves);
    const auto& storage = level.GetGame().storage;
    std::erase_if(moves, [&](const LevelPlay::Move& move) {
        if (move.Tap()) return false;
        const Storage* slot = storage[static_cast<std::size_t>(move.slot)].Get();
        return !slot || !slot->piece || StillGrowing(*slot->piece);
    });
    return moves;
}

/// A piece that fits few cells is played while it still fits, so that the tray never fills with pieces that fit
/// nowhere: a person keeps the tray free in the same way.
inline int Scarcity(int placements) {
    return placements <= 2 ? 5 : placements <= 5 ? 2 : 0;
}

inline const LevelPlay::Move& Choose(const LevelPlay& level, const std::vector<LevelPlay::Move>& moves, bool random) {
    auto& chance = engine::SharedRandom();
    if (random) return moves[static_cast<std::size_t>(chance.Range(0, static_cast<int>(moves.size())))];
    std::vector<int> placements(level.GetGame().storage.size(), 0);
    for (const auto& move : moves)
        if (!move.Tap()) ++placements[static_cast<std::size_t>(move.slot)];
    std::vector<const LevelPlay::Move*> best;
    int bestScore = std::numeric_limits<int>::min();
    const auto& storage = level.GetGame().storage;
    for (const auto& move : moves) {
        int score = Score(level, move);
        if (!move.Tap()) {
            score += Scarcity(placements[static_cast<std::size_t>(move.slot)]);
            const Piece* piece = storage[static_cast<std::size_t>(move.slot)]
                                     ? storage[static_cast<std::size_t>(move.slot)]->piece.Get()
                                     : nullptr;
            if (piece && StrandsTheTray(level, move, *piece, placements)) score -= STRANDED;
        }
        if (score > bestScore) best.clear();
        if (score >= bestScore) {
            bestScore = score;
            best.push_back(&move);
        }
    }
    return *best[static_cast<std::size_t>(chance.Range(0, static_cast<int>(best.size())))];
}

struct Attempt {
    bool played = false;
    bool won = false;
    bool unsettled = false;
    int moves = 0;
    int missed = 0;
    LevelEndReason end = LevelEndReason::NONE;
    /// For an attempt not won (lost, or left with no move that the board takes), the tray and the board as they were
    /// left, to tune a level by.
    std::string lostWith;
};

/// The tray's pieces and every cell that is not plain grass, as `slot: water water | (2,3) wheat_1 ...`.
inline std::string Describe(const LevelPlay& play) {
    std::string text;
    for (const auto& slot : play.GetGame().storage) {
        text += "slot:";
        if (slot && slot->piece)
            for (const PieceTile* tile : slot->piece->Tiles())
                text += " " + (tile->Addition() ? tile->Addition()->id : std::string("-"));
        text += " | ";
    }
    for (const BoardTile* cell : play.GetBoard().Tiles())
        if (cell->State() && cell->State()->id != TState::GRASS)
            text += "(" + std::to_string(cell->tile.x) + "," + std::to_string(cell->tile.y) + ") " + cell->State()->id +
                    " ";
    return text;
}

/// Plays one attempt at `definition` in the open level scene, with the shared random numbers seeded just before the
/// level is dealt. `stop` is asked after every move and ends the attempt early when it says so. The definition is
/// held by value: the one a caller passes may belong to the level that dealing it again replaces.
template <typename Stop>
Attempt Play(LevelPlay& play, Player& player, std::shared_ptr<TLevel> definition, std::uint64_t seed, bool random,
             Stop stop) {
    Attempt attempt;
    engine::SharedRandom().Seed(seed);
    if (!play.Play(definition)) {
        attempt.unsettled = true;
        return attempt;
    }
    attempt.played = true;
    std::vector<LevelPlay::Move> refused;
    for (int move = 0; move < MOVES_PER_ATTEMPT && !play.Ended(); ++move) {
        // Against the clock a person takes a moment to read the board before each move; elsewhere it costs nothing.
        if (definition->limitType == Limit::TIME) player.Seconds(THINK_SECONDS);
        auto candidates = VisibleMoves(play);
        // A tray dealt again grows its pieces in before they can be taken.
        for (int wait = 0; candidates.empty() && wait < TRAY_WAITS && !play.Ended(); ++wait) {
            player.Seconds(TRAY_WAIT_SECONDS);
            candidates = VisibleMoves(play);
        }
        // A move that did nothing is not tried again before another has been made.
        std::erase_if(candidates, [&](const LevelPlay::Move& each) {
            return std::ranges::any_of(refused, [&](const LevelPlay::Move& no) {
                return no.slot == each.slot && no.x == each.x && no.y == each.y;
            });
        });
        if (candidates.empty()) break;
        const LevelPlay::Move chosen = Choose(play, candidates, random);
        const int before = play.Level().moves;
        play.Make(chosen);
        // A drop the board refused, or a tap that started nothing, is no move.
        if (!play.Ended() && play.Level().moves == before) {
            ++attempt.missed;
            // The move that a tutorial step shows is tried again once its pictures have come in.
            if (Tutorials() && Tutorials()->HasTutorial())
                player.Seconds(TRAY_WAIT_SECONDS);
            else
                refused.push_back(chosen);
            continue;
        }
        refused.clear();
        ++attempt.moves;
        if (!play.Settle()) {
            attempt.unsettled = true;
            break;
        }
        if (stop()) break;
    }
    if (play.Ended()) attempt.end = play.EndReason();
    if (attempt.end != LevelEndReason::WIN) attempt.lostWith = Describe(play);
    if (play.Ended() && play.EndReason() == LevelEndReason::WIN) {
        attempt.won = true;
        // The closing explosions play out before the next attempt.
        player.Seconds(COMPLETED_SECONDS);
        player.WaitUntil(
            [] {
                const auto* game = Game::Instance();
                return !game || !game->board || !game->board->FinalSequenceRunning();
            },
            CLOSING_SECONDS, "the closing explosions to end");
    }
    return attempt;
}

} // namespace brindlemoor::testing::autoplay
