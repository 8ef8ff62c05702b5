/*
 * Keeps the open dialogs in a list, lowest first, and works out from it which dialog to show and
 * where the one shade lies. A dialog enters through OnInitDialog and leaves through
 * OnRemoveDialog; both raise OnDialogUpdate and then run UpdateVisibility. The back key, shade
 * taps and HideDialogs walk the same list by index from the top, since a dialog may take itself
 * off during its own call. Entries can read as null once their dialog has gone, so the walks check
 * for that. The cinematic bars have their own tweens and do not depend on the list.
 */
#include "presentation/dialogs/DialogView.h"

#include <algorithm>

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/CoinsReward.h"

namespace brindlemoor {
namespace {

engine::Ref<DialogView> instance;

// A CLOSING dialog does not count, so the shade can already move to the next modal dialog while
// this one is still on the stack.
bool ShownOrShowing(const DialogBase& dialog) {
    return dialog.State() == DialogState::OPEN || dialog.State() == DialogState::OPENING;
}

} // namespace

void DialogView::Describe(engine::Description<DialogView>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("dialogCamera", &DialogView::dialogCamera);
    type.Field("shade", &DialogView::shade);
    type.Field("dialogHolder", &DialogView::dialogHolder);
    type.Field("CinematicBars", &DialogView::CinematicBars);
    type.Field("CinematicBarTop", &DialogView::CinematicBarTop);
    type.Field("CinematicBarBottom", &DialogView::CinematicBarBottom);
    type.Operation("OnShadeClick", &DialogView::OnShadeClick);
    type.Operation("HideDialogs", &DialogView::HideDialogs);
}
ENGINE_REGISTER(DialogView);

DialogView* DialogView::Instance() {
    return instance.Get();
}

void DialogView::Init() {
    if (DialogView* other = instance.Get(); other && other != this) {
        // Cleared before the old view ends, so that nothing run by its teardown finds it through
        // Instance().
        instance.Reset();
        other->Destroy();
    }
    instance = this;
    engine::Scenes::KeepAcrossLoads(GetNode());
    if (engine::Camera* camera = dialogCamera.Get()) {
        engine::Scenes::KeepAcrossLoads(camera->GetNode());
        FitCamera();
    }
    if (engine::Image* image = shade.Get()) {
        // Made clear before it is switched off, so that the first fade-in does not start from the
        // authored colour.
        SetShadeAlpha(0);
        image->GetNode().SetActive(false);
    }
}

engine::Image* DialogView::Shade() const {
    return shade.Get();
}

engine::RectTransform* DialogView::DialogHolder() const {
    return dialogHolder.Get();
}

engine::Canvas* DialogView::DialogCanvas() const {
    return GetNode().GetComponentInParent<engine::Canvas>(true);
}

engine::Camera* DialogView::DialogCamera() const {
    return dialogCamera.Get();
}

// Copies the lens of the canvas's own view and puts the camera in front of the canvas, unrotated.
// It runs again in every LateUpdate, so the camera follows a canvas that moves or changes size.
// Without a camera or a canvas it does nothing.
void DialogView::FitCamera() {
    engine::Camera* camera = dialogCamera.Get();
    const engine::Canvas* canvas = DialogCanvas();
    if (!camera || !canvas) return;
    const engine::CameraView view = canvas->View();
    const engine::Lens& lens = view.GetLens();
    camera->SetProjection(lens.kind);
    camera->SetOrthographicSize(lens.orthographicSize);
    camera->SetNearPlane(lens.nearPlane);
    camera->SetFarPlane(lens.farPlane);
    // The canvas fills the game's part of the window, which is the whole of a camera's target.
    camera->SetRect({0, 0, 1, 1});
    camera->GetNode().SetPosition(canvas->GetNode().Position() - glm::vec3(0, 0, engine::Canvas::VIEW_DEPTH));
    camera->GetNode().SetRotation(glm::quat(1, 0, 0, 0));
}

void DialogView::LateUpdate() {
    FitCamera();
}

engine::Node* DialogView::HolderNode() const {
    engine::RectTransform* holder = dialogHolder.Get();
    return holder ? &holder->GetNode() : &GetNode();
}

// Entries whose dialog has gone do not count, so this can be false while the list itself still has
// elements.
bool DialogView::HasDialogs() const {
    return std::ranges::any_of(activeDialog, [](const auto& dialog) { return dialog.Get() != nullptr; });
}

// Returns a copy of the list, so a caller can walk it while a dialog's Show changes the stack. The
// pointers are good only as long as the dialogs themselves.
std::vector<DialogBase*> DialogView::Dialogs() const {
    std::vector<DialogBase*> dialogs;
    for (const auto& entry : activeDialog)
        if (DialogBase* dialog = entry.Get()) dialogs.push_back(dialog);
    return dialogs;
}

void DialogView::OnInitDialog(DialogBase& dialog) {
    engine::LogInfo("$Dialog# OnInitDialog {}", dialog.Name());
    activeDialog.emplace_back(&dialog);
    // Listeners hear of the dialog when it is on the stack but before UpdateVisibility shows it.
    OnDialogUpdate.Raise();
    UpdateVisibility();
    // The hero's sounds and the ambience rest while dialogs are open.
    if (AudioManager* audio = Controller::AudioManager()) audio->OnPauseEnviromental();
}

void DialogView::OnRemoveDialog(DialogBase& dialog) {
    engine::LogInfo("$Dialog# OnRemoveDialog {}", dialog.Name());
    // A dialog whose node has gone reads as null and leaves with it.
    std::erase_if(activeDialog, [&](const auto& entry) { return entry.Get() == &dialog || !entry.Get(); });
    OnDialogUpdate.Raise();
    UpdateVisibility();
    // Asked after the erase, so the ambience returns only when the last dialog has left.
    if (!HasDialogs())
        if (AudioManager* audio = Controller::AudioManager()) audio->OnPlayEnviromental();
}

void DialogView::PlaceShadeBelow(const DialogBase& dialog) {
    engine::Image* image = shade.Get();
    if (!image) return;
    engine::Node& node = image->GetNode();
    const engine::Node& target = dialog.GetNode();
    // Sibling indices can be compared only under one parent; with different parents the shade
    // stays where it is.
    if (node.Parent() != target.Parent()) return;
    const std::size_t at = target.SiblingIndex();
    // Taking the shade out first shifts a dialog above it down by one.
    node.SetSiblingIndex(node.SiblingIndex() < at ? at - 1 : at);
}

// The first pass looks for a dialog still waiting to be shown, shows the lowest such one and ends
// the call, so one call shows at most one dialog. That dialog then decides the shade alone. Only
// when none is waiting does the second pass place the shade for the dialogs already up.
void DialogView::UpdateVisibility() {
    const std::vector<DialogBase*> dialogs = Dialogs();
    for (DialogBase* dialog : dialogs) {
        if (dialog->State() != DialogState::CLOSED) continue;
        // Initialised and not shown yet: it shows at once, on top of the others.
        PlaceShadeBelow(*dialog);
        dialog->Show();
        if (dialog->IsModal())
            ShadeShow(0, dialog->ShadeOpacity());
        else
            ShadeHide();
        return;
    }
    // From the top down: with modal A open and modal B above it closing, B is passed over and the
    // shade goes below A. With no modal dialog left it fades out.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        DialogBase* dialog = *it;
        if (!ShownOrShowing(*dialog) || !dialog->IsModal()) continue;
        PlaceShadeBelow(*dialog);
        ShadeShow(0, dialog->ShadeOpacity());
        return;
    }
    ShadeHide();
}

