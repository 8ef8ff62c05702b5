/*
 * Offers more moves or time for coins after a lost level, or accepts the loss. Init chooses title
 * and price by the reason and fills the rows of items and goals. From there OnBuyClick leads
 * through the payment to OnBought, which extends the level, while OnCloseClick may first bring up
 * the helper and otherwise reaches OnClose, which takes a life and exits the level. The
 * "firstTimeBuy" preference carries the choice of price from one showing to the next.
 */
#include "levels/dialogs/DialogLevelLose.h"

#include <algorithm>
#include <string>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/dialogs/DialogGoalItem.h"
#include "levels/dialogs/DialogHelper.h"
#include "levels/dialogs/DialogLoseItem.h"
#include "levels/dialogs/LevelDialogs.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"
#include "presentation/hud/MenuResource.h"
#include "presentation/localization/Localize.h"
#include "presentation/widgets/ButtonRegular.h"

namespace brindlemoor {
void DialogLevelLose::Describe(engine::Description<DialogLevelLose>& type) {
    type.Base<DialogBase>();
    type.Field("title", &DialogLevelLose::title);
    type.Field("goalHolder", &DialogLevelLose::goalHolder);
    type.Field("buttonBuy", &DialogLevelLose::buttonBuy);
    type.Field("holder", &DialogLevelLose::holder);
    type.Field("helper", &DialogLevelLose::helper);
    type.Field("coins", &DialogLevelLose::coins);
    type.Operation("OnBuyClick", &DialogLevelLose::OnBuyClick);
    type.Operation("OnCloseClick", &DialogLevelLose::OnCloseClick);
    type.Operation("OnCloseConfirm", &DialogLevelLose::OnCloseConfirm);
}
ENGINE_REGISTER(DialogLevelLose);

void DialogLevelLose::Init(LevelEndReason endReason) {
    if (engine::RectTransform* rect = rectTransform()) {
        // Anchors at the parent's corners and zero offsets make the dialog fill its parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    engine::Preferences& prefs = Prefs();
    // Must be read before the flag is set below. Losing on moves, buying, and losing on moves
    // again gives movesPriceInitial first and movesPrice second; OnClose puts the flag back to 0.
    const bool firstOffer = prefs.GetInt("firstTimeBuy", 0) == 0;
    prefs.SetInt("firstTimeBuy", 1);
    prefs.Save();

    const Settings& rules = LevelDialogs::Rules();
    // Stands for the reasons whose case sets no price of its own.
    buyPrice = {ResourceType::COIN, rules.movesPriceInitial, 0};
    ButtonRegular* button = buttonBuy.Get();
    if (button) button->GetNode().SetActive(false);
    // Kept because the purchase, the helper and the level exit need it long after Init has
    // returned.
    reason = endReason;
    switch (reason) {
        case LevelEndReason::LOSE_PLACEMENT:
            if (title) title->SetText(324, "No possible moves");
            break;
        case LevelEndReason::LOSE_TIME:
            buyPrice = {ResourceType::COIN, firstOffer ? rules.timePriceInitial : rules.timePrice, 0};
            if (title) title->SetText(22, "Out of time");
            break;
        case LevelEndReason::LOSE_MOVES:
            if (title) title->SetText(21, "Out of moves");
            buyPrice = {ResourceType::COIN, firstOffer ? rules.movesPriceInitial : rules.movesPrice, 0};
            break;
        default: break;
    }
    // The button was hidden above and comes back only here, so a dialog with nothing to offer
    // shows neither price nor item.
    if (OffersMore()) {
        if (button) {
            button->GetNode().SetActive(true);
            if (Localize* label = button->Text())
                label->SetText({8, "Play On <sprite name=coin>{0}"},
                               {Harrowfen::Utils::Utilities::ToResourceValue(buyPrice.amount)});
        }
        if (auto* item = Harrowfen::Utils::Pooler::Spawn<DialogLoseItem>(holder ? &holder->GetNode() : nullptr))
            items.push_back(&item->Init(reason));
    }

    if (const GameModel* flow = Game::Model(); flow && flow->Level()) {
        for (const LevelGoalData& goal : flow->Level()->goals) {
            // Special goals and goals without a definition get no place in the row.
            if (!goal.definition || goal.definition->type == TGoal::Type::SPECIAL) continue;
            if (auto* item =
                    Harrowfen::Utils::Pooler::Spawn<DialogGoalItem>(goalHolder ? &goalHolder->GetNode() : nullptr))
                goals.push_back(&item->Init(goal));
        }
    }

    // Done after the spawning, since an item added later under the same parent would come after
    // the button.
    if (button) button->GetNode().SetAsLastSibling();
    // Starts hidden, so that HelperShown is false until a close click brings the helper up.
    if (helper) helper->GetNode().SetActive(false);
    if (MenuResource* held = coins.Get()) held->Init();
    DialogBase::Init();
}

bool DialogLevelLose::HelperShown() const {
    return helper && helper->GetNode().ActiveSelf();
}

void DialogLevelLose::OnBuyClick() {
    if (!OffersMore()) return;
    Model* model = Controller::Model();
    ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    // A second tap while the shop is open for the first would pay twice once coins arrive.
    if (!resources || resources->HasPendingSpend()) return;
    // The answer may come after the dialog has gone, so the callback holds a Ref and tests it
    // before use.
    resources->SpendResource(buyPrice, [self = engine::Ref<DialogLevelLose>(this)](bool paid) {
        if (self) self->OnBought(paid);
    });
}

void DialogLevelLose::OnBought(bool paid) {
    // A failed or abandoned payment changes nothing, and the dialog stays open for another try.
    if (!paid) return;
    const Settings& rules = LevelDialogs::Rules();
    // Every reason but LOSE_MOVES is handled as time from here on.
    const bool moves = reason == LevelEndReason::LOSE_MOVES;
    const int amount = moves ? rules.movesAmount : rules.timeAmount;
    GameModel* flow = Game::Model();
    if (moves) {
        if (flow) flow->BuyMoves(amount);
        if (Model* model = Controller::Model(); model && model->GameSave())
            model->GameSave()->analyticsData.movesBought += amount;
    } else if (flow) {
        flow->BuyTime(amount);
    }
    const auto context = moves ? EconomyTransaction::Context::BUY_MOVES : EconomyTransaction::Context::BUY_TIME;
    // The report joins kind and amount: five moves give "moves_5", thirty seconds "time_30".
    EconomyTransaction::Report(buyPrice, context, (moves ? "moves_" : "time_") + std::to_string(amount),
                               EconomyTransaction::Consumption{moves ? "MOVES" : "TIME", amount});
    // Hides without going through OnClose, so a purchase costs no life and does not exit the
    // level. The flag also stays at 1, which makes the next offer use the regular price.
    Hide();
}

void DialogLevelLose::OnCloseClick() {
    const GameModel* flow = Game::Model();
    const LevelData* level = flow ? flow->Level() : nullptr;
    // The helper steps in only when there is something to sell and enough of the goals is done;
    // progress equal to the threshold counts.
    if (OffersMore() && helper && !HelperShown() && level &&
        level->GetPercentageDone() >= LevelDialogs::Rules().quitGoalsConfirmationTreshold) {
        // This also makes HelperShown true, so a second close click skips the question and gives
        // up.
        helper->GetNode().SetActive(true);
        helper->Init(reason);
        if (engine::ClipPlayer* clips = ShowHideClips()) clips->Queue(CLIP_SHOW_HELPER);
        return;
    }
    OnClose();
}

// Goes straight to giving up, with no check of progress or helper.
void DialogLevelLose::OnCloseConfirm() {
    OnClose();
}

// The one path that accepts the loss; both OnCloseClick and OnCloseConfirm end here.
void DialogLevelLose::OnClose() {
    engine::Preferences& prefs = Prefs();
    // The next loss starts again from the initial price.
    prefs.SetInt("firstTimeBuy", 0);
    prefs.SetInt("GameUnfinished", 0);
    prefs.Save();
    Hide();
    if (Model* model = Controller::Model()) {
        model->RemoveLife();
        model->Save(false);
    }
    // Comes last, so the life is already taken and saved when the level exits.
    if (GameModel* flow = Game::Model()) flow->LevelExit(reason);
}

// The back key acts as the close button and so may bring up the helper first; true reports the key
// as used.
bool DialogLevelLose::OnBackPress() {
    OnCloseClick();
    return true;
}

void DialogLevelLose::Destroy() {
    // Stops the helper's typing and releases its portrait, which could otherwise still be running
    // when the dialog goes.
    if (helper) helper->Destroy();
    if (MenuResource* held = coins.Get()) held->Destroy();
    Harrowfen::Utils::Pooler::DestroyPoolable(&goals);
    Harrowfen::Utils::Pooler::DestroyPoolable(&items);
    DialogBase::Destroy();
}

} // namespace brindlemoor
