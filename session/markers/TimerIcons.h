#pragma once
// Countdown visuals. BaseIconTimer counts a time down frame by frame (game or real time, pausable) and
// hands each new value to its display: ClockIconTimer writes a clock text, TimerRing fills a ring and
// writes the whole seconds still to run. TimerIcon is a pooled HUD icon of the scene's TimerIconFactory,
// one template per TimerIconType, carrying a countdown that hides the icon when it runs out; the water
// workers' icons keep themselves ordered by the time they have left. TimerButton is a timer icon that is
// also a rewarded-video button: a watched video runs its callback and hides it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "ui/buttons/RewardedVideoButtonModule.h"

namespace wf::session {

class BaseIconTimer : public Component {
public:
    using Callback = std::function<void()>;

    // time > 0 becomes the full duration (else the last one stays); counts down from currentTime, then
    // calls the callback. A second start while one runs runs both: stop the first with StopTimer.
    void StartTimer(Callback callback, float time, float currentTime);
    void StopTimer();

    float CurrentTime() const { return _currentTime; }
    float Time() const { return _time; }
    bool Pause = false;
    bool IsRunning() const { return _timerRoutine.IsRunning(); }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

protected:
    virtual void UpdateTime(float time) = 0;
    bool WantsFrameCallbacks() const override { return false; }

    bool _unscaledTime = false;
    float _time = 5;
    float _currentTime = 0;

private:
    Routine Countdown(Callback callback);

    RoutineHandle _timerRoutine;

public:
    WF_SERIALIZABLE(BaseIconTimer, WF_FIELD(_unscaledTime), WF_FIELD(_time))
};

class ClockIconTimer : public BaseIconTimer {
public:
    void SetTimerText(Text* text) { _timer.Reset(text); }

protected:
    void UpdateTime(float time) override;

private:
    Ref<Text> _timer;

public:
    WF_SERIALIZABLE_DERIVED(ClockIconTimer, BaseIconTimer, WF_FIELD(_timer))
};

class TimerRing : public BaseIconTimer {
public:
    // The seconds text for the time left of a full duration: the whole seconds still to run, capped at
    // the duration, "0" at the end.
    static std::string SecondsText(float time, float fullTime);

    void Setup(Image* ring, Text* timeText, bool invert) {
        _ring.Reset(ring);
        _timeText.Reset(timeText);
        _invert = invert;
    }

protected:
    void UpdateTime(float time) override;

private:
    Ref<Image> _ring;
    bool _invert = false;
    Ref<Text> _timeText;

public:
    WF_SERIALIZABLE_DERIVED(TimerRing, BaseIconTimer, WF_FIELD(_ring), WF_FIELD(_invert), WF_FIELD(_timeText))
};

enum class TimerIconType : std::int32_t {
    None = -1,
    PlayerBoost = 0,
    Pet = 1,
    Timer = 2,
    Backpack = 3,
    Vip = 4,
    WarerWorker = 5
};
WF_ENUM_NAMES(TimerIconType, None, PlayerBoost, Pet, Timer, Backpack, Vip, WarerWorker)

class TimerIcon : public scene::TypedFactoryProduct<TimerIconType> {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kReturnDelay = 0.5f;

    // An icon of the type from the scene's TimerIconFactory (under the factory's own transform), counting
    // down from currentTime of time; null (logged) without a factory or a template of the type.
    static TimerIcon* Create(TimerIconType type, std::shared_ptr<Sprite> iconSprite, float time,
                             float currentTime);

    void Initialize(std::shared_ptr<Sprite> icon, float time, float currentTime);
    void Show();
    // Stops the countdown, fades out and goes back to the factory 0.5 s later.
    virtual void Hide();

    float CurrentTime() const;
    BaseIconTimer* Ring() const { return _timerRing.Get(); }
    CanvasGroup* Canvas() const { return _canvas.Get(); }

    // Designer data for an icon built in code (before the object first wakes).
    void Setup(CanvasGroup* canvas, Image* icon, BaseIconTimer* ring, bool firstSibling) {
        _canvas.Reset(canvas);
        _icon.Reset(icon);
        _timerRing.Reset(ring);
        _firstSibling = firstSibling;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // Where the icon stands among its siblings.
    void Order();

    Ref<CanvasGroup> _canvas;
    Ref<Image> _icon;
    Ref<BaseIconTimer> _timerRing;
    bool _firstSibling = true;
    float _time = 0;
    bool _hidden = false;

public:
    using Product = scene::TypedFactoryProduct<TimerIconType>;
    WF_SERIALIZABLE_DERIVED(TimerIcon, Product, WF_FIELD(_canvas), WF_FIELD(_icon), WF_FIELD(_timerRing),
                            WF_FIELD(_firstSibling))
};

class TimerIconFactory : public scene::TypedFactory<TimerIconFactory, TimerIcon, TimerIconType> {
public:
    using FactoryType = scene::TypedFactory<TimerIconFactory, TimerIcon, TimerIconType>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(TimerIconFactory, FactoryType)
};

class TimerButton : public TimerIcon {
public:
    using Callback = std::function<void()>;

    // A button of the type from the scene's TimerButtonFactory, last among its siblings; null (logged)
    // without a factory or a template of the type.
    static TimerButton* Create(TimerIconType type, std::shared_ptr<Sprite> icon, float time,
                               Callback callback, const std::string& placement);

    void Initialize(std::shared_ptr<Sprite> icon, float time, Callback callback,
                    const std::string& placement);
    ui::RewardedVideoButtonModule* Module() const { return _button.Get(); }
    void SetModule(ui::RewardedVideoButtonModule* module) { _button.Reset(module); }

protected:
    void Awake() override;

private:
    void OnImpressionCompleted(bool watched);

    Ref<ui::RewardedVideoButtonModule> _button;
    Callback _callback;
    EventConnection _impressionCompleted;

public:
    WF_SERIALIZABLE_DERIVED(TimerButton, TimerIcon, WF_FIELD(_button))
};

class TimerButtonFactory : public scene::TypedFactory<TimerButtonFactory, TimerButton, TimerIconType> {
public:
    using FactoryType = scene::TypedFactory<TimerButtonFactory, TimerButton, TimerIconType>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(TimerButtonFactory, FactoryType)
};

}  // namespace wf::session
