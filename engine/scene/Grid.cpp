/*
 * Computes a cell's corner and centre in local space, one axis at a time.
 */
#include "engine/scene/Grid.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf {

Vector3 Grid::CellToLocal(Vector3Int cell) const {
    return {float(cell.x) * (_cellSize.x + _cellGap.x), float(cell.y) * (_cellSize.y + _cellGap.y),
            float(cell.z) * (_cellSize.z + _cellGap.z)};
}

Vector3 Grid::GetCellCenterLocal(Vector3Int cell) const {
    // Half the size without the gap: size 2, gap 0.5 centres cell 3 at 8.5.
    return CellToLocal(cell) + Vector3(_cellSize.x, _cellSize.y, _cellSize.z) * 0.5f;
}

}  // namespace wf

WF_COMPONENT(wf::Grid, "Grid");
