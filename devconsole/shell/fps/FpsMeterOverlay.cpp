/*
 * Measures the frame rate and shows it in a movable overlay box. LateUpdate counts frames and, at
 * the end of each interval, works out the rate, moves the mean and refreshes the texts, while a
 * routine started in OnEnable decides when the mean may show. Init connects the box to the toolbar
 * and to the saved state; until it has run, the visibility and position setters only record what
 * is wanted.
 */
#include "devconsole/shell/fps/FpsMeterOverlay.h"

#include <algorithm>

#include "devconsole/shell/ConsoleStateData.h"
#include "devconsole/shell/InternalResources.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

UiMovableObject& FpsMeterOverlay::EnsureMovable() {
    if (!_movable) {
        UiMovableObject* movable = GetComponent<UiMovableObject>();
        if (!movable) movable = GetGameObject().AddComponent<UiMovableObject>();
        _movable.Reset(movable);
    }
    return *_movable;
}

void FpsMeterOverlay::SetVisible(bool visible, bool keep) {
    _visible = visible;
    if (keep) ConsoleStateData::SetBool(kVisibleKey, visible);
    // Before Init the wish is only stored; Init applies it later, unless a saved value takes its
    // place.
    if (!_initialized) return;
    GetGameObject().SetActive(visible);
    if (_toolbarToggle) _toolbarToggle->SetValue(visible);
}

FpsMeterOverlay& FpsMeterOverlay::SetOverlayVisibleByDefault(bool visible) {
    _visible = visible;
    return *this;
}

FpsMeterOverlay& FpsMeterOverlay::SetDefaultPosition(Vector2 position, Vector2 anchor) {
    _position = position;
    _anchor = anchor;
    return *this;
}

void FpsMeterOverlay::SetPosition(Vector2 position, Vector2 anchor, bool keep) {
    _position = position;
    _anchor = anchor;
    if (!_initialized) return;
    EnsureMovable().SetPosition(position, anchor);
    // Saves the position as the movable object reports it, measured from the overlay's centre, not
    // the position passed in. That is why Init restores a saved value with the anchor (0.5, 0.5).
    if (keep) ConsoleStateData::SetVector2(kPositionKey, EnsureMovable().Position());
}

Vector2 FpsMeterOverlay::Position() const {
    return _movable ? _movable->Position() : Vector2{};
}

void FpsMeterOverlay::Init(IDevConsoleDesigner& designer) {
    _alpha = _normalAlpha;
    _toolbarToggle.Reset(&ConsoleUtils::CreateToolbarToggleButton("FPS", _toolbarIcon));
    Ref<FpsMeterOverlay> self(this);
    _toggleChanged = _toolbarToggle->ValueChanged.Connect([self](ToolbarToggleButton& toggle) {
        if (self) self->SetVisible(toggle.Value(), true);
    });
    if (IConsoleDashboardDesigner* dashboard = designer.Dashboard())
        dashboard->AddToolbarWidget(_toolbarToggle.Get());

    UiMovableObject& movable = EnsureMovable();
    movable.ResetTransformAnchors();
    _dragEnded = movable.EndDrag.Connect(
        [](UiMovableObject& moved) { ConsoleStateData::SetVector2(kPositionKey, moved.Position()); });

    // Must be set before the two calls below, which otherwise return before they touch the object.
    // Both pass false for keep, so starting up doesn't write a default as a saved choice.
    _initialized = true;
    SetVisible(ConsoleStateData::GetBool(kVisibleKey, _visible), false);
    if (std::optional<Vector2> saved = ConsoleStateData::GetVector2(kPositionKey)) {
        SetPosition(*saved, {0.5f, 0.5f}, false);
    } else {
        SetPosition(_position, _anchor, false);
    }
}

void FpsMeterOverlay::ResetMesurement() {
    _frames = 0;
    _time = 0;
    _peakFps = 0;
    _meanFps = 0;
    _meanAvailable = false;
    // Starts the clock afresh, so time spent disabled doesn't lower the first rate.
    _lastTimestamp = Time::RealtimeSinceStartup();
}

void FpsMeterOverlay::OnEnable() {
    ResetMesurement();
    Refresh();
    // Ends a wait left from an earlier enable, which could otherwise make the mean available too
    // early.
    StopRoutine(_meanRoutine);
    _meanRoutine = StartRoutine(WaitForMean(Ref<FpsMeterOverlay>(this)));
}

Routine FpsMeterOverlay::WaitForMean(Ref<FpsMeterOverlay> self) {
    co_await WaitForSecondsRealtime{kMeanDelay};
    if (!self) co_return;
    // Starts the mean at the latest rate, replacing what it gathered while climbing from 0.
    self->_meanFps = self->_peakFps;
    self->_meanAvailable = true;
}

void FpsMeterOverlay::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (_fadeTime > 0) {
        _fadeTime -= dt;
        // Full highlight holds until the last second, then fades. With a normal alpha of 0.4 and
        // 0.5 s left, the alpha is 0.4 + 0.3 * 0.5 = 0.55.
        const float t = std::clamp(_fadeTime, 0.0f, 1.0f);
        _alpha = _normalAlpha + (kHighlightAlpha - _normalAlpha) * t;
    }
    ++_frames;
    _time += dt;
    if (_time >= _measurementInterval) {
        const double now = Time::RealtimeSinceStartup();
        const double elapsed = now - _lastTimestamp;
        const float rate = elapsed > 0 ? static_cast<float>(_frames / elapsed) : static_cast<float>(_frames);
        // Holds the latest rate, not the highest: 30 frames in 0.5 s give 60, and the next
        // measurement overwrites it.
        _peakFps = rate;
        _meanFps += (rate - _meanFps) * 0.25f;
        Refresh();
        _lastTimestamp = now;
        _frames = 0;
        _time = 0;
    }
}

void FpsMeterOverlay::Refresh() {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    _peakText = Format(culture, "{0:F1}", _peakFps);
    _meanText = _meanAvailable ? Format(culture, "{0:F1}", _meanFps) : "-";
    if (_peakFpsView) _peakFpsView->SetText(_peakText);
    if (_meanFpsView) _meanFpsView->SetText(_meanText);
}

void FpsMeterOverlay::OnPointerDown(PointerEventData&) {
    // Long enough to outlast a normal press; the release replaces it with 3 s, of which the last
    // one fades.
    HighlightBackground(10000);
}

void FpsMeterOverlay::OnPointerUp(PointerEventData&) {
    HighlightBackground(3);
}

namespace FpsMeterOverlayExtensions {

FpsMeterOverlay& AddFpsMeterOverlay(IDevConsoleDesigner& designer) {
    FpsMeterOverlay* meter =
        InternalResources::CreateFromResource<FpsMeterOverlay>(FpsMeterOverlay::kTemplate, "FpsMeterOverlay");
    if (IConsoleOverlayDesigner* overlay = designer.Overlay()) overlay->AddWidget(meter);
    Ref<FpsMeterOverlay> ref(meter);
    designer.AddInitializeAction([ref](IDevConsoleDesigner& d) {
        if (ref) ref->Init(d);
    });
    return *meter;
}

}  // namespace FpsMeterOverlayExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::FpsMeterOverlay, "FpsMeterOverlay");
