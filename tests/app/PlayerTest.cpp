// The player that every game test stands on: it taps through real hit testing, draws, and restarts the game.
#include <cstdint>
#include <utility>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "engine/scene/Scene.h"
#include "engine/system/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "levels/play/ControllerLocal.h"
#include "support/Player.h"

namespace brindlemoor::testing {
namespace {

/// A screen of two buttons, one of them under a panel.
struct TwoButtons {
    explicit TwoButtons(Player&) {
        engine::Scene& scene = engine::Scenes::Create("Buttons");
        engine::Node& root = scene.AddRoot("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        scene.AddRoot("Events").AddComponent<engine::EventSystem>();
        open = &Add(root, "Open", {-150, 0}).AddComponent<engine::Button>();
        covered = &Add(root, "Covered", {150, 0}).AddComponent<engine::Button>();
        Add(root, "Cover", {150, 0});
        open->clicked.Add(this, std::function<void()>([this] { ++openClicks; }));
        covered->clicked.Add(this, std::function<void()>([this] { ++coveredClicks; }));
    }

    static engine::Node& Add(engine::Node& parent, std::string name, glm::vec2 position) {
        engine::Node& node = parent.AddChild(std::move(name));
        auto& rect = node.AddComponent<engine::RectTransform>();
        rect.SetAnchor({0.5f, 0.5f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({200, 120});
        node.AddComponent<engine::Graphic>();
        return node;
    }

    engine::Button* open = nullptr;
    engine::Button* covered = nullptr;
    int openClicks = 0;
    int coveredClicks = 0;
};

TEST(Player, TapsAShownButtonAndRefusesACoveredOne) {
    Player player{{.firstScene = ""}};
    TwoButtons screen{player};
    player.Frames(2);

    player.Tap("Open");
    EXPECT_EQ(screen.openClicks, 1);

    EXPECT_FALSE(player.IsShown("Covered"));
    EXPECT_NONFATAL_FAILURE(player.Tap("Covered"), "Covered is covered by Cover");
    EXPECT_EQ(screen.coveredClicks, 0);
}

TEST(Player, BootsTheGameAndStartsItAgainLater) {
    Player player;
    ASSERT_TRUE(
        player.WaitUntil([] { return Controller::Instance() && ControllerLocal::Instance(); }, 20, "the canyon"));
    const auto closedAt = player.Now();
    player.Restart(3600);
    EXPECT_GE(player.Now(), closedAt + 3600 * engine::TICKS_PER_SECOND);
    EXPECT_TRUE(
        player.WaitUntil([] { return Controller::Instance() && ControllerLocal::Instance(); }, 20, "the canyon"));
}

// The game seeds its random numbers from the clock at every start: a game started again must not deal the same
// pieces again, or a player who restarts after each loss meets the same lost levels for ever. A run of the test
// still plays the same way every time.
TEST(Player, DrawsOtherRandomNumbersAfterARestartAndTheSameOnesForTheSameSeed) {
    const auto draws = [] {
        Player player{{.firstScene = ""}};
        const std::uint64_t first = engine::SharedRandom().Next();
        player.Restart(60);
        return std::pair{first, engine::SharedRandom().Next()};
    };
    const auto [first, afterRestart] = draws();
    EXPECT_NE(first, afterRestart);
    EXPECT_EQ(draws(), std::pair(first, afterRestart));
}

TEST(Player, TakesScreenshotsOfWhatItDraws) {
    Player player{{.draw = true, .firstScene = ""}};
    TwoButtons screen{player};
    const auto picture = player.Screenshot();
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The button is a plain white rectangle on black; pictures count rows from the top.
    const auto centre = player.ScreenPoint("Open");
    ASSERT_TRUE(centre);
    const auto button = picture.At(static_cast<int>(centre->x), picture.height - 1 - static_cast<int>(centre->y));
    const auto corner = picture.At(2, 2);
    EXPECT_GT(button[0], 200);
    EXPECT_LT(corner[0], 30);
}

} // namespace
} // namespace brindlemoor::testing
