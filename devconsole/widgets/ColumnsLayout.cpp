/*
 * Lays out a widget's children as a grid in the four passes of a layout group: width inputs, width
 * placement, height inputs, height placement. The horizontal input pass must come first, because
 * it counts the rows, stores one size record per column and decides whether the fill mode is
 * usable. The other passes read that state, and they do nothing or report empty sums when the mode
 * failed. All cell lookups go through one index calculation, so the fill order is decided in a
 * single place. The console widget at the end wraps such a grid and finds or adds it on its
 * content object when it is first asked for.
 */
#include "devconsole/widgets/ColumnsLayout.h"

#include <algorithm>

#include "devconsole/shell/InternalResources.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::devconsole {

// A value outside the enum leaves the switch and is named by its number, so mode 7 gives "7". That
// text becomes the message of FillModeNotImplemented.
std::string FillModeName(ColumnsLayoutFillMode mode) {
    switch (mode) {
        case ColumnsLayoutFillMode::ByRows:
            return "ByRows";
        case ColumnsLayoutFillMode::ByColumns:
            return "ByColumns";
    }
    return std::to_string(static_cast<int>(mode));
}

// The clamp comes before the comparison with the stored count, so -3 on a one-column grid changes
// nothing and starts no rebuild. The row count divides by this value.
void ColumnsLayout::SetColumnsCount(int columns) {
    SetProperty(_columns, std::max(columns, 1));
}

// Expects column and row to lie inside the grid: only the end of the child list is checked, so
// column 2 of a two-column grid filled by rows would name the first child of the next row.
std::optional<std::size_t> ColumnsLayout::ChildIndexAt(int column, int row) const {
    std::size_t index = 0;
    switch (_fillMode) {
        case ColumnsLayoutFillMode::ByRows:
            // With 2 columns, column 1 of row 2 is 2 * 2 + 1 = 5, which is past the end for five
            // children.
            index = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                    static_cast<std::size_t>(column);
            break;
        case ColumnsLayoutFillMode::ByColumns:
            // Uses the row count of the last horizontal input pass. With 3 rows, column 1 of row 0
            // is 1 * 3 + 0 = 3.
            index = static_cast<std::size_t>(column) * static_cast<std::size_t>(_rows) +
                    static_cast<std::size_t>(row);
            break;
        default:
            throw FillModeNotImplemented(FillModeName(_fillMode));
    }
    if (index >= RectChildren().size()) return std::nullopt;
    return index;
}

RectTransform* ColumnsLayout::ChildAt(int column, int row) const {
    const std::optional<std::size_t> index = ChildIndexAt(column, row);
    return index ? RectChildren()[*index] : nullptr;
}

// Gives the sizes one child asks for along an axis, 0 being width and 1 height. Both the input and
// the placement passes call it, so they judge a child by the same rules.
ColumnsLayout::LayoutElementSize ColumnsLayout::ChildSizes(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? _controlChildWidth : _controlChildHeight;
    const bool expand = axis == 0 ? _expandChildWidth : _expandChildHeigth;
    LayoutElementSize sizes;
    if (control) {
        sizes.Min = LayoutUtility::GetMinSize(child, axis);
        sizes.Preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.Flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled asks for exactly the size it has, so its minimum
        // and preferred sizes are equal.
        sizes.Min = sizes.Preferred = child.SizeDelta()[axis];
        sizes.Flexible = 0;
    }
    // Expansion gives a child at least one share of the spare room; a larger flexible size of its
    // own is kept.
    if (expand) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

// Logs only on the change from working to failed, so a grid rebuilt many times with the same
// unknown mode reports it once. A horizontal input pass that succeeds arms the message again.
void ColumnsLayout::Fail(const std::exception& error) {
    if (!_failed)
        Debug::LogError("ColumnsLayout on \"" + GetGameObject().Name() +
                        "\": fill mode not implemented: " + error.what());
    _failed = true;
}

void ColumnsLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    const int k = _columns;
    if (static_cast<int>(_columnsSize.size()) != k) _columnsSize.assign(static_cast<std::size_t>(k), {});
    // Division rounded up: 5 children in 2 columns give 2 + 1 = 3 rows, 4 children give 2, and
    // none give 0. This must be set before the first ChildAt, which needs it when filling by
    // columns.
    _rows = n / k + (k * (n / k) < n ? 1 : 0);
    float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
    // The unknown mode shows up at the first cell looked up. A grid without children has no rows,
    // looks up no cell and so does not fail.
    try {
        for (int c = 0; c < k; ++c) {
            LayoutElementSize column;
            for (int r = 0; r < _rows; ++r) {
                RectTransform* child = ChildAt(c, r);
                if (!child) continue;
                const LayoutElementSize sizes = ChildSizes(*child, 0);
                column.Min = std::max(column.Min, sizes.Min);
                column.Preferred = std::max(column.Preferred, sizes.Preferred);
                column.Flexible = std::max(column.Flexible, sizes.Flexible);
            }
            _columnsSize[static_cast<std::size_t>(c)] = column;
            sumMin += column.Min;
            sumPreferred += column.Preferred;
            sumFlexible += column.Flexible;
        }
    } catch (const FillModeNotImplemented& error) {
        Fail(error);
        SetLayoutInputForAxis(0, 0, 0, 0);
        return;
    }
    _failed = false;
    // Gaps are counted by columns, not by filled columns, so one child in 3 columns with spacing
    // 10 still reserves 20.
    const float gaps = _spacing * static_cast<float>(std::max(0, k - 1));
    const float padding = static_cast<float>(_padding.horizontal());
    SetLayoutInputForAxis(sumMin + gaps + padding, std::max(sumMin + gaps, sumPreferred + gaps) + padding,
                          sumFlexible, 0);
}

