#include "Gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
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

// The words of the kit's sheets in every language the gallery is shown in.
const std::map<std::string, std::map<std::string, std::string>, std::less<>>& Words() {
    static const std::map<std::string, std::map<std::string, std::string>, std::less<>> words = {
        {"play", {{"EN", "Play"}, {"RU", "Играть"}, {"AR", "العب"}, {"JA", "プレイ"}, {"KO", "플레이"}}},
        {"shop", {{"EN", "Shop"}, {"RU", "Магазин"}, {"AR", "المتجر"}, {"JA", "ショップ"}, {"KO", "상점"}}},
        {"quit", {{"EN", "Quit"}, {"RU", "Выйти"}, {"AR", "خروج"}, {"JA", "やめる"}, {"KO", "나가기"}}},
        {"continue", {{"EN", "Continue"}, {"RU", "Дальше"}, {"AR", "متابعة"}, {"JA", "つづける"}, {"KO", "계속"}}},
        {"level",
         {{"EN", "Level 12"}, {"RU", "Уровень 12"}, {"AR", "المستوى 12"}, {"JA", "レベル 12"}, {"KO", "레벨 12"}}},
        {"goals", {{"EN", "Goals"}, {"RU", "Цели"}, {"AR", "الأهداف"}, {"JA", "もくひょう"}, {"KO", "목표"}}},
        {"booster",
         {{"EN", "Take a booster"},
          {"RU", "Возьмите бустер"},
          {"AR", "خذ معززا"},
          {"JA", "ブースターをえらぶ"},
          {"KO", "부스터를 고르세요"}}},
        {"settings",
         {{"EN", "Settings"}, {"RU", "Настройки"}, {"AR", "الإعدادات"}, {"JA", "せってい"}, {"KO", "설정"}}},
        {"sound", {{"EN", "Sound"}, {"RU", "Звук"}, {"AR", "الصوت"}, {"JA", "サウンド"}, {"KO", "소리"}}},
        {"music", {{"EN", "Music"}, {"RU", "Музыка"}, {"AR", "الموسيقى"}, {"JA", "おんがく"}, {"KO", "음악"}}},
        {"loading",
         {{"EN", "Loading…"},
          {"RU", "Загрузка…"},
          {"AR", "جار التحميل…"},
          {"JA", "よみこみ中…"},
          {"KO", "불러오는 중…"}}},
        {"tasks", {{"EN", "Tasks"}, {"RU", "Задания"}, {"AR", "المهام"}, {"JA", "タスク"}, {"KO", "과제"}}},
        {"photos", {{"EN", "Photos"}, {"RU", "Фото"}, {"AR", "الصور"}, {"JA", "しゃしん"}, {"KO", "사진"}}},
        {"outfits", {{"EN", "Outfits"}, {"RU", "Наряды"}, {"AR", "الملابس"}, {"JA", "ふく"}, {"KO", "옷장"}}},
        {"language", {{"EN", "Language"}, {"RU", "Язык"}, {"AR", "اللغة"}, {"JA", "げんご"}, {"KO", "언어"}}},
    };
    return words;
}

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
        const auto pack = [](glm::vec4 c) { return glm::u8vec4(glm::roundEven(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); };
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
                const float wave =
                    std::sin(t * waves * 6.2832f + phase) * 0.6f + std::sin(t * waves * 13.1f + phase) * 0.4f;
                const float y = rect.y + rect.height * height + amplitude * wave;
                const std::uint32_t upper = mesh.AddVertex({x, y}, {t, 1}, colour(top));
                mesh.AddVertex({x, rect.y}, {t, 0}, colour(bottom));
                if (i > 0) {
                    mesh.AddTriangle(previous, upper, upper + 1);
                    mesh.AddTriangle(upper + 1, previous + 1, previous);
                }
                previous = upper;
            }
        };
        ridge(0.60f, 60, 1.6f, 0.4f, 0xA8C4D8, 0x9DB9CC); // far hills in the haze
        ridge(0.47f, 40, 1.1f, 2.0f, 0x9FD468, 0x83BE4E); // meadows
        ridge(0.30f, 34, 0.8f, 4.1f, 0x78BC45, 0x5E9E36); // the near slope

        // Round bushes at the sides, each with a lighter top.
        const auto disc = [&](glm::vec2 centre, float radius, std::uint32_t rgb) {
            constexpr int SEGMENTS = 28;
            const std::uint32_t middle = mesh.AddVertex(centre, {0.5f, 0.5f}, colour(rgb));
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
            disc(centre + glm::vec2(0, -6), bush.z + 5, 0x3F7D2C);
            disc(centre, bush.z, 0x58A23A);
            disc(centre + glm::vec2(-bush.z * 0.25f, bush.z * 0.3f), bush.z * 0.45f, 0x74BE4E);
        }
    }
};

} // namespace

Sheet::Sheet(engine::Node& canvas, std::string language, const brindlemoor::Localization& texts)
    : canvas(canvas), language(std::move(language)), texts(texts) {}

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

engine::Node& Sheet::Add(std::string_view templateName, glm::vec2 anchor, glm::vec2 position, engine::Node* parent) {
    engine::Node* made = &Add(templateName, parent);
    auto& rect = engine::RectTransform::Ensure(*made);
    rect.SetAnchor(anchor);
    rect.SetAnchoredPosition(position);
    return *made;
}

std::string Sheet::Word(std::string_view key) const {
    const auto& words = Words();
    const auto found = words.find(key);
    if (found == words.end()) return std::string(key);
    const auto it = found->second.find(language);
    return it != found->second.end() ? it->second : found->second.at("EN");
}

void Sheet::SetText(engine::Node& node, std::string_view path, std::string_view key) const {
    SetLiteral(node, path, Word(key), RightToLeft());
}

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

void Sheet::Press(engine::Node& control, int pointer) const {
    engine::EventSystem* events = engine::EventSystem::Current();
    const auto* rect = engine::RectTransform::Of(control);
    const auto* root = engine::Canvas::RootOf(control);
    if (!events || !rect || !root) return;
    const glm::vec3 centre = control.TransformPoint({rect->Rect().Center(), 0});
    engine::InputEvent press;
    press.kind = engine::InputKind::POINTER_DOWN;
    press.pointer = pointer;
    press.position = root->WorldToScreen(centre);
    events->Process(press);
}

void Sheet::Backdrop(glm::vec4 top, glm::vec4 bottom) const {
    engine::Node& node = canvas.AddChild("Backdrop");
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

std::vector<Screen>& Screens() {
    static std::vector<Screen> screens;
    return screens;
}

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
                brindlemoor::ShowText(*label, texts.GetLocalizedText(localize->Localization(), localize->Parameters()),
                                      texts.RightToLeft());
            }
        }
}

} // namespace gallery
