/*
 * Checks the grid's cell placement, reported height and column count on real scene objects. Cells
 * are made at 10 by 10 around the centre, so a match with the expected numbers shows that the
 * group set both their position and their size. Each test forces a rebuild before it measures,
 * because the setters alone move nothing.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

using GridLayoutGroupTest = testing::UiTest;

// A cell's left and top edges measured from the grid's upper-left corner, and its size.
Vector4 Placement(const RectTransform& grid, const RectTransform& cell) {
    // Local position runs from the grid's pivot and each rectangle from its own pivot, so adding
    // the cell's edge puts both in the grid's space. The y axis points up, hence the top distance
    // is the grid's yMax minus the cell's.
    const Rect g = grid.GetRect();
    const Vector3 local = cell.GetTransform().LocalPosition();
    const Rect c = cell.GetRect();
    return {local.x + c.xMin() - g.xMin(), g.yMax() - (local.y + c.yMax()), c.width, c.height};
}

TEST_F(GridLayoutGroupTest, CellsFillRowsOfTheFixedColumnCountAndTheGridReportsItsHeight) {
    // Constraint 1 is FixedColumnCount. Right and bottom padding are left out, so they add nothing
    // to the 415 expected below.
    const Template data = Template::Parse(R"({"name": "Grid", "root": {"name": "Grid", "components": [
      {"type": "RectTransform"},
      {"type": "GridLayoutGroup", "fields": {"m_Padding": {"m_Left": 10, "m_Top": 5},
        "m_CellSize": [100, 200], "m_Spacing": [20, 10],
        "m_Constraint": 1, "m_ConstraintCount": 4}}]}})",
                                          "Templates/Grid");
    GameObject* object = Instantiate(data);
    auto* grid = object->GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    RectTransform& rect = *object->GetComponent<RectTransform>();
    rect.SetSizeDelta({600, 800});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(&MakeRect("Cell", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}));

    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);

    EXPECT_EQ(grid->ColumnCount(), 4);
    // Columns step by 100 + 20 from the left padding: 10, 130, 250, 370. The fifth cell wraps to 5
    // + 200 + 10 = 215.
    const Vector4 expected[] = {{10, 5, 100, 200},  {130, 5, 100, 200},  {250, 5, 100, 200},
                                {370, 5, 100, 200}, {10, 215, 100, 200}, {130, 215, 100, 200}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Vector4 p = Placement(rect, *cells[std::size_t(i)]);
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f);
        EXPECT_NEAR(p.z, expected[i].z, 1e-3f);
        EXPECT_NEAR(p.w, expected[i].w, 1e-3f);
    }
    // Two rows of 200 and the 10 between, with the top padding.
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(rect), 415, 1e-3f);

    // A taller cell moves the second row down.
    grid->SetCellSize({100, 165});
    // Cell 4 opens the second row, now at 5 + 165 + 10 = 180.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_NEAR(Placement(rect, *cells[4]).y, 180, 1e-3f);
}

TEST_F(GridLayoutGroupTest, AFlexibleGridTakesAsManyColumnsAsFitItsWidth) {
    RectTransform& rect = MakeRect("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 800});
    auto* grid = rect.GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 200});
    grid->SetSpacing({20, 20});
    for (int i = 0; i < 9; ++i) MakeRect("Cell", &rect.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_EQ(grid->ColumnCount(), 4) << "four cells and three gaps take 860 of 1000";
    // No rebuild follows these setters: the column count answers from the present constraint and
    // the children already collected.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(2);
    EXPECT_EQ(grid->ColumnCount(), 5) << "nine cells in two rows";
}

}  // namespace
}  // namespace wf
