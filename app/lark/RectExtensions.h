#pragma once
// Scaling of the engine's rectangles.

#include "engine/core/MathTypes.h"

namespace wf::lark {

// The rectangle scaled about its centre.
Rect ScaleSizeBy(const Rect& rect, float scale);
// The rectangle scaled about pivot: every edge's distance to the pivot times scale.
Rect ScaleSizeBy(const Rect& rect, float scale, Vector2 pivot);

}  // namespace wf::lark
