// The products the game sells, read from the shipped catalogue.
//
//     <ProductCatalog>
//       <Product id="pack.purse.t05" modifier="BEST_SELLER" icon="store/pack_purse">
//         <Resource type="COIN" amount="6000"/>
//       </Product>
//     </ProductCatalog>
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/store/ProductItem.h"

namespace brindlemoor {

class ProductCatalog {
public:
    static constexpr std::string_view RESOURCE = "store/ProductCatalog.xml";

    /// The shipped catalogue; none (logged) when it is missing or has a fault.
    static std::optional<ProductCatalog> Load(std::string_view path = RESOURCE);
    /// A catalogue from its text; each fault is one line of `problems`, and a catalogue with any is refused.
    static std::optional<ProductCatalog> Parse(std::string_view text, std::vector<std::string>& problems);

    /// The first product with the id, or none.
    ProductItem* GetProductItem(std::string_view id);
    const ProductItem* GetProductItem(std::string_view id) const;

    std::vector<ProductItem> products;
};

} // namespace brindlemoor
