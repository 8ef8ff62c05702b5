/*
 * Runs one pooled answer button from set-up to pick. Init stores the choice and callback and
 * shrinks the button to nothing, and Show then pops it in, so Init must come first. The first
 * click locks the answers' group and either calls the callback at once or, when the node's actions
 * paid coins, starts a routine that flies them to the header and calls it afterwards. Destroy
 * stops that routine and clears what Init stored.
 */
#include "quests/story/LogbookItemChoice.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/StateMachine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/utils/Pooler.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"
#include "presentation/localization/Localize.h"
#include "quests/book/BookIconPicture.h"
#include "quests/quests/QuestManager.h"

namespace brindlemoor {
namespace {

constexpr float COIN_X1 = 0.1f;
constexpr float COIN_X2 = 0.6f;
constexpr float COIN_Y1 = -1.5f;

} // namespace

void LogbookItemChoice::Describe(engine::Description<LogbookItemChoice>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("animator", &LogbookItemChoice::animator);
    type.Field("text", &LogbookItemChoice::text);
    type.Field("iconHolder", &LogbookItemChoice::iconHolder);
    type.Field("icon", &LogbookItemChoice::icon);
    type.Operation("OnClick", &LogbookItemChoice::OnClick);
}
ENGINE_REGISTER(LogbookItemChoice);

LogbookItemChoice* LogbookItemChoice::Init(const NodeChoice& choice, Callback onPick, int index,
                                           std::vector<NodeAction> nodeActions) {
    data = &choice;
    if (Localize* label = text.Get()) label->SetText(choice.l10n);
    callback = std::move(onPick);
    order = index;
    actions = std::move(nodeActions);
    // A reused button must take a tap again and lose the look its last pick left on it.
    picked = false;
    if (engine::StateMachine* look = animator.Get()) look->Play("DEFAULT", 0, 0);
    SetIcon(choice.icon ? &*choice.icon : nullptr);
    GetNode().SetLocalScale({0, 0, 1});
    return this;
}

void LogbookItemChoice::Show() {
    // The delay grows with the order: 0.4 s for order 0, 1.0 s for order 2.
    engine::Tween::Scale(GetNode(), glm::vec3(1), POP_SECONDS)
        .Ease({.ease = engine::Ease::OUT_ELASTIC, .amplitude = POP_AMPLITUDE, .period = POP_PERIOD})
        .Delay(POP_DELAY_SECONDS + POP_STEP_SECONDS * static_cast<float>(order))
        .Id(QuestManager::ViewTweens());
}

void LogbookItemChoice::SetIcon(const BookIcon* source) {
    engine::Image* picture = icon.Get();
    if (engine::Node* frame = iconHolder.Get()) frame->SetActive(false);
    // An icon of no kind shows no picture, not the one this pooled button showed last.
    if (picture) picture->SetSprite(nullptr);
    // The sprite came off first, so the image no longer shows the photograph when this lets go of
    // it.
    snapshot.reset();
    if (!source || !picture) return;
    BookIconPicture taken = BookIconPicture::Take(*source);
    picture->SetSprite(taken.sprite);
    snapshot = std::move(taken.snapshot);
    // The frame comes back only if a sprite came out, so no empty frame is shown.
    if (engine::Node* frame = iconHolder.Get()) frame->SetActive(picture->GetSprite() != nullptr);
}

void LogbookItemChoice::OnClick() {
    if (picked) return;
    picked = true;
    // One answer counts: the others stop taking taps at once.
    if (auto* group = GetNode().GetComponentInParent<engine::CanvasGroup>()) group->SetInteractable(false);
    if (engine::StateMachine* look = animator.Get()) {
        // The pointer flags are cleared before the trigger so that none of them competes with
        // Select.
        for (const char* flag : {"Highlighted", "Pressed", "Normal", "Disabled"}) look->SetBool(flag, false);
        look->SetTrigger("Select");
    }
    // Only coin rewards count: 30 and 20 coins beside another resource give 50. A total of zero or
    // less skips the flight.
    int coins = 0;
    for (const NodeAction& action : actions)
        if (action.type == NodeAction::Type::REWARD && action.reward.type == ResourceType::COIN)
            coins += action.reward.amount;
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
    if (coins <= 0) {
        if (callback && data) callback(*data);
        return;
    }
    StartRoutine(CollectCoins(coins));
}

engine::Routine LogbookItemChoice::CollectCoins(int coins) {
    DialogView* view = DialogView::Instance();
    if (view) view->SetCinematicBars(false);
    HeaderUI* header = Controller::HeaderUI();
    MenuResource* counter = header ? header->ResourceCoins() : nullptr;
    // The amount already holds the reward, so the count starts below it: with 120 now and 20 paid
    // it starts from 100.
    if (counter) counter->AnimateFrom(counter->GetAmount() - coins, COUNT_DELAY_SECONDS, COUNT_SECONDS);
    const glm::vec2 from = glm::vec2(GetNode().Position());
    const glm::vec2 to = counter && counter->Icon() ? glm::vec2(counter->Icon()->GetNode().Position()) : from;
    engine::Node* layer = view && view->DialogHolder() ? &view->DialogHolder()->GetNode() : nullptr;
    for (int i = 0; i < COIN_FLIGHTS; ++i) {
        if (auto* coin = Harrowfen::Utils::Pooler::Spawn<CoinsReward>(layer))
            coin->Init(from, to, counter, 0, 0, COIN_X1, COIN_X2, COIN_Y1);
        // The wait follows the last coin too: five gaps take 0.5 to 0.75 s, so with the closing
        // second the callback comes after about 1.5 to 1.75 s.
        co_await engine::Seconds{engine::EffectsRandom().Range(COIN_GAP_MIN_SECONDS, COIN_GAP_MAX_SECONDS)};
    }
    co_await engine::Seconds{AFTER_COINS_SECONDS};
    if (callback && data) callback(*data);
}

void LogbookItemChoice::Destroy() {
    // Stopping the routines first keeps a waiting coin flight from calling back later, and killing
    // the tween ends a pop-in that is still running.
    StopAllRoutines();
    engine::Tween::KillTarget(GetNode());
    snapshot.reset();
    callback = nullptr;
    data = nullptr;
    actions.clear();
    PoolableUI::Destroy();
}

} // namespace brindlemoor
