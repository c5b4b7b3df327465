#include "worldui/controls/WorldControlButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::worldui::control_button {

void Place(CanvasGroup* group, Transform* anchor) {
    if (!anchor || !group) return;
    Transform* parent = group->GetTransform().Parent();
    auto* rect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Vector2 local;
    if (!scene::Helpers::WorldToScreenPoint(anchor->Position(), *rect, local)) return;
    group->GetTransform().SetLocalPosition(Vector3(local.x, local.y, 0));
}

void PopIn(CanvasGroup* group) {
    if (!group) return;
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(kShowTime);
    sequence.Append(DOScale(group->GetTransform(), 1.0f, kShowTime).SetEase(Ease::OutBack));
    sequence.Join(ui::TweenPresetExtensions::DOFade(*group, 1.0f, kShowTime).SetEase(Ease::OutBack));
}

void PopOut(CanvasGroup* group, TweenId tag, std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(tag).SetUpdate(true);
    if (group) {
        sequence.Append(DOScale(group->GetTransform(), 0.0f, kShowTime).SetEase(Ease::InBack));
        sequence.Join(ui::TweenPresetExtensions::DOFade(*group, 0.0f, kShowTime).SetEase(Ease::InBack));
    }
    sequence.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
}

}  // namespace wf::worldui::control_button
