// The dialogs of the presentation shell as the game opens them through the dialog layer, and the world's header
// with its counters, over the valley.
#include <array>

#include "Gallery.h"
#include "ShellParts.h"
#include "app/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/dialogs/SettingsTab.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"
#include "presentation/hud/MenuResourceLife.h"
#include "presentation/localization/LanguageButton.h"
#include "presentation/widgets/BadgeCounter.h"
#include "presentation/widgets/ButtonRegular.h"
#include "presentation/widgets/ToggleAnimated.h"

namespace {

using brindlemoor::DialogSettings;
using brindlemoor::DialogView;
using brindlemoor::HeaderUI;

using gallery::Dialogs;
using gallery::Header;

/// The settings as they open, with the lines that the game fills in from its version and the player's id.
DialogSettings& Settings(gallery::Sheet& sheet, DialogView& view) {
    DialogSettings* dialog = view.AddDialog<DialogSettings>([](DialogSettings& opened) { opened.Init(); });
    engine::Node& node = dialog->GetNode();
    sheet.SetText(node, "Panel/Ribbon/Title", "settings");
    sheet.SetLiteral(node, "Panel/Body/Footer/Version", "V 1.0.0", false);
    sheet.SetLiteral(node, "Panel/Body/Footer/GameId", "GameID: None", false);
    return *dialog;
}

/// Chooses a tab, and titles the dialog as the tab's panel does in the game.
void Choose(gallery::Sheet& sheet, DialogSettings& dialog, std::size_t tab, std::string_view title) {
    if (auto* chosen = dialog.Tabs()[tab].Get()) dialog.OnTabSelect(*chosen);
    sheet.SetLiteral(dialog.GetNode(), "Panel/Ribbon/Title", sheet.Word(title), sheet.RightToLeft());
}

} // namespace

GALLERY_SCREEN(dialog_settings) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300", "3");
    Settings(sheet, Dialogs());
}

GALLERY_SCREEN(dialog_settings_community) {
    sheet.Landscape();
    Header(sheet, "full", "5", "1\u00A0300", "3");
    Choose(sheet, Settings(sheet, Dialogs()), 0, "Community");
}

GALLERY_SCREEN(dialog_settings_language) {
    sheet.Landscape();
    Header(sheet, "12:40", "4", "1\u00A0300", "3");
    DialogSettings& dialog = Settings(sheet, Dialogs());
    Choose(sheet, dialog, 2, "language");
    // Without the game's rules the panel has no languages of its own to offer: the shipped rules give them.
    engine::Node* holder = dialog.GetNode().FindChild("Panel/Body/Page/Language/Buttons");
    const auto rules = brindlemoor::Settings::Load();
    for (const auto& language : rules->supportedLanguages)
        if (!language.development) Harrowfen::Utils::Pooler::Spawn<brindlemoor::LanguageButton>(holder)->Init(language);
}

GALLERY_SCREEN(header_rewards) {
    sheet.Landscape();
    HeaderUI& header = Header(sheet, "04:59", "2", "12\u00A0480", "27");
    DialogView& view = Dialogs();
    // A burst of coins on its way from a reward low on the screen to the coins counter, strung along their curves.
    auto* coins = header.ResourceCoins();
    const glm::vec3 to = coins->Icon()->GetNode().Position();
    const glm::vec3 from = sheet.Canvas().TransformPoint({0, -200, 0});
    constexpr std::array<float, 7> DELAYS{1.4f, 1.25f, 1.1f, 0.95f, 0.8f, 0.65f, 0.5f};
    for (const float delay : DELAYS) {
        auto& coin = sheet.Add("CoinsReward", view.DialogHolder() ? &view.DialogHolder()->GetNode() : nullptr);
        coin.GetComponent<brindlemoor::CoinsReward>()->Init(from, to, coins, 8, delay, -1, 1, -1.5f);
    }
}

GALLERY_SCREEN(widgets) {
    sheet.Landscape();
    engine::Node& panel = sheet.Add("Panel", {0.5f, 0.5f}, {0, -20});
    engine::RectTransform::Of(panel)->SetSizeDelta({620, 840});
    sheet.SetText(panel, "Ribbon/Title", "settings");
    engine::Node& body = *panel.FindChild("Body");

    // A button that calls for a tap, caught mid-wobble, and one that takes none.
    engine::Node& wobbling = sheet.Add("RegularButton", {0.5f, 1}, {0, -80}, &body);
    sheet.SetText(wobbling, "Label", "play");
    wobbling.GetComponent<brindlemoor::ButtonRegular>()->SetWoobleEnabled(true);
    engine::Node& resting = sheet.Add("RegularButton", {0.5f, 1}, {0, -230}, &body);
    sheet.SetText(resting, "Label", "continue");
    resting.GetComponent<brindlemoor::ButtonRegular>()->SetDisabled(true);

    // Round buttons with what is new on them.
    const std::pair<const char*, int> counts[] = {{"ui/icon_note", 3}, {"ui/icon_star", 12}, {"ui/icon_heart", 0}};
    for (int i = 0; i < 3; ++i) {
        engine::Node& round = sheet.Add("RoundButton", {0.5f, 1}, {-150.0f + 150.0f * float(i), -390}, &body);
        sheet.SetSprite(round, "Icon", counts[i].first);
        auto* badge = sheet.Add("CountBadge", {1, 1}, {-8, -8}, &round).GetComponent<brindlemoor::BadgeCounter>();
        badge->Init();
        badge->SetCount(counts[i].second);
    }

    // Boxes ticked and not, beside what they choose.
    for (int i = 0; i < 2; ++i) {
        const float y = -510.0f - 90.0f * float(i);
        auto* box = sheet.Add("CheckBox", {0, 1}, {110, y}, &body).GetComponent<brindlemoor::ToggleAnimated>();
        box->SetToggle(i == 0, true, false);
        engine::Node& label = sheet.Add("BodyLabel", {0, 1}, {320, y}, &body);
        engine::RectTransform::Of(label)->SetSizeDelta({340, 56});
        sheet.SetText(label, "", i == 0 ? "sound" : "music");
    }
}
