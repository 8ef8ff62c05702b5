// A product in the shop: what one purchase gives, its price on the buy button, its picture and a badge for the
// best deals. Entries pop in one after another, and a badge now and then wiggles for attention.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "economy/store/ShopItemBase.h"
#include "engine/core/Routine.h"

namespace engine {
class ClipPlayer;
class Image;
class Material;
struct Sprite;
} // namespace engine

namespace services {
struct StoreProduct;
}

namespace brindlemoor {

class ButtonRegular;
class Localize;
struct ProductItem;

class ShopItem : public ShopItemBase {
public:
    static constexpr const char* CLIP_SHOW = "ShopItem_Show";
    static constexpr const char* CLIP_BADGE_IDLE = "ShopItem_BadgeIdle";
    static constexpr float BADGE_IDLE_MIN_SECONDS = 4;
    static constexpr float BADGE_IDLE_MAX_SECONDS = 8;
    static constexpr const char* UNAVAILABLE = "Unavailable";
    /// The price and its currency's code, in the language's grouping of digits.
    static constexpr const char* PRICE_FALLBACK = "{0:N2} {1}";
    /// The badge material's gleam texture, laid over the badge; its vertical offset sweeps from `SHINE_START` to 1,
    /// off the badge at both ends.
    static constexpr const char* SHINE_TEXTURE = "_ShineTex";
    static constexpr float SHINE_START = -0.5f;

    static void Describe(engine::Description<ShopItem>& type);

    /// Shows the product as the `idx`th entry of the list.
    ShopItem& Init(int idx, const ProductItem& productItem);
    void OnBuyClick() override;
    void Destroy() override;

    /// The price written as a number, for a label whose font lacks the store's wording of it: "1,234.50 USD".
    static std::string PriceFallback(const services::StoreProduct& product);
    /// The contents as rich text: icon and amount for each resource, one to a line unless told otherwise.
    static std::string ContentsText(const ProductItem& productItem, std::string_view separator = "<br>");

private:
    engine::Routine BadgeIdle();
    engine::Routine Shine();
    void PlaceShine(float value);
    void ShowPrice(const ProductItem& productItem);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> badge;
    engine::Ref<Localize> badgeText;
    std::shared_ptr<engine::Sprite> badgeGreen;
    std::shared_ptr<engine::Sprite> badgeRed;
    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<ButtonRegular> buttonAnimator;
    engine::Ref<engine::Label> priceText;
    std::string productId;
    float animationDelay = 0.2f;
    float delayBetweenItems = 0.08f;
    float BadgeShineSpeed = 1.33f;
    /// The badge's own copy of its material, so that each badge's gleam moves alone.
    std::shared_ptr<engine::Material> badgeMaterial;
    /// The gleam texture's scale and offset as the material gives them (its part of its page); -1 until looked up.
    glm::vec4 ShineTexST{-1};
    engine::RoutineHandle idleRoutine;
};

} // namespace brindlemoor
