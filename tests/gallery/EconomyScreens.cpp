// The economy's dialogs as a player meets them over the valley: the shop with the shipped catalogue at the
// practice store's prices, the practice store's sheet, the lives dialog, a booster's purchase, the booster row
// and the two dialogs of something missing.
#include <string>

#include "Gallery.h"
#include "ShellParts.h"
#include "app/Settings.h"
#include "economy/resources/DialogLives.h"
#include "economy/resources/DialogResourceMissing.h"
#include "economy/resources/DialogStarsMissing.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/BoosterItem.h"
#include "economy/store/DialogBuyBooster.h"
#include "economy/store/DialogShop.h"
#include "economy/store/ProductCatalog.h"
#include "economy/store/ShopItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/localization/Localize.h"
#include "services/StoreService.h"

namespace {

using namespace brindlemoor;

// Stands in for gallery::Header in this file with one argument fewer: the last counter stays at 3
// throughout, so a screen states just the time, the lives and the coins.
void Header(gallery::Sheet& sheet, const char* time, const char* lives, const char* coins) {
    gallery::Header(sheet, time, lives, coins, "3");
}

using gallery::Dialogs;

/// The shop as it opens with the store answering: the catalogue's shop products at the practice store's prices.
DialogShop& Shop(const gallery::Sheet& sheet) {
    auto* shop = Dialogs().AddDialog<DialogShop>([](DialogShop& dialog) { dialog.Init(); });
    engine::Node& node = shop->GetNode();
    // Hidden because the products are filled in below; dialog_shop_unavailable opens the same
    // dialog without this step or the products.
    node.FindChild("Panel/Body/Unavailable")->SetActive(false);
    auto catalog = ProductCatalog::Load();
    int index = 0;
    for (ProductItem& item : catalog->products) {
        // Products of other types are passed over before index advances, so the entries are
        // numbered 0, 1, 2 without gaps.
        if (item.type != ProductItem::Type::SHOP) continue;
        const double price = services::LocalStoreService::PriceOf(item.id);
        // The store's answer has to be in the item before entry->Init receives it. The price goes
        // in twice, as a number and worded in the sheet's language, both from the one value.
        item.product = services::StoreProduct{
            item.id, item.title.text, services::LocalStoreService::WordedPrice(price, sheet.Language()),
            price,   "USD",           true};
        auto* entry = Harrowfen::Utils::Pooler::Spawn<ShopItem>(node.FindChild("Panel/Body/List"));
        entry->Init(index++, item);
    }
    return *shop;
}

/// A lives dialog as the game fills it, without the game's model behind it.
DialogLives& Lives(bool full) {
    // Naming DialogBase calls the base class's Init even where DialogLives has its own, so the
    // lines below fill in the title, text and numbers themselves.
    auto* dialog = Dialogs().AddDialog<DialogLives>([](DialogLives& opened) { opened.DialogBase::Init(); });
    engine::Node& node = dialog->GetNode();
    const auto text = [&](std::string_view path) { return node.FindChild(path)->GetComponent<Localize>(); };
    text("Panel/Ribbon/Title")->SetText(full ? L10n{DialogLives::TITLE_FULL, ""} : L10n{DialogLives::TITLE_NONE, ""});
    text("Panel/Body/Text")->SetText(full ? L10n{DialogLives::TEXT_FULL, ""} : L10n{DialogLives::TEXT_SHORT, ""});
    // 19 and 58 repeat the 19:58 that dialog_lives puts in the header, so change them together.
    // They are set for a full dialog too, where the countdown is then hidden.
    text("Panel/Body/Countdown/Time")->SetParameters(19, 58);
    text("Panel/Body/Buy/Label")->SetParameters(900);
    node.FindChild("Panel/Body/Countdown")->SetActive(!full);
    node.FindChild("Panel/Body/Buy")->SetActive(!full);
    return *dialog;
}

} // namespace

GALLERY_SCREEN(dialog_shop) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    Shop(sheet);
}

GALLERY_SCREEN(dialog_shop_unavailable) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    Dialogs().AddDialog<DialogShop>([](DialogShop& dialog) { dialog.Init(); });
}

