// The top bar of the world: the lives, coins and notes counters and the buttons that open the settings, friends,
// shop and notes. One for the whole run; the scenes show and hide it. It takes no input while a dialog is open.
#pragma once

#include "economy/resources/ResourceType.h"
#include "engine/animation/Tween.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class CanvasGroup;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class MenuResource;
class MenuResourceLife;

class HeaderUI : public Harrowfen::Utils::BaseBehaviour {
public:
    /// Where the bar waits while hidden, above the top of any screen, notch or none.
    static constexpr float HIDDEN_HEIGHT = 100;
    static constexpr float SLIDE_SECONDS = 1;
    /// The share of a notch's band by which the bar rests lower.
    static constexpr float NOTCH_SHARE = 0.66f;

    static void Describe(engine::Description<HeaderUI>& type);

    /// Binds the counters, stays across scene loads, and follows the dialogs. Hidden until a scene shows it.
    void Init();
    /// Unbinds the header.
    void Destroy();
    /// Lets go of the model's resources and tick, before the model is torn down for a reload.
    void UnbindResources();
    /// Binds the counters to the resources and the tick of the model as it is now.
    void BindResources();

    bool Visible() const { return visible; }
    /// Shows or hides the bar: at once, or sliding in from above and out again.
    void SetVisiblity(bool visible, bool animate);
    /// The counter of a kind: lives, coins or notes; none for every other kind.
    MenuResource* GetResourceMenu(ResourceType type) const;
    MenuResourceLife* ResourceLives() const;
    MenuResource* ResourceCoins() const;
    MenuResource* ResourceNotes() const;

    void OnDialogsChange();
    void OnSettingsClick();
    void OnLivesClick();
    void OnCoinsClick();
    void OnStarsClick();

    /// The bar's resting height: lower on a screen whose safe area stops short of the top.
    float RestingHeight() const;

protected:
    void OnDestroy() override;

private:
    void SetHeight(float y);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<MenuResourceLife> resourceLives;
    engine::Ref<MenuResource> resourceCoins;
    engine::Ref<MenuResource> resourceNotes;
    bool visible = false;
    engine::Tween slide;
};

} // namespace brindlemoor
