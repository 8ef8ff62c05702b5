/*
 * Runs one cell of the board: its current state, the transition to the next one, and the items,
 * icons, bar, treasure and effects attached to it. Transit looks up a transition, TransitInternal
 * stores the target in transitionToState and starts the animation, and OnTransitionCompleted
 * applies the target and tries the AUTO transition, so a chain runs until no transition is found.
 * A cell with a transition under way turns new ones away. Cells are pooled, so Init and Destroy
 * must between them clear whatever a level left behind.
 */
#include "board/tiles/BoardTile.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/BoardSounds.h"
#include "board/effects/BoardTileEffect.h"
#include "board/effects/ComboEmitter.h"
#include "board/effects/PipetteEffect.h"
#include "board/items/BoardRewardIcon.h"
#include "board/items/BoardTileBarCircle.h"
#include "board/items/BoardTileIcon.h"
#include "board/items/BoardTileItem.h"
#include "board/items/BoardTreasure.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/GoalItem.h"
#include "levels/play/LevelData.h"
#include "presentation/hud/GameHeader.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::ListPool;
using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;
using Harrowfen::Utils::Hex::TileLayout;

constexpr float HIGHLIGHT_EVEN = 0.1f;
constexpr float HIGHLIGHT_ODD = 0.18f;
constexpr float ICONS_DELAY = 0.4f;
constexpr float TREASURE_EFFECT_DELAY = 1.2f;
constexpr float FINAL_FIRST_WAIT = 0.05f;
constexpr float FINAL_COIN_WAIT = 0.5f;
constexpr float TRANSFER_EXTRA_SCALE = -0.5f;
// An index into game->storage, so a transfer needs at least three slots.
constexpr std::size_t TRANSFER_SLOT = 2;

engine::Color Grey(float level) {
    return {level, level, level, 1};
}

} // namespace

void BoardTileDecor::Describe(engine::Description<BoardTileDecor>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}
ENGINE_REGISTER(BoardTileDecor);

BoardTileDecor* BoardTileDecor::Init(int layer) {
    Utilities::SetLayer(this, layer, true);
    return this;
}

void BoardTile::Describe(engine::Description<BoardTile>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("background", &BoardTile::background);
    type.Field("highlight", &BoardTile::highlight);
    type.Field("refusal", &BoardTile::refusal);
    type.Field("holderState", &BoardTile::holderState);
    type.Field("holderTrans", &BoardTile::holderTrans);
    type.Field("iconsHolder", &BoardTile::iconsHolder);
}
ENGINE_REGISTER(BoardTile);

BoardTile::BoardTile() = default;
BoardTile::~BoardTile() = default;

// Makes a pooled cell ready for a new level. The order matters: board and tile come before
// UpdateTileSize, which does nothing without a board, and baseSprite comes before SetState, which
// paints it. Without rules the cell ends up with a null state.
BoardTile* BoardTile::Init(Board& owner, Tile hex) {
    engine::Tween::KillTarget(GetNode());
    GetNode().SetLocalScale(glm::vec3(1));
    poolables = {};
    layer = engine::Layers::DEFAULT;
    guiLayer = engine::Layers::GUI;
    Utilities::SetLayer(this, layer, true);
    waitingForTransition = false;
    GetNode().SetName(fmt::format("BoardTile ({},{})", hex.x, hex.y));

    board = &owner;
    tile = hex;
    baseSprite = owner.GetBackgroundSprite(hex);
    if (background) {
        background->SetSprite(baseSprite);
        background->GetNode().SetActive(true);
    }
    // Gives a checkerboard: (2,4) has the even sum 6 and gets 0.1, while (2,3) has the odd sum 5
    // and gets 0.18.
    highlightColor = Grey((hex.x + hex.y) % 2 == 0 ? HIGHLIGHT_EVEN : HIGHLIGHT_ODD);
    // Has to follow the background set-up, because SetHighlight returns early when the background
    // has no sprite or is inactive.
    SetHighlight(false);

    stateData = {};
    stateData.hash = hex.GetHash();
    // A cell reused from the pool must not keep the move of its last level, or it would skip its turns.
    lastMoveId = -1;
    awardCoinOnExplosion = false;
    _lastState = nullptr;
    state = nullptr;
    transitionToState = nullptr;

    UpdateTileSize();
    const GameData* rules = owner.Rules();
    SetState(rules ? rules->GetState(TState::GRASS) : nullptr, 0);
    return this;
}

