#pragma once
// The console's sliders: the engine's slider with its value written as text at its right end. The widget
// keeps its own value, which the slider's handle follows; a value outside the range is kept and shown as
// text while the handle stops at the end. A value set by code raises nothing; a drag, a click on the track
// or a range change that moves the handle raises ValueChanged.

#include <memory>
#include <string>

#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/Event.h"
#include "engine/ui/Slider.h"

namespace wf::devconsole {

class SliderView : public BaseWidgetView {
public:
    static constexpr const char* kTemplate = "Controls/SliderView";
    static constexpr float DefaultValueViewWidth = 80;
    static SliderView* Create();

    wf::Slider* Slider() const { return _slider.Get(); }
    wf::LayoutElement* LayoutElement() const { return _layoutElement.Get(); }
    wf::Text* Text() const { return _text.Get(); }

    bool ValueViewVisible() const { return _valueViewVisible; }
    void SetValueViewVisible(bool visible);
    float ValueViewWidth() const { return _valueViewWidth; }
    void SetValueViewWidth(float width);

protected:
    void Awake() override;

private:
    // Gives the value text its width at the right end and the slider the rest.
    void Arrange();

    Ref<wf::Slider> _slider;
    Ref<wf::LayoutElement> _layoutElement;
    Ref<wf::Text> _text;
    float _valueViewWidth = DefaultValueViewWidth;
    bool _valueViewVisible = true;

public:
    WF_SERIALIZABLE_DERIVED(SliderView, BaseWidgetView, WF_FIELD(_slider), WF_FIELD(_layoutElement),
                            WF_FIELD(_text))
};

template <class TSelf, class TValue>
class SliderBase : public virtual IConsoleInteractableWidget,
                   public LayoutElementSizes,
                   public IValueApi<TValue>,
                   public IValueChangedApi<TSelf> {
public:
    ~SliderBase() override = default;
    SliderBase(const SliderBase&) = delete;
    SliderBase& operator=(const SliderBase&) = delete;

    wf::RectTransform* RectTransform() const final { return _view ? _view->RectTransform() : nullptr; }
    bool Visible() const final { return _view && _view->Visible(); }
    void SetVisible(bool visible) final {
        if (_view) _view->SetVisible(visible);
    }
    bool Interactable() const final { return EngineSlider() && EngineSlider()->Interactable(); }
    void SetInteractable(bool interactable) final {
        if (EngineSlider()) EngineSlider()->SetInteractable(interactable);
    }

    TValue Value() const final { return _value; }
    // Shows the value and moves the handle; raises nothing (ValueApiExtensions::SetValue is the fluent
    // form).
    void SetValue(TValue value) final { Set(value, false); }
    Event<TSelf&>& ValueChanged() final { return _valueChanged; }

    TValue MinValue() const {
        return EngineSlider() ? ConvertFloatToValue(EngineSlider()->MinValue()) : TValue{};
    }
    TSelf& SetMinValue(TValue value) {
        if (EngineSlider()) EngineSlider()->SetMinValue(ConvertValueToFloat(value));
        return Self();
    }
    TValue MaxValue() const {
        return EngineSlider() ? ConvertFloatToValue(EngineSlider()->MaxValue()) : TValue{};
    }
    TSelf& SetMaxValue(TValue value) {
        if (EngineSlider()) EngineSlider()->SetMaxValue(ConvertValueToFloat(value));
        return Self();
    }
    bool ValueViewVisible() const { return _view && _view->ValueViewVisible(); }
    TSelf& SetValueViewVisible(bool visible) {
        if (_view) _view->SetValueViewVisible(visible);
        return Self();
    }
    float ValueViewWidth() const { return _view ? _view->ValueViewWidth() : 0; }
    TSelf& SetValueViewWidth(float width) {
        if (_view) _view->SetValueViewWidth(width);
        return Self();
    }

    SliderView& View() const { return *_view; }
    // The value text as shown.
    std::string Text() const { return _view && _view->Text() ? _view->Text()->GetText() : std::string(); }

protected:
    SliderBase() : _view(SliderView::Create()) {
        if (!EngineSlider()) return;
        _relay = EngineSlider()->onValueChanged.Connect([this](float f) { OnSliderValueChanged(f); });
    }
    // Called by the concrete constructor, which supplies the conversions.
    void ReadEngineValue() {
        if (EngineSlider()) _value = ConvertFloatToValue(EngineSlider()->Value());
    }

    bool IntegersOnly() const { return EngineSlider() && EngineSlider()->WholeNumbers(); }
    void SetIntegersOnly(bool value) {
        if (EngineSlider()) EngineSlider()->SetWholeNumbers(value);
    }

    virtual TValue ConvertFloatToValue(float f) const = 0;
    virtual float ConvertValueToFloat(TValue value) const = 0;
    virtual std::string ConvertValueToString(TValue value) const = 0;

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
    wf::Slider* EngineSlider() const { return _view ? _view->Slider() : nullptr; }
    wf::LayoutElement* Element() const { return _view ? _view->LayoutElement() : nullptr; }
    wf::LayoutElement* SizedElement() const final { return Element(); }

    void Set(TValue value, bool raiseEvent) {
        _value = value;
        _dismissSliderEvents = true;
        if (EngineSlider()) EngineSlider()->SetValue(ConvertValueToFloat(value));
        if (_view && _view->Text()) _view->Text()->SetText(ConvertValueToString(value));
        _dismissSliderEvents = false;
        if (raiseEvent) _valueChanged.Invoke(Self());
    }

    void OnSliderValueChanged(float f) {
        if (_dismissSliderEvents) return;
        Set(ConvertFloatToValue(f), true);
    }

    Ref<SliderView> _view;
    TValue _value{};
    bool _dismissSliderEvents = false;
    Event<TSelf&> _valueChanged;
    EventConnection _relay;
};

class FloatSlider final : public SliderBase<FloatSlider, float> {
public:
    FloatSlider() { ReadEngineValue(); }

protected:
    float ConvertFloatToValue(float f) const override { return f; }
    float ConvertValueToFloat(float value) const override { return value; }
    std::string ConvertValueToString(float value) const override;
};

class IntSlider final : public SliderBase<IntSlider, int> {
public:
    IntSlider() {
        ReadEngineValue();
        SetIntegersOnly(true);
    }

    bool WholeSteps() const { return IntegersOnly(); }
    // Truncates toward zero, as the slider's own conversion does.
    static int Truncate(float f);

protected:
    int ConvertFloatToValue(float f) const override { return Truncate(f); }
    float ConvertValueToFloat(int value) const override { return float(value); }
    std::string ConvertValueToString(int value) const override;
};

namespace FloatSliderExtensions {
FloatSlider& AddFloatSlider(IConsoleContainerWidget& container);
FloatSlider& AddFloatSliderProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace FloatSliderExtensions

namespace IntSliderExtensions {
IntSlider& AddIntSlider(IConsoleContainerWidget& container);
IntSlider& AddIntSliderProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace IntSliderExtensions

}  // namespace wf::devconsole
