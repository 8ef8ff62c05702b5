#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using namespace engine::testing;

class EventSystemTest : public InterfaceFixture {
protected:
    /// A 200 x 100 button counting its clicks.
    Button& MakeButton(std::string name, glm::vec2 position, Node* parent = nullptr) {
        RectTransform& rect = Box(std::move(name), {0.5f, 0.5f}, position, {200, 100}, parent);
        rect.GetNode().AddComponent<Image>();
        auto& button = rect.GetNode().AddComponent<Button>();
        button.clicked.Add(this, std::function<void()>([this, &button] { clicks.push_back(button.Name()); }));
        return button;
    }
    std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ACoveredButtonTakesNoTapUnlessTheCoverLetsTapsThrough) {
    MakeButton("Play", {0, 0});
    RectTransform& shade = Panel("Shade", {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& group = shade.GetNode().AddComponent<CanvasGroup>();
    auto& picture = *shade.GetNode().GetComponent<Graphic>();

    struct Case {
        const char* cover;
        std::function<void()> set;
        bool clicks;
    };
    const Case cases[] = {
        {"a shade over it", [] {}, false},
        {"a shade that does not block", [&] { group.SetBlocksRaycasts(false); }, true},
        {"a faded shade, which still covers", [&] { group.SetBlocksRaycasts(true), group.SetAlpha(0); }, false},
        {"a shade that is no raycast target", [&] { picture.SetRaycastTarget(false); }, true},
        {"an inactive shade", [&] { picture.SetRaycastTarget(true), shade.GetNode().SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        c.set();
        Tap({0, 0});
        EXPECT_EQ(TakeClicks().size(), c.clicks ? 1u : 0u) << c.cover;
    }
}

TEST_F(EventSystemTest, TheLastSiblingIsOnTopAndMasksAndInactiveNodesTakeNothing) {
    MakeButton("Lower", {0, 0});
    Button& upper = MakeButton("Upper", {50, 0});
    Tap({20, 0});
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Upper"});
    upper.GetNode().SetAsFirstSibling();
    Tap({20, 0});
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Lower"});
    upper.GetNode().SetActive(false);
    Tap({140, 0}); // only the inactive button is there
    EXPECT_TRUE(TakeClicks().empty());

    // A button half outside a masked window takes taps on its visible half only.
    RectTransform& window = Box("Window", {0.5f, 0.5f}, {0, -400}, {300, 200});
    window.GetNode().AddComponent<RectMask>();
    MakeButton("Clipped", {150, 0}, &window.GetNode());
    Tap({-50 + 150 - 40, -400});
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Clipped"});
    Tap({150 + 40, -400});
    EXPECT_TRUE(TakeClicks().empty());
}

TEST_F(EventSystemTest, AGroupThatIsNotInteractableStopsItsButtonsButStillCoversWhatIsBeneath) {
    MakeButton("Beneath", {0, 0});
    RectTransform& dialog = Box("Dialog", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& group = dialog.GetNode().AddComponent<CanvasGroup>();
    Button& ok = MakeButton("Ok", {0, 0}, &dialog.GetNode());
    group.SetInteractable(false);
    Tap({0, 0});
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_FALSE(ok.IsInteractable());
    group.SetInteractable(true);
    Tap({0, 0});
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Ok"});
}

TEST_F(EventSystemTest, APressTurnsIntoADragPastTheThresholdAndThenDoesNotClick) {
    RectTransform& window = Box("Window", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& scroll = window.GetNode().AddComponent<ScrollView>();
    window.GetNode().AddComponent<Image>();
    RectTransform& content = Box("Content", {0.5f, 1}, {0, 0}, {400, 1200}, &window.GetNode());
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    MakeButton("Item", {0, 500}, &content.GetNode()); // 100 below the top of the content
    const float threshold = events->DragThreshold();

    Press({0, 100});
    MoveTo({0, 100 + threshold * 0.5f});
    Release({0, 100 + threshold * 0.5f});
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Item"});
    EXPECT_FALSE(scroll.IsDragging());

    Press({0, 100});
    MoveTo({0, 100 + threshold * 2});
    EXPECT_TRUE(scroll.IsDragging());
    MoveTo({0, 180});
    Release({0, 180});
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_FALSE(scroll.IsDragging());
    EXPECT_NEAR(content.AnchoredPosition().y, 80, 0.01f);
}

TEST_F(EventSystemTest, WithoutMultiTouchASecondFingerIsIgnoredUntilTheFirstLifts) {
    events->SetMultiTouch(false);
    MakeButton("Left", {-150, 0});
    MakeButton("Right", {150, 0});
    Press({-150, 0}, 1);
    Tap({150, 0}, 2);
    Release({-150, 0}, 1);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Left"});
    Tap({150, 0}, 2);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Right"});

    events->SetMultiTouch(true);
    Press({-150, 0}, 1);
    Tap({150, 0}, 2);
    Release({-150, 0}, 1);
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(EventSystemTest, TheWorldCanAskWhetherAPointerIsOverTheInterface) {
    MakeButton("Play", {0, 0});
    Press({0, 0}, 3);
    EXPECT_TRUE(events->IsPointerOverInterface(3));
    EXPECT_TRUE(events->IsAnyPressOnInterface());
    MoveTo({0, 400}, 3);
    EXPECT_FALSE(events->IsPointerOverInterface(3));
    Release({0, 400}, 3);
    EXPECT_FALSE(events->IsAnyPressOnInterface());
    EXPECT_FALSE(events->IsPointerOverInterface(99));
    ASSERT_NE(events->Pointer(3), nullptr);
    EXPECT_FALSE(events->Pointer(3)->pressed);
}

TEST_F(EventSystemTest, AButtonSquashesWhilePressedAndSpringsBackToItsSize) {
    Button& button = MakeButton("Play", {0, 0});
    Press({0, 0});
    Steps(3);
    EXPECT_NEAR(button.GetNode().LocalScale().x, Selectable::PRESSED_SCALE, 1e-4f);
    Release({0, 0});
    Steps(1);
    EXPECT_LT(button.GetNode().LocalScale().x, 1);
    Steps(10);
    EXPECT_EQ(button.GetNode().LocalScale(), glm::vec3(1));
    EXPECT_EQ(TakeClicks().size(), 1u);

    // A finger that slides off lets it spring back without a click.
    Press({0, 0});
    MoveTo({0, 300});
    Release({0, 300});
    Steps(10);
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_EQ(button.GetNode().LocalScale(), glm::vec3(1));
}

} // namespace
} // namespace engine
