/*
 * Builds the interface templates found under templates/ui on a canvas and holds them to the sizes
 * a player needs. The fixture mounts the content and sets it as the source before a test body
 * runs, which lets templates be made by name. Layout is updated by hand before any size is read or
 * any press is sent, since nothing here steps a frame for it.
 */
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Content.h"
#include "engine/scene/Node.h"
#include "engine/system/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawnInterfaceFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using namespace engine::testing;

// The smallest touch target and the smallest text the look allows, in units.
constexpr float TOUCH_TARGET = 88;
constexpr float SMALLEST_TEXT = 26;

// Pictures become textures, so the kit needs a graphics device.
class InterfaceKitTest : public DrawnInterfaceFixture {
protected:
    InterfaceKitTest() {
        resources::MountContent();
        Content::SetSource(Content::FolderSource(CONTENT_FOLDER));
    }
    ~InterfaceKitTest() override { Content::ForgetTemplates(); }

    // Found from the executable and not the working directory: /out/bin/tests gives /out/content.
    // If the link cannot be read, the path is just "content".
    static inline const std::string CONTENT_FOLDER = [] {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        return (exe.parent_path().parent_path() / "content").string();
    }();
};

TEST_F(InterfaceKitTest, EveryKitTemplateLoadsAndKeepsTouchTargetsAndTextLargeEnough) {
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
    const auto files = resources::ListRecursive("templates/ui", ".xml");
    // Without this floor an empty listing would skip the loop and pass.
    ASSERT_GE(files.size(), 20u);
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).stem().string();
        Node* made = Scenes::InstantiateTemplate(name, &canvas->GetNode());
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{}) << name;
        Interface::UpdateLayout();

        std::vector<Selectable*> controls;
        made->GetComponentsInChildren(controls, true);
        for (const Selectable* control : controls) {
            const glm::vec2 size = RectTransform::Of(control->GetNode())->Size();
            EXPECT_GE(size.x, TOUCH_TARGET) << name << "/" << control->Name();
            EXPECT_GE(size.y, TOUCH_TARGET) << name << "/" << control->Name();
        }
        std::vector<Label*> labels;
        made->GetComponentsInChildren(labels, true);
        // An auto-sized label may shrink down to its minimum, so that is the size to hold to the
        // limit; a fixed one shows its font size.
        for (const Label* label : labels)
            EXPECT_GE(label->AutoSize() ? label->MinSize() : label->FontSize(), SMALLEST_TEXT)
                << name << "/" << label->Name();
        made->Destroy();
    }
}

TEST_F(InterfaceKitTest, AKitButtonClicksAndItsLabelSinksWithTheFaceWhilePressed) {
    Node* play = Scenes::InstantiateTemplate("GreenButton", &canvas->GetNode());
    ASSERT_NE(play, nullptr);
    Interface::UpdateLayout();
    int clicks = 0;
    play->GetComponent<Button>()->clicked.Add(this, std::function<void()>([&clicks] { ++clicks; }));
    auto* label = RectTransform::Of(*play->FindChild("Label"));
    // Read before the press, as the sinking is relative: a label resting at (0, 4) would stand at
    // (0, -3) while pressed.
    const glm::vec2 rest = label->AnchoredPosition();
    Press({0, 0});
    EXPECT_EQ(label->AnchoredPosition(), rest + glm::vec2(0, -7));
    Release({0, 0});
    EXPECT_EQ(label->AnchoredPosition(), rest);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
