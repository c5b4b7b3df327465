#pragma once
// A grid layout for console windows: children in a fixed number of columns, filled row by row or column
// by column. Every column is as wide as its widest child wants and every row as high as its highest; spare
// or missing room is shared out as the engine's row and column groups share it (between the minimum and
// preferred sizes, then by flexible size).

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/ui/Layout.h"

namespace wf::devconsole {

enum class ColumnsLayoutFillMode { ByRows = 0, ByColumns = 1 };

// A fill mode the layout does not know; the message is the mode's name (its number when it has none).
class FillModeNotImplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

std::string FillModeName(ColumnsLayoutFillMode mode);

class ColumnsLayout : public LayoutGroup {
public:
    struct LayoutElementSize {
        float Min = 0;
        float Preferred = 0;
        float Flexible = 0;
    };

    int ColumnsCount() const { return _columns; }
    // Below 1: 1.
    void SetColumnsCount(int columns);
    int RowsCount() const { return _rows; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float value) { SetProperty(_spacing, value); }
    bool ControlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool value) { SetProperty(_controlChildWidth, value); }
    bool ControlChildHeight() const { return _controlChildHeight; }
    void SetControlChildHeight(bool value) { SetProperty(_controlChildHeight, value); }
    bool ExpandChildWidth() const { return _expandChildWidth; }
    void SetExpandChildWidth(bool value) { SetProperty(_expandChildWidth, value); }
    bool ExpandChildHeight() const { return _expandChildHeigth; }
    void SetExpandChildHeight(bool value) { SetProperty(_expandChildHeigth, value); }
    ColumnsLayoutFillMode FillMode() const { return _fillMode; }
    void SetFillMode(ColumnsLayoutFillMode mode) { SetProperty(_fillMode, mode); }
    RectOffset& PaddingRecord() { return _padding; }

    // The child index at (column, row), or none past the last child; FillModeNotImplemented for a mode
    // it does not know. Valid after the horizontal input pass (it counts the rows).
    std::optional<std::size_t> ChildIndexAt(int column, int row) const;
    // The column sizes the horizontal input pass found.
    const std::vector<LayoutElementSize>& ColumnSizes() const { return _columnsSize; }

    // A layout with an unknown fill mode logs the error and places nothing.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    struct AxisParameters {
        float multiplier = 0;
        float t = 0;
    };

    RectTransform* ChildAt(int column, int row) const;
    LayoutElementSize ChildSizes(RectTransform& child, int axis) const;
    AxisParameters ParametersOf(int axis) const;
    float StartOf(int axis) const;
    void PlaceInCell(RectTransform& child, int axis, const LayoutElementSize& sizes, float start, float cell);
    void Fail(const std::exception& error);

    int _columns = 2;
    float _spacing = 0;
    bool _controlChildWidth = true;
    bool _controlChildHeight = true;
    bool _expandChildWidth = true;
    bool _expandChildHeigth = true;
    ColumnsLayoutFillMode _fillMode = ColumnsLayoutFillMode::ByRows;
    std::vector<LayoutElementSize> _columnsSize;
    int _rows = 0;
    bool _failed = false;

public:
    WF_SERIALIZABLE(ColumnsLayout, WF_MEMBER("m_Padding", _padding),
                    WF_MEMBER("m_ChildAlignment", _childAlignment), WF_FIELD(_columns), WF_FIELD(_spacing),
                    WF_FIELD(_controlChildWidth), WF_FIELD(_controlChildHeight), WF_FIELD(_expandChildWidth),
                    WF_FIELD(_expandChildHeigth), WF_FIELD(_fillMode))
};

// The toolkit's widget over a ColumnsLayout on its template's content.
class ConsoleColumnsLayout : public BaseContainerView,
                             public ILayoutSpacingApi,
                             public ILayoutPaddingApi,
                             public ILayoutAlignmentApi,
                             public ILayoutChildControlApi {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleColumnsLayout";
    static ConsoleColumnsLayout* Create();

    float Spacing() const final { return Layout().Spacing(); }
    void SetSpacing(float value) final { Layout().SetSpacing(value); }
    RectOffset& Padding() final { return Layout().PaddingRecord(); }
    void SetPadding(const RectOffset& padding) final { Layout().SetPadding(padding); }
    TextAnchor Alignment() const final { return Layout().ChildAlignment(); }
    void SetAlignment(TextAnchor alignment) final { Layout().SetChildAlignment(alignment); }
    bool ControlChildWidth() const final { return Layout().ControlChildWidth(); }
    void SetControlChildWidth(bool value) final { Layout().SetControlChildWidth(value); }
    bool ControlChildHeight() const final { return Layout().ControlChildHeight(); }
    void SetControlChildHeight(bool value) final { Layout().SetControlChildHeight(value); }
    bool ExpandChildWidth() const final { return Layout().ExpandChildWidth(); }
    void SetExpandChildWidth(bool value) final { Layout().SetExpandChildWidth(value); }
    bool ExpandChildHeight() const final { return Layout().ExpandChildHeight(); }
    void SetExpandChildHeight(bool value) final { Layout().SetExpandChildHeight(value); }

    int ColumnsCount() const { return Layout().ColumnsCount(); }
    int RowsCount() const { return Layout().RowsCount(); }
    ColumnsLayoutFillMode FillMode() const { return Layout().FillMode(); }
    ConsoleColumnsLayout& SetColumnsCount(int columns) {
        Layout().SetColumnsCount(columns);
        return *this;
    }
    ConsoleColumnsLayout& SetFillMode(ColumnsLayoutFillMode mode) {
        Layout().SetFillMode(mode);
        return *this;
    }

    ColumnsLayout& Layout() const;

private:
    mutable Ref<ColumnsLayout> _layout;

public:
    WF_SERIALIZABLE_DERIVED(ConsoleColumnsLayout, BaseContainerView, WF_FIELD(_layout))
};

namespace ConsoleColumnsLayoutExtensions {
ConsoleColumnsLayout& AddColumnsLayout(IConsoleContainerWidget& container);
}

}  // namespace wf::devconsole
