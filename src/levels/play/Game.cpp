#include "levels/play/Game.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "board/Board.h"
#include "board/ScreenShake.h"
#include "board/pieces/ItemPipette.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/system/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TState.h"
#include "levels/dialogs/DialogLevelIntro.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialReceipe.h"
#include "online/analytics/Analytics.h"
#include "online/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/GameHeader.h"
#include "presentation/hud/HeaderUI.h"

namespace brindlemoor {
namespace {

engine::Ref<Game> instance;

constexpr float BOARD_DEPTH = 1500;
constexpr float BOARD_DEPTH_NOTCH = 1700;
constexpr float TRAY_RISE_SECONDS = 0.5f;
/// The tray waits this far below the screen's bottom edge.
constexpr float TRAY_HIDDEN_MARGIN = 10;
constexpr float SLOT_GROW_SECONDS = 0.5f;
constexpr float SLOT_GROW_DELAY = 2.3f;
constexpr float SLOT_GROW_STAGGER = 0.2f;
constexpr float SLOT_OVERSHOOT = 1.3f;
constexpr int FIRST_LEVEL = 1;

/// Room on either side of the board and the tray, as a part of the screen's width.
constexpr float SIDE_MARGIN = 0.03f;
/// Room below the tray and around the board, as a part of the screen's height.
constexpr float GAP = 0.012f;
/// The tray takes at most this part of the screen's height, so that a wide screen keeps room for the board.
constexpr float TRAY_MOST_HEIGHT = 0.19f;
/// What the board's outline takes beyond its cells on each side, in the board's units.
constexpr float BORDER_ROOM = 40;

/// Where a window pixel's ray meets the plane at `depth` of a node's space, in that space.
std::optional<glm::vec2> OnPlane(const engine::Camera& camera, const engine::Node& space, glm::vec2 pixel,
                                 float depth) {
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    const glm::vec3 origin = space.InverseTransformPoint(ray.origin);
    const glm::vec3 along = space.InverseTransformPoint(ray.origin + ray.direction) - origin;
    if (std::abs(along.z) < 1e-6f) return std::nullopt;
    const float distance = (depth - origin.z) / along.z;
    if (distance <= 0) return std::nullopt;
    return glm::vec2(origin + along * distance);
}

/// The board's frame as the rectangles of its playable cells, each grown by the outline's room, in the board's units
/// about its middle; the outline passes round the level's blank cells.
std::vector<engine::UiRect> FrameCells(const TLevel& level, glm::vec2 tileSize) {
    const glm::ivec2 size = glm::max(level.boardSize, glm::ivec2(1));
    const glm::vec2 origin = -glm::vec2(size) * tileSize / 2.0f;
    std::vector<engine::UiRect> cells;
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            const bool blank = std::ranges::any_of(level.states, [x, y](const TileState& state) {
                return state.id == TState::BLANK && state.x == x && state.y == y;
            });
            if (blank) continue;
            const glm::vec2 low = origin + glm::vec2(x, y) * tileSize - BORDER_ROOM;
            cells.push_back(engine::UiRect::FromMinMax(low, low + tileSize + 2 * BORDER_ROOM));
        }
    return cells;
}

/// Whether the frame, drawn at `scale` about `middle`, reaches into `area`.
bool FrameReaches(const std::vector<engine::UiRect>& frame, float scale, glm::vec2 middle, const engine::UiRect& area) {
    return std::ranges::any_of(frame, [&](const engine::UiRect& cell) {
        const glm::vec2 low = middle + cell.Min() * scale, high = middle + cell.Max() * scale;
        return low.x < area.x + area.width && area.x < high.x && low.y < area.y + area.height && area.y < high.y;
    });
}

} // namespace

void Game::Describe(engine::Description<Game>& type) {
    type.Field("gameSettings", &Game::gameSettings);
    type.Field("cameraWorld", &Game::cameraWorld);
    type.Field("cameraUI", &Game::cameraUI);
    type.Field("cameraScreenShake", &Game::cameraScreenShake);
    type.Field("model", &Game::model);
    type.Field("board", &Game::board);
    type.Field("header", &Game::header);
    type.Field("storagePanel", &Game::storagePanel);
    type.Field("background", &Game::background);
    type.Field("storage", &Game::storage);
    type.Field("view", &Game::view);
    type.Field("tileSize", &Game::tileSize);
    type.Field("gameMusic", &Game::gameMusic);
    type.Field("gameAmbience", &Game::gameAmbience);
}
ENGINE_REGISTER(Game);