void BoardTile::UpdateTileSize() {
    if (!board) return;
    GetNode().SetLocalScale(glm::vec3(1));
    const glm::vec2 at = TileLayout::TileToPixel(board->Layout(), tile);
    if (auto* rect = rectTransform()) {
        rect->SetSizeDelta(board->Layout().size);
        rect->SetAnchoredPosition(at);
    } else {
        GetNode().SetLocalPosition({at, 0});
    }
    // Items lean towards the camera about the horizontal axis only.
    _rotation = glm::quat(1, 0, 0, 0);
    const Game* game = board->GetGame();
    if (const engine::Camera* camera = game ? game->cameraWorld.Get() : nullptr; camera && holderState) {
        glm::vec3 along = holderState->Position() - camera->GetNode().Position();
        along.x = 0;
        // With no horizontal-axis direction left there is nothing to normalize, and _rotation
        // stays at identity.
        if (glm::dot(along, along) > 0) {
            const glm::quat world = glm::quatLookAtLH(glm::normalize(along), glm::vec3(0, 1, 0));
            const engine::Node* parent = GetNode().Parent();
            // Expressed in the space of this node's parent, and then shared by iconsHolder,
            // holderState and holderTrans.
            _rotation = (parent ? glm::inverse(parent->Rotation()) : glm::quat(1, 0, 0, 0)) * world;
        }
    }
    if (iconsHolder) iconsHolder->SetLocalRotation(_rotation);
    // During Init the state is still null here, so the holder gets identity; ApplyState turns it
    // again once the state is known.
    ApplyRotation(holderState.Get(), state && state->animation.isUI);
    ApplyRotation(holderTrans.Get(), true);
}

void BoardTile::ApplyRotation(engine::Node* holder, bool faceCamera) {
    if (holder) holder->SetLocalRotation(faceCamera ? _rotation : glm::quat(1, 0, 0, 0));
}

void BoardTile::SetNeighbours(std::vector<BoardTile*> list) {
    neighbours = std::move(list);
}

void BoardTile::SetLayer(int value) {
    if (value == layer) return;
    layer = value;
    Utilities::SetLayer(this, layer, true);
}

// On a cell without a visible background the call changes nothing, not even the two overlays. When
// refusing, the refusal overlay replaces the highlight; a cell that has no refusal overlay falls
// back to the ordinary highlight. Black as the added colour leaves the background as it is.
void BoardTile::SetHighlight(bool value, bool refusing) {
    if (!background || !background->GetSprite() || !background->GetNode().ActiveInHierarchy()) return;
    background->SetAddColor(value ? highlightColor : engine::Color::Black());
    const bool refused = value && refusing && refusal;
    if (highlight) highlight->GetNode().SetActive(value && !refused);
    if (refusal) refusal->GetNode().SetActive(refused);
}

// States

void BoardTile::SetState(const TState* newState, float delay) {
    // The sound plays at the time of the call, even when the state itself is delayed.
    if (newState && !newState->sound.empty()) BoardSounds::PlaySoundByName(newState->sound, WorldPosition());
    // Drops a state still waiting for its delay, which would otherwise overwrite the one set now.
    StopRoutine(stateRoutine);
    // An inactive cell does not wait: the state is applied at once whatever the delay.
    if (delay > 0 && IsActiveAndEnabled())
        stateRoutine = StartRoutine(ApplyStateLater(newState, delay));
    else
        ApplyState(newState);
}

engine::Routine BoardTile::ApplyStateLater(const TState* newState, float delay) {
    co_await engine::Seconds{delay};
    ApplyState(newState);
}

// Swaps the state, then clears the items of the old state and of the transition and builds the new
// ones. It leaves stateRepeats alone, so callers such as TransitInternal and SetStateData set the
// count beforehand for UpdateBar to show.
void BoardTile::ApplyState(const TState* newState) {
    _lastState = state;
    const TState* previous = state;
    state = newState;
    stateData.lastStateId = previous ? previous->id : std::string();
    stateData.stateId = newState ? newState->id : std::string();

    DespawnStateItem();
    // Must be read before ReleaseTransItem lets the item go. The new state item receives it as its
    // show delay and so knows how long the transition item takes.
    const float showDelay = transItem ? transItem->GetTransitionDuration() : 0;
    ReleaseTransItem();
    DespawnDecor();

    // A null state leaves the cell without item, decor or icons; the background and the bar are
    // not touched.
    if (!newState) {
        RemoveIcons();
        return;
    }
    ApplyRotation(holderState.Get(), newState->animation.isUI);
    if (background) {
        // Hiding the background of a BLANK cell also switches off highlighting, since SetHighlight
        // tests for an active background.
        background->GetNode().SetActive(newState->id != TState::BLANK);
        // An override lasts only as long as its state; baseSprite is kept apart so that the next
        // state can bring it back.
        background->SetSprite(newState->baseOverride.empty() ? baseSprite : BoardPicture(newState->baseOverride));
    }
    UpdateBar();

    const TAnimation& animation = newState->animation;
    // GRASS and BLANK get no item here even if they name a template, but the decor below is still
    // made for them.
    if (newState->id != TState::GRASS && newState->id != TState::BLANK && !animation.template_.empty()) {
        auto* item = Pooler::Spawn<BoardTileItem>(animation.template_, holderState.Get());
        if (item) {
            stateItem = item;
            item->GetNode().SetLocalPosition(glm::vec3(0));
            item->Init(this, animation, showDelay, {}, layer);
        } else {
            engine::LogWarning("Cannot spawn state animation prefab: {}", newState->id);
        }
    }
    if (!animation.decor.empty())
        if (auto* decor = Pooler::Spawn<BoardTileDecor>(animation.decor, holderState.Get())) {
            stateDecor = decor;
            decor->Init(layer);
        }
}

