/*
 * Describes what shop entries share: a label, a buy button and a click operation, which does
 * nothing here. The operation names a virtual method, so a derived entry's override is the one
 * that runs.
 */
#include "economy/store/ShopItemBase.h"

#include "engine/core/Description.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace brindlemoor {

void ShopItemBase::Describe(engine::Description<ShopItemBase>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("text", &ShopItemBase::text);
    type.Field("buttonBuy", &ShopItemBase::buttonBuy);
    type.Operation("OnBuyClick", &ShopItemBase::OnBuyClick);
}
ENGINE_REGISTER(ShopItemBase);

void ShopItemBase::Destroy() {
    PoolableUI::Destroy();
}

} // namespace brindlemoor
