// The shop: the store's coin packs and bundles, each bought with a tap. The header's coins open it, and so does a
// spend that is short of coins, which closes it again once a purchase has paid for the spend.
#pragma once

#include <vector>

#include "economy/resources/ResourceManager.h"
#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace brindlemoor {

class ShopItemBase;
struct ProductItem;

class DialogShop : public DialogBase {
public:
    static constexpr int FLYING_COINS = 8;
    static constexpr float COIN_DELAY_SECONDS = 0.07f;
    /// The counter starts counting as the first coins land.
    static constexpr float COUNT_DELAY_SECONDS = 0.9f;
    static constexpr float COUNT_SECONDS = 0.7f;

    static void Describe(engine::Description<DialogShop>& type);

    void Init() override;
    void Destroy() override;

    /// Opens the shop for a spend that is short of coins.
    static ResourceManager::ShopOpening OpenForSpend();
    /// Hides the shop, if it is open.
    static void HideOpen();

    const std::vector<engine::Ref<ShopItemBase>>& Items() const { return items; }

private:
    /// The coins bought fly from their row into the header's counter, which counts up as they land.
    void OnPurchase(const ProductItem& item);

    engine::Ref<engine::RectTransform> content;
    /// Said when the store sells nothing.
    engine::Ref<engine::Node> unavailable;
    std::vector<engine::Ref<ShopItemBase>> items;
};

} // namespace brindlemoor
