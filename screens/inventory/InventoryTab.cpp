/*
 * Fits the card grid to the canvas width and rounds card counts up to whole rows. RecalculateSize
 * measures once and leaves the result in the grid layout or in _columns, where Columns reads it.
 */
#include "screens/inventory/InventoryTab.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace wf::screens {

int InventoryPage::ColumnsFor(float canvasWidth, float spacing, float cellWidth) {
    const float step = spacing + cellWidth;
    // Cells without a size would divide by zero.
    if (step <= 0) return 1;
    return std::max(1, static_cast<int>(canvasWidth / step));
}

// For 13 cards, a minimum of 12 and 4 columns, the count climbs to 16.
int InventoryPage::FilledCount(int count, int minElements, int columns) {
    columns = std::max(1, columns);
    while (count < minElements || count % columns != 0) ++count;
    return count;
}

int InventoryPage::Columns() {
    if (!_isInitialized) RecalculateSize();
    if (GridLayoutGroup* grid = _gridLayout.Get()) return grid->ConstraintCount();
    return std::max(1, _columns);
}

void InventoryPage::RecalculateSize() {
    if (_isInitialized) return;
    // Set before the early returns, so a page without a canvas keeps its count for good.
    _isInitialized = true;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas || canvas->GetTransform().LocalScale().x < 1) return;
    // The canvas rect must be current before its width is read.
    Canvas::ForceUpdateCanvases();
    RectTransform* rect = FindRectTransform(*canvas->gameObject());
    if (!rect) return;
    if (GridLayoutGroup* grid = _gridLayout.Get()) {
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(ColumnsFor(rect->GetRect().width, grid->Spacing().x, grid->CellSize().x));
        return;
    }
    _columns = ColumnsFor(rect->GetRect().width, _spacing, _cellWidth);
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::InventoryPage, "InventoryPage");