// Shows the repeat count of a state that asks for a bar and has a repeat transition, and removes
// the bar otherwise. An existing bar is reused and set up again for the new transition.
void BoardTile::UpdateBar() {
    const LevelData* level = board ? board->Level() : nullptr;
    const TTransition* repeat =
        state && level && state->showStateRepeatBar ? state->GetRepeatTransition(*this, *level->definition) : nullptr;
    if (!repeat) {
        Pooler::DestroyPoolable(bar);
        return;
    }
    if (!bar)
        if (auto* made = Pooler::Spawn<BoardTileBarCircle>(iconsHolder.Get())) bar = made;
    if (bar) {
        bar->Init(*this, *repeat, layer);
        bar->SetValue(stateData.stateRepeats);
    }
}

// Takes over only the state id and the repeat count. The count goes in before ApplyState, which
// reads it for the bar. An empty id leaves the cell's present state standing, and no state sound
// is played because SetState is bypassed.
void BoardTile::SetStateData(const BoardTileStateData& data) {
    stateData.stateId.clear();
    stateData.stateRepeats = data.stateRepeats;
    const GameData* rules = board ? board->Rules() : nullptr;
    if (!data.stateId.empty() && rules) ApplyState(rules->GetState(data.stateId));
}

void BoardTile::DespawnStateItem() {
    Pooler::DestroyPoolable(stateItem);
}

void BoardTile::ReleaseTransItem() {
    Pooler::RemovePoolable(transItem);
}

void BoardTile::DespawnDecor() {
    Pooler::DestroyPoolable(stateDecor);
}

void BoardTile::RemoveIcons() {
    // Stopped before the list is emptied, as a routine still waiting for its delay would add icons
    // again afterwards.
    StopRoutine(iconsRoutine);
    for (auto& icon : icons)
        if (icon) icon->Destroy();
    icons.clear();
}

// Transitions

void BoardTile::ReportCompleted() {
    if (board) board->TileTransitionCompleted(this);
}

// Starts the transition that an addition causes and gives the target state, or null if none
// starts. With no usable addition, no state or a transition already under way, the board is told
// at once, so a caller counting on that report still gets it.
const TState* BoardTile::Transit(std::string_view additionId, bool executeBombs, float showDelay) {
    if (transitionToState || !state || additionId.empty() || additionId == TAddition::NONE) {
        ReportCompleted();
        return nullptr;
    }
    // No report here: AddDelayedTransit clears the flag and calls Transit again later, and that
    // call starts a transition or reports.
    if (waitingForTransition) return nullptr;
    // Recorded ahead of the lookup, which is handed the whole cell.
    stateData.droppedAdditionId = std::string(additionId);
    // Remembered for OnTransitionCompleted, which repeats the pipette on the state just reached.
    stateData.pipetteUsed = additionId == TAddition::PIPETTE;
    const LevelData* level = board ? board->Level() : nullptr;
    const TTransition* transition = level ? state->GetTransition(additionId, *this, *level->definition) : nullptr;
    return TransitInternal(transition, executeBombs, showDelay);
}

const TState* BoardTile::Transit(const TAddition* addition, bool executeBombs, float showDelay) {
    if (!addition) {
        ReportCompleted();
        return nullptr;
    }
    return Transit(std::string_view(addition->id), executeBombs, showDelay);
}

// Runs a transition the caller has already chosen. Clearing pipetteUsed and the dropped addition
// keeps an earlier drop from steering what happens when this one completes.
const TState* BoardTile::Transit(const TTransition* transition, bool executeBombs, float showDelay) {
    if (!transition) {
        ReportCompleted();
        return nullptr;
    }
    stateData.pipetteUsed = false;
    stateData.droppedAdditionId.clear();
    return TransitInternal(transition, executeBombs, showDelay);
}

