#pragma once
// Conversions between screen points and layout rectangles. The camera is the one that draws the
// rectangle's canvas; null for an overlay canvas, whose world space is the screen in pixels.

#include "engine/core/MathTypes.h"
#include "engine/render/Camera.h"

namespace wf {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space (on the rectangle's plane); false when the point's
    // ray runs parallel to the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // Whether the screen point falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // A world point on the screen, in pixels; without a camera, its x and y.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace wf
