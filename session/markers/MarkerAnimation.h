#pragma once
// What every floating marker over the 3D world shares (speech bubbles, info tips, fish locks): placing
// its moved transform over a world point of its parent rectangle (through the gameplay and UI cameras),
// and the pop in and out: after a short wait the marker scales and fades in with a back ease, and out
// again. Every sequence is tagged with the marker, so killing the marker's tweens stops it; the pop out
// always runs in real time. Main thread only.

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace wf {
class Transform;
}

namespace wf::session {

inline constexpr float kMarkerShowTime = 0.15f;

// The world point in the local space of the moved transform's parent rectangle; false (nothing written)
// without a parent rectangle or when the point is off the plane.
bool MarkerPoint(const Transform& moved, Vector3 world, Vector2& local);
// Moves `moved` to the local point (z 0).
void MoveMarker(Transform& moved, Vector2 local);

// From scale 0 and alpha 0: after kMarkerShowTime, scale and alpha to 1 in kMarkerShowTime (OutBack),
// then `shown` when given. `unscaled`: the sequence runs in real time.
void PopMarkerIn(Transform& moved, Ref<CanvasGroup> group, TweenId id, bool unscaled,
                 std::function<void()> shown);
// Scale and alpha to 0 in kMarkerShowTime (InBack) in real time, then `hidden` when given.
void PopMarkerOut(Transform& moved, Ref<CanvasGroup> group, TweenId id, std::function<void()> hidden);

}  // namespace wf::session
