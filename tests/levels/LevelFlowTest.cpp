// A level played from the world with a real mouse: the header shows the moves and the goals, rewards fly into the
// goals, and the level is won or lost by moves, time or placement before the game goes back to the world.
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/ShellFixture.h"
#include "app/save/GameSave.h"
#include "board/Board.h"
#include "board/items/BoardTreasure.h"
#include "board/pieces/ItemPipette.h"
#include "board/pieces/Piece.h"
#include "board/tiles/BoardTile.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/StateMachine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Canvas.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Expression.h"
#include "foundation/interpreter/Number.h"
#include "levels/definition/GameData.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TReward.h"
#include "levels/definition/TState.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/GoalItem.h"
#include "levels/play/LevelData.h"
#include "online/analytics/Analytics.h"
#include "presentation/hud/GameHeader.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "quests/quests/TaskState.h"
#include "services/AnalyticsPlatform.h"
#include "services/AttributionService.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace brindlemoor {
namespace {

using testing::LevelPlay;
using testing::Player;
using testing::PlayerOptions;
using namespace testing::paths;

// Node paths in the interface, looked up by name at run time, so a renamed or moved node breaks
// these tests without a compile error.
constexpr std::string_view TIME_LEFT = "Interface/Header/Moves/Time/Value";
constexpr std::string_view MOVES_BOX = "Interface/Header/Moves";
constexpr std::string_view SKIP_ZONE = "Interface/Header/SkipZone";
constexpr std::string_view WIN_MAP = "Dialogs/Holder/DialogLevelWin/Panel/Map";

// Wraps the body in a farm level with id 1, so a win counts as a win of the first level. Each call
// builds a fresh TLevel, and Upgrade runs before the level is handed to a game. The body goes in
// as a format argument, so braces inside it would be left alone.
std::shared_ptr<TLevel> LevelOf(std::string_view body) {
    auto level = std::make_shared<TLevel>(ReadLevel(fmt::format(R"(<Level id="1" world="farm">{}</Level>)", body)));
    level->Upgrade();
    return level;
}

/// A small farm of wheat: seeds and water, one cell at a time.
std::string Wheat(std::string_view limit, int target, std::string_view size = R"(<boardSize x="4" y="4"/>)") {
    // The limit is pasted in as whole elements, not as a number, so callers can slip further
    // settings through it, such as usePippete or useCombos, or leave the limit out.
    // Wheat("<limit>12</limit><limitType>MOVES</limitType>", 2) gives a 4 by 4 board, two storage
    // slots, and a goal of 2 wheat.
    return fmt::format(R"({}{}<storageCount>2</storageCount><pieceSpawn>IMMEDIATE</pieceSpawn>
        <additions><Tupple id="seed_wheat" value="50"/><Tupple id="water" value="50"/></additions>
        <goals><Tupple id="wheat" value="{}"/></goals>)",
                       size, limit, target);
}

// A resource that the manager does not hold counts as zero, so tests can compare the amounts
// before and after without checking for null.
int Amount(ResourceType type) {
    const Resource* resource = Controller::Model()->GetResourceManager()->GetResourceObject(type);
    return resource ? resource->Amount() : 0;
}

/// Plays the cleverest simple game: the move that ripens a crop, else one that waters, else any.
void PlayOneMove(LevelPlay& level) {
    // The list must outlive the choice below, because `best` points into it.
    const auto moves = level.Moves();
    // An ASSERT returns from this helper alone, not from the test that called it. That return is
    // also why the helper has to be void.
    ASSERT_FALSE(moves.empty()) << "a playable level offers a move";
    const Board& board = level.GetBoard();
    const LevelPlay::Move* best = &moves.front();
    // Starts below the lowest score, so even a tap, which scores 0, beats it.
    int bestScore = -1;
    for (const auto& move : moves) {
        const auto* cell = board.GetTile(Tile{move.x, move.y});
        // A missing cell or a cell without a state gives an empty id, which matches neither wheat
        // state and falls through to the tap check.
        const std::string state = cell && cell->State() ? cell->State()->id : "";
        // The cell's state is looked at before the kind of move. A move onto wheat_2 scores 3,
        // onto wheat_1 it scores 2, any other drop scores 1 and a tap elsewhere 0.
        const int score = state == "wheat_2" ? 3 : state == "wheat_1" ? 2 : move.Tap() ? 0 : 1;
        // Strictly greater, so the first of several equal moves wins: with scores 1, 3, 3 the
        // second move is played.
        if (score > bestScore) {
            bestScore = score;
            best = &move;
        }
    }
    level.Make(*best);
    // Waits for the board to come to rest, so that callers can read the moves, the texts and the
    // end of the level straight after this returns.
    ASSERT_TRUE(level.Settle());
}

