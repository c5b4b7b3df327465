#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace wf {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0});
    // Without a camera the screen is the world's xy plane, seen from behind along +z.
    return Ray{Vector3{screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    const Transform& t = rect.GetTransform();
    Vector3 normal = t.Rotation() * Vector3::back;
    Vector3 planePoint = t.Position();
    float denominator = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denominator) < 1e-8f) return false;
    float distance = Vector3::Dot(planePoint - ray.origin, normal) / denominator;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    // A rectangle scaled to nothing (a card before it pops up) has no area on the screen: no screen point
    // lies in its plane's coordinates, so it can neither be hit nor take a press.
    const Vector3 scale = rect.GetTransform().LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.GetTransform().InverseTransformPoint(world);
    localPoint = Vector2{local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect.GetRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace wf