void DialogView::SetShadeAlpha(float alpha) {
    if (engine::Image* image = shade.Get()) image->SetColor({1, 1, 1, alpha});
}

void DialogView::ShadeShow(float delay, float opacity) {
    engine::LogInfo("$Dialog# ShadeShow");
    engine::Image* image = shade.Get();
    if (!image) return;
    image->GetNode().SetActive(true);
    // A fade-out still running has to stop here, or its completion would switch the shade off
    // under the new dialog.
    shadeTween.Kill();
    shadeTween = engine::Tween::Fade(*image, opacity, SHADE_FADE_SECONDS).Delay(delay);
}

void DialogView::ShadeHide() {
    engine::LogInfo("$Dialog# ShadeHide");
    engine::Image* image = shade.Get();
    if (!image) return;
    shadeTween.Kill();
    // The completion runs half a second later, so it holds a Ref and looks the image up again
    // instead of trusting the pointer. The node stays active until the fade is done, or the fade
    // would not be seen.
    engine::Ref<engine::Image> faded = image;
    shadeTween = engine::Tween::Fade(*image, 0, SHADE_FADE_SECONDS).OnComplete([faded] {
        if (engine::Image* done = faded.Get()) done->GetNode().SetActive(false);
    });
}

// Dialogs that are opening or closing are passed over, and the first open one that takes the key
// ends the walk.
bool DialogView::OnBackPress() {
    for (std::size_t i = activeDialog.size(); i-- > 0;) {
        // A handler may remove several dialogs. If the top one of four takes three off, indices 2
        // and 1 no longer exist and the walk goes on at 0.
        if (i >= activeDialog.size()) continue;
        DialogBase* dialog = activeDialog[i].Get();
        if (dialog && dialog->State() == DialogState::OPEN && dialog->OnBackPress()) return true;
    }
    return false;
}

