// Children in a grid of equal cells.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
enum class GridAxis { HORIZONTAL, VERTICAL };
enum class GridConstraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };

/// Gives every child the cell size and fills rows (or columns) from the start corner. Without a constraint, as
/// many cells go in a row as fit the width; the grid as a whole is aligned in the room it leaves.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Description<GridLayoutGroup>& type);

    glm::vec2 CellSize() const { return cellSize; }
    void SetCellSize(glm::vec2 value) { layout::Set(GetNode(), cellSize, value); }
    glm::vec2 Spacing() const { return spacing; }
    void SetSpacing(glm::vec2 value) { layout::Set(GetNode(), spacing, value); }
    GridCorner StartCorner() const { return startCorner; }
    void SetStartCorner(GridCorner value) { layout::Set(GetNode(), startCorner, value); }
    GridAxis StartAxis() const { return startAxis; }
    void SetStartAxis(GridAxis value) { layout::Set(GetNode(), startAxis, value); }
    GridConstraint Constraint() const { return constraint; }
    void SetConstraint(GridConstraint value) { layout::Set(GetNode(), constraint, value); }
    int ConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UPPER_LEFT;
    GridAxis startAxis = GridAxis::HORIZONTAL;
    GridConstraint constraint = GridConstraint::FLEXIBLE;
    int constraintCount = 2;
};

} // namespace engine
