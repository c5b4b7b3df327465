#pragma once
// A rectangular layout grid on an object: cells of one size with a gap between them, cell (0, 0, 0) at
// the object's origin, x, y and z along the object's own axes. Objects laid out on it are placed at a
// cell's local position under the grid's object.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class Grid : public Component {
public:
    Vector3 CellSize() const { return _cellSize; }
    void SetCellSize(Vector3 size) { _cellSize = size; }
    Vector3 CellGap() const { return _cellGap; }
    void SetCellGap(Vector3 gap) { _cellGap = gap; }

    // The local position of the cell's corner: each coordinate times the cell size plus the gap.
    Vector3 CellToLocal(Vector3Int cell) const;
    // The local position of the cell's centre.
    Vector3 GetCellCenterLocal(Vector3Int cell) const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 _cellSize{1, 1, 0};
    Vector3 _cellGap;

public:
    WF_SERIALIZABLE(Grid, WF_MEMBER("m_CellSize", _cellSize), WF_MEMBER("m_CellGap", _cellGap))
};

}  // namespace wf
