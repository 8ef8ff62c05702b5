// One entry of the shop's list: what it gives and a button that buys it.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Button;
class Label;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class ShopItemBase : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<ShopItemBase>& type);

    virtual void OnBuyClick() {}
    void Destroy() override;

protected:
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Button> buttonBuy;
};

} // namespace brindlemoor