void DialogView::OnShadeClick() {
    engine::LogInfo("$Dialog# OnShadeClick");
    // A dialog that goes at once leaves only its own place: the walk goes on below it.
    for (std::size_t i = activeDialog.size(); i-- > 0;) {
        if (i >= activeDialog.size()) continue;
        DialogBase* dialog = activeDialog[i].Get();
        if (dialog && dialog->State() == DialogState::OPEN) dialog->OnShadeClick();
    }
}

void DialogView::HideDialogs() {
    for (std::size_t i = activeDialog.size(); i-- > 0;) {
        if (i >= activeDialog.size()) continue;
        if (DialogBase* dialog = activeDialog[i].Get()) dialog->Hide();
    }
}

void DialogView::Clear(bool immediate) {
    engine::LogInfo("$Dialog# Clear All Dialogs {}", immediate ? "(immediate)" : "");
    while (!activeDialog.empty()) {
        DialogBase* first = activeDialog.front().Get();
        // The size and the front entry from before Destroy tell whether the dialog took itself
        // off. If not, it is erased below, so a dialog that stays cannot keep the loop running for
        // ever.
        const std::size_t before = activeDialog.size();
        if (first) first->Destroy();
        // A dialog that did not leave (gone already, or kept by its own Destroy) is taken off all the same.
        if (activeDialog.size() == before && !activeDialog.empty() && activeDialog.front().Get() == first)
            activeDialog.erase(activeDialog.begin());
    }
    OnDialogUpdate.Raise();
    // Dialogs leaving in the loop may have started a shade fade through UpdateVisibility, so the
    // shade is reset only after the loop.
    shadeTween.Kill();
    SetShadeAlpha(0);
    if (engine::Image* image = shade.Get()) image->GetNode().SetActive(false);
}

void DialogView::ClearFlights() {
    engine::RectTransform* holder = DialogHolder();
    if (!holder) return;
    // The coins are gathered before the first one is destroyed, so the tree under the holder does
    // not change while it is searched.
    std::vector<CoinsReward*> coins;
    holder->GetNode().GetComponentsInChildren(coins);
    for (CoinsReward* coin : coins) coin->Destroy();
}

void DialogView::SetCinematicBars(bool visible) {
    engine::Node* bars = CinematicBars.Get();
    if (bars) bars->SetActive(true);
    // An earlier hide may still be waiting to switch the bars off; it must not do so after they
    // were asked to show again.
    barTopTween.Kill();
    barBottomTween.Kill();
    const Controller* controller = Controller::Instance();
    // The target is the bars' vertical scale: 0 when hidden, 1.25 on a screen with a notch,
    // otherwise 1, also when there is no controller.
    const float target = !visible ? 0.0f : controller && controller->HasNotch() ? BARS_NOTCH_SCALE : 1.0f;
    const float delay = visible ? 0.0f : BARS_HIDE_DELAY_SECONDS;
    const auto slide = [&](engine::RectTransform* bar) {
        if (!bar) return engine::Tween();
        engine::Node& node = bar->GetNode();
        const glm::vec3 scale = node.LocalScale();
        return engine::Tween::Scale(node, {scale.x, target, scale.z}, BARS_SECONDS).Delay(delay);
    };
    barTopTween = slide(CinematicBarTop.Get());
    barBottomTween = slide(CinematicBarBottom.Get());
    if (!visible && bars) {
        engine::Ref<engine::Node> held = bars;
        const auto hide = [held] {
            if (engine::Node* node = held.Get()) node->SetActive(false);
        };
        // The bars' node goes inactive once the bottom bar has shrunk, 0.4 + 0.5 = 0.9 seconds
        // after the call. Without a bottom bar there is no tween to wait for, so it goes at once.
        if (barBottomTween.IsActive())
            barBottomTween.OnComplete(hide);
        else
            hide();
    }
}

// Both Destroy and OnDestroy come here, and the flag lets only the first call do the work. The
// listeners go before Clear, so they hear nothing of the dialogs removed here.
void DialogView::TearDown() {
    if (tornDown) return;
    tornDown = true;
    barTopTween.Kill();
    barBottomTween.Kill();
    StopAllRoutines();
    OnDialogUpdate.RemoveAll();
    shadeTween.Kill();
    Clear(true);
}

void DialogView::Destroy() {
    // Only the registered view clears the reference; one that was already replaced must not
    // unregister its successor.
    if (instance.Get() == this) instance.Reset();
    TearDown();
    Component::Destroy();
}

void DialogView::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    TearDown();
}

} // namespace brindlemoor
