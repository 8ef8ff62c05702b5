/*
 * Lays children out as equal cells. The two input passes report how much room the grid wants, and
 * the two layout passes place the cells. The vertical input pass divides the rectangle's current
 * width into columns, so the width must be settled before it runs. Only the vertical layout pass
 * computes positions, and it does so for both axes at once.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Absorbs rounding when a width holds a whole number of cells exactly.
constexpr float FIT_TOLERANCE = 0.001f;

// Rounds up in whole numbers: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines, and no cells give
// 0. A divisor of zero or less returns the count itself, as if each line held one cell.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

// The last cell needs no spacing after it, so one spacing is added to the room: 320 units with
// cells of 100 and spacing 10 give 330 / 110 = 3 cells. The result is at least 1 even when the
// room is smaller than a cell.
int CellsThatFit(float room, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((room + spacing + FIT_TOLERANCE) / (cell + spacing))));
}

} // namespace

ENGINE_ENUM(GridCorner, UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT);
ENGINE_ENUM(GridAxis, HORIZONTAL, VERTICAL);
ENGINE_ENUM(GridConstraint, FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT);

void GridLayoutGroup::Describe(Description<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>();
    type.Property("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize);
    type.Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing);
    type.Property("startCorner", &GridLayoutGroup::StartCorner, &GridLayoutGroup::SetStartCorner);
    type.Property("startAxis", &GridLayoutGroup::StartAxis, &GridLayoutGroup::SetStartAxis);
    type.Property("constraint", &GridLayoutGroup::Constraint, &GridLayoutGroup::SetConstraint);
    type.Property("constraintCount", &GridLayoutGroup::ConstraintCount, &GridLayoutGroup::SetConstraintCount);
}
ENGINE_REGISTER(GridLayoutGroup);

void GridLayoutGroup::SetConstraintCount(int value) {
    // The count is used as a divisor and as a number of columns or rows, so values below 1 are
    // raised to 1.
    constraintCount = std::max(1, value);
    layout::MarkDirty(GetNode());
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(LaidOutChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == GridConstraint::FIXED_COLUMN_COUNT) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == GridConstraint::FIXED_ROW_COUNT) {
        // With the rows fixed, the columns follow from the children: 7 children in 3 rows need 3
        // columns.
        minColumns = preferredColumns = CeilDiv(count, constraintCount);
    } else {
        // An unconstrained grid can shrink to one column but prefers a roughly square shape: 10
        // children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(float(count))));
    }
    const float step = cellSize.x + spacing.x;
    // Each column brings one spacing, and the one after the last column is taken off: 3 columns of
    // 100 with spacing 10 need 330 - 10 = 320 units plus padding.
    SetLayoutInputForAxis(PaddingAlong(0) + step * float(minColumns) - spacing.x,
                          PaddingAlong(0) + step * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(LaidOutChildren().size());
    int rows = 1;
    if (constraint == GridConstraint::FIXED_COLUMN_COUNT) {
        rows = CeilDiv(count, constraintCount);
    } else if (constraint == GridConstraint::FIXED_ROW_COUNT) {
        rows = constraintCount;
    } else {
        // The columns that fit the current width decide the height: 10 children at 3 columns need
        // 4 rows.
        const int columns = CellsThatFit(Transform().Size().x - PaddingAlong(0), cellSize.x, spacing.x);
        rows = CeilDiv(count, columns);
    }
    const float space = PaddingAlong(1) + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    // Minimum and preferred height are equal, since by now the constraint or the width has fixed
    // the number of rows.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    // The horizontal pass only sizes the cells; placing them needs the height, known after the vertical pass.
    if (axis == 0) {
        for (RectTransform* child : children) {
            // These zero insets are provisional; the vertical pass sets both positions again.
            child->SetInsetAndSizeFromParentEdge(RectEdge::LEFT, 0, cellSize.x);
            child->SetInsetAndSizeFromParentEdge(RectEdge::TOP, 0, cellSize.y);
        }
        return;
    }
    // The clamps below use the count as an upper bound, which must not drop under their lower
    // bound of 1.
    if (count == 0) return;

    const glm::vec2 size = Transform().Size();
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::FIXED_COLUMN_COUNT) {
        columns = constraintCount;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == GridConstraint::FIXED_ROW_COUNT) {
        rows = constraintCount;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        columns = CellsThatFit(size.x - PaddingAlong(0), cellSize.x, spacing.x);
        rows = CellsThatFit(size.y - PaddingAlong(1), cellSize.y, spacing.y);
    }

    const bool rowsFirst = startAxis == GridAxis::HORIZONTAL;
    // A line is a row when the start axis is horizontal and a column when it is vertical; children
    // fill one line before the next begins.
    const int perLine = std::max(1, rowsFirst ? columns : rows);
    const int lines = CeilDiv(count, perLine);
    // Only the cells in use count towards the grid's size. With room for 4 columns but just 3
    // children, the grid is aligned as 3 columns wide.
    const int usedColumns = rowsFirst ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
    const int usedRows = rowsFirst ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);
    const glm::vec2 required{float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x,
                             float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const bool fromRight = startCorner == GridCorner::UPPER_RIGHT || startCorner == GridCorner::LOWER_RIGHT;
    const bool fromBottom = startCorner == GridCorner::LOWER_LEFT || startCorner == GridCorner::LOWER_RIGHT;

    for (int i = 0; i < count; ++i) {
        // With 3 cells per line and rows first, child 4 lands in column 1 of row 1.
        int column = rowsFirst ? i % perLine : i / perLine;
        int row = rowsFirst ? i / perLine : i % perLine;
        // Mirroring runs within the used columns, so a part-filled last row gathers at the right:
        // of 5 children in 3 columns, the last two take columns 2 and 1.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * float(column), cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * float(row), cellSize.y);
    }
}

} // namespace engine
