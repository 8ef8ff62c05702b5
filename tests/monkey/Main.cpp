// monkey [--seed N] [--minutes M]: the whole game, story and all, played by random hands on the simulated clock for M
// game minutes: taps on buttons and anywhere, drags (on a level, often a piece from the tray onto the board), the
// back key, the window minimised and brought back, resized and closed and started again. After every step it checks
// that nothing was logged as an error, that no resource is below zero, and that the game can be played on: within a
// while some Play, close or other button takes a tap, or a level offers a move. It prints one line for each fault
// and ends with `seed N minutes M steps S restarts R errors E negative G stuck K`, failing on any fault.
#include <charconv>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "autoplay/Autoplayer.h"
#include "board/Board.h"
#include "economy/resources/ResourceManager.h"
#include "economy/resources/ResourceType.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/QuestsPlayer.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "world/map/WorldUI.h"

namespace {

using brindlemoor::Controller;
using brindlemoor::ResourceType;
using brindlemoor::testing::LevelPlay;
using brindlemoor::testing::Player;

constexpr ResourceType RESOURCES[] = {
    ResourceType::LIFE,          ResourceType::COIN,          ResourceType::NOTE,
    ResourceType::BOOST_FIRE,    ResourceType::BOOST_BOMB,    ResourceType::BOOST_KEG,
    ResourceType::BOOST_MISSILE, ResourceType::BOOST_PIPETTE, ResourceType::INVINCIBILITY};
/// The shapes a window or a phone takes, from tall to wide.
constexpr glm::ivec2 SIZES[] = {{540, 960}, {432, 1008}, {768, 1024}, {600, 800}, {960, 540}, {360, 640}};
/// Longer than the longest story sequence (a walk across the canyon), in which no button need take a tap.
constexpr double STUCK_SECONDS = 240;
constexpr double LONGEST_WAIT_SECONDS = 6;
constexpr double LONGEST_PAUSE_SECONDS = 30;
constexpr double LONGEST_AWAY_SECONDS = 900;
constexpr double DRAG_SECONDS = 0.3;

struct Options {
    unsigned seed = 1;
    double minutes = 30;
};

bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view argument = argv[i];
        const std::string_view value = argv[i + 1];
        const auto parse = [&](auto& number) {
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            return error == std::errc{} && end == value.data() + value.size();
        };
        if (argument == "--seed") {
            if (!parse(options.seed)) return false;
        } else if (argument == "--minutes") {
            if (!parse(options.minutes) || options.minutes <= 0) return false;
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

bool Opening() {
    const Controller* controller = Controller::Instance();
    return !controller || !controller->Inited() || controller->IsOpeningScene();
}

/// Every button on the screen that a tap at its middle reaches.
std::vector<engine::Node*> ButtonsShown() {
    std::vector<engine::Node*> shown;
    for (const auto& scene : engine::Scenes::Loaded())
        for (const auto& root : scene->Roots()) {
            std::vector<engine::Button*> buttons;
            root->GetComponentsInChildren(buttons);
            for (engine::Button* button : buttons)
                if (brindlemoor::testing::TakesTaps(button->GetNode())) shown.push_back(&button->GetNode());
        }
    return shown;
}

bool LevelOpen() {
    const auto* game = brindlemoor::ControllerGame::Instance() ? brindlemoor::Game::Instance() : nullptr;
    return game && game->model && game->model->Level() && game->board;
}

class Monkey {
public:
    explicit Monkey(const Options& chosen)
        : options(chosen), chance(chosen.seed), player({.seed = chosen.seed, .story = true}), level(player) {}

    int Run() {
        player.WaitUntil([] { return !Opening(); }, 60, "the game to start");
        end = player.Now() + static_cast<engine::Ticks>(options.minutes * 60 * engine::TICKS_PER_SECOND);
        lastPlayable = player.Now();
        while (player.Now() < end && player.Running()) {
            Act();
            ++steps;
            Check();
        }
        if (!player.Running()) std::printf("step %ld after %s: the game did not start\n", steps, last.c_str());
        std::string seen;
        for (const auto& name : dialogsSeen) seen += " " + name;
        std::printf("seen: levels %d moves %d highest level %d dialogs%s\n", levelsOpened, movesMade, highestLevel,
                    seen.c_str());
        std::printf("seed %u minutes %g steps %ld restarts %d errors %zu negative %d stuck %d\n", options.seed,
                    options.minutes, steps, restarts, player.Errors().size(), negative, stuck);
        return player.Running() && player.Errors().empty() && negative == 0 && stuck == 0 ? 0 : 1;
    }

private:
    double Uniform(double from, double to) { return std::uniform_real_distribution(from, to)(chance); }
    int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(chance); }

    glm::vec2 AnyPixel() { return {Uniform(0, static_cast<double>(size.x)), Uniform(0, static_cast<double>(size.y))}; }

    void Act() {
        // On a level the hands mostly play it, and as well as the autoplayer, so that they get on in the story.
        if (LevelOpen() && Pick(10) < 6 && PlayWell()) return;
        const int roll = Pick(100);
        if (roll < 35) {
            const auto buttons = ButtonsShown();
            if (!buttons.empty()) {
                engine::Node& button = *buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
                last = "a tap on " + button.Name();
                brindlemoor::testing::TapNode(player, button);
                return;
            }
        }
        if (roll < 55) {
            const glm::vec2 at = AnyPixel();
            last = fmt::format("a tap at {:.0f},{:.0f}", at.x, at.y);
            player.TapAt(at);
        } else if (roll < 72) {
            Drag();
        } else if (roll < 79) {
            last = "the back key";
            player.Back();
        } else if (roll < 83) {
            last = "a pause";
            player.Minimise(Uniform(0, LONGEST_PAUSE_SECONDS));
        } else if (roll < 87) {
            size = SIZES[Pick(static_cast<int>(std::size(SIZES)))];
            last = fmt::format("a resize to {}x{}", size.x, size.y);
            player.Resize(size);
        } else if (roll < 88) {
            const double away = Uniform(0, LONGEST_AWAY_SECONDS);
            last = fmt::format("a restart {:.0f} s later", away);
            player.Restart(away);
            // The time away is not time played.
            end += static_cast<engine::Ticks>(away * engine::TICKS_PER_SECOND);
            // A new start opens the window at its usual size.
            size = brindlemoor::testing::PlayerOptions{}.size;
            ++restarts;
            lastPlayable = player.Now();
        } else {
            last = "a wait";
            player.Seconds(Uniform(0.1, LONGEST_WAIT_SECONDS));
        }
    }

    bool PlayWell() {
        if (level.Ended() || !level.Model().MoveReady()) return false;
        auto moves = level.Moves();
        brindlemoor::testing::autoplay::KeepToTheTutorial(level, moves);
        if (moves.empty()) return false;
        last = fmt::format("a good move in level {}", level.Level().definition->id);
        level.Make(brindlemoor::testing::autoplay::Choose(level, moves, false));
        ++movesMade;
        level.Settle();
        return true;
    }

    /// On a level, mostly a piece dragged onto the board; elsewhere, a swipe of the map or a list.
    void Drag() {
        if (LevelOpen() && Pick(3) > 0) {
            const auto moves = level.Moves();
            if (!moves.empty()) {
                const auto& move = moves[static_cast<std::size_t>(Pick(static_cast<int>(moves.size())))];
                last = fmt::format("a move in level {}", level.Level().definition->id);
                level.Make(move);
                ++movesMade;
                return;
            }
        }
        const glm::vec2 from = AnyPixel();
        const glm::vec2 to = AnyPixel();
        last = fmt::format("a drag from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y);
        player.Drag(from, to, DRAG_SECONDS);
    }

    /// A button takes taps, a level offers a move, or the game is busy with something that ends by itself: a scene
    /// opening or the story playing.
    bool Playable() {
        if (Opening()) return false;
        if (!ButtonsShown().empty()) return true;
        return LevelOpen() && !level.Ended() && !level.Moves().empty();
    }

    /// What the hands have reached, to judge how far they went.
    void Tally() {
        const bool open = LevelOpen();
        if (open && !levelWasOpen) {
            ++levelsOpened;
            highestLevel = std::max(highestLevel, level.Level().definition->id);
        }
        levelWasOpen = open;
        if (const auto* view = Opening() ? nullptr : brindlemoor::DialogView::Instance())
            for (const auto* dialog : view->Dialogs()) dialogsSeen.insert(dialog->GetNode().Name());
    }

    void Check() {
        Tally();
        if (player.Errors().size() > errorsSeen) {
            for (std::size_t i = errorsSeen; i < player.Errors().size(); ++i)
                std::printf("step %ld after %s: error %s\n", steps, last.c_str(), player.Errors()[i].c_str());
            errorsSeen = player.Errors().size();
        }
        if (const auto* model = Opening() ? nullptr : Controller::Model())
            if (const auto* resources = model->GetResourceManager())
                for (const ResourceType type : RESOURCES)
                    if (const int amount = resources->GetResource(type).amount; amount < 0) {
                        std::printf("step %ld after %s: %s is %d\n", steps, last.c_str(),
                                    std::string(brindlemoor::ToString(type)).c_str(), amount);
                        ++negative;
                    }
        if (Playable()) {
            lastPlayable = player.Now();
            return;
        }
        if (static_cast<double>(player.Now() - lastPlayable) / engine::TICKS_PER_SECOND < STUCK_SECONDS) return;
        std::printf("step %ld after %s: nothing to press for %g s\n", steps, last.c_str(), STUCK_SECONDS);
        ++stuck;
        // A person gives up and starts the game again.
        player.Restart(0);
        ++restarts;
        lastPlayable = player.Now();
    }

    Options options;
    std::mt19937 chance;
    Player player;
    LevelPlay level;
    glm::ivec2 size = brindlemoor::testing::PlayerOptions{}.size;
    long steps = 0;
    int restarts = 0;
    int negative = 0;
    int stuck = 0;
    std::size_t errorsSeen = 0;
    int levelsOpened = 0;
    int movesMade = 0;
    int highestLevel = 0;
    bool levelWasOpen = false;
    std::set<std::string> dialogsSeen;
    engine::Ticks lastPlayable = 0;
    engine::Ticks end = 0;
    std::string last = "the start";
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: monkey [--seed N] [--minutes M]\n");
        return 2;
    }
    return Monkey(options).Run();
}
