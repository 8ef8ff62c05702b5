// A lost level: why it ended, how far each goal got, and for a loss by moves or time an offer to play on. Giving
// up costs a life; near the goal the helper asks once more first.
#pragma once

#include <vector>

#include "economy/resources/ResourceValue.h"
#include "engine/core/Ref.h"
#include "levels/play/GameModel.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class RectTransform;
}

namespace brindlemoor {

class ButtonRegular;
class DialogGoalItem;
class DialogHelper;
class DialogLoseItem;
class Localize;
class MenuResource;

class DialogLevelLose : public DialogBase {
public:
    static constexpr const char* CLIP_SHOW_HELPER = "ShowHelper";

    static void Describe(engine::Description<DialogLevelLose>& type);

    using DialogBase::Init;

    void Init(LevelEndReason reason);
    void OnBuyClick();
    void OnCloseClick();
    /// Gives up at once: the helper's own give-up button.
    void OnCloseConfirm();
    bool OnBackPress() override;
    void OnShadeClick() override {}
    void Destroy() override;

    const ResourceValue& BuyPrice() const { return buyPrice; }
    bool HelperShown() const;

private:
    void OnClose();
    void OnBought(bool paid);
    bool OffersMore() const { return reason == LevelEndReason::LOSE_MOVES || reason == LevelEndReason::LOSE_TIME; }

    engine::Ref<Localize> title;
    engine::Ref<engine::RectTransform> goalHolder;
    engine::Ref<ButtonRegular> buttonBuy;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<DialogHelper> helper;
    /// The coins the player holds, so that the price of playing on can be weighed against them.
    engine::Ref<MenuResource> coins;
    std::vector<DialogLoseItem*> items;
    std::vector<DialogGoalItem*> goals;
    LevelEndReason reason = LevelEndReason::NONE;
    ResourceValue buyPrice;
};

} // namespace brindlemoor
