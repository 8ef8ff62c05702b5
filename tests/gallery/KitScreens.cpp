// The interface kit: every control in its states, a settings panel, and the level dialog.
#include "Gallery.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {

const glm::vec4 DUSK_TOP{0.36f, 0.49f, 0.58f, 1};
const glm::vec4 DUSK_BOTTOM{0.17f, 0.29f, 0.21f, 1};

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
constexpr glm::vec2 TOP{0.5f, 1};

/// The three counters of the world's header: lives with the time to the next, coins (which the plus buys), and
/// notes.
void Header(gallery::Sheet& sheet) {
    struct Counter {
        const char* icon;
        const char* amount;
        float x;
        float width;
        bool plus;
    };
    // Each icon reaches 38 units left of its pill.
    for (const Counter& counter :
         {Counter{"ui/icon_heart", "12:40", -237, 200, false}, Counter{"ui/icon_coin", "1\u00A0300", 20, 226, true},
          Counter{"ui/icon_note", "3", 262, 170, false}}) {
        engine::Node& node = sheet.Add("Counter", TOP, {counter.x, -66});
        engine::RectTransform::Of(node)->SetSizeDelta({counter.width, 84});
        sheet.SetSprite(node, "Icon", counter.icon);
        sheet.SetLiteral(node, "Value", counter.amount, false);
        if (!counter.plus) {
            node.FindChild("Plus")->SetActive(false);
            engine::RectTransform::Of(*node.FindChild("Value"))->SetOffsetMax({-16, -8});
        }
    }
}

/// A picture of its own size, not touchable.
engine::Node& Picture(gallery::Sheet& sheet, engine::Node& parent, const char* sprite, glm::vec2 size, glm::vec2 at) {
    engine::Node& node = parent.AddChild("Picture");
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    node.AddComponent<engine::Image>().SetRaycastTarget(false);
    sheet.SetSprite(node, "", sprite);
    return node;
}

engine::Node& MainButton(gallery::Sheet& sheet, const char* kind, const char* word, glm::vec2 at) {
    engine::Node& button = sheet.Add(kind, CENTRE, at);
    sheet.SetText(button, "Label", word);
    return button;
}

} // namespace

GALLERY_SCREEN(kit_controls) {
    sheet.Backdrop(DUSK_TOP, DUSK_BOTTOM);
    Header(sheet);

    // Main buttons: normal, pressed and disabled.
    MainButton(sheet, "GreenButton", "play", {-165, 440});
    sheet.Press(MainButton(sheet, "GreenButton", "play", {165, 440}), 11);
    MainButton(sheet, "BlueButton", "shop", {-165, 290});
    MainButton(sheet, "BlueButton", "shop", {165, 290}).GetComponent<engine::Button>()->SetInteractable(false);
    MainButton(sheet, "RedButton", "quit", {-165, 140});
    sheet.Press(MainButton(sheet, "RedButton", "quit", {165, 140}), 12);

    // Round buttons with their icons, one held down and one disabled.
    const char* icons[] = {"ui/icon_gear", "ui/icon_sound_on", "ui/icon_music", "ui/icon_info", "ui/icon_back"};
    for (int i = 0; i < 5; ++i) {
        engine::Node& round = sheet.Add("RoundButton", CENTRE, {-260.0f + 130.0f * float(i), -10});
        sheet.SetSprite(round, "Icon", icons[i]);
        if (i == 1) sheet.Press(round, 13);
        if (i == 4) round.GetComponent<engine::Button>()->SetInteractable(false);
    }

    // Switches off and on, a disabled one, and the close button normal and pressed.
    sheet.Add("Toggle", CENTRE, {-270, -150});
    sheet.Add("Toggle", CENTRE, {-120, -150}).GetComponent<engine::Toggle>()->SetIsOn(true);
    engine::Node& locked = sheet.Add("Toggle", CENTRE, {30, -150});
    locked.GetComponent<engine::Toggle>()->SetIsOn(true);
    locked.GetComponent<engine::Toggle>()->SetInteractable(false);
    sheet.Add("CloseButton", CENTRE, {170, -150});
    sheet.Press(sheet.Add("CloseButton", CENTRE, {290, -150}), 14);

    // Tabs with the first one on, tucked under the frame of a panel that holds badges and a part-filled bar.
    engine::Node& tabs = sheet.Add("Tabs", CENTRE, {0, -268});
    sheet.SetText(tabs, "First/Label", "tasks");
    sheet.SetText(tabs, "Second/Label", "photos");
    sheet.SetText(tabs, "Third/Label", "outfits");
    engine::Node& page = sheet.Add("Panel", CENTRE, {0, -390});
    engine::RectTransform::Of(page)->SetSizeDelta({640, 190});
    page.FindChild("Ribbon")->SetActive(false);
    page.FindChild("Close")->SetActive(false);
    sheet.SetLiteral(sheet.Add("Badge", CENTRE, {-230, 8}, &page), "Value", "3", false);
    sheet.SetLiteral(sheet.Add("Badge", CENTRE, {-150, 8}, &page), "Value", "12", false);
    sheet.SetLiteral(sheet.Add("Badge", CENTRE, {-50, 8}, &page), "Value", "999+", false);
    engine::Node& bar = sheet.Add("Bar", CENTRE, {150, 8}, &page);
    engine::RectTransform::Of(bar)->SetSizeDelta({260, 68});

    engine::Node& loading = sheet.Add("Bar", CENTRE, {0, -540});
    engine::RectTransform::Of(loading)->SetSizeDelta({620, 68});
    loading.GetComponent<engine::ProgressBar>()->SetValue(0.35f);
    sheet.SetText(sheet.Add("TitleLabel", CENTRE, {0, -610}), "", "loading");
}

