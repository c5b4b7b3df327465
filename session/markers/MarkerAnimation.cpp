/*
 * Places a marker over a world point and builds its pop sequences. A caller turns the world point
 * into a local one with MarkerPoint and hands that to MoveMarker. PopMarkerIn runs PopMarkerOut
 * first, and both tag their sequences with the caller's id, so one kill by that id reaches them
 * all.
 */
#include "session/markers/MarkerAnimation.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::session {

namespace {

using ui::TweenPresetExtensions::DOFade;

}  // namespace

bool MarkerPoint(const Transform& moved, Vector3 world, Vector2& local) {
    const Transform* parent = moved.Parent();
    if (!parent) return false;
    const RectTransform* rect = parent->GetGameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    return scene::Helpers::WorldToScreenPoint(world, *rect, local);
}

void MoveMarker(Transform& moved, Vector2 local) {
    moved.SetLocalPosition(Vector3(local.x, local.y, 0));
}

void PopMarkerIn(Transform& moved, Ref<CanvasGroup> group, TweenId id, bool unscaled,
                 std::function<void()> shown) {
    moved.SetLocalScale(Vector3::zero);
    if (group) group->SetAlpha(0.0f);
    // This runs from 0 to 0, holding the marker hidden for 0.15 s. The interval below is just as
    // long, so the two sequences do not drive the scale at once, and the marker is fully in after
    // 0.30 s.
    PopMarkerOut(moved, group, id, {});
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(kMarkerShowTime);
    sequence.Append(DOScale(moved, 1.0f, kMarkerShowTime).SetEase(Ease::OutBack));
    if (group) sequence.Join(DOFade(*group, 1.0f, kMarkerShowTime).SetEase(Ease::OutBack));
    if (shown) sequence.AppendCallback(std::move(shown));
    sequence.SetId(id).SetUpdate(unscaled);
}

void PopMarkerOut(Transform& moved, Ref<CanvasGroup> group, TweenId id, std::function<void()> hidden) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.Append(DOScale(moved, 0.0f, kMarkerShowTime).SetEase(Ease::InBack));
    if (group) sequence.Join(DOFade(*group, 0.0f, kMarkerShowTime).SetEase(Ease::InBack));
    if (hidden) sequence.AppendCallback(std::move(hidden));
    sequence.SetId(id).SetUpdate(true);
}

}  // namespace wf::session