Game* Game::Instance() {
    return instance.Get();
}

GameModel* Game::Model() {
    return instance ? instance->model.Get() : nullptr;
}

const GameSettings& Game::Settings() {
    static const GameSettings defaults;
    return instance ? instance->gameSettings : defaults;
}

void Game::OnCreate() {
    instance = this;
    // The tray waits out of view below its resting place until a level has loaded. This happens as the scene
    // wakes, before any part starts: the first level may load, and the tray rise, within the first start.
    if (engine::Node* panel = storagePanel.Get()) {
        storageRest = panel->LocalPosition();
        const auto* rect = engine::RectTransform::Of(*panel);
        const float height = rect ? rect->Rect().height * panel->LocalScale().y : 0;
        storageHidden = storageRest - glm::vec3(0, TRAY_HIDDEN_MARGIN + height, 0);
        panel->SetLocalPosition(storageHidden);
    }
    for (const auto& slot : storage) slotPlaces.push_back(slot ? slot->GetNode().LocalPosition() : glm::vec3(0));
}

void Game::Update() {
    // A window that changes its size, or a phone turned, fits the level again.
    const std::uint64_t screen = engine::Canvas::ScreenVersion();
    if (laidOutFor == screen || !model || !model->Level()) return;
    // The cameras take the window's new size as they next draw: the level is fitted again the frame after.
    if (screenSeen != screen) {
        screenSeen = screen;
        return;
    }
    LayOut();
    if (engine::Node* panel = storagePanel.Get()) {
        engine::Tween::KillTarget(*panel);
        panel->SetLocalPosition(storageShown ? storageRest : storageHidden);
    }
    // The outline's width follows the board's new scale.
    if (board) board->RebuildBorder();
}

