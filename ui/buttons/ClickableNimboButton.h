#pragma once
// A button that drops its height while held. While not interactable it ignores presses and releases
// entirely (no look, no sound, no haptic, no pointer events).

#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

class ClickableNimboButton : public NimboButton {
public:
    // The editor reset's drop: the pressed height is the height at reset minus this.
    static constexpr float kPressedHeightDrop = 15.0f;

    float PressedHeight() const { return _pressedHeight; }
    void SetPressedHeight(float height) { _pressedHeight = height; }
    // The height taken at creation, restored on release.
    float InitHeight() const { return _initHeight; }

    // The base reset, then the pressed height from the current height.
    void Reset() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void SetHeight(float height);

    float _pressedHeight = 0;
    Ref<RectTransform> _transform;
    float _initHeight = 0;

    WF_SERIALIZABLE_DERIVED(ClickableNimboButton, NimboButton, WF_FIELD(_pressedHeight))
};

}  // namespace wf::ui
