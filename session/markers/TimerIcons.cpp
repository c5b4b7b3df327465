/*
 * Runs countdown displays and the pooled icons and ad buttons built around them. A factory product
 * is initialized with a sprite and times, starts its countdown, takes its place among its siblings
 * and fades in. When the countdown ends it calls back into Hide, which fades the icon out and
 * schedules its delayed return. A button adds a rewarded video: a watched ad runs the owner's
 * callback and then takes the same Hide path.
 */
#include "session/markers/TimerIcons.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/helpers/Helpers.h"
#include "services/analytics/AnalyticsHelper.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::session {

// ---- BaseIconTimer ----

void BaseIconTimer::StartTimer(Callback callback, float time, float currentTime) {
    // A zero or negative time keeps the full time already set, so only the remaining time
    // restarts.
    if (time > 0) _time = time;
    Pause = false;
    _currentTime = currentTime;
    _timerRoutine = StartRoutine(Countdown(std::move(callback)));
}

void BaseIconTimer::StopTimer() {
    if (_timerRoutine.IsRunning()) StopRoutine(_timerRoutine);
    _timerRoutine = {};
}

// Remaining time is clamped at zero, and the final step still waits one frame before the loop
// ends. While Pause is set the routine keeps ticking but neither subtracts time nor refreshes the
// display.
Routine BaseIconTimer::Countdown(Callback callback) {
    while (_currentTime > 0) {
        if (!Pause) {
            const float delta = _unscaledTime ? wf::Time::UnscaledDeltaTime() : wf::Time::DeltaTime();
            _currentTime = std::max(0.0f, _currentTime - delta);
            UpdateTime(_currentTime);
        }
        co_await NextFrame{};
    }
    // Cleared before the callback because that may call StopTimer, as TimerIcon::Hide does; the
    // routine then does not try to stop itself while it is still running.
    _timerRoutine = {};
    UpdateTime(0);
    if (callback) callback();
}

// ---- displays ----

void ClockIconTimer::UpdateTime(float time) {
    if (Text* text = _timer.Get()) scene::Helpers::SetLongTimerText(*text, TimeSpan::FromSeconds(time));
}

// Rounds up to the second in progress, capped at the full time: with a full time of 10, 4.2 shows
// "5", while 10 gives min(11, 10) and shows "10". The text reads "0" only once nothing is left or
// when there is no full time.
std::string TimerRing::SecondsText(float time, float fullTime) {
    const float ratio = fullTime > 0 ? time / fullTime : 0.0f;
    if (!(ratio > 0)) return "0";
    const float shown = std::min(std::floor(time) + 1.0f, fullTime);
    return std::to_string(static_cast<long long>(shown));
}

void TimerRing::UpdateTime(float time) {
    const float ratio = _time > 0 ? time / _time : 0.0f;
    // With 3 of 12 seconds left the ratio is 0.25, so the ring is a quarter full, or three
    // quarters when inverted.
    if (Image* ring = _ring.Get()) ring->SetFillAmount(_invert ? 1 - ratio : ratio);
    if (Text* text = _timeText.Get()) text->SetText(SecondsText(time, _time));
}

// ---- TimerIcon ----

TimerIcon* TimerIcon::Create(TimerIconType type, std::shared_ptr<Sprite> iconSprite, float time,
                             float currentTime) {
    TimerIconFactory* factory = TimerIconFactory::Instance();
    if (!factory) {
        Debug::LogError("TimerIcon.Create: there is no TimerIconFactory on the loaded scenes.");
        return nullptr;
    }
    TimerIcon* icon = nullptr;
    try {
        icon = factory->Create(type);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return nullptr;
    }
    if (icon) icon->Initialize(std::move(iconSprite), time, currentTime);
    return icon;
}

void TimerIcon::Awake() {
    if (CanvasGroup* canvas = _canvas.Get()) {
        canvas->SetAlpha(0.0f);
        canvas->GetTransform().SetLocalScale(Vector3::zero);
    }
}

void TimerIcon::OnDestroy() {
    if (CanvasGroup* canvas = _canvas.Get()) Tweening::Kill(TweenId(canvas));
}

// A null sprite leaves the current one in place. Clearing _hidden lets a reused icon hide again.
void TimerIcon::Initialize(std::shared_ptr<Sprite> icon, float time, float currentTime) {
    if (icon && _icon) _icon->SetSprite(std::move(icon));
    _time = time;
    _hidden = false;
    if (BaseIconTimer* ring = _timerRing.Get()) {
        Ref<TimerIcon> self(this);
        ring->StartTimer(
            [self] {
                if (TimerIcon* shown = self.Get()) shown->Hide();
            },
            _time, currentTime);
    }
    // Must follow StartTimer, since ordering workers reads the remaining time from the ring.
    Order();
    Show();
}

