/*
 * Converts the device's safe area from screen pixels into anchors of the chosen rectangle. The fit
 * runs once, either on waking or one frame after the start, and ApplySafeArea can be called again
 * when the screen changes, since nothing here watches for that. Setup merely stores its values, so
 * it has to come before the object wakes.
 */
#include "ui/hud/SafeAreaCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

namespace {

Routine FitAfterOneFrame(SafeAreaCanvas& canvas) {
    co_await NextFrame{};
    canvas.ApplySafeArea();
}

}  // namespace

// Defined here, where the canvas and rectangle types are complete; the header just declares them.
SafeAreaCanvas::~SafeAreaCanvas() = default;

void SafeAreaCanvas::Setup(wf::Canvas* canvas, wf::RectTransform* safeZone, bool callInStart,
                           Vector4 negateSafeZoneBy) {
    _canvas.Reset(canvas);
    _safeZoneRectTransform.Reset(safeZone);
    _callInStart = callInStart;
    _negateSafeZoneBy = negateSafeZoneBy;
}

wf::RectTransform* SafeAreaCanvas::SafeZoneRectTransform() const {
    return _safeZoneRectTransform.Get();
}

void SafeAreaCanvas::ResetToOwnRectTransform() {
    _safeZoneRectTransform.Reset(&GetRectTransform(GetGameObject()));
}

void SafeAreaCanvas::Awake() {
    if (!_callInStart) ApplySafeArea();
}

void SafeAreaCanvas::Start() {
    if (_callInStart) StartRoutine(FitAfterOneFrame(*this));
}

void SafeAreaCanvas::ApplySafeArea() {
    wf::Canvas* canvas = _canvas.Get();
    wf::RectTransform* zone = _safeZoneRectTransform.Get();
    // Both references are needed, so a missing one is logged and the anchors stay as they were.
    if (!canvas || !zone) {
        Debug::LogError("SafeAreaCanvas on '" + GetGameObject().Name() +
                        "' needs a canvas and a rectangle to fit.");
        return;
    }
    Rect r = Screen::SafeArea();
    const auto screenWidth = static_cast<float>(Screen::Width());
    const auto screenHeight = static_cast<float>(Screen::Height());
    // The smallest positive float makes this an exact comparison in effect: the slightest
    // difference in size counts as a cut-out.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    if (std::abs(r.width - screenWidth) > epsilon || std::abs(r.height - screenHeight) > epsilon) {
        const float left = std::max(0.0f, r.xMin() - _negateSafeZoneBy.x);
        // The y axis points up, so yMax is the top edge. On a 1920 high screen a safe area ending
        // at 1820 with a top margin of 30 reaches 1850; a margin of 200 stops at 1920.
        const float top = std::min(screenHeight, r.yMax() + _negateSafeZoneBy.y);
        const float right = std::min(screenWidth, r.xMax() + _negateSafeZoneBy.z);
        const float bottom = std::max(0.0f, r.yMin() - _negateSafeZoneBy.w);
        r = Rect::MinMaxRect(left, bottom, right, top);
    }
    const Rect p = canvas->PixelRect();
    // The anchors are fractions of this rectangle, so an empty one would mean dividing by zero.
    if (p.width <= 0 || p.height <= 0) {
        Debug::LogError("SafeAreaCanvas on '" + GetGameObject().Name() + "': the canvas covers no pixels.");
        return;
    }
    zone->SetAnchors({r.x / p.width, r.y / p.height},
                     {(r.x + r.width) / p.width, (r.y + r.height) / p.height});
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::SafeAreaCanvas, "SafeAreaCanvas");
