/*
 * Turns the catalogue's XML into product records, all or nothing. Load reads the text and passes
 * it to Parse, which notes each fault and goes on to the next product, so one run lists the faults
 * of the whole catalogue; Load then logs them. Text that is not XML or has another root ends the
 * work at once. Lookups by id walk the products in the order of the file.
 */
#include "economy/store/ProductCatalog.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/system/Resources.h"

namespace brindlemoor {
namespace {

// Parse reports an attribute whose name is not listed here, which refuses the whole catalogue, so
// a new attribute has to be added here as well as read there. The attributes of a Resource are not
// checked against it.
constexpr std::string_view PRODUCT_ATTRIBUTES[] = {"id",   "type",     "googleId", "appleId", "modifier",
                                                   "icon", "discount", "titleId",  "title",   "duration"};

// Searches the name table backwards, from name to kind. The name of NONE counts as unknown, so a
// catalogue cannot grant a resource of no kind.
std::optional<ResourceType> ParseType(std::string_view name) {
    for (const auto& [type, typeName] : RESOURCE_TYPE_NAMES)
        if (typeName == name && type != ResourceType::NONE) return type;
    return std::nullopt;
}

// A missing attribute arrives here as an empty name and means no badge. An empty result is kept
// for a name that is not known, so that a misspelling is reported instead of quietly dropping the
// badge.
std::optional<ProductItem::ProductItemModifier> ParseModifier(std::string_view name) {
    using Modifier = ProductItem::ProductItemModifier;
    if (name.empty() || name == "NONE") return Modifier::NONE;
    if (name == "BEST_PRICE") return Modifier::BEST_PRICE;
    if (name == "BEST_SELLER") return Modifier::BEST_SELLER;
    if (name == "DISCOUNT") return Modifier::DISCOUNT;
    return std::nullopt;
}

bool Known(std::string_view name) {
    for (const std::string_view known : PRODUCT_ATTRIBUTES)
        if (known == name) return true;
    return false;
}

} // namespace

std::optional<ProductCatalog> ProductCatalog::Load(std::string_view path) {
    const auto text = engine::resources::ReadText(path);
    if (!text) {
        engine::LogWarning("#IAP# No product catalogue at {}", path);
        return std::nullopt;
    }
    std::vector<std::string> problems;
    auto catalog = Parse(*text, problems);
    for (const auto& problem : problems) engine::LogError("{}: {}", path, problem);
    return catalog;
}

std::optional<ProductCatalog> ProductCatalog::Parse(std::string_view text, std::vector<std::string>& problems) {
    pugi::xml_document document;
    // The size is passed along because a string_view need not end in a zero. The document keeps
    // its own copy of the text.
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        problems.push_back(fmt::format("not XML: {}", parsed.description()));
        return std::nullopt;
    }
    const auto root = document.child("ProductCatalog");
    if (!root) {
        problems.push_back("the root is not <ProductCatalog>");
        return std::nullopt;
    }
    // The caller's list may already hold lines, so only growth counts: with 2 lines on entry, 2 at
    // the end accept the catalogue and 3 refuse it.
    const std::size_t before = problems.size();
    ProductCatalog catalog;
    for (const auto& node : root.children("Product")) {
        ProductItem item;
        // pugixml gives an empty string, not null, for a missing attribute, so the reads below
        // need no test of their own.
        item.id = node.attribute("id").value();
        // The lambda refers to the item itself, so the id must be read before the first report and
        // the item moved away only after the last.
        const auto report = [&](std::string message) {
            problems.push_back(fmt::format("product '{}': {}", item.id, message));
        };
        for (const auto& attribute : node.attributes())
            if (!Known(attribute.name())) report(fmt::format("unknown attribute '{}'", attribute.name()));
        // "pack.purse" has no third part and so an empty tier, and "shop.purse.t05" has the wrong
        // start; both are reported.
        if (item.Tier().empty() || !item.id.starts_with("pack.")) report("the id is not pack.NAME.TIER");
        const std::string_view type = node.attribute("type").value();
        if (type == "OFFER")
            item.type = ProductItem::Type::OFFER;
        else if (!type.empty() && type != "SHOP")
            report(fmt::format("unknown type '{}'", type));
        item.googleId = node.attribute("googleId").value();
        item.appleId = node.attribute("appleId").value();
        if (const auto modifier = ParseModifier(node.attribute("modifier").value()))
            item.modifier = *modifier;
        else
            report(fmt::format("unknown modifier '{}'", node.attribute("modifier").value()));
        item.icon = node.attribute("icon").value();
        // A missing discount or duration keeps the item's default of 0, while one that is present
        // has to be a number.
        if (const auto discount = node.attribute("discount")) {
            if (const auto value = engine::parse::Number<float>(discount.value()))
                item.discount = *value;
            else
                report("the discount is not a number");
        }
        if (const auto duration = node.attribute("duration")) {
            if (const auto value = engine::parse::Number<int>(duration.value()))
                item.duration = *value;
            else
                report("the duration is not a number");
        }
        item.title.text = node.attribute("title").value();
        // A titleId that cannot be read becomes 0 and, unlike a bad discount, is not reported.
        if (const auto id = node.attribute("titleId"))
            item.title.id = engine::parse::Number<int>(id.value()).value_or(0);
        for (const auto& resource : node.children("Resource")) {
            const auto kind = ParseType(resource.attribute("type").value());
            const auto amount = engine::parse::Number<int>(resource.attribute("amount").value());
            // A missing data attribute counts as 0; one that is present must parse.
            const auto data = engine::parse::Number<int>(resource.attribute("data").as_string("0"));
            if (!kind || !amount || *amount <= 0 || !data) {
                report(fmt::format("a resource is not a known kind with an amount above 0"));
                // The report already dooms the catalogue; going on lets the remaining resources be
                // checked too. A product whose only resource is dropped here is also reported as
                // giving nothing.
                continue;
            }
            item.resources.push_back({*kind, *amount, *data});
        }
        if (item.resources.empty()) report("it gives nothing");
        // Has to run before the item is added, or the item would find itself. Faulty products are
        // added as well, so a repeat of their id is noticed.
        if (catalog.GetProductItem(item.id)) report("the id is used twice");
        catalog.products.push_back(std::move(item));
    }
    if (problems.size() != before) return std::nullopt;
    return catalog;
}

// The pointer leads into the vector and holds only until products are added or removed.
ProductItem* ProductCatalog::GetProductItem(std::string_view id) {
    for (auto& item : products)
        if (item.id == id) return &item;
    return nullptr;
}

const ProductItem* ProductCatalog::GetProductItem(std::string_view id) const {
    // Casting const away is sound because the other overload only reads, and the result becomes
    // const again on return.
    return const_cast<ProductCatalog*>(this)->GetProductItem(id);
}

} // namespace brindlemoor
