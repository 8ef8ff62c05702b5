/*
 * Builds gallery pictures out of the game's UI templates. A Sheet places templates below one
 * canvas and fills in their sprites and words; a word asked for by key is looked up by Word and
 * then passes through SetLiteral to a label. A template, label or sprite that cannot be found ends
 * the program with code 2, so a broken screen is not taken for a finished one. Two custom graphics
 * draw the backgrounds from coloured vertices. Screens register by name in one shared list, and
 * ShowGameTexts rewords the labels of the loaded scenes.
 */
#include "Gallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/Localize.h"
#include "presentation/localization/RightToLeftText.h"

namespace gallery {

namespace {

/// The languages of the kit's words, in the order of each row.
constexpr std::array<std::string_view, 12> LANGUAGES = {"EN", "RU", "AR", "JA", "KO", "FR",
                                                        "IT", "DE", "ES", "PT", "TR", "ZH"};

/// A word of the kit's sheets that the game has among its own texts: the text's id and what fills its blank.
struct GameWord {
    std::string_view key;
    int id;
    // Empty where the text has no blank; Word then passes no arguments at all.
    std::string_view argument;
};

// Searched before WORDS, so a key present in both tables takes the game's text. The key also goes
// along as the fallback for its id.
constexpr GameWord GAME_WORDS[] = {
    {"play", 71, ""},     {"shop", 743, ""},    {"quit", 790, ""},    {"level", 780, "12"},  {"goals", 788, ""},
    {"booster", 782, ""}, {"settings", 49, ""}, {"sound", 36, ""},    {"loading", 401, "…"}, {"tasks", 701, ""},
    {"photos", 702, ""},  {"outfits", 704, ""}, {"language", 30, ""},
};

/// A word of the kit's sheets that the game does not say anywhere, in every language the gallery is shown in.
struct KitWord {
    std::string_view key;
    // In the order of LANGUAGES, English first as the fallback. A row with too many words does not
    // compile, but one with too few does, and leaves the last languages empty.
    std::array<std::string_view, LANGUAGES.size()> words;
};

constexpr KitWord WORDS[] = {
    {"continue",
     {"Continue", "Дальше", "متابعة", "つづける", "계속", "Continuer", "Continua", "Weiter", "Seguir", "Continuar",
      "Devam", "继续"}},
    {"music",
     {"Music", "Музыка", "الموسيقى", "おんがく", "음악", "Musique", "Musica", "Musik", "Música", "Música", "Müzik",
      "音乐"}},
};

// An empty path means the node itself. The label may sit on the target or anywhere below it,
// inactive nodes included; callers can use the result unchecked, since a miss exits.
engine::Label* FindLabel(engine::Node& node, std::string_view path) {
    engine::Node* target = path.empty() ? &node : node.FindChild(path);
    engine::Label* label = target ? target->GetComponentInChildren<engine::Label>(true) : nullptr;
    if (!label) {
        engine::LogError("gallery: no label at '{}' below {}", path, node.Name());
        std::exit(2);
    }
    return label;
}

/// A vertical gradient filling the canvas: a custom mesh.
class Gradient : public engine::Graphic {
public:
    glm::vec4 top{1};
    glm::vec4 bottom{1};

protected:
    void PopulateMesh(engine::UiMesh& mesh) override {
        const engine::UiRect rect = Transform().Rect();
        // Clamped before the conversion, as a value outside 0 to 1 would not fit a byte; 0.5
        // becomes 127.5 and rounds to 128.
        const auto pack = [](glm::vec4 c) { return glm::u8vec4(glm::roundEven(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); };
        // Corners run bottom left, top left, top right, bottom right. The triangles count from the
        // index returned here, so the four must be added in a row and in this order.
        const std::uint32_t first = mesh.AddVertex(rect.Min(), {0, 0}, pack(bottom));
        mesh.AddVertex({rect.x, rect.y + rect.height}, {0, 1}, pack(top));
        mesh.AddVertex(rect.Max(), {1, 1}, pack(top));
        mesh.AddVertex({rect.x + rect.width, rect.y}, {1, 0}, pack(bottom));
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    }
};

/// A valley drawn as a custom mesh: layers of filled curves and round bushes, back to front.
class Valley : public engine::Graphic {
protected:
    void PopulateMesh(engine::UiMesh& mesh) override {
        const engine::UiRect rect = Transform().Rect();
        const auto colour = [](std::uint32_t rgb) {
            return glm::u8vec4((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
        };
        // Sky, lighter towards the horizon.
        const std::uint32_t sky = mesh.AddVertex(rect.Min(), {0, 0}, colour(0xD8EEF6));
        mesh.AddVertex({rect.x, rect.y + rect.height}, {0, 1}, colour(0x7DBDE8));
        mesh.AddVertex(rect.Max(), {1, 1}, colour(0x7DBDE8));
        mesh.AddVertex({rect.x + rect.width, rect.y}, {1, 0}, colour(0xD8EEF6));
        mesh.AddTriangle(sky, sky + 1, sky + 2);
        mesh.AddTriangle(sky + 2, sky + 3, sky);

        // A band from the bottom up to a wavy top edge: height (a fraction of the canvas) plus waves.
        const auto ridge = [&](float height, float amplitude, float waves, float phase, std::uint32_t top,
                               std::uint32_t bottom) {
            constexpr int STEPS = 48;
            std::uint32_t previous = 0;
            for (int i = 0; i <= STEPS; ++i) {
                const float t = float(i) / STEPS;
                const float x = rect.x + rect.width * t;
                // The weights 0.6 and 0.4 add up to 1, so the wave stays within -1 and 1 and
                // amplitude is the furthest the edge can stray. The second sine runs slightly more
                // than twice as fast, which keeps the crests uneven.
                const float wave =
                    std::sin(t * waves * 6.2832f + phase) * 0.6f + std::sin(t * waves * 13.1f + phase) * 0.4f;
                // Height is a fraction of the canvas but amplitude is in canvas units: with 0.60
                // and 60 on a canvas 1000 high, the edge stays between 540 and 660 above the
                // bottom.
                const float y = rect.y + rect.height * height + amplitude * wave;
                const std::uint32_t upper = mesh.AddVertex({x, y}, {t, 1}, colour(top));
                mesh.AddVertex({x, rect.y}, {t, 0}, colour(bottom));
                if (i > 0) {
                    // Each column adds its upper vertex and then its lower, so index + 1 is the
                    // point below. Two triangles join this column to the previous one; the first
                    // column has none to join.
                    mesh.AddTriangle(previous, upper, upper + 1);
                    mesh.AddTriangle(upper + 1, previous + 1, previous);
                }
                previous = upper;
            }
        };
        // Later triangles cover earlier ones, so the ridges must go from far to near.
        ridge(0.60f, 60, 1.6f, 0.4f, 0xA8C4D8, 0x9DB9CC); // far hills in the haze
        ridge(0.47f, 40, 1.1f, 2.0f, 0x9FD468, 0x83BE4E); // meadows
        ridge(0.30f, 34, 0.8f, 4.1f, 0x78BC45, 0x5E9E36); // the near slope

        // Round bushes at the sides, each with a lighter top.
        const auto disc = [&](glm::vec2 centre, float radius, std::uint32_t rgb) {
            constexpr int SEGMENTS = 28;
            const std::uint32_t middle = mesh.AddVertex(centre, {0.5f, 0.5f}, colour(rgb));
            // Runs to SEGMENTS inclusive: the 29th rim point falls on the first again and closes
            // the circle with 28 triangles.
            for (int i = 0; i <= SEGMENTS; ++i) {
                const float angle = float(i) / SEGMENTS * 6.2832f;
                mesh.AddVertex(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)), {0.5f, 0.5f},
                               colour(rgb));
                if (i > 0) mesh.AddTriangle(middle, middle + i, middle + i + 1);
            }
        };
        const glm::vec2 low = rect.Min();
        const float w = rect.width;
        const float h = rect.height;
        for (const glm::vec3 bush :
             {glm::vec3(0.02f, 0.38f, 70), glm::vec3(0.12f, 0.33f, 56), glm::vec3(0.95f, 0.36f, 76),
              glm::vec3(0.86f, 0.31f, 50), glm::vec3(0.04f, 0.12f, 90), glm::vec3(0.97f, 0.10f, 84)}) {
            const glm::vec2 centre = low + glm::vec2(bush.x * w, bush.y * h);
            // The dark disc is 5 wider and 6 lower. For a radius of 70 its top ends at 69, behind
            // the bush, and its bottom at 81, so it shows as a shadow 11 deep underneath.
            disc(centre + glm::vec2(0, -6), bush.z + 5, 0x3F7D2C);
            disc(centre, bush.z, 0x58A23A);
            disc(centre + glm::vec2(-bush.z * 0.25f, bush.z * 0.3f), bush.z * 0.45f, 0x74BE4E);
        }
    }
};

} // namespace

Sheet::Sheet(engine::Node& canvas, std::string language, const brindlemoor::Localization& texts)
    : canvas(canvas), language(std::move(language)), texts(texts) {}

// Direction comes from the texts, while Word picks kit words by the language code, so a sheet
// needs a code and texts of the same language.
bool Sheet::RightToLeft() const {
    return texts.RightToLeft();
}

std::string Sheet::Text(int id, std::string_view fallback) const {
    return texts.GetLocalizedText({id, std::string(fallback)});
}

void Sheet::SetGameText(engine::Node& node, std::string_view path, int id, std::string_view fallback) const {
    SetLiteral(node, path, Text(id, fallback), RightToLeft());
}

engine::Node& Sheet::Add(std::string_view templateName, engine::Node* parent) {
    engine::Node* made = engine::Scenes::InstantiateTemplate(templateName, parent ? parent : &canvas);
    if (!made) {
        engine::LogError("gallery: the template {} does not load", templateName);
        std::exit(2);
    }
    return *made;
}

// The position counts from the anchor, a fraction of the parent: {0.5f, 1} with {0, -80} lies 80
// below the middle of its top edge.
engine::Node& Sheet::Add(std::string_view templateName, glm::vec2 anchor, glm::vec2 position, engine::Node* parent) {
    engine::Node* made = &Add(templateName, parent);
    auto& rect = engine::RectTransform::Ensure(*made);
    rect.SetAnchor(anchor);
    rect.SetAnchoredPosition(position);
    return *made;
}

// Tries the game's texts, then the kit's own words. A key in neither comes back unchanged, which
// lets a caller pass a plain title such as "Community".
std::string Sheet::Word(std::string_view key) const {
    if (const auto own = std::ranges::find(GAME_WORDS, key, &GameWord::key); own != std::end(GAME_WORDS)) {
        std::vector<engine::FormatArgument> arguments;
        if (!own->argument.empty()) arguments.emplace_back(own->argument);
        return texts.GetLocalizedText({own->id, std::string(key)}, arguments);
    }
    const auto word = std::ranges::find(WORDS, key, &KitWord::key);
    if (word == std::end(WORDS)) return std::string(key);
    // An unlisted language gives 12, the size of the list, and the check below turns that into 0,
    // English. Codes must match exactly, capitals included.
    const auto index = std::ranges::find(LANGUAGES, language) - LANGUAGES.begin();
    return std::string(word->words[index < std::ssize(LANGUAGES) ? index : 0]);
}

void Sheet::SetText(engine::Node& node, std::string_view path, std::string_view key) const {
    SetLiteral(node, path, Word(key), RightToLeft());
}

// Direction is the caller's choice, so that numbers and prices can stay left to right on a
// right-to-left sheet.
void Sheet::SetLiteral(engine::Node& node, std::string_view path, std::string_view text, bool rightToLeft) const {
    brindlemoor::ShowText(*FindLabel(node, path), text, rightToLeft);
}

void Sheet::SetSprite(engine::Node& node, std::string_view path, std::string_view sprite) const {
    engine::Node* target = path.empty() ? &node : node.FindChild(path);
    auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
    auto found = engine::Sprites::Find(sprite);
    if (!image || !found) {
        engine::LogError("gallery: no image at '{}' below {}, or no sprite {}", path, node.Name(), sprite);
        std::exit(2);
    }
    image->SetSprite(std::move(found));
}

// Sends a press without a release, so the control is caught held down. Unlike the setters, it
// returns quietly when there is no event system, rectangle or canvas.
void Sheet::Press(engine::Node& control, int pointer) const {
    engine::EventSystem* events = engine::EventSystem::Current();
    const auto* rect = engine::RectTransform::Of(control);
    const auto* root = engine::Canvas::RootOf(control);
    if (!events || !rect || !root) return;
    // The rectangle's centre and not the node's origin, which lies elsewhere when the pivot is off
    // centre.
    const glm::vec3 centre = control.TransformPoint({rect->Rect().Center(), 0});
    engine::InputEvent press;
    press.kind = engine::InputKind::POINTER_DOWN;
    press.pointer = pointer;
    press.position = root->WorldToScreen(centre);
    events->Process(press);
}

void Sheet::Backdrop(glm::vec4 top, glm::vec4 bottom) const {
    engine::Node& node = canvas.AddChild("Backdrop");
    // Put before its siblings so that it is drawn behind them, even those added to the canvas
    // earlier.
    node.SetAsFirstSibling();
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.Stretch();
    auto& gradient = node.AddComponent<Gradient>();
    gradient.top = top;
    gradient.bottom = bottom;
    gradient.SetRaycastTarget(false);
}

void Sheet::Landscape() const {
    engine::Node& node = canvas.AddChild("Landscape");
    node.SetAsFirstSibling();
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.Stretch();
    node.AddComponent<Valley>().SetRaycastTarget(false);
}

// The list is made on the first call, so screens can register from static initialisers in other
// files, whatever order those run in.
std::vector<Screen>& Screens() {
    static std::vector<Screen> screens;
    return screens;
}

// The constant result lets a registration initialise a variable at namespace scope. Names are not
// compared, so a repeated one is listed twice.
bool RegisterScreen(std::string name, BuildScreen build) {
    Screens().push_back({std::move(name), std::move(build)});
    return true;
}

void ShowGameTexts(const brindlemoor::Localization& texts) {
    for (const auto& scene : engine::Scenes::Loaded())
        for (const auto& root : scene->Roots()) {
            std::vector<brindlemoor::Localize*> labels;
            root->GetComponentsInChildren(labels, true);
            for (brindlemoor::Localize* localize : labels) {
                engine::Label* label = localize->textObject();
                // A label given its words in code (an amount, a version) keeps them.
                if (!label || localize->Localization().id <= 0) continue;
                // Typed out in full, it was typed out from the words it had before: the game's show in full too.
                const bool typed = label->MaxVisibleCharacters() >= int(label->Layout().CharacterCount());
                brindlemoor::ShowText(*label, texts.GetLocalizedText(localize->Localization(), localize->Parameters()),
                                      texts.RightToLeft());
                if (typed) label->SetMaxVisibleCharacters(-1);
            }
        }
}

} // namespace gallery
