/*
 * Keeps one booster slot of a row in step with the resource it offers. Init ties the slot to a
 * resource and hides it by scale; Update then makes it appear after a delay that grows with its
 * place. Taps either switch the selection or, with nothing held, open the buy dialog, whose answer
 * comes back through a callback. The resource's change event refreshes the count and icons until
 * Destroy unhooks it, so each Init needs a matching Destroy.
 */
#include "economy/store/BoosterItem.h"

#include "app/Controller.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/Resource.h"
#include "economy/store/DialogBuyBooster.h"
#include "economy/store/ResourceIcons.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/utils/AnimationExtensions.h"
#include "presentation/audio/AudioManager.h"

namespace brindlemoor {
namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* found = node.Get()) found->SetActive(shown);
}

} // namespace

void BoosterItem::Describe(engine::Description<BoosterItem>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("image", &BoosterItem::image);
    type.Field("back", &BoosterItem::back);
    type.Field("backActive", &BoosterItem::backActive);
    type.Field("animator", &BoosterItem::animator);
    type.Field("textCount", &BoosterItem::textCount);
    type.Field("iconCount", &BoosterItem::iconCount);
    type.Field("iconCheck", &BoosterItem::iconCheck);
    type.Field("iconBuy", &BoosterItem::iconBuy);
    type.Field("activeParticles", &BoosterItem::activeParticles);
    type.Field("overallBoosterDelay", &BoosterItem::overallBoosterDelay);
    type.Field("differenceBoosterDelay", &BoosterItem::differenceBoosterDelay);
    type.Operation("OnClick", &BoosterItem::OnClick);
}
ENGINE_REGISTER(BoosterItem);

BoosterItem& BoosterItem::Init(Resource& booster, int order, bool retry) {
    resource = &booster;
    // Destroy removes this same pair of object and method; the two must stay alike.
    booster.OnChange.Add(this, &BoosterItem::OnResourceChange);
    if (engine::Image* picture = image.Get()) {
        picture->SetSprite(ResourceIcon(booster));
        picture->SetPreserveAspect(true);
    }
    isRetry = retry;
    // Zero scale hides the item but leaves it active, so that Update can still count down to its
    // entrance.
    GetNode().SetLocalScale(glm::vec3(0));
    timer = 0;
    // With the default delays, order 0 appears after 0.3 seconds and order 2 after 0.3 + 0.1 * 2 =
    // 0.5.
    delay = overallBoosterDelay + differenceBoosterDelay * static_cast<float>(order);
    SetSelected(false, true);
    OnResourceChange();
    return *this;
}

// The entrance happens once, in the frame that carries the timer past the delay; from then on the
// first line returns early.
void BoosterItem::Update() {
    if (!resource || timer >= delay) return;
    timer += engine::Time::DeltaTime();
    if (timer < delay) return;
    // The row pops in one item after another.
    if (engine::ClipPlayer* clips = animator.Get())
        clips->Play();
    else
        GetNode().SetLocalScale(glm::vec3(1));
}

// Only the instant path switches the two backs itself and it stops the particles even for a
// selected item; the other path plays a sound, a clip and, when selecting, the particles.
void BoosterItem::SetSelected(bool value, bool instant) {
    selected = value;
    if (instant) {
        if (engine::Image* picture = backActive.Get()) picture->GetNode().SetActive(selected);
        if (engine::Image* picture = back.Get()) picture->GetNode().SetActive(!selected);
        for (const auto& effect : activeParticles)
            if (engine::ParticleSystem* particles = effect.Get()) particles->Stop(true);
    } else {
        if (AudioManager* audio = Controller::AudioManager())
            audio->PlayOneShot(AudioManager::SoundEventName::boosters, GetNode().Position());
        if (engine::ClipPlayer* clips = animator.Get()) clips->Play(selected ? CLIP_SELECTED : CLIP_DESELECTED);
        for (const auto& effect : activeParticles) {
            if (engine::ParticleSystem* particles = effect.Get()) {
                if (selected)
                    particles->Play();
                else
                    particles->Stop(true);
            }
        }
    }
    ShowIcons();
}

// Exactly one of the three icons is wanted at a time: the check when selected, else the count for
// a held booster, else the buy sign. Without a resource the amount counts as 0.
void BoosterItem::ShowIcons() {
    const int amount = resource ? resource->Amount() : 0;
    SetShown(iconCheck, selected);
    SetShown(iconCount, !selected && amount > 0);
    SetShown(iconBuy, !selected && amount <= 0);
}

void BoosterItem::OnResourceChange() {
    if (!resource) return;
    if (engine::Label* label = textCount.Get()) label->SetText(std::to_string(resource->Amount()));
    if (!selected) ShowIcons();
}

void BoosterItem::OnClick() {
    // A clone has its target set by OnCloned and passes the tap on, so the original's selection
    // changes and not the clone's.
    if (BoosterItem* target = targetItem.Get()) {
        target->OnClick();
        return;
    }
    if (!resource) return;
    // TODO: fire the tutorial trigger BOOSTER_SELECTED (TutorialManagerUI, levels/tutorials) once it exists.
    if (resource->Amount() > 0)
        SetSelected(!selected, false);
    else
        AddBuyDialog();
}

void BoosterItem::AddBuyDialog() {
    if (!resource) return;
    const auto context =
        isRetry ? EconomyTransaction::Context::BOOSTER_BUY_RETRY : EconomyTransaction::Context::BOOSTER_BUY_START;
    // The dialog may answer after this item is gone, hence the weak look-up through a Ref. A true
    // answer comes after the pack has been added.
    DialogBuyBooster::Open(*resource, context, [self = engine::Ref<BoosterItem>(this)](bool bought) {
        if (BoosterItem* item = self.Get(); item && bought) item->SetSelected(true, true);
    });
}

void BoosterItem::OnCloned(BoosterItem& clone) {
    clone.targetItem = this;
}

ResourceType BoosterItem::GetResourceType() const {
    return resource ? resource->Type() : ResourceType::NONE;
}

void BoosterItem::Destroy() {
    targetItem.Reset();
    if (engine::ClipPlayer* clips = animator.Get()) Harrowfen::Utils::AnimationExtensions::Reset(*clips);
    // The listener must go before the pointer is cleared, since the pointer is the only way here
    // to reach the event.
    if (resource) resource->OnChange.Remove(this, &BoosterItem::OnResourceChange);
    resource = nullptr;
    if (engine::Image* picture = image.Get()) picture->SetSprite(nullptr);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
