// The snapping strip: dragged with a finger through the event system, it coasts, is pulled back past its ends and
// comes to rest with one item exactly in place.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/LayoutElement.h"
#include "presentation/ShellPlayer.h"
#include "presentation/widgets/ScrollExtended.h"
#include "presentation/widgets/ScrollLayout.h"

namespace brindlemoor {
namespace {

using testing::SetField;

constexpr float FRAME = 1.0f / 60;
// Window and item share this width, so item i is in place when the content stands at -i * 300: 0,
// -300, -600 and so on.
constexpr float WIDTH = 300;

class SnappingStrip : public engine::testing::InterfaceFixture {
protected:
    /// A window of one item's width over a row of `count` items, each exactly as wide as the window.
    void Build(int count, bool vertical = false) {
        engine::RectTransform& window = Panel("Window", {0.5f, 0.5f}, {0, 0}, {WIDTH, 200});
        content = &Box("Content", {0, 0.5f}, {0, 0}, {WIDTH, 200}, &window.GetNode());
        // The pivot lies on the content's left edge, as its anchor does on the window's: position
        // 0 shows the first item, and the content grows to the right as the fitter widens it.
        content->SetPivot({0, 0.5f});
        layout = &content->GetNode().AddComponent<HorizontalScrollLayout>();
        content->GetNode().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(engine::FitMode::PREFERRED_SIZE);
        for (int i = 0; i < count; ++i) {
            engine::Node& item = content->GetNode().AddChild("Item");
            item.AddComponent<engine::RectTransform>().SetPivot({0, 0.5f});
            item.AddComponent<engine::Image>();
            item.AddComponent<engine::LayoutElement>().SetPreferredSize({WIDTH, 200});
            items.push_back(engine::RectTransform::Of(item));
        }
        view = &window.GetNode().AddComponent<ScrollExtended>();
        SetField(*view, "content", engine::Ref<engine::RectTransform>(content));
        SetField(*view, "layout", engine::Ref<VerticalOrHorizontalScrollLayout>(layout));
        SetField(*view, "vertical", vertical);
        // Enabled again with its fields set, as content would have it from the start.
        view->SetEnabled(false);
        view->SetEnabled(true);
        view->OnScrollStart.Add(&listener, &Listener::Started);
        view->OnScrollEnd.Add(&listener, &Listener::Ended);
        engine::layout::Rebuild(canvas->GetNode());
        // No finger has touched the strip yet, and the tests count on the list of ends still being
        // empty after these frames.
        Settle();
    }

    /// A finger drags `distance` along x over `frames` frames and lets go.
    void Swipe(float distance, int frames) {
        // Each move is followed by one step, so the strip sees a steady speed: -170 over 20 frames
        // is 8.5 units a frame, or 510 a second. Nothing steps after the release, so what follows
        // is left to the caller.
        Press({0, 0});
        for (int i = 1; i <= frames; ++i) {
            MoveTo({distance * float(i) / float(frames), 0});
            view->Step(FRAME);
        }
        Release({distance, 0});
    }
    /// Frames until the strip has told where it ended, or -1.
    int Settle(int limit = 60 * 20) {
        for (int frame = 1; frame <= limit; ++frame) {
            // Read anew before each step, so an end told before the call does not count. The
            // default limit is 1200 frames, 20 seconds at 60 a second.
            const std::size_t ends = listener.ended.size();
            view->Step(FRAME);
            if (listener.ended.size() > ends) return frame;
        }
        return -1;
    }
    float Position() const { return content->AnchoredPosition().x; }

