#pragma once
// The framework's progress bars.
//
// ProgressBar: two overlaid rounded fills that animate every change of the value in one or more cycles:
// the fill runs to full (or to empty) and starts again as often as the value passes 1 (or 0), with a
// pause, an eased fill and a colour blink in each cycle. The bottom fill always shows the larger of the
// two positions, running ahead when growing and trailing when shrinking. The fill routine runs on the
// application host's persistent object, so it goes on while the bar's own object is inactive; without a
// host (tests, tools) it runs on the bar. A value that is not a finite number is refused with an error:
// its cycles would never end.
//
// ProgressBarNumbered: driven by a whole value and maximum with a "{0}/{1}" text; a value above the
// maximum runs a full cycle and carries the rest over. A maximum below 1 draws an empty bar, with a
// warning, rather than dividing by it.
//
// SimpleProgressBar: one filled image and an optional percentage text, set at once.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/core/INimboUi.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::app {
class IAppHostObject;
}

namespace wf::ui {

class ProgressBar : public Component, public INimboUi {
public:
    enum class Direction { None = 0, Forward = 1, Backward = 2 };

    // The canvas group's alpha, 1 without a group; setting it without a group does nothing.
    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override;

    // The target value (lowered or raised by 1 for every cycle the running animation passed).
    virtual float Value() const { return _value; }
    // Animated; values beyond 0..1 make the fill pass full (or empty) that many times. The same value
    // again does nothing. A value that is no number, or of 2^24 or more either way (its cycles would never
    // end), is refused with a logged error.
    virtual void SetValue(float value);
    // At once: the value clamped to 0..1, every animation stopped where it stands; raises nothing.
    virtual void Set(float value);

    Event<float> OnValueChanged;

    // The designer's references, for bars built in code.
    void Setup(RoundedRectFillImage* bottomFill, RoundedRectFillImage* topFill, CanvasGroup* group = nullptr);
    // Where the fill routine runs (it must outlive the bar); by default the attached application host's
    // persistent object.
    void SetRoutineHost(app::IAppHostObject* host) { _routineHost = host; }
    bool IsFilling() const { return _fillRoutine.IsRunning(); }
    Direction FillingDirection() const { return _fillingDirection; }
    RoundedRectFillImage* BottomFill() const { return _bottomFill.Get(); }
    RoundedRectFillImage* TopFill() const { return _topFill.Get(); }

protected:
    // At the start of every cycle after the first.
    virtual void OnCyclePassed() {}
    void OnDestroy() override;

private:
    Routine FillRoutine();
    void StopFillRoutine();
    void ShowBoth(float value);

    Ref<CanvasGroup> _group;
    Ref<RoundedRectFillImage> _bottomFill;
    Ref<RoundedRectFillImage> _topFill;
    float _pauseBeforeFill = 0.4f;
    float _fillDuration = 1;
    Ease _ease = Ease::OutExpo;
    Color _blinkColor{1, 1, 1, 1};

    float _oldValue = -1;
    float _value = -1;
    RoutineHandle _fillRoutine;
    Direction _fillingDirection = Direction::None;
    Tween _fillTween;
    Tween _blinkTween;
    Color _baseColor;
    app::IAppHostObject* _routineHost = nullptr;

public:
    WF_SERIALIZABLE(ProgressBar, WF_FIELD(_group), WF_FIELD(_bottomFill), WF_FIELD(_topFill),
                    WF_FIELD(_pauseBeforeFill), WF_FIELD(_fillDuration), WF_FIELD(_ease),
                    WF_FIELD(_blinkColor))
};

class ProgressBarNumbered : public ProgressBar {
public:
    static constexpr const char* ValueError = "For ProgressBarNumbered use NumberedValue instead of Value!";
    static constexpr const char* SetError = "For ProgressBarNumbered use Set(int) or Set(int, int)!";

    void SetText(Text* text) { _text.Reset(text); }
    // The fractional forms are not used by this bar: they do nothing.
    void SetValue(float) override {}
    void Set(float) override {}

    int MaxValue() const { return _maxValue; }
    // Animated.
    void SetMaxValue(int maxValue);
    int NumberedValue() const { return _numberedValue; }
    // Animated.
    void SetNumberedValue(int value);
    // At once.
    void Set(int value);
    void Set(int value, int maxValue);
    // Re-apply the stored value and maximum, animated or at once.
    void UpdateInternals();
    void SetInternals();

protected:
    void OnCyclePassed() override;

private:
    float Fraction() const;
    void UpdateText();

    Ref<Text> _text;
    int _maxValue = 0;
    int _numberedValue = 0;

public:
    WF_SERIALIZABLE_DERIVED(ProgressBarNumbered, ProgressBar, WF_FIELD(_text), WF_FIELD(_maxValue))
};

class SimpleProgressBar : public Component, public INimboUi {
public:
    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override;
    RectTransform& GetRectTransform() const;
    void Setup(Image* fill, Text* text = nullptr, CanvasGroup* group = nullptr);

    virtual float Value() const { return _value; }
    // Clamped to 0..1; the views follow, then OnValueChanged is raised with the clamped value.
    virtual void SetValue(float value);

    Event<float> OnValueChanged;

protected:
    // The text "{0}%" (the value times 100, truncated) and the fill amount.
    virtual void UpdateComponents();

private:
    Ref<CanvasGroup> _group;
    Ref<Image> _fill;
    Ref<Text> _text;
    float _value = 0;

public:
    WF_SERIALIZABLE(SimpleProgressBar, WF_FIELD(_group), WF_FIELD(_fill), WF_FIELD(_text), WF_FIELD(_value))
};

}  // namespace wf::ui
