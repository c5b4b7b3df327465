/*
 * Keeps a number within two bounds and reports its changes. The setters for value, bounds and
 * rounding mode all end in Set, which passes the candidate through ClampValue, compares it with
 * the stored value and raises the event on a difference. Pointer input arrives as a share of the
 * track and takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistration.h"

namespace wf {

void Slider::SetMinValue(float value) {
    if (value == _minValue) return;
    _minValue = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    if (value == _maxValue) return;
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    if (value == _wholeNumbers) return;
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::Value() const {
    return ClampValue(_value);
}

float Slider::ClampValue(float value) const {
    // Sorted first because std::clamp needs low <= high, while the setters accept the bounds in
    // either order.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    float clamped = std::clamp(value, low, high);
    if (_wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float value, bool sendCallback) {
    const float next = ClampValue(value);
    if (next == _value) return;
    _value = next;
    if (sendCallback) onValueChanged.Invoke(next);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (_minValue == _maxValue) return 0;
    return (Value() - _minValue) / (_maxValue - _minValue);
}

void Slider::SetNormalizedValue(float share) {
    if (!IsActive() || !IsInteractable()) return;
    // With bounds 10 and 0, share 0.75 gives 10 + 0.75 * -10 = 2.5.
    SetValue(_minValue + std::clamp(share, 0.0f, 1.0f) * (_maxValue - _minValue));
}

}  // namespace wf

WF_COMPONENT(wf::Slider, "Slider");