// Shared start of the tests below: a drawn game that has reached the world, and a helper that
// opens and plays levels in it. GoogleTest builds a new fixture for each test, so a level or save
// changed in one is not carried over through these members.
class LevelFlow : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
    // world that never appeared.
    void SetUp() override { ASSERT_TRUE(player.WaitFor(WORLD_READY, 30)); }

    // Must stay declared before `level`, which is built from a reference to it. Members are
    // destroyed in reverse order, so the player also outlives the helper.
    Player player{PlayerOptions{.draw = true}};
    LevelPlay level{player};
};

// Follows one win from the first move to the return to the world. The order matters: the save is
// checked as soon as the level ends, the coins after the banner, and the header once the dialog is
// up.
TEST_F(LevelFlow, AWonLevelCountsItsGoalsPaysANoteAndGoesBackToTheWorldAtTheNextLevel) {
    ASSERT_TRUE(level.Open(1));
    EXPECT_EQ(Prefs().GetInt("GameUnfinished"), 1) << "a level that runs is unfinished";
    // Replaces the level that was just opened with a small one of known limit and goal.
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>12</limit><limitType>MOVES</limitType>", 2))));
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "12");
    GameHeader& header = *level.GetGame().header;
    ASSERT_NE(header.Goal("wheat"), nullptr);
    player.SaveScreenshot("screenshots/levels/level_start.png");
    // The starting amount depends on the save, so the reward is checked as a difference of one.
    const int notes = Amount(ResourceType::NOTE);
    // Remembered while the level runs, to be compared with the same box's place once the dialog is
    // shown.
    const auto playingBar = player.ScreenPoint(MOVES_BOX);
    ASSERT_TRUE(playingBar);

    while (!level.Ended()) PlayOneMove(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::WIN);
    EXPECT_EQ(level.Level().goals.front().amount, 2);
    EXPECT_EQ(Amount(ResourceType::NOTE), notes + 1);
    EXPECT_EQ(Controller::Model()->CurrentLevelId(), 2) << "the save moves on to the next level";
    EXPECT_EQ(Prefs().GetInt("GameUnfinished"), 0) << "a won level costs no life at the next start";
    EXPECT_TRUE(player.WaitUntil([&] { return header.goalItemCoin.Get() != nullptr; }, 10))
        << "once the level-complete banner has gone, the goals give way to the coins";
    player.SaveScreenshot("screenshots/levels/level_won.png");
    ASSERT_TRUE(player.WaitFor(WIN_MAP, 30));
    player.Seconds(1);
    EXPECT_EQ(player.Find(SKIP_ZONE), nullptr) << "no skip is offered under the dialog, where no tap reaches it";
    const auto wonBar = player.ScreenPoint(MOVES_BOX);
    ASSERT_TRUE(wonBar);
    // Screen y grows upwards, so a larger y means that the box has moved up, here by more than 50
    // pixels.
    EXPECT_GT(wonBar->y, playingBar->y + 50) << "the level's bar has made way for the world header";
    player.Tap(WIN_MAP);
    EXPECT_TRUE(level.WaitForWorld());
}

