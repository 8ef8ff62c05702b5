/*
 * Checks where layout groups and fitters put rectangles, using positions worked out by hand. A
 * test builds a parent with its children, runs the layout and compares each child's place,
 * measured from the parent's top left corner. Some tests call the layout directly; others step a
 * frame, to show that switching children off, reordering them or resizing the window is picked up
 * by itself.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

using namespace engine::testing;

class LayoutTest : public InterfaceFixture {
protected:
    /// A child with authored sizes, as a label or an image would offer them.
    RectTransform& Item(Node& parent, glm::vec2 min, glm::vec2 preferred, glm::vec2 flexible = {-1, -1}) {
        RectTransform& item =
            Box("Item" + std::to_string(parent.ChildCount()), {0.5f, 0.5f}, {0, 0}, {10, 10}, &parent);
        // The default flexible size of -1 takes no share of spare room: in the column test the
        // title stays 200 wide, while the body, with 1, widens from 300 to 370.
        auto& element = item.GetNode().AddComponent<LayoutElement>();
        element.SetMinSize(min);
        element.SetPreferredSize(preferred);
        element.SetFlexibleSize(flexible);
        return item;
    }
    /// Left, top, width, height within the parent, measured from its top left corner (y down), as a designer reads.
    static glm::vec4 Placed(const RectTransform& item) {
        // Rectangles are relative to their own pivot with y up, so the vertical distance is taken
        // from top edge to top edge. With centred pivots, a 200 by 60 item at (-90, 240) in a 400
        // by 600 parent has its left at -90 - 100 + 200 = 10 and its top at 300 - 270 = 30.
        const UiRect parent = item.ParentRect();
        const UiRect rect = item.Rect();
        const glm::vec2 at = glm::vec2(item.GetNode().LocalPosition());
        return {at.x + rect.x - parent.x, parent.y + parent.height - (at.y + rect.y + rect.height), rect.width,
                rect.height};
    }
    void Layout() { Interface::UpdateLayout(); }
};

TEST_F(LayoutTest, AVerticalGroupStacksChildrenInsideItsPaddingAndSharesFlexibleRoom) {
    RectTransform& column = Box("Column", {0.5f, 0.5f}, {0, 0}, {400, 600});
    auto& group = column.GetNode().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 20, 30, 40}); // left, right, top, bottom
    group.SetSpacing(5);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    RectTransform& title = Item(column.GetNode(), {0, 50}, {200, 60});
    RectTransform& body = Item(column.GetNode(), {0, 100}, {300, 200}, {1, 1});
    RectTransform& footer = Item(column.GetNode(), {0, 40}, {100, 80}, {-1, 2});
    Layout();

    // 600 - 70 padding - 10 spacing - 340 preferred = 180 to share: 60 to the body, 120 to the footer.
    EXPECT_EQ(Placed(title), glm::vec4(10, 30, 200, 60));
    // Top is 30 + 60 + 5 = 95, height 200 + 60 = 260, and width 400 less 30 of side padding. The
    // footer follows at 95 + 260 + 5 = 360 and ends at 560, just above the bottom padding of 40.
    EXPECT_EQ(Placed(body), glm::vec4(10, 95, 370, 260));
    EXPECT_EQ(Placed(footer), glm::vec4(10, 360, 100, 200));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 70 + 10 + 340);
    EXPECT_FLOAT_EQ(group.MinHeight(), 70 + 10 + 190);
    // Across the stacking direction the widest child counts, not the sum.
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 30 + 300);

    // Too little room: every child shrinks towards its minimum alike.
    column.SetSizeDelta({400, 70 + 10 + 265}); // halfway from minimum to preferred
    Layout();
    EXPECT_FLOAT_EQ(Placed(title).w, 55);
    EXPECT_FLOAT_EQ(Placed(body).w, 150);
    EXPECT_FLOAT_EQ(Placed(footer).w, 60);
}

TEST_F(LayoutTest, AHorizontalRowThatControlsNoSizesAlignsChildrenAndFollowsChanges) {
    RectTransform& row = Box("Row", {0.5f, 0.5f}, {0, 0}, {500, 100});
    auto& group = row.GetNode().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(20);
    group.SetAlignment(ChildAlignment::MIDDLE_CENTER);
    RectTransform& a = Box("A", {0.5f, 0.5f}, {0, 0}, {100, 40}, &row.GetNode());
    RectTransform& b = Box("B", {0.5f, 0.5f}, {0, 0}, {120, 80}, &row.GetNode());
    Layout();
    // 220 of children and 20 of spacing, centred in 500.
    EXPECT_EQ(Placed(a), glm::vec4(130, 30, 100, 40));
    // 130 + 100 + 20 = 250 from the left, and (100 - 80) / 2 = 10 from the top.
    EXPECT_EQ(Placed(b), glm::vec4(250, 10, 120, 80));

    // A switched-off child leaves the row, and a reordered one moves: both are noticed without a call.
    a.GetNode().SetActive(false);
    Steps(1);
    // Alone in the row, without spacing: (500 - 120) / 2 = 190.
    EXPECT_EQ(Placed(b), glm::vec4(190, 10, 120, 80));
    a.GetNode().SetActive(true);
    a.GetNode().SetAsLastSibling();
    Steps(1);
    EXPECT_EQ(Placed(b), glm::vec4(130, 10, 120, 80));
    // Now behind the other child: 130 + 120 + 20 = 270.
    EXPECT_EQ(Placed(a), glm::vec4(270, 30, 100, 40));
}

TEST_F(LayoutTest, AGridFillsRowsFromItsStartCornerAndAFitterSizesItsRectangleToTheContent) {
    RectTransform& grid = Box("Grid", {0.5f, 1}, {0, 0}, {400, 10});
    auto& cells = grid.GetNode().AddComponent<GridLayoutGroup>();
    cells.SetCellSize({100, 50});
    cells.SetSpacing({10, 5});
    cells.SetPadding({5, 5, 5, 5});
    cells.SetConstraint(GridConstraint::FIXED_COLUMN_COUNT);
    cells.SetConstraintCount(3);
    auto& fitter = grid.GetNode().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PREFERRED_SIZE);
    fitter.SetVerticalFit(FitMode::PREFERRED_SIZE);
    for (int i = 0; i < 5; ++i) Box("Cell" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {1, 1}, &grid.GetNode());
    Layout();

    // Five cells in three columns make two rows, so the fitter turns 400 by 10 into 330 by 115.
    // The cells' own size of 1 by 1 plays no part.
    EXPECT_EQ(grid.Size(), glm::vec2(5 + 3 * 100 + 2 * 10 + 5, 5 + 2 * 50 + 5 + 5));
    const auto cell = [&](int i) { return Placed(*RectTransform::Of(*grid.GetNode().Child(i))); };
    EXPECT_EQ(cell(0), glm::vec4(5, 5, 100, 50));
    EXPECT_EQ(cell(2), glm::vec4(225, 5, 100, 50));
    // The fourth cell opens the second row: 5 + 50 + 5 = 60 from the top.
    EXPECT_EQ(cell(3), glm::vec4(5, 60, 100, 50));

    cells.SetStartCorner(GridCorner::LOWER_RIGHT);
    Layout();
    EXPECT_EQ(cell(0), glm::vec4(225, 60, 100, 50));
    // Filling now runs leftwards and upwards, so the fifth cell is the second from the right in
    // the upper row: 5 + 100 + 10 = 115.
    EXPECT_EQ(cell(4), glm::vec4(115, 5, 100, 50));
}

TEST_F(LayoutTest, AnAspectFitterKeepsAPictureItsShapeInsideOrAroundItsParent) {
    RectTransform& frame = Box("Frame", {0.5f, 0.5f}, {0, 0}, {400, 300});
    RectTransform& photo = Box("Photo", {0.5f, 0.5f}, {0, 0}, {10, 10}, &frame.GetNode());
    auto& fitter = photo.GetNode().AddComponent<AspectRatioFitter>();
    fitter.SetRatio(2);
    fitter.SetMode(AspectMode::FIT_IN_PARENT);
    Layout();
    // The ratio is width over height. The full width of 400 needs a height of 200, which fits into
    // 300.
    EXPECT_EQ(photo.Size(), glm::vec2(400, 200));
    fitter.SetMode(AspectMode::ENVELOPE_PARENT);
    Layout();
    // To cover the parent the height of 300 decides: 300 * 2 = 600, wider than the frame's 400.
    EXPECT_EQ(photo.Size(), glm::vec2(600, 300));
    EXPECT_EQ(glm::vec2(photo.GetNode().LocalPosition()), glm::vec2(0, 0));
}

// Counts the calls of the size hook on its node, so a test can tell one notice from several.
struct SizeWatcher : Component, RectSizeHandler {
    void OnRectSizeChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(LayoutTest, SizeChangeHooksHearLayoutAndTheWindow) {
    RectTransform& panel = Box("Panel", {0, 0}, {0, 0}, {0, 0});
    // Spanning the canvas's width and half its height with no size of its own, the panel changes
    // size only through the canvas.
    panel.SetAnchors({0, 0}, {1, 0.5f});
    auto& watcher = panel.GetNode().AddComponent<SizeWatcher>();
    Canvas::SetScreenSize({768, 1024});
    Steps(1);
    EXPECT_EQ(watcher.changes, 1);
    // The canvas is 1334 units high here, so its width is 1334 * 768 / 1024 = 1000.5.
    EXPECT_NEAR(panel.Size().x, 1000.5f, 0.01f);
    // A step in which no size changes must not call the hook again.
    Steps(1);
    EXPECT_EQ(watcher.changes, 1);
}

} // namespace
} // namespace engine