void Game::LayOut() {
    const engine::Camera* camera = cameraWorld.Get();
    engine::Node* panel = storagePanel.Get();
    const engine::Node* space = panel ? panel->Parent() : nullptr;
    const auto* trayRect = panel ? engine::RectTransform::Of(*panel) : nullptr;
    if (!camera || !space || !trayRect) return;
    laidOutFor = engine::Canvas::ScreenVersion();

    const engine::PixelRect viewport = camera->PixelViewport();
    const glm::ivec4 safe = engine::Canvas::SafeArea();
    const float left = static_cast<float>(viewport.x);
    const float right = left + static_cast<float>(viewport.width);
    const float bottom = static_cast<float>(safe.w > 0 ? std::max(viewport.y, safe.y) : viewport.y);
    const float height = static_cast<float>(viewport.height);
    float top = static_cast<float>(viewport.y + viewport.height);
    float unit = 0;
    if (header)
        if (const auto* rect = engine::RectTransform::Of(header->GetNode()))
            if (const engine::Canvas* canvas = engine::Canvas::RootOf(header->GetNode())) {
                unit = canvas->PixelsPerUnit();
                top -= rect->Size().y * unit;
            }
    const float side = SIDE_MARGIN * static_cast<float>(viewport.width);
    const float gap = GAP * height;

    // The tray across the bottom of the screen, as wide as it may be.
    const float trayDepth = panel->LocalPosition().z;
    const auto trayLeft = OnPlane(*camera, *space, {left + side, bottom + gap}, trayDepth);
    const auto trayRight = OnPlane(*camera, *space, {right - side, bottom + gap}, trayDepth);
    const auto trayCap = OnPlane(*camera, *space, {left + side, bottom + gap + TRAY_MOST_HEIGHT * height}, trayDepth);
    const engine::UiRect& tray = trayRect->Rect();
    if (!trayLeft || !trayRight || !trayCap || tray.width <= 0 || tray.height <= 0) return;
    const float trayScale =
        std::min((trayRight->x - trayLeft->x) / tray.width, (trayCap->y - trayLeft->y) / tray.height);
    panel->SetLocalScale(glm::vec3(trayScale, trayScale, 1));
    storageRest = {(trayLeft->x + trayRight->x) / 2, trayLeft->y - tray.y * trayScale, trayDepth};
    if (const auto edge = OnPlane(*camera, *space, {left, static_cast<float>(viewport.y)}, trayDepth))
        storageHidden = {storageRest.x, edge->y - TRAY_HIDDEN_MARGIN - (tray.y + tray.height) * trayScale, trayDepth};
    // The slots in use stand side by side in the middle of the tray, as far apart as the content sets them.
    const auto active =
        std::ranges::count_if(storage, [](const engine::Ref<Storage>& slot) { return slot && slot->IsActivated(); });
    if (slotPlaces.size() >= 2 && active > 0) {
        const float spacing = slotPlaces[1].x - slotPlaces[0].x;
        float place = -spacing * static_cast<float>(active - 1) / 2;
        for (std::size_t i = 0; i < storage.size() && i < slotPlaces.size(); ++i) {
            if (!storage[i] || !storage[i]->IsActivated()) continue;
            storage[i]->GetNode().SetLocalPosition({place, slotPlaces[i].y, slotPlaces[i].z});
            place += spacing;
        }
    }
    const glm::vec3 trayTop = camera->WorldToScreenPoint(
        space->TransformPoint({storageRest.x, storageRest.y + (tray.y + tray.height) * trayScale, trayDepth}));

    // The board between the tray and the header, as large as the room allows.
    const LevelData* level = model ? model->Level() : nullptr;
    if (!board || !level || !level->definition) return;
    engine::Node& boardNode = board->GetNode();
    const float boardDepth = boardNode.LocalPosition().z;
    const auto low = OnPlane(*camera, *space, {left + side, trayTop.y + gap}, boardDepth);
    const auto high = OnPlane(*camera, *space, {right - side, top - gap}, boardDepth);
    const glm::vec2 cells = glm::vec2(glm::max(level->definition->boardSize, glm::ivec2(1))) * tileSize;
    const glm::vec2 extent = cells + glm::vec2(2 * BORDER_ROOM);
    if (!low || !high || high->x <= low->x || high->y <= low->y) return;
    float boardScale = std::min((high->x - low->x) / extent.x, (high->y - low->y) / extent.y);
    float middle = (low->y + high->y) / 2;
    // A level that shows a recipe strip keeps room for it from the board's top row up to the header, and gives up
    // no more of the board's size for it than the screen lacks.
    if (level->definition->ShowsReceipe()) {
        const auto strip = OnPlane(*camera, *space, {right - side, top - TutorialReceipe::ROOM * unit}, boardDepth);
        if (!strip || strip->y <= low->y) return;
        // From the outline's bottom edge to the top row's upper edge.
        boardScale = std::min(boardScale, (strip->y - low->y) / ((extent.y + cells.y) / 2));
        middle = std::min(middle, strip->y - cells.y * boardScale / 2);
    }
    middle = std::min(middle, high->y - extent.y * boardScale / 2);
    const float across = (low->x + high->x) / 2;
    // The menu button and the pipette hang below the header at its sides. Where the board's frame would reach under
    // one, the board goes below it or narrows between the two sides, whichever leaves it larger.
    const std::vector<engine::UiRect> frame = FrameCells(*level->definition, tileSize);
    for (const engine::UiRect& part :
         header ? header->HangingParts(*level->definition) : std::vector<engine::UiRect>{}) {
        const glm::vec2 corner{left, static_cast<float>(viewport.y + viewport.height)};
        const auto a = OnPlane(*camera, *space, corner + part.Min() * unit - gap, boardDepth);
        const auto b = OnPlane(*camera, *space, corner + part.Max() * unit + gap, boardDepth);
        if (!a || !b) continue;
        const engine::UiRect clear = engine::UiRect::FromMinMax(glm::min(*a, *b), glm::max(*a, *b));
        if (!FrameReaches(frame, boardScale, {across, middle}, clear)) continue;
        const float below = std::min(boardScale, (clear.y - low->y) / extent.y);
        const float apart = clear.x > across ? clear.x - across : across - (clear.x + clear.width);
        const float beside = std::min(boardScale, 2 * apart / extent.x);
        if (std::max(below, beside) <= 0) continue;
        if (below >= beside) {
            boardScale = below;
            middle = std::min(middle, clear.y - extent.y * boardScale / 2);
        } else {
            boardScale = beside;
        }
    }
    boardNode.SetLocalScale(glm::vec3(boardScale, boardScale, 1));
    boardNode.SetLocalPosition({across, middle, boardDepth});
}

