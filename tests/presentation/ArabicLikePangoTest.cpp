// The game's Arabic drawn by its own labels beside the same sentences drawn by pango-view, which shapes and orders
// text with HarfBuzz and FriBidi in the ordinary way: each line's ink, seen from left to right, must fall as pango's
// does. A line put backwards, or a number or Latin word turned round, shows as the profile of another line.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Picture.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "engine/system/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/RightToLeftText.h"
#include "support/ChildProcess.h"

namespace brindlemoor {
namespace {

using namespace std::chrono_literals;

constexpr glm::ivec2 SCREEN{750, 1334};
constexpr float FONT_SIZE = 32;
constexpr int ROW = 140;
/// Coarse enough that the two fonts' slightly different spaces do not matter; a word out of place still does.
constexpr int BINS = 48;
/// Measured: the shipped sentences score at least 0.96 and 0.79; with a number or a Latin word turned round at most
/// 0.93 or 0.76.
constexpr float SAME = 0.94f;
constexpr float SHAPES_SAME = 0.77f;

/// A line of ink: where it lies, and how much ink each column holds.
struct Ink {
    int left = 0, right = -1, top = 0, bottom = -1;
    std::vector<float> columns;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

bool Dark(const engine::Picture& picture, int x, int y) {
    const auto pixel = picture.At(x, y);
    return pixel[0] + pixel[1] + pixel[2] < 3 * 128;
}

/// The ink inside rows [top, bottom) of a picture, resampled to a fixed number of columns.
Ink InkOf(const engine::Picture& picture, int top, int bottom) {
    Ink ink{.left = picture.width, .top = bottom};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (Dark(picture, x, y)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    if (ink.right < ink.left) return ink;
    std::vector<float> raw(static_cast<std::size_t>(ink.Width()), 0);
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) raw[x - ink.left] += Dark(picture, x, y) ? 1.0f : 0.0f;
    std::vector<float> binned(BINS, 0);
    for (std::size_t i = 0; i < raw.size(); ++i) binned[i * BINS / raw.size()] += raw[i];
    // Softened over a few neighbours.
    constexpr float KERNEL[] = {1, 2, 3, 2, 1};
    ink.columns.assign(BINS, 0);
    for (int i = 0; i < BINS; ++i)
        for (int k = -2; k <= 2; ++k)
            ink.columns[i] += KERNEL[k + 2] * binned[static_cast<std::size_t>(std::clamp(i + k, 0, BINS - 1))];
    return ink;
}

/// The bands of rows that hold ink, top to bottom.
std::vector<std::pair<int, int>> Lines(const engine::Picture& picture) {
    std::vector<std::pair<int, int>> bands;
    int start = -1;
    for (int y = 0; y <= picture.height; ++y) {
        bool any = false;
        for (int x = 0; y < picture.height && x < picture.width && !any; ++x) any = Dark(picture, x, y);
        if (any && start < 0) start = y;
        // Arabic dots stand apart from their letters: a gap shorter than a third of the size is inside a line.
        if (!any && start >= 0) {
            int gap = y;
            while (gap < picture.height && gap - y < FONT_SIZE / 3) {
                bool more = false;
                for (int x = 0; x < picture.width && !more; ++x) more = Dark(picture, x, gap);
                if (more) break;
                ++gap;
            }
            if (gap >= picture.height || gap - y >= FONT_SIZE / 3) {
                bands.emplace_back(start, y);
                start = -1;
            } else {
                y = gap - 1;
            }
        }
    }
    return bands;
}

/// A line of ink as a small grid, its blank columns squeezed to a sliver: the two fonts' different spaces drop out,
/// and what is left is the order of the shapes.
std::vector<float> Shapes(const engine::Picture& picture, const Ink& line) {
    constexpr int GRID_X = 160;
    constexpr int GRID_Y = 16;
    constexpr int SLIVER = 2;
    std::vector<int> kept;
    int blank = 0;
    for (int x = line.left; x <= line.right; ++x) {
        bool inked = false;
        for (int y = line.top; y <= line.bottom && !inked; ++y) inked = Dark(picture, x, y);
        blank = inked ? 0 : blank + 1;
        if (blank <= SLIVER) kept.push_back(x);
    }
    std::vector<float> grid(GRID_X * GRID_Y, 0);
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (int y = line.top; y <= line.bottom; ++y)
            if (Dark(picture, kept[i], y))
                grid[static_cast<std::size_t>((y - line.top) * GRID_Y / line.Height()) * GRID_X +
                     i * GRID_X / kept.size()] += 1;
    return grid;
}

float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(a.size());
    mb /= static_cast<double>(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0;
}

class ArabicLikePango : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = engine::Window::Open({.title = "arabic", .size = {64, 64}, .offscreen = true, .hidden = true});
        if (window) engine::Graphics::Start(window->DrawableSize());
    }
    static void TearDownTestSuite() {
        engine::Graphics::Stop();
        window.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
        ASSERT_TRUE(engine::resources::MountContent());
        folder = std::make_unique<engine::testing::TemporaryFolder>();
    }