// The common path of all transitions: it fixes the target, counts the repeat, shows the animation
// and leaves the rest to OnTransitionCompleted. A null transition is accepted and reported as
// completed, which is how a chain ends once the AUTO lookup finds nothing.
const TState* BoardTile::TransitInternal(const TTransition* transition, bool executeBombs, float showDelay) {
    waitingForTransition = false;
    if (transitionToState || !transition || !state) {
        ReportCompleted();
        return nullptr;
    }
    if (!transition->sound.empty()) BoardSounds::PlaySoundByName(transition->sound, WorldPosition());

    if (GameModel* model = board ? board->LevelModel() : nullptr) {
        // Counted by the state being left, so a transition back to the same state counts too.
        if (state->id == TState::FIRECRACKER) ++model->firecrackersUsed;
        if (state->id == TState::BOMB) ++model->bombsUsed;
        if (state->id == TState::KEG) ++model->kegsUsed;
    }

    const GameData* rules = board ? board->Rules() : nullptr;
    // The current state stands in as the target for SELF, and also when the rules do not know the
    // target id.
    const TState* target = state;
    if (transition->targetStateId != TTransition::SELF && rules)
        if (const TState* found = rules->GetState(transition->targetStateId)) target = found;
    transitionToState = target;
    // A state repeated twice goes from 2 to 3 on another transition to itself; any other target
    // starts again at 0.
    if (target == state)
        ++stateData.stateRepeats;
    else
        stateData.stateRepeats = 0;

    // With keepStateAnimation the old item stays visible during the transition, until ApplyState
    // removes it.
    if (!transition->keepStateAnimation) {
        DespawnStateItem();
        DespawnDecor();
    }
    // Icons of the target state are prepared while the transition still runs. A time factor of 0.5
    // shortens the wait from 0.4 s to 0.2 s.
    ShowTileIcons(target, ICONS_DELAY * (board ? board->TimeFactor() : 1), true);

    const TAnimation* animation = transition->animation ? &*transition->animation : nullptr;
    BoardTileItem* item = nullptr;
    if (animation && !animation->template_.empty()) {
        item = Pooler::Spawn<BoardTileItem>(animation->template_, holderTrans.Get());
        if (!item) engine::LogWarning("Cannot spawn transition animation prefab: {}", animation->template_);
    }
    if (item) {
        transItem = item;
        item->GetNode().SetLocalPosition(glm::vec3(0));
        ApplyRotation(holderTrans.Get(), animation->isUI);
        // The callback runs later, so it holds a Ref and tests it instead of trusting a bare
        // pointer to the cell. The transition is captured as a plain pointer, so the rules that
        // own it have to outlive the animation.
        engine::Ref<BoardTile> self(this);
        item->Init(
            this, *animation, showDelay,
            [self, transition, executeBombs] {
                if (BoardTile* cell = self.Get()) cell->OnTransitionCompleted(transition, executeBombs);
            },
            layer);
    } else {
        // A transition without an item, or whose item cannot be made, completes on the next frame.
        StartRoutine(CompleteNextFrame(transition, executeBombs));
    }
    if (bar) bar->AnimateValue(stateData.stateRepeats);
    // SpawnRewardCoin clears the flag, so only the first transition after FinalRoutine sets it
    // pays the coin.
    if (awardCoinOnExplosion) SpawnRewardCoin();
    return transitionToState;
}

// Waiting a frame lets TransitInternal return its target first, and keeps a chain of transitions
// without items from nesting inside one call.
engine::Routine BoardTile::CompleteNextFrame(const TTransition* transition, bool executeBombs) {
    co_await engine::NextFrame{};
    OnTransitionCompleted(transition, executeBombs);
}

void BoardTile::OnTransitionCompleted(const TTransition* transition, bool executeBombs) {
    // Nothing is under way. Destroy clears transitionToState, so a callback that arrives
    // afterwards stops here.
    if (!transitionToState) return;
    const TState* reached = transitionToState;
    if (transition) {
        // Effects run while transitionToState is still set, so a Transit they start on this same
        // cell is turned away. It has to be cleared before the AUTO step below, which would be
        // refused for the same reason.
        ExecuteEffects(transition->effects, false);
        transitionToState = nullptr;
        SetState(reached, 0);
        const Game* game = board ? board->GetGame() : nullptr;
        if (game && game->header && !transition->rewards.empty())
            game->header->AddRewards(RewardPoint(), transition->rewards, 0);
    } else {
        transitionToState = nullptr;
        SetState(reached, 0);
    }
    (void)executeBombs;

    // A pipette goes on working: as long as the state just reached has a PIPETTE transition, that
    // one runs next and AUTO is put off. The return keeps the pipette effect alive for the next
    // round.
    const LevelData* level = board ? board->Level() : nullptr;
    const TTransition* pipette = stateData.pipetteUsed && state && level
                                     ? state->GetTransition(TAddition::PIPETTE, *this, *level->definition)
                                     : nullptr;
    if (pipette) {
        TransitInternal(pipette, true, 0);
        if (ActivePipetteEffect) ActivePipetteEffect->PlayTransitionParticle();
        return;
    }
    stateData.pipetteUsed = false;
    // Continues the chain without a drop. If there is no AUTO transition, TransitInternal tells
    // the board that this cell is done.
    Transit(TAddition::AUTO, true, 0);
    PipetteDone();
}

void BoardTile::PipetteDone() {
    Pooler::DestroyPoolable(ActivePipetteEffect);
}

void BoardTile::ShowTileIcons(const TState* targetState, float delay, bool animated) {
    // Icons still pending from an earlier state would show that state's additions.
    StopRoutine(iconsRoutine);
    // An inactive cell keeps the icons it has.
    if (IsActiveAndEnabled()) iconsRoutine = StartRoutine(IconsRoutine(targetState, delay, animated));
}

