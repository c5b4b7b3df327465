/*
 * Builds each pop as one sequence, a panel scale with an optional fade joined to it so that both
 * run side by side, and hands it to the caller; the toast is separate.
 */
#include "screens/PopupTweens.h"

#include <memory>

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::screens {

namespace {

// Both lambdas keep the bare pointer, so the group must outlive the tween or the tween be killed
// first.
Tween Fade(CanvasGroup* group, float alpha, float duration) {
    return Tweening::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                        duration);
}

}  // namespace

Sequence PopIn(const void* owner, Transform& panel, CanvasGroup* group, float duration) {
    // Set at once, so the panel does not show at full size before the tween's first update.
    panel.SetLocalScale({0, 0, 0});
    if (group) group->SetAlpha(0);
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(owner).SetUpdate(true).Append(DOScale(panel, 1.0f, duration).SetEase(Ease::OutBack));
    if (group) sequence.Join(Fade(group, 1.0f, duration));
    return sequence;
}

Sequence PopOut(const void* owner, Transform& panel, CanvasGroup* group, float duration) {
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(owner).SetUpdate(true).Append(DOScale(panel, 0.0f, duration));
    if (group) sequence.Join(Fade(group, 0.0f, duration).SetEase(Ease::OutExpo));
    return sequence;
}

void ShowToast(ui::IAlertsService* preferred, const std::string& key, float seconds) {
    // Holds a reference to the registered service until the message has been shown; with no
    // service at all, nothing is shown.
    std::shared_ptr<ui::IAlertsService> registered;
    if (!preferred) {
        registered = ui::AlertsService::Instance();
        preferred = registered.get();
    }
    if (preferred) ui::AlertsServiceExtensions::ShowMessage(*preferred, "", key, seconds);
}

}  // namespace wf::screens
