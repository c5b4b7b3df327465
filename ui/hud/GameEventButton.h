#pragma once
// The HUD button of the running game event: its icon, countdown, ended mark and badge. It shows while events
// are on, an event runs and that event has content, through the HUD's element scheduler, and hides with a
// short fade. A press opens the event screen; pressing while the ended event waits for its screen opens
// nothing. GameEventButtonAnimation makes it pulse.

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/hud/IGameEventButton.h"
#include "ui/timers/TimerController.h"

namespace wf::ui {

class GameEventButton : public Component, public IGameEventButton {
public:
    static constexpr int kShowOrder = 5;
    static constexpr float kShowDuration = 0.15f;
    static constexpr float kHideDuration = 0.2f;

    // The HUD gives the game's source; following it starts at once, as an enable does.
    void SetSource(IGameEventHudSource* source) override;
    // The parts a scene's fields give, for a button made in code.
    void Setup(NimboButton* button, GameObject* timer, GameObject* eventEnded);

    void SetActionScheduler(ElementsActionScheduler* scheduler) override { _actionScheduler = scheduler; }
    ElementsActionScheduler* ActionScheduler() const { return _actionScheduler.Get(); }
    void SetIsVisible(bool visible) override;
    void HideImmediate() override;
    void UpdateState();
    void TryShow();
    void Show();
    void Hide();
    CanvasGroup* ButtonCanvas();

    bool IsShown() const;
    bool IsEndedMarkShown() const { return _eventEndedTransform && _eventEndedTransform->ActiveSelf(); }
    bool IsTimerShown() const { return _timerTransform && _timerTransform->ActiveSelf(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Events on, an event running, and its content needed.
    bool IsShowable() const;
    void Press();

    Ref<Image> _icon;
    Ref<NimboButton> _button;
    Ref<TweenTimerController> _timer;
    Ref<GameObject> _timerTransform;
    Ref<GameObject> _eventEndedTransform;
    Ref<NotificationBadge> _notificationBadge;

    IGameEventHudSource* _source = nullptr;
    Ref<CanvasGroup> _buttonCanvas;
    Ref<ElementsActionScheduler> _actionScheduler;
    bool _isVisible = false;
    bool _isHiding = false;
    SubscriptionId _click = 0;
    std::array<EventConnection, 3> _connections;

public:
    WF_SERIALIZABLE(GameEventButton, WF_FIELD(_icon), WF_FIELD(_button), WF_FIELD(_timer),
                    WF_FIELD(_timerTransform), WF_FIELD(_eventEndedTransform), WF_FIELD(_notificationBadge))
};

// The button's pulse: up to the peak scale and back, then a pause drawn between the two intervals.
class GameEventButtonAnimation : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Pulse();

    float _scale = 1.1f;
    std::array<float, 2> _intervals = {2.0f, 4.0f};
    // The pauses draw from their own source: a look must not move the game's draws (drops, loot).
    Rng _pauses{20261221};

public:
    WF_SERIALIZABLE(GameEventButtonAnimation, WF_FIELD(_scale), WF_FIELD(_intervals))
};

}  // namespace wf::ui
