/*
 * Both pops build a tween sequence that moves scale and, when there is a canvas group, alpha
 * together. The in-pop also starts an out-pop under the same id, so killing that id stops both.
 */
#include "missions/quests/MarkerPop.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "travel/TravelUi.h"

namespace wf::missions {

void PopMarkerIn(Transform& moved, Ref<CanvasGroup> group, TweenId id, float time,
                 std::function<void()> shown) {
    moved.SetLocalScale(Vector3::zero);
    if (group) group->SetAlpha(0.0f);
    // The out-pop fills the wait: with `time` 0.3 it runs from 0 to 0.3, and growth from 0.3 to
    // 0.6. Its empty callback means nothing is reported as hidden.
    PopMarkerOut(moved, group, id, time, {});
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(time);
    sequence.Append(DOScale(moved, 1.0f, time).SetEase(Ease::OutBack));
    if (group) sequence.Join(session::travel::FadeCanvasGroup(*group, 1.0f, time).SetEase(Ease::OutBack));
    if (shown) sequence.AppendCallback(std::move(shown));
    sequence.SetId(id).SetUpdate(true);
}

void PopMarkerOut(Transform& moved, Ref<CanvasGroup> group, TweenId id, float time,
                  std::function<void()> hidden) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.Append(DOScale(moved, 0.0f, time).SetEase(Ease::InBack));
    if (group) sequence.Join(session::travel::FadeCanvasGroup(*group, 0.0f, time).SetEase(Ease::InBack));
    // Appended after the joined tweens, so it runs once scale and fade have ended.
    if (hidden) sequence.AppendCallback(std::move(hidden));
    sequence.SetId(id).SetUpdate(true);
}

}  // namespace wf::missions
