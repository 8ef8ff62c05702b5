// The world's Play button, pressed with a real mouse: without a life it shows the countdown and sells a full set;
// with one it opens the first two levels at once and a later level through its start dialog, boosters and all.
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "app/save/GameSave.h"
#include "economy/resources/DialogLives.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/ButtonPlay.h"
#include "levels/dialogs/DialogLevelStart.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "presentation/dialogs/DialogView.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace brindlemoor {
namespace {

using testing::LevelPlay;
using testing::Player;
using testing::PlayerOptions;

// The first level whose start dialog offers boosters; the ones before it open at once.
constexpr int FIRST_WITH_BOOSTERS = 9;

using namespace testing::paths;

// Paths name the nodes from the scene's root down, joined by slashes, so renaming or moving a node
// in the dialog means changing the path here too.
constexpr std::string_view COUNTDOWN = "Dialogs/Holder/DialogLives/Panel/Body/Countdown/Time";
constexpr std::string_view START_CLOSE = "Dialogs/Holder/DialogLevelStart/Panel/Close";

// Looks the resource up afresh on each call and returns a reference, so a check made after a
// purchase reads the amount held at that moment.
Resource& Held(ResourceType type) {
    return *Controller::Model()->GetResourceManager()->GetResourceObject(type);
}

// Takes away whatever is held before adding, so the result is exactly `amount` whatever the player
// started with; adding alone would put it on top of the starting balance.
void SetAmount(ResourceType type, int amount) {
    Resource& resource = Held(type);
    resource.Remove(resource.Amount());
    Controller::Model()->GetResourceManager()->AddResource({type, amount, 0});
}

// Takes no arguments, so it can be handed to WaitUntil uncalled, as a condition to poll, or called
// on the spot for a single check.
template <typename T>
bool Open() {
    return DialogView::Instance()->GetDialog<T>() != nullptr;
}

class WorldPlay : public ::testing::Test {
protected:
    // Waits for the Play button and then for the model's pending actions to run out, since the
    // opening story could still be at work when the button first shows. A fatal failure here keeps
    // the test body from running.
    void SetUp() override {
        ASSERT_TRUE(player.WaitFor(PLAY, 30));
        ASSERT_TRUE(player.WaitUntil([] { return !Controller::Model()->HasActions(); }, 30, "the story to rest"));
    }

    /// Presses Play on the map once the button stands still.
    void PressPlay(int levelId) {
        // Written straight into the save, so a test can press Play for any level without playing
        // through the ones before it.
        Controller::Model()->GameSave()->currentLevel = levelId;
        ASSERT_TRUE(player.WaitFor(PLAY, 5));
        player.Seconds(0.5);
        player.Tap(PLAY);
    }

    // Declared before `level`, which keeps a reference to it: members are built in this order and
    // destroyed in reverse, so the player outlives its user.
    Player player{PlayerOptions{.draw = true}};
    LevelPlay level{player};
};

TEST_F(WorldPlay, ACopyOfPlayLiftedAboveATutorialsShadeShowsTheLevelNumber) {
    engine::Node* play = player.Find(PLAY);
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<ButtonPlay>();
    ASSERT_NE(button, nullptr) << "the world's Play carries it";
    // Set before the copy is made, so the 27 expected in the copy's label has to come from the
    // save as it stands now.
    Controller::Model()->GameSave()->currentLevel = 27;
    engine::Node* copy = engine::Scenes::Instantiate(*play, play->Parent());
    ASSERT_NE(copy, nullptr);
    button->OnCloned(copy);
    const engine::Node* label = copy->FindChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Label>()->Text(), "Level 27");
    copy->Destroy();
}

TEST_F(WorldPlay, WithoutALifePlayShowsTheCountdownAndAFullSetBoughtLetsThePlayerIn) {
    SetAmount(ResourceType::LIFE, 0);
    // Enough coins to pay for the refill, and a round known sum from which the price is subtracted
    // below.
    SetAmount(ResourceType::COIN, 2000);
    PressPlay(FIRST_WITH_BOOSTERS);
    ASSERT_TRUE(player.WaitUntil(Open<DialogLives>, 2, "the lives dialog"));
    EXPECT_FALSE(Open<DialogLevelStart>());
    ASSERT_TRUE(player.WaitFor(REFILL, 5));
    EXPECT_NE(player.TextOf(COUNTDOWN), "") << "the time to the next life is shown";
    player.Seconds(1);
    player.SaveScreenshot("screenshots/levels/world_play_no_life.png");
    player.Tap(REFILL);
    // The amounts are read only after the last dialog has gone, when the purchase is complete.
    ASSERT_TRUE(player.WaitUntil([] { return !DialogView::Instance()->HasDialogs(); }, 5, "the dialog to close"));
    const Settings& settings = Controller::Model()->Settings();
    // Lives started from zero, so the amount held now equals the size of the refill itself.
    EXPECT_EQ(Held(ResourceType::LIFE).Amount(), settings.lifeRefill);
    EXPECT_EQ(Held(ResourceType::COIN).Amount(), 2000 - settings.lifePrice);
    EXPECT_FALSE(Controller::Instance()->IsOpeningScene()) << "the refill itself opens no level";

    // The same level is pressed again; only the lives have changed, so they alone decide between
    // the lives dialog and the start dialog.
    PressPlay(FIRST_WITH_BOOSTERS);
    ASSERT_TRUE(player.WaitFor(START_PLAY, 5)) << "with a life, a level that takes boosters starts with its dialog";
    EXPECT_EQ(DialogView::Instance()->GetDialog<DialogLevelStart>()->Level()->id, FIRST_WITH_BOOSTERS);
    EXPECT_FALSE(player.IsShown(PLAY)) << "the map's buttons make way for the dialog";
    player.Seconds(1);
    player.Tap(START_PLAY);
    ASSERT_TRUE(level.WaitUntilPlayable(30));
    EXPECT_EQ(level.Level().definition->id, FIRST_WITH_BOOSTERS);
}

TEST_F(WorldPlay, TheFirstTwoLevelsOpenAtOnceAndALaterOnesDialogClosedLeavesTheMapAsItWas) {
    PressPlay(FIRST_WITH_BOOSTERS);
    ASSERT_TRUE(player.WaitFor(START_CLOSE, 5));
    player.Seconds(1);
    player.Tap(START_CLOSE);
    ASSERT_TRUE(player.WaitFor(PLAY, 5)) << "closed, the dialog gives the map its buttons back";
    EXPECT_FALSE(Controller::Instance()->IsOpeningScene());

    // Pressed on the map the closed dialog left behind, so it also shows that Play still works. No
    // start button is tapped afterwards: the level becoming playable proves that it opened by
    // itself.
    PressPlay(2);
    EXPECT_FALSE(Open<DialogLevelStart>());
    ASSERT_TRUE(level.WaitUntilPlayable(30));
    EXPECT_EQ(level.Level().definition->id, 2);
}

} // namespace
} // namespace brindlemoor