// Changes the icons from the present set to the one the target state needs. With A and B showing
// and B and C wanted, B is carried over, A is removed at once and C appears after the delay.
engine::Routine BoardTile::IconsRoutine(const TState* targetState, float delay, bool animated) {
    std::vector<engine::Ref<BoardTileIcon>> working = std::exchange(icons, {});
    std::vector<const TAddition*> added;
    const LevelData* level = board ? board->Level() : nullptr;
    const GameData* rules = board ? board->Rules() : nullptr;
    if (targetState && level && rules)
        for (const TTransition& transition : targetState->transitions) {
            // A transition counts only if its target is enabled in this level, and only its first
            // addition can give an icon.
            if (!level->IsStateEnabled(transition.targetStateId) || !transition.showAdditionIcon ||
                transition.additionIds.empty())
                continue;
            const std::string& first = transition.additionIds.front();
            // STATE_DATA is a placeholder: the addition then comes from this cell's own stateData.
            const TAddition* addition =
                first == TAddition::STATE_DATA ? stateData.GetAddition(*rules) : rules->GetAddition(first);
            if (!addition) continue;
            const auto kept = std::ranges::find_if(
                working, [&](const engine::Ref<BoardTileIcon>& icon) { return icon && icon->Addition() == addition; });
            if (kept != working.end()) {
                icons.push_back(*kept);
                // Whatever is left in working after the loop is no longer wanted and gets removed.
                working.erase(kept);
            } else if (std::ranges::find(added, addition) == added.end()) {
                added.push_back(addition);
            }
        }
    for (auto& icon : working)
        if (icon) icon->Remove();
    co_await engine::Seconds{delay};
    for (const TAddition* addition : added)
        if (auto* icon = Pooler::Spawn<BoardTileIcon>(iconsHolder.Get())) {
            icon->Init(*addition, animated, layer);
            icons.emplace_back(icon);
        }
}

// Questions

Board* BoardTile::GetBoard() const {
    return board.Get();
}

const TAddition* BoardTile::DataAddition() const {
    const GameData* rules = board ? board->Rules() : nullptr;
    return rules ? stateData.GetAddition(*rules) : nullptr;
}

bool BoardTile::IsNextToTag(std::string_view tagName) const {
    return std::ranges::any_of(neighbours, [&](const BoardTile* neighbour) {
        return neighbour && neighbour->state && neighbour->state->HasTag(tagName);
    });
}

bool BoardTile::IsRewardedState() const {
    if (!state || state->id == TState::BLANK || state->id == TState::GRASS) return false;
    const GameModel* model = board ? board->LevelModel() : nullptr;
    return model && model->IsRewardedState(state);
}

// Tests transitions only. A cell with a running effect can still start one, although IsTransition
// calls it busy.
bool BoardTile::CanTransit() const {
    return !transitionToState && state && !waitingForTransition;
}

bool BoardTile::CanDrop(const PieceTile& pieceTile) const {
    if (transitionToState || !state) return false;
    // A cell covered by a treasure stays closed once it is GRASS, because TryRemoveTreasure needs
    // all the covered cells to be GRASS at the same moment.
    if (state->id == TState::GRASS && treasureSourceTile) return false;
    const LevelData* level = board ? board->Level() : nullptr;
    const TAddition* addition = pieceTile.Addition();
    return level && addition && state->HasTransition(addition->id, *this, *level->definition, true);
}

const TState* BoardTile::GetTransitState(const TAddition* addition) {
    const LevelData* level = board ? board->Level() : nullptr;
    if (!addition || !state || !level) return nullptr;
    return GetTransitState(state->GetTransition(addition->id, *this, *level->definition));
}

// Only looks ahead and starts nothing. An id the rules do not know gives null here, whereas
// TransitInternal would stay in the current state.
const TState* BoardTile::GetTransitState(const TTransition* transition) const {
    if (!transition) return nullptr;
    if (transition->targetStateId == TTransition::SELF) return state;
    const GameData* rules = board ? board->Rules() : nullptr;
    return rules ? rules->GetState(transition->targetStateId) : nullptr;
}

bool BoardTile::IsTransition() const {
    return transitionToState || waitingForTransition || effect;
}

bool BoardTile::HasEffects() const {
    return static_cast<bool>(effect);
}

bool BoardTile::HasTreasure() const {
    return treasure || treasureSourceTile;
}

BoardTileItem* BoardTile::StateItem() const {
    return stateItem.Get();
}

BoardTileItem* BoardTile::TransItem() const {
    return transItem.Get();
}

glm::vec3 BoardTile::WorldPosition() const {
    return GetNode().Position();
}

// Half a cell up in the holder's own space, then turned into world space: a cell 100 high gives
// the local point (0, 50, 0). Without a holder the cell's node is used.
glm::vec3 BoardTile::RewardPoint() const {
    const float half = board ? board->Layout().size.y * 0.5f : 0;
    const engine::Node* holder = holderTrans ? holderTrans.Get() : &GetNode();
    return holder->TransformPoint({0, half, 0});
}

