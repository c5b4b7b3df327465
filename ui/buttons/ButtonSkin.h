#pragma once
// The five colours of one look of a button: its stroke, side and top faces, its texts and its icons.

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::ui {

class ButtonSkin {
public:
    ButtonSkin() = default;
    ButtonSkin(Color stroke, Color side, Color top, Color text, Color icon)
        : _stroke(stroke), _side(side), _top(top), _text(text), _icon(icon) {}

    Color Stroke() const { return _stroke; }
    Color Side() const { return _side; }
    Color Top() const { return _top; }
    Color Text() const { return _text; }
    Color Icon() const { return _icon; }

private:
    Color _stroke;
    Color _side;
    Color _top;
    Color _text;
    Color _icon;

    WF_SERIALIZABLE(ButtonSkin, WF_FIELD(_stroke), WF_FIELD(_side), WF_FIELD(_top), WF_FIELD(_text),
                    WF_FIELD(_icon))
};

}  // namespace wf::ui