/// Keeps the attribution events it is told of.
class RecordingAttribution : public services::LocalAttributionService {
public:
    // Keeps a reference to the caller's list, so the list must live at least as long as this
    // service stays installed.
    explicit RecordingAttribution(std::vector<std::string>& events) : events(events) {}
    void TrackEvent(std::string_view token) override { events.emplace_back(token); }

private:
    std::vector<std::string>& events;
};

TEST_F(LevelFlow, AWinOfTheFirstLevelTellsTheAttributionServiceTheTokenThatTheShellSetsForIt) {
    std::vector<std::string> events;
    services::AttributionService::Install(std::make_unique<RecordingAttribution>(events));
    // The destructor also runs when an ASSERT leaves the test early. Being declared after
    // `events`, the guard is destroyed first, so the recorder is taken out before the list it
    // writes to is gone.
    struct Uninstall {
        ~Uninstall() { services::AttributionService::Install(nullptr); }
    } uninstall;
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>12</limit><limitType>MOVES</limitType>", 1))));
    while (!level.Ended()) PlayOneMove(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::WIN);

    const Analytics& analytics = *Analytics::Instance();
    // An empty token would make the comparison of the events below say little, so this is checked
    // first.
    EXPECT_FALSE(analytics.LevelCompleteToken(1).empty());
    EXPECT_NE(analytics.LevelCompleteToken(1), analytics.LevelCompleteToken(2)) << "each level has its own";
    // Comparing the whole list proves that the token was sent exactly once and that no other event
    // was tracked since the recorder went in, which was before the level opened.
    EXPECT_EQ(events, std::vector<std::string>{analytics.LevelCompleteToken(1)});
}

// Two moves against a goal of nine wheat: the limit runs out while the goal is still open.
TEST_F(LevelFlow, TheLastMoveLosesALevelWhoseGoalsAreOpenAndCostsALife) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>2</limit><limitType>MOVES</limitType>", 9))));
    // Read before the first move, since the cost is checked as a difference once the world is
    // back.
    const int lives = Amount(ResourceType::LIFE);
    PlayOneMove(level);
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "1");
    EXPECT_FALSE(level.Ended());
    PlayOneMove(level);
    ASSERT_TRUE(level.Ended());
    EXPECT_EQ(level.EndReason(), LevelEndReason::LOSE_MOVES);
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "0");
    player.Seconds(1.5);
    EXPECT_EQ(player.Find(LOSE_CLOSE), nullptr) << "the lost board stays in view a moment before the dialog";
    ASSERT_TRUE(player.WaitFor(LOSE_CLOSE));
    player.Seconds(1);
    player.Tap(LOSE_CLOSE);
    ASSERT_TRUE(level.WaitForWorld());
    EXPECT_EQ(Amount(ResourceType::LIFE), lives - 1);
    EXPECT_EQ(Controller::Model()->CurrentLevelId(), 1);
}

// The duration counts whole seconds up from the first move, and the label shows the limit less the
// duration.
TEST_F(LevelFlow, ATimedLevelIsLostASecondAfterItsClockRunsOutAndNotBeforeTheFirstMove) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>20</limit><limitType>TIME</limitType>", 9))));
    EXPECT_EQ(player.TextOf(TIME_LEFT), "0:20");
    player.Seconds(3);
    EXPECT_EQ(player.TextOf(TIME_LEFT), "0:20") << "the clock starts with the first move";
    PlayOneMove(level);
    // With a limit of 20, a duration of 15 leaves 5 seconds, shown as 0:05.
    ASSERT_TRUE(player.WaitUntil([&] { return level.Level().duration >= 15; }, 20));
    EXPECT_EQ(player.TextOf(TIME_LEFT), "0:05");
    ASSERT_TRUE(player.WaitUntil([&] { return level.Level().duration >= 20; }, 10));
    EXPECT_FALSE(level.Ended()) << "the clock may reach the limit";
    ASSERT_TRUE(player.WaitUntil([&] { return level.Ended(); }, 3));
    // The level ends when the duration passes the limit, not when it meets it: 20 still plays, 21
    // loses.
    EXPECT_EQ(level.Level().duration, 21);
    EXPECT_EQ(level.EndReason(), LevelEndReason::LOSE_TIME);
    // 20 less 21 would be -1, but the label stops at zero.
    EXPECT_EQ(player.TextOf(TIME_LEFT), "0:00");
}

