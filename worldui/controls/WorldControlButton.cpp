/*
 * Moves a button's canvas group over a world point and passes its pop-in and pop-out on to the
 * shared UI animation helpers.
 */
#include "worldui/controls/WorldControlButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::worldui::control_button {

// The group's parent must carry a RectTransform: the point is converted into that rectangle's
// local space and written as a local position with z 0.
void Place(CanvasGroup* group, Transform* anchor, scene::Helpers::WorldToRectPlacement& last) {
    if (!anchor || !group) return;
    Transform* parent = group->GetTransform().Parent();
    auto* rect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Vector2 local;
    if (!scene::Helpers::WorldToScreenPoint(anchor->Position(), *rect, local, last)) return;
    group->GetTransform().SetLocalPosition(Vector3(local.x, local.y, 0));
}

void PopIn(CanvasGroup* group) {
    if (group) ui::UIAnimationExtensions::PopInWorldButton(*group, kShowTime);
}

// Unlike PopIn, a null group is not filtered out here; the helper receives it together with the
// callback.
void PopOut(CanvasGroup* group, TweenId tag, std::function<void()> callback) {
    ui::UIAnimationExtensions::PopOutWorldButton(group, tag, kShowTime, std::move(callback));
}

}  // namespace wf::worldui::control_button
