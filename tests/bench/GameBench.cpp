// The real game as a player starts it, each in a process of its own so that nothing another benchmark loaded is
// counted: how soon its first frame is shown, what a change of scene costs, how much memory it takes and keeps,
// and its slowest frame in play against the usual one of its scene, first uses of glyphs, shaders and templates
// included.
//
// `open.level` and `open.world` are the wall time from the request to the scene's controller being ready, opened
// without the loading screen's animation, as the median of the trips between world and level. `memory.floor` is
// the peak memory of a process that only opens the window and draws the floor frame; `memory.peak` that of the
// game after all its trips. `memory.growth` compares the memory held after the 10th and the 50th trip.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "DrawnFrames.h"
#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/system/Window.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"
#include "presentation/dialogs/DialogView.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"
#include "world/map/ControllerWorld.h"
#include "world/map/World.h"
#include "world/map/WorldUI.h"

namespace {

using namespace brindlemoor;
using namespace brindlemoor::testing;
using namespace brindlemoor::testing::paths;
using Clock = std::chrono::steady_clock;

constexpr int TRIPS = 50;
constexpr int EARLY_TRIP = 10;
/// The level played, and its moves counted, for the slowest frame in play.
constexpr int PLAYED_LEVEL = 3;
constexpr int PLAYED_MOVES = 10;
constexpr int OPEN_FRAMES = 1200;

/// A figure of /proc/self/status in megabytes: "VmHWM" the peak held, "VmRSS" what is held now.
double StatusMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return -1;
}

/// Milliseconds since this process was started, by the system's own count, so that loading the program is included.
double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in brackets and may hold blanks; the start time is field 22.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    std::ifstream uptime("/proc/uptime");
    double seconds = 0;
    uptime >> seconds;
    return (seconds - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The processor time that the whole process, the drawing's threads included, has spent so far, in milliseconds.
double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Every frame while it is switched on, each drawn to the end before the next begins: its wall time, and the
/// processor time that the process spent on it, which other work on a busy machine does not swell.
class FrameClock {
public:
    explicit FrameClock(engine::Engine& engine) : engine(engine) {
        handler = engine.AddPhaseHandler(engine::Phase::END_OF_FRAME, [this] {
            engine::Graphics::Finish();
            const auto now = Clock::now();
            const double spent = ProcessMilliseconds();
            if (recording) {
                wall.push_back(Milliseconds(last, now));
                work.push_back(spent - lastSpent);
            }
            last = now;
            lastSpent = spent;
        });
    }
    ~FrameClock() { engine.RemovePhaseHandler(handler); }

    void Start() {
        wall.clear();
        work.clear();
        recording = true;
        last = Clock::now();
        lastSpent = ProcessMilliseconds();
    }
    /// The slowest frame over the median one since Start, by wall time and by processor time.
    std::pair<double, double> Stop() {
        recording = false;
        return {Worst(wall), Worst(work)};
    }

private:
    static double Worst(const std::vector<double>& frames) {
        return frames.empty() ? -1 : *std::ranges::max_element(frames) / Median(frames);
    }

    engine::Engine& engine;
    int handler = 0;
    bool recording = false;
    Clock::time_point last = Clock::now();
    double lastSpent = 0;
    std::vector<double> wall;
    std::vector<double> work;
};

bool LevelOpen() {
    const Controller* controller = Controller::Instance();
    return controller && !controller->IsOpeningScene() && Game::Instance() && Game::Model() && Game::Model()->Level();
}

bool WorldOpen() {
    const Controller* controller = Controller::Instance();
    return controller && !controller->IsOpeningScene() && ControllerWorld::Instance() && !Game::Instance();
}

/// Milliseconds from the request to the scene being ready, frame after frame as fast as they come; -1 when it never
/// is.
template <typename Request, typename Ready>
double Open(Player& player, Request request, Ready ready) {
    const auto start = Clock::now();
    request();
    for (int frame = 0; frame < OPEN_FRAMES; ++frame) {
        player.Frames(1);
        if (ready()) return Milliseconds(start, Clock::now());
    }
    return -1;
}

double OpenLevel(Player& player) {
    return Open(
        player,
        [] {
            Controller& controller = *Controller::Instance();
            controller.OpenGame(Controller::Model()->CurrentWorld(), LoadingStyle::NONE, {});
        },
        LevelOpen);
}

double OpenWorld(Player& player) {
    return Open(
        player,
        [] {
            brindlemoor::Model& model = *Controller::Model();
            Controller::Instance()->OpenWorld(model.CurrentWorld(), LoadingStyle::NONE, {.IsFromGame = true});
        },
        WorldOpen);
}

/// Every figure of the game's own process, as "name value" lines.
void MeasureGame() {
    std::map<std::string, double> figures;
    Player player{{.draw = true, .size = {540, 960}}};
    engine::Engine& engine = engine::Engine::Get();
    FrameClock clock(engine);
    player.Frames(1);
    figures["start.first_frame"] = SinceProcessStart();
    if (!player.WaitFor(WORLD_READY, 60)) return;

    // The world as it is first met: a moment of looking, then the shop opened and closed.
    clock.Start();
    player.Seconds(2);
    player.Tap(COINS);
    player.WaitFor(SHOP_CLOSE, 5);
    player.Seconds(1.5);
    player.Tap(SHOP_CLOSE);
    player.WaitUntil([] { return !DialogView::Instance()->HasDialogs(); }, 5);
    player.Seconds(1);
    std::tie(figures["frame.max.world"], figures["frame.max.world.cpu"]) = clock.Stop();

    // The first level, played for a while by the autoplayer.
    Controller::Model()->GameSave()->currentLevel = PLAYED_LEVEL;
    std::vector<double> levels{OpenLevel(player)};
    figures["open.level.first"] = levels.front();
    LevelPlay play{player};
    clock.Start();
    if (play.WaitUntilPlayable(30)) {
        int moves = 0;
        autoplay::Play(play, player, Game::Model()->Level()->definition, autoplay::AttemptSeed(PLAYED_LEVEL, 1), false,
                       [&moves] { return ++moves >= PLAYED_MOVES; });
    }
    std::tie(figures["frame.max.level"], figures["frame.max.level.cpu"]) = clock.Stop();
    std::vector<double> worlds{OpenWorld(player)};
    figures["open.world.first"] = worlds.front();

    double early = -1;
    for (int trip = 2; trip <= TRIPS; ++trip) {
        levels.push_back(OpenLevel(player));
        player.Seconds(0.5);
        worlds.push_back(OpenWorld(player));
        player.Seconds(0.5);
        if (trip == EARLY_TRIP) early = StatusMegabytes("VmRSS");
    }
    const double late = StatusMegabytes("VmRSS");
    figures["open.level"] = Median(levels);
    figures["open.world"] = Median(worlds);
    figures["memory.growth"] = early > 0 ? (late - early) / early * 100 : -1;
    figures["memory.peak"] = StatusMegabytes("VmHWM");
    for (const auto& [name, value] : figures) std::printf("%s %f\n", name.c_str(), value);
}

/// The floor's peak memory: only the window and the floor frame.
void MeasureFloor() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = engine::Window::Open({.title = "bench", .size = {540, 960}, .offscreen = true, .hidden = true});
    if (!window || !engine::Graphics::Start(window->DrawableSize())) return;
    {
        bench::FloorFrame floor;
        for (int i = 0; i < 60; ++i) floor.Draw(*window);
    }
    std::printf("memory.floor %f\n", StatusMegabytes("VmHWM"));
    engine::Graphics::Stop();
}

