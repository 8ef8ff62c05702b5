// The base of every modal window: spawned from the pool by the dialog view, shown with a clip or a grow, hidden
// with a clip or a shrink, and given back to the pool when it has gone.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"
#include "presentation/dialogs/DialogState.h"

namespace engine {
class CanvasGroup;
class ClipPlayer;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class DialogView;

/// A subclass adds its own `Init` overloads that store their arguments, prepare the content and end with the base
/// `Init`, which puts the dialog on the stack; the stack shows it at once. Clips named "Show" and "Hide" must end
/// with events that call `OnShowEnd` and `OnHideEnd`.
class DialogBase : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr const char* ANIMATION_SHOW = "Show";
    static constexpr const char* ANIMATION_HIDE = "Hide";
    static constexpr float SHOW_SECONDS = 0.3f;
    static constexpr float SHOW_DELAY_SECONDS = 0.2f;
    static constexpr float HIDE_SECONDS = 0.3f;
    /// A dialog grows from and shrinks to this scale, never to 0, so that its rectangle keeps a size.
    static constexpr float HIDDEN_SCALE = 0.0001f;

    static void Describe(engine::Description<DialogBase>& type);

    /// Gives the dialog back to its pool: it leaves the stack first, its clip rewound and its tweens stopped.
    void Destroy() override;
    /// Puts the dialog on the stack of the view that spawned it, inactive and `CLOSED` until the stack shows it.
    virtual void Init();
    /// The back key, offered while the dialog is `OPEN`; true when the dialog used it. The base hides.
    virtual bool OnBackPress();
    /// A tap on the shade, offered while the dialog is `OPEN`. The base hides.
    virtual void OnShadeClick();
    /// Starts the show; the stack calls it.
    virtual void Show();
    /// Starts the hide; only an `OPEN` dialog reacts.
    virtual void Hide();

    DialogState State() const { return state; }
    void SetState(DialogState value) { state = value; }
    bool IsModal() const { return isModal; }
    void SetPlayCloseSound(bool value) { playCloseSound = value; }
    /// The player of the "Show" and "Hide" clips, or none.
    engine::ClipPlayer* ShowHideClips() const;
    float ShadeOpacity() const { return shadeOpacity; }
    DialogView* View() const;
    void SetView(DialogView* view);

protected:
    virtual void OnShowStart();
    /// Called by the show clip's event, or when the grow ends.
    virtual void OnShowEnd();
    virtual void OnHideStart();
    /// Called by the hide clip's event, or when the shrink ends.
    virtual void OnHideEnd();

private:
    void SetInteractable(bool interactable);

    bool isModal = true;
    float shadeOpacity = 1;
    engine::Ref<engine::ClipPlayer> ShowHideAnimation;
    bool disableShowHideAnimation = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool playCloseSound = true;
    bool playOpenSound = true;
    bool disableExitButtonSound = false;
    DialogState state = DialogState::CLOSED;
    engine::Ref<DialogView> dialogView;
};

} // namespace brindlemoor
