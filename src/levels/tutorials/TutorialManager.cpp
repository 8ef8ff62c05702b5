#include "levels/tutorials/TutorialManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialArrow.h"
#include "levels/tutorials/TutorialHand.h"
#include "levels/tutorials/TutorialNarrator.h"
#include "levels/tutorials/TutorialReceipe.h"
#include "levels/tutorials/TutorialTap.h"
#include "presentation/hud/GameHeader.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Type = ContentNode::Type;

/// The part of the header's height, from its lower edge, that Orrin's panel may reach over: the moves box and the
/// goals stand above it.
constexpr float HEADER_REACH = 0.25f;

std::string_view ContentTypeName(Type type) {
    for (const auto& [value, name] : CONTENT_TYPE_NAMES)
        if (value == type) return name;
    return "?";
}

} // namespace

/// What one pass has gathered so far.
struct TutorialManager::Pass {
    TutorialStates state = TutorialStates::NONE;
    bool shadeWanted = false;
    bool keepReceipe = false;
    float minDelay = std::numeric_limits<float>::max();
};

void TutorialManager::Describe(engine::Description<TutorialManager>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("shade", &TutorialManager::shade);
    type.Field("tutorialCamera", &TutorialManager::tutorialCamera);
    type.Field("tutorialUICamera", &TutorialManager::tutorialUICamera);
    type.Field("tutorialView", &TutorialManager::tutorialView);
    type.Field("receipeHolder", &TutorialManager::receipeHolder);
    type.Field("shadeOpacity", &TutorialManager::shadeOpacity);
    type.Operation("OnShadeClick", &TutorialManager::OnShadeClick);
    type.Operation("CloseTutorial", &TutorialManager::CloseTutorial);
}
ENGINE_REGISTER(TutorialManager);

BoardTile* TutorialManager::ForceDropTarget() const {
    return forceDropTarget.Get();
}

engine::Image* TutorialManager::Shade() const {
    return shade.Get();
}

engine::RectTransform* TutorialManager::TutorialView() const {
    return tutorialView.Get();
}

engine::Camera* TutorialManager::TutorialCamera() const {
    return tutorialCamera.Get();
}

bool TutorialManager::IsInTutorialLayer(int layer) {
    return layer == engine::Layers::TUTORIAL || layer == engine::Layers::TUTORIAL_UI;
}

void TutorialManager::Init(Game* scene) {
    engine::LogInfo("#Tutorial#Init");
    game = scene;
    TutorialNarrator::SceneLoaded();
    if (engine::Image* dim = shade.Get()) {
        engine::Color color = dim->GetColor();
        color.a = 0;
        dim->SetColor(color);
        dim->GetNode().SetActive(false);
    }
    if (tutorialCamera) tutorialCamera->GetNode().SetActive(false);
    if (tutorialView) tutorialView->GetNode().SetActive(false);
    _tutorialLayer = engine::Layers::TUTORIAL;
    _defaultLayer = engine::Layers::DEFAULT;
    if (!scene) return;
    scene->OnGameLoadStart.Add(this, &TutorialManager::OnGameLoadStart);
    scene->OnGameReady.Add(this, &TutorialManager::OnGameReady);
    scene->OnGameEnd.Add(this, &TutorialManager::OnGameEnd);
    scene->OnMove.Add(this, &TutorialManager::OnMove);
    if (Board* board = scene->board.Get()) {
        board->OnPiecePick.Add(this, &TutorialManager::OnPiecePick);
        board->OnPieceDrop.Add(this, &TutorialManager::OnPieceDrop);
    }
}

void TutorialManager::Destroy() {
    if (receipe) std::exchange(receipe, nullptr)->Destroy();
    OnTutorialClose.RemoveAll();
    engine::Tween::KillTarget(*this);
    allowTap = true;
    forceDropTarget.Reset();
    engine::LogInfo("#Tutorial#Destroy");
    ReleaseItems();
    _tutorialNodes = nullptr;
    nodesOwner.reset();
    if (Game* scene = game.Get()) {
        scene->OnGameLoadStart.Remove(this, &TutorialManager::OnGameLoadStart);
        scene->OnGameReady.Remove(this, &TutorialManager::OnGameReady);
        scene->OnGameEnd.Remove(this, &TutorialManager::OnGameEnd);
        scene->OnMove.Remove(this, &TutorialManager::OnMove);
        if (Board* board = scene->board.Get()) {
            board->OnPiecePick.Remove(this, &TutorialManager::OnPiecePick);
            board->OnPieceDrop.Remove(this, &TutorialManager::OnPieceDrop);
        }
    }
    game.Reset();
}