const bench::Alone registeredGame{"game", MeasureGame};
const bench::Alone registeredFloor{"floor", MeasureFloor};

/// The figures that a process of their own printed, the game's and the floor's, each run once.
double Figure(const char* process, const std::string& name) {
    static std::map<std::string, std::map<std::string, double>> printed;
    if (!printed.contains(process)) printed[process] = bench::RunAlone(process);
    const auto& figures = printed[process];
    const auto found = figures.find(name);
    return found == figures.end() ? -1 : found->second;
}

BENCH("memory.floor", "MB") {
    return Figure("floor", "memory.floor");
}

BENCH("memory.peak", "MB") {
    return Figure("game", "memory.peak");
}

BENCH("memory.growth", "%") {
    return Figure("game", "memory.growth");
}

BENCH("open.level", "ms") {
    return Figure("game", "open.level");
}

BENCH("open.level.first", "ms") {
    return Figure("game", "open.level.first");
}

BENCH("open.world", "ms") {
    return Figure("game", "open.world");
}

BENCH("open.world.first", "ms") {
    return Figure("game", "open.world.first");
}

BENCH("start.first_frame", "ms") {
    return Figure("game", "start.first_frame");
}

BENCH("frame.max.level", "ratio") {
    return Figure("game", "frame.max.level");
}

BENCH("frame.max.world", "ratio") {
    return Figure("game", "frame.max.world");
}

BENCH("frame.max.level.cpu", "ratio") {
    return Figure("game", "frame.max.level.cpu");
}

BENCH("frame.max.world.cpu", "ratio") {
    return Figure("game", "frame.max.world.cpu");
}

} // namespace
