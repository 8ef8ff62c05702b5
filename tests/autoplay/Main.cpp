// autoplay [--levels A-B] [--seeds N] [--seed S] [--random] [--verbose] [--fixtures] [--moves N]: plays levels of the
// real game through real input, as a person would: it drags the tray's pieces onto cells that take them and taps
// cells that answer a tap, choosing the move that helps the goals most, or any move with --random (Autoplayer.h).
// Each level is played once for each seed (or for the one seed S), and a line is printed for it:
//
//     level 7 wins 14/20 errors 0 | 70% | Race the Sunset | farm | regular, timed
//
// --verbose adds a line for every attempt: how it ended and, for a loss, the tray and the board it left.
// --fixtures plays the board's fixture levels in place of the game's; --moves plays on, level after level and retry
// after retry, until that many moves are made. It ends with `moves M missed N unsettled U leaked L errors E`, missed
// being drops and taps that made no move, and fails when the board did not settle after a move, a pooled object
// stayed out of its pool once a level scene was over, or an error was logged.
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
#include "autoplay/Autoplayer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace {

namespace autoplay = brindlemoor::testing::autoplay;
using brindlemoor::testing::LevelPlay;
using brindlemoor::testing::Player;
using namespace brindlemoor::testing::paths;

const char* const FIXTURES[] = {"FarmCrops",       "FarmSeeds",        "FarmBoar",       "FarmGophers",
                                "FarmBombs",       "MountainBoulders", "MountainOrders", "MountainCarts",
                                "MountainCannons", "MountainDynamite", "ArchDirt",       "ArchBones",
                                "ArchVolcano"};
/// A long run says how far it has come every so many moves.
constexpr long PROGRESS_MOVES = 5000;
/// Long enough for every flight and puff of a level that is over to go back to its pool.
constexpr double LINGER_SECONDS = 6;

struct Options {
    int firstLevel = 1;
    int lastLevel = 0;
    int seeds = 1;
    bool random = false;
    bool fixtures = false;
    long moves = 0;
    /// Plays only this seed when above 0.
    int seed = 0;
    /// Prints a line for every attempt.
    bool verbose = false;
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
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--fixtures") {
            options.fixtures = true;
        } else if (argument == "--seeds" && hasValue) {
            if (!ParseInt(argv[++i], options.seeds) || options.seeds < 1) return false;
        } else if (argument == "--seed" && hasValue) {
            if (!ParseInt(argv[++i], options.seed) || options.seed < 1) return false;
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
    int number = 0;
    int attempts = 0;
    int wins = 0;
    std::size_t errors = 0;
};

/// What kind of level it is, as the table of levels names it.
std::string Kind(const brindlemoor::TLevel& level) {
    std::string kind = level.difficulty == brindlemoor::Difficulty::HARD   ? "hard"
                       : level.difficulty == brindlemoor::Difficulty::EASY ? "easy"
                                                                           : "regular";
    if (level.limitType == brindlemoor::Limit::TIME) kind += ", timed";
    if (level.limitType == brindlemoor::Limit::NONE) kind += ", unlimited";
    if (std::ranges::any_of(level.goals, [](const auto& goal) { return goal.id == "special"; })) kind += ", special";
    if (level.pieceSpawn == brindlemoor::SpawnStrategy::DELAYED) kind += ", delayed refill";
    return kind;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: autoplay [--levels A-B] [--seeds N] [--seed S] [--random] [--verbose] [--fixtures] [--moves N]\n");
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
        for (const char* name : FIXTURES)
            levels.push_back({name, LevelPlay::Fixture(name), static_cast<int>(levels.size())});
    } else {
        for (const auto& definition : brindlemoor::Controller::Model()->Levels().Levels())
            if (definition->variantUid == 0 && definition->id >= options.firstLevel &&
                (options.lastLevel == 0 || definition->id <= options.lastLevel))
                levels.push_back({std::to_string(definition->id), definition, definition->id});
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
            const int first = options.seed > 0 ? options.seed : 1;
            const int last = options.seed > 0 ? options.seed : options.seeds;
            for (int seed = first; seed <= last && going; ++seed) {
                const std::size_t errorsBefore = player.Errors().size();
                if (!brindlemoor::ControllerGame::Instance() && !play.Open(1)) return 1;
                const auto stop = [&] {
                    ++moves;
                    if (moves % PROGRESS_MOVES == 0) {
                        std::printf("progress moves %ld unsettled %d leaked %zu errors %zu\n", moves, unsettled, leaked,
                                    player.Errors().size());
                        std::fflush(stdout);
                    }
                    if (options.moves > 0 && moves >= options.moves) going = false;
                    return !going;
                };
                const auto attempt =
                    autoplay::Play(play, player, level.definition, autoplay::AttemptSeed(level.number, seed, round),
                                   options.random, stop);
                missed += attempt.missed;
                if (attempt.unsettled) {
                    ++unsettled;
                    std::printf("unsettled %s seed %d\n", level.name.c_str(), seed);
                }
                if (options.verbose)
                    std::printf("attempt %s seed %d %s after %d moves, %d missed, moves left %d\n", level.name.c_str(),
                                seed, std::string(brindlemoor::ToString(attempt.end)).c_str(), attempt.moves,
                                attempt.missed, attempt.played ? level.definition->limit - play.Level().moves : 0);
                if (options.verbose && !attempt.lostWith.empty()) std::printf("  %s\n", attempt.lostWith.c_str());
                if (attempt.played) ++level.attempts;
                if (attempt.won) ++level.wins;
                level.errors += player.Errors().size() - errorsBefore;
            }
            if (!going) break;
        }
        if (options.moves == 0 || moves >= options.moves) going = false;
        leave();
    }

    std::size_t errors = 0;
    for (const Level& level : levels) {
        const auto& definition = *level.definition;
        std::printf("level %s wins %d/%d errors %zu | %d%% | %s | %s | %s\n", level.name.c_str(), level.wins,
                    level.attempts, level.errors, level.attempts > 0 ? level.wins * 100 / level.attempts : 0,
                    definition.title.c_str(), definition.world.c_str(), Kind(definition).c_str());
        errors += level.errors;
    }
    errors = player.Errors().size();
    std::printf("moves %ld missed %ld unsettled %d leaked %zu errors %zu\n", moves, missed, unsettled, leaked, errors);
    return unsettled == 0 && leaked == 0 && errors == 0 ? 0 : 1;
}