// Needs the row count and the failure flag from the horizontal pass. Row sums are not stored;
// SetLayoutVertical works each row out again.
void ColumnsLayout::CalculateLayoutInputVertical() {
    float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
    if (!_failed) {
        for (int r = 0; r < _rows; ++r) {
            LayoutElementSize row;
            for (int c = 0; c < _columns; ++c) {
                RectTransform* child = ChildAt(c, r);
                if (!child) continue;
                const LayoutElementSize sizes = ChildSizes(*child, 1);
                row.Min = std::max(row.Min, sizes.Min);
                row.Preferred = std::max(row.Preferred, sizes.Preferred);
                row.Flexible = std::max(row.Flexible, sizes.Flexible);
            }
            sumMin += row.Min;
            sumPreferred += row.Preferred;
            sumFlexible += row.Flexible;
        }
    }
    const float gaps = _spacing * static_cast<float>(std::max(0, _rows - 1));
    const float padding = static_cast<float>(_padding.vertical());
    SetLayoutInputForAxis(sumMin + gaps + padding, std::max(sumMin + gaps, sumPreferred + gaps) + padding,
                          sumFlexible, 1);
}

// Finds how far cells grow from minimum to preferred size (t, from 0 to 1) and how much each unit
// of flexible size adds (multiplier). Columns of 100 to 200 and 50 to 100 in a width of 250 give t
// = (250 - 150) / (300 - 150) = 2/3. In 400 with a flexible total of 2, t is 1 and the multiplier
// is 100 / 2 = 50.
ColumnsLayout::AxisParameters ColumnsLayout::ParametersOf(int axis) const {
    const int count = axis == 0 ? _columns : _rows;
    const float size = OwnRect().GetRect().size()[axis];
    // The totals include gaps and padding, so the same amount is taken off the size, the minimum
    // and the preferred size before they are compared.
    const float reserved = _spacing * static_cast<float>(std::max(0, count - 1)) +
                           static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = size - reserved;
    const float minimum = GetTotalMinSize(axis) - reserved;
    const float preferred = GetTotalPreferredSize(axis) - reserved;
    const float flexible = GetTotalFlexibleSize(axis);
    AxisParameters parameters;
    if (available - preferred > 0 && flexible > 0) parameters.multiplier = (available - preferred) / flexible;
    // Equal totals leave t at 0, which avoids a division by zero.
    if (minimum != preferred) parameters.t = Mathf::Clamp01((available - minimum) / (preferred - minimum));
    return parameters;
}

// Finds where the first cell begins. Content with flexible size counts as filling the rectangle
// and gets no shift; otherwise the unused room is split by alignment. A preferred total of 307 in
// 400, centred, with left padding 7, starts at 7 + 93 / 2 = 53.5. Content whose minimum exceeds
// the rectangle starts at the padding and runs over the far edge.
float ColumnsLayout::StartOf(int axis) const {
    const float size = OwnRect().GetRect().size()[axis];
    const float minimum = GetTotalMinSize(axis);
    const float wanted = GetTotalFlexibleSize(axis) > 0 ? size : GetTotalPreferredSize(axis);
    const float clamped = size < minimum ? minimum : std::min(size, wanted);
    const float offset = GetAlignmentOnAxis(axis) * std::min(0.0f, clamped - size);
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) - offset;
}

