// Text in every script the game shows, with inline pictures and the three text looks.
#include "Gallery.h"
#include "engine/scene/Node.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr glm::vec2 CENTRE{0.5f, 0.5f};

} // namespace

GALLERY_SCREEN(text_scripts) {
    sheet.Landscape();

    engine::Node& shadowed = sheet.Add("TitleLabel", {0.5f, 1}, {0, -70});
    engine::RectTransform::Of(shadowed)->SetSizeDelta({640, 80});
    shadowed.GetComponent<engine::Label>()->SetMaterialName("shadow");
    sheet.SetLiteral(shadowed, "", "Brindlemoor", false);

    engine::Node& panel = sheet.Add("Panel", CENTRE, {0, -40});
    engine::RectTransform::Of(panel)->SetSizeDelta({680, 1080});
    sheet.SetLiteral(panel, "Ribbon/Title", "Ünïcödé", false);
    engine::Node& body = *panel.FindChild("Body");
    auto& column = body.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(22);
    column.SetPadding({0, 0, 24, 0});
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);

    struct Sample {
        const char* text;
        bool rightToLeft;
    };
    const Sample samples[] = {
        {"A <b>kind</b> word, a <color=#2A8FDC>blue</color> bird and 1\u00A0300\u00A0<sprite=icon_coin> coins.", false},
        {"Орин пишет рассказ: 3 <sprite=icon_note> заметки и 5 <sprite=icon_heart> жизней.", false},
        {"مرحبا بك في الوادي، أيها الكاتب", true},
        {"ようこそ、谷へ！コイン<sprite=icon_coin>をあつめよう。", false},
        {"골짜기에 오신 것을 환영합니다 <sprite=icon_star>", false},
        {"<i>Slanted</i>, <size=125%>larger</size>, <color=#D4302A>red</color> and <nobr>never broken</nobr>", false},
    };
    for (const Sample& sample : samples) {
        engine::Node& line = sheet.Add("BodyLabel", CENTRE, {0, 0}, &body);
        auto* label = line.GetComponent<engine::Label>();
        label->SetAutoSize(false);
        label->SetFontSize(34);
        sheet.SetLiteral(line, "", sample.text, sample.rightToLeft);
    }

    // A typewriter half way through its line: the first characters stay where they will be.
    engine::Node& typing = sheet.Add("BodyLabel", CENTRE, {0, 0}, &body);
    typing.GetComponent<engine::Label>()->SetMaxVisibleCharacters(21);
    sheet.SetLiteral(typing, "", "Orrin writes a story, one letter at a time.", false);

    // White on colour with the brown outline, as on buttons and ribbons.
    engine::Node& button = sheet.Add("GreenButton", {0.5f, 0}, {0, 10}, &body);
    engine::RectTransform::Of(button)->SetSizeDelta({420, 128});
    sheet.SetLiteral(button, "Label", "Играть • 플레이", false);

    // The panel takes the height of what it holds: the paper's margins are those of the panel's body.
    engine::Interface::UpdateLayout();
    const float margins = 72 + 92;
    engine::RectTransform::Of(panel)->SetSizeDelta({680, column.PreferredHeight() + margins});
}