void TutorialManager::OnDestroy() {
    if (game) Destroy();
    BaseBehaviour::OnDestroy();
}

void TutorialManager::OnGameLoadStart() {
    allowTap = true;
    forceDropTarget.Reset();
}

void TutorialManager::OnGameReady() {
    const GameModel* flow = game ? game->model.Get() : nullptr;
    LevelData* level = flow ? flow->Level() : nullptr;
    if (level && level->definition) {
        engine::LogInfo("#Tutorial#Game Ready - {}", level->definition->ToString());
        nodesOwner = level->definition;
        _tutorialNodes = &level->definition->tutorialNodes;
    }
    HandleTutorial(false);
}

void TutorialManager::OnMove() {
    HandleTutorial(false);
}

void TutorialManager::OnGameEnd() {
    HandleTutorial(true);
}

// The drag hand steps aside while the player drags, and starts its demonstration afresh after a drop that did not
// end the step.
void TutorialManager::OnPiecePick(Piece* /*piece*/) {
    for (auto* item : tutorialItems) {
        if (auto* arrow = dynamic_cast<TutorialArrow*>(item)) arrow->Hide(0);
        if (auto* shown = dynamic_cast<TutorialHand*>(item)) shown->Rest();
    }
}

void TutorialManager::OnPieceDrop(Piece* /*piece*/) {
    for (auto* item : tutorialItems) {
        if (auto* arrow = dynamic_cast<TutorialArrow*>(item)) arrow->Show(0);
        if (auto* shown = dynamic_cast<TutorialHand*>(item)) shown->Resume(HAND_DELAY);
    }
}

void TutorialManager::OnShadeClick() {
    for (auto* item : tutorialItems)
        if (auto* narrator = dynamic_cast<TutorialNarrator*>(item); narrator && narrator->OnShadeClick()) return;
}

void TutorialManager::CloseTutorial() {
    HandleTutorial(true);
    OnTutorialClose.Raise();
}

void TutorialManager::SetDefaultLayers() {
    Game* scene = game.Get();
    if (!scene) return;
    if (const Board* board = scene->board.Get())
        for (BoardTile* tile : board->Tiles())
            if (tile) tile->SetLayer(_defaultLayer);
    for (auto& slot : scene->storage)
        if (slot) slot->SetLayer(_defaultLayer);
}

void TutorialManager::ReleaseItems() {
    for (auto* item : tutorialItems)
        if (item) item->Destroy();
    tutorialItems.clear();
}

void TutorialManager::HandleTutorial(bool destroyOnly) {
    // Whatever the last pass scheduled is forgotten, so an item of an old step never shows in a new one.
    engine::Tween::KillTarget(*this);
    const TutorialStates before = tutorialState;
    allowTap = true;
    forceDropTarget.Reset();
    if (before > TutorialStates::NONE) SetDefaultLayers();
    ReleaseItems();
    shadeClickable = false;
    liftedTiles.clear();
    liftedSlots.clear();

    Pass pass;
    if (!destroyOnly && _tutorialNodes && game && game->model) {
        try {
            for (TutorialNode& node : *_tutorialNodes) {
                if (!node.ResolveFilter(game->model->InterpreterEngine())) continue;
                engine::LogInfo("#Tutorial#Filter passed");
                if (!node.content.contents) throw std::invalid_argument("a tutorial step without contents");
                for (const ContentNode& item : *node.content.contents) {
                    engine::LogInfo("#Tutorial#Handle Tutorial: {}", ContentTypeName(item.type));
                    pass.minDelay = std::min(pass.minDelay, item.delay);
                    BuildItem(item, pass);
                }
            }
        } catch (const std::exception& error) {
            engine::LogWarning("EXCEPTION: {}", error.what());
            pass.state = TutorialStates::NONE;
            // The nodes before the failing one may have scheduled lifts and spawns for a step that now shows
            // nothing; none of them may run, and the board takes every tap and drop again.
            engine::Tween::KillTarget(*this);
            allowTap = true;
            forceDropTarget.Reset();
            liftedTiles.clear();
            liftedSlots.clear();
        }
    }
    if (!pass.keepReceipe && receipe) std::exchange(receipe, nullptr)->Destroy();
    UpdateShade(before, pass);
    tutorialState = pass.state;
    if (game && game->model) game->model->UpdateMoveReady();
}

