// A last word before giving up, with an offer of moves or time.
#pragma once

#include <functional>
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
class DialogLoseItem;

class DialogSureToQuit : public DialogBase {
public:
    static void Describe(engine::Description<DialogSureToQuit>& type);

    using DialogBase::Init;

    // A reason other than placement, time or moves leaves the buy button as it was and adds no
    // badge.
    void Init(std::function<void()> cancel, std::function<void()> buy, LevelEndReason reason, ResourceValue price);
    void OnCloseClick();
    void OnBuyClick();
    bool OnBackPress() override;
    void OnShadeClick() override;
    void Destroy() override;

private:
    // Emptied as it is run, so it fires at most once per Init; an empty one is skipped.
    std::function<void()> callbackCancel;
    std::function<void()> callbackBuy;
    // Badges borrowed from the pool, given back through the pooler in Destroy.
    std::vector<DialogLoseItem*> items;
    engine::Ref<ButtonRegular> buttonBuy;
    engine::Ref<engine::RectTransform> holder;
};

} // namespace brindlemoor
