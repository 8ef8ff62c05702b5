// One product of the catalogue: what a purchase gives, how the shop shows it, and the store's product once linked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/resources/ResourceValue.h"
#include "presentation/localization/L10n.h"
#include "services/StoreService.h"

namespace brindlemoor {

struct ProductItem {
    /// SHOP products are listed in the shop; OFFER products are sold only through offers.
    enum class Type { SHOP = 0, OFFER = 1 };
    /// The badge of a shop entry.
    enum class ProductItemModifier { NONE = 0, BEST_PRICE = 1, BEST_SELLER = 2, DISCOUNT = 3 };

    /// The first resource of that kind, or a NONE value.
    ResourceValue GetResource(ResourceType kind) const;
    /// The dollar tier, the third dot-separated part of the id ("t05" of "pack.purse.t05" and of "pack.purse.t05.x");
    /// empty for an id of fewer parts.
    std::string_view Tier() const;

    /// "pack.", a name, a dot and a dollar tier.
    std::string id;
    Type type = Type::SHOP;
    /// The product's id in these stores, where it differs from `id`.
    std::string googleId;
    std::string appleId;
    std::vector<ResourceValue> resources;
    ProductItemModifier modifier = ProductItemModifier::NONE;
    /// A sprite path; empty for none.
    std::string icon;
    /// The part of the former price taken off, for offers.
    float discount = 0;
    L10n title;
    L10n header;
    L10n headerSub;
    int duration = 0;
    /// The store's product, once the store has initialised and sells it.
    std::optional<services::StoreProduct> product;
};

} // namespace brindlemoor
