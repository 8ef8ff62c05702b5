/*
 * Runs the game inside the test's own process, in a temporary home, and steps its engine frame by
 * frame on a simulated clock. Gestures queue input events and then step a fixed number of frames
 * so that the game takes them in; between calls the game stands still. Looking goes the other way:
 * a name leads to a node, the node to a pixel, and a raycast at that pixel tells whether a finger
 * would reach it. The runtime comes and goes with Start and Close, while the home, the clock
 * value, the count of starts and the collected log lines outlive it.
 */
#include "support/Player.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include <gtest/gtest.h>

#include "app/GamePreferences.h"
#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Folders.h"
#include "engine/system/Preferences.h"
#include "engine/system/ReplaceFile.h"
#include "engine/system/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "quests/CanyonQuests.h"

namespace brindlemoor::testing {
namespace {

/// How far apart the seeds of two starts of the game lie.
constexpr std::uint64_t RESTART_SEED_STEP = 1'000'003;

std::filesystem::path MakeHome() {
    // mkdtemp writes the folder's real name over the six X's, so the pattern has to be a writable
    // string, which is then the result.
    std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-player-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the player's home");
    return pattern;
}

// Depth first, a parent before its children, so the first match in tree order wins when names
// repeat. An inactive node ends the search of its whole branch.
engine::Node* FindByName(engine::Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (auto* found = FindByName(*child, name)) return found;
    return nullptr;
}

bool IsWithin(const engine::Node* node, const engine::Node& ancestor) {
    return node && node->IsChildOf(ancestor);
}

} // namespace

Player::Player(PlayerOptions options)
    : options(std::move(options)),
      noStory(this->options.story ? nullptr : std::make_unique<NoStory>()),
      home(MakeHome()),
      now(this->options.startTicks) {
    // The folders come before the first ReloadPrefs, so that the preferences are read from this
    // player's home.
    engine::SetFolders(home / "data", home / "cache");
    engine::SetLogQuiet(true);
    engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::WARNING) warnings.emplace_back(line);
        if (level != engine::LogLevel::ERROR) return;
        // An expected error is matched by any part of its line, and is then neither kept in
        // Errors() nor a failure.
        for (const auto& expected : expectedErrors)
            if (line.find(expected) != std::string_view::npos) return;
        errors.emplace_back(line);
        ADD_FAILURE() << "error in the log: " << line;
    });
    // Drawing needs real pixels, which need no display.
    if (this->options.draw) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Start reloads the preferences, so the mark that the film was seen has to be saved by then,
    // not just set.
    if (!this->options.firstStart) {
        ReloadPrefs();
        Prefs().SetInt("IntroViewed", 1);
        Prefs().Save();
    }
    Start();
}

Player::~Player() {
    // The game closes while its folders and the log sink are still in place, so an error logged on
    // the way out still fails the test. The sink captures this player and has to be gone before
    // the player is.
    Close();
    engine::SetLogSink({});
    engine::SetLogQuiet(false);
    ReloadPrefs();
    engine::SetFolders({}, {});
    std::error_code ignored;
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(home, ignored);
}

void Player::Start() {
    ReloadPrefs();
    // The seed moves on with each start: 7 for the first by default, then 1,000,010, then
    // 2,000,013. The clock goes on from `now`, which Close and Restart keep up to date.
    runtime = std::make_unique<engine::Runtime>(
        engine::EngineOptions{.headless = !options.draw,
                              .fixedFrameSeconds = options.frameSeconds,
                              .seed = options.seed + static_cast<std::uint64_t>(starts++) * RESTART_SEED_STEP,
                              .startTicks = now,
                              .windowWidth = options.size.x,
                              .windowHeight = options.size.y},
        engine::AudioOptions{.output = options.audioDevice ? engine::AudioOptions::Output::DEVICE
                                                           : engine::AudioOptions::Output::VIRTUAL});
    if (!runtime->Ready()) {
        ADD_FAILURE() << "the game could not start";
        return;
    }
    // After the renderer's own handler, so the frame is whole and not yet shown.
    runtime->GetEngine().AddPhaseHandler(engine::Phase::DRAW, [this] {
        // The request is cleared as it is read, so one Screenshot call reads the pixels of one
        // frame only.
        if (!std::exchange(capture, false)) return;
        if (auto* window = runtime->GetEngine().GetWindow()) captured = window->ReadPixels();
    });
    if (!options.firstScene.empty()) engine::Scenes::Load(options.firstScene);
}

// Does nothing when the game is closed already, so the destructor may follow an explicit Close.
// The time is taken before the runtime goes, because from then on Now() answers from `now`.
void Player::Close() {
    if (!runtime) return;
    runtime->GetEngine().Pause(true);
    now = engine::Time::NowTicks();
    runtime.reset();
}

