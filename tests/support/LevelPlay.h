// A level of the real game played as a person plays it: opened from the world, with pieces dragged from the tray
// and cells tapped through real input, judged by what the board and the header show.
//
//     LevelPlay level(player);
//     ASSERT_TRUE(level.Open(1));
//     for (const auto& move : level.Moves()) ...
//     level.Make(move);
//     level.Settle();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "levels/play/GameModel.h"

namespace brindlemoor {

class Board;
class Game;
class LevelData;
class TLevel;

namespace testing {

class Player;

class LevelPlay {
public:
    /// A drag of a tray slot's piece so that its first cell lands on a board cell, or a tap on a cell.
    struct Move {
        int slot = -1;
        int x = 0;
        int y = 0;
        bool Tap() const { return slot < 0; }
    };

    explicit LevelPlay(Player& player);

    /// The fixture level `content/levels/fixtures/<name>.xml`.
    static std::shared_ptr<TLevel> Fixture(std::string_view name);

    /// Opens the level scene from the world for the save's level `id`, and waits until it can be played.
    bool Open(int id);
    /// Plays another definition in the open level scene, as a restart does, and waits until it can be played.
    bool Play(std::shared_ptr<TLevel> definition);
    /// Plays the game's own level `id` (not a variant) in the open level scene, as a restart does.
    bool PlayShipped(int id);
    /// The level can be played: the pieces are in the tray and nothing is settling.
    bool WaitUntilPlayable(double timeoutSeconds = 15);

    /// Every move a person could make now: each piece onto each cell that takes it, and each cell that takes a tap.
    std::vector<Move> Moves() const;
    /// Makes the move through real input.
    void Make(const Move& move);
    /// Plays on until the board has settled after the last move; false when it does not in time.
    bool Settle(double timeoutSeconds = 30);

    bool Ended() const;
    LevelEndReason EndReason() const;
    /// Plays on until the game is back in the world; false when it is not in time.
    bool WaitForWorld(double timeoutSeconds = 30);

    Game& GetGame() const;
    Board& GetBoard() const;
    GameModel& Model() const;
    LevelData& Level() const;

    /// Every pooled object that is out of its pool, by its pool's key.
    static std::vector<std::string> ObjectsOut();

    /// Where things are on the screen, in pixels from the bottom left.
    glm::vec2 CellPixel(int x, int y) const;
    glm::vec2 SlotPixel(int slot) const;

private:
    Player& player;
};

} // namespace testing
} // namespace brindlemoor
