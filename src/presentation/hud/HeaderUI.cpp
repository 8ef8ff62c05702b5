/*
 * Keeps the world's top bar: it binds the resource counters, moves the bar between a resting
 * height and a point above the screen, and opens dialogs from the buttons. Init subscribes to the
 * dialog view, whose updates switch the bar's input off and on, and Destroy undoes both the
 * subscription and the bindings. The counters can also be unbound and bound again on their own
 * while the subscription stays. SetVisiblity works from one flag and one tween, which it kills
 * before placing the bar anew.
 */
#include "presentation/hud/HeaderUI.h"

#include "app/Controller.h"
#include "economy/store/DialogShop.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/MenuResourceLife.h"
#include "quests/book/DialogNotes.h"

namespace brindlemoor {

void HeaderUI::Describe(engine::Description<HeaderUI>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("canvasGroup", &HeaderUI::canvasGroup);
    type.Field("resourceLives", &HeaderUI::resourceLives);
    type.Field("resourceCoins", &HeaderUI::resourceCoins);
    type.Field("resourceNotes", &HeaderUI::resourceNotes);
    type.Operation("OnSettingsClick", &HeaderUI::OnSettingsClick);
    type.Operation("OnLivesClick", &HeaderUI::OnLivesClick);
    type.Operation("OnCoinsClick", &HeaderUI::OnCoinsClick);
    type.Operation("OnStarsClick", &HeaderUI::OnStarsClick);
}
ENGINE_REGISTER(HeaderUI);

void HeaderUI::Init() {
    engine::LogInfo("##HEADER INIT");
    engine::Scenes::KeepAcrossLoads(GetNode());
    BindResources();
    visible = false;
    if (DialogView* view = DialogView::Instance()) {
        // Removing first keeps a single subscription when Init runs more than once.
        view->OnDialogUpdate.Remove(this, &HeaderUI::OnDialogsChange);
        view->OnDialogUpdate.Add(this, &HeaderUI::OnDialogsChange);
    }
}

// Each counter is optional. Calls pair with UnbindResources, which releases the same three.
void HeaderUI::BindResources() {
    if (MenuResourceLife* lives = resourceLives.Get()) lives->Init();
    if (MenuResource* coins = resourceCoins.Get()) coins->Init();
    if (MenuResource* notes = resourceNotes.Get()) notes->Init();
}

void HeaderUI::UnbindResources() {
    if (MenuResourceLife* lives = resourceLives.Get()) lives->Destroy();
    if (MenuResource* coins = resourceCoins.Get()) coins->Destroy();
    if (MenuResource* notes = resourceNotes.Get()) notes->Destroy();
}

void HeaderUI::Destroy() {
    if (DialogView* view = DialogView::Instance()) view->OnDialogUpdate.Remove(this, &HeaderUI::OnDialogsChange);
    UnbindResources();
}

void HeaderUI::OnDestroy() {
    // The slide's setter holds a bare pointer to this object, so it must stop before the object
    // goes. Destroy alone leaves the slide running.
    slide.Kill();
    Destroy();
}

void HeaderUI::OnDialogsChange() {
    // Without a dialog view the bar keeps its input.
    const DialogView* view = DialogView::Instance();
    // Taps on the bar fall through to the shade beneath while a dialog is open.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(!view || !view->HasDialogs());
}

// Zero when the safe area reaches the top, negative below a notch. On a screen 2000 high with the
// safe area ending at 1900 and a layer 1000 high, the band is 0.05 of the screen and the result is
// -0.66 * 0.05 * 1000 = -33.
float HeaderUI::RestingHeight() const {
    const glm::ivec4 safe = engine::Canvas::SafeArea();
    const float screenHeight = static_cast<float>(engine::Canvas::ScreenSize().y);
    // Guards the division below against a screen that has no size yet.
    if (screenHeight <= 0) return 0;
    // The rectangle's bottom plus its height, so its top edge measured from the bottom of the
    // screen.
    const float safeTop = static_cast<float>(safe.y + safe.w);
    const DialogView* view = DialogView::Instance();
    // Screen pixels become canvas units through the dialog canvas, or the bar's own root canvas
    // when there is no dialog view; with neither the height is 0.
    const engine::Canvas* canvas = view ? view->DialogCanvas() : engine::Canvas::RootOf(GetNode());
    const float layerHeight = canvas ? canvas->Transform().Size().y : 0;
    return -NOTCH_SHARE * (1 - safeTop / screenHeight) * layerHeight;
}

// Changes y alone and leaves x as laid out. It also serves as the slide's setter.
void HeaderUI::SetHeight(float y) {
    if (engine::RectTransform* rect = rectTransform()) {
        glm::vec2 position = rect->AnchoredPosition();
        position.y = y;
        rect->SetAnchoredPosition(position);
    }
}

// The instant path applies even when the flag already matches, so it can put a shown bar back at
// its current resting height. The animated path does nothing in that case.
void HeaderUI::SetVisiblity(bool show, bool animate) {
    const float resting = RestingHeight();
    if (!animate) {
        // A slide still under way would carry the bar away from where it is put.
        slide.Kill();
        GetNode().SetActive(show);
        if (show) SetHeight(resting);
        visible = show;
        return;
    }
    engine::RectTransform* rect = rectTransform();
    if (show) {
        if (visible) return;
        if (MenuResource* coins = resourceCoins.Get()) coins->RefreshResourceReference();
        slide.Kill();
        // The entrance starts from above even if a slide out was half done, and the height is set
        // before the node is activated so the bar does not appear at its old place.
        SetHeight(HIDDEN_HEIGHT);
        GetNode().SetActive(true);
        visible = true;
    } else {
        if (!visible) return;
        slide.Kill();
        // The flag turns as the slide begins, so Visible tells where the bar is heading, not where
        // it is. The node stays active after sliding out; the instant path is what deactivates it.
        visible = false;
    }
    // Without a transform the flag and the active state have still changed; just the motion is
    // left out.
    if (!rect) return;
    const float target = show ? resting : HIDDEN_HEIGHT;
    engine::Ref<engine::RectTransform> moved = rect;
    slide = engine::Tween::To(
                *this, [moved] { return moved ? moved->AnchoredPosition().y : 0.0f; },
                [this](float y) { SetHeight(y); }, target, SLIDE_SECONDS)
                .Ease(engine::Ease::OUT_BACK);
}

// The result can be null for the three known kinds too, when their counter is not set, so callers
// have to test it.
MenuResource* HeaderUI::GetResourceMenu(ResourceType type) const {
    switch (type) {
        case ResourceType::LIFE: return ResourceLives();
        case ResourceType::COIN: return ResourceCoins();
        case ResourceType::NOTE: return ResourceNotes();
        default: return nullptr;
    }
}

MenuResourceLife* HeaderUI::ResourceLives() const {
    return resourceLives.Get();
}

MenuResource* HeaderUI::ResourceCoins() const {
    return resourceCoins.Get();
}

MenuResource* HeaderUI::ResourceNotes() const {
    return resourceNotes.Get();
}

void HeaderUI::OnSettingsClick() {
    DialogView* view = DialogView::Instance();
    if (!view) return;
    // The tap sounds once the dialog was really added.
    if (view->AddDialog<DialogSettings>([](DialogSettings& dialog) { dialog.Init(); }))
        if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
}

void HeaderUI::OnLivesClick() {
    // TODO: open DialogSocial (src/online/social: the friends and their exchange of lives) through AddDialog of
    // the dialog view, its Init as the set-up, and play `tap` when it opened. Until the friends' screen is made the
    // button answers as a dialog that cannot open does: nothing opens and no tap plays.
    engine::LogInfo("$Dialog# DialogSocial is not available");
}

void HeaderUI::OnCoinsClick() {
    DialogView* view = DialogView::Instance();
    if (!view) return;
    if (view->AddDialog<DialogShop>([](DialogShop& dialog) { dialog.Init(); }))
        if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
}

void HeaderUI::OnStarsClick() {
    // Here the tap sounds first, whether or not the dialog opens.
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(AudioManager::SoundEventName::tap);
    if (DialogView* view = DialogView::Instance())
        view->AddDialog<DialogNotes>([](DialogNotes& dialog) { dialog.Init(); });
}

} // namespace brindlemoor