void Game::Init() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetMultiTouch(false);
    instance = this;
    Analytics::SetScene("GameScene");
    if (Controller* controller = Controller::Instance()) {
        if (HeaderUI* worldHeader = Controller::HeaderUI()) worldHeader->SetVisiblity(false, false);
        controller->OnBackPress.Add(this, &Game::OnBackPress);
    }

    if (model) model->Init();
    if (board) {
        board->Init(*this);
        engine::Node& boardNode = board->GetNode();
        const glm::vec3 at = boardNode.LocalPosition();
        const Controller* controller = Controller::Instance();
        const bool notch = controller && controller->HasNotch();
        boardNode.SetLocalPosition({at.x, at.y, notch ? BOARD_DEPTH_NOTCH : BOARD_DEPTH});
    }
    if (header) header->Init(*this);
    for (std::size_t i = 0; i < storage.size(); ++i)
        if (storage[i]) storage[i]->Init(static_cast<std::int32_t>(i), *this);

    if (model) {
        model->OnLevelLoaded.Add(this, &Game::OnLevelLoaded);
        model->OnLevelUnload.Add(this, &Game::OnLevelUnload);
    }
    inited = true;

    const brindlemoor::Model* state = Controller::Model();
    Controller* controller = Controller::Instance();
    GameSceneData handed = controller ? controller->FetchGameSceneData() : GameSceneData{};
    if (model && state) {
        std::optional<std::vector<ResourceType>> chosen;
        if (!handed.boosters.empty()) chosen = std::move(handed.boosters);
        model->LoadLevel(state->CurrentLevelId(), state->GameSave() ? state->GameSave()->abLevelBucket : 0,
                         std::move(chosen));
    }
    if (AudioManager* audio = controller ? Controller::AudioManager() : nullptr)
        audio->InitGame(gameMusic.Get(), gameAmbience.Get());
    if (state && state->CurrentLevelId() == FIRST_LEVEL) SendTutorialStepOnce("tutorial_step_game_loaded", 40);
}

void Game::SendTutorialStepOnce(std::string_view marker, int step) {
    if (Prefs().HasKey(marker)) return;
    TutorialStep(step).Send();
    Prefs().SetInt(marker, 1);
    Prefs().Save();
}

void Game::OnLevelUnload() {
    if (board) board->LevelUnload();
    for (const auto& slot : storage)
        if (slot) slot->LevelUnload();
}

void Game::OnLevelLoaded() {
    OnGameLoadStart.Raise();
    const LevelData* level = model ? model->Level() : nullptr;
    const GameData* rules = model ? model->Data().get() : nullptr;
    if (background && rules) background->SetSprite(engine::Sprites::Find(rules->background, false));

    LayOut();
    if (engine::Node* panel = storagePanel.Get()) {
        engine::Tween::KillTarget(*panel);
        if (!storageShown) panel->SetLocalPosition(storageHidden);
        storageShown = true;
        engine::Tween::MoveLocal(*panel, storageRest, TRAY_RISE_SECONDS).Ease(engine::Ease::OUT_BACK);
    }
    if (board) board->LevelLoaded();
    for (const auto& slot : storage)
        if (slot) slot->LevelLoaded();

    const bool missile = model && model->Boosters() &&
                         std::ranges::find(*model->Boosters(), ResourceType::BOOST_MISSILE) != model->Boosters()->end();
    // The missile takes the last open slot, so that the first slots hold the level's own first pieces, which its
    // tutorial points at by their slot.
    std::optional<std::size_t> missileSlot;
    if (missile)
        for (std::size_t i = 0; i < storage.size(); ++i)
            if (storage[i] && storage[i]->IsActivated()) missileSlot = i;
    for (std::size_t i = 0; i < storage.size(); ++i) {
        Storage* slot = storage[i].Get();
        if (!slot) continue;
        engine::Node& node = slot->GetNode();
        engine::Tween::KillTarget(node);
        node.SetLocalScale(glm::vec3(0));
        engine::Tween::Scale(node, 1.0f, SLOT_GROW_SECONDS)
            .Delay(SLOT_GROW_DELAY + SLOT_GROW_STAGGER * static_cast<float>(i))
            .Ease(engine::Ease::OUT_BACK, SLOT_OVERSHOOT);
        if (!slot->IsActivated()) continue;
        if (missileSlot == i && rules) {
            slot->AddPiece(rules->GetAddition(TAddition::UPGRADE));
        } else {
            slot->AddPiece();
        }
    }

    if (board && level && !board->ForceValidMoves()) {
        model->SkipUnplayableLevel();
        return;
    }
    OnGameLoaded.Raise();

    const ControllerGame* controller = ControllerGame::Instance();
    if (controller && controller->IsDebugActive()) {
        GameReady();
    } else {
        if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
            audio->PlayOneShot(AudioManager::SoundEventName::tap);
        DialogView* dialogs = DialogView::Instance();
        const auto definition = level ? level->definition : nullptr;
        const auto* intro = dialogs && definition
                                ? dialogs->AddDialog<DialogLevelIntro>([this, definition](DialogLevelIntro& opened) {
                                      opened.OnClose.Add(this, &Game::GameReady);
                                      opened.Init(definition);
                                  })
                                : nullptr;
        if (!intro) GameReady();
    }
    engine::LogInfo("Game.OnGameLoaded.Invoke()");
}

