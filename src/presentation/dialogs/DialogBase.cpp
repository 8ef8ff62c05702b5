/*
 * Takes a dialog through its states: Init hands it to the view, Show makes it OPENING, OnShowEnd
 * OPEN, Hide CLOSING, and OnHideEnd CLOSED and back to the pool. The change is shown by a clip, by
 * a tween or not at all, and whichever route is taken must end in OnShowEnd or OnHideEnd, or the
 * dialog stays stuck without input.
 */
#include "presentation/dialogs/DialogBase.h"

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/utils/AnimationExtensions.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"

namespace brindlemoor {

void DialogBase::Describe(engine::Description<DialogBase>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("isModal", &DialogBase::isModal);
    type.Field("shadeOpacity", &DialogBase::shadeOpacity);
    type.Field("ShowHideAnimation", &DialogBase::ShowHideAnimation);
    type.Field("disableShowHideAnimation", &DialogBase::disableShowHideAnimation);
    type.Field("canvasGroup", &DialogBase::canvasGroup);
    type.Field("playCloseSound", &DialogBase::playCloseSound);
    type.Field("playOpenSound", &DialogBase::playOpenSound);
    type.Field("disableExitButtonSound", &DialogBase::disableExitButtonSound);
    type.Operation("Hide", &DialogBase::Hide);
    type.Operation("OnShowEnd", &DialogBase::OnShowEnd);
    type.Operation("OnHideEnd", &DialogBase::OnHideEnd);
}
ENGINE_REGISTER(DialogBase);

DialogView* DialogBase::View() const {
    return dialogView.Get();
}

engine::ClipPlayer* DialogBase::ShowHideClips() const {
    return ShowHideAnimation.Get();
}

void DialogBase::SetView(DialogView* view) {
    dialogView = view;
}

// Deactivates the node before the hand-over, because the stack shows the dialog at once; the other
// order could switch off a dialog that has just been shown.
void DialogBase::Init() {
    GetNode().SetActive(false);
    if (DialogView* view = dialogView.Get()) view->OnInitDialog(*this);
}

bool DialogBase::OnBackPress() {
    Hide();
    return true;
}

void DialogBase::OnShadeClick() {
    Hide();
}

void DialogBase::SetInteractable(bool interactable) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(interactable);
}

void DialogBase::Show() {
    OnShowStart();
    engine::Node& node = GetNode();
    engine::Tween::KillTarget(node);
    if (disableShowHideAnimation) {
        OnShowEnd();
    } else if (engine::ClipPlayer* clips = ShowHideAnimation.Get()) {
        // The clip's last event ends the show.
        clips->Play(ANIMATION_SHOW);
    } else {
        // Without a clip the dialog waits 0.2 seconds at this scale and then grows for 0.3, so it
        // becomes OPEN and takes input after about 0.5 seconds.
        node.SetLocalScale(glm::vec3(HIDDEN_SCALE));
        engine::Tween::Scale(node, 1, SHOW_SECONDS)
            .Ease(engine::Ease::OUT_BACK)
            .Delay(SHOW_DELAY_SECONDS)
            .OnComplete([this] { OnShowEnd(); });
    }
}

void DialogBase::OnShowStart() {
    SetInteractable(false);
    if (AudioManager* audio = Controller::AudioManager(); audio && playOpenSound) audio->PlayOpenDialog();
    GetNode().SetActive(true);
    state = DialogState::OPENING;
}

void DialogBase::OnShowEnd() {
    SetInteractable(true);
    state = DialogState::OPEN;
}

void DialogBase::Hide() {
    // A call while the dialog is still opening or already closing is dropped, not remembered, so a
    // second tap cannot start a second hide.
    if (state != DialogState::OPEN) return;
    engine::LogInfo("Hide {}", Name());
    engine::Node& node = GetNode();
    engine::Tween::KillTarget(node);
    // Must come before the branches: without an animation OnHideEnd runs at once, and CLOSING set
    // after it would overwrite CLOSED.
    OnHideStart();
    if (disableShowHideAnimation) {
        OnHideEnd();
    } else if (engine::ClipPlayer* clips = ShowHideAnimation.Get()) {
        clips->Play(ANIMATION_HIDE);
    } else {
        engine::Tween::Scale(node, HIDDEN_SCALE, HIDE_SECONDS).Ease(engine::Ease::IN_BACK).OnComplete([this] {
            OnHideEnd();
        });
    }
    if (AudioManager* audio = Controller::AudioManager()) {
        if (playCloseSound) audio->PlayCloseDialog();
        if (!disableExitButtonSound) audio->PlayOneShot(AudioManager::SoundEventName::exitButton);
    }
}

void DialogBase::OnHideStart() {
    SetInteractable(false);
    state = DialogState::CLOSING;
}

void DialogBase::OnHideEnd() {
    state = DialogState::CLOSED;
    Destroy();
}

void DialogBase::Destroy() {
    // Set here too, because Destroy can be called without a hide before it.
    state = DialogState::CLOSED;
    if (engine::ClipPlayer* clips = ShowHideAnimation.Get()) {
        // A dialog whose default clip is the show comes back from the pool at that clip's first frame.
        clips->Play(ANIMATION_SHOW);
        Harrowfen::Utils::AnimationExtensions::Reset(*clips);
    }
    // A tween left from a show or hide cut short would go on scaling the pooled node and call
    // OnShowEnd or OnHideEnd on it.
    engine::Tween::KillTarget(GetNode());
    if (DialogView* view = dialogView.Get()) {
        // Cleared before the call, so that a Destroy reached again from OnRemoveDialog finds no
        // view and does not remove the dialog twice.
        dialogView.Reset();
        view->OnRemoveDialog(*this);
    }
    GetNode().SetActive(false);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
