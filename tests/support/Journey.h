// The canyon chapter played as a person plays it, through real input alone: Play on the map, the level's pieces
// dragged as the autoplayer chooses, the win and loss dialogs, the book's pay, rush and collect buttons, walks
// into the areas that tasks wait in, and the dialogues read through by taps on the bubbles and the answers.
//
//     Player player{{.story = true}};
//     Journey journey(player, {.restartSeed = 3});
//     ASSERT_TRUE(journey.PlayToTheEnd());
//
// On the way it keeps the books: notes held and notes paid for tasks less the levels won never change, a task once
// completed stays so, and nothing else happens when the game is closed and started again at any moment.
#pragma once

#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/system/FrameClock.h"
#include "support/LevelPlay.h"

namespace brindlemoor::testing {

class Player;

/// The moments at which a journey with restarts closes the game, each at least once when it comes.
enum class Moment {
    DIALOGUE,
    LEVEL,
    PAYMENT,
    TIMED_TASK,
    WALK,
    WORLD,
};

struct JourneyOptions {
    /// With a seed, the game is closed and started again at many moments on the way, chosen by it.
    std::optional<unsigned> restartSeed;
    /// One level is played as badly as a person can, until it is lost.
    bool loseALevel = false;
    /// A pack of coins is bought from the practice store on the way, and timed tasks are rushed.
    bool buyCoins = false;
    /// The language is changed on the way, and changed back.
    bool changeLanguage = false;
    /// The game time that the chapter may take at most, the time closed left out.
    double gameSecondsLimit = 6 * 3600;
};

class Journey {
public:
    Journey(Player& player, JourneyOptions options = {});

    /// Plays until every task of the chapter is completed and the world is at rest; false when it stops short.
    bool PlayToTheEnd();
    /// One thing a person does, or a moment's wait for the game.
    void Step();

    /// The tasks not yet completed, and what the screen showed last, for a failure's message.
    std::string Unfinished() const;
    bool Finished() const;

    int Restarts() const { return restarts; }
    const std::set<Moment>& RestartedAt() const { return restartedAt; }
    /// Each win counted as it came, whatever level the save has moved on to.
    int LevelsWon() const { return levelsWon; }
    int LevelsLost() const { return levelsLost; }
    bool Bought() const { return bought; }
    bool LanguageChanged() const { return languageChanged; }
    /// The notes held when the world first came to rest, before any was won or paid.
    int NotesAtStart() const { return notesAtStart.value_or(0); }

private:
    bool InWorld() const;
    bool WorldAtRest() const;
    void MaybeRestart(Moment moment);
    void Restart(Moment moment, double secondsAway);
    void CheckTheBooks();

    void ReadOn();
    bool AnswerDialog();
    /// Counts the end of the level on screen once, as a win or a loss.
    void CountTheEnd();
    void PlayLevel();
    void ActInWorld();
    bool UseTheBook();
    bool WalkToArea(std::string_view areaId);
    bool BuyCoins();
    bool ChangeLanguage(int buttonIndex);

    Player& player;
    JourneyOptions options;
    LevelPlay level;
    std::optional<std::minstd_rand> random;
    int restarts = 0;
    /// The time the game was closed, which is no time played.
    engine::Ticks away = 0;
    std::set<Moment> restartedAt;
    int levelsWon = 0;
    int levelsLost = 0;
    bool losing = false;
    /// The end of the level on screen has been counted.
    bool endCounted = false;
    bool bought = false;
    bool languageChanged = false;
    int stepsInWorld = 0;
    std::optional<int> ledger;
    std::optional<int> notesAtStart;
    std::set<std::string> completed;
    std::string lastAction;
    float swipeDirection = 1;
    /// The area Orrin is being sent to, the next place to tap for it, and where he was sent last.
    std::string walkArea;
    std::size_t walkSpot = 0;
    std::optional<glm::vec3> walkingTo;
    std::vector<LevelPlay::Move> refused;
};

} // namespace brindlemoor::testing