void Game::GameReady() {
    if (model) model->SetMoveReady(true);
    OnGameReady.Raise();
    if (model) model->ConsumeBoosters();
}

void Game::MoveCommited() {
    if (model) model->AddMove(1);
    OnMove.Raise();
}

void Game::OnPieceConsumed(Storage& slot) {
    const brindlemoor::Model* state = Controller::Model();
    if (state && state->CurrentLevelId() == FIRST_LEVEL) SendTutorialStepOnce("tutorial_step_game_drop", 80);
    if (dynamic_cast<ItemPipette*>(&slot)) return;
    const LevelData* level = model ? model->Level() : nullptr;
    if (!level) return;
    if (level->definition->pieceSpawn == SpawnStrategy::IMMEDIATE) {
        slot.AddPiece();
        return;
    }
    const bool anyLeft = std::ranges::any_of(
        storage, [](const engine::Ref<Storage>& each) { return each && each->IsActivated() && each->piece; });
    if (anyLeft) return;
    for (const auto& each : storage)
        if (each) each->AddPiece();
}

Storage* Game::GetFreeStorage(bool emptyOnly, const std::vector<std::string>* skipAdditions) {
    std::vector<Storage*> found;
    for (const auto& slot : storage)
        if (slot && slot->IsActivated() && !slot->piece) found.push_back(slot.Get());
    if (found.empty()) {
        if (emptyOnly) return nullptr;
        for (const auto& slot : storage)
            if (slot && slot->IsActivated() && !slot->ContainsAdditionId(skipAdditions)) found.push_back(slot.Get());
        if (found.empty()) return nullptr;
    }
    return found[static_cast<std::size_t>(engine::SharedRandom().Range(0, static_cast<int>(found.size())))];
}

Piece* Game::GetDraggingPiece() const {
    for (const auto& slot : storage)
        if (slot && slot->IsActivated() && slot->piece && slot->piece->IsDragging()) return slot->piece.Get();
    return nullptr;
}

void Game::HideStorage() {
    for (const auto& slot : storage)
        if (slot) slot->HidePiece();
}

engine::AudioEmitter* Game::GameMusic() const {
    return gameMusic.Get();
}

void Game::OnGameEnded() {
    OnGameEnd.Raise();
}

void Game::OnBackPress() {
    if (DialogView* dialogs = DialogView::Instance(); dialogs && dialogs->OnBackPress()) return;
    // A level that has ended waits for its own dialog: quitting it now would take a life for nothing.
    const LevelData* level = model ? model->Level() : nullptr;
    if (level && level->ended) return;
    if (header) header->OnBackPress();
}

void Game::Destroy() {
    if (!inited) return;
    inited = false;
    if (Controller* controller = Controller::Instance()) controller->OnBackPress.Remove(this, &Game::OnBackPress);
    OnGameLoadStart.RemoveAll();
    OnGameLoaded.RemoveAll();
    OnGameReady.RemoveAll();
    OnGameEnd.RemoveAll();
    OnMove.RemoveAll();
    OnTileSizeChange.RemoveAll();
    if (storagePanel) engine::Tween::KillTarget(*storagePanel);
    if (model) {
        model->OnLevelLoaded.Remove(this, &Game::OnLevelLoaded);
        model->OnLevelUnload.Remove(this, &Game::OnLevelUnload);
    }
    if (header) header->Destroy();
    if (board) board->Destroy();
    if (model) model->Destroy();
    for (const auto& slot : storage)
        if (slot) slot->Destroy();
}

void Game::OnDestroy() {
    Destroy();
    if (instance.Get() == this) instance.Reset();
}

} // namespace brindlemoor
