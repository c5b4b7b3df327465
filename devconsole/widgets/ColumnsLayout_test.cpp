/*
 * Checks the columns grid through real layout rebuilds: cell order, sharing of width, alignment,
 * gaps, odd settings and the console widget around it. The fixture builds a grid of known width
 * whose children ask for given widths, and remembers their rectangles so tests can read edges and
 * sizes after a rebuild. Settings take effect on the children only after Rebuild, so each test
 * sets, rebuilds and then measures.
 */
#include "devconsole/widgets/ColumnsLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devconsole/widgets/ConsoleControls.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

// Holds the rectangle of the grid made last and the children of the grids made so far, in order of
// creation.
class ColumnsLayoutTest : public wf::testing::EngineTest {
protected:
    // A layout of the given width (its own rectangle, upper-left pivot) with children sized by layout
    // elements: (min width, preferred width) each.
    ColumnsLayout& Make(float width, const std::vector<std::pair<float, float>>& widths) {
        GameObject* root = GameObject::Create("Grid");
        RectTransform& rect = GetRectTransform(*root);
        // Both anchors sit on one point, so the size delta is the actual size of the grid.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({width, 500});
        ColumnsLayout* layout = root->AddComponent<ColumnsLayout>();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            GameObject* child = GameObject::Create("Child" + std::to_string(i), &root->GetTransform());
            GetRectTransform(*child);
            auto* element = child->AddComponent<LayoutElement>();
            element->SetMinWidth(widths[i].first);
            element->SetPreferredWidth(widths[i].second);
            element->SetMinHeight(30);
            element->SetPreferredHeight(40);
            // Adds to the list without emptying it. A test that makes a second grid must clear the
            // list first, or indices 0 and 1 still mean the first grid's children.
            _children.push_back(&GetRectTransform(*child));
        }
        _rect = &rect;
        return *layout;
    }
    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(*_rect); }
    // The left edge of child i within the layout.
    float Left(std::size_t i) const {
        const RectTransform& child = *_children[i];
        // The anchored position is that of the pivot, so the part of the width lying left of the
        // pivot is taken off.
        return child.AnchoredPosition().x - child.SizeDelta().x * child.Pivot().x;
    }
    float Width(std::size_t i) const { return _children[i]->SizeDelta().x; }

    RectTransform* _rect = nullptr;
    std::vector<RectTransform*> _children;
};

TEST_F(ColumnsLayoutTest, ChildrenFillTheGridByRowsOrByColumns) {
    ColumnsLayout& layout = Make(400, std::vector<std::pair<float, float>>(5, {10, 20}));
    layout.SetColumnsCount(2);
    struct Case {
        ColumnsLayoutFillMode mode;
        // The child at (column, row) for rows 0 to 2, columns 0 and 1; -1: none.
        int cells[3][2];
    };
    // Five children in two columns need three rows, and in both modes the last cell works out as
    // index 5, one past the end: 2 * 2 + 1 by rows and 1 * 3 + 2 by columns.
    const Case cases[] = {
        {ColumnsLayoutFillMode::ByRows, {{0, 1}, {2, 3}, {4, -1}}},
        {ColumnsLayoutFillMode::ByColumns, {{0, 3}, {1, 4}, {2, -1}}},
    };
    for (const Case& c : cases) {
        layout.SetFillMode(c.mode);
        // Must come before the lookups, since the row count is found during the rebuild and
        // filling by columns depends on it.
        Rebuild();
        EXPECT_EQ(layout.RowsCount(), 3);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                const std::optional<std::size_t> index = layout.ChildIndexAt(column, row);
                const int expected = c.cells[row][column];
                EXPECT_EQ(index ? static_cast<int>(*index) : -1, expected)
                    << FillModeName(c.mode) << " at column " << column << ", row " << row;
            }
        }
    }
}

TEST_F(ColumnsLayoutTest, ColumnsShareTheWidthBetweenTheirMinimumAndPreferredSizesThenByFlexibleSize) {
    struct Case {
        const char* what;
        float width;
        bool expand;
        float first, second;
    };
    // The minimum widths add up to 150 and the preferred ones to 300. A width of 250 is 100/150 of
    // the way, giving 100 + 66.67 and 50 + 33.33. A width of 400 leaves 100 over for two equal
    // flexible shares of 50. A width of 100 is below 150, so both stay at their minimum.
    const Case cases[] = {
        {"between minimum and preferred, two thirds of the way", 250, false, 166.6667f, 83.3333f},
        {"expanded: preferred plus an equal share of the spare 100", 400, true, 250, 150},
        {"narrower than the minimum: the minimum", 100, false, 100, 50},
    };
    for (const Case& c : cases) {
        _children.clear();
        ColumnsLayout& layout = Make(c.width, {{100, 200}, {50, 100}});
        layout.SetExpandChildWidth(c.expand);
        // With expansion on, the single row would take the full height of 500 instead of the 40
        // checked below.
        layout.SetExpandChildHeight(false);
        Rebuild();
        EXPECT_NEAR(Width(0), c.first, 0.01f) << c.what;
        EXPECT_NEAR(Width(1), c.second, 0.01f) << c.what;
        // The spacing is 0, so the second column begins exactly where the first ends.
        EXPECT_NEAR(Left(1), Left(0) + Width(0), 0.01f) << c.what;
        EXPECT_FLOAT_EQ(_children[0]->SizeDelta().y, 40) << "the row's preferred height";
    }
}