engine::Node* BoardTile::GetHolderTrans() const {
    return holderTrans.Get();
}

engine::Node* BoardTile::GetHolderState() const {
    return holderState.Get();
}

// Taps

void BoardTile::OnPointerClick(engine::PointerEvent& /*pointer*/) {
    // TODO: while the level editor is open, a tap goes to its cell editing instead.
    const LevelData* level = board ? board->Level() : nullptr;
    // Testing level also covers board, since a level can only have come from one.
    if (!transitionToState && state && level && !level->ended) board->Click(*this);
}

// Extras

void BoardTile::AddPipette(glm::vec3 piecePosition) {
    // A cell has at most one pipette effect, so the previous one goes first.
    Pooler::DestroyPoolable(ActivePipetteEffect);
    if (auto* made = Pooler::Spawn<PipetteEffect>(&GetNode())) {
        ActivePipetteEffect = made;
        made->Init(*this, piecePosition, layer);
    }
    if (Model* model = Controller::Model(); model && model->GameSave()) ++model->GameSave()->analyticsData.pipettesUsed;
}

// Makes this cell the anchor of a treasure that reaches from it by size.x and size.y: size (2,1)
// at (3,4) covers (3,4) and (4,4). All cells are checked before any is linked, so a failure, from
// a cell off the board or one already covered, changes nothing.
bool BoardTile::AddTreasure(const TTreasure& placed) {
    if (HasTreasure() || !board) return false;
    std::vector<engine::Ref<BoardTile>> covered;
    for (int dx = 0; dx < placed.size.x; ++dx)
        for (int dy = 0; dy < placed.size.y; ++dy) {
            BoardTile* cell = board->GetTile(Tile::Add(tile, Tile(dx, dy)));
            if (!cell || cell->HasTreasure()) return false;
            covered.emplace_back(cell);
        }
    // The anchor is in the list as well, so its treasureSourceTile points to itself.
    for (auto& cell : covered) cell->treasureSourceTile = this;
    treasureTiles = std::move(covered);
    if (auto* made = Pooler::Spawn<BoardTreasure>(&GetNode())) {
        treasure = made;
        made->Init(placed, *this, layer);
    }
    return true;
}

// Has an effect only on the anchor, as the other covered cells have an empty list.
void BoardTile::ClearTreasureLinks() {
    for (auto& cell : treasureTiles)
        if (cell) cell->treasureSourceTile.Reset();
    treasureTiles.clear();
}

// Opens the treasure once each cell it covers is GRASS. Only the anchor holds the treasure, so
// calling this on another covered cell does nothing.
void BoardTile::TryRemoveTreasure() {
    if (!treasure) return;
    for (const auto& cell : treasureTiles)
        if (!cell || !cell->state || cell->state->id != TState::GRASS) return;
    BoardSounds::PlayOneShot(BoardSounds::Sound::treasure, WorldPosition());
    BoardTreasure* opened = treasure.Get();
    // Let go before the removal starts, so that a second call finds no treasure and cannot pay
    // twice.
    treasure.Reset();
    opened->RemoveTreasure();
    ClearTreasureLinks();
    // Static, so that it is built once and still exists after this call has returned.
    static const TEffect TREASURE_EFFECT = [] {
        TEffect made;
        made.type = TEffect::Type::TREASURE;
        return made;
    }();
    // The board stays busy until the reward has been credited, even when the anchor carries an effect already:
    // the end of a winning last move is tested only after its treasure has paid.
    if (!AddEffect(TREASURE_EFFECT, this, TREASURE_EFFECT_DELAY, nullptr, false) && board)
        board->HoldFor(TREASURE_EFFECT_DELAY);
}

void BoardTile::EditSetTreasure(const TTreasure* placed) {
    engine::LogInfo("Set treasure: {}", placed ? placed->id : std::string());
    if (placed) {
        AddTreasure(*placed);
        return;
    }
    // Removal works from any covered cell, because the links lead back to the anchor that owns the
    // treasure.
    BoardTile* anchor = treasure ? this : treasureSourceTile.Get();
    if (!anchor) return;
    Pooler::DestroyPoolable(anchor->treasure);
    anchor->ClearTreasureLinks();
}

// Sets a state directly, without a transition, and then follows AUTO as in play. A busy cell is
// left alone. The icons are cleared first, so the new ones are all made afresh, without delay or
// animation.
void BoardTile::EditSetState(const TState* newState) {
    if (IsTransition()) return;
    const TState* old = state;
    StopRoutine(iconsRoutine);
    RemoveIcons();
    ShowTileIcons(newState, 0, false);
    SetState(newState, 0);
    // The border is rebuilt only when the cell turns into BLANK or stops being BLANK.
    const bool blankChanged =
        old && newState && old != newState && (old->id == TState::BLANK || newState->id == TState::BLANK);
    if (blankChanged && board) board->RebuildBorder();
    const LevelData* level = board ? board->Level() : nullptr;
    if (state && level) TransitInternal(state->GetTransition(TAddition::AUTO, *this, *level->definition), true, 0);
}

