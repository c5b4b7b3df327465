/*
 * Implements the console's button, text and toggle widgets, and the helpers that create one and
 * add it to a container. Each widget wraps engine components that its template may already supply;
 * the button and the text find or add their main component in Awake. State such as a text's base
 * colour or a toggle's value is kept in the widget, and what is shown is worked out from it again
 * after a change. Texts and toggles also remember whether the groups above them allow interaction,
 * and dim themselves when they do not.
 */
#include "devconsole/widgets/ConsoleControls.h"

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

namespace {

// Returns the owner's layout element, taking an existing one or adding it on first use, and stores
// it in the caller's own field so later calls skip the search. Only the size setters come here;
// the getters must not add components.
LayoutElement& ElementOf(Ref<LayoutElement>& element, Component& owner) {
    if (!element) {
        LayoutElement* found = owner.GetComponent<LayoutElement>();
        element.Reset(found ? found : owner.GetGameObject().AddComponent<LayoutElement>());
    }
    return *element;
}

// Alpha is left alone, so dimming darkens a colour without making it see-through.
Color ScaledRgb(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace

// ---- buttons ----

ConsoleButton* ConsoleButton::Create() {
    return InternalResources::CreateFromResource<ConsoleButton>(kTemplate, "ConsoleButton");
}

// A button set beforehand is kept; otherwise one on the same object is used, and only then is one
// added.
void ConsoleButton::Awake() {
    if (!_button) {
        Button* found = GetComponent<Button>();
        _button.Reset(found ? found : GetGameObject().AddComponent<Button>());
    }
    // The handler holds a reference it can test rather than a bare this, so a click that arrives
    // when the widget is gone does nothing.
    Ref<ConsoleButton> self(this);
    _relay = _button->onClick.Connect([self] {
        // Passes on the engine button's click as the widget's own event, with this widget as its
        // argument.
        if (self && self->Click.HasHandlers()) self->Click.Invoke(*self);
    });
}

LayoutElement& ConsoleButton::Element() {
    return ElementOf(_layoutElement, *this);
}

bool ConsoleButton::Interactable() const {
    return _button && _button->Interactable();
}

// Sets the button's own switch and also a canvas group on the same object, because a group reaches
// the widgets below it, which the button's switch does not. The group is added on the first call,
// even when the value is true.
void ConsoleButton::SetInteractable(bool interactable) {
    if (_button) _button->SetInteractable(interactable);
    if (!_canvasGroup) _canvasGroup.Reset(GetGameObject().AddComponent<CanvasGroup>());
    _canvasGroup->SetInteractable(interactable);
}

bool ConsoleButton::InteractableInHierarchy() const {
    return _button && _button->IsInteractable();
}

// As with the other size getters, -1 stands for no layout element, so asking for a size does not
// create one.
float ConsoleButton::MinWidth() const {
    return _layoutElement ? _layoutElement->MinWidth() : -1;
}
void ConsoleButton::SetMinWidth(float value) {
    Element().SetMinWidth(value);
}
float ConsoleButton::PreferredWidth() const {
    return _layoutElement ? _layoutElement->PreferredWidth() : -1;
}
void ConsoleButton::SetPreferredWidth(float value) {
    Element().SetPreferredWidth(value);
}
float ConsoleButton::FlexibleWidth() const {
    return _layoutElement ? _layoutElement->FlexibleWidth() : -1;
}
void ConsoleButton::SetFlexibleWidth(float value) {
    Element().SetFlexibleWidth(value);
}
float ConsoleButton::MinHeight() const {
    return _layoutElement ? _layoutElement->MinHeight() : -1;
}
void ConsoleButton::SetMinHeight(float value) {
    Element().SetMinHeight(value);
}
float ConsoleButton::PreferredHeight() const {
    return _layoutElement ? _layoutElement->PreferredHeight() : -1;
}
void ConsoleButton::SetPreferredHeight(float value) {
    Element().SetPreferredHeight(value);
}
float ConsoleButton::FlexibleHeight() const {
    return _layoutElement ? _layoutElement->FlexibleHeight() : -1;
}
void ConsoleButton::SetFlexibleHeight(float value) {
    Element().SetFlexibleHeight(value);
}

// Without a caption the text reads as empty and setting it has no effect; the background and the
// text colour are handled in the same way, with white as the colour reported.
std::string ConsoleButton::Text() const {
    return _caption ? _caption->GetText() : std::string();
}
ConsoleButton& ConsoleButton::SetText(const std::string& text) {
    if (_caption) _caption->SetText(text);
    return *this;
}
Color ConsoleButton::BackgroundColor() const {
    return _background ? _background->GetColor() : Color::white;
}
ConsoleButton& ConsoleButton::SetBackgroundColor(Color color) {
    if (_background) _background->SetColor(color);
    return *this;
}
Color ConsoleButton::TextColor() const {
    return _caption ? _caption->GetColor() : Color::white;
}
ConsoleButton& ConsoleButton::SetTextColor(Color color) {
    if (_caption) _caption->SetColor(color);
    return *this;
}
// Handlers add up: each call subscribes another one and replaces none.
ConsoleButton& ConsoleButton::AddClickHandler(std::function<void(ConsoleButton&)> handler) {
    Click.Subscribe(std::move(handler));
    return *this;
}

// ---- texts ----

ConsoleText* ConsoleText::Create() {
    return InternalResources::CreateFromResource<ConsoleText>(kTemplate, "ConsoleText");
}

void ConsoleText::Awake() {
    // The engine's type needs its namespace here, because inside this class the plain name Text
    // means the method.
    if (!_text) {
        wf::Text* found = GetComponent<wf::Text>();
        _text.Reset(found ? found : GetGameObject().AddComponent<wf::Text>());
    }
    // The component's colour becomes the base colour, taken before any dimming. Dimmed colours are
    // worked out from it and not written back to it.
    _color = _text->GetColor();
}

void ConsoleText::Start() {
    // Added under a group that was already off: no group changed since, so ask once.
    OnCanvasGroupChanged();
}

void ConsoleText::OnCanvasGroupChanged() {
    const bool allowed = GetParentsAllowInteractions();
    // Group changes that leave the answer the same stop here, without touching the colour.
    if (allowed == _enabledInHierarhy) return;
    _enabledInHierarhy = allowed;
    UpdateColor();
}

void ConsoleText::UpdateColor() {
    Color color = _color;
    // One dimming covers both reasons: a text that is disabled and also under a closed group has
    // its alpha multiplied once. Starting from the base colour keeps repeated updates from fading
    // it further.
    if (!_enabled || !_enabledInHierarhy) color.a *= DimmedAlpha;
    if (_text) _text->SetColor(color);
}

// The colour on screen, with any dimming, in contrast to the base colour given to SetColor.
Color ConsoleText::ShownColor() const {
    return _text ? _text->GetColor() : _color;
}

// Separate from the state of the groups above: enabling a text under a closed group leaves it
// dimmed until the group opens.
void ConsoleText::SetEnabled(bool enabled) {
    _enabled = enabled;
    UpdateColor();
}

// Changes the base colour only, so a text that is dimmed at the moment stays dimmed in its new
// colour.
ConsoleText& ConsoleText::SetColor(Color color) {
    _color = color;
    UpdateColor();
    return *this;
}

std::string ConsoleText::Text() const {
    return _text ? _text->GetText() : std::string();
}
ConsoleText& ConsoleText::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
    return *this;
}
TextAnchor ConsoleText::TextAlignment() const {
    return _text ? _text->Alignment() : TextAnchor::UpperLeft;
}
ConsoleText& ConsoleText::SetTextAlignment(TextAnchor alignment) {
    if (_text) _text->SetAlignment(alignment);
    return *this;
}

LayoutElement& ConsoleText::Element() {
    return ElementOf(_layoutElement, *this);
}
float ConsoleText::MinWidth() const {
    return _layoutElement ? _layoutElement->MinWidth() : -1;
}
void ConsoleText::SetMinWidth(float value) {
    Element().SetMinWidth(value);
}
float ConsoleText::PreferredWidth() const {
    return _layoutElement ? _layoutElement->PreferredWidth() : -1;
}
void ConsoleText::SetPreferredWidth(float value) {
    Element().SetPreferredWidth(value);
}
float ConsoleText::FlexibleWidth() const {
    return _layoutElement ? _layoutElement->FlexibleWidth() : -1;
}
void ConsoleText::SetFlexibleWidth(float value) {
    Element().SetFlexibleWidth(value);
}
float ConsoleText::MinHeight() const {
    return _layoutElement ? _layoutElement->MinHeight() : -1;
}
void ConsoleText::SetMinHeight(float value) {
    Element().SetMinHeight(value);
}
float ConsoleText::PreferredHeight() const {
    return _layoutElement ? _layoutElement->PreferredHeight() : -1;
}
void ConsoleText::SetPreferredHeight(float value) {
    Element().SetPreferredHeight(value);
}
float ConsoleText::FlexibleHeight() const {
    return _layoutElement ? _layoutElement->FlexibleHeight() : -1;
}
void ConsoleText::SetFlexibleHeight(float value) {
    Element().SetFlexibleHeight(value);
}

// ---- toggles ----

ConsoleToggle* ConsoleToggle::Create() {
    ConsoleToggle* toggle = InternalResources::CreateFromResource<ConsoleToggle>(kTemplate, "ConsoleToggle");
    // Shows the colours and knob position of the initial value at once, without waiting for Start.
    toggle->UpdateView();
    return toggle;
}

// Updates the view without comparing, unlike OnCanvasGroupChanged, so the first check under the
// real parents takes effect in any case.
void ConsoleToggle::Start() {
    _interactableInHierarhy = GetParentsAllowInteractions();
    UpdateView();
}

void ConsoleToggle::OnCanvasGroupChanged() {
    const bool allowed = GetParentsAllowInteractions();
    if (allowed == _interactableInHierarhy) return;
    _interactableInHierarhy = allowed;
    UpdateView();
}

void ConsoleToggle::SetInteractable(bool interactable) {
    _interactable = interactable;
    UpdateView();
}

void ConsoleToggle::OnPointerClick(PointerEventData& eventData) {
    // Comes before the checks, so a toggle that cannot be switched still uses up the click.
    eventData.Use();
    // Asked again: a toggle moved under a closed group since its last check has not been told.
    OnCanvasGroupChanged();
    if (!_interactable || !_interactableInHierarhy) return;
    _value = !_value;
    // The view and the value are both up to date before the handlers run, so a handler reading the
    // toggle sees the new state.
    UpdateView();
    _valueChanged.Invoke(*this);
}

// Does not raise the change event, which only a click does. A handler can therefore set the value
// without calling itself again.
void ConsoleToggle::SetValue(bool value) {
    if (value == _value) return;
    _value = value;
    UpdateView();
}

// Works out everything shown from the value and the two interaction flags, so it can be called at
// any time and any number of times with the same result.
void ConsoleToggle::UpdateView() {
    Color bar = _value ? _enabledBarColor : _disabledBarColor;
    Color knob = _value ? _enabledKnobColor : _disabledKnobColor;
    // The knob moves by the same distance to either side: right of the middle when on and left
    // when off, if the shift is positive.
    _knobPosition = {_value ? KnobShiftX : -KnobShiftX, KnobShiftY};
    if (!_interactable || !_interactableInHierarhy) {
        // Scales copies of the configured colours, so these keep their full strength for when the
        // toggle opens again.
        bar = ScaledRgb(bar, DimmedBar);
        knob = ScaledRgb(knob, DimmedKnob);
    }
    // Kept even when the template has no images, so the intended colours can still be known.
    _shownBar = bar;
    _shownKnob = knob;
    if (_barImage) _barImage->SetColor(bar);
    if (_knobImage) {
        _knobImage->SetColor(knob);
        if (auto* rect = _knobImage->GetComponent<wf::RectTransform>())
            rect->SetAnchoredPosition(_knobPosition);
    }
}

// ---- Add operations ----

namespace ConsoleButtonExtensions {
ConsoleButton& AddButton(IConsoleContainerWidget& container) {
    ConsoleButton* button = ConsoleButton::Create();
    container.AddWidget(button);
    return *button;
}
ConsoleButton& AddButton(IConsoleContainerWidget& container, const std::string& text) {
    return AddButton(container).SetText(text);
}
}  // namespace ConsoleButtonExtensions

namespace ConsoleTextExtensions {
ConsoleText& AddText(IConsoleContainerWidget& container) {
    ConsoleText* text = ConsoleText::Create();
    container.AddWidget(text);
    return *text;
}
// Sets the text before the widget joins the container, so the container receives it with its final
// text.
ConsoleText& AddText(IConsoleContainerWidget& container, const std::string& text) {
    ConsoleText* made = ConsoleText::Create();
    made->SetText(text);
    container.AddWidget(made);
    return *made;
}
// Returns the text inside the new property row, not the row, so chained calls change the value and
// not the title.
ConsoleText& AddLabelProperty(IConsoleContainerWidget& container, const std::string& title,
                              const std::string& text) {
    return AddText(ConsolePropertyLayoutExtensions::AddPropertyLayout(container, title), text);
}
}  // namespace ConsoleTextExtensions

namespace ConsoleToggleExtensions {
ConsoleToggle& AddToggle(IConsoleContainerWidget& container) {
    ConsoleToggle* toggle = ConsoleToggle::Create();
    container.AddWidget(toggle);
    return *toggle;
}
ConsoleToggle& AddToggleProperty(IConsoleContainerWidget& container, const std::string& title) {
    ConsolePropertyLayout& row = ConsolePropertyLayoutExtensions::AddPropertyLayout(container, title);
    // Added before the toggle on purpose: widgets follow the order in which they are added, so the
    // space lies between the title and the toggle.
    ConsoleFlexibleSpaceExtensions::AddFlexibleSpace(row);
    return AddToggle(row);
}
}  // namespace ConsoleToggleExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ConsoleButton, "ConsoleButton");
WF_COMPONENT(wf::devconsole::ConsoleText, "ConsoleText");
WF_COMPONENT(wf::devconsole::ConsoleToggle, "ConsoleToggle");
