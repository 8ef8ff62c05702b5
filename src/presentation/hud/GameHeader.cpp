/*
 * Runs the bar at the top of a level: it slides the bar in, fills it with goal widgets and flies
 * rewards into them. Init parks the bar off screen and listens to the game's model; OnLevelLoaded
 * then returns the last level's widgets, builds new ones and subscribes to updates. AddRewards
 * credits the model at once, while the widget's count waits for the icon to land. The
 * inFinalSequence flag, set by the closing sequence or the win and cleared by the next load, stops
 * move updates and lets an opening dialog lift the bar.
 */
#include "presentation/hud/GameHeader.h"

#include <limits>
#include <optional>

#include "app/Controller.h"
#include "board/Board.h"
#include "board/items/BoardRewardIcon.h"
#include "board/pieces/ItemPipette.h"
#include "board/pieces/Storage.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/PoolableUI.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TReward.h"
#include "levels/dialogs/DialogLevelWin.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/GoalItemCoin.h"
#include "levels/play/GoalItemCollectable.h"
#include "levels/play/GoalItemSpecial.h"
#include "levels/play/LevelData.h"
#include "levels/play/MovesBannerController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/GameHeaderMenu.h"
#include "presentation/hud/HeaderUI.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;

constexpr float HIDDEN_MARGIN = 10;
constexpr float SLIDE_SECONDS = 0.7f;
// The delays stagger the entrance. The bar moves from 1.33 to 2.03 seconds, the special goal pops
// from 1.53 to 1.88, the pipette drops from 1.63 to 1.93, and the menu follows at 2.33, once the
// bar is at rest.
constexpr float SLIDE_DELAY = 1.33f;
constexpr float PIPETTE_SLIDE_SECONDS = 0.3f;
constexpr float PIPETTE_SLIDE_DELAY = 1.63f;
constexpr float PIPETTE_SHOWN_Y = -300;
constexpr float SPECIAL_POP_SECONDS = 0.35f;
constexpr float SPECIAL_POP_DELAY = 1.53f;
constexpr float MENU_DELAY = 2.33f;
/// The menu button shows from this level on; the first levels keep the screen simple.
constexpr int MENU_FIRST_LEVEL = 5;
constexpr float HIDE_GOALS_Y = 200;
constexpr float HIDE_GOALS_SECONDS = 0.33f;
constexpr float LEVEL_WIN_DELAY = 0.4f;

void SetAnchoredY(engine::Node* node, float y) {
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    glm::vec2 at = rect->AnchoredPosition();
    at.y = y;
    rect->SetAnchoredPosition(at);
}

// Each step reads the position afresh and replaces only y, so a change of x during the slide
// survives. The closures hold a Ref, which turns a step into nothing once the transform has gone.
engine::Tween SlideY(engine::Node& node, float y, float seconds) {
    auto* rect = node.GetComponent<engine::RectTransform>();
    engine::Ref<engine::RectTransform> target(rect);
    return engine::Tween::To(
        node, [target] { return target ? target->AnchoredPosition().y : 0.0f; },
        [target](float value) {
            if (!target) return;
            glm::vec2 at = target->AnchoredPosition();
            at.y = value;
            target->SetAnchoredPosition(at);
        },
        y, seconds);
}