void Player::Restart(double secondsClosed) {
    Close();
    // Added after Close, which overwrites `now` with the running game's time.
    now += static_cast<engine::Ticks>(std::llround(secondsClosed * engine::TICKS_PER_SECOND));
    Start();
}

engine::Ticks Player::Now() const {
    return runtime ? engine::Time::NowTicks() : now;
}

void Player::Frames(int count) {
    // The runtime is checked before each step, so frames asked of a closed game simply do not
    // happen.
    for (int i = 0; i < count && runtime; ++i) runtime->GetEngine().Step();
}

void Player::Seconds(double seconds) {
    // Part of a frame counts as a whole one: 0.02 s at 60 frames a second is 1.2 frames, so 2 are
    // played.
    Frames(static_cast<int>(std::ceil(seconds / options.frameSeconds)));
}

// Looks before each frame and once more after the last, so a condition that holds already costs no
// frame, and a timeout of 0 still looks once. The default 10 s at 60 frames a second is 600
// frames.
bool Player::WaitUntil(const std::function<bool()>& condition, double timeoutSeconds, std::string_view what) {
    const int frames = static_cast<int>(std::ceil(timeoutSeconds / options.frameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Frames(1);
    }
    if (condition()) return true;
    ADD_FAILURE() << "waited " << timeoutSeconds << " s in vain" << (what.empty() ? "" : " for ") << what;
    return false;
}

engine::Node* Player::Find(std::string_view nameOrPath) const {
    // A slash makes it a path for the engine to resolve; a plain name is searched for through the
    // loaded scenes in order.
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto* node = engine::Scenes::Find(nameOrPath);
        return node && node->ActiveInHierarchy() ? node : nullptr;
    }
    for (const auto& scene : engine::Scenes::Loaded())
        for (const auto& root : scene->Roots())
            if (auto* found = FindByName(*root, nameOrPath)) return found;
    return nullptr;
}

std::optional<glm::vec2> Player::ScreenPoint(std::string_view nameOrPath) const {
    const engine::Node* node = Find(nameOrPath);
    if (!node) return std::nullopt;
    // The layout is brought up to date first, since a node changed since the last frame could
    // still have its old rectangle.
    engine::Interface::UpdateLayout();
    const auto* rect = engine::RectTransform::Of(*node);
    const auto* canvas = engine::Canvas::RootOf(*node);
    if (!rect || !canvas) return std::nullopt;
    return canvas->WorldToScreen(node->TransformPoint({rect->Rect().Center(), 0}));
}

bool Player::IsShown(std::string_view nameOrPath) const {
    const engine::Node* node = Find(nameOrPath);
    const auto point = ScreenPoint(nameOrPath);
    if (!node || !point) return false;
    engine::InterfaceHit hit;
    // A hit on something inside the node counts too, such as the label on a button.
    return engine::EventSystem::Raycast(*point, hit) && IsWithin(hit.node, *node);
}

bool Player::WaitFor(std::string_view nameOrPath, double timeoutSeconds) {
    return WaitUntil([&] { return IsShown(nameOrPath); }, timeoutSeconds, nameOrPath);
}

// An empty result can mean no such node, no label in it, or a label without text.
std::string Player::TextOf(std::string_view nameOrPath) const {
    const engine::Node* node = Find(nameOrPath);
    if (!node) return {};
    const auto* label = node->GetComponentInChildren<engine::Label>();
    return label ? label->Text() : std::string();
}

void Player::Inject(engine::InputEvent event) {
    if (runtime) runtime->GetEngine().GetInput().Inject(std::move(event));
}

void Player::Tap(std::string_view nameOrPath) {
    const engine::Node* node = Find(nameOrPath);
    const auto point = ScreenPoint(nameOrPath);
    if (!node || !point) {
        ADD_FAILURE() << "nothing to tap: " << nameOrPath << " is not on screen";
        return;
    }
    // The same test as IsShown, done here step by step so that a failure can name what lies on
    // top.
    engine::InterfaceHit hit;
    if (!engine::EventSystem::Raycast(*point, hit) || !IsWithin(hit.node, *node)) {
        ADD_FAILURE() << nameOrPath << " is covered by " << (hit.node ? hit.node->Name() : std::string("nothing"));
        return;
    }
    TapAt(*point);
}

void Player::TapAt(glm::vec2 pixel) {
    Inject({.kind = engine::InputKind::POINTER_DOWN, .position = pixel});
    // Down and up fall in different frames, so the game sees the finger held before it lifts.
    Frames(2);
    Inject({.kind = engine::InputKind::POINTER_UP, .position = pixel});
    Frames(2);
}

