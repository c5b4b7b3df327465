/*
 * Lays children out in rows of equal cells, filled left to right and then downwards. The
 * horizontal and vertical input passes report the space needed, and the two set passes size and
 * place the cells. ColumnCount links them: in flexible mode it reads the current width, so the
 * width must be settled before the vertical passes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistration.h"

namespace wf {

namespace {

// Division rounded up, for a of 0 or more and b above 0: 7 children in 3 columns give 9 / 3 = 3
// rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

int GridLayoutGroup::ColumnCount() const {
    const int children = ChildCount();
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            return _constraintCount;
        case Constraint::FixedRowCount:
            return std::max(1, CeilDiv(children, _constraintCount));
        case Constraint::Flexible:
            break;
    }
    const float width = OwnRect().GetRect().width - float(_padding.horizontal());
    const float step = _cellSize.x + _spacing.x;
    // Cells that do not advance would divide by zero or less, so all children share one row.
    if (step <= 0) return std::max(1, children);
    // n cells have n - 1 gaps, so one spacing is added before dividing: width 320, cell 100,
    // spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that fits
    // exactly.
    return std::max(1, int(std::floor((width + _spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int minColumns = 1;
    int preferredColumns = 1;
    if (_constraint == Constraint::Flexible) {
        // Prefers a roughly square grid: 7 children give 3 columns.
        preferredColumns = std::max(1, int(std::ceil(std::sqrt(double(ChildCount())))));
    } else {
        minColumns = preferredColumns = ColumnCount();
    }
    const auto span = [&](int columns) {
        return float(_padding.horizontal()) + (_cellSize.x + _spacing.x) * float(columns) - _spacing.x;
    };
    SetLayoutInputForAxis(span(minColumns), span(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int children = ChildCount();
    const int rows =
        _constraint == Constraint::FixedRowCount ? _constraintCount : CeilDiv(children, ColumnCount());
    const float height = float(_padding.vertical()) + (_cellSize.y + _spacing.y) * float(rows) - _spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = RectChildren();
    // The horizontal pass only sizes the cells; the vertical one places them, once both sizes are known.
    if (axis == 0) {
        for (RectTransform* child : children) SetChildAlongAxis(*child, 0, 0, _cellSize.x);
        return;
    }
    // With no children the clamp below would have an upper bound under its lower one, which is
    // undefined.
    if (children.empty()) return;
    const int count = int(children.size());
    // Five fixed columns with 3 children count as 3, so alignment uses only the occupied width.
    const int columns = std::clamp(ColumnCount(), 1, count);
    const int rows = CeilDiv(count, columns);
    const float width = float(columns) * _cellSize.x + float(columns - 1) * _spacing.x;
    const float height = float(rows) * _cellSize.y + float(rows - 1) * _spacing.y;
    const float startX = GetStartOffset(0, width);
    const float startY = GetStartOffset(1, height);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        SetChildAlongAxis(*children[std::size_t(i)], 0, startX + (_cellSize.x + _spacing.x) * float(column),
                          _cellSize.x);
        SetChildAlongAxis(*children[std::size_t(i)], 1, startY + (_cellSize.y + _spacing.y) * float(row),
                          _cellSize.y);
    }
}

}  // namespace wf

WF_COMPONENT(wf::GridLayoutGroup, "GridLayoutGroup");
