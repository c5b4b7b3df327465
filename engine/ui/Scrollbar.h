#pragma once
// The scrollbar control, headless: a position from 0 to 1 along its direction (the handle's place) that
// raises onValueChanged when it really changes.

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"

namespace wf {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }
    float Value() const { return _value; }
    // Clamped to 0..1.
    void SetValue(float value);

    Event<float> onValueChanged;

private:
    Direction _direction = Direction::LeftToRight;
    float _value = 0;

public:
    WF_SERIALIZABLE_DERIVED(Scrollbar, Selectable, WF_MEMBER("m_Direction", _direction),
                            WF_MEMBER("m_Value", _value))
};

}  // namespace wf