// The limit of ten is far from used up after two moves, so the end can't come from the moves.
TEST_F(LevelFlow, ABoardWithNoPlaceLeftForAnyPieceIsLostByPlacement) {
    ASSERT_TRUE(level.Open(1));
    // Two cells, and nothing but seeds: once both are sown no piece fits anywhere.
    ASSERT_TRUE(level.Play(LevelOf(R"(<boardSize x="2" y="1"/><limit>10</limit><limitType>MOVES</limitType>
        <storageCount>1</storageCount><pieceSpawn>IMMEDIATE</pieceSpawn>
        <additions><Tupple id="seed_wheat" value="100"/></additions><goals><Tupple id="wheat" value="3"/></goals>)")));
    PlayOneMove(level);
    EXPECT_FALSE(level.Ended());
    PlayOneMove(level);
    ASSERT_TRUE(level.Ended());
    EXPECT_EQ(level.EndReason(), LevelEndReason::LOSE_PLACEMENT);
    player.Back();
    EXPECT_TRUE(level.Ended()) << "after the end the back key offers nothing";
}

// Buying moves reopens a level that has already ended, and the end that was under way must not
// catch up with it.
TEST_F(LevelFlow, BoughtMovesLetALostLevelGoOn) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>1</limit><limitType>MOVES</limitType>", 9))));
    PlayOneMove(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::LOSE_MOVES);
    level.Model().BuyMoves(3);
    EXPECT_FALSE(level.Ended());
    // Bought moves are taken off the count of moves played and the limit stays as it was: 1 played
    // less 3 bought is -2, and the limit of 1 less -2 leaves 3.
    EXPECT_EQ(level.Level().moves, -2);
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "3");
    // Gives anything left over from the loss time to act before the next move is tried.
    player.Seconds(3);
    PlayOneMove(level);
    EXPECT_FALSE(level.Ended()) << "the bought moves are played, not the way back to the world";
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "2");
}

// Both levels are played in the same game without a trip to the world, so whatever the first one
// leaves in the header would show up in the second.
TEST_F(LevelFlow, ALevelLoadedAfterAWinShowsItsOwnGoalsAndCountsItsOwnMoves) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>9</limit><limitType>MOVES</limitType>", 1))));
    while (!level.Ended()) PlayOneMove(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::WIN);
    // Lets the show after the win get going, so that the next level is loaded into the middle of
    // it.
    player.Seconds(2.5);
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>7</limit><limitType>MOVES</limitType>", 5))));
    const GameHeader& header = *level.GetGame().header;
    EXPECT_EQ(header.goalItemCoin.Get(), nullptr) << "the old level's coins are gone";
    EXPECT_NE(header.Goal("wheat"), nullptr);
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "7");
    PlayOneMove(level);
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "6") << "the banner follows the new level";
}

TEST_F(LevelFlow, RewardsWithNothingToFlyShowAPuffWhereTheyWereWon) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>9</limit><limitType>MOVES</limitType>", 3))));
    GameHeader& header = *level.GetGame().header;
    const auto puffs = [&] {
        // Counts the puffs under the header at the moment of the call, so it can be used again
        // after each step.
        std::vector<NoRewardPuff*> shown;
        header.GetNode().GetComponentsInChildren(shown);
        return shown.size();
    };
    const glm::vec3 cell = level.GetBoard().GetTile(Tile{1, 2})->RewardPoint();
    // "points" has no widget on this level: it is counted on the spot, and nothing can fly.
    header.AddRewards(cell, {TReward{.goalId = "points", .icon = "farm/goal_wheat"}}, 1);
    // Checked without letting time pass: the puff appears within the call itself.
    EXPECT_EQ(puffs(), 1u);
    player.Seconds(0.3);
    player.SaveScreenshot("screenshots/levels/no_reward_puff.png");
    header.AddRewards(cell, {TReward{.goalId = "wheat", .icon = "farm/goal_wheat"}}, 1);
    // The first puff is still there after 0.3 seconds, so a count of one means that the second
    // reward added none.
    EXPECT_EQ(puffs(), 1u) << "a reward that flies to its goal needs no puff";
    player.Seconds(1.5);
    EXPECT_EQ(puffs(), 0u) << "the puff is gone after a moment";
}

