#pragma once
// The small mark on a button or tab that has something new: it pops in, may pulse endlessly while shown,
// and pops out when the news is taken. Other code switches it with SetActive; listeners (the HUD side
// stacks) hear OnBadgeStateChanged.
//
// A badge is active or not (its object on or off) and, while active, shown or not (alpha and scale).
// Every tween of the badge carries its canvas group as id, so killing the group's tweens stops them all.
// All of it runs on real time, as the canvas-group animations do.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class CanvasGroup;
}

namespace wf::ui {

class NotificationBadge : public Component {
public:
    static constexpr float kFadeTime = 0.2f;
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kBounceValue = 0.1f;
    static constexpr float kBounceSpeed = 0.2f;

    Event<> OnBadgeStateChanged;

    bool IsVisible() const { return _isActive && _isShowed; }
    bool IsActive() const { return _isActive; }
    bool IsBouncing() const { return _isBouncing; }
    void SetBouncing(bool bouncing) { _isBouncing = bouncing; }
    wf::CanvasGroup* CanvasGroup() const;
    void SetCanvasGroup(wf::CanvasGroup* group);

    // No change when equal. Becoming active switches the object on and shows the badge (animated after
    // 0.2 s, or at once); becoming inactive hides it and switches the object off (after the fade when
    // animated). Raises OnBadgeStateChanged after the one of the show or hide itself.
    void SetActive(bool active, bool animated);

    // Fades and scales in after the delay (0.2 s), then after a further 0.2 s starts the pulse if asked.
    void Show(float delay, bool startBouncingAfter);
    void ShowImmediate(bool startBouncing);
    // Fades and scales out over 0.2 s and calls the callback (when given) once that is over; the badge
    // counts as not shown at once.
    void Hide(std::function<void()> callback = {});
    void HideImmediate();
    // Scale one, then the endless pulse (1.1, 1, 0.9, 1, each 0.2 s).
    void StartBouncing();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void KillTweens();
    void SetShowed(bool showed);

    Ref<wf::CanvasGroup> _canvasGroup;
    bool _isBouncing = false;
    bool _isActive = true;
    bool _isShowed = true;

public:
    WF_SERIALIZABLE(NotificationBadge, WF_FIELD(_canvasGroup), WF_FIELD(_isBouncing))
};

}  // namespace wf::ui
