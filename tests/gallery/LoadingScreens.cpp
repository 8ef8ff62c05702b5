// The loaders that cover every scene change, the loading tips of the sheet's language, and the intro film with its
// skip button, as the game shows them.
#include <algorithm>

#include <pugixml.hpp>

#include "Gallery.h"
#include "engine/scene/Node.h"
#include "engine/system/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "presentation/loading/LoadingBar.h"
#include "presentation/loading/LoadingPostits.h"
#include "presentation/loading/LoadingSplash.h"
#include "presentation/loading/LoadingTransition.h"
#include "presentation/localization/Localization.h"

namespace {

constexpr int TIPS_PER_SHEET = 4;
constexpr float TIP_STEP = 280;
/// The canyon's chapter card.
constexpr int CANYON_TITLE = 413;
constexpr int CANYON_DESCRIPTION = 414;
/// Five seconds into the film: Orrin with the letter's picture.
constexpr int FILM_FRAME = 120;

/// The sheet language's loading tips, in the order of their ids.
std::vector<std::string> Tips(const gallery::Sheet& sheet) {
    std::vector<std::string> tips;
    brindlemoor::Localization::Table table;
    if (const auto text = brindlemoor::Localization::ReadTextFile(sheet.Language(), "LoadingTips"))
        brindlemoor::Localization::ReadTable(*text, "LoadingTips", table);
    std::vector<int> ids;
    for (const auto& [id, tip] : table) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (const int id : ids) tips.push_back(table[id]);
    return tips;
}

/// A loader as the loading screen spawns it: stretched over the screen, opened.
template <typename Loader>
Loader& Open(gallery::Sheet& sheet, std::string_view name) {
    auto* loader = sheet.Add(name).GetComponent<Loader>();
    engine::RectTransform::Of(loader->GetNode())->Refresh();
    loader->StartLoading(false);
    return *loader;
}

void TipSheet(gallery::Sheet& sheet, std::size_t first) {
    sheet.Backdrop({0.75f, 0.89f, 0.95f, 1}, {0.99f, 0.91f, 0.72f, 1});
    const auto tips = Tips(sheet);
    for (std::size_t i = first; i < tips.size() && i < first + TIPS_PER_SHEET; ++i) {
        const float y = TIP_STEP * (1.5f - static_cast<float>(i - first));
        engine::Node& paper = sheet.Add("TipPaper", {0.5f, 0.5f}, {0, y});
        sheet.SetLiteral(paper, "Text", tips[i], sheet.RightToLeft());
    }
}

} // namespace

GALLERY_SCREEN(loading_splash) {
    auto& splash = Open<brindlemoor::LoadingSplash>(sheet, "LoadingSplash");
    // The longest tip of the language, which the paper must hold.
    auto tips = Tips(sheet);
    const auto longest =
        std::max_element(tips.begin(), tips.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    splash.Bar()->Init(longest == tips.end() ? std::string() : *longest, sheet.RightToLeft());
    splash.AnimateProgress(0.55f);
}

GALLERY_SCREEN(loading_tips_1) {
    TipSheet(sheet, 0);
}

GALLERY_SCREEN(loading_tips_2) {
    TipSheet(sheet, TIPS_PER_SHEET);
}

GALLERY_SCREEN(loading_postits) {
    sheet.Landscape();
    Open<brindlemoor::LoadingPostits>(sheet, "LoadingPostits");
}

GALLERY_SCREEN(loading_transition) {
    sheet.Landscape();
    engine::Node& node = sheet.Add("LoadingTransition");
    sheet.SetGameText(node, "Card/Ribbon/Title", CANYON_TITLE, "The Canyon");
    sheet.SetGameText(node, "Card/Description", CANYON_DESCRIPTION, "");
    engine::RectTransform::Of(node)->Refresh();
    node.GetComponent<brindlemoor::LoadingTransition>()->StartLoading(false);
}

GALLERY_SCREEN(intro_film) {
    sheet.Backdrop({0, 0, 0, 1}, {0, 0, 0, 1});
    engine::Node& film = sheet.Canvas().AddChild("Film");
    auto& rect = film.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = film.AddComponent<engine::RawImage>();
    auto& fitter = film.AddComponent<engine::AspectRatioFitter>();
    fitter.SetMode(engine::AspectMode::FIT_IN_PARENT);
    fitter.SetRatio(0.5625f);
    auto& player = film.AddComponent<engine::VideoPlayer>();
    player.SetClip("video/intro.ogv");
    player.Prepare();
    player.SetFrame(FILM_FRAME);
    image.SetTexture(player.GetTexture());

    // The skip button in the words the intro scene gives it for this language.
    std::string skip = "Skip..";
    pugi::xml_document scene;
    if (const auto text = engine::resources::ReadText("scenes/IntroScene.xml");
        text && scene.load_string(text->c_str()))
        for (const auto entry : scene.select_nodes("//IntroLanguage"))
            if (sheet.Language() == entry.node().attribute("language").value())
                skip = entry.node().attribute("translation").value();
    engine::Node& button = sheet.Add("BlueButton", {1, 0}, {-36, 48});
    engine::RectTransform::Of(button)->SetPivot({1, 0});
    sheet.SetLiteral(button, "Label", skip, sheet.RightToLeft());
}
