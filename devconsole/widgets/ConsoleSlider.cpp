/*
 * Arranges the slider's track and value text, turns values into text and builds the sliders that
 * containers receive. Visibility and width changes both end in Arrange, which recomputes the
 * geometry from two stored fields, so they can come in either order. SliderBase calls the string
 * conversions whenever it shows a value, whether code set it or the engine's slider reported it.
 */
#include "devconsole/widgets/ConsoleSlider.h"

#include <cmath>

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

SliderView* SliderView::Create() {
    return InternalResources::CreateFromResource<SliderView>(kTemplate, "SliderView");
}

// Takes the value text's width from the template in place of DefaultValueViewWidth; without a text
// or its rect the default of 80 stays.
void SliderView::Awake() {
    if (!_text) return;
    if (auto* rect = _text->GetComponent<wf::RectTransform>()) _valueViewWidth = rect->Size().x;
}

void SliderView::SetValueViewVisible(bool visible) {
    _valueViewVisible = visible;
    Arrange();
}

void SliderView::SetValueViewWidth(float width) {
    _valueViewWidth = width;
    Arrange();
}

void SliderView::Arrange() {
    // Hidden text counts as zero wide while _valueViewWidth keeps its number, so showing the text
    // again brings its width back.
    const float x = _valueViewVisible ? _valueViewWidth : 0;
    if (_slider) {
        if (auto* rect = _slider->GetComponent<wf::RectTransform>()) rect->SetOffsetMax({-x, 0});
    }
    if (!_text) return;
    _text->GetGameObject().SetActive(_valueViewVisible);
    if (auto* rect = _text->GetComponent<wf::RectTransform>()) {
        // Against the parent's right edge, inset 0, x wide; the height stays as it is.
        const Vector2 pivot = rect->Pivot();
        rect->SetAnchors({1, rect->AnchorMin().y}, {1, rect->AnchorMax().y});
        rect->SetSizeDelta({x, rect->SizeDelta().y});
        // With both x anchors at 1 the size delta is the width itself, and the position has to
        // allow for the pivot: width 80 and pivot 0.5 give -40, so the text spans -80 to 0 from
        // the right edge.
        rect->SetAnchoredPosition({-x * (1 - pivot.x), rect->AnchoredPosition().y});
    }
}

std::string FloatSlider::ConvertValueToString(float value) const {
    return ToString(value, "G", CultureInfo::CurrentCulture());
}

int IntSlider::Truncate(float f) {
    return static_cast<int>(std::trunc(f));
}

std::string IntSlider::ConvertValueToString(int value) const {
    return ToString(value, "G", CultureInfo::CurrentCulture());
}

namespace {
template <class S>
S& AddSlider(IConsoleContainerWidget& container) {
    auto made = std::make_shared<S>();
    // Read before the move below, which leaves made empty.
    wf::RectTransform* rect = made->RectTransform();
    S& kept = KeepWithView(std::move(made), rect);
    container.AddWidget(&kept);
    return kept;
}
}  // namespace

namespace FloatSliderExtensions {
FloatSlider& AddFloatSlider(IConsoleContainerWidget& container) {
    return AddSlider<FloatSlider>(container);
}
FloatSlider& AddFloatSliderProperty(IConsoleContainerWidget& container, const std::string& title) {
    // The slider goes into the new row rather than straight into the container, and the caller
    // gets the slider back, not the row.
    return AddFloatSlider(ConsolePropertyLayoutExtensions::AddPropertyLayout(container, title));
}
}  // namespace FloatSliderExtensions

namespace IntSliderExtensions {
IntSlider& AddIntSlider(IConsoleContainerWidget& container) {
    return AddSlider<IntSlider>(container);
}
IntSlider& AddIntSliderProperty(IConsoleContainerWidget& container, const std::string& title) {
    return AddIntSlider(ConsolePropertyLayoutExtensions::AddPropertyLayout(container, title));
}
}  // namespace IntSliderExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::SliderView, "SliderView");
