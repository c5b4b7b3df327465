#pragma once
// The console's push button, text label and on/off switch. The label and the switch grey themselves out
// while they, or a canvas group above them, cannot be used; the button leaves that to the engine's button.

#include <functional>
#include <string>

#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::devconsole {

class ConsoleButton : public BaseWidgetView,
                      public virtual IConsoleInteractableWidget,
                      public ILayoutWidthApi,
                      public ILayoutHeightApi {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleButton";
    static ConsoleButton* Create();

    bool Interactable() const final;
    // The engine button's flag and the button's own canvas group, both.
    void SetInteractable(bool interactable) final;
    // Whether the engine button can be used now (its flag and every canvas group above it).
    bool InteractableInHierarchy() const;

    float MinWidth() const final;
    void SetMinWidth(float value) final;
    float PreferredWidth() const final;
    void SetPreferredWidth(float value) final;
    float FlexibleWidth() const final;
    void SetFlexibleWidth(float value) final;
    float MinHeight() const final;
    void SetMinHeight(float value) final;
    float PreferredHeight() const final;
    void SetPreferredHeight(float value) final;
    float FlexibleHeight() const final;
    void SetFlexibleHeight(float value) final;

    std::string Text() const;
    ConsoleButton& SetText(const std::string& text);
    Color BackgroundColor() const;
    ConsoleButton& SetBackgroundColor(Color color);
    Color TextColor() const;
    ConsoleButton& SetTextColor(Color color);
    ConsoleButton& AddClickHandler(std::function<void(ConsoleButton&)> handler);

    Button* EngineButton() const { return _button.Get(); }

    // Raised with the button when the engine button is clicked.
    Event<ConsoleButton&> Click;

protected:
    void Awake() override;

private:
    LayoutElement& Element();

    Ref<Button> _button;
    Ref<Image> _background;
    Ref<wf::Text> _caption;
    Ref<CanvasGroup> _canvasGroup;
    Ref<LayoutElement> _layoutElement;
    EventConnection _relay;

public:
    WF_SERIALIZABLE_DERIVED(ConsoleButton, BaseWidgetView, WF_FIELD(_button), WF_FIELD(_background),
                            WF_FIELD(_caption), WF_FIELD(_canvasGroup), WF_FIELD(_layoutElement))
};

class ConsoleText : public BaseWidgetView, public ILayoutWidthApi, public ILayoutHeightApi {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleText";
    // The share of its alpha a dimmed text keeps.
    static constexpr float DimmedAlpha = 0.3f;
    static ConsoleText* Create();

    float MinWidth() const final;
    void SetMinWidth(float value) final;
    float PreferredWidth() const final;
    void SetPreferredWidth(float value) final;
    float FlexibleWidth() const final;
    void SetFlexibleWidth(float value) final;
    float MinHeight() const final;
    void SetMinHeight(float value) final;
    float PreferredHeight() const final;
    void SetPreferredHeight(float value) final;
    float FlexibleHeight() const final;
    void SetFlexibleHeight(float value) final;

    std::string Text() const;
    ConsoleText& SetText(const std::string& text);
    TextAnchor TextAlignment() const;
    ConsoleText& SetTextAlignment(TextAnchor alignment);
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // The colour as set, never the dimmed one.
    Color GetColor() const { return _color; }
    ConsoleText& SetColor(Color color);
    // The colour the text component shows.
    Color ShownColor() const;
    wf::Text* TextComponent() const { return _text.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnCanvasGroupChanged() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    void UpdateColor();
    LayoutElement& Element();

    Ref<wf::Text> _text;
    Ref<LayoutElement> _layoutElement;
    bool _enabled = true;
    bool _enabledInHierarhy = true;
    Color _color = Color::white;

public:
    WF_SERIALIZABLE_DERIVED(ConsoleText, BaseWidgetView, WF_FIELD(_text), WF_FIELD(_layoutElement))
};

class ConsoleToggle : public BaseWidgetView,
                      public virtual IConsoleInteractableWidget,
                      public IPointerClickHandler,
                      public IValueApi<bool>,
                      public IValueChangedApi<ConsoleToggle> {
public:
    static constexpr const char* kTemplate = "Controls/ConsoleToggle";
    static constexpr float KnobShiftX = 20;
    static constexpr float KnobShiftY = -2;
    // How much of their red, green and blue the bar and the knob keep while the toggle cannot be used.
    static constexpr float DimmedBar = 0.6f;
    static constexpr float DimmedKnob = 0.5f;
    static ConsoleToggle* Create();

    // The toggle's own flag, not its parents'.
    bool Interactable() const final { return _interactable; }
    void SetInteractable(bool interactable) final;
    bool InteractableInHierarhy() const { return _interactable && _interactableInHierarhy; }

    // The user's click: flips the value and raises ValueChanged, unless the toggle cannot be used.
    void OnPointerClick(PointerEventData& eventData) override;

    bool Value() const final { return _value; }
    // Shows the value; raises nothing (only the user's click does).
    void SetValue(bool value) final;
    Event<ConsoleToggle&>& ValueChanged() final { return _valueChanged; }

    Image* Bar() const { return _barImage.Get(); }
    Image* Knob() const { return _knobImage.Get(); }
    // What the two images show (also without them).
    Color BarColor() const { return _shownBar; }
    Color KnobColor() const { return _shownKnob; }
    Vector2 KnobPosition() const { return _knobPosition; }

protected:
    void Start() override;
    void OnCanvasGroupChanged() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    void UpdateView();

    Ref<Image> _barImage;
    Ref<Image> _knobImage;
    Color _enabledKnobColor{1, 1, 1, 1};
    Color _enabledBarColor{0.3f, 0.7f, 0.3f, 1};
    Color _disabledKnobColor{0.8f, 0.8f, 0.8f, 1};
    Color _disabledBarColor{0.3f, 0.3f, 0.3f, 1};
    bool _value = false;
    bool _interactable = true;
    bool _interactableInHierarhy = true;
    Color _shownBar;
    Color _shownKnob;
    Vector2 _knobPosition;
    Event<ConsoleToggle&> _valueChanged;

public:
    WF_SERIALIZABLE_DERIVED(ConsoleToggle, BaseWidgetView, WF_FIELD(_barImage), WF_FIELD(_knobImage),
                            WF_FIELD(_enabledKnobColor), WF_FIELD(_enabledBarColor),
                            WF_FIELD(_disabledKnobColor), WF_FIELD(_disabledBarColor))
};

namespace ConsoleButtonExtensions {
// With the template's caption.
ConsoleButton& AddButton(IConsoleContainerWidget& container);
ConsoleButton& AddButton(IConsoleContainerWidget& container, const std::string& text);
}  // namespace ConsoleButtonExtensions

namespace ConsoleTextExtensions {
ConsoleText& AddText(IConsoleContainerWidget& container);
ConsoleText& AddText(IConsoleContainerWidget& container, const std::string& text);
// A property row titled title holding the text.
ConsoleText& AddLabelProperty(IConsoleContainerWidget& container, const std::string& title,
                              const std::string& text);
}  // namespace ConsoleTextExtensions

namespace ConsoleToggleExtensions {
ConsoleToggle& AddToggle(IConsoleContainerWidget& container);
// A property row titled title: the title, a flexible space, the switch.
ConsoleToggle& AddToggleProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace ConsoleToggleExtensions

}  // namespace wf::devconsole
