/*
 * Lists the store's purchasable products as rows and shows bought coins flying to the header's
 * counter. Init builds the rows from the store's catalogue and subscribes to its purchases;
 * OnPurchase finds the row by its node name and starts the coins and the counter together. Destroy
 * unsubscribes, returns the rows and tells the resource manager that the shop has closed, which
 * ends a spend still waiting. OpenForSpend and HideOpen are the static entries for such a spend.
 */
#include "economy/store/DialogShop.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/store/IAPStore.h"
#include "economy/store/ShopItem.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"

namespace brindlemoor {

void DialogShop::Describe(engine::Description<DialogShop>& type) {
    type.Base<DialogBase>();
    type.Field("content", &DialogShop::content);
    type.Field("unavailable", &DialogShop::unavailable);
}
ENGINE_REGISTER(DialogShop);

void DialogShop::Init() {
    DialogBase::Init();
    items.clear();
    IAPStore* store = Controller::Instance() ? Controller::IAP() : nullptr;
    // All three must hold: a store, its initialization finished and a catalogue loaded. Otherwise
    // the dialog shows its note, builds no rows and does not subscribe.
    const bool open = store && store->IsInited() && store->Products();
    if (auto* note = unavailable.Get()) note->SetActive(!open);
    if (!open) return;
    engine::Node* holder = content.Get() ? &content->GetNode() : &GetNode();
    int index = 0;
    for (const ProductItem& item : *store->Products()) {
        // A product is listed only if it is of the shop type, the store has supplied its details
        // and it can be bought now.
        if (item.type != ProductItem::Type::SHOP || !item.product || !item.product->availableToPurchase) continue;
        auto* entry = Harrowfen::Utils::Pooler::Spawn<ShopItem>(holder);
        if (!entry) break;
        // Rows are named after their products, so that each can be found by what it sells.
        entry->GetNode().SetName(item.id);
        // The index grows only for rows that are made, so skipped products leave no gaps and the
        // rows keep the catalogue's order.
        entry->GetNode().SetSiblingIndex(static_cast<std::size_t>(index));
        items.emplace_back(&entry->Init(index++, item));
    }
    store->OnPurchase.Add(this, &DialogShop::OnPurchase);
    // TODO: fire the tutorial trigger SHOP_OPEN (TutorialManagerUI, levels/tutorials) once world tutorials exist.
}

// This is display only: the store grants the coins before it raises the event. Without coins in
// the product, or without a counter or dialog holder to fly to, nothing is shown.
void DialogShop::OnPurchase(const ProductItem& item) {
    const int coins = item.GetResource(ResourceType::COIN).amount;
    HeaderUI* header = Controller::HeaderUI();
    MenuResource* counter = header ? header->ResourceCoins() : nullptr;
    DialogView* view = View();
    if (coins <= 0 || !counter || !counter->Icon() || !view || !view->DialogHolder()) return;
    engine::Node* row = nullptr;
    for (const auto& entry : items)
        if (ShopItemBase* shown = entry.Get(); shown && shown->GetNode().Name() == item.id) row = &shown->GetNode();
    // If no row bears the product's id, the coins start from the dialog itself.
    const glm::vec3 from = row ? row->Position() : GetNode().Position();
    const glm::vec3 to = counter->Icon()->GetNode().Position();
    // The amount already includes the purchase, so the count starts below it: at 1500 after buying
    // 1000, it runs from 500.
    counter->AnimateFrom(counter->GetAmount() - coins, COUNT_DELAY_SECONDS, COUNT_SECONDS);
    for (int i = 0; i < FLYING_COINS; ++i) {
        auto* coin = Harrowfen::Utils::Pooler::Spawn<CoinsReward>(&view->DialogHolder()->GetNode());
        if (!coin) break;
        // Each coin starts 0.07 seconds after the one before, so the eighth leaves at 7 * 0.07 =
        // 0.49 seconds.
        coin->Init(from, to, counter, coins / FLYING_COINS, COIN_DELAY_SECONDS * static_cast<float>(i), -1, 1, 1);
    }
}

void DialogShop::Destroy() {
    // Init may have returned before subscribing; removing all of this object's listeners covers
    // both cases.
    if (Controller::Instance())
        if (IAPStore* store = Controller::IAP()) store->OnPurchase.RemoveAll(this);
    for (auto& item : items)
        if (ShopItemBase* entry = item.Get()) entry->Destroy();
    items.clear();
    DialogBase::Destroy();
    // A spend that waited on this shop is not paid.
    if (const Model* model = Controller::Model())
        if (ResourceManager* resources = model->GetResourceManager()) resources->OnShopClosed();
    // TODO: fire the tutorial trigger SHOP_CLOSE (TutorialManagerUI, levels/tutorials) once world tutorials exist.
}

// Telling a new shop from one already open lets the resource manager later hide only a shop that
// the spend itself opened.
ResourceManager::ShopOpening DialogShop::OpenForSpend() {
    DialogView* view = Controller::DialogView();
    if (!view) return ResourceManager::ShopOpening::UNAVAILABLE;
    if (view->GetDialog<DialogShop>()) return ResourceManager::ShopOpening::ALREADY_OPEN;
    return view->AddDialog<DialogShop>([](DialogShop& shop) { shop.Init(); })
               ? ResourceManager::ShopOpening::OPENED
               : ResourceManager::ShopOpening::UNAVAILABLE;
}

void DialogShop::HideOpen() {
    DialogView* view = Controller::DialogView();
    if (DialogShop* shop = view ? view->GetDialog<DialogShop>() : nullptr) shop->Hide();
}

} // namespace brindlemoor
