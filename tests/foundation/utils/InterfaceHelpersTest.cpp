/*
 * Covers helpers for interface components: the cached layout rectangle, the on-screen trace, image
 * colour and size, and rays through a rectangle. The component tests share a fixture with a
 * headless engine and an empty scene, and build their nodes themselves. The rectangle test is pure
 * arithmetic and needs neither.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/CanvasExtensions.h"
#include "foundation/utils/LogWatch.h"
#include "foundation/utils/Trace.h"
#include "foundation/utils/Utilities.h"

namespace Harrowfen::Utils {
namespace {

// Adds nothing to the base class; it gives the tests a component type to attach.
class Panel : public BaseBehaviour {};

class InterfaceHelpersTest : public ::testing::Test {
protected:
    testing::LogWatch log;
    engine::Engine engine{engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 1}};
    engine::Scene scene{"Interface"};
};

// Two rules of the cache are at work. A miss must not be remembered, or a rectangle added later
// would stay unseen. A hit must be checked for life, or a destroyed rectangle would still be
// handed out.
TEST_F(InterfaceHelpersTest, TheLayoutRectangleIsKeptOnceFoundAndLookedForUntilThen) {
    engine::Node& node = scene.AddRoot("Panel");
    auto& panel = node.AddComponent<Panel>();
    EXPECT_EQ(panel.rectTransform(), nullptr); // a plain node
    EXPECT_EQ(panel.rectTransform(), nullptr);
    auto& rect = node.AddComponent<engine::RectTransform>();
    EXPECT_EQ(panel.rectTransform(), &rect); // looked for again, and found
    rect.Destroy();
    EXPECT_EQ(panel.rectTransform(), nullptr); // a destroyed rectangle is not kept
}

TEST_F(InterfaceHelpersTest, TraceLinesGoToTheLastTraceLabel) {
    Trace::Log("unseen"); // no trace: nothing
    engine::Node& node = scene.AddRoot("Trace");
    auto& label = node.AddComponent<engine::Label>();
    label.SetText("start\n");
    auto& trace = node.AddComponent<Trace>();
    EXPECT_EQ(Trace::instance(), &trace);
    Trace::Log("a");
    Trace::Log("b");
    EXPECT_EQ(label.Text(), "start\n"); // the trace shows nothing until its label is set
    engine::Node& second = scene.AddRoot("Second");
    second.AddComponent<engine::Label>();
    // The label is set by field name through the registered type description, which needs no
    // public setter on Trace. Both the type and the field are checked first, because the following
    // code dereferences them.
    const auto* described = engine::TypeInfo::Find("Harrowfen.Utils.Trace");
    ASSERT_TRUE(described && described->FindField("text"));
    // Added later, this trace takes over from the first. Its own node has a label too, but the
    // lines must go to the one set in the field.
    auto& shown = second.AddComponent<Trace>();
    ASSERT_TRUE(described->FindField("text")->Set(described->Self(shown), engine::Ref<engine::Label>(&label)));
    Trace::Log("a");
    Trace::Log("b");
    EXPECT_EQ(label.Text(), "start\na\nb\n");
    second.Destroy();
    // The label sits on the first node and outlives the second, so its unchanged text shows that
    // the destroyed trace is no longer written through.
    Trace::Log("c");
    EXPECT_EQ(label.Text(), "start\na\nb\n");
}

TEST_F(InterfaceHelpersTest, ImagesKeepTheirColourUnderANewAlpha) {
    engine::Node& node = scene.AddRoot("Icon");
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    CanvasExtensions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));

    engine::Node& pictureNode = scene.AddRoot("Picture");
    auto& rect = pictureNode.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({120, 80});
    const auto& picture = pictureNode.AddComponent<engine::RawImage>();
    // The picture sits on a root node and has been given no texture. The call returns the present
    // size and leaves the rectangle as it was.
    EXPECT_EQ(CanvasExtensions::SizeToParent(picture, 10, 10), glm::vec2(120, 80));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(120, 80));
}

TEST(Rectangles, RaysFromTheCentreLeaveThroughTheNearerSide) {
    const engine::UiRect rect{0, 0, 4, 2}; // centre (2, 1)
    EXPECT_EQ(Utilities::Max(rect), glm::vec2(4, 2));
    // The offset from the centre is scaled until it meets the nearer side. For (3, 1.25) the
    // offset is (1, 0.25); the right side is 2 away, so the scale is 2 and the exit is (4, 1.5).
    // For (2.5, 2) the top allows a scale of 1 and the right side 4, so the smaller one wins.
    // Points inside and outside the rectangle are treated alike.
    const struct {
        glm::vec2 point, exit;
    } cases[] = {
        {{3, 1}, {4, 1}},        // right
        {{0, 1}, {0, 1}},        // left
        {{2, 5}, {2, 2}},        // top
        {{2, -3}, {2, 0}},       // bottom
        {{6, 3}, {4, 2}},        // through the corner
        {{3, 1.25f}, {4, 1.5f}}, // a side, part way up
        {{2.5f, 2}, {2.5f, 2}},  // the top, part way along
        {{2, 1}, {2, 1}},        // the centre gives no direction
    };
    for (const auto& row : cases) {
        // A point on the centre has an offset of zero, which cannot be scaled to a side; the last
        // row expects the centre itself instead of NaN.
        const glm::vec2 exit = Utilities::IntersectionWithRayFromCenter(rect, row.point);
        EXPECT_NEAR(exit.x, row.exit.x, 1e-5f) << row.point.x << "," << row.point.y;
        EXPECT_NEAR(exit.y, row.exit.y, 1e-5f) << row.point.x << "," << row.point.y;
    }
}

} // namespace
} // namespace Harrowfen::Utils
