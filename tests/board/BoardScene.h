// A level scene for the board alone: the board and its tray in the world, a header and the pipette on the
// interface, and small stand-ins for the level flow that deal pieces, count moves and goals, and say when a level
// is won or lost.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "board/Board.h"
#include "economy/resources/ResourceType.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/GoalItem.h"
#include "presentation/hud/GameHeader.h"
#include "support/Player.h"

namespace engine {
class Camera;
class Node;
} // namespace engine

namespace brindlemoor {

class BoardTile;
class GameData;
class ItemPipette;
class Piece;
class Storage;
class TLevel;

namespace testing {

/// The level flow as far as the board needs it: the level, its rules and its end.
class TestGameModel : public GameModel {
public:
    static void Describe(engine::Description<TestGameModel>& type);

    /// Loads a level of the world's rules and makes the world's pool part under `poolParent`.
    void Load(std::shared_ptr<TLevel> definition, engine::Node& poolParent);
    /// Loads a level with rules of the test's own.
    void Load(std::shared_ptr<TLevel> definition, std::shared_ptr<const GameData> rules);
    void SetBoosters(std::vector<ResourceType> chosen) { boosters = std::move(chosen); }

    void TryLevelEnd() override;
    bool IsRewardedState(const TState* state) const override;
    std::int32_t AddReward(const TReward& reward) override;

    int levelEndChecks = 0;
    std::optional<LevelEndReason> endReason;

private:
    engine::Ref<engine::Node> worldPools;
};

/// Counts moves and refills the tray as the level's piece spawn says.
class TestGame : public Game {
public:
    static void Describe(engine::Description<TestGame>& type);
    void MoveCommited() override;
    void OnPieceConsumed(Storage& slot) override;
};

/// A goal widget that counts what lands on it.
class TestGoal : public GoalItem {
public:
    static void Describe(engine::Description<TestGoal>& type);
    void SetGoal(std::int32_t amount) override { landed += amount; }
    void Blink() override { ++blinks; }

    int landed = 0;
    int blinks = 0;
};

/// Credits rewards to the goals and flies their pictures to the goal widget.
class TestHeader : public GameHeader {
public:
    static void Describe(engine::Description<TestHeader>& type);
    void AddRewards(glm::vec3 source, const std::vector<TReward>& rewards, float extraScale) override;
    void FinalSequenceStarted() override { ++finalStarted; }
    void FinalSequenceEnded() override { ++finalEnded; }

    engine::Ref<TestGoal> goals;
    int finalStarted = 0;
    int finalEnded = 0;
};

class BoardScene {
public:
    /// The fixture level `content/levels/fixtures/<name>.xml`.
    static std::shared_ptr<TLevel> Fixture(std::string_view name);

    explicit BoardScene(Player& player);

    /// Builds the level's board, deals the tray and makes the game ready.
    void Load(std::shared_ptr<TLevel> definition, std::vector<ResourceType> boosters = {});
    /// The same with rules of the test's own, written as the rules asset is.
    void Load(std::shared_ptr<TLevel> definition, std::string_view rules);
    /// A level written as the level list writes one.
    static std::shared_ptr<TLevel> LevelOf(std::string_view xml);

    /// Deals the tray slot a piece of the given additions, laid out as a level's piece template writes them
    /// (top left, top right, bottom left, bottom right), without turning it.
    Piece& Deal(int index, std::vector<std::string> additions);
    /// Drops the slot's piece with its first cell on the board cell, as a release there would; true when made.
    bool DropAt(int index, int x, int y);
    /// Taps a cell through real input.
    void TapCell(int x, int y);

    Board& GetBoard() const { return *board; }
    TestGame& GetGame() const { return *game; }
    TestGameModel& Model() const { return *model; }
    TestHeader& Header() const { return *header; }
    LevelData& Level() const;
    Storage& Slot(int index) const;
    ItemPipette& Pipette() const;
    BoardTile& Cell(int x, int y) const;
    std::string StateOf(int x, int y) const;

    /// Where things are on the screen, in pixels from the bottom left.
    glm::vec2 CellPixel(int x, int y) const;
    glm::vec2 SlotPixel(int index) const;
    glm::vec2 PipettePixel() const;

    /// Drags the piece of a tray slot so that its first cell lands on the board cell, through real input.
    void DragSlotTo(int index, int x, int y);
    /// Plays on until the board has settled after the last move; false when it does not in time.
    bool Settle(double timeoutSeconds = 20);
    /// Every pooled object that is out of its pool, by its pool's key.
    static std::vector<std::string> ObjectsOut();

private:
    void Build(std::vector<ResourceType> boosters, bool pipetteOffered);

    Player& player;
    engine::Ref<TestGame> game;
    engine::Ref<TestGameModel> model;
    engine::Ref<TestHeader> header;
    engine::Ref<Board> board;
    engine::Ref<ItemPipette> pipette;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Node> pools;
};

} // namespace testing
} // namespace brindlemoor
