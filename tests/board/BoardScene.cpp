/*
 * Builds a complete board scene in code, loads levels into it and lets tests play them by dealing,
 * dropping and tapping. The constructor sets up cameras, canvases, pools, tray and header and
 * links them through the game object; a level must then be loaded before the level, its cells or
 * its pieces can be used. Loading has the model create the level state and announce it, after
 * which the board, the slots and the pipette are prepared and time runs until pieces can be taken.
 * The game, model and header types share that level state: rewards raise its goals, the end check
 * reads them, and used pieces lead to refills.
 */
#include "BoardScene.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "board/ScreenShake.h"
#include "board/items/BoardRewardIcon.h"
#include "board/pieces/ItemPipette.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TLevel.h"
#include "levels/play/LevelData.h"
#include "support/LevelPlay.h"

namespace brindlemoor::testing {

using Harrowfen::Utils::Pooler;

void TestGameModel::Describe(engine::Description<TestGameModel>& type) {
    type.Base<GameModel>();
}
ENGINE_REGISTER(TestGameModel);

// Picks the rules by the world of the level and reuses those already held when the world is the
// same. An unknown world fails the test and returns before the current level or pools are touched.
void TestGameModel::Load(std::shared_ptr<TLevel> definition, engine::Node& poolParent) {
    static const std::pair<std::string_view, std::string_view> RULES[] = {
        {"farm", "FarmChains"}, {"mountain", "MountainChains"}, {"archaeology", "ArchChains"}};
    std::shared_ptr<const GameData> rules;
    for (const auto& [world, asset] : RULES)
        if (definition->world == world) rules = data && data->id == world ? data : GameData::Load(asset);
    ASSERT_TRUE(rules) << "no rules for the world " << definition->world;
    // This compares with the previous rules, so it has to come before data is overwritten. The old
    // pools are destroyed before new ones are made, and rules that name no pooler leave the model
    // without any.
    if (!data || data->id != rules->id || !worldPools) {
        if (worldPools) worldPools->Destroy();
        worldPools.Reset();
        if (!rules->pooler.empty()) worldPools = engine::Scenes::InstantiateTemplate(rules->pooler, &poolParent);
    }
    data = rules;
    level = std::make_shared<LevelData>(std::move(definition), data, &InterpreterEngine());
    // The result and the counter of the previous level are cleared before the event is raised, so
    // listeners already see a fresh level.
    endReason.reset();
    levelEndChecks = 0;
    OnLevelLoaded.Raise();
}

// Takes the rules as given, with no lookup by world. Pools of an earlier world are destroyed and
// none are created in their place, even if the rules name a pooler.
void TestGameModel::Load(std::shared_ptr<TLevel> definition, std::shared_ptr<const GameData> rules) {
    if (worldPools) worldPools->Destroy();
    worldPools.Reset();
    data = std::move(rules);
    level = std::make_shared<LevelData>(std::move(definition), data, &InterpreterEngine());
    endReason.reset();
    levelEndChecks = 0;
    OnLevelLoaded.Raise();
}

// The counter rises on each call, including those that return early because the level has ended.
// The order of the checks decides ties: with a limit of 10, a tenth move that completes the goals
// is a win, not a loss by moves. The search for valid moves comes last and runs only if neither
// applies.
void TestGameModel::TryLevelEnd() {
    ++levelEndChecks;
    if (!level || level->ended) return;
    const TLevel& definition = *level->definition;
    // Special goals never hold up a win. With no other goals in the list the condition is true at
    // the first check.
    const bool won = std::ranges::all_of(level->goals, [](const LevelGoalData& goal) {
        return (goal.definition && goal.definition->type == TGoal::Type::SPECIAL) || goal.IsCompleted();
    });
    std::optional<LevelEndReason> reason;
    if (won)
        reason = LevelEndReason::WIN;
    else if (definition.limitType == Limit::MOVES && level->moves >= definition.limit)
        reason = LevelEndReason::LOSE_MOVES;
    else if (const Game* game = Game::Instance(); game && game->board && !game->board->HasValidMoves())
        reason = LevelEndReason::LOSE_PLACEMENT;
    if (!reason) return;
    // Reason and flags are set before the event, so listeners can read them, and a further call
    // from inside a listener returns at once.
    endReason = reason;
    level->ended = true;
    level->running = false;
    OnLevelEnded.Raise();
}

bool TestGameModel::IsRewardedState(const TState* state) const {
    if (!state || !level) return false;
    return std::ranges::any_of(level->goals, [&](const LevelGoalData& goal) { return goal.goalId == state->chainId; });
}

// Adds the amount to all goals that match by id; a special reward also reaches goals of the
// special type whatever their id. The return value is the new total of the last goal changed, or 0
// if none matched, and the update event is raised in either case.
std::int32_t TestGameModel::AddReward(const TReward& reward) {
    if (!level) return 0;
    std::int32_t amount = 0;
    for (LevelGoalData& goal : level->goals) {
        const bool special =
            reward.goalId == TReward::SPECIAL && goal.definition && goal.definition->type == TGoal::Type::SPECIAL;
        if (goal.goalId != reward.goalId && !special) continue;
        goal.amount += reward.amount;
        amount = goal.amount;
    }
    OnLevelUpdated.Raise();
    return amount;
}

void TestGame::Describe(engine::Description<TestGame>& type) {
    type.Base<Game>();
}
ENGINE_REGISTER(TestGame);

void TestGame::MoveCommited() {
    // The scene root counts the move with the level flow.
    Game::MoveCommited();
}

// With immediate spawning the used slot is refilled at once. Otherwise the tray is refilled as a
// whole once no active slot holds a piece: with three active slots the first two drops change
// nothing and the third deals three new pieces. The used slot must have let go of its piece before
// this call, or the tray never counts as empty.
void TestGame::OnPieceConsumed(Storage& slot) {
    const LevelData* level = model ? model->Level() : nullptr;
    if (!level || slot.SlotId() < 0) return;
    if (level->definition->pieceSpawn == SpawnStrategy::IMMEDIATE) {
        slot.AddPiece();
        return;
    }
    const bool empty = std::ranges::none_of(
        storage, [](const engine::Ref<Storage>& each) { return each && each->IsActivated() && each->piece; });
    if (empty)
        for (const auto& each : storage)
            if (each && each->IsActivated()) each->AddPiece();
}

void TestGoal::Describe(engine::Description<TestGoal>& type) {
    type.Base<GoalItem>();
}
ENGINE_REGISTER(TestGoal);

void TestHeader::Describe(engine::Description<TestHeader>& type) {
    type.Base<GameHeader>();
}
ENGINE_REGISTER(TestHeader);

void TestHeader::AddRewards(glm::vec3 source, const std::vector<TReward>& rewards, float extraScale) {
    Game* game = Game::Instance();
    if (!game || !game->model || !game->board) return;
    const glm::vec3 from = game->board->WorldToInterface(source, GetNode());
    for (const TReward& reward : rewards) {
        // The reward is credited before its icon is spawned, so a pool that yields no icon costs
        // the animation but not the amount.
        game->model->AddReward(reward);
        auto* icon = Pooler::Spawn<BoardRewardIcon>("RewardIcon", &GetNode());
        if (!icon) continue;
        const glm::vec3 to = goals ? goals->GetWorldIconPosition() : GetNode().Position();
        icon->Init(engine::Sprites::Find(reward.icon, false), nullptr, {from.x, from.y}, {to.x, to.y}, extraScale, 0,
                   goals.Get(), {}, GetNode().Layer());
    }
}

// A missing fixture is recorded as a failure and returned as null, which the assertion at the
// start of Load then stops on.
std::shared_ptr<TLevel> BoardScene::Fixture(std::string_view name) {
    const auto text = engine::resources::ReadText(fmt::format("levels/fixtures/{}.xml", name));
    if (!text) {
        ADD_FAILURE() << "no fixture " << name;
        return nullptr;
    }
    auto level = std::make_shared<TLevel>(ReadLevel(*text, name));
    level->Upgrade();
    return level;
}

namespace {

constexpr float TILE = 140;
constexpr glm::vec3 CAMERA_AT{0, -7, -118};
constexpr glm::ivec2 SCREEN{540, 960};
constexpr float FIELD_OF_VIEW = 40;
constexpr float FRAME = 180;
constexpr float BOARD_SCALE = 0.05f;

// Anchors in opposite corners with no extra size make the rectangle follow its parent, whatever
// size that has.
engine::RectTransform& Stretched(engine::Node& node) {
    auto& rect = engine::RectTransform::Ensure(node);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

} // namespace

BoardScene::BoardScene(Player& owner) : player(owner) {
    // Without drawing there is no window, but the cameras still need a screen to aim taps through.
    if (!engine::Graphics::Started()) {
        engine::Graphics::SetScreenSize(SCREEN);
        engine::Canvas::SetScreenSize(SCREEN);
    }
    engine::Scene& scene = engine::Scenes::Create("GameScene");
    scene.AddRoot("Events").AddComponent<engine::EventSystem>();
    pools = &scene.AddRoot("Pools");
    engine::Scenes::InstantiateTemplate("BoardPools", pools.Get());

    engine::Node& cameraNode = scene.AddRoot("Camera");
    cameraNode.SetTag("MainCamera");
    cameraNode.SetLocalPosition(CAMERA_AT);
    auto& worldCamera = cameraNode.AddComponent<engine::Camera>();
    worldCamera.SetFieldOfView(FIELD_OF_VIEW);
    worldCamera.SetClear(engine::ClearFlags::DEPTH);
    worldCamera.SetFarPlane(1000);
    camera = &worldCamera;
    auto& shake = cameraNode.AddComponent<ScreenShake>();
    shake.intensityCore = 0.4f;
    shake.recoverySpeed = 0.15f;
    shake.maxDistanceFromOrigin = 1.2f;

    engine::Node& backdrop = scene.AddRoot("Backdrop");
    engine::RectTransform::Ensure(backdrop);
    auto& backdropCanvas = backdrop.AddComponent<engine::Canvas>();
    backdropCanvas.SetDepth(-1);
    backdropCanvas.SetCachesDrawing(true);
    engine::Node& picture = backdrop.AddChild("Picture");
    Stretched(picture);
    picture.AddComponent<engine::Image>().SetRaycastTarget(false);

    engine::Node& gameNode = scene.AddRoot("Game");
    game = &gameNode.AddComponent<TestGame>();
    model = &gameNode.AddComponent<TestGameModel>();
    engine::Node* view = engine::Scenes::InstantiateTemplate("BoardView", &gameNode);
    EXPECT_NE(view, nullptr);
    // Constructors cannot use the ASSERT macros, so the failed expectation is followed by a plain
    // return. Board, header and the links of the game then stay unset.
    if (!view) return;
    view->GetComponent<engine::Canvas>()->SetCamera(&worldCamera);
    board = view->FindChild("Board")->GetComponent<Board>();

    engine::Node& interface = scene.AddRoot("Interface");
    engine::RectTransform::Ensure(interface);
    interface.AddComponent<engine::Canvas>();
    engine::Node& headerNode = interface.AddChild("Header");
    auto& headerRect = engine::RectTransform::Ensure(headerNode);
    headerRect.SetAnchors({0, 1}, {1, 1});
    headerRect.SetPivot({0.5f, 1});
    headerRect.SetSizeDelta({0, 200});
    header = &headerNode.AddComponent<TestHeader>();
    engine::Node& goalNode = headerNode.AddChild("Goals");
    auto& goalRect = engine::RectTransform::Ensure(goalNode);
    goalRect.SetAnchor({0.5f, 0.5f});
    goalRect.SetSizeDelta({120, 120});
    header->goals = &goalNode.AddComponent<TestGoal>();
    header->goalItemCoin = header->goals.Get();
    engine::Node* pipetteNode = engine::Scenes::InstantiateTemplate("ItemPipette", &interface);
    EXPECT_NE(pipetteNode, nullptr);
    if (pipetteNode) pipette = pipetteNode->GetComponent<ItemPipette>();

    // The game's links are filled in before Init passes the game to the board and the slots. A
    // slot's id is its position in this list, so the order of the names sets the indices that Deal
    // and DropAt take.
    game->board = board.Get();
    game->model = model.Get();
    game->header = header.Get();
    game->tileSize = {TILE, TILE};
    game->cameraWorld = &worldCamera;
    game->cameraScreenShake = &shake;
    for (const char* name : {"Slot0", "Slot1", "Slot2"})
        if (engine::Node* slotNode = view->FindChild(std::string("Tray/") + name))
            game->storage.emplace_back(slotNode->GetComponent<Storage>());
    board->Init(*game);
    for (std::size_t i = 0; i < game->storage.size(); ++i) game->storage[i]->Init(static_cast<int>(i), *game);
    player.Frames(1);
}

std::shared_ptr<TLevel> BoardScene::LevelOf(std::string_view xml) {
    auto level = std::make_shared<TLevel>(ReadLevel(xml));
    level->Upgrade();
    return level;
}

void BoardScene::Load(std::shared_ptr<TLevel> definition, std::vector<ResourceType> boosters) {
    ASSERT_TRUE(definition);
    // Read before the definition is moved into the model, because the pointer is empty afterwards.
    const bool pipetteOffered = definition->usePippete;
    model->Load(std::move(definition), *pools);
    Build(std::move(boosters), pipetteOffered);
}

void BoardScene::Load(std::shared_ptr<TLevel> definition, std::string_view rules) {
    ASSERT_TRUE(definition);
    const bool pipetteOffered = definition->usePippete;
    model->Load(std::move(definition), std::make_shared<const GameData>(GameData::Parse(rules, "test rules")));
    Build({}, pipetteOffered);
}

void BoardScene::Build(std::vector<ResourceType> boosters, bool pipetteOffered) {
    if (!boosters.empty()) model->SetBoosters(std::move(boosters));
    if (engine::Node* backdrop = engine::Scenes::Find("Backdrop/Picture"))
        backdrop->GetComponent<engine::Image>()->SetSprite(engine::Sprites::Find(model->Data()->background, false));
    // The camera stands back far enough to see the whole width of the board.
    const float boardWidth = (float(Level().definition->boardSize.x) * TILE + FRAME) * BOARD_SCALE;
    // The distance at which the board's width fills the view. For 7 columns the width is (7 * 140
    // + 180) * 0.05 = 58, which needs about 142 units, so the camera moves back; for 5 columns it
    // is 44, needing about 107, and the default of 118 stays.
    const float fit = boardWidth / (2 * std::tan(glm::radians(FIELD_OF_VIEW / 2)) * float(SCREEN.x) / float(SCREEN.y));
    camera->GetNode().SetLocalPosition({CAMERA_AT.x, CAMERA_AT.y, -std::max(-CAMERA_AT.z, fit)});
    // The shake keeps a resting position of its own, so it has to be told when the camera moves.
    if (auto* shake = camera->GetNode().GetComponent<ScreenShake>())
        shake->SetCorePosition(camera->GetNode().LocalPosition());
    // The board is prepared before the slots, and slots that are not active get no piece.
    board->LevelLoaded();
    for (const auto& slot : game->storage) {
        slot->LevelLoaded();
        if (slot->IsActivated()) slot->AddPiece();
    }
    if (pipette) pipette->Init(*game, pipetteOffered);
    game->OnGameReady.Raise();
    // The tray's pieces grow into their slots before they can be taken.
    player.Seconds(0.5);
}

ItemPipette& BoardScene::Pipette() const {
    return *pipette;
}

LevelData& BoardScene::Level() const {
    return *model->Level();
}

// An index out of range throws; a negative one turns into a huge unsigned value in the cast and
// throws as well.
Storage& BoardScene::Slot(int index) const {
    return *game->storage.at(static_cast<std::size_t>(index));
}

// Throws with the coordinates instead of returning null, so a wrong cell in a test is named in the
// message.
BoardTile& BoardScene::Cell(int x, int y) const {
    BoardTile* cell = board->GetTile(Tile{x, y});
    if (!cell) throw std::out_of_range(fmt::format("no cell ({},{})", x, y));
    return *cell;
}

std::string BoardScene::StateOf(int x, int y) const {
    const TState* state = Cell(x, y).State();
    return state ? state->id : std::string();
}

glm::vec2 BoardScene::CellPixel(int x, int y) const {
    const glm::vec3 screen = camera->WorldToScreenPoint(Cell(x, y).WorldPosition());
    return {screen.x, screen.y};
}

glm::vec2 BoardScene::SlotPixel(int index) const {
    const glm::vec3 screen = camera->WorldToScreenPoint(Slot(index).GetNode().Position());
    return {screen.x, screen.y};
}

// The pipette lives on the interface canvas, not in the board's world, so its pixel comes from
// that canvas and not from the world camera.
glm::vec2 BoardScene::PipettePixel() const {
    const engine::Canvas* canvas = engine::Canvas::RootOf(pipette->GetNode());
    return canvas->WorldToScreen(pipette->GetNode().Position());
}

// The list is brought to exactly four entries: short ones are padded, further ones dropped. Random
// rotation is off so that the additions stay where the test put them. The matrix replaces all
// pieces in the level's definition, so later refills draw from it too, until the next deal.
Piece& BoardScene::Deal(int index, std::vector<std::string> additions) {
    AdditionMatrix matrix;
    matrix.randomRotation = false;
    additions.resize(4);
    matrix.additions = std::move(additions);
    Level().definition->pieces = {matrix};
    Slot(index).ReloadPiece();
    Piece* piece = Slot(index).piece.Get();
    if (!piece) throw std::runtime_error("the slot holds no piece");
    return *piece;
}

// Performs the drop by calling the board directly, without pointer input. The slot and the game
// hear of it only when the board accepts; after a refusal the piece stays parented to the board
// and nothing is refilled.
bool BoardScene::DropAt(int index, int x, int y) {
    Storage& slot = Slot(index);
    Piece* piece = slot.piece.Get();
    if (!piece) return false;
    piece->GetNode().SetParent(&board->GetNode(), true);
    piece->GetNode().SetLocalScale(glm::vec3(1));
    // The piece is a child of the board by now, so the target is worked out in the board's local
    // space. Subtracting the offset, half a tile being 70 units, lines the piece's tiles up with
    // the cell instead of its own origin.
    const glm::vec3 cellLocal = board->GetNode().InverseTransformPoint(Cell(x, y).WorldPosition());
    const glm::vec2 offset = piece->TilesOffset() * game->tileSize;
    piece->GetNode().SetLocalPosition(cellLocal - glm::vec3(offset, 0));
    board->PieceDrop(*piece);
    if (!board->Drop(*piece)) return false;
    slot.OnPieceUsed(*piece);
    game->OnPieceConsumed(slot);
    return true;
}

// Goes through the player's input at the cell's pixel, so camera and event handling take part,
// unlike in DropAt.
void BoardScene::TapCell(int x, int y) {
    player.TapAt(CellPixel(x, y));
}

// All three conditions must hold in the same check, since one transition can start another or the
// final sequence. Returns false on timeout, so callers should assert on the result before reading
// the board.
bool BoardScene::Settle(double timeoutSeconds) {
    return player.WaitUntil(
        [this] { return !board->InTransition() && !board->HasActiveTransitions() && !board->FinalSequenceRunning(); },
        timeoutSeconds, "the board to settle");
}

std::vector<std::string> BoardScene::ObjectsOut() {
    return LevelPlay::ObjectsOut();
}

} // namespace brindlemoor::testing