// Compares two things drawn in different ways: the slot lies on the interface canvas, while the
// held piece is seen through the world camera. Both are turned into screen points before their
// distance is taken.
TEST_F(LevelFlow, APipetteLetGoOffTheBoardFliesBackUnderItsSlotAndCostsNothing) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(
        level.Play(LevelOf(Wheat("<limit>9</limit><limitType>MOVES</limitType><usePippete>true</usePippete>", 3))));
    // Makes sure there is a pipette to take, whatever the save holds. The stock is read after
    // this, so the gift isn't mistaken for a change.
    Controller::Model()->GetResourceManager()->AddResource({ResourceType::BOOST_PIPETTE, 2});
    const int stock = Amount(ResourceType::BOOST_PIPETTE);
    auto* pipette = level.GetGame().header->GetNode().GetComponentInChildren<ItemPipette>();
    ASSERT_NE(pipette, nullptr);
    const engine::Canvas* canvas = engine::Canvas::RootOf(pipette->GetNode());
    const glm::vec2 slot = canvas->WorldToScreen(pipette->GetNode().Position());
    const glm::vec2 away = slot + glm::vec2(-200, 110);

    player.Press(slot);
    player.MoveTo(slot, away);
    ASSERT_TRUE(pipette->piece) << "the press took a pipette out of the slot";
    // A reference of its own, because the slot lets go of its piece at the end of the flight.
    engine::Ref<Piece> held = pipette->piece;
    player.Release(away);
    player.Seconds(0.2);
    // A piece back in the pool may still exist as an object, so the pool flag is checked as well
    // as the reference.
    ASSERT_TRUE(held && !held->IsPooled()) << "on its way back";
    const engine::Camera& camera = *level.GetGame().cameraWorld;
    const glm::vec2 shown(camera.WorldToScreenPoint(held->GetNode().Position()));
    EXPECT_LT(glm::distance(shown, slot), 40) << "the pipette goes back to where it was taken";
    player.Seconds(0.5);
    EXPECT_FALSE(pipette->piece) << "and is gone once there";
    EXPECT_EQ(Amount(ResourceType::BOOST_PIPETTE), stock);
}

// Calls the model directly instead of playing. After the quit, the count is set to 1 against a
// limit of 1 with the goal open, which would otherwise be a loss by moves, and the end is tried
// again.
TEST_F(LevelFlow, MovesStillSettlingAfterAQuitNeitherWinNorLoseTheLevelLeft) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>1</limit><limitType>MOVES</limitType>", 9))));
    level.Model().LevelStart();
    level.Model().LevelEnd(LevelEndReason::QUIT);
    level.Level().moves = 1;
    level.Model().TryLevelEnd();
    EXPECT_FALSE(level.Ended());
}

TEST_F(LevelFlow, ALevelOfAWorldWithoutRulesIsPassedOverForTheNextOne) {
    // The message is announced beforehand because passing over the moon level logs it as an error.
    player.ExpectError("has no rules");
    auto& list = Controller::Model()->Levels();
    ASSERT_TRUE(list.ParseLevels(R"(<Response><Levels>
        <Level uid="1" id="1" world="farm"><boardSize x="4" y="4"/><additions><Tupple id="seed_wheat" value="1"/></additions><goals><Tupple id="wheat" value="3"/></goals></Level>
        <Level uid="2" id="2" world="moon"><boardSize x="4" y="4"/></Level>
        <Level uid="3" id="3" world="farm"><boardSize x="5" y="5"/><additions><Tupple id="seed_carrot" value="1"/></additions><goals><Tupple id="carrot" value="3"/></goals></Level>
        </Levels></Response>)",
                                 false));
    // Level 2 is asked for, but its world has no rules, so level 3 is the one that opens, and the
    // save moves there too.
    ASSERT_TRUE(level.Open(2));
    EXPECT_EQ(level.Level().definition->id, 3);
    EXPECT_EQ(Controller::Model()->CurrentLevelId(), 3);
}

