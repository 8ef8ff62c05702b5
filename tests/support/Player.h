// The real game played as a person plays it: on a simulated clock, in a home of its own, through real input.
//
//     Player player;
//     ASSERT_TRUE(player.WaitFor("ButtonPlay"));
//     player.Tap("ButtonPlay");            // fails the test when the button is hidden or covered
//     player.Restart(3600);                // closes the window, comes back an hour later
//
// An error in the log fails the test, unless the test said it expects it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/system/FrameClock.h"
#include "engine/system/Input.h"
#include "engine/system/Picture.h"

namespace engine {
class Node;
class Runtime;
} // namespace engine

namespace brindlemoor::testing {

/// 2026-01-01 00:00 UTC.
inline constexpr engine::Ticks PLAYER_START_TICKS = 639'028'224'000'000'000;

struct PlayerOptions {
    /// Draw into an offscreen window, so that screenshots can be taken; otherwise nothing is drawn.
    bool draw = false;
    glm::ivec2 size{540, 960};
    /// The random numbers of the first start; each later start draws others, as the game's own start does from
    /// the clock, so that a game started again does not deal what it dealt before.
    std::uint64_t seed = 7;
    engine::Ticks startTicks = PLAYER_START_TICKS;
    double frameSeconds = 1.0 / 60;
    /// The scene the game starts with; empty starts nothing (a test that builds its own screen).
    std::string firstScene = "PreloadScene";
    /// The very first start, which shows the intro film; otherwise the film counts as seen already.
    bool firstStart = false;
    /// The canyon plays its story, from the opening on; otherwise it has no quests, and nothing takes the screen
    /// from the test.
    bool story = false;
    /// The sound goes to the audio device that SDL is given, in real time; otherwise nowhere, at the pace of the
    /// simulated clock.
    bool audioDevice = false;
};

class NoStory;

class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Time
    void Frames(int count = 1);
    void Seconds(double seconds);
    /// Plays on until the condition holds; false (and the test fails) when it never does in time.
    bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds = 10, std::string_view what = {});

    // What a person sees
    /// An active node by name, or by a path of names from a scene root ("Canvas/Header/Coins"); null when none.
    engine::Node* Find(std::string_view nameOrPath) const;
    /// Active, and on an interface, not covered at its centre by something else that takes taps.
    bool IsShown(std::string_view nameOrPath) const;
    bool WaitFor(std::string_view nameOrPath, double timeoutSeconds = 10);
    /// The text of the first label at or below the node.
    std::string TextOf(std::string_view nameOrPath) const;

    // Input, through the same hit testing a finger meets
    void Tap(std::string_view nameOrPath);
    void TapAt(glm::vec2 pixel);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds = 0.3);
    /// A drag that lets go while still moving, in the frame of its last movement, as a flick of a finger does.
    void Fling(glm::vec2 from, glm::vec2 to, double seconds = 0.3);
    /// Two fingers either side of `centre`, on a level, moving from `fromSpread` pixels apart to `toSpread`.
    void Pinch(glm::vec2 centre, float fromSpread, float toSpread, double seconds = 0.3);
    /// A drag in parts, for a finger that watches what it moves: press, move (again and again), release.
    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 from, glm::vec2 to, double seconds = 0.3);
    void Release(glm::vec2 at);
    void Back();
    /// Minimises the window for a while and brings it back: the game pauses and resumes.
    void Minimise(double seconds);
    /// The window takes a new size, as when a person drags its edge or turns the phone.
    void Resize(glm::ivec2 size);
    /// Where a node's centre is on the screen, in pixels from the bottom left.
    std::optional<glm::vec2> ScreenPoint(std::string_view nameOrPath) const;

    // Pictures
    engine::Picture Screenshot();
    void SaveScreenshot(const std::filesystem::path& file);

    // The program
    /// Closes the window as a person does (the pause hooks run), then starts the game again later.
    void Restart(double secondsClosed = 0);
    void Close();
    bool Running() const { return runtime != nullptr; }
    engine::Runtime& GetRuntime() const { return *runtime; }
    engine::Ticks Now() const;
    const std::filesystem::path& Home() const { return home; }

    /// An error line containing this text does not fail the test.
    void ExpectError(std::string text) { expectedErrors.push_back(std::move(text)); }
    const std::vector<std::string>& Errors() const { return errors; }
    const std::vector<std::string>& Warnings() const { return warnings; }

private:
    void Start();
    void Inject(engine::InputEvent event);

    PlayerOptions options;
    std::unique_ptr<NoStory> noStory;
    std::filesystem::path home;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Ticks now;
    int starts = 0;
    std::vector<std::string> expectedErrors;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::optional<engine::Picture> captured;
    bool capture = false;
};

} // namespace brindlemoor::testing
