#pragma once
// The pop of the floating markers over the world (quest bubbles, search buttons): the marker scales and
// fades in after a short wait, and out again, both eased with a back curve on real time, tagged with the
// marker so that killing the marker's tweens stops them.

#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace wf {
class Transform;
}

namespace wf::missions {

// From scale 0 and alpha 0 (an out-pop starts there too): after `time`, scale and alpha to 1 in `time`
// (OutBack), then `shown` when given.
void PopMarkerIn(Transform& moved, Ref<CanvasGroup> group, TweenId id, float time,
                 std::function<void()> shown);
// Scale and alpha to 0 in `time` (InBack), then `hidden` when given.
void PopMarkerOut(Transform& moved, Ref<CanvasGroup> group, TweenId id, float time,
                  std::function<void()> hidden);

}  // namespace wf::missions
