/*
 * Grants a won level's coins and then plays their collection for the player. Init computes the
 * reward and adds it to the resources at once, so the flying coins and the card only animate
 * amounts already held. OnShowHeader opens the dialog to input and sets the header back to the
 * earlier amounts. Each tap then starts its own CollectReward routine, and the flags ready,
 * collected and exiting decide how far that routine gets. Destroy stops the routines and clears
 * their handles, because the dialog is pooled and used again.
 */
#include "levels/dialogs/DialogLevelWin.h"

#include <algorithm>
#include <string>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/SceneData.h"
#include "app/Settings.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Curve.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogLevelStart.h"
#include "levels/dialogs/LevelDialogs.h"
#include "levels/play/LevelData.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"

namespace brindlemoor {
namespace {

// Without a model or resource manager the amount counts as 0.
int Amount(const Model* model, ResourceType kind) {
    const ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    return resources ? resources->GetResource(kind).amount : 0;
}

// The Controller's static getter is asked only once an instance exists, so callers need to check
// just the result for null.
HeaderUI* Header() {
    return Controller::Instance() ? Controller::HeaderUI() : nullptr;
}

AudioManager* Audio() {
    return Controller::Instance() ? Controller::AudioManager() : nullptr;
}

} // namespace

void DialogLevelWin::Describe(engine::Description<DialogLevelWin>& type) {
    type.Base<DialogBase>();
    type.Field("animator", &DialogLevelWin::animator);
    type.Field("postIt", &DialogLevelWin::postIt);
    type.Field("tangent1", &DialogLevelWin::tangent1);
    type.Field("tangent2", &DialogLevelWin::tangent2);
    type.Field("speed", &DialogLevelWin::speed);
    type.Field("coinRewardText", &DialogLevelWin::coinRewardText);
    type.Field("coinIcon", &DialogLevelWin::coinIcon);
    type.Field("coinAnimator", &DialogLevelWin::coinAnimator);
    type.Field("nextLevelNumber", &DialogLevelWin::nextLevelNumber);
    type.Operation("OnShowHeader", &DialogLevelWin::OnShowHeader);
    type.Operation("OnHide", &DialogLevelWin::OnHide);
    type.Operation("OnNextLevelClick", &DialogLevelWin::OnNextLevelClick);
    type.Operation("OnExitGameClick", &DialogLevelWin::OnExitGameClick);
}
ENGINE_REGISTER(DialogLevelWin);

// Returns 0 without a definition or a limit. secondsLeft is written only for a timed level, so
// callers should set it beforehand, as Init does.
int DialogLevelWin::MovesBonus(const LevelData& level, int secondsForCoin, int* secondsLeft) {
    const TLevel* definition = level.definition.get();
    if (!definition) return 0;
    switch (definition->limitType) {
        // With a limit of 20 and 14 moves made, 6 coins are earned; moves beyond the limit count
        // as 0 rather than taking coins away.
        case Limit::MOVES: return std::max(0, definition->limit - level.moves);
        case Limit::TIME: {
            // A level won after its limit (the last move's transitions ran over) has no time left, not less.
            const int left = std::max(0, definition->limit - static_cast<int>(level.duration));
            if (secondsLeft) *secondsLeft = left;
            // Guards the division below, and comes after secondsLeft is written so that the caller
            // still learns the time left.
            if (secondsForCoin <= 0) return 0;
            // Rounds up, so a started stretch earns a full coin. With a limit of 60, a duration of
            // 42.7 and 5 seconds a coin, the duration is cut to 42, 18 seconds are left, and 18 /
            // 5 gives 3 plus 1 for the remainder: 4 coins.
            return left / secondsForCoin + (left % secondsForCoin != 0 ? 1 : 0);
        }
        case Limit::NONE: break;
    }
    return 0;
}

void DialogLevelWin::Init(const LevelData& won, LevelEndReason /*reason*/) {
    ready = false;
    collected = false;
    exiting = false;
    // Only the address is kept, so the LevelData stays the caller's and has to outlive its use
    // here; Destroy clears the pointer.
    level = &won;
    // The dialog comes back from its pool as its last collection left it, with the rays shrunk and the card gone.
    if (engine::ClipPlayer* clips = animator.Get()) {
        clips->Stop();
        clips->Sample(ANIMATION_REST, 0);
    }
    if (engine::RectTransform* card = postIt.Get()) {
        engine::Node& node = card->GetNode();
        node.SetActive(true);
        // A zero vector means that no position has been stored yet. The first Init records where
        // the card lies, and later ones put it back there after its flight to the counter.
        if (postItStartPosition != glm::vec3(0))
            node.SetPosition(postItStartPosition);
        else
            postItStartPosition = node.Position();
    }

    Model* model = Controller::Model();
    const Settings& rules = LevelDialogs::Rules();
    secondsDiff = 0;
    movesBonus = level ? MovesBonus(*level, rules.numberOfSecondsForCoin, &secondsDiff) : 0;
    totalReward = (level && level->definition ? level->definition->reward : 0) + movesBonus;
    if (model && model->GameSave()) model->GameSave()->analyticsData.coinsReward += totalReward;
    if (engine::Label* text = coinRewardText.Get())
        text->SetText(Harrowfen::Utils::Utilities::ToResourceValue(totalReward));

    // Read before the reward is added, so the header can start from the old amount. With 120 coins
    // held and a reward of 40, this stays 120 while the resources go to 160.
    initialCoins = Amount(model, ResourceType::COIN);
    // One below the amount held, so that the notes counter can rise by one as the card flies to
    // it.
    initialNotes = Amount(model, ResourceType::NOTE) - 1;
    if (ResourceManager* resources = model ? model->GetResourceManager() : nullptr) {
        const ResourceValue reward{ResourceType::COIN, totalReward, 0};
        // The coins are granted here and not on a tap, so leaving the dialog early does not lose
        // them.
        resources->AddResource(reward);
        EconomyTransaction::Report(reward, EconomyTransaction::Context::LEVEL_WIN_REWARD, "coins_level_win");
    }

    DialogBase::Init();
    if (AudioManager* audio = Audio()) audio->OnPlayEnviromental();
    LevelDialogs::SendTutorialStepOnce("tutorial_step_collect_note", TUTORIAL_STEP_COLLECT_NOTE);
    if (engine::Label* number = nextLevelNumber.Get())
        number->SetText(std::to_string(model ? model->CurrentLevelId() : 0));
}

void DialogLevelWin::Show() {
    if (AudioManager* audio = Audio()) audio->PlayOneShot(AudioManager::SoundEventName::winMusic, GetNode().Position());
    DialogBase::Show();
}

void DialogLevelWin::OnShowHeader() {
    // Set before the header is looked up, so the dialog takes input even when there is no header.
    ready = true;
    HeaderUI* header = Header();
    if (!header) return;
    header->SetVisiblity(true, true);
    if (MenuResource* coins = header->ResourceCoins()) coins->SetDisplayAmount(initialCoins);
    if (MenuResource* notes = header->ResourceNotes()) notes->SetDisplayAmount(initialNotes);
}

// Collects the reward but chooses no way out, so the dialog stays open for the choice between the
// next level and the world.
void DialogLevelWin::OnShadeClick() {
    StartCollect(CollectType::COLLECT);
}

void DialogLevelWin::OnNextLevelClick() {
    StartCollect(CollectType::COLLECT_NEXT);
}

void DialogLevelWin::OnExitGameClick() {
    StartCollect(CollectType::COLLECT_QUIT);
}

void DialogLevelWin::StartCollect(CollectType type) {
    StartRoutine(CollectReward(type));
}

// The first tap after ready plays the collection, waits for the coins and then follows its own
// choice. A later tap finds collected set, skips the animation and goes straight to the switch, so
// a way out can be taken while coins still fly.
engine::Routine DialogLevelWin::CollectReward(CollectType type) {
    if (!ready || exiting) co_return;
    if (!collected) {
        collected = true;
        engine::LogInfo("PostIt coroutine {}", postItCoroutine.IsRunning() ? "running" : "none");
        if (postItCoroutine.IsRunning()) co_return;
        coinsCoroutine = StartRoutine(SpawnCoins());
        LevelDialogs::PlayTap();
        // PostIt starts its flight from wherever the card is, so the card is first set to the
        // stored position.
        if (postIt) postIt->GetNode().SetPosition(postItStartPosition);
        if (engine::ClipPlayer* clips = animator.Get()) clips->Play(ANIMATION_COLLECT);
        postItCoroutine = StartRoutine(PostIt());
        co_await engine::NextFrame{};
        if (HeaderUI* header = Header())
            if (MenuResource* notes = header->ResourceNotes()) notes->AnimateFrom(initialNotes, speed * 0.9f, 0.01f);
        // Holds the way out back until SpawnCoins has finished its burst, about 0.66 seconds when
        // coins fly.
        co_await engine::Join{coinsCoroutine};
        coinsCoroutine = {};
        postItCoroutine = {};
    }
    // Another tap may have chosen a way out while this one waited for the coins.
    if (exiting) co_return;
    Model* model = Controller::Model();
    Controller* controller = Controller::Instance();
    switch (type) {
        case CollectType::COLLECT_QUIT:
            // Set before the scene is opened, so that other routines waiting on the coins, and any
            // further taps, do not open a second one.
            exiting = true;
            if (controller && model)
                controller->OpenWorld(model->CurrentWorld(), LoadingStyle::POSTITS, WorldSceneData{.IsFromGame = true});
            co_await engine::Seconds{WORLD_OPEN_SECONDS};
            // The dialog stays up while the world starts to open, then ends directly, without the
            // shrinking tween of Hide.
            DialogBase::OnHideEnd();
            break;
        case CollectType::COLLECT_NEXT: {
            exiting = true;
            auto next = model ? model->CurrentLevel() : nullptr;
            // A level with boosters goes through the start dialog so that they can be chosen; any
            // other is saved and loaded directly.
            if (next && next->useBoosters) {
                if (DialogView* view = View())
                    view->AddDialog<DialogLevelStart>(
                        [next](DialogLevelStart& start) { start.Init(next, false, LevelEndReason::NONE); });
            } else {
                if (AudioManager* audio = Audio()) audio->PlayOneShot(AudioManager::SoundEventName::playButton);
                if (model) model->Save(false);
                if (controller && model) controller->OpenGame(model->CurrentWorld(), LoadingStyle::POSTITS, {});
            }
            break;
        }
        case CollectType::COLLECT: break;
    }
}

engine::Routine DialogLevelWin::SpawnCoins() {
    // One flying coin stands for 8 coins of reward, at most 10 in all: a reward of 50 gives 6
    // coins about 0.11 seconds apart, while 100 would give 12 and is cut to 10, 0.066 seconds
    // apart. A reward below 8 sends none, hence the check before dividing.
    const int count = std::min(totalReward / COINS_PER_FLYING_COIN, MAX_FLYING_COINS);
    const float spacing = count > 0 ? COIN_BURST_SECONDS / float(count) : 0;
    HeaderUI* header = Header();
    MenuResource* coins = header ? header->ResourceCoins() : nullptr;
    if (!coins) co_return;
    // The reward is already in the resources, so it is taken off again to find where the count
    // starts. It runs as long as the burst, so the number climbs while the coins fly, and it runs
    // even when no coin does.
    coins->AnimateFrom(coins->GetAmount() - totalReward, 1, COIN_BURST_SECONDS);
    DialogView* view = View();
    engine::Node* parent = view && view->DialogHolder() ? &view->DialogHolder()->GetNode() : nullptr;
    const glm::vec3 from = coinRewardText ? coinRewardText->GetNode().Position() : GetNode().Position();
    // Without an icon to aim at, the coins end where they began.
    const glm::vec3 to = coins->Icon() ? coins->Icon()->GetNode().Position() : from;
    for (int i = 0; i < count; ++i) {
        if (auto* coin = Harrowfen::Utils::Pooler::Spawn<CoinsReward>(parent))
            coin->Init(from, to, coins, 0, 0, -1, 1, -1.5f);
        co_await engine::Seconds{spacing};
    }
}

// Moves the card along a Bezier curve to the notes icon, then hides it and blinks the counter.
// Without an icon the curve ends at its start point.
engine::Routine DialogLevelWin::PostIt() {
    engine::RectTransform* card = postIt.Get();
    HeaderUI* header = Header();
    MenuResource* notes = header ? header->ResourceNotes() : nullptr;
    if (!card) co_return;
    engine::Node& node = card->GetNode();
    const glm::vec3 start = node.Position();
    const glm::vec3 end = notes && notes->Icon() ? notes->Icon()->GetNode().Position() : start;
    // The tangents are offsets from the two ends, not points of their own, so the curve keeps its
    // bend wherever the card and the icon lie.
    const glm::vec3 control1 = start + tangent1;
    const glm::vec3 control2 = end + tangent2;
    float t = 0;
    while (t < 1) {
        // Scaled by frame time, so the flight lasts 1 / speed seconds at any frame rate: about
        // 0.67 at the default 1.5.
        t += engine::Time::DeltaTime() * speed;
        node.SetPosition(Harrowfen::Utils::Curve::CalculateBezier(start, end, control1, control2, t));
        co_await engine::NextFrame{};
    }
    node.SetActive(false);
    if (notes) notes->Blink();
    postItCoroutine = {};
}

void DialogLevelWin::Hide() {
    // A dialog that is not open is left alone, so no second tween is started for it.
    if (State() != DialogState::OPEN) return;
    OnHideStart();
    // OnHideEnd waits for the tween to finish, so the dialog remains in place while it shrinks.
    engine::Tween::Scale(GetNode(), HIDDEN_SCALE, HIDE_SECONDS).Ease(engine::Ease::IN_BACK).OnComplete([this] {
        OnHideEnd();
    });
}

void DialogLevelWin::Destroy() {
    // The routines use this dialog's nodes and members, so they are stopped before anything is
    // torn down.
    StopAllRoutines();
    // A flight cut short leaves no handle behind to swallow the next win's first tap.
    postItCoroutine = {};
    coinsCoroutine = {};
    // The hide tween's completion refers to this dialog, so the tween must not outlast it.
    engine::Tween::KillTarget(GetNode());
    level = nullptr;
    DialogBase::Destroy();
}

} // namespace brindlemoor
