// Buys a pack of one booster for coins; short of coins, the shop opens and the pack follows the purchase.
#pragma once

#include <functional>

#include "economy/resources/EconomyTransaction.h"
#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace brindlemoor {

class Localize;
class Resource;

class DialogBuyBooster : public DialogBase {
public:
    using Callback = std::function<void(bool bought)>;

    static void Describe(engine::Description<DialogBuyBooster>& type);

    /// Opens the dialog for the booster; none when it cannot be shown.
    static DialogBuyBooster* Open(Resource& booster, EconomyTransaction::Context context, Callback callback);

    using DialogBase::Init;
    void Init(Resource& booster, EconomyTransaction::Context context, Callback done);
    void OnPlayClick();
    void OnCloseClick();
    void OnShadeClick() override {}
    void Destroy() override;

    int Amount() const { return amount; }
    const Resource* Booster() const { return resource; }
    EconomyTransaction::Context TransactionContext() const { return context; }

private:
    void OnPaid(bool paid);

    engine::Ref<engine::Button> buttonPlay;
    engine::Ref<engine::Image> boosterIcon;
    engine::Ref<Localize> priceText;
    engine::Ref<engine::Node> amountHolder;
    engine::Ref<engine::Label> amountText;
    int amount = 1;
    Resource* resource = nullptr;
    Callback callback;
    EconomyTransaction::Context context = EconomyTransaction::Context::BOOSTER_BUY_START;
    bool paying = false;
};

} // namespace brindlemoor