float TimerIcon::CurrentTime() const {
    const BaseIconTimer* ring = _timerRing.Get();
    return ring ? ring->CurrentTime() : 0.0f;
}

// Worker icons are re-sorted together, longest remaining time first, and each is moved to the end
// in turn. Times of 12, 30 and 5 end up as 30, 12, 5, leaving the most urgent as last sibling.
// Equal times keep the factory's order.
void TimerIcon::Order() {
    if (Type() != TimerIconType::WarerWorker) {
        if (_firstSibling)
            GetTransform().SetAsFirstSibling();
        else
            GetTransform().SetAsLastSibling();
        return;
    }
    TimerIconFactory* factory = TimerIconFactory::Instance();
    if (!factory) return;
    std::vector<TimerIcon*> workers;
    for (const Ref<TimerIcon>& product : factory->ActiveProducts())
        if (TimerIcon* icon = product.Get(); icon && icon->Type() == TimerIconType::WarerWorker)
            workers.push_back(icon);
    std::stable_sort(workers.begin(), workers.end(), [](const TimerIcon* a, const TimerIcon* b) {
        return a->CurrentTime() > b->CurrentTime();
    });
    for (TimerIcon* icon : workers) icon->GetTransform().SetAsLastSibling();
}

void TimerIcon::Show() {
    if (CanvasGroup* canvas = _canvas.Get())
        ui::UIAnimationExtensions::ShowCanvasGroup(*canvas, 0, kFadeSeconds, true);
}

void TimerIcon::Hide() {
    // Once per showing: the countdown's end and an owner may both ask.
    if (_hidden) return;
    _hidden = true;
    // Stops a countdown that is still running, so an early Hide does not later trigger its end
    // callback.
    if (BaseIconTimer* ring = _timerRing.Get()) ring->StopTimer();
    if (CanvasGroup* canvas = _canvas.Get())
        ui::UIAnimationExtensions::HideCanvasGroup(*canvas, 0, kFadeSeconds, true);
    DestroyWithDelay(kReturnDelay);
}

// ---- TimerButton ----

TimerButton* TimerButton::Create(TimerIconType type, std::shared_ptr<Sprite> icon, float time,
                                 Callback callback, const std::string& placement) {
    TimerButtonFactory* factory = TimerButtonFactory::Instance();
    if (!factory) {
        Debug::LogError("TimerButton.Create: there is no TimerButtonFactory on the loaded scenes.");
        return nullptr;
    }
    TimerButton* button = nullptr;
    try {
        button = factory->Create(type);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return nullptr;
    }
    if (!button) return nullptr;
    button->Initialize(std::move(icon), time, std::move(callback), placement);
    // Comes after Initialize, whose Order call may have made the button the first sibling.
    button->GetTransform().SetAsLastSibling();
    return button;
}

// The countdown starts full, with time as both total and remaining. If it runs out, the button
// hides without running the callback.
void TimerButton::Initialize(std::shared_ptr<Sprite> icon, float time, Callback callback,
                             const std::string& placement) {
    TimerIcon::Initialize(std::move(icon), time, time);
    if (_button) _button->SetAdsPlacement(placement);
    _callback = std::move(callback);
    services::AnalyticsHelper::TrackRewardedVideoOffer(placement);
}

void TimerButton::Awake() {
    TimerIcon::Awake();
    // Connected here rather than in Initialize, so initializing again adds no second handler; the
    // handler uses whichever _callback is current.
    if (_button)
        _impressionCompleted = _button->AdImpressionCompleted.Connect(
            [this](ui::RewardedVideoButtonModule&, const services::IAdsImpressionResult& result) {
                OnImpressionCompleted(result.IsWatched());
            });
}

void TimerButton::OnImpressionCompleted(bool watched) {
    // An ad that was not watched to completion changes nothing: the button stays up and its
    // countdown goes on.
    if (!watched) return;
    if (_callback) _callback();
    Hide();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::ClockIconTimer, "ClockIconTimer");
WF_COMPONENT(wf::session::TimerRing, "TimerRing");
WF_COMPONENT(wf::session::TimerIcon, "TimerIcon");
WF_COMPONENT(wf::session::TimerIconFactory, "TimerIconFactory");
WF_COMPONENT(wf::session::TimerButton, "TimerButton");
WF_COMPONENT(wf::session::TimerButtonFactory, "TimerButtonFactory");
