// autoplay [--levels A-B] [--seeds N] [--random] [--fixtures] [--moves N]: plays levels of the real game through
// real input, as a person would: it drags the tray's pieces onto cells that take them and taps cells that answer a
// tap, choosing the move that helps the goals most, or any move with --random. Each level is played once for each
// seed, and a line `level 7 wins 14/20 errors 0` is printed for it. --fixtures plays the board's fixture levels in
// place of the game's; --moves plays on, level after level and retry after retry, until that many moves are made.
// It ends with `moves M missed N unsettled U leaked L errors E`, missed being drops and taps that made no move, and
// fails when the board did not settle after a move, a pooled object stayed out of its pool once a level scene was
// over, or an error was logged.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "board/Board.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/render/Graphics.h"
#include "engine/system/Random.h"
#include "engine/ui/Canvas.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TState.h"
#include "levels/definition/TTransition.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "support/LevelPlay.h"
#include "support/Player.h"

namespace {

using brindlemoor::testing::LevelPlay;
using brindlemoor::testing::Player;

const char* const FIXTURES[] = {"FarmCrops",       "FarmSeeds",        "FarmBoar",       "FarmGophers",
                                "FarmBombs",       "MountainBoulders", "MountainOrders", "MountainCarts",
                                "MountainCannons", "MountainDynamite", "ArchDirt",       "ArchBones",
                                "ArchVolcano"};
constexpr std::string_view WORLD_READY = "Header/Bar/Settings";
/// A level that goes on this long without an end is given up, as a person would.
constexpr int MOVES_PER_ATTEMPT = 200;
constexpr double TRAY_WAIT_SECONDS = 0.5;
/// A long run says how far it has come every so many moves.
constexpr long PROGRESS_MOVES = 5000;
constexpr int TRAY_WAITS = 8;
/// Long enough for the closing explosions of a won level to be over.
constexpr double CLOSING_SECONDS = 40;
/// The level-completed moment after a win, before the closing explosions begin.
constexpr double COMPLETED_SECONDS = 1.2;
/// Long enough for every flight and puff of a level that is over to go back to its pool.
constexpr double LINGER_SECONDS = 6;

struct Options {
    int firstLevel = 1;
    int lastLevel = 0;
    int seeds = 1;
    bool random = false;
    bool fixtures = false;
    long moves = 0;
};

bool ParseInt(std::string_view text, auto& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--random") {
            options.random = true;
        } else if (argument == "--fixtures") {
            options.fixtures = true;
        } else if (argument == "--seeds" && hasValue) {
            if (!ParseInt(argv[++i], options.seeds) || options.seeds < 1) return false;
        } else if (argument == "--moves" && hasValue) {
            if (!ParseInt(argv[++i], options.moves) || options.moves < 0) return false;
        } else if (argument == "--levels" && hasValue) {
            const std::string_view range = argv[++i];
            const auto dash = range.find('-');
            if (dash == std::string_view::npos) {
                if (!ParseInt(range, options.firstLevel)) return false;
                options.lastLevel = options.firstLevel;
            } else if (!ParseInt(range.substr(0, dash), options.firstLevel) ||
                       !ParseInt(range.substr(dash + 1), options.lastLevel)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

struct Level {
    std::string name;
    std::shared_ptr<brindlemoor::TLevel> definition;
    int attempts = 0;
    int wins = 0;
    std::size_t errors = 0;
};

bool Pays(const brindlemoor::TTransition& transition) {
    return std::ranges::any_of(transition.rewards, [](const auto& reward) { return !reward.goalId.empty(); });
}

const brindlemoor::TState* Find(const brindlemoor::GameData& rules, std::string_view id) {
    const auto found = std::ranges::find(rules.states, id, &brindlemoor::TState::id);
    return found == rules.states.end() ? nullptr : &*found;
}

/// How much a move helps, as a person reads the board: a cell that a goal waits for counts most, any cell that
/// changes a little, a tap on a special something.
int Score(const LevelPlay& level, const LevelPlay::Move& move) {
    const brindlemoor::Board& board = level.GetBoard();
    const brindlemoor::GameModel& model = level.Model();
    if (move.Tap()) return 2;
    const brindlemoor::Storage* slot = level.GetGame().storage[static_cast<std::size_t>(move.slot)].Get();
    const brindlemoor::Piece* piece = slot ? slot->piece.Get() : nullptr;
    if (!piece) return 0;
    int score = 0;
    for (const brindlemoor::PieceTile* pieceTile : piece->Tiles()) {
        const auto* cell = board.GetTile(brindlemoor::Tile::Add({move.x, move.y}, pieceTile->tile));
        const brindlemoor::TState* state = cell ? cell->State() : nullptr;
        if (!state || !pieceTile->Addition()) continue;
        ++score;
        if (model.IsRewardedState(state)) score += 3;
        for (const brindlemoor::TTransition& transition : state->transitions)
            if (transition.HasAddition(pieceTile->Addition()->id)) {
                score += Pays(transition) ? 6 : 0;
                // A crop that ripens by this move is harvested at once.
                if (const auto* next = model.Data() ? Find(*model.Data(), transition.targetStateId) : nullptr)
                    for (const brindlemoor::TTransition& then : next->transitions)
                        if (then.HasAddition(brindlemoor::TAddition::AUTO) && Pays(then)) score += 6;
                break;
            }
    }
    return score;
}

const LevelPlay::Move& Choose(const LevelPlay& level, const std::vector<LevelPlay::Move>& moves, bool random) {
    auto& chance = engine::SharedRandom();
    if (random) return moves[static_cast<std::size_t>(chance.Range(0, static_cast<int>(moves.size())))];
    std::vector<const LevelPlay::Move*> best;
    int bestScore = -1;
    for (const auto& move : moves) {
        const int score = Score(level, move);
        if (score > bestScore) best.clear();
        if (score >= bestScore) {
            bestScore = score;
            best.push_back(&move);
        }
    }
    return *best[static_cast<std::size_t>(chance.Range(0, static_cast<int>(best.size())))];
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: autoplay [--levels A-B] [--seeds N] [--random] [--fixtures] [--moves N]\n");
        return 2;
    }
    Player player;
    if (!engine::Graphics::Started()) {
        engine::Graphics::SetScreenSize({540, 960});
        engine::Canvas::SetScreenSize({540, 960});
    }
    if (!player.WaitFor(WORLD_READY, 60)) {
        std::fprintf(stderr, "autoplay: the game did not reach its world\n");
        return 1;
    }

    std::vector<Level> levels;
    if (options.fixtures) {
        for (const char* name : FIXTURES) levels.push_back({name, LevelPlay::Fixture(name)});
    } else {
        for (const auto& definition : brindlemoor::Controller::Model()->Levels().Levels())
            if (definition->variantUid == 0 && definition->id >= options.firstLevel &&
                (options.lastLevel == 0 || definition->id <= options.lastLevel))
                levels.push_back({std::to_string(definition->id), definition});
    }
    if (levels.empty()) {
        std::fprintf(stderr, "autoplay: no level to play\n");
        return 2;
    }

    LevelPlay play(player);
    long moves = 0;
    long missed = 0;
    int unsettled = 0;
    std::size_t leaked = 0;
    const auto leave = [&] {
        // The scene ends as it does on the way back to the world: everything it spawned goes back to its pool.
        if (auto* controller = brindlemoor::ControllerGame::Instance()) controller->Destroy();
        player.Seconds(LINGER_SECONDS);
        const auto out = LevelPlay::ObjectsOut();
        for (const auto& key : out) std::printf("leaked %s\n", key.c_str());
        leaked += out.size();
    };

    bool going = true;
    for (int round = 0; going; ++round) {
        for (Level& level : levels) {
            for (int seed = 1; seed <= options.seeds && going; ++seed) {
                const std::size_t errorsBefore = player.Errors().size();
                if (!brindlemoor::ControllerGame::Instance() && !play.Open(1)) return 1;
                engine::SharedRandom().Seed(static_cast<std::uint64_t>(seed) * 7919 + round * 104729 +
                                            static_cast<std::uint64_t>(&level - levels.data()));
                if (!play.Play(level.definition)) {
                    ++unsettled;
                    continue;
                }
                ++level.attempts;
                std::vector<LevelPlay::Move> refused;
                for (int move = 0; move < MOVES_PER_ATTEMPT && !play.Ended(); ++move) {
                    auto candidates = play.Moves();
                    // A tray dealt again grows its pieces in before they can be taken.
                    for (int wait = 0; candidates.empty() && wait < TRAY_WAITS && !play.Ended(); ++wait) {
                        player.Seconds(TRAY_WAIT_SECONDS);
                        candidates = play.Moves();
                    }
                    // A move that did nothing is not tried again before another has been made.
                    std::erase_if(candidates, [&](const LevelPlay::Move& each) {
                        return std::ranges::any_of(refused, [&](const LevelPlay::Move& no) {
                            return no.slot == each.slot && no.x == each.x && no.y == each.y;
                        });
                    });
                    if (candidates.empty()) break;
                    const LevelPlay::Move chosen = Choose(play, candidates, options.random);
                    const int before = play.Level().moves;
                    play.Make(chosen);
                    // A drop the board refused, or a tap that started nothing, is no move.
                    if (!play.Ended() && play.Level().moves == before) {
                        ++missed;
                        refused.push_back(chosen);
                        continue;
                    }
                    refused.clear();
                    ++moves;
                    if (moves % PROGRESS_MOVES == 0) {
                        std::printf("progress moves %ld unsettled %d leaked %zu errors %zu\n", moves, unsettled, leaked,
                                    player.Errors().size());
                        std::fflush(stdout);
                    }
                    if (!play.Settle()) {
                        ++unsettled;
                        std::printf("unsettled %s seed %d move %d\n", level.name.c_str(), seed, move);
                        break;
                    }
                    if (options.moves > 0 && moves >= options.moves) going = false;
                    if (!going) break;
                }
                if (play.Ended() && play.EndReason() == brindlemoor::LevelEndReason::WIN) {
                    ++level.wins;
                    // The closing explosions play out before the next attempt.
                    player.Seconds(COMPLETED_SECONDS);
                    player.WaitUntil(
                        [] {
                            const auto* game = brindlemoor::Game::Instance();
                            return !game || !game->board || !game->board->FinalSequenceRunning();
                        },
                        CLOSING_SECONDS, "the closing explosions to end");
                }
                level.errors += player.Errors().size() - errorsBefore;
            }
            if (!going) break;
        }
        if (options.moves == 0 || moves >= options.moves) going = false;
        leave();
    }

    std::size_t errors = 0;
    for (const Level& level : levels) {
        std::printf("level %s wins %d/%d errors %zu\n", level.name.c_str(), level.wins, level.attempts, level.errors);
        errors += level.errors;
    }
    errors = player.Errors().size();
    std::printf("moves %ld missed %ld unsettled %d leaked %zu errors %zu\n", moves, missed, unsettled, leaked, errors);
    return unsettled == 0 && leaked == 0 && errors == 0 ? 0 : 1;
}