void BoardTile::AddComboEffect(const std::vector<BoardTile*>& sources) {
    if (sources.empty()) return;
    auto* emitter = Pooler::Spawn<ComboEmitter>(&GetNode());
    if (!emitter) return;
    engine::Ref<BoardTile> self(this);
    // The emitter belongs to this cell until it reports its end; if the cell is destroyed earlier,
    // poolables takes care of it.
    emitter->Init(*this, sources, layer, [self](ComboEmitter& done) {
        if (BoardTile* cell = self.Get()) cell->RemovePoolable(&done);
    });
    AddPoolable(emitter);
}

// Flies a coin from the cell to the header's coin goal. The flag is cleared before anything can
// return early, so a coin is not tried again when the header or the goal is absent.
void BoardTile::SpawnRewardCoin() {
    awardCoinOnExplosion = false;
    BoardSounds::PlayOneShot(BoardSounds::Sound::coins, WorldPosition());
    const Game* game = board ? board->GetGame() : nullptr;
    GameHeader* header = game ? game->header.Get() : nullptr;
    GoalItem* widget = header ? header->goalItemCoin.Get() : nullptr;
    if (!widget) return;
    // The coin becomes a child of the header, so its start has to be converted from the board's
    // view to the interface's.
    const glm::vec3 from = board->WorldToInterface(RewardPoint(), header->GetNode());
    auto* coin = Pooler::Spawn<BoardRewardIcon>("CoinRewardIcon", &header->GetNode());
    if (!coin) return;
    const glm::vec3 to = widget->GetWorldIconPosition();
    engine::Ref<BoardTile> self(this);
    engine::Ref<GoalItem> target(widget);
    // TODO: the coin picture is the game state's own coin icon once the model holds one.
    coin->Init(
        BoardPicture("ui/icon_coin"), nullptr, {from.x, from.y}, {to.x, to.y}, 0, 0, widget,
        [self, target](BoardRewardIcon& landed) {
            // The goal changes when the coin lands, not when it sets off.
            if (GoalItem* goal = target.Get()) goal->SetGoal(1);
            if (BoardTile* cell = self.Get()) cell->RemovePoolable(&landed);
        },
        guiLayer);
    AddPoolable(coin);
}

void BoardTile::TransferFromBoardToStorage(TEffect::Type type) {
    const Game* game = board ? board->GetGame() : nullptr;
    const GameData* rules = board ? board->Rules() : nullptr;
    GameHeader* header = game ? game->header.Get() : nullptr;
    if (!game || !rules || !header) return;
    // BONE picks "bone" and any other type picks "skull", so callers should pass only the two
    // types meant for a transfer.
    const TAddition* addition = rules->GetAddition(type == TEffect::Type::BONE ? "bone" : "skull");
    Storage* slot = game->storage.size() > TRANSFER_SLOT ? game->storage[TRANSFER_SLOT].Get() : nullptr;
    if (!slot) return;
    // The picture that flies: the transition item's, else the addition's own.
    std::shared_ptr<engine::Sprite> picture;
    if (BoardTileItem* item = transItem.Get())
        if (auto* renderer = item->GetNode().GetComponentInChildren<engine::SpriteRenderer>())
            picture = renderer->GetSprite();
    if (!picture && addition) picture = BoardPicture(addition->animation.GetSprite(), false);
    const engine::Node& from = transItem ? transItem->GetNode() : GetNode();
    const glm::vec3 source = board->WorldToInterface(from.Position(), header->GetNode());
    const glm::vec3 target = board->WorldToInterface(slot->GetNode().Position(), header->GetNode());
    auto* icon = Pooler::Spawn<BoardRewardIcon>("RewardIcon", &header->GetNode());
    // Without a flying icon the piece is put into the slot straight away.
    if (!icon) {
        if (slot->IsActivated()) slot->AddPiece(addition);
        return;
    }
    engine::Ref<BoardTile> self(this);
    engine::Ref<Storage> into(slot);
    icon->Init(
        picture, nullptr, {source.x, source.y}, {target.x, target.y}, TRANSFER_EXTRA_SCALE, 0, nullptr,
        [self, into, addition](BoardRewardIcon& landed) {
            if (BoardTile* cell = self.Get()) cell->RemovePoolable(&landed);
            // AddPiece first clears the slot, so a piece lying there is replaced on landing. This
            // deal does not count as a spawn.
            if (Storage* storage = into.Get()) storage->AddPiece(addition);
        },
        engine::Layers::GUI);
    AddPoolable(icon);
}

