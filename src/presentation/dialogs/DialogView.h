// The stack of open dialogs: which one shows, the one shade behind the top-most modal dialog, the back key and
// taps on the shade offered to the open ones, and the letterbox bars of cutscenes. One for the whole run.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/Pooler.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class DialogView : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr float SHADE_FADE_SECONDS = 0.5f;
    static constexpr float BARS_SECONDS = 0.5f;
    static constexpr float BARS_HIDE_DELAY_SECONDS = 0.4f;
    /// The bars reach further down a screen with a notch.
    static constexpr float BARS_NOTCH_SCALE = 1.25f;

    static void Describe(engine::Description<DialogView>& type);

    /// The registered view, or none.
    static DialogView* Instance();

    /// Becomes the one view (ending an earlier one), stays across scene loads and hides the shade.
    void Init();
    /// Ends the view: its tweens and listeners, and every dialog at once.
    void Destroy();

    /// Spawns a T under the holder and hands it to `initDelegate`, whose `Init` puts it on the stack. None when a
    /// T is on the stack already, in whatever state, or when the pool has none.
    template <typename T>
    T* AddDialog(const std::function<void(T&)>& initDelegate);
    /// The lowest dialog on the stack that is a T.
    template <typename T>
    T* GetDialog() const;
    bool HasDialogs() const;
    /// The stack, lowest first.
    std::vector<DialogBase*> Dialogs() const;

    void OnInitDialog(DialogBase& dialog);
    void OnRemoveDialog(DialogBase& dialog);

    /// Asks every dialog to hide, the top-most first; only open ones react.
    void HideDialogs();
    /// Removes every dialog at once, lowest first.
    void Clear(bool immediate);
    /// Sends back to their pool the reward coins still flying into the header, once the scene they fly over is
    /// covered and about to go.
    void ClearFlights();
    void SetCinematicBars(bool visible);
    /// Offers the back key to the open dialogs from the top down; true when one took it.
    bool OnBackPress();
    /// A tap on the shade, offered to every open dialog.
    void OnShadeClick();

    /// Raised whenever a dialog enters or leaves the stack, and at the end of `Clear`.
    engine::Event<> OnDialogUpdate;

    engine::Image* Shade() const;
    engine::RectTransform* DialogHolder() const;
    /// The canvas the dialogs are drawn on.
    engine::Canvas* DialogCanvas() const;
    /// The camera that draws the dialogs: it sees exactly what the dialogs' canvas shows, so that a point of a
    /// dialog maps through it to its place on the screen.
    engine::Camera* DialogCamera() const;

protected:
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void UpdateVisibility();
    /// Puts the shade directly below the dialog, whether it lay above or below it before.
    void PlaceShadeBelow(const DialogBase& dialog);
    void ShadeShow(float delay, float opacity);
    void ShadeHide();
    /// The shade white, at this alpha: its picture gives its colour.
    void SetShadeAlpha(float alpha);
    /// Puts the camera where the canvas's own view is, with the same lens and rectangle.
    void FitCamera();
    engine::Node* HolderNode() const;
    void TearDown();

    engine::Ref<engine::Camera> dialogCamera;
    engine::Ref<engine::Image> shade;
    engine::Ref<engine::RectTransform> dialogHolder;
    engine::Ref<engine::Node> CinematicBars;
    engine::Ref<engine::RectTransform> CinematicBarTop;
    engine::Ref<engine::RectTransform> CinematicBarBottom;
    std::vector<engine::Ref<DialogBase>> activeDialog;

    engine::Tween shadeTween;
    engine::Tween barTopTween;
    engine::Tween barBottomTween;
    bool tornDown = false;
};

template <typename T>
T* DialogView::AddDialog(const std::function<void(T&)>& initDelegate) {
    const std::string& name = engine::TypeInfo::Of<T>().Name();
    engine::LogInfo("$Dialog# AddDialog {}", name);
    if (GetDialog<T>()) return nullptr;
    T* dialog = Harrowfen::Utils::Pooler::Spawn<T>(HolderNode());
    if (!dialog) {
        engine::LogError("$Dialog# Cannot instantiate dialog of type {}", name);
        return nullptr;
    }
    dialog->SetView(this);
    if (initDelegate) initDelegate(*dialog);
    engine::LogInfo("$Dialog# {}", dialog->Name());
    return dialog;
}

template <typename T>
T* DialogView::GetDialog() const {
    for (const auto& entry : activeDialog)
        if (auto* match = dynamic_cast<T*>(entry.Get())) return match;
    return nullptr;
}

} // namespace brindlemoor