void TutorialManager::BuildItem(const ContentNode& item, Pass& pass) {
    const auto later = [this, &item](std::function<void()> call) {
        engine::Tween::DelayedCall(*this, item.delay, std::move(call), true);
    };
    const auto accept = [&](bool shade) {
        pass.state = TutorialStates::ACTIVE;
        if (shade && !item.shadeHide) pass.shadeWanted = true;
    };
    const auto reject = [&item](std::string_view warning) {
        engine::LogWarning("{}{}", warning, warning.ends_with(' ') ? ContentTypeName(item.type) : "");
    };
    Game* scene = game.Get();
    Board* board = scene ? scene->board.Get() : nullptr;
    engine::Node* view = tutorialView ? &tutorialView->GetNode() : nullptr;
    const auto position = [&item](std::size_t i) { return item.pos[i].Vector2(); };
    const int slots = scene ? static_cast<int>(scene->storage.size()) : 0;

    switch (item.type) {
        case Type::TILE_HIGHLIGHT: {
            if (item.pos.empty()) return reject("No valid tiles passed: ");
            liftedTiles.insert(liftedTiles.end(), item.pos.begin(), item.pos.end());
            later([this, positions = item.pos] {
                Board* target = game && game->board ? game->board.Get() : nullptr;
                if (!target) return;
                for (const Int2& at : positions)
                    if (BoardTile* tile = target->GetTile(Tile{at.x, at.y})) tile->SetLayer(_tutorialLayer);
            });
            accept(true);
            break;
        }
        case Type::STORAGE_HIGHLIGHT: {
            if (item.value < 0 || item.value >= slots) return reject("Invalid storage Id");
            liftedSlots.push_back(item.value);
            later([this, slot = item.value] {
                if (!game || slot >= int(game->storage.size())) return;
                if (Storage* storage = game->storage[slot].Get()) storage->SetLayer(_tutorialLayer);
            });
            if (!item.pos.empty() && board) forceDropTarget = board->GetTile(Tile{item.pos[0].x, item.pos[0].y});
            accept(true);
            break;
        }
        case Type::ARROW: {
            if (item.pos.size() < 2) return reject("Invalid positions passed: ");
            later([this, view, from = position(0), to = position(1)] {
                if (auto* arrow = Pooler::Spawn<TutorialArrow>(view))
                    tutorialItems.push_back(&arrow->Init(from, to, ARROW_DELAY));
            });
            accept(true);
            break;
        }
        case Type::NARRATION: {
            if (item.pos.empty()) return reject("No valid tiles passed: ");
            std::function<void()> click;
            if (item.modalType != ContentNode::ModalType::NONE) {
                click = [self = engine::Ref<TutorialManager>(this)] {
                    if (self) self->CloseTutorial();
                };
                shadeClickable = true;
            }
            L10n line{item.textId, item.text};
            L10n button = item.button ? L10n{item.button->textId, item.button->text} : L10n{};
            later([this, view, line, button, at = position(0), mood = item.content, click] {
                if (auto* narrator = Pooler::Spawn<TutorialNarrator>(view)) {
                    tutorialItems.push_back(&narrator->Init(line, button, at, mood, click, false));
                    PlaceNarrator(*narrator);
                }
            });
            accept(true);
            break;
        }
        case Type::TAP_DISABLE:
            allowTap = false;
            accept(false);
            break;
        case Type::TAP: {
            if (item.pos.empty()) return reject("Invalid positions passed: ");
            const glm::vec2 anchor = item.pos.size() == 1 ? glm::vec2(0.5f) : position(1) * TAP_ANCHOR_SCALE;
            const float rotation = item.pos.size() >= 3 ? float(item.pos[2].x) : 0;
            later([this, view, at = position(0), anchor, rotation, delay = item.delay] {
                auto* tap = Pooler::Spawn<TutorialTap>(view);
                if (!tap) return;
                // A ring that the step aims at the board stands on the lifted cell it points at.
                const glm::vec2 origin = ViewPoint(anchor);
                const glm::vec2 aimed = OnLiftedCell(origin + at, nullptr).value_or(origin + at);
                tutorialItems.push_back(&tap->Init(aimed - origin, anchor, rotation, delay));
            });
            accept(true);
            break;
        }
        case Type::RECEIPE: {
            pass.keepReceipe = true;
            if (receipe && receipe->ChainId() == item.content) return;
            if (item.pos.empty()) return reject("Invalid positions passed: ");
            later([this, chain = item.content, at = position(0)] {
                if (receipe) std::exchange(receipe, nullptr)->Destroy();
                if (auto* strip = Pooler::Spawn<TutorialReceipe>(receipeHolder ? &receipeHolder->GetNode() : nullptr)) {
                    receipe = &strip->Init(chain, at);
                    // Its width is known once its sections are laid out; it is placed over the board later in the
                    // frame.
                    engine::layout::Rebuild(strip->GetNode());
                    receipeBoardPlace = {};
                }
            });
            break;
        }
        case Type::HAND: {
            if (item.pos.empty()) return reject("Invalid position passed: ");
            if (item.value < 0 || item.value >= slots) return reject("Invalid storage Id");
            const Storage* slot = scene->storage[item.value].Get();
            const glm::vec3 start = slot ? BoardToView(slot->GetNode().Position()) : glm::vec3(0);
            later([this, view, start, to = position(0), held = scene->storage[item.value]] {
                auto* hand = Pooler::Spawn<TutorialHand>(view);
                if (!hand) return;
                // The hand drags to the cell that the piece must go to, where the board stands on this screen.
                const glm::vec2 middle = ViewPoint(glm::vec2(0.5f));
                const glm::vec2 aimed = OnLiftedCell(middle + to, forceDropTarget.Get()).value_or(middle + to);
                tutorialItems.push_back(&hand->Init(start, aimed - middle, HAND_DELAY));
                // The hand carries what the slot holds, so the player sees which piece goes where.
                const Piece* piece = held ? held->piece.Get() : nullptr;
                const TAddition* carried = piece && piece->HasTiles() ? piece->Tiles().front()->Addition() : nullptr;
                hand->Carry(carried ? BoardPicture(carried->animation.GetSprite(), false) : nullptr);
            });
            accept(true);
            break;
        }
    }
}

