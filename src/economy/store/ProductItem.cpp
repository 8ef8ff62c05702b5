/*
 * Answers from a product's own fields what it gives of one resource kind and which price tier its
 * id names.
 */
#include "economy/store/ProductItem.h"

namespace brindlemoor {

ResourceValue ProductItem::GetResource(ResourceType kind) const {
    for (const ResourceValue& value : resources)
        if (value.type == kind) return value;
    return {ResourceType::NONE, 0, 0};
}

std::string_view ProductItem::Tier() const {
    const std::string_view text = id;
    const auto first = text.find('.');
    if (first == std::string_view::npos) return {};
    const auto second = text.find('.', first + 1);
    if (second == std::string_view::npos) return {};
    // In "pack.purse.t05.x" the dots sit at 4 and 10, leaving "t05.x", which the next line cuts to
    // "t05". The result points into the id and must not outlive it.
    const std::string_view tier = text.substr(second + 1);
    return tier.substr(0, tier.find('.'));
}

} // namespace brindlemoor