TEST_F(LevelFlow, WhenNoLevelCanBePlayedTheSaveKeepsItsLevelAndTheGameGoesBackToTheWorld) {
    player.ExpectError("has no rules");
    player.ExpectError("No level of the list can be played");
    auto& list = Controller::Model()->Levels();
    ASSERT_TRUE(list.ParseLevels(R"(<Response><Levels>
        <Level uid="1" id="1" world="moon"/><Level uid="2" id="2" world="mars"/>
        </Levels></Response>)",
                                 false));
    Controller::Model()->GameSave()->currentLevel = 2;
    // Goes through the controller, as there is no playable level for the helper to open.
    Controller::Instance()->OpenGame(Controller::Model()->CurrentWorld(), LoadingStyle::POSTITS, {});
    // The world is still there when the loading starts. Waiting for the game to exist first keeps
    // the next wait from being met by the world that is being left.
    ASSERT_TRUE(player.WaitUntil([] { return Game::Instance() != nullptr; }, 30));
    ASSERT_TRUE(level.WaitForWorld(60));
    EXPECT_EQ(Controller::Model()->CurrentLevelId(), 2);
    EXPECT_EQ(Prefs().GetInt("GameUnfinished"), 0);
}

// The recorder goes in after the first level has opened, so the first level_start it holds belongs
// to the level played further down, once the quests are set up.
TEST_F(LevelFlow, TheLevelStartReportsTheBooksOpenAndUnviewedTasks) {
    ASSERT_TRUE(level.Open(1));
    // Shared with the recorder, so the list stays alive for whichever of the two lasts longer.
    auto events = std::make_shared<std::vector<testing::RecordingAnalytics::Event>>();
    services::AnalyticsPlatform::Install(std::make_unique<testing::RecordingAnalytics>(events));
    struct Uninstall {
        ~Uninstall() { services::AnalyticsPlatform::Install(nullptr); }
    } uninstall;
    // Tasks to do, one finished and not yet looked at, one finished and seen, one finished by itself outside the
    // book, and one still locked.
    QuestManager& quests = Controller::Model()->QuestManager();
    quests.Init(R"(<main><quests>
        <quest id="well"><tasks><task id="dig"/><task id="line"/><task id="roof"/></tasks></quest>
        <quest id="fence"><tasks><task id="posts" autoComplete="true"/><task id="rails"/><task id="paint"/></tasks>
        </quest></quests></main>)",
                "canyon");
    ASSERT_NE(quests.GetTask("well", "roof"), nullptr);
    // Sets a task's state directly, without playing through what would finish it. Tasks not set
    // here, roof and paint, stay as Init left them.
    const auto set = [&](std::string_view quest, std::string_view task, TaskState state, bool viewed) {
        TaskData& data = *quests.GetTask(quest, task);
        data.viewed = viewed;
        data.SetState(state);
    };
    set("well", "dig", TaskState::COMPLETED, true);
    set("well", "line", TaskState::COMPLETED, false);
    set("fence", "posts", TaskState::COMPLETED, false);
    set("fence", "rails", TaskState::ACTIVE, false);

    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>9</limit><limitType>MOVES</limitType>", 5))));
    const auto start = std::ranges::find(*events, "level_start", &testing::RecordingAnalytics::Event::name);
    ASSERT_NE(start, events->end());
    // The two are line, finished but not viewed, and rails, which is active. The task dig has been
    // viewed, and posts completes itself, so neither counts.
    EXPECT_EQ(start->Int("tasks_available"), 2) << "the unseen finished task and the one to do";
    // Here viewing makes no difference: dig and line count, while posts is left out for its
    // autoComplete.
    EXPECT_EQ(start->Int("tasks_complete"), 2) << "every finished task but the one that finished by itself";
}

