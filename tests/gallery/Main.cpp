// gallery DIR [--language CODE] [--size WxH]: draws every screen offscreen and writes DIR/<screen>-<W>x<H>-<CODE>.png.
// Fails, naming the label, on text that overflows its box or has a character that no font draws.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Gallery.h"
#include "app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Picture.h"
#include "engine/system/Resources.h"
#include "engine/system/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "presentation/localization/Localization.h"

namespace {

// Long enough for every show, squash and fade to finish.
constexpr int SETTLE_FRAMES = 90;
/// The chapter whose texts the story screens show.
constexpr std::string_view STORY_WORLD = "canyon";
constexpr double FRAME_SECONDS = 1.0 / 60;

struct Options {
    std::filesystem::path folder;
    std::string language = "EN";
    glm::ivec2 size{540, 960};
};

bool ParseSize(std::string_view text, glm::ivec2& size) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value > 0;
    };
    return number(text.substr(0, x), size.x) && number(text.substr(x + 1), size.y);
}

bool ParseArguments(int argc, char** argv, Options& options) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--language" && i + 1 < args.size()) {
            options.language = std::string(args[++i]);
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], options.size)) return false;
        } else if (!args[i].starts_with("--") && options.folder.empty()) {
            options.folder = std::string(args[i]);
        } else {
            return false;
        }
    }
    return !options.folder.empty();
}

std::string PathOf(const engine::Node& node) {
    std::string path = node.Name();
    for (const engine::Node* at = node.Parent(); at; at = at->Parent()) path = at->Name() + "/" + path;
    return path;
}

/// Every shown label that overflows or lacks a glyph, as one line each.
std::vector<std::string> CheckLabels(const std::string& screen) {
    std::vector<std::string> problems;
    for (engine::Label* label : engine::Scenes::FindObjectsOfType<engine::Label>()) {
        if (!label->Enabled() || label->Text().empty()) continue;
        if (label->Overflowed())
            problems.push_back(fmt::format("{}: label {} overflows its box (\"{}\")", screen, PathOf(label->GetNode()),
                                           label->Text()));
        for (const char32_t code : label->MissingCharacters())
            problems.push_back(fmt::format("{}: label {} has no glyph for U+{:04X}", screen, PathOf(label->GetNode()),
                                           static_cast<std::uint32_t>(code)));
    }
    return problems;
}

bool WritePicture(const std::filesystem::path& path, const engine::Picture& picture) {
    const auto png = engine::EncodePng(picture);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && file.good();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: gallery DIR [--language CODE] [--size WxH]\n");
        return 2;
    }
    engine::SetLogQuiet(true);
    int errors = 0;
    engine::SetLogSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::ERROR) {
            ++errors;
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    });

    // The window only carries the context: screens are drawn into a texture of exactly the size asked for, which
    // may be larger than any screen here.
    auto window = engine::Window::Open({.title = "gallery", .size = {64, 64}, .offscreen = true, .hidden = true});
    if (!window) return 1;
    const glm::ivec2 pixels = options.size;
    if (!engine::Graphics::Start(window->DrawableSize()) || !engine::resources::MountContent()) return 1;
    auto target = engine::RenderTexture::Create(pixels);
    if (!target) return 1;
    engine::Graphics::SetScreenSize(pixels);
    engine::Canvas::SetScreenSize(pixels);
    engine::Canvas::SetSafeArea({0, 0, pixels.x, pixels.y});
    std::filesystem::create_directories(options.folder);

    engine::Engine engine({.headless = true, .fixedFrameSeconds = FRAME_SECONDS, .seed = 1});
    // The game's texts in the gallery's language, from the shipped rules and text files.
    const auto rules = brindlemoor::Settings::Load();
    brindlemoor::LanguageDefinition language{.code = options.language};
    if (rules && !rules->GetLanguageByCode(options.language, language)) language.code = options.language;
    engine::Node texts("Texts");
    auto& localization = texts.AddComponent<brindlemoor::Localization>();
    localization.Apply(language);
    // The story's screens speak with the first chapter's words.
    if (const auto chapter = rules ? rules->GetWorld(std::string_view(STORY_WORLD)) : nullptr)
        localization.LoadQuestLocalization(*chapter, true);
    auto& screens = gallery::Screens();
    std::sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    std::vector<std::string> problems;
    for (const gallery::Screen& screen : screens) {
        engine::Scene& scene = engine::Scenes::Create(screen.name);
        scene.AddRoot("Events").AddComponent<engine::EventSystem>();
        engine::Node& root = scene.AddRoot("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        gallery::Sheet sheet(root, options.language, localization);
        screen.build(sheet);
        for (int frame = 0; frame < SETTLE_FRAMES; ++frame) engine.Step();
        gallery::ShowGameTexts(localization);
        // One more frame, so that what follows the texts (their layout, labels that share a size) sees them.
        engine.Step();

        engine::Graphics::BeginFrame();
        engine::Graphics::SetTarget(target.get());
        const glm::vec4 bars{0.08f, 0.06f, 0.05f, 1};
        engine::Graphics::Clear(&bars, true, true);
        // The cameras that draw into textures of their own first (a speaker's live portrait), then the world's into
        // the picture, then the interface over them.
        const std::vector cameras(engine::Camera::All());
        for (engine::Camera* camera : cameras)
            if (camera->Target()) camera->Render();
        for (engine::Camera* camera : cameras) {
            if (camera->Target()) continue;
            camera->SetTarget(target.get());
            camera->Render();
            camera->SetTarget(nullptr);
        }
        engine::InterfaceRenderer::Shared().DrawAll();
        const engine::Picture picture = engine::Graphics::ReadPixels();
        engine::Graphics::EndFrame();
        const auto name = fmt::format("{}-{}x{}-{}.png", screen.name, pixels.x, pixels.y, options.language);
        if (!WritePicture(options.folder / name, picture)) {
            std::fprintf(stderr, "gallery: cannot write %s\n", (options.folder / name).c_str());
            return 1;
        }
        for (auto& problem : CheckLabels(screen.name)) problems.push_back(std::move(problem));
        std::printf("%s %d draw calls\n", name.c_str(), engine::Graphics::DrawCalls());
        engine::Scenes::UnloadAll();
    }
    engine::Graphics::SetTarget(nullptr);
    target.reset();
    engine::Graphics::Stop();
    for (const auto& problem : problems) std::fprintf(stderr, "gallery: %s\n", problem.c_str());
    return problems.empty() && errors == 0 ? 0 : 1;
}
