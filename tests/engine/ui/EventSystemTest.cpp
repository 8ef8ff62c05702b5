/*
 * Checks how presses, moves and releases find their way to buttons, toggles, scroll views and drag
 * handlers. The tests lay out a small interface, send pointer input to the fixture's `events`, and
 * compare what the components report with what a player would expect. Clicks are collected by name
 * in one list that TakeClicks empties, so each expectation covers only the input sent since the
 * last call. The positions are chosen so that overlaps, covers and clipped parts decide the
 * outcome; moving or resizing a box can make a check pass for the wrong reason.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

using namespace engine::testing;

// Shared base of the suites below, which derive from it to reuse MakeButton and the click list.
class EventSystemTest : public InterfaceFixture {
protected:
    /// A 200 x 100 button counting its clicks.
    Button& MakeButton(std::string name, glm::vec2 position, Node* parent = nullptr) {
        RectTransform& rect = Box(std::move(name), {0.5f, 0.5f}, position, {200, 100}, parent);
        rect.GetNode().AddComponent<Image>();
        auto& button = rect.GetNode().AddComponent<Button>();
        // The name is read when the click arrives, so the list shows both which buttons were
        // clicked and in what order.
        button.clicked.Add(this, std::function<void()>([this, &button] { clicks.push_back(button.Name()); }));
        return button;
    }
    // The exchange hands over the list and leaves an empty one behind, so clicks from one step
    // cannot satisfy the check of the next.
    std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ACoveredButtonTakesNoTapUnlessTheCoverLetsTapsThrough) {
    MakeButton("Play", {0, 0});
    // Added after the button, the shade is the later sibling and therefore lies on top of it.
    RectTransform& shade = Panel("Shade", {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& group = shade.GetNode().AddComponent<CanvasGroup>();
    auto& picture = *shade.GetNode().GetComponent<Graphic>();

    struct Case {
        const char* cover;
        std::function<void()> set;
        bool clicks;
    };
    // The cases run in order on the same shade, and each starts from the state the one before
    // left. The fourth, for example, still has the alpha of 0 and the blocking set by the third,
    // so only the raycast target differs.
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
    // Lower spans x from -100 to 100 and Upper from -50 to 150, so x = 20 lies on both and sibling
    // order alone decides.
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
    // The window ends at x = 150 and the button spans 50 to 250. This tap, at x = 60, is on the
    // visible part; the one at 190 is on the button but outside the window.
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
    // Beneath lies under Ok at the same point, so an empty list proves two things: Ok did not
    // click, and the tap did not fall through.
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
    // With its pivot and anchor at the top, the content hangs from the window's upper edge at y =
    // 200 and its centre is at -400. Item, 500 above that centre, therefore sits at y = 100, where
    // the presses below land.
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    MakeButton("Item", {0, 500}, &content.GetNode()); // 100 below the top of the content
    const float threshold = events->DragThreshold();

    Press({0, 100});
    // Half the threshold is still a tap, so the button clicks and the scroll view stays at rest.
    // The distances are taken from the threshold so that the test follows a change to it.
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
    // The content has moved by the whole way from the press, 180 - 100 = 80, with the stretch
    // before the threshold included.
    EXPECT_NEAR(content.AnchoredPosition().y, 80, 0.01f);
}

TEST_F(EventSystemTest, WithoutMultiTouchASecondFingerIsIgnoredUntilTheFirstLifts) {
    events->SetMultiTouch(false);
    MakeButton("Left", {-150, 0});
    MakeButton("Right", {150, 0});
    Press({-150, 0}, 1);
    // Finger 2 goes down and up while finger 1 is held, so the whole tap is dropped, and it does
    // not come back as a click once finger 1 lifts.
    Tap({150, 0}, 2);
    Release({-150, 0}, 1);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Left"});
    Tap({150, 0}, 2);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Right"});

    events->SetMultiTouch(true);
    Press({-150, 0}, 1);
    Tap({150, 0}, 2);
    Release({-150, 0}, 1);
    // Clicks come on release: Right is tapped and done while the finger on Left is still down, so
    // it is listed first.
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(EventSystemTest, TheWorldCanAskWhetherAPointerIsOverTheInterface) {
    MakeButton("Play", {0, 0});
    Press({0, 0}, 3);
    EXPECT_TRUE(events->IsPointerOverInterface(3));
    EXPECT_TRUE(events->IsAnyPressOnInterface());
    // The pointer leaves the button while still held, so being over the interface follows the
    // position and not the place of the press.
    MoveTo({0, 400}, 3);
    EXPECT_FALSE(events->IsPointerOverInterface(3));
    Release({0, 400}, 3);
    EXPECT_FALSE(events->IsAnyPressOnInterface());
    // An id that has sent no input counts as not over the interface.
    EXPECT_FALSE(events->IsPointerOverInterface(99));
    // The pointer can still be looked up after its release, now marked as not pressed.
    ASSERT_NE(events->Pointer(3), nullptr);
    EXPECT_FALSE(events->Pointer(3)->pressed);
}

TEST_F(EventSystemTest, AButtonSquashesWhilePressedAndSpringsBackToItsSize) {
    Button& button = MakeButton("Play", {0, 0});
    Press({0, 0});
    Steps(3);
    EXPECT_NEAR(button.GetNode().LocalScale().x, Selectable::PRESSED_SCALE, 1e-4f);
    Release({0, 0});
    // One step after the release the button is still on its way back, which shows that it does not
    // jump to full size.
    Steps(1);
    EXPECT_LT(button.GetNode().LocalScale().x, 1);
    Steps(10);
    // Exact equality is meant: the spring has to end on 1 and not merely near it.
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

namespace engine {
namespace {

class WorldCanvasTest : public EventSystemTest {};

TEST_F(WorldCanvasTest, AWorldCanvasTakesTapsThroughItsCameraBeneathTheScreenCanvas) {
    // A sign 4 world units wide, 10 units in front of a perspective camera at the origin.
    Node& sign = scene.AddRoot("Sign");
    auto& rect = sign.AddComponent<RectTransform>();
    auto& world = sign.AddComponent<Canvas>();
    world.SetMode(CanvasMode::WORLD);
    sign.SetLocalPosition({0, 0, 10});
    sign.SetLocalEulerAngles({0, 30, 0});
    // At 0.01 the 400-unit canvas becomes 4 world units wide and the 200-unit button 2, while the
    // layout numbers stay those of a screen canvas.
    sign.SetLocalScale(glm::vec3(0.01f));
    rect.SetSizeDelta({400, 400});
    const glm::ivec2 screen = Canvas::ScreenSize();
    world.SetWorldView(CameraView({0, 0, 0}, glm::quat(1, 0, 0, 0), Lens{}, {0, 0, screen.x, screen.y}));
    MakeButton("Open", {0, 0}, &sign);

    // Sends raw events at screen pixels, so that the world canvas has to find the hit through its
    // own camera view.
    const auto tapScreen = [&](glm::vec2 pixel) {
        for (const InputKind kind : {InputKind::POINTER_DOWN, InputKind::POINTER_UP}) {
            InputEvent event;
            event.kind = kind;
            event.position = pixel;
            events->Process(event);
        }
    };
    const glm::vec2 centre = glm::vec2(screen) * 0.5f;
    tapScreen(centre);
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Open"});
    // The button's right edge is 1 world unit from the sign's centre, turned away: beyond it the tap misses.
    tapScreen(world.WorldToScreen(sign.TransformPoint({120, 0, 0})));
    EXPECT_TRUE(TakeClicks().empty());
    tapScreen(world.WorldToScreen(sign.TransformPoint({90, 40, 0})));
    EXPECT_EQ(TakeClicks(), std::vector<std::string>{"Open"});

    // The screen's interface lies over the world.
    Panel("Header", {0.5f, 0.5f}, {0, 0}, {300, 300});
    // The same pixel clicked Open before the header was added, so only the header can have stopped
    // it.
    tapScreen(centre);
    EXPECT_TRUE(TakeClicks().empty());
}

class ToggleTest : public EventSystemTest {
protected:
    Toggle& MakeToggle(std::string name, glm::vec2 at, ToggleGroup* group) {
        RectTransform& rect = Box(std::move(name), {0.5f, 0.5f}, at, {100, 100});
        rect.GetNode().AddComponent<Image>();
        auto& toggle = rect.GetNode().AddComponent<Toggle>();
        toggle.SetGroup(group);
        return toggle;
    }
};

TEST_F(ToggleTest, TabsInAGroupKeepExactlyOneOn) {
    auto& group = Box("Tabs", {0.5f, 0.5f}, {0, 0}, {400, 100}).GetNode().AddComponent<ToggleGroup>();
    Toggle& first = MakeToggle("First", {-150, 0}, &group);
    Toggle& second = MakeToggle("Second", {0, 0}, &group);
    std::vector<bool> changes;
    // Listens to Second alone, which shows whether a toggle also reports being switched off by its
    // group.
    second.valueChanged.Add(this, std::function<void(bool)>([&changes](bool on) { changes.push_back(on); }));
    first.SetIsOn(true);

    Tap({0, 0});
    EXPECT_TRUE(second.IsOn());
    EXPECT_FALSE(first.IsOn());
    Tap({0, 0}); // the one that is on stays on
    EXPECT_TRUE(second.IsOn());
    Tap({-150, 0});
    EXPECT_TRUE(first.IsOn());
    // Three taps make two entries: on by its own tap, nothing for the tap that left it on, and off
    // when First takes over.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // With switching off allowed, tapping the toggle that is on clears the group.
    group.SetAllowSwitchOff(true);
    Tap({-150, 0});
    EXPECT_FALSE(group.AnyOn());
}

// Records drag callbacks with the name of the node that got them. The list is static so that two
// nodes write into one sequence, and it has to be cleared before use because it outlives a test.
struct DragLog : Component, BeginDragHandler, DragHandler, EndDragHandler {
    void OnBeginDrag(PointerEvent&) override { log.push_back("begin " + Name()); }
    void OnDrag(PointerEvent&) override { log.push_back("drag " + Name()); }
    void OnEndDrag(PointerEvent&) override { log.push_back("end " + Name()); }
    static inline std::vector<std::string> log;
};

TEST_F(EventSystemTest, ADragCanBeHandedOnToAnotherNodeThatFollowsTheSameFinger) {
    RectTransform& tray = Panel("Tray", {0.5f, 0.5f}, {0, 0}, {200, 200});
    tray.GetNode().AddComponent<DragLog>();
    // The piece lies at y = 300, far from the finger's path, so it can receive the drag only by
    // being handed it.
    Node& piece = Box("Piece", {0.5f, 0.5f}, {0, 300}, {50, 50}).GetNode();
    piece.AddComponent<DragLog>();
    DragLog::log.clear();

    Press({0, 0});
    MoveTo({0, 40});
    auto* pointer = const_cast<PointerEvent*>(events->Pointer(0));
    ASSERT_NE(pointer, nullptr);
    events->ForwardDrag(*pointer, piece);
    MoveTo({0, 60});
    Release({0, 60});
    // The tray's drag is closed before the piece's begins, so each node sees a complete begin,
    // drag and end.
    EXPECT_EQ(DragLog::log, (std::vector<std::string>{"begin Tray", "drag Tray", "end Tray", "begin Piece",
                                                      "drag Piece", "end Piece"}));
}

} // namespace
} // namespace engine