// Sets the counters of a running level by hand and checks what the filter functions read from
// them.
TEST_F(LevelFlow, FiltersReadTheRunningLevel) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(R"(<boardSize x="4" y="4"/><limit>10</limit><limitType>MOVES</limitType>
        <additions><Tupple id="water" value="1"/></additions><states><TileState id="wheat_1" x="0" y="0"/><TileState id="wheat_2" x="1" y="0"/></states>
        <goals><Tupple id="wheat" value="5"/><Tupple id="carrot" value="2"/><Tupple id="special" value="4"/></goals>)")));
    LevelData& running = level.Level();
    running.moves = 3;
    // Wheat has 3 of 5 left and carrot 0 of 2. The special goal is untouched at 0 of 4, yet the
    // cases below expect it to count as nothing left, so GOALS_LEFT() finds one open goal.
    running.goals[0].amount = 2;
    running.goals[1].amount = 2;
    const auto& engine = level.Model().InterpreterEngine();
    const auto holds = [&](std::string_view text) {
        return engine.Parse(text)->Execute<Calcwright::Interpreter::Boolean>()->Value();
    };
    // The number of pieces spawned so far isn't fixed by the test, so the running value is used as
    // both bounds. This holds only if both ends of the range are included.
    const std::string spawns = fmt::format("SPAWNS_BETWEEN({0}, {0})", running.pieceSpawns);
    // The moves come from 3 played out of 10, which leaves 7. The chains and states come from the
    // two wheat tiles placed on the board: both belong to the wheat chain, but one alone is
    // wheat_2. Unknown goals and states that are not on the board give 0 and no error.
    const std::pair<std::string_view, bool> CASES[] = {
        {"MOVES() = 3", true},
        {"MOVES_LEFT() = 7", true},
        {"MOVES_BETWEEN(3, 5)", true},
        {"MOVES_BETWEEN(3)", false},
        {"MOVES_LEFT_BETWEEN(8, 9)", false},
        {spawns, true},
        {"GOALS_LEFT() = 1", true},
        {"GOALS_LEFT(\"wheat\") = 3", true},
        {"GOALS_LEFT(\"special\") = 0", true},
        {"GOALS_LEFT(\"acorn\") = 0", true},
        {"CHAINS(\"wheat\") = 2", true},
        {"STATES(\"wheat_2\") = 1", true},
        {"STATES(\"carrot_1\") = 0", true},
        {"CHAINS() = 0", true},
    };
    for (const auto& [text, expected] : CASES) {
        // Caught case by case, so an expression that throws is reported with its text and the rest
        // still run.
        try {
            EXPECT_EQ(holds(text), expected) << text;
        } catch (const std::exception& problem) {
            ADD_FAILURE() << text << ": " << problem.what();
        }
    }
    // A sum is refused as a bound, though its value of 2 would be a valid number.
    EXPECT_THROW(holds("MOVES_BETWEEN(1 + 1, 5)"), Calcwright::Interpreter::Error);
}

// A state is rewarded when the chain it belongs to leads to a goal of the level, so both growing
// wheat states count even though neither is the goal itself.
TEST_F(LevelFlow, OnlyStatesThatLeadToALevelsOwnGoalsAreRewarded) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>9</limit><limitType>MOVES</limitType>", 5))));
    const GameModel& model = level.Model();
    const auto state = [&](std::string_view id) { return model.Data()->GetState(id); };
    EXPECT_TRUE(model.IsRewardedState(state("wheat_1")));
    EXPECT_TRUE(model.IsRewardedState(state("wheat_2")));
    EXPECT_FALSE(model.IsRewardedState(state("carrot_1"))) << "carrots are no goal of this level";
    EXPECT_FALSE(model.IsRewardedState(state("grass"))) << "the walk stops at the ground";
    // Null is a valid argument and simply not rewarded.
    EXPECT_FALSE(model.IsRewardedState(nullptr));
}