GALLERY_SCREEN(store_sheet) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    Shop(sheet);
    engine::Node* node = engine::Scenes::InstantiateTemplate(services::LocalStoreService::SHEET_TEMPLATE);
    sheet.SetLiteral(*node, "Sheet/Product", "<sprite name=coin> 7 000", false);
    // Worded by the same function as the prices in the shop, so the two read alike. The false
    // keeps the price left to right on a right-to-left sheet too.
    sheet.SetLiteral(*node, "Sheet/Price", services::LocalStoreService::WordedPrice(4.99, sheet.Language()), false);
}

GALLERY_SCREEN(dialog_lives) {
    sheet.Landscape();
    Header(sheet, "19:58", "0", "300");
    Lives(false);
}

GALLERY_SCREEN(dialog_lives_full) {
    sheet.Landscape();
    Header(sheet, "full", "5", "1\u00A0300");
    Lives(true);
}

GALLERY_SCREEN(dialog_buy_booster) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    // Static, because the dialog is given a resource object of the manager and stays open after
    // this function returns. The rules come first, as the manager is built from them.
    static Settings rules;
    static ResourceManager manager(rules);
    Dialogs().AddDialog<DialogBuyBooster>([&](DialogBuyBooster& opened) {
        opened.Init(*manager.GetResourceObject(ResourceType::BOOST_KEG), EconomyTransaction::Context::BOOSTER_BUY_START,
                    nullptr);
    });
}

GALLERY_SCREEN(booster_row) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    // Called for what it sets up, its result unused; it has to come before the Pooler::Spawn calls
    // below.
    Dialogs(); // the pools
    engine::Node& panel = sheet.Add("Panel", {0.5f, 0.5f}, {0, 0});
    engine::RectTransform::Of(panel)->SetSizeDelta({620, 460});
    // As the level's start dialog shows them: a line over the row.
    sheet.SetText(panel, "Ribbon/Title", "level");
    sheet.SetText(sheet.Add("BodyLabel", {0.5f, 1}, {0, -40}, panel.FindChild("Body")), "", "booster");
    static Settings rules;
    static ResourceManager manager(rules);
    // Set before the loop hands each object to its item. The first numbers, 3, 2 and 0, differ so
    // that the row also covers a booster at zero.
    manager.GetResourceObject(ResourceType::BOOST_BOMB)->Reset(3, 0);
    manager.GetResourceObject(ResourceType::BOOST_KEG)->Reset(2, 0);
    manager.GetResourceObject(ResourceType::BOOST_MISSILE)->Reset(0, 0);
    const ResourceType kinds[] = {ResourceType::BOOST_BOMB, ResourceType::BOOST_KEG, ResourceType::BOOST_MISSILE};
    for (int i = 0; i < 3; ++i) {
        auto* item = Harrowfen::Utils::Pooler::Spawn<BoosterItem>(panel.FindChild("Body"));
        engine::RectTransform::Of(item->GetNode())->SetAnchor({0.5f, 0.5f});
        // Three places 170 apart around the middle: i = 0, 1, 2 gives x = -170, 0, 170.
        engine::RectTransform::Of(item->GetNode())->SetAnchoredPosition({-170.0f + 170.0f * float(i), -40});
        item->Init(*manager.GetResourceObject(kinds[i]), i, false);
        // Selected after Init, and just the middle one, the keg, so that the selected look stands
        // between two plain ones.
        if (i == 1) item->SetSelected(true, true);
    }
}

GALLERY_SCREEN(dialog_resource_missing) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    // No manager is made here, unlike in the booster screens: the dialog is opened from a resource
    // type and numbers written out on the spot.
    Dialogs().AddDialog<DialogResourceMissing>(
        [](DialogResourceMissing& opened) { opened.Init({ResourceType::BOOST_PIPETTE, 1, 0}, nullptr); });
}

GALLERY_SCREEN(dialog_stars_missing) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300");
    Dialogs().AddDialog<DialogStarsMissing>(
        [](DialogStarsMissing& opened) { opened.Init({ResourceType::NOTE, 3, 0}); });
}