glm::vec3 TutorialManager::BoardToView(glm::vec3 world) {
    const std::optional<glm::vec2> local = BoardToViewLocal(world);
    if (!local) return world;
    return tutorialView->GetNode().TransformPoint(glm::vec3(*local, 0));
}

std::optional<glm::vec2> TutorialManager::BoardToViewLocal(glm::vec3 world) {
    return tutorialView ? BoardToLocal(world, *tutorialView) : std::nullopt;
}

std::optional<glm::vec2> TutorialManager::BoardToLocal(glm::vec3 world, const engine::RectTransform& space) {
    // The tutorial camera is placed over the board's own only as a step first shows, after its items are built.
    FollowWorldCamera();
    const engine::Camera* camera = tutorialCamera ? tutorialCamera.Get() : (game ? game->cameraWorld.Get() : nullptr);
    if (!camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    glm::vec2 local{0};
    space.ScreenPointToLocal(glm::vec2(screen), local);
    return local;
}

glm::vec2 TutorialManager::ViewPoint(glm::vec2 anchor) const {
    if (!tutorialView) return glm::vec2(0);
    const engine::UiRect area = tutorialView->Rect();
    return {area.x + anchor.x * area.width, area.y + anchor.y * area.height};
}

void TutorialManager::Cover(Extent& extent, const engine::Node& node, const engine::RectTransform& space) {
    const engine::RectTransform* rect = engine::RectTransform::Of(node);
    if (!rect) return;
    for (const glm::vec3& corner : rect->WorldCorners())
        if (const std::optional<glm::vec2> at = BoardToLocal(corner, space)) {
            extent.low = glm::min(extent.low, *at);
            extent.high = glm::max(extent.high, *at);
        }
}

std::optional<glm::vec2> TutorialManager::OnLiftedCell(glm::vec2 aimed, const BoardTile* preferred) {
    const Board* board = game && game->board ? game->board.Get() : nullptr;
    if (!board || !tutorialView) return std::nullopt;
    // The level places an item in the view's units as the board stands on a phone's screen; a screen of another
    // shape, or a level that keeps room for a recipe strip, draws the board larger or smaller and elsewhere. An
    // item aimed within the board therefore goes to the middle of the lifted cell nearest to where it was aimed.
    std::vector<const BoardTile*> candidates{preferred};
    if (!preferred) {
        candidates.clear();
        for (const Int2& at : liftedTiles)
            if (const BoardTile* tile = board->GetTile(Tile{at.x, at.y})) candidates.push_back(tile);
    }
    Extent cells;
    for (const BoardTile* tile : board->Tiles())
        if (tile) Cover(cells, tile->GetNode(), *tutorialView);
    if (cells.Empty() || !cells.Contains(aimed)) return std::nullopt;
    std::optional<glm::vec2> nearest;
    for (const BoardTile* tile : candidates)
        if (const std::optional<glm::vec2> middle = BoardToViewLocal(tile->WorldPosition()))
            if (!nearest || glm::distance(*middle, aimed) < glm::distance(*nearest, aimed)) nearest = middle;
    return nearest;
}

void TutorialManager::PlaceReceipe() {
    engine::RectTransform* holder = receipeHolder.Get();
    const engine::Node* parent = holder ? holder->GetNode().Parent() : nullptr;
    const engine::RectTransform* space = parent ? engine::RectTransform::Of(*parent) : nullptr;
    const Board* board = game && game->board ? game->board.Get() : nullptr;
    if (!space || !board) return;
    Extent cells;
    for (const BoardTile* tile : board->Tiles())
        if (tile) Cover(cells, tile->GetNode(), *space);
    if (cells.Empty()) return;
    // The strip stands on the board's top row, in the room that the level keeps above the board, over the board's
    // middle; on a level that shows the menu it keeps to the right of the menu's column, which folds out over that
    // room, and a strip too wide for what is left is drawn smaller.
    const engine::UiRect area = space->Rect();
    float left = area.x;
    if (const engine::RectTransform* menu = game->header ? game->header->MenuColumn() : nullptr)
        if (const engine::Canvas* canvas = engine::Canvas::RootOf(menu->GetNode()))
            for (const glm::vec3& corner : menu->WorldCorners()) {
                glm::vec2 local{0};
                if (space->ScreenPointToLocal(canvas->WorldToScreen(corner), local)) left = std::max(left, local.x);
            }
    const float right = area.x + area.width;
    const float width = receipe ? receipe->Width() : 0;
    const float scale = width > right - left ? (right - left) / width : 1.0f;
    const float half = width * scale / 2;
    const float middle = std::clamp((cells.low.x + cells.high.x) / 2, left + half, std::max(left + half, right - half));
    const glm::vec2 low{middle - half - area.x, cells.high.y - area.y};
    const glm::vec2 high{middle + half - right, cells.high.y + TutorialReceipe::ROOM - (area.y + area.height)};
    holder->SetOffsetMin(low);
    holder->SetOffsetMax(high);
    if (receipe) receipe->GetNode().SetLocalScale(glm::vec3(scale, scale, 1));
}

void TutorialManager::LateUpdate() {
    // The board is laid out again when the screen changes its size; the strip follows it.
    const engine::Node* board = receipe && game && game->board ? &game->board->GetNode() : nullptr;
    if (!board) return;
    const glm::vec4 place{board->LocalPosition().x, board->LocalPosition().y, board->LocalScale().x, 0};
    if (place == receipeBoardPlace) return;
    receipeBoardPlace = place;
    PlaceReceipe();
}

void TutorialManager::PlaceNarrator(TutorialNarrator& narrator) {
    const Board* board = game && game->board ? game->board.Get() : nullptr;
    engine::RectTransform* panel = engine::RectTransform::Of(narrator.GetNode());
    if (!board || !panel || !tutorialView) return;
    // What the cells and slots cover in the view; the panel spans the view's width, so only heights matter.
    const auto cover = [this](Extent& extent, const engine::Node& node) { Cover(extent, node, *tutorialView); };
    Extent cells, lifted, tray;
    for (const BoardTile* tile : board->Tiles())
        if (tile) cover(cells, tile->GetNode());
    for (const Int2& at : liftedTiles)
        if (const BoardTile* tile = board->GetTile(Tile{at.x, at.y})) cover(lifted, tile->GetNode());
    for (const int slot : liftedSlots)
        if (slot < int(game->storage.size()))
            if (const Storage* storage = game->storage[slot].Get()) cover(lifted, storage->GetNode());
    if (game->storagePanel) cover(tray, *game->storagePanel);
    if (cells.Empty()) return;
    // The panel's rectangle, in the same units: its anchors are the view's middle. Its speech bubble is what shows
    // of it; the rest is a margin that may lie over other things.
    const engine::UiRect area = tutorialView->Rect();
    const float middle = area.y + area.height * 0.5f;
    const float half = panel->Size().y * 0.5f;
    const engine::Node* bubbleNode = narrator.GetNode().FindChild("Panel");
    const engine::RectTransform* bubble = bubbleNode ? engine::RectTransform::Of(*bubbleNode) : nullptr;
    const float inset = bubble ? std::max(0.0f, half - bubble->Size().y * 0.5f) : 0;
    const float placed = middle + panel->AnchoredPosition().y;
    const auto place = [&](float centre) {
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, centre - middle});
    };

    // Orrin speaks beside the board rather than over it: in the room above its top row, or in the room between its
    // bottom row and the tray, the side the step puts him on first. The room above ends at the header and at what
    // hangs below it.
    const float top = area.y + area.height;
    const std::optional<Extent> header = HeaderSpan();
    const float barBottom = header ? header->low.y : top;
    const float barHeight = header ? header->high.y - header->low.y : 0;
    float roomTop = barBottom;
    // The hanging parts are measured in the bar's own units, from its top down.
    const engine::RectTransform* bar = game->header ? engine::RectTransform::Of(game->header->GetNode()) : nullptr;
    if (const LevelData* level = game->model ? game->model->Level() : nullptr)
        if (header && bar && bar->Size().y > 0 && level->definition)
            for (const engine::UiRect& part : game->header->HangingParts(*level->definition))
                roomTop = std::min(roomTop, header->high.y + part.y * barHeight / bar->Size().y);
    const float roomBottom = tray.Empty() ? area.y : tray.high.y;
    const float shown = 2 * (half - inset);
    std::vector<std::pair<float, float>> rooms{{cells.high.y, roomTop}, {roomBottom, cells.low.y}};
    if (placed < middle) std::swap(rooms[0], rooms[1]);
    for (const auto& [low, high] : rooms)
        if (high - low >= shown) return place((low + high) * 0.5f);
    // Where neither room holds the bubble, it stands on the top row and reaches up over the header's empty lower
    // edge, unless something hangs below the header there.
    if (roomTop >= barBottom && cells.high.y + shown <= barBottom + barHeight * HEADER_REACH)
        return place(cells.high.y + half - inset);

    // Otherwise it stays over the board where the step put it, unless it would stand between or over what the step
    // lifts: then at the top of the screen, over the header, which a step never lifts. Where even that would hide
    // what the step lifts, the panel stays where the step put it.
    if (lifted.Empty() || placed - half >= lifted.high.y || placed + half <= lifted.low.y) return;
    if (lifted.high.y + 2 * half <= top) place(top - half);
}

