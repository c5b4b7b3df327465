#pragma once
// A layout group that places its children in a grid of equal cells, row by row from the upper-left
// corner: every child gets the cell size, cells are apart by the spacing, and the column count is either
// fixed, derived from a fixed row count, or as many as fit the group's inner width (Flexible).

#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Layout.h"

namespace wf {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { SetProperty(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(_spacing, spacing); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(_constraint, constraint); }
    // The fixed column or row count (at least 1).
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { SetProperty(_constraintCount, count < 1 ? 1 : count); }

    // The columns the children fill now (the fixed count, or what fits the width).
    int ColumnCount() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int ChildCount() const { return int(RectChildren().size()); }
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;

public:
    WF_SERIALIZABLE(GridLayoutGroup, WF_MEMBER("m_Padding", _padding),
                    WF_MEMBER("m_ChildAlignment", _childAlignment), WF_MEMBER("m_CellSize", _cellSize),
                    WF_MEMBER("m_Spacing", _spacing), WF_MEMBER("m_Constraint", _constraint),
                    WF_MEMBER("m_ConstraintCount", _constraintCount))
};

}  // namespace wf