    struct Listener : engine::Object {
        int started = 0;
        std::vector<engine::RectTransform*> ended;
        void Started() { ++started; }
        void Ended(engine::RectTransform* item) { ended.push_back(item); }
    } listener;
    ScrollExtended* view = nullptr;
    engine::RectTransform* content = nullptr;
    HorizontalScrollLayout* layout = nullptr;
    std::vector<engine::RectTransform*> items;
};

TEST_F(SnappingStrip, LetGoPastTheMiddleOfAnItemItSettlesOnTheNextOne) {
    Build(4);
    ASSERT_EQ(items[1]->AnchoredPosition().x, WIDTH) << "items lie side by side from the first at 0";
    // The middle of the first item lies at 150: a drag of 170 is past it, while the later 120 from
    // -300 stops at -420, short of -450.
    Swipe(-170, 20);
    EXPECT_EQ(listener.started, 1);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(Position(), -WIDTH);
    ASSERT_EQ(listener.ended.size(), 1u);
    EXPECT_EQ(listener.ended.back(), items[1]);
    EXPECT_EQ(view->ActiveItem(), items[1]);

    Swipe(-120, 60); // slowly: 120 units a second does not coast
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(Position(), -WIDTH) << "short of the middle, the strip goes back";
}

TEST_F(SnappingStrip, AFlickPastTheLastItemIsHeldBackAndPulledOntoIt) {
    Build(3);
    // The last item's place is -600. Dragging 300 further would reach -900 if the strip followed
    // the finger fully, so the position must lie strictly between the two.
    view->MoveTo(items[2]);
    Swipe(-300, 10);
    EXPECT_GT(Position(), -2 * WIDTH - 300) << "past the end the strip gives less and less";
    EXPECT_LT(Position(), -2 * WIDTH);
    const int frames = Settle();
    ASSERT_GT(frames, 0);
    EXPECT_EQ(Position(), -2 * WIDTH);
    EXPECT_EQ(listener.ended.back(), items[2]);
}

TEST_F(SnappingStrip, AFastFlickCoastsBeforeItEndsOnAnItem) {
    Build(8);
    Swipe(-400, 4);
    view->Step(FRAME);
    EXPECT_GT(std::abs(view->Velocity().x), ScrollExtended::SNAP_SPEED);
    const float released = Position();
    view->Step(FRAME);
    EXPECT_LT(Position(), released) << "the strip keeps going after the finger";
    EXPECT_TRUE(listener.ended.empty());
    ASSERT_GT(Settle(), 0);
    // Beyond -600 and on a multiple of 300 means -900 or further. fmod of a negative multiple
    // gives -0.0, which compares equal to 0.
    EXPECT_LT(Position(), -2 * WIDTH);
    EXPECT_EQ(std::fmod(Position(), WIDTH), 0.0f);
}

TEST_F(SnappingStrip, NearestItemChoosesTheCloserAndTheEarlierOnATie) {
    Build(3);
    // The places are 0, -300 and -600, so the borders lie at -150 and -450. At -151 the first item
    // is 151 away and the second 149, so the second wins; at -150 both are 150 away and the
    // earlier one does. Positions past either end give the end item.
    const struct {
        float position;
        int item;
    } cases[] = {{0, 0}, {-100, 0}, {-150, 0}, {-151, 1}, {-300, 1}, {-450, 1}, {-700, 2}, {500, 0}, {-5000, 2}};
    for (const auto& test : cases) EXPECT_EQ(view->NearestItem(test.position), items[test.item]) << test.position;
}

TEST_F(SnappingStrip, OneItemIsAlwaysTheRestingPlaceAndNoneEndsOnNothing) {
    Build(1);
    Swipe(-200, 10);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(listener.ended.back(), items[0]);
    EXPECT_EQ(Position(), 0);
}

TEST_F(SnappingStrip, AnEmptyStripMovesWithinItsLimitsAndEndsOnNoItem) {
    Build(0);
    Swipe(-80, 10);
    ASSERT_GT(Settle(), 0);
    ASSERT_EQ(listener.ended.size(), 1u);
    // The end is told here too, with null for the item, so a listener has to be ready for it.
    EXPECT_EQ(listener.ended[0], nullptr);
}

TEST_F(SnappingStrip, MoveToJumpsAtOnceWithoutTellingButNotUnderAFinger) {
    Build(4);
    view->MoveTo(items[3]);
    EXPECT_EQ(Position(), -3 * WIDTH);
    EXPECT_EQ(view->ActiveItem(), items[3]);
    EXPECT_TRUE(listener.ended.empty());

    Press({0, 0});
    MoveTo({-60, 0});
    view->MoveTo(items[0]);
    EXPECT_NE(Position(), 0) << "a dragged strip stays under the finger";
    Release({-60, 0});
}

TEST_F(SnappingStrip, WithBothAxesTheStripSnapsUpAndDown) {
    // The row is still laid out horizontally; setting `vertical` is enough to turn the snapping to
    // axis 1, y.
    Build(2, true);
    EXPECT_EQ(view->SnapAxis(), 1);
}

} // namespace
} // namespace brindlemoor
