#pragma once
// A raised button: a top face standing _delta above a side face, over a background, with an optional
// overlay; while held, the top face sinks onto the side. The resting layout has the top face sharing the
// side's horizontal offsets and upper-right offset. While not interactable it ignores presses and
// releases entirely (no look, no sound, no haptic, no pointer events).

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/RectTransform.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

class SmartNimboButton : public NimboButton {
public:
    // Logged at start when the design lacks its background, side or top ({0}: the object's name).
    static constexpr const char* kMissingPartsError =
        "SmartNimboButton '{0}' needs its background, side and top rectangles.";

    RectTransform* Background() const { return _background.Get(); }
    RectTransform* Side() const { return _side.Get(); }
    RectTransform* Top() const { return _top.Get(); }
    RectTransform* Overlay() const { return _overlay.Get(); }
    // Designer data for a button built in code (before its start step); the overlay may be null.
    void SetParts(RectTransform* background, RectTransform* side, RectTransform* top, RectTransform* overlay);
    // How far the top face stands above the side, captured at start.
    float Delta() const { return _delta; }
    Vector2 CapturedOffsetMax() const { return _offsetMax; }
    Vector2 CapturedOffsetMin() const { return _offsetMin; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    Ref<RectTransform> _background;
    Ref<RectTransform> _side;
    Ref<RectTransform> _top;
    Ref<RectTransform> _overlay;
    float _delta = 0;
    Vector2 _offsetMax;
    Vector2 _offsetMin;

    WF_SERIALIZABLE_DERIVED(SmartNimboButton, NimboButton, WF_FIELD(_background), WF_FIELD(_side),
                            WF_FIELD(_top), WF_FIELD(_overlay))
};

}  // namespace wf::ui