/// The rectangle of one of the bar's parts where it rests once `moving`, the part itself or what holds it, has slid
/// to `rest`; in the bar's units from the bar's top left corner.
std::optional<engine::UiRect> RestingPlace(const engine::Node& bar, const engine::Node& moving, glm::vec2 rest,
                                           const engine::Node& part) {
    const auto* own = engine::RectTransform::Of(bar);
    const auto* slid = engine::RectTransform::Of(moving);
    const auto* rect = engine::RectTransform::Of(part);
    const engine::Node* parent = moving.Parent();
    if (!own || !slid || !rect || !parent) return std::nullopt;
    // Subtracting the transformed zero point cancels the parent's own position and leaves the
    // remaining slide as a world-space offset, with the parent's scale and rotation applied.
    const glm::vec3 slide =
        parent->TransformPoint(glm::vec3(rest - slid->AnchoredPosition(), 0)) - parent->TransformPoint(glm::vec3(0));
    // With y pointing up, the top edge is y plus height. Places below the top edge therefore come
    // out negative: a point 50 units under it has y -50.
    const glm::vec2 corner{own->Rect().x, own->Rect().y + own->Rect().height};
    // The extremes start reversed so that the first corner replaces both. Taking the minimum and
    // maximum over the corners also gives a proper box when the part is rotated or mirrored
    // relative to the bar.
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& at : rect->WorldCorners()) {
        const glm::vec2 local = glm::vec2(bar.InverseTransformPoint(at + slide)) - corner;
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    return engine::UiRect::FromMinMax(low, high);
}

bool ShowsMenu(const TLevel& level) {
    return level.id >= MENU_FIRST_LEVEL;
}

} // namespace

void GameHeader::Describe(engine::Description<GameHeader>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("movesBanner", &GameHeader::movesBanner);
    type.Field("mainHolder", &GameHeader::mainHolder);
    type.Field("goalsHolder", &GameHeader::goalsHolder);
    type.Field("specialsHolder", &GameHeader::specialsHolder);
    type.Field("pipetteHolder", &GameHeader::pipetteHolder);
    type.Field("menu", &GameHeader::menu);
    type.Field("goalItemCoin", &GameHeader::goalItemCoin);
    type.Field("SkipZone", &GameHeader::SkipZone);
    type.Field("pipetteStorage", &GameHeader::pipetteStorage);
    type.Operation("OnSkipClick", &GameHeader::OnSkipClick);
}
ENGINE_REGISTER(GameHeader);

GameHeader* GameHeader::Init(Game& owner) {
    poolables = {};
    game = &owner;
    // The bar waits above the screen until a level has loaded.
    if (auto* rect = rectTransform()) rect->SetAnchoredPosition({0, rect->Rect().height + HIDDEN_MARGIN});
    if (menu) menu->Init();
    if (movesBanner) movesBanner->Init();
    if (SkipZone) SkipZone->SetActive(false);
    if (GameModel* model = owner.model.Get()) model->OnLevelLoaded.Add(this, &GameHeader::OnLevelLoaded);
    if (DialogView* view = DialogView::Instance()) {
        // Removing first keeps a repeated Init from leaving the handler registered twice.
        view->OnDialogUpdate.Remove(this, &GameHeader::OnDialogsChange);
        view->OnDialogUpdate.Add(this, &GameHeader::OnDialogsChange);
    }
    return this;
}

void GameHeader::OnDialogsChange() {
    // The won level's dialog covers the skip area, which would only promise what a tap cannot reach, and it
    // brings the world header down where this bar sits: the two would show through each other.
    const DialogView* view = DialogView::Instance();
    // Dialogs opened during normal play leave the bar alone, and so does the update sent when the
    // last dialog closes.
    if (!inFinalSequence || !view || !view->HasDialogs()) return;
    if (SkipZone) SkipZone->SetActive(false);
    const auto* rect = rectTransform();
    // A slide still running would fight the new one over the same y. A bar 200 units high ends at
    // 210, the same hidden place that Init uses.
    engine::Tween::KillTarget(GetNode());
    SlideY(GetNode(), rect ? rect->Rect().height + HIDDEN_MARGIN : 0, HIDE_GOALS_SECONDS).Ease(engine::Ease::IN_BACK);
}

LevelData* GameHeader::Level() const {
    const GameModel* model = game ? game->model.Get() : nullptr;
    return model ? model->Level() : nullptr;
}

// Hands the previous level's widgets back to the pool. Each reference is dropped along with its
// widget, because a pooled object may be spawned again for another owner.
void GameHeader::ReturnWidgets() {
    if (noCombo) noCombo->Destroy();
    noCombo.Reset();
    for (auto& separator : separators)
        if (separator) separator->Destroy();
    separators.clear();
    for (auto& [key, widget] : goals)
        if (widget) widget->Destroy();
    goals.clear();
    // A coin widget left by a won level gives way to the next level's goals.
    if (goalItemCoin) goalItemCoin->Destroy();
    goalItemCoin.Reset();
}

