#include "support/Journey.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "app/save/GameSave.h"
#include "autoplay/Autoplayer.h"
#include "economy/resources/DialogLives.h"
#include "economy/resources/DialogStarsMissing.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/DialogShop.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "levels/dialogs/DialogLevelLose.h"
#include "levels/dialogs/DialogLevelStart.h"
#include "levels/dialogs/DialogLevelWin.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/localization/Localization.h"
#include "quests/QuestsPlayer.h"
#include "quests/book/BookTaskButton.h"
#include "quests/book/BookTaskItem.h"
#include "quests/book/DialogBook.h"
#include "quests/book/DialogBookTasks.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/TaskData.h"
#include "quests/story/DialogLogbook.h"
#include "quests/story/LogbookItem.h"
#include "quests/story/LogbookItemChoice.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"
#include "world/agents/AgentBase.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/ControllerWorld.h"
#include "world/map/InputManager.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"
#include "world/map/WorldUI.h"

namespace brindlemoor::testing {
namespace {

using namespace paths;

constexpr std::string_view BOOK = "WorldUI/Holder/Bottom/ButtonBook";
constexpr std::string_view SETTINGS_LANGUAGE = "Dialogs/Holder/DialogSettings/Panel/Body/Page/Settings/Language/Button";
constexpr std::string_view LANGUAGES = "Dialogs/Holder/DialogSettings/Panel/Body/Page/Language/Buttons";
constexpr std::string_view SETTINGS_CLOSE = "Dialogs/Holder/DialogSettings/Panel/Close";

/// A person looks again this often while the game is busy.
constexpr double GLANCE_SECONDS = 0.25;
/// Long enough for the book's entries to have come in.
constexpr double BOOK_SETTLE_SECONDS = 2;
constexpr double DIALOG_SETTLE_SECONDS = 0.6;
/// A person who can pay for nothing waits for a timed task this long between looks.
constexpr double TIMED_WAIT_SECONDS = 5;
constexpr int SCROLLS = 8;
constexpr int SWIPES = 30;
/// Orrin has reached the place he was sent to, or is sent to the same place again.
constexpr float ARRIVED = 0.5f;
constexpr float SAME_PLACE = 0.05f;
constexpr float SWIPE_PIXELS = 400;
constexpr int SWIPE_STEPS = 40;
constexpr int HOLD_FRAMES = 12;
constexpr double SWIPE_SETTLE_SECONDS = 0.5;
constexpr float SCROLL_PIXELS = 160;
/// How far a tap on the map reaches into the world.
constexpr float TAP_REACH = 500;
/// The world at rest with nothing to do for this many steps is stuck.
constexpr int STUCK_STEPS = 400;
/// A level is lost on purpose only once its tutorials are over.
constexpr int FIRST_LEVEL_TO_LOSE = 3;
/// The chances, one in so many, of a restart at each step of a moment that has been restarted at before: a step
/// of a walk or a dialogue is short, and a payment rare.
int RestartOdds(Moment moment) {
    switch (moment) {
        case Moment::DIALOGUE: return 60;
        case Moment::LEVEL: return 60;
        case Moment::PAYMENT: return 3;
        case Moment::TIMED_TASK: return 2;
        case Moment::WALK: return 300;
        case Moment::WORLD: return 30;
    }
    return 1;
}
constexpr double LONGEST_AWAY_SECONDS = 90;
/// A restart during a timed task comes back partway through its countdown.
constexpr double TIMED_AWAY_SECONDS = 120;
/// The language is changed after this many levels won, and changed back after twice as many.
constexpr int LANGUAGE_AFTER_WINS = 2;
constexpr int BUY_AFTER_WINS = 3;

bool Opening() {
    const Controller* controller = Controller::Instance();
    return !controller || !controller->Inited() || controller->IsOpeningScene();
}

/// The dialog on top that has finished opening; null while any is opening or closing.
DialogBase* TopDialog() {
    const DialogView* view = DialogView::Instance();
    if (!view) return nullptr;
    const auto dialogs = view->Dialogs();
    if (dialogs.empty()) return nullptr;
    DialogBase* top = dialogs.back();
    return top && top->State() == DialogState::OPEN ? top : nullptr;
}

bool Paid(TaskState state) {
    return state == TaskState::IN_PROGRESS || state == TaskState::END_PROGRESS || state == TaskState::COMPLETED ||
           state == TaskState::COMPLETION_START;
}

std::string KeyOf(const TaskData& task) {
    return task.QuestId() + "/" + task.id;
}

/// What a person would press in the book for this task now, if anything: its price, its rush or its collection.
bool WantsPress(const TaskData& task, bool rush) {
    if (!task.inBook || !task.areaId.empty() || !task.progressId.empty()) return false;
    if (!Quests().AcceptsPress(&task)) return false;
    switch (task.GetState()) {
        case TaskState::ACTIVE: return task.cost <= Amount(ResourceType::NOTE);
        case TaskState::IN_PROGRESS: return rush && Amount(ResourceType::COIN) >= task.costTime;
        case TaskState::END_PROGRESS: return true;
        default: return false;
    }
}

BookTaskItem* EntryToPress(bool rush) {
    DialogBook* book = OpenDialog<DialogBook>();
    auto* tasks = book ? dynamic_cast<DialogBookTasks*>(book->GetOpenPanel()) : nullptr;
    if (!tasks) return nullptr;
    for (const auto& row : tasks->Items())
        if (auto* entry = dynamic_cast<BookTaskItem*>(row.Get());
            entry && entry->Task() && entry->Button() && WantsPress(*entry->Task(), rush))
            return entry;
    return nullptr;
}

TaskData* FirstTask(const std::function<bool(const TaskData&)>& wanted) {
    for (const auto& quest : Quests().Quests())
        for (const auto& task : *quest->tasks)
            if (wanted(*task)) return task.get();
    return nullptr;
}

bool InLevel() {
    return ControllerGame::Instance() && Game::Instance() && Game::Instance()->model &&
           Game::Instance()->model->Level();
}

} // namespace

Journey::Journey(Player& owner, JourneyOptions chosen) : player(owner), options(chosen), level(owner) {
    if (options.restartSeed) random.emplace(*options.restartSeed);
    // Without drawing, the world's camera still needs a screen to see the ground that Orrin is sent to.
    if (!engine::Graphics::Started()) engine::Graphics::SetScreenSize(PlayerOptions{}.size);
}

bool Journey::InWorld() const {
    return !Opening() && ControllerWorld::Instance() && World::Current() && World::Current()->Inited() &&
           !ControllerGame::Instance();
}

bool Journey::WorldAtRest() const {
    if (!InWorld() || Controller::Model()->HasActions()) return false;
    if (const DialogView* view = DialogView::Instance(); view && view->HasDialogs()) return false;
    const WorldUI* ui = WorldUI::Current();
    if (ui && ui->HasCinematics()) return false;
    return !FirstTask([](const TaskData& task) { return Quests().IsCompletionPending(&task); });
}

bool Journey::Finished() const {
    if (!WorldAtRest()) return false;
    return !FirstTask([](const TaskData& task) { return task.GetState() != TaskState::COMPLETED; });
}

std::string Journey::Unfinished() const {
    std::string text = fmt::format("after {} restarts, {} levels won and {} lost, last: {}; unfinished:", restarts,
                                   levelsWon, levelsLost, lastAction);
    if (!Controller::Model()) return text + " (no game)";
    for (const auto& quest : Quests().Quests())
        for (const auto& task : *quest->tasks)
            if (task->GetState() != TaskState::COMPLETED) text += " " + task->ToString();
    return text;
}

bool Journey::PlayToTheEnd() {
    const engine::Ticks start = player.Now();
    const auto limit = static_cast<engine::Ticks>(options.gameSecondsLimit * engine::TICKS_PER_SECOND);
    while (player.Now() - start - away < limit) {
        if (::testing::Test::HasFatalFailure()) return false;
        if (Finished()) {
            CheckTheBooks();
            return true;
        }
        Step();
        if (stepsInWorld > STUCK_STEPS) {
            ADD_FAILURE() << "the world has rested with nothing to do for " << STUCK_STEPS << " looks";
            return false;
        }
    }
    return Finished();
}

void Journey::Step() {
    // A level's end is counted when it comes, whatever the screen shows over it.
    CountTheEnd();
    if (Opening()) {
        player.Seconds(GLANCE_SECONDS);
        return;
    }
    if (DialogView::Instance() && DialogView::Instance()->HasDialogs()) {
        if (!AnswerDialog()) player.Seconds(GLANCE_SECONDS);
        return;
    }
    if (InLevel()) {
        PlayLevel();
        return;
    }
    if (!WorldAtRest()) {
        stepsInWorld = 0;
        player.Seconds(GLANCE_SECONDS);
        return;
    }
    ActInWorld();
}

void Journey::MaybeRestart(Moment moment) {
    if (!random) return;
    const int odds = RestartOdds(moment);
    const bool first = !restartedAt.contains(moment);
    if (!first && std::uniform_int_distribution(1, odds)(*random) != 1) return;
    const double away = moment == Moment::TIMED_TASK
                            ? TIMED_AWAY_SECONDS
                            : std::uniform_real_distribution(0.0, LONGEST_AWAY_SECONDS)(*random);
    Restart(moment, away);
}

void Journey::Restart(Moment moment, double secondsAway) {
    lastAction = fmt::format("restart {} s later at moment {}", secondsAway, static_cast<int>(moment));
    player.Restart(secondsAway);
    away += static_cast<engine::Ticks>(secondsAway * engine::TICKS_PER_SECOND);
    ++restarts;
    restartedAt.insert(moment);
    refused.clear();
    losing = false;
    walkingTo.reset();
    player.WaitUntil([] { return !Opening(); }, 60, "the game to start again");
}

void Journey::CheckTheBooks() {
    const Model* model = Controller::Model();
    if (!model || !model->GameSave()) return;
    int paid = 0;
    for (const auto& quest : Quests().Quests())
        for (const auto& task : *quest->tasks) {
            const std::string key = KeyOf(*task);
            if (Paid(task->GetState())) paid += task->cost;
            if (task->GetState() == TaskState::COMPLETED) {
                completed.insert(key);
            } else if (completed.contains(key)) {
                ADD_FAILURE() << key << " was completed and is " << task->ToString() << " now; last: " << lastAction;
                completed.erase(key);
            }
        }
    // A level won pays one note; a task takes its price once. The wins are counted as they come, since the level
    // that the save moves on to starts again from the first once the list has run out.
    const int books = Amount(ResourceType::NOTE) + paid - levelsWon;
    if (!ledger) {
        ledger = books;
        notesAtStart = books;
    }
    EXPECT_EQ(books, *ledger) << "notes held and paid less levels won changed; last: " << lastAction;
    ledger = books;
}

void Journey::ReadOn() {
    DialogLogbook* logbook = OpenDialog<DialogLogbook>();
    if (!logbook) return;
    MaybeRestart(Moment::DIALOGUE);
    if (!OpenDialog<DialogLogbook>()) return;
    LogbookItem* speaker = logbook->ItemRight() ? logbook->ItemRight() : logbook->ItemLeft();
    if (speaker && speaker->State() == LogbookItem::LogbookItemState::WAITING_CHOICE && !speaker->Choices().empty()) {
        // The answers differ from journey to journey: each is taken by some seed.
        const auto& choices = speaker->Choices();
        const std::size_t pick =
            random ? std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(*random) : 0;
        if (LogbookItemChoice* answer = choices[pick].Get(); answer && TakesTaps(answer->GetNode())) {
            lastAction = "an answer in a dialogue";
            TapNode(player, answer->GetNode());
            return;
        }
    } else if (logbook->ItemRight() && player.IsShown(RIGHT_BUBBLE)) {
        lastAction = "a tap on the right bubble";
        player.Tap(RIGHT_BUBBLE);
        return;
    } else if (logbook->ItemLeft() && player.IsShown(LEFT_BUBBLE)) {
        lastAction = "a tap on the left bubble";
        player.Tap(LEFT_BUBBLE);
        return;
    }
    player.Seconds(GLANCE_SECONDS);
}

/// The dialog on top, answered as a person would; false when there is nothing to press yet.
bool Journey::AnswerDialog() {
    stepsInWorld = 0;
    if (OpenDialog<DialogLogbook>()) {
        ReadOn();
        return true;
    }
    DialogBase* top = TopDialog();
    if (!top) return false;
    engine::Node& node = top->GetNode();
    const auto press = [&](std::string_view path) {
        engine::Node* button = node.FindChild(path);
        if (!button || !TakesTaps(*button)) return false;
        lastAction = fmt::format("{} in {}", path, node.Name());
        TapNode(player, *button);
        return true;
    };
    player.Seconds(DIALOG_SETTLE_SECONDS);
    if (dynamic_cast<DialogBook*>(top)) return UseTheBook() || press("Panel/Close");
    if (dynamic_cast<DialogLevelWin*>(top)) return press("Panel/Map");
    if (dynamic_cast<DialogLevelLose*>(top)) return press("Helper/Buttons/GiveUp") || press("Panel/Close");
    if (dynamic_cast<DialogLevelStart*>(top)) return press("Panel/PlayHolder/Play");
    if (dynamic_cast<DialogLives*>(top)) {
        if (Amount(ResourceType::COIN) >= Controller::Model()->Settings().lifePrice && press("Panel/Body/Buy"))
            return true;
        // No life and no coins: the game is closed until the lives have come back.
        if (!press("Panel/Close")) return false;
        const Settings& rules = Controller::Model()->Settings();
        Restart(Moment::WORLD, static_cast<double>(rules.lifeGainInterval) * rules.lifeRefill);
        return true;
    }
    if (dynamic_cast<DialogShop*>(top)) return press("Panel/Close");
    if (dynamic_cast<DialogStarsMissing*>(top)) return press("Panel/Close") || press("Panel/Body/Play");
    return press("Panel/Close") || press("Close");
}

void Journey::CountTheEnd() {
    if (!InLevel()) return;
    if (!level.Ended()) {
        endCounted = false;
        return;
    }
    if (std::exchange(endCounted, true)) return;
    if (level.GetGame().model->EndReason() == LevelEndReason::WIN) {
        ++levelsWon;
    } else {
        ++levelsLost;
        losing = false;
    }
}

void Journey::PlayLevel() {
    stepsInWorld = 0;
    Game& game = level.GetGame();
    if (level.Ended()) {
        player.Seconds(GLANCE_SECONDS);
        return;
    }
    if (!game.model->MoveReady()) {
        player.Seconds(GLANCE_SECONDS);
        return;
    }
    MaybeRestart(Moment::LEVEL);
    if (!InLevel()) return;
    const int id = level.Level().definition->id;
    if (options.loseALevel && levelsLost == 0 && id >= FIRST_LEVEL_TO_LOSE) losing = true;
    auto moves = level.Moves();
    autoplay::KeepToTheTutorial(level, moves);
    std::erase_if(moves, [&](const LevelPlay::Move& each) {
        return std::ranges::any_of(refused, [&](const LevelPlay::Move& no) {
            return no.slot == each.slot && no.x == each.x && no.y == each.y;
        });
    });
    if (moves.empty()) {
        refused.clear();
        player.Seconds(autoplay::TRAY_WAIT_SECONDS);
        return;
    }
    // Played badly, a level is lost: the move that helps least.
    const LevelPlay::Move chosen =
        losing ? *std::ranges::min_element(moves, {}, [&](const auto& move) { return autoplay::Score(level, move); })
               : autoplay::Choose(level, moves, false);
    const int before = level.Level().moves;
    lastAction = fmt::format("a move in level {}", id);
    level.Make(chosen);
    if (!InLevel()) return;
    if (!level.Ended() && level.Level().moves == before) {
        refused.push_back(chosen);
        player.Seconds(autoplay::TRAY_WAIT_SECONDS);
        return;
    }
    refused.clear();
    level.Settle();
    CountTheEnd();
}

void Journey::ActInWorld() {
    CheckTheBooks();
    ++stepsInWorld;
    if (options.changeLanguage) {
        if (!languageChanged && levelsWon >= LANGUAGE_AFTER_WINS && ChangeLanguage(1)) {
            languageChanged = true;
            return;
        }
        if (languageChanged && levelsWon >= 2 * LANGUAGE_AFTER_WINS &&
            Controller::Localization()->LanguageCode() != "EN" && ChangeLanguage(0))
            return;
    }
    if (const TaskData* area = FirstTask(
            [](const TaskData& task) { return task.GetState() == TaskState::ACTIVE && !task.areaId.empty(); });
        area && WalkToArea(area->areaId))
        return;
    if (options.buyCoins && !bought && levelsWon >= BUY_AFTER_WINS && BuyCoins()) return;
    MaybeRestart(Moment::WORLD);
    if (!WorldAtRest()) return;
    const bool rush = options.buyCoins || !random;
    if (FirstTask([&](const TaskData& task) { return WantsPress(task, rush); }) && player.IsShown(BOOK)) {
        lastAction = "the book";
        player.Tap(BOOK);
        player.WaitUntil([] { return OpenDialog<DialogBook>() != nullptr; }, 5, "the book to open");
        player.Seconds(BOOK_SETTLE_SECONDS);
        return;
    }
    if (FirstTask([](const TaskData& task) { return task.GetState() == TaskState::IN_PROGRESS; })) {
        // One who will not rush waits for the time to run out, now and then with the game closed for a while. The
        // game ends a countdown on its tick, a second into the world: one who closed it again at once, every time,
        // would never see it end.
        if (random && !rush) {
            const int before = restarts;
            MaybeRestart(Moment::TIMED_TASK);
            if (restarts != before) return;
        }
        if (!player.IsShown(PLAY)) {
            player.Seconds(TIMED_WAIT_SECONDS);
            return;
        }
    }
    if (player.IsShown(PLAY)) {
        lastAction = "Play";
        player.Tap(PLAY);
        player.Seconds(DIALOG_SETTLE_SECONDS);
        return;
    }
    player.Seconds(GLANCE_SECONDS);
}

bool Journey::UseTheBook() {
    const bool rush = options.buyCoins || !random;
    BookTaskItem* entry = EntryToPress(rush);
    if (!entry) return false;
    // An entry below the page's edge is scrolled up to, as a finger does.
    const engine::Node& button = entry->Button()->GetNode();
    for (int scroll = 0; scroll < SCROLLS && !TakesTaps(button); ++scroll) {
        const auto page = player.ScreenPoint("Dialogs/Holder/DialogBook/Panel/Page");
        const auto at = TapPoint(button);
        if (!page || !at) break;
        const float direction = at->y < page->y ? 1.0f : -1.0f;
        player.Drag(*page, *page + glm::vec2{0, direction * SCROLL_PIXELS}, 0.4);
        player.Seconds(DIALOG_SETTLE_SECONDS);
    }
    if (!TakesTaps(button)) return false;
    TaskData& task = *entry->Task();
    const bool timed = task.GetState() == TaskState::IN_PROGRESS;
    lastAction = fmt::format("{} {} in the book", timed ? "rush" : "pay for", KeyOf(task));
    TapNode(player, button);
    // The moment between a payment and its task's change: the notes are on their way.
    MaybeRestart(timed ? Moment::TIMED_TASK : Moment::PAYMENT);
    return true;
}

bool Journey::WalkToArea(std::string_view areaId) {
    World& world = *World::Current();
    WorldTrigger* area = world.GetArea(areaId);
    const AgentOrrin* orrin = world.Character();
    const CameraControls* controls = world.CameraControl();
    if (!area || !orrin || !controls || !controls->WorldCamera()) return false;
    if (walkArea != areaId) {
        walkArea = std::string(areaId);
        walkSpot = 0;
        walkingTo.reset();
    }
    if (walkingTo && glm::distance(orrin->GetDestination(), *walkingTo) < SAME_PLACE &&
        glm::distance(orrin->GetNode().Position(), *walkingTo) > ARRIVED) {
        // On his way: a person watches him walk.
        stepsInWorld = 0;
        lastAction = fmt::format("the walk to {}", areaId);
        MaybeRestart(Moment::WALK);
        player.Seconds(1);
        return true;
    }
    const engine::Camera& camera = *controls->WorldCamera();
    const auto seen = [&](glm::vec2 spot) {
        const glm::vec3 point = camera.WorldToScreenPoint(area->GetNode().TransformPoint({spot.x, -0.5f, spot.y}));
        return point.z > 0 ? std::optional<glm::vec2>(glm::vec2{point.x, point.y}) : std::nullopt;
    };
    const glm::vec2 screen = engine::Graphics::ScreenSize();
    const auto onScreen = [&](std::optional<glm::vec2> point) {
        return point && point->x > 0 && point->y > 0 && point->x < screen.x && point->y < screen.y;
    };
    // Out of sight, the map is swiped towards the place, by a finger that stops as soon as it is in the middle part
    // of the screen, and holds still before it lets go so that the map does not glide past.
    const auto inMiddle = [&] {
        const auto point = seen({0, 0});
        return point && glm::all(glm::greaterThan(*point, screen * 0.2f)) &&
               glm::all(glm::lessThan(*point, screen * 0.8f));
    };
    for (int swipe = 0; swipe < SWIPES && !inMiddle(); ++swipe) {
        if (const auto point = seen({0, 0})) swipeDirection = point->x < screen.x / 2 ? 1.0f : -1.0f;
        lastAction = fmt::format("a swipe of the map towards {}", areaId);
        glm::vec2 finger = screen / 2.0f - glm::vec2{swipeDirection * SWIPE_PIXELS / 2, 0};
        player.Press(finger);
        for (int step = 0; step < SWIPE_STEPS && !inMiddle(); ++step) {
            const glm::vec2 next = finger + glm::vec2{swipeDirection * SWIPE_PIXELS / SWIPE_STEPS, 0};
            player.MoveTo(finger, next, 0);
            finger = next;
        }
        player.Frames(HOLD_FRAMES);
        player.Release(finger);
        player.Seconds(SWIPE_SETTLE_SECONDS);
    }
    // A person taps the grass of the place where it shows between what stands there: not a task's model, which
    // answers the tap itself and sends no one anywhere, nor a button or dialog over the map. When the place shows
    // no grass (a bridge is a task's model, not ground), a tap on the ground beyond it, on either side, sends
    // Orrin through it.
    const auto grassAt = [&](glm::vec2 point) {
        const engine::Node* cover = HitAt(point);
        if (!cover || !cover->GetComponent<InputManager>()) return false;
        const auto hit = engine::Physics::Raycast(camera.ScreenPointToRay(point), TAP_REACH, world.ClickableMask());
        const engine::Node* met = hit && hit->collider ? &hit->collider->GetNode() : nullptr;
        return met && !met->GetComponentInParent<Quest>() && !met->GetComponentInParent<AgentBase>();
    };
    const glm::vec2 spots[] = {{0, 0},      {0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0, 0.35f},
                               {0, -0.35f}, {0.35f, 0},   {-0.35f, 0},    {0, 2},        {0, -2},       {2, 0},
                               {-2, 0},     {0, 4},       {0, -4},        {4, 0},        {-4, 0}};
    for (std::size_t tries = 0; tries < std::size(spots); ++tries) {
        const glm::vec2 spot = spots[walkSpot++ % std::size(spots)];
        const auto point = seen(spot);
        if (!onScreen(point) || !grassAt(*point)) continue;
        lastAction = fmt::format("a tap on the ground at {},{} of {}", spot.x, spot.y, areaId);
        const glm::vec3 before = orrin->GetDestination();
        player.TapAt(*point);
        player.Frames(2);
        if (glm::distance(orrin->GetDestination(), before) >= SAME_PLACE) {
            walkingTo = orrin->GetDestination();
            return true;
        }
    }
    // Out of sight: the book's visit shows the place.
    const TaskData* task = Quests().GetTask(areaId);
    if (!task || !player.IsShown(BOOK)) return false;
    player.Tap(BOOK);
    if (!player.WaitUntil([] { return OpenDialog<DialogBook>() != nullptr; }, 5, "the book to open")) return false;
    player.Seconds(BOOK_SETTLE_SECONDS);
    DialogBook* book = OpenDialog<DialogBook>();
    auto* tasks = book ? dynamic_cast<DialogBookTasks*>(book->GetOpenPanel()) : nullptr;
    if (tasks)
        for (const auto& row : tasks->Items())
            if (auto* entry = dynamic_cast<BookTaskItem*>(row.Get());
                entry && entry->Task() == task && entry->Button() && TakesTaps(entry->Button()->GetNode())) {
                lastAction = fmt::format("visit {} from the book", areaId);
                TapNode(player, entry->Button()->GetNode());
                return true;
            }
    return true;
}

bool Journey::BuyCoins() {
    if (!player.IsShown(COINS)) return false;
    lastAction = "the practice store";
    const int coins = Amount(ResourceType::COIN);
    player.Tap(COINS);
    if (!player.WaitFor(POUCH, 5)) return false;
    player.Seconds(DIALOG_SETTLE_SECONDS);
    player.Tap(POUCH);
    if (!player.WaitFor(CONFIRM, 5)) return false;
    player.Tap(CONFIRM);
    bought = player.WaitUntil([coins] { return Amount(ResourceType::COIN) > coins; }, 10, "the coins bought");
    if (player.WaitFor(SHOP_CLOSE, 3)) player.Tap(SHOP_CLOSE);
    return true;
}

bool Journey::ChangeLanguage(int buttonIndex) {
    if (!player.IsShown(GEAR)) return false;
    lastAction = "a change of language";
    player.Tap(GEAR);
    if (!player.WaitFor(SETTINGS_LANGUAGE, 5)) return false;
    player.Seconds(DIALOG_SETTLE_SECONDS);
    player.Tap(SETTINGS_LANGUAGE);
    player.Seconds(DIALOG_SETTLE_SECONDS);
    engine::Node* buttons = player.Find(LANGUAGES);
    if (!buttons || buttons->ChildCount() <= static_cast<std::size_t>(buttonIndex)) return false;
    const std::string before = Controller::Localization()->LanguageCode();
    TapNode(player, *buttons->Child(static_cast<std::size_t>(buttonIndex)));
    EXPECT_NE(Controller::Localization()->LanguageCode(), before) << "the language changed";
    if (player.WaitFor(SETTINGS_CLOSE, 3)) player.Tap(SETTINGS_CLOSE);
    return true;
}

} // namespace brindlemoor::testing