    /// The game's drawing of each text, one label to a row of the screen.
    engine::Picture Draw(const std::vector<std::string>& texts) {
        engine::Engine engine({.headless = true, .fixedFrameSeconds = 0.1});
        auto target = engine::RenderTexture::Create(SCREEN);
        engine::Graphics::SetScreenSize(SCREEN);
        engine::Canvas::SetScreenSize(SCREEN);
        engine::Scene& scene = engine::Scenes::Create("Arabic");
        engine::Node& root = scene.AddRoot("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            engine::Node& node = root.AddChild("Line");
            auto& label = node.AddComponent<engine::Label>();
            auto& rect = label.Transform();
            rect.SetAnchor({0.5f, 1});
            rect.SetPivot({0.5f, 1});
            rect.SetAnchoredPosition({0, -20 - static_cast<float>(i) * ROW});
            rect.SetSizeDelta({720, ROW - 20});
            label.SetFontSize(FONT_SIZE);
            label.SetWrap(false);
            label.SetLineSpacing(FONT_SIZE / 2);
            label.SetColor(engine::Color::Black());
            ShowRightToLeft(label, texts[i]);
        }
        engine.Step();
        engine::Graphics::BeginFrame();
        engine::Graphics::SetTarget(target.get());
        const glm::vec4 white{1, 1, 1, 1};
        engine::Graphics::Clear(&white, true, true);
        engine::InterfaceRenderer::Shared().DrawAll();
        engine::Picture picture = engine::Graphics::ReadPixels();
        engine::Graphics::EndFrame();
        engine::Graphics::SetTarget(nullptr);
        engine::Scenes::UnloadAll();
        return picture;
    }

    /// pango-view's drawing of a text, in the same fonts at the same size.
    engine::Picture Pango(const std::string& text) {
        const auto file = (*folder / "pango.png").string();
        engine::testing::ChildProcess pango(
            {"pango-view", "-q", "--pixels", "--margin=10", "--background=white", "--foreground=black",
             fmt::format("--font=Comfortaa, Noto Sans Arabic Bold {}", FONT_SIZE), "-o", file, "--text", text});
        EXPECT_EQ(pango.Wait(60s), 0) << pango.Errors();
        const std::string bytes = engine::testing::ReadFile(file);
        std::vector<std::byte> data(bytes.size());
        std::memcpy(data.data(), bytes.data(), bytes.size());
        return engine::DecodePicture(data, "pango").value_or(engine::Picture{});
    }

    static inline std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::testing::TemporaryFolder> folder;
};

TEST_F(ArabicLikePango, TheShippedArabicReadsAsPangoDrawsIt) {
    // The Arabic texts that hold numbers, a Latin word, punctuation and line breaks.
    Localization::Table tips, interface;
    Localization::ReadTable(*engine::resources::ReadText(Localization::TextFile("AR", "LoadingTips")), "tips", tips);
    Localization::ReadTable(*engine::resources::ReadText(Localization::TextFile("AR", "UI")), "ui", interface);
    const std::vector<std::string> sentences = {
        tips.at(1), tips.at(3), tips.at(8), interface.at(414), interface.at(412), "المستوى 12 من 40\n" + tips.at(4),
    };
    const engine::Picture game = Draw(sentences);
    if (const char* keep = std::getenv("BRINDLEMOOR_TEST_PICTURES")) {
        const auto png = engine::EncodePng(game);
        engine::testing::WriteFile(std::filesystem::path(keep) / "arabic-game.png",
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        SCOPED_TRACE(sentences[i]);
        const engine::Picture row = [&] {
            engine::Picture cut{.width = game.width, .height = ROW};
            for (int y = 0; y < ROW; ++y)
                for (int x = 0; x < game.width; ++x)
                    for (int c = 0; c < 4; ++c) cut.pixels.push_back(game.At(x, static_cast<int>(i) * ROW + y)[c]);
            return cut;
        }();
        const engine::Picture reference = Pango(sentences[i]);
        const auto ours = Lines(row);
        const auto theirs = Lines(reference);
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t line = 0; line < ours.size(); ++line) {
            const Ink a = InkOf(row, ours[line].first, ours[line].second);
            const Ink b = InkOf(reference, theirs[line].first, theirs[line].second);
            ASSERT_FALSE(a.columns.empty());
            ASSERT_FALSE(b.columns.empty());
            const float same = Correlation(a.columns, b.columns);
            auto mirrored = b.columns;
            std::reverse(mirrored.begin(), mirrored.end());
            const float backwards = Correlation(a.columns, mirrored);
            EXPECT_GT(same, SAME) << "line " << line;
            EXPECT_GT(same, backwards + 0.1f) << "line " << line;
            // Shape by shape: a number or a Latin word turned round puts other shapes in its place.
            const float shapes = Correlation(Shapes(row, a), Shapes(reference, b));
            EXPECT_GT(shapes, SHAPES_SAME) << "line " << line;
            const float aspect = static_cast<float>(a.Width()) / static_cast<float>(a.Height());
            const float pangoAspect = static_cast<float>(b.Width()) / static_cast<float>(b.Height());
            EXPECT_NEAR(aspect / pangoAspect, 1, 0.2) << "line " << line;
        }
    }
}

} // namespace
} // namespace brindlemoor