void ColumnsLayout::PlaceInCell(RectTransform& child, int axis, const LayoutElementSize& sizes, float start,
                                float cell) {
    const bool control = axis == 0 ? _controlChildWidth : _controlChildHeight;
    const bool expand = axis == 0 ? _expandChildWidth : _expandChildHeigth;
    // An expanding child that is not controlled has flexible size but cannot be resized, so it is
    // aligned by its own size instead of the cell's.
    const float wanted = sizes.Flexible > 0 && (!expand || control) ? cell : sizes.Preferred;
    // The minimum wins over the cell, so such a child overlaps its neighbours rather than
    // shrinking further.
    const float size = sizes.Min > cell ? sizes.Min : std::min(wanted, cell);
    const float position = start + (cell - size) * GetAlignmentOnAxis(axis);
    if (control) {
        SetChildAlongAxis(child, axis, position, size);
    } else {
        SetChildAlongAxisKeepSize(child, axis, position);
    }
}

void ColumnsLayout::SetLayoutHorizontal() {
    // A column count changed since the last input pass no longer matches the stored sizes, so
    // nothing moves until that pass has run again.
    if (_failed || static_cast<int>(_columnsSize.size()) != _columns) return;
    const AxisParameters parameters = ParametersOf(0);
    float pos = StartOf(0);
    for (int c = 0; c < _columns; ++c) {
        const LayoutElementSize& column = _columnsSize[static_cast<std::size_t>(c)];
        const float cell = column.Min + (column.Preferred - column.Min) * parameters.t +
                           column.Flexible * parameters.multiplier;
        for (int r = 0; r < _rows; ++r) {
            if (RectTransform* child = ChildAt(c, r))
                PlaceInCell(*child, 0, ChildSizes(*child, 0), pos, cell);
        }
        pos += cell + _spacing;
    }
}

void ColumnsLayout::SetLayoutVertical() {
    if (_failed) return;
    const AxisParameters parameters = ParametersOf(1);
    float pos = StartOf(1);
    std::vector<std::pair<RectTransform*, LayoutElementSize>> scratch(static_cast<std::size_t>(_columns));
    for (int r = 0; r < _rows; ++r) {
        LayoutElementSize row;
        std::size_t count = 0;
        for (int c = 0; c < _columns; ++c) {
            RectTransform* child = ChildAt(c, r);
            if (!child) continue;
            const LayoutElementSize sizes = ChildSizes(*child, 1);
            scratch[static_cast<std::size_t>(c)] = {child, sizes};
            row.Min = std::max(row.Min, sizes.Min);
            row.Preferred = std::max(row.Preferred, sizes.Preferred);
            row.Flexible = std::max(row.Flexible, sizes.Flexible);
            ++count;
        }
        const float height = _columns < 1 ? 0
                                          : row.Min + (row.Preferred - row.Min) * parameters.t +
                                                row.Flexible * parameters.multiplier;
        // In both fill modes the index grows with the column, so the filled cells of a row come
        // first without holes, and the first count entries are this row's. Entries beyond them may
        // be left over from the row before.
        for (std::size_t i = 0; i < count; ++i)
            PlaceInCell(*scratch[i].first, 1, scratch[i].second, pos, height);
        pos += height + _spacing;
    }
}

// ---- the widget ----

ConsoleColumnsLayout* ConsoleColumnsLayout::Create() {
    return InternalResources::CreateFromResource<ConsoleColumnsLayout>(kTemplate, "ConsoleColumnsLayout");
}

// Const getters of the widget come through here too, which is why the cached reference is mutable:
// even a read may add the grid component.
ColumnsLayout& ConsoleColumnsLayout::Layout() const {
    if (!_layout) {
        GameObject& object = Content()->GetGameObject();
        ColumnsLayout* found = object.GetComponent<ColumnsLayout>();
        _layout.Reset(found ? found : object.AddComponent<ColumnsLayout>());
    }
    return *_layout;
}

namespace ConsoleColumnsLayoutExtensions {
// Returns the widget rather than the container, so its setters can be chained onto the call.
ConsoleColumnsLayout& AddColumnsLayout(IConsoleContainerWidget& container) {
    ConsoleColumnsLayout* layout = ConsoleColumnsLayout::Create();
    container.AddWidget(layout);
    return *layout;
}
}  // namespace ConsoleColumnsLayoutExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ColumnsLayout, "ColumnsLayout");
WF_COMPONENT(wf::devconsole::ConsoleColumnsLayout, "ConsoleColumnsLayout");