// The finger reaches `to` one frame before it lifts, so the drag ends at rest, unlike Fling.
void Player::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    Press(from);
    MoveTo(from, to, seconds);
    Release(to);
}

void Player::Fling(glm::vec2 from, glm::vec2 to, double seconds) {
    Press(from);
    const int steps = std::max(2, static_cast<int>(std::ceil(seconds / options.frameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Inject({.kind = engine::InputKind::POINTER_MOVE, .position = from + (to - from) * t});
        // Queued together with the last movement, before the frame is stepped, so the finger is
        // still moving when it lifts.
        if (i == steps) Inject({.kind = engine::InputKind::POINTER_UP, .position = to});
        Frames(1);
    }
    Frames(1);
}

void Player::Press(glm::vec2 at) {
    Inject({.kind = engine::InputKind::POINTER_DOWN, .position = at});
    Frames(1);
}

void Player::MoveTo(glm::vec2 from, glm::vec2 to, double seconds) {
    // At least two steps even for no time at all: halfway, then the end. Counting starts at 1
    // because Press has already put the finger at `from`.
    const int steps = std::max(2, static_cast<int>(std::ceil(seconds / options.frameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Inject({.kind = engine::InputKind::POINTER_MOVE, .position = from + (to - from) * t});
        Frames(1);
    }
}

void Player::Release(glm::vec2 at) {
    Inject({.kind = engine::InputKind::POINTER_UP, .position = at});
    Frames(2);
}

void Player::Pinch(glm::vec2 centre, float fromSpread, float toSpread, double seconds) {
    // As a phone counts its fingers: the first down is 0, the second 1.
    constexpr int FIRST = 0, SECOND = 1;
    // Each finger is half the spread from the centre: 200 pixels apart puts them 100 to the left
    // and 100 to the right. Both move within the same frame, so the centre stays put.
    const auto at = [centre](float spread, float side) { return centre + glm::vec2{side * spread / 2, 0}; };
    Inject({.kind = engine::InputKind::POINTER_DOWN, .pointer = FIRST, .position = at(fromSpread, -1)});
    Inject({.kind = engine::InputKind::POINTER_DOWN, .pointer = SECOND, .position = at(fromSpread, 1)});
    Frames(1);
    const int steps = std::max(2, static_cast<int>(std::ceil(seconds / options.frameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        const float spread = fromSpread + (toSpread - fromSpread) * static_cast<float>(i) / static_cast<float>(steps);
        Inject({.kind = engine::InputKind::POINTER_MOVE, .pointer = FIRST, .position = at(spread, -1)});
        Inject({.kind = engine::InputKind::POINTER_MOVE, .pointer = SECOND, .position = at(spread, 1)});
        Frames(1);
    }
    Inject({.kind = engine::InputKind::POINTER_UP, .pointer = FIRST, .position = at(toSpread, -1)});
    Inject({.kind = engine::InputKind::POINTER_UP, .pointer = SECOND, .position = at(toSpread, 1)});
    Frames(2);
}

void Player::Back() {
    Inject({.kind = engine::InputKind::KEY_DOWN, .key = engine::Key::BACK});
    Frames(1);
    Inject({.kind = engine::InputKind::KEY_UP, .key = engine::Key::BACK});
    Frames(1);
}

void Player::Minimise(double seconds) {
    Inject({.kind = engine::InputKind::MINIMISED});
    Seconds(seconds);
    Inject({.kind = engine::InputKind::RESTORED});
    Frames(2);
}

void Player::Resize(glm::ivec2 size) {
    Inject({.kind = engine::InputKind::RESIZED, .size = size});
    // Without a window nothing else tells the cameras of the new screen.
    if (!engine::Graphics::Started()) engine::Graphics::SetScreenSize(size);
    Frames(2);
}

engine::Picture Player::Screenshot() {
    if (!runtime || !runtime->GetEngine().GetWindow()) {
        ADD_FAILURE() << "a screenshot needs a player that draws";
        return {};
    }
    capture = true;
    // The last picture is dropped first, so a frame that captures nothing gives an empty picture
    // and not an old one.
    captured.reset();
    Frames(1);
    return captured.value_or(engine::Picture{});
}

void Player::SaveScreenshot(const std::filesystem::path& file) {
    const auto picture = Screenshot();
    std::filesystem::create_directories(file.parent_path());
    const auto png = engine::EncodePng(picture);
    if (png.empty() || !engine::ReplaceFile(file, png)) ADD_FAILURE() << "could not write " << file;
}

} // namespace brindlemoor::testing
