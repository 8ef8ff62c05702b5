/*
 * Fills a shop entry from a product, animates it and passes a tap on to the store. Init sets the
 * texts, price, picture and badge, then starts the pop-in and the badge's idle loop, which
 * alternates random waits with a sweep of the gleam. Destroy stops those routines before it resets
 * the clip player and hands over to the base class. The entry keeps the product's id, not the
 * product, and looks it up again on a tap.
 */
#include "economy/store/ShopItem.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "economy/resources/Resource.h"
#include "economy/store/IAPStore.h"
#include "economy/store/ProductItem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/Utilities.h"
#include "presentation/localization/Localize.h"
#include "presentation/widgets/ButtonRegular.h"

namespace brindlemoor {
namespace {

constexpr int BEST_PRICE_TEXT = 375;
constexpr int BEST_SELLER_TEXT = 376;

} // namespace

void ShopItem::Describe(engine::Description<ShopItem>& type) {
    type.Base<ShopItemBase>();
    type.Field("icon", &ShopItem::icon);
    type.Field("badge", &ShopItem::badge);
    type.Field("badgeText", &ShopItem::badgeText);
    type.Field("badgeGreen", &ShopItem::badgeGreen);
    type.Field("badgeRed", &ShopItem::badgeRed);
    type.Field("animation", &ShopItem::animation);
    type.Field("buttonAnimator", &ShopItem::buttonAnimator);
    type.Field("priceText", &ShopItem::priceText);
    type.Field("animationDelay", &ShopItem::animationDelay);
    type.Field("delayBetweenItems", &ShopItem::delayBetweenItems);
    type.Field("BadgeShineSpeed", &ShopItem::BadgeShineSpeed);
}
ENGINE_REGISTER(ShopItem);

std::string ShopItem::ContentsText(const ProductItem& productItem, std::string_view separator) {
    std::string contents;
    for (const ResourceValue& value : productItem.resources) {
        // The separator goes in only once something has been written, so two resources get one
        // between them and a single one gets none. The nobr tags keep an icon and its amount on
        // the same line.
        if (!contents.empty()) contents += separator;
        contents += fmt::format("<nobr><sprite name=\"{}\"> {}</nobr>", IconText(value.type),
                                Harrowfen::Utils::Utilities::ToResourceValue(value.amount));
    }
    return contents;
}

ShopItem& ShopItem::Init(int idx, const ProductItem& productItem) {
    productId = productItem.id;
    if (auto* label = text.Get()) label->SetText(ContentsText(productItem));
    if (auto* button = buttonAnimator.Get()) button->SetWoobleEnabled(false);
    ShowPrice(productItem);

    if (auto* image = icon.Get()) {
        auto picture = productItem.icon.empty() ? nullptr : engine::Sprites::Find(productItem.icon);
        // Set both ways, so that a later Init with another product brings back a picture that an
        // earlier one hid.
        image->GetNode().SetActive(picture != nullptr);
        if (picture) {
            image->SetSprite(std::move(picture));
            image->SetPreserveAspect(true);
        }
    }

    if (auto* image = badge.Get()) {
        using Modifier = ProductItem::ProductItemModifier;
        const bool seller = productItem.modifier == Modifier::BEST_SELLER;
        const bool price = productItem.modifier == Modifier::BEST_PRICE;
        image->GetNode().SetActive(seller || price);
        if (seller || price) {
            image->SetSprite(seller ? badgeGreen : badgeRed);
            if (auto* label = badgeText.Get())
                label->SetText(seller ? L10n{BEST_SELLER_TEXT, "BEST\nSELLER"} : L10n{BEST_PRICE_TEXT, "BEST\nPRICE"});
        }
    }

    // The first call also gives the badge its own material, so the gleam is parked before the idle
    // loop moves it.
    PlaceShine(SHINE_START);
    // Entries pop in one after another.
    GetNode().SetLocalScale(glm::vec3(0));
    // Scale 0 hides the entry until its turn. With the default delays the entry at index 3 starts
    // after 0.2 + 3 * 0.08 = 0.44 seconds. Without a clip player nothing would enlarge it, so it
    // takes full size at once.
    if (animation.Get())
        StartRoutine(Harrowfen::Utils::AnimationExtensions::PlayDelayed(
            animation, CLIP_SHOW, animationDelay + delayBetweenItems * static_cast<float>(idx)));
    else
        GetNode().SetLocalScale(glm::vec3(1));
    // Must follow the badge's setup, because the loop ends at once when it finds the badge hidden.
    idleRoutine = StartRoutine(BadgeIdle());
    return *this;
}

std::string ShopItem::PriceFallback(const services::StoreProduct& product) {
    return engine::FormatComposite(PRICE_FALLBACK, product.localizedPrice, product.isoCurrencyCode).value_or("");
}

void ShopItem::ShowPrice(const ProductItem& productItem) {
    engine::Label* label = priceText.Get();
    if (!label) return;
    // A product not linked to one of the store's has no price to show.
    if (!productItem.product) {
        label->SetText(UNAVAILABLE);
        return;
    }
    const services::StoreProduct& product = *productItem.product;
    // Set first, because the check below asks about the text the label now holds.
    label->SetText(product.localizedPriceString);
    // A price in a script the font lacks is written as a number and the currency's code.
    if (!label->MissingCharacters().empty()) label->SetText(PriceFallback(product));
}

// Whether the badge is shown is tested only once, at the start; after that the loop runs until it
// is stopped.
engine::Routine ShopItem::BadgeIdle() {
    const engine::Image* image = badge.Get();
    if (!image || !image->GetNode().ActiveSelf()) co_return;
    while (true) {
        co_await engine::Seconds{engine::EffectsRandom().Range(BADGE_IDLE_MIN_SECONDS, BADGE_IDLE_MAX_SECONDS)};
        if (engine::ClipPlayer* clips = animation.Get()) clips->Play(CLIP_BADGE_IDLE, false);
        // The clip and the sweep start together, but only the sweep is waited for, so two sweeps
        // never overlap.
        co_await Shine();
    }
}

engine::Routine ShopItem::Shine() {
    // The step is scaled by frame time, so the sweep lasts the same at any frame rate: from -0.5
    // to 1 at the default 1.33 a second takes about 1.13 seconds. The speed must be above 0, or
    // the loop never ends.
    for (float value = SHINE_START; value < 1; value += BadgeShineSpeed * engine::Time::DeltaTime()) {
        PlaceShine(value);
        co_await engine::NextFrame{};
    }
    PlaceShine(SHINE_START);
}

void ShopItem::PlaceShine(float value) {
    engine::Image* image = badge.Get();
    if (!image || !image->GetMaterial()) return;
    if (!badgeMaterial) {
        const engine::MaterialValue* shine = image->GetMaterial()->Values().Find(SHINE_TEXTURE);
        if (!shine) return;
        // Read once, before any offset is written, so that every later position is worked out from
        // the original and moves do not add up. With a height scale of 0.25 and an offset of 0.5,
        // value -0.5 gives 0.375 and value 1 gives 0.75.
        ShineTexST = shine->scaleOffset;
        badgeMaterial = image->GetMaterial()->Copy();
        image->SetMaterial(badgeMaterial);
    }
    // The offset counts in heights of the gleam's picture, from where that picture lies on its page.
    badgeMaterial->SetTextureOffset(SHINE_TEXTURE, {ShineTexST.z, ShineTexST.w + value * ShineTexST.y});
}

void ShopItem::OnBuyClick() {
    // With no store, or an id the store does not know, a tap does nothing.
    IAPStore* store = Controller::IAP();
    const ProductItem* item = store ? store->GetProductItem(productId) : nullptr;
    // A second tap while the first purchase runs buys nothing more.
    if (item && store->CanPurchase()) store->Purchase(*item);
}

void ShopItem::Destroy() {
    if (auto* image = icon.Get()) image->SetSprite(nullptr);
    idleRoutine.Stop();
    // Also ends a pop-in still waiting for its delay. This comes before the clip player is
    // stopped, so that no routine can start a clip again afterwards.
    StopAllRoutines();
    if (engine::ClipPlayer* clips = animation.Get()) {
        clips->Stop();
        Harrowfen::Utils::AnimationExtensions::Reset(*clips);
    }
    productId.clear();
    ShopItemBase::Destroy();
}

} // namespace brindlemoor
