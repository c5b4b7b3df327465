#pragma once
// Fits a rectangle of a canvas to the device's safe area (the part of the screen free of notches and
// rounded corners), with designer margins that give some of each cut-out back: x at the left, y at the
// top, z at the right and w at the bottom edge, in pixels. Only the rectangle's anchors change.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {
class Canvas;
class RectTransform;
}  // namespace wf

namespace wf::ui {

class SafeAreaCanvas : public Component {
public:
    ~SafeAreaCanvas() override;

    // Fits the rectangle now: the safe area, widened by the margins unless it covers the whole screen,
    // as anchors relative to the canvas's pixel rectangle.
    void ApplySafeArea();

    // Designer data for canvases built in code (before the object first wakes).
    void Setup(wf::Canvas* canvas, wf::RectTransform* safeZone, bool callInStart, Vector4 negateSafeZoneBy);
    wf::RectTransform* SafeZoneRectTransform() const;
    // The editor's reset: the fitted rectangle becomes the own one (added when missing).
    void ResetToOwnRectTransform();

protected:
    // Fits at once unless the fit waits for the start.
    void Awake() override;
    // One frame after the start, fits when the fit waits for it.
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Canvas> _canvas;
    Ref<wf::RectTransform> _safeZoneRectTransform;
    bool _callInStart = false;
    Vector4 _negateSafeZoneBy{};

public:
    WF_SERIALIZABLE(SafeAreaCanvas, WF_FIELD(_canvas), WF_FIELD(_safeZoneRectTransform),
                    WF_FIELD(_callInStart), WF_FIELD(_negateSafeZoneBy))
};

}  // namespace wf::ui