// The id is taken by value because the routine outlives the caller's string. During the wait the
// target refuses other transitions through waitingForTransition.
engine::Routine BoardTile::AddDelayedTransit(std::string additionId, float delay, engine::Ref<BoardTile> target) {
    if (BoardTile* cell = target.Get()) cell->waitingForTransition = true;
    co_await engine::Seconds{delay};
    if (BoardTile* cell = target.Get()) {
        // Cleared first, or Transit would turn this very call away.
        cell->waitingForTransition = false;
        cell->Transit(additionId, false, 0);
    }
}

void BoardTile::FinalTransitAndExplode(const TState* targetState) {
    if (!targetState || !IsActiveAndEnabled()) return;
    StartRoutine(FinalRoutine(targetState));
}

// Puts the cell into the given state, then clicks it to set it off. The coin is paid exactly once,
// either by the transition that the click starts or by the fallback at the end.
engine::Routine BoardTile::FinalRoutine(const TState* targetState) {
    SetState(targetState, 0);
    awardCoinOnExplosion = true;
    co_await engine::Seconds{FINAL_FIRST_WAIT};
    waitingForTransition = false;
    Transit(TAddition::CLICK, false, 0);
    // Still set only if the click started no transition, as TransitInternal would have paid and
    // cleared it. At a time factor of 0.5 the wait is 0.25 s.
    if (awardCoinOnExplosion) {
        co_await engine::Seconds{FINAL_COIN_WAIT * (board ? board->TimeFactor() : 1)};
        SpawnRewardCoin();
    }
}

// Forwards

void BoardTile::TriggerShake() {
    if (stateItem) stateItem->TriggerShake();
}

void BoardTile::TriggerBombWaitToExplode(bool seed) {
    if (stateItem) stateItem->TriggerBombWaitToExplode(seed);
}

void BoardTile::Flash(float duration, float colorIntensity) {
    if (stateItem) stateItem->Flash(duration, colorIntensity);
}

void BoardTile::FlashItem(float duration, float delay, float colorIntensity) {
    if (delay <= 0) {
        Flash(duration, colorIntensity);
        return;
    }
    // A delayed flash needs an active cell and is dropped otherwise.
    if (IsActiveAndEnabled()) StartRoutine(FlashLater(duration, delay, colorIntensity));
}

// The item is looked up after the wait, so the flash goes to whatever item the cell shows by then.
engine::Routine BoardTile::FlashLater(float duration, float delay, float colorIntensity) {
    co_await engine::Seconds{delay};
    Flash(duration, colorIntensity);
}

// Punches the whole cell, not just the item, but only while there is an item to show for it. A
// negative delay counts as 0.
void BoardTile::DoPunchScale(float strength, float duration, int vibrato, float elasticity, float delay) {
    if (!stateItem) return;
    engine::Tween::PunchScale(GetNode(), glm::vec3(strength), duration, vibrato, elasticity)
        .Delay(std::max(0.0f, delay));
}

// Takes the cell apart for the pool. Treasure links and transitionToState go first, so that
// neither other cells nor late callbacks act on it; routines stop before the items they use are
// given back. PoolableUI::Destroy comes last.
void BoardTile::Destroy() {
    ClearTreasureLinks();
    treasureSourceTile.Reset();
    transitionToState = nullptr;
    Pooler::DestroyPoolable(ActivePipetteEffect);
    StopAllRoutines();
    // Emptied because RemoveIcons below stops iconsRoutine once more and must not be given an
    // ended routine.
    iconsRoutine = {};
    stateRoutine = {};
    neighbours.clear();
    poolables.Destroy();
    Pooler::DestroyPoolable(treasure);
    Pooler::DestroyPoolable(bar);
    DespawnStateItem();
    DespawnDecor();
    Pooler::DestroyPoolable(transItem);
    Pooler::DestroyPoolable(effect);
    engine::Tween::KillTarget(GetNode());
    GetNode().SetLocalScale(glm::vec3(1));
    RemoveIcons();
    // Runs after the cell's own items have been given up, so that it catches only what could not
    // go back to a pool.
    DestroyStrays();
    board.Reset();
    state = nullptr;
    _lastState = nullptr;
    PoolableUI::Destroy();
}

void BoardTile::DestroyStrays() {
    // An item whose pool has gone with its world (a level of another world was loaded) cannot be given back; it
    // would come back with this cell into the next level, so it goes now.
    const auto sweep = [](engine::Node* holder) {
        if (!holder) return;
        // Counts down, as destroying a child may shorten the list: three children are visited as
        // 2, 1, 0, and with none the loop ends at once.
        for (std::size_t i = holder->ChildCount(); i-- > 0;) {
            engine::Node* child = holder->Child(i);
            const auto* item =
                dynamic_cast<const Harrowfen::Utils::IPoolable*>(child->GetComponent<Harrowfen::Utils::Poolable>());
            // Children without a Poolable component, such as plain nodes of the cell, are kept.
            if (item && !item->IsPooled()) child->Destroy();
        }
    };
    sweep(holderState.Get());
    sweep(holderTrans.Get());
    sweep(&GetNode());
}

} // namespace brindlemoor
