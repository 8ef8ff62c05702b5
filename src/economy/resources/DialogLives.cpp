/*
 * Shows how far the player is from a full set of lives and sells the missing ones for coins. Init
 * hooks the dialog to two events, a change of the life stock and the model's tick, then calls the
 * handlers once by hand so that the first picture is right. A stock change picks the texts and
 * decides whether the countdown and buy button show, while a tick refreshes the minutes and
 * seconds. Buying goes through ResourceManager, which may answer at once or after a visit to the
 * shop, and the refill waits for that answer. Destroy must undo both subscriptions.
 */
#include "economy/resources/DialogLives.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {
namespace {

// An unset reference is skipped, so a template may leave out any of these buttons.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* found = button.Get()) found->GetNode().SetActive(shown);
}

} // namespace

void DialogLives::Describe(engine::Description<DialogLives>& type) {
    type.Base<DialogBase>();
    type.Field("title", &DialogLives::title);
    type.Field("counter", &DialogLives::counter);
    type.Field("text", &DialogLives::text);
    type.Field("countdown", &DialogLives::countdown);
    type.Field("buttonBuy", &DialogLives::buttonBuy);
    type.Field("buttonAsk", &DialogLives::buttonAsk);
    type.Field("buttonSend", &DialogLives::buttonSend);
    type.Field("buttonConnect", &DialogLives::buttonConnect);
    type.Field("counterFormat", &DialogLives::counterFormat);
    type.Field("particles", &DialogLives::particles);
    type.Operation("OnConnectClick", &DialogLives::OnConnectClick);
    type.Operation("OnLivesAskClick", &DialogLives::OnLivesAskClick);
    type.Operation("OnLivesSendClick", &DialogLives::OnLivesSendClick);
    type.Operation("OnBuyClick", &DialogLives::OnBuyClick);
    type.Operation("OnCloseClick", &DialogLives::OnCloseClick);
    type.Operation("OnEnableParticles", &DialogLives::OnEnableParticles);
}
ENGINE_REGISTER(DialogLives);

void DialogLives::Init() {
    DialogBase::Init();
    Model* model = Controller::Model();
    // Has to be set before the handlers below run, since OnLivesChange and OnTick return at once
    // while it is null.
    resource = model->GetResourceManager()->GetResourceObject(ResourceType::LIFE);
    resource->OnChange.Add(this, &DialogLives::OnLivesChange);
    model->OnTick.Add(this, &DialogLives::OnTick);
    // TODO: follow the social network's login (ConnectionFacebook.OnLoginChange, online/social) with
    // OnConnectionChange once the connection exists.
    if (engine::Button* buy = buttonBuy.Get())
        if (auto* label = buy->GetNode().GetComponentInChildren<Localize>())
            label->SetParameters(model->Settings().lifePrice);
    OnConnectionChange();
    OnLivesChange();
    OnTick();
}

void DialogLives::OnLivesChange() {
    if (!resource) return;
    const int lives = resource->Amount();
    // With a lifeRefill of 5, a stock of 0 gives "No More Lives", 1 to 4 give "Get More Lives",
    // and 5 or more give "Lives Refilled" with the countdown and buy button hidden.
    const bool short_ = lives < Controller::Model()->Settings().lifeRefill;
    if (engine::Node* group = countdown.Get()) group->SetActive(short_);
    SetShown(buttonBuy, short_);
    if (Localize* label = title.Get()) {
        if (!short_)
            label->SetText(L10n{TITLE_FULL, "Lives Refilled"});
        else if (lives <= 0)
            label->SetText(L10n{TITLE_NONE, "No More Lives"});
        else
            label->SetText(L10n{TITLE_SOME, "Get More Lives"});
    }
    if (Localize* label = text.Get())
        label->SetText(short_ ? L10n{TEXT_SHORT, "Ask your friends for lives or buy a full set to keep playing!"}
                              : L10n{TEXT_FULL, "You have a full set of lives. It's time to play!"});
}

// Works in whole seconds from the stamp of the last added life and needs `resource` to be set.
// With an interval of 1800 and 100.5 seconds gone, 1699.5 is cut to 1699, which gives 28 and 19.
// An overdue life reads 0 and 0, never a negative time.
std::pair<int, int> DialogLives::TimeToNextLife() const {
    const Model* model = Controller::Model();
    const double since =
        static_cast<double>(model->Now() - resource->LastTimeAdded()) / static_cast<double>(engine::TICKS_PER_SECOND);
    const int remaining = std::max(0, static_cast<int>(model->Settings().lifeGainInterval - since));
    return {remaining / 60, remaining % 60};
}

void DialogLives::OnTick() {
    // At a full stock the counter keeps its last values, which OnLivesChange has hidden along with
    // the countdown.
    if (!resource || resource->Amount() >= Controller::Model()->Settings().lifeRefill) return;
    const auto [minutes, seconds] = TimeToNextLife();
    if (Localize* label = counter.Get()) label->SetParameters(minutes, seconds);
}

void DialogLives::OnConnectionChange() {
    // Without a social-network connection there is no one to ask or send lives to, and no way to connect.
    SetShown(buttonAsk, false);
    SetShown(buttonSend, false);
    SetShown(buttonConnect, false);
}

void DialogLives::OnConnectClick() {
    // TODO: start the forced social-network login (ConnectionFacebook.Login, online/social) once it exists.
}

void DialogLives::OnBuyClick() {
    const ResourceValue price{ResourceType::COIN, Controller::Model()->Settings().lifePrice, 0};
    // The answer can come before this call returns, when the coins are there, or much later, after
    // a purchase in the shop. The callback therefore goes through a reference it can test and not
    // through a bare `this`.
    Controller::Model()->GetResourceManager()->SpendResource(price, [self = engine::Ref<DialogLives>(this)](bool paid) {
        if (DialogLives* dialog = self.Get()) dialog->OnRefillPaid(paid);
    });
}

void DialogLives::OnRefillPaid(bool paid) {
    // An unpaid spend leaves the dialog open, so the player can try again.
    if (!paid) return;
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::spendCoins);
    // Refills before reporting because the report needs the number of lives added: 3 of them give
    // the item id "lives_3" and a consumption count of 3.
    const int added = Controller::Model()->RefillLives();
    EconomyTransaction::Report({ResourceType::COIN, Controller::Model()->Settings().lifePrice, 0},
                               EconomyTransaction::Context::POPUP_LIVES_CLICK, "lives_" + std::to_string(added),
                               EconomyTransaction::Consumption{"LIFE", added});
    Hide();
}

void DialogLives::OnCloseClick() {
    Hide();
}

void DialogLives::OnEnableParticles() {
    engine::Tween::DelayedCall(*this, PARTICLES_DELAY_SECONDS, [this] {
        // The effect is looked up when the delay ends, not when it is scheduled.
        if (engine::ParticleSystem* effect = particles.Get()) effect->Play();
    });
}

void DialogLives::Destroy() {
    if (resource) resource->OnChange.Remove(this, &DialogLives::OnLivesChange);
    if (Model* model = Controller::Model()) model->OnTick.Remove(this, &DialogLives::OnTick);
    // From here on, a late call of either handler does nothing.
    resource = nullptr;
    DialogBase::Destroy();
}

} // namespace brindlemoor