void GameHeader::OnLevelLoaded() {
    LevelData* level = Level();
    GameModel* model = game ? game->model.Get() : nullptr;
    if (!level || !model) return;
    // Left set, the flag would keep OnLevelUpdated from refreshing the moves and let any dialog
    // lift the bar in the new level.
    inFinalSequence = false;
    if (SkipZone) SkipZone->SetActive(false);

    const HeaderUI* worldHeader = Controller::HeaderUI();
    const float resting = worldHeader ? worldHeader->RestingHeight() : 0;
    // HideGoals leaves the main holder at y 200, so it goes back to 0 before the bar appears. The
    // pipette's holder also starts from 0, tucked in, and slides down to -300 below.
    SetAnchoredY(mainHolder.Get(), 0);
    SetAnchoredY(pipetteHolder.Get(), 0);
    engine::Tween::KillTarget(GetNode());
    SlideY(GetNode(), resting, SLIDE_SECONDS).Delay(SLIDE_DELAY).Ease(engine::Ease::OUT_BACK);
    if (pipetteHolder) {
        engine::Tween::KillTarget(*pipetteHolder);
        SlideY(*pipetteHolder, PIPETTE_SHOWN_Y, PIPETTE_SLIDE_SECONDS)
            .Delay(PIPETTE_SLIDE_DELAY)
            .Ease(engine::Ease::OUT_BACK);
    }
    const TLevel& definition = *level->definition;
    if (menu && ShowsMenu(definition)) menu->ShowMenu(MENU_DELAY);

    // The old entries must go before the loop, which takes an existing special entry as a sign
    // that this level's widget is already there.
    ReturnWidgets();
    // Whether the holder is active after the loop tells the code below if the level has a special
    // goal.
    if (specialsHolder) specialsHolder->SetActive(false);
    for (LevelGoalData& goal : level->goals) {
        if (!goal.definition) {
            engine::LogInfo("No goal definition: {}", goal.goalId);
            continue;
        }
        if (goal.definition->type == TGoal::Type::SPECIAL) {
            // All special goals share one widget, made for the first of them: with three in the
            // level, the second and third are skipped once it exists.
            if (goals.contains(std::string(SPECIAL_KEY)) || !specialsHolder) continue;
            specialsHolder->SetActive(true);
            engine::Tween::KillTarget(*specialsHolder);
            // The pop waits 1.53 seconds, and without the zero scale the holder would stand there
            // at full size until then.
            specialsHolder->SetLocalScale(glm::vec3(0));
            engine::Tween::Scale(*specialsHolder, 1.0f, SPECIAL_POP_SECONDS)
                .Delay(SPECIAL_POP_DELAY)
                .Ease(engine::Ease::OUT_BACK);
            if (auto* widget = Pooler::Spawn<GoalItemSpecial>(specialsHolder.Get()))
                goals[std::string(SPECIAL_KEY)] = widget->Init(&goal);
        } else if (goalsHolder) {
            // The key is the goal's id, by which AddRewards later finds the widget for a reward.
            if (auto* widget = Pooler::Spawn<GoalItemCollectable>(goalsHolder.Get()))
                goals[goal.definition->id] = widget->Init(&goal);
        }
    }
    // With no special goal the free place shows the NoCombo sign, but only in levels that do not
    // use combos. The scale is put back to 1 because the pop of an earlier level starts from zero.
    if (specialsHolder && !specialsHolder->ActiveSelf() && !definition.useCombos) {
        specialsHolder->SetActive(true);
        specialsHolder->SetLocalScale(glm::vec3(1));
        if (auto* sign = Pooler::Spawn<Harrowfen::Utils::PoolableUI>("NoCombo", specialsHolder.Get())) {
            if (auto* rect = sign->GetNode().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
            noCombo = sign;
        }
    }
    if (movesBanner) movesBanner->InitValues(definition.limitType);
    if (pipetteStorage) pipetteStorage->Init(*game, definition.usePippete);

    // This handler runs again for each level loaded into the same model, so each listener is
    // removed before it is added.
    model->OnLevelUpdated.Remove(this, &GameHeader::OnLevelUpdated);
    model->OnLevelUpdated.Add(this, &GameHeader::OnLevelUpdated);
    model->OnLevelEnded.Remove(this, &GameHeader::OnLevelEnded);
    model->OnLevelEnded.Add(this, &GameHeader::OnLevelEnded);
    // Fills the banner now instead of leaving it until the first change in the level.
    OnLevelUpdated();
}

const engine::RectTransform* GameHeader::MenuColumn() const {
    return menu && menu->IsShown() ? engine::RectTransform::Of(menu->GetNode()) : nullptr;
}

// Gives the places where the parts will rest, not where they are now, so the answer does not
// depend on how far a slide has come. A part without a holder, transform or parent is left out.
std::vector<engine::UiRect> GameHeader::HangingParts(const TLevel& level) const {
    std::vector<engine::UiRect> parts;
    // Each slides along one axis: the button in from the left, the pipette's holder down from the bar.
    const auto add = [&](const engine::Node* moving, std::optional<float> restX, std::optional<float> restY,
                         const engine::Node* part) {
        const auto* rect = moving ? engine::RectTransform::Of(*moving) : nullptr;
        if (!rect || !part) return;
        // An axis given as nullopt keeps its present coordinate: the button rests at SHOWN_X with
        // its own y, the pipette's holder at y -300 with its own x.
        const glm::vec2 rest{restX.value_or(rect->AnchoredPosition().x), restY.value_or(rect->AnchoredPosition().y)};
        if (const auto place = RestingPlace(GetNode(), *moving, rest, *part)) parts.push_back(*place);
    };
    if (const engine::Node* button = menu && ShowsMenu(level) ? menu->Button() : nullptr)
        add(button, GameHeaderMenu::SHOWN_X, std::nullopt, button);
    if (pipetteStorage && level.usePippete)
        add(pipetteHolder.Get(), std::nullopt, PIPETTE_SHOWN_Y, &pipetteStorage->GetNode());
    return parts;
}

void GameHeader::OnLevelUpdated() {
    const LevelData* level = Level();
    // During the final sequence the banner is left to ReduceMovesForReward, so ordinary updates
    // must not write over it.
    if (!inFinalSequence && movesBanner && level) movesBanner->OnLevelUpdate(*level, false);
}

void GameHeader::OnLevelEnded() {
    if (menu) menu->Close();
}

void GameHeader::OnBackPress() {
    if (menu) menu->Quit();
}

GoalItem* GameHeader::Goal(const std::string& goalId) const {
    const auto found = goals.find(goalId);
    return found == goals.end() ? nullptr : found->second.Get();
}

void GameHeader::AddRewards(glm::vec3 source, const std::vector<TReward>& rewards, float extraScale) {
    if (rewards.empty()) return;
    GameModel* model = game ? game->model.Get() : nullptr;
    const Board* board = game ? game->board.Get() : nullptr;
    if (!model) return;
    int flown = 0;
    for (const TReward& reward : rewards) {
        GoalItem* widget = Goal(reward.goalId);
        // A reward with no widget in the bar goes straight to the model. It does not count as
        // flown, so the puff below may stand in for it.
        if (!widget) {
            model->AddReward(reward);
            continue;
        }
        // A completed goal ends the handling here: no sound, no icon and no call to the model.
        if (widget->IsCompleted()) continue;
        if (AudioManager* audio = Controller::AudioManager())
            audio->PlayOneShot(AudioManager::SoundEventName::getPoint, GetNode().Position());
        // The model is credited before the flight, and the number it returns travels with the
        // icon. If two rewards return 7 and then 8, the widget shows each as its own icon lands.
        const std::int32_t amount = model->AddReward(reward);
        const glm::vec3 from = board ? board->WorldToInterface(source, GetNode()) : source;
        std::shared_ptr<engine::Sprite> icon;
        std::shared_ptr<engine::Sprite> targetIcon;
        if (reward.goalId != TGoal::SPECIAL) icon = engine::Sprites::Find(reward.icon, false);
        if (reward.goalId == TGoal::POINTS || reward.goalId == TGoal::RUBBER_DUCK) targetIcon = widget->GetIcon();
        auto* flying = Pooler::Spawn<BoardRewardIcon>("RewardIcon", &GetNode());
        if (!flying) {
            // With no icon to wait for, the widget takes the new number at once.
            widget->SetGoal(amount);
            continue;
        }
        const glm::vec3 to = widget->GetWorldIconPosition();
        // The landing comes later, when the widget or the whole header may be gone; the Refs let
        // the callback check both.
        engine::Ref<GoalItem> landing(widget);
        engine::Ref<GameHeader> self(this);
        flying->Init(
            icon, targetIcon, {from.x, from.y}, {to.x, to.y}, extraScale, 0, widget,
            [landing, self, amount](BoardRewardIcon& landed) {
                if (GoalItem* goal = landing.Get()) goal->SetGoal(amount);
                if (GameHeader* header = self.Get()) header->RemovePoolable(&landed);
            },
            engine::Layers::GUI);
        // The list holds what is in the air, so that Destroy can return it; the landing callback
        // takes the icon out again.
        poolables.AddPoolable(flying);
        // Special rewards are left out of the count, so a batch of nothing but specials still ends
        // with a puff.
        if (reward.goalId != TGoal::SPECIAL) ++flown;
    }
    if (flown > 0) return;
    // Nothing flew from here: a puff of the batch's first picture shows that the move still paid.
    const auto picture = engine::Sprites::Find(rewards.front().icon, false);
    auto* puff = picture ? Pooler::Spawn<NoRewardPuff>("NoRewardPuff", &GetNode()) : nullptr;
    if (!puff) return;
    engine::Ref<GameHeader> self(this);
    puff->Init(picture, board ? board->WorldToInterface(source, GetNode()) : source, [self](NoRewardPuff& done) {
        if (GameHeader* header = self.Get()) header->RemovePoolable(&done);
    });
    poolables.AddPoolable(puff);
}

// The callback runs only when an icon lands: if none can be spawned, the method returns without
// calling it.
void GameHeader::AddSpecialToStorage(glm::vec3 source, Storage& slot, std::shared_ptr<engine::Sprite> icon,
                                     std::function<void(BoardRewardIcon&)> arrived) {
    const Board* board = game ? game->board.Get() : nullptr;
    const glm::vec3 to =
        board ? board->WorldToInterface(slot.GetNode().Position(), GetNode()) : slot.GetNode().Position();
    auto* flying = Pooler::Spawn<BoardRewardIcon>("RewardIcon", &GetNode());
    if (!flying) return;
    engine::Ref<GameHeader> self(this);
    flying->Init(
        std::move(icon), nullptr, {source.x, source.y}, {to.x, to.y}, 0, 0, nullptr,
        [self, arrived = std::move(arrived)](BoardRewardIcon& landed) {
            // The icon leaves the list first, so the header no longer tracks it while the caller's
            // callback handles it.
            if (GameHeader* header = self.Get()) header->RemovePoolable(&landed);
            if (arrived) arrived(landed);
        },
        engine::Layers::GUI);
    poolables.AddPoolable(flying);
}

void GameHeader::RemovePoolable(Harrowfen::Utils::IPoolable* item) {
    poolables.RemovePoolable(item);
}

void GameHeader::BlinkMoves() {
    const LevelData* level = Level();
    // A level limited by time has no moves to draw attention to.
    if (level && level->definition->limitType != Limit::TIME && movesBanner) movesBanner->BlinkMoves();
}

void GameHeader::FinalSequenceStarted() {
    inFinalSequence = true;
    if (SkipZone) SkipZone->SetActive(true);
}

void GameHeader::FinalSequenceEnded() {
    // The flag stays set here on purpose of the win dialog that follows, whose opening lifts the
    // bar; OnLevelLoaded clears it.
    if (SkipZone) SkipZone->SetActive(false);
}

void GameHeader::OnSkipClick() {
    if (Board* board = game ? game->board.Get() : nullptr) board->SkipFinalExplosions();
}

// Replaces the goal widgets with a single coin widget. A second call keeps the widget already
// there, with the reward it was first given.
void GameHeader::ShowCoinReward(int levelReward) {
    for (auto& [key, widget] : goals)
        if (widget) widget->Destroy();
    goals.clear();
    if (goalItemCoin || !goalsHolder) return;
    if (auto* coins = Pooler::Spawn<GoalItemCoin>(goalsHolder.Get())) goalItemCoin = coins->Init(levelReward);
}

void GameHeader::ReduceMovesForReward() {
    const LevelData* level = Level();
    if (movesBanner && level) movesBanner->ReduceMovesForReward(*level);
}

// Moves the goals up and tucks the pipette back to y 0 while the bar itself stays. The next
// OnLevelLoaded resets both holders.
void GameHeader::HideGoals() {
    if (mainHolder) SlideY(*mainHolder, HIDE_GOALS_Y, HIDE_GOALS_SECONDS).Ease(engine::Ease::IN_BACK);
    if (pipetteHolder) SlideY(*pipetteHolder, 0, HIDE_GOALS_SECONDS).Ease(engine::Ease::IN_BACK);
}

bool GameHeader::HasSpecialRewardInProgress() const {
    // Without a special goal the lookup gives null, the cast keeps it null and the answer is
    // false.
    const auto* special = dynamic_cast<const GoalItemSpecial*>(Goal(std::string(SPECIAL_KEY)));
    return special && special->RewardInProgress();
}

engine::Routine GameHeader::PlayLevelWin(std::shared_ptr<LevelData> level) {
    // Set before the wait, so that the dialog opened below finds the flag up when OnDialogsChange
    // runs.
    inFinalSequence = true;
    co_await engine::Seconds{LEVEL_WIN_DELAY};
    if (!level) co_return;
    // The level is held by shared pointer, first by the routine during the wait and then by the
    // callback, so it outlives a model that moves on to another level.
    if (DialogView* dialogs = DialogView::Instance())
        dialogs->AddDialog<DialogLevelWin>(
            [level](DialogLevelWin& opened) { opened.Init(*level, LevelEndReason::WIN); });
    if (engine::AudioEmitter* music = game ? game->GameMusic() : nullptr) music->Stop();
}

void GameHeader::Destroy() {
    if (menu) {
        engine::Tween::KillTarget(menu->GetNode());
        menu->Destroy();
    }
    if (goalItemCoin) goalItemCoin->Destroy();
    goalItemCoin.Reset();
    if (noCombo) noCombo->Destroy();
    noCombo.Reset();
    // Icons and puffs still in flight are returned here, since their landing callbacks may not
    // come.
    poolables.Destroy();
    engine::Tween::KillTarget(GetNode());
    if (DialogView* view = DialogView::Instance()) view->OnDialogUpdate.Remove(this, &GameHeader::OnDialogsChange);
    // The model is reached through the game, so the listeners must be removed before the game
    // reference is reset below.
    if (GameModel* model = game ? game->model.Get() : nullptr) {
        model->OnLevelEnded.Remove(this, &GameHeader::OnLevelEnded);
        model->OnLevelUpdated.Remove(this, &GameHeader::OnLevelUpdated);
        model->OnLevelLoaded.Remove(this, &GameHeader::OnLevelLoaded);
    }
    game.Reset();
    for (auto& [key, widget] : goals)
        if (widget) widget->Destroy();
    goals.clear();
    for (auto& separator : separators)
        if (separator) separator->Destroy();
    separators.clear();
}

} // namespace brindlemoor
