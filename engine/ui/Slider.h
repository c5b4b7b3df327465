#pragma once
// The slider control, headless: a value kept inside [minValue, maxValue] (rounded to whole numbers in
// whole-number mode) that raises onValueChanged whenever it really changes, also when a range change
// clamps it. A drag or a click on the track sets the value from the pointer's share of the track
// (SetNormalizedValue, 0 at the minimum end, 1 at the maximum). The handle's place is NormalizedValue.

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"

namespace wf {

class Slider : public Selectable {
public:
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const;
    // Clamps and rounds the value; raises onValueChanged when the stored value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    // Where the handle stands along the track, 0 to 1 (0 for an empty range).
    float NormalizedValue() const;
    // The user's drag or click on the track; nothing while the slider cannot be used.
    void SetNormalizedValue(float share);

    // Raised with the new value.
    Event<float> onValueChanged;

private:
    float ClampValue(float value) const;
    void Set(float value, bool sendCallback);

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;

public:
    WF_SERIALIZABLE_DERIVED(Slider, Selectable, WF_MEMBER("m_MinValue", _minValue),
                            WF_MEMBER("m_MaxValue", _maxValue), WF_MEMBER("m_WholeNumbers", _wholeNumbers),
                            WF_MEMBER("m_Value", _value))
};

}  // namespace wf