// A node that is missing, or that has no state machine, counts as not warning.
bool Warns(Player& player, std::string_view display) {
    const engine::Node* node = player.Find(display);
    const auto* machine = node ? node->GetComponent<engine::StateMachine>() : nullptr;
    return machine && machine->GetBool("Warning");
}

// The two thresholds differ at the edge: exactly 5 moves already warn, while exactly 15 seconds do
// not yet.
TEST_F(LevelFlow, TheMovesBoxWarnsWhenFiveMovesOrFewerThanFifteenSecondsAreLeft) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>7</limit><limitType>MOVES</limitType>", 9))));
    EXPECT_FALSE(Warns(player, "Interface/Header/Moves/Moves"));
    PlayOneMove(level);
    EXPECT_FALSE(Warns(player, "Interface/Header/Moves/Moves")) << "6 left";
    PlayOneMove(level);
    EXPECT_TRUE(Warns(player, "Interface/Header/Moves/Moves")) << "5 left";
    player.SaveScreenshot("screenshots/levels/moves_warning.png");

    // Switches the same header from moves to time, so the moves display has to give way to the
    // clock.
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<limit>16</limit><limitType>TIME</limitType>", 9))));
    EXPECT_FALSE(player.IsShown("Interface/Header/Moves/Moves"));
    PlayOneMove(level);
    // The limit of 16 puts the edge close to the start: one second in leaves 15 without a warning,
    // two leave 14 with one.
    ASSERT_TRUE(player.WaitUntil([&] { return level.Level().duration >= 1; }, 5));
    EXPECT_EQ(player.TextOf(TIME_LEFT), "0:15");
    EXPECT_FALSE(Warns(player, "Interface/Header/Moves/Time")) << "15 s left";
    ASSERT_TRUE(player.WaitUntil([&] { return level.Level().duration >= 2; }, 5));
    EXPECT_TRUE(Warns(player, "Interface/Header/Moves/Time")) << "14 s left";
    player.SaveScreenshot("screenshots/levels/time_warning.png");
}

TEST_F(LevelFlow, ALevelWithoutALimitShowsALoopAndItsSpecialGoalAsAMeter) {
    ASSERT_TRUE(level.Open(1));
    ASSERT_TRUE(level.Play(LevelOf(R"(<boardSize x="5" y="5"/><storageCount>3</storageCount>
        <additions><Tupple id="seed_wheat" value="40"/><Tupple id="seed_carrot" value="30"/><Tupple id="water" value="30"/></additions>
        <goals><Tupple id="wheat" value="4"/><Tupple id="carrot" value="3"/><Tupple id="special" value="2"/></goals>)")));
    EXPECT_NE(player.Find("Interface/Header/Moves/Moves/Infinity"), nullptr);
    // The label holds a single space here, not an empty text or a zero, while the loop takes the
    // number's place.
    EXPECT_EQ(player.TextOf(MOVES_LEFT), " ");
    const GameHeader& header = *level.GetGame().header;
    EXPECT_NE(header.Goal("special"), nullptr);
    EXPECT_NE(header.Goal("carrot"), nullptr);
    player.SaveScreenshot("screenshots/levels/no_limit_special.png");

    // Passes useCombos where a limit usually goes, so this level has no limit either. The header
    // reference taken above is used again, as the header stays the same object from one level to
    // the next.
    ASSERT_TRUE(level.Play(LevelOf(Wheat("<useCombos>false</useCombos>", 3))));
    EXPECT_EQ(header.Goal("special"), nullptr);
    EXPECT_NE(player.Find("Interface/Header/Main/Card/Specials/NoCombo"), nullptr);
    player.SaveScreenshot("screenshots/levels/no_combo.png");
}

} // namespace
} // namespace brindlemoor