GALLERY_SCREEN(kit_panel) {
    sheet.Landscape();
    sheet.Add("Shade");
    engine::Node& panel = sheet.Add("Panel", CENTRE, {0, -20});
    engine::RectTransform::Of(panel)->SetSizeDelta({640, 840});
    sheet.SetText(panel, "Ribbon/Title", "settings");
    engine::Node& body = *panel.FindChild("Body");

    struct Row {
        const char* word;
        const char* icon;
        bool on;
        float y;
    };
    for (const Row& row : {Row{"sound", "ui/icon_sound_on", true, -40}, Row{"music", "ui/icon_music", false, -160}}) {
        engine::Node& round = sheet.Add("RoundButton", {0, 1}, {70, row.y}, &body);
        sheet.SetSprite(round, "Icon", row.icon);
        engine::Node& label = sheet.Add("BodyLabel", {0.5f, 1}, {-10, row.y}, &body);
        engine::RectTransform::Of(label)->SetSizeDelta({240, 60});
        sheet.SetText(label, "", row.word);
        sheet.Add("Toggle", {1, 1}, {-80, row.y}, &body).GetComponent<engine::Toggle>()->SetIsOn(row.on);
    }

    engine::Node& tray = sheet.Add("Tray", {0.5f, 1}, {0, -330}, &body);
    engine::RectTransform::Of(tray)->SetSizeDelta({500, 170});
    engine::Node& loading = sheet.Add("BodyLabel", {0.5f, 1}, {0, -40}, &tray);
    engine::RectTransform::Of(loading)->SetSizeDelta({440, 56});
    sheet.SetText(loading, "", "loading");
    engine::Node& bar = sheet.Add("Bar", {0.5f, 0}, {0, 50}, &tray);
    engine::RectTransform::Of(bar)->SetSizeDelta({420, 68});
    bar.GetComponent<engine::ProgressBar>()->SetValue(0.8f);

    engine::Node& language = sheet.Add("BlueButton", {0.5f, 0}, {0, 190}, &body);
    engine::RectTransform::Of(language)->SetSizeDelta({340, 128});
    sheet.SetText(language, "Label", "language");
    engine::Node& go = sheet.Add("GreenButton", {0.5f, 0}, {0, 40}, &body);
    engine::RectTransform::Of(go)->SetSizeDelta({340, 128});
    sheet.SetText(go, "Label", "continue");
}

GALLERY_SCREEN(kit_dialog) {
    sheet.Landscape();
    // The header stays bright over the shade, as in the game, where it answers while a dialog is open.
    sheet.Add("Shade");
    Header(sheet);

    engine::Node& panel = sheet.Add("Panel", CENTRE, {0, -10});
    engine::RectTransform::Of(panel)->SetSizeDelta({620, 750});
    sheet.SetText(panel, "Ribbon/Title", "level");
    engine::Node& body = *panel.FindChild("Body");

    sheet.SetText(sheet.Add("BodyLabel", {0.5f, 1}, {0, -40}, &body), "", "goals");
    engine::Node& goals = sheet.Add("Tray", {0.5f, 1}, {0, -175}, &body);
    engine::RectTransform::Of(goals)->SetSizeDelta({500, 190});
    struct Goal {
        const char* icon;
        const char* count;
        float x;
    };
    for (const Goal& goal : {Goal{"ui/icon_star", "12", -100}, Goal{"ui/icon_heart", "6", 100}}) {
        engine::Node& icon = Picture(sheet, goals, goal.icon, {124, 124}, {goal.x, 6});
        sheet.SetLiteral(sheet.Add("NumberLabel", {1, 0}, {-14, 16}, &icon), "", goal.count, false);
    }

    sheet.SetText(sheet.Add("BodyLabel", {0.5f, 1}, {0, -315}, &body), "", "booster");
    struct Booster {
        const char* icon;
        const char* count;
        float x;
        bool chosen;
    };
    for (const Booster& booster : {Booster{"ui/icon_star", "3", -160, true}, Booster{"ui/icon_clock", "1", 0, false},
                                   Booster{"ui/icon_lock", "2", 160, false}}) {
        engine::Node& slot = sheet.Add("Slot", {0.5f, 1}, {booster.x, -440}, &body);
        sheet.SetSprite(slot, "Icon", booster.icon);
        sheet.SetLiteral(slot, "Badge/Value", booster.count, false);
        slot.GetComponent<engine::Toggle>()->SetIsOn(booster.chosen);
    }

    // The play button sits on the frame's lower edge, half outside the panel.
    engine::Node& play = sheet.Add("GreenButton", {0.5f, 0}, {0, -18}, &panel);
    engine::RectTransform::Of(play)->SetSizeDelta({320, 128});
    sheet.SetText(play, "Label", "play");
}
