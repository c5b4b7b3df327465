/*
 * Scales a rectangle about a pivot, the centre by default, by moving the pivot to the origin and
 * back.
 */
#include "app/lark/RectExtensions.h"

namespace wf::lark {

Rect ScaleSizeBy(const Rect& rect, float scale) {
    return ScaleSizeBy(rect, scale, rect.center());
}

Rect ScaleSizeBy(const Rect& rect, float scale, Vector2 pivot) {
    Rect result = rect;
    // x 2..6 about 4 by 2: -2..2, then -4..4, then 0..8.
    result.x -= pivot.x;
    result.y -= pivot.y;
    result.SetXMin(result.xMin() * scale);
    result.SetXMax(result.xMax() * scale);
    result.SetYMin(result.yMin() * scale);
    result.SetYMax(result.yMax() * scale);
    result.x += pivot.x;
    result.y += pivot.y;
    return result;
}

}  // namespace wf::lark