TEST_F(ColumnsLayoutTest, ContentNarrowerThanTheLayoutIsPushedTowardsItsAlignment) {
    ColumnsLayout& layout = Make(400, {{200, 200}, {100, 100}});
    // Expanding columns would fill the whole width and leave nothing for the alignment to shift.
    layout.SetExpandChildWidth(false);
    layout.SetPadding(RectOffset(7, 0, 0, 0));
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    Rebuild();
    // Preferred 300 + 7 of padding in 400: half the 93 left over.
    EXPECT_NEAR(Left(0), 7 + 46.5f, 0.01f);
    layout.SetChildAlignment(TextAnchor::UpperLeft);
    Rebuild();
    EXPECT_NEAR(Left(0), 7, 0.01f);
}

// One child in three columns leaves two columns of width 0, but both gaps of 10 remain in the
// minimum and preferred widths.
TEST_F(ColumnsLayoutTest, EmptyColumnsStillCountTheirGaps) {
    ColumnsLayout& layout = Make(400, {{60, 80}});
    layout.SetColumnsCount(3);
    layout.SetSpacing(10);
    Rebuild();
    EXPECT_EQ(layout.RowsCount(), 1);
    EXPECT_FLOAT_EQ(layout.MinWidth(), 60 + 20);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 80 + 20);
}

TEST_F(ColumnsLayoutTest, AColumnCountBelowOneIsOneAndAnUnknownFillModeFailsWithItsName) {
    ColumnsLayout& layout = Make(400, {{10, 20}, {10, 20}});
    for (int count : {0, -3}) {
        layout.SetColumnsCount(count);
        EXPECT_EQ(layout.ColumnsCount(), 1) << count;
    }
    // Works off the rebuilds already waiting, so the count taken next changes only if the equal
    // setting asks for another.
    LayoutRebuilder::RebuildPending();
    const int rebuilds = LayoutRebuilder::RebuildCount();
    layout.SetColumnsCount(1);
    LayoutRebuilder::RebuildPending();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds) << "an equal count does not rebuild";

    layout.SetFillMode(static_cast<ColumnsLayoutFillMode>(7));
    // The lookup rejects the mode before it compares the index with the number of children, so the
    // row count does not matter here.
    try {
        (void)layout.ChildIndexAt(0, 0);
        ADD_FAILURE() << "an unknown mode has no cells";
    } catch (const FillModeNotImplemented& error) {
        EXPECT_STREQ(error.what(), "7");
    }
    EXPECT_EQ(FillModeName(ColumnsLayoutFillMode::ByColumns), "ByColumns");
    // A layout cycle over such a grid logs the fault and places nothing; it does not stop the frame.
    LogCapture log;
    // The first layout pass over the unknown mode, so the capture has to exist already: a later
    // failing pass would not log again.
    Rebuild();
    EXPECT_TRUE(log.Contains("fill mode not implemented: 7")) << ::testing::PrintToString(log.Messages());
}

// Follows settings from the widget down to its grid. Four toggles in three columns make 4 / 3
// rounded up, 2 rows; filled by columns, they occupy the first two columns and leave the third
// empty.
TEST_F(ColumnsLayoutTest, TheConsoleWidgetAddsItsGridAndSetsItFluently) {
    // The widgets are created from templates, so the resource root has to be set before the first
    // one is added.
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    struct Window : CustomConsoleWindow {};
    Window window;
    ConsoleColumnsLayout& grid =
        ConsoleColumnsLayoutExtensions::AddColumnsLayout(window).SetColumnsCount(3).SetFillMode(
            ColumnsLayoutFillMode::ByColumns);
    EXPECT_EQ(grid.ColumnsCount(), 3);
    EXPECT_EQ(grid.FillMode(), ColumnsLayoutFillMode::ByColumns);
    for (int i = 0; i < 4; ++i) ConsoleToggleExtensions::AddToggle(grid);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.RectTransform());
    EXPECT_EQ(grid.RowsCount(), 2);
    LayoutPaddingApiExtensions::SetTopPadding(grid, 5);
    EXPECT_EQ(grid.Layout().Padding().top, 5);
    // Undoes the root set at the start, so it does not carry over into other tests. The checks
    // above do not end the test when they fail, so this is still reached.
    Resources::Reset();
}

}  // namespace
}  // namespace wf::devconsole