std::optional<TutorialManager::Extent> TutorialManager::HeaderSpan() const {
    const engine::Node* header = game && game->header ? &game->header->GetNode() : nullptr;
    const engine::RectTransform* rect = header ? engine::RectTransform::Of(*header) : nullptr;
    const engine::Canvas* canvas = header ? engine::Canvas::RootOf(*header) : nullptr;
    if (!rect || !canvas || !tutorialView) return std::nullopt;
    Extent span;
    for (const glm::vec3& corner : rect->WorldCorners()) {
        glm::vec2 local{0};
        if (!tutorialView->ScreenPointToLocal(canvas->WorldToScreen(corner), local)) continue;
        span.low = glm::min(span.low, local);
        span.high = glm::max(span.high, local);
    }
    if (span.Empty()) return std::nullopt;
    return span;
}

void TutorialManager::UpdateShade(TutorialStates before, const Pass& pass) {
    engine::Image* dim = shade.Get();
    const bool active = pass.state == TutorialStates::ACTIVE;
    const auto takeTaps = [this, dim] {
        if (dim) dim->SetRaycastTarget(shadeClickable);
    };
    const auto switchOff = [this] {
        if (tutorialView) tutorialView->GetNode().SetActive(false);
        if (tutorialCamera) tutorialCamera->GetNode().SetActive(false);
    };
    if (before != pass.state) {
        shadeTween.Kill();
        shadeSequence.Kill();
        shadeClosing = false;
        if (!active) {
            if (!dim) return switchOff();
            shadeClosing = true;
            shadeTween = engine::Tween::Fade(*dim, 0, SHADE_FADE_SECONDS).OnComplete([this, dim, switchOff] {
                shadeClosing = false;
                switchOff();
                dim->GetNode().SetActive(false);
                dim->SetRaycastTarget(false);
            });
            return;
        }
        if (tutorialView) tutorialView->GetNode().SetActive(true);
        if (tutorialCamera) tutorialCamera->GetNode().SetActive(true);
        FollowWorldCamera();
        if (pass.shadeWanted && dim) {
            dim->GetNode().SetActive(true);
            shadeTween = engine::Tween::Fade(*dim, shadeOpacity, SHADE_FADE_SECONDS).Delay(pass.minDelay);
            takeTaps();
        }
        return;
    }
    if (!dim) return;
    if (active && pass.minDelay > SHADE_REFRESH_DELAY) {
        if (!pass.shadeWanted) return;
        shadeTween.Kill();
        shadeSequence.Kill();
        shadeSequence = engine::Tween::MakeSequence(*dim);
        shadeSequence.Append(engine::Tween::Fade(*dim, 0, SHADE_FADE_SECONDS))
            .AppendInterval(pass.minDelay - SHADE_FADE_SECONDS)
            .Append(engine::Tween::Fade(*dim, shadeOpacity, SHADE_FADE_SECONDS))
            .AppendCallback(takeTaps);
        return;
    }
    if (pass.shadeWanted) return;
    dim->SetRaycastTarget(false);
    // A step that has just ended is already fading out, and switches the view, its camera and the shade off at
    // the end: that must not be lost to a second pass that shows nothing either.
    if (shadeClosing && shadeTween.IsActive()) return;
    shadeTween.Kill();
    shadeSequence.Kill();
    shadeTween = engine::Tween::Fade(*dim, 0, SHADE_FADE_SECONDS);
}

void TutorialManager::FollowWorldCamera() {
    engine::Camera* lifted = tutorialCamera.Get();
    const engine::Camera* world = game ? game->cameraWorld.Get() : nullptr;
    if (!lifted || !world || lifted == world) return;
    lifted->GetNode().SetPosition(world->GetNode().Position());
    lifted->GetNode().SetRotation(world->GetNode().Rotation());
    lifted->SetProjection(world->Projection());
    lifted->SetFieldOfView(world->FieldOfView());
    lifted->SetOrthographicSize(world->OrthographicSize());
    lifted->SetNearPlane(world->NearPlane());
    lifted->SetFarPlane(world->FarPlane());
}

} // namespace brindlemoor
