/*
 * Drives three small visual components by writing to images, texts and transforms they hold
 * references to. The shine starts up to two routines when enabled, one turning the rays and one
 * scaling the spots, and stops them when disabled; whether each runs is decided at that moment
 * from the speed, the scale bounds and the spots' active state. The counter keeps two sets of
 * colours and paints one on request. Missing references are skipped, so partly wired objects still
 * work.
 */
#include "ui/skins/ShiningRays.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/images/BaseSpriteImage.h"
#include "ui/images/RaysImage.h"

namespace wf::ui {

// ---- ShiningRaysController ----

void ShiningRaysController::Setup(RaysImage* rays, Image* backgroundSpot, Image* foregroundSpot) {
    _raysImage.Reset(rays);
    _backgroundSpot.Reset(backgroundSpot);
    _foregroundSpot.Reset(foregroundSpot);
}

RaysImage* ShiningRaysController::GetRaysImage() const {
    return _raysImage.Get();
}

// Opaque white stands in when there are no rays, so callers get a usable colour without a null
// check.
Color ShiningRaysController::RaysColor() const {
    return _raysImage ? _raysImage->GetColor() : Color{1, 1, 1, 1};
}

void ShiningRaysController::SetRaysColor(Color color) {
    if (_raysImage) _raysImage->SetColor(color);
}

Color ShiningRaysController::BackgroundSpotColor() const {
    return _backgroundSpot ? _backgroundSpot->GetColor() : Color{1, 1, 1, 1};
}

void ShiningRaysController::SetBackgroundSpotColor(Color color) {
    if (_backgroundSpot) _backgroundSpot->SetColor(color);
}

Color ShiningRaysController::ForegroundSpotColor() const {
    return _foregroundSpot ? _foregroundSpot->GetColor() : Color{1, 1, 1, 1};
}

void ShiningRaysController::SetForegroundSpotColor(Color color) {
    if (_foregroundSpot) _foregroundSpot->SetColor(color);
}

void ShiningRaysController::MoveRaysOnTop() {
    // The choice is stored as well as applied, because OnEnable places the rays again from this
    // flag.
    _raysOnTop = true;
    PlaceRays();
}

void ShiningRaysController::MoveRaysOnBack() {
    _raysOnTop = false;
    PlaceRays();
}

// Siblings later in the hierarchy draw over earlier ones, so last place puts the rays above the
// spots and first place below them.
void ShiningRaysController::PlaceRays() {
    RaysImage* rays = _raysImage.Get();
    if (!rays) return;
    Transform& transform = rays->GetTransform();
    if (_raysOnTop)
        transform.SetAsLastSibling();
    else
        transform.SetAsFirstSibling();
}

void ShiningRaysController::OnEnable() {
    // The speed is tested here and not in its setter: raising it from 0 on an enabled object
    // starts the turn at the next enable. While the routine runs, a new speed applies from the
    // next frame.
    if (_raysRotationSpeed != 0 && _raysImage) _raysRoutine = StartRoutine(RaysRoutine());
    const bool spotShown = (_backgroundSpot && _backgroundSpot->GetGameObject().ActiveSelf()) ||
                           (_foregroundSpot && _foregroundSpot->GetGameObject().ActiveSelf());
    if (_spotMinScale != 1 && _spotMaxScale != 1 && spotShown) _bodyRoutine = StartRoutine(BodyRoutine());
    PlaceRays();
}

void ShiningRaysController::OnDisable() {
    if (_raysRoutine.IsRunning()) StopRoutine(_raysRoutine);
    if (_bodyRoutine.IsRunning()) StopRoutine(_bodyRoutine);
    // Empty handles make IsRotating and IsPulsing report false and let the next OnEnable start
    // afresh.
    _raysRoutine = RoutineHandle();
    _bodyRoutine = RoutineHandle();
}

Routine ShiningRaysController::RaysRoutine() {
    while (true) {
        if (RaysImage* rays = _raysImage.Get()) {
            Transform& transform = rays->GetTransform();
            const Vector3 angles = transform.LocalEulerAngles();
            // Speed is in degrees per second of unscaled time: at 30, a frame of 0.5 s adds 15
            // degrees. A negative speed turns the other way.
            transform.SetLocalEulerAngles(
                Vector3{angles.x, angles.y, angles.z + _raysRotationSpeed * Time::UnscaledDeltaTime()});
        }
        co_await NextFrame{};
    }
}

Routine ShiningRaysController::BodyRoutine() {
    while (true) {
        // Each pulse begins at the scale the background spot has now, so it continues from the
        // previous target without a jump.
        const float start = _backgroundSpot ? _backgroundSpot->GetTransform().LocalScale().x : 1;
        const float end = Random::Range(_spotMinScale, _spotMaxScale);
        const float duration = Random::Range(kMinPulseTime, kMaxPulseTime);
        float time = 0;
        while (true) {
            time += Time::UnscaledDeltaTime();
            // Linear blend that lands exactly on the target. From 1 to 1.05 over 0.2 s, 0.05 s in
            // gives 1 + 0.05 * 0.25 = 1.0125. The duration is at least kMinPulseTime, so the
            // division is never by zero.
            const float scale =
                time >= duration ? end : start + (end - start) * std::clamp(time / duration, 0.0f, 1.0f);
            for (Image* spot : {_backgroundSpot.Get(), _foregroundSpot.Get()})
                if (spot) spot->GetTransform().SetLocalScale(Vector3{scale, scale, scale});
            if (time >= duration) break;
            co_await NextFrame{};
        }
        // This wait is needed besides the inner one: a frame longer than the duration leaves the
        // inner loop before it yields, and without it the outer loop could spin without giving the
        // frame back.
        co_await NextFrame{};
    }
}

// ---- SkinnedCounter ----

void SkinnedCounter::Setup(wf::Text* counter, BaseSpriteImage* back, BaseSpriteImage* stroke) {
    _counter.Reset(counter);
    _backImage.Reset(back);
    _strokeImage.Reset(stroke);
}

void SkinnedCounter::SetCounter(int value) {
    // The invariant culture keeps the digits the same whatever language the player uses.
    if (_counter) _counter->SetText(Format(CultureInfo::Invariant(), "{0}", value));
}

void SkinnedCounter::Paint(Color text, Color back, Color stroke) {
    if (_counter) _counter->SetColor(text);
    if (_backImage) _backImage->SetColor(back);
    if (_strokeImage) _strokeImage->SetColor(stroke);
}

void SkinnedCounter::SetActive() {
    Paint(_activeTextColor, _activeBackColor, _activeStrokeColor);
}

void SkinnedCounter::SetInactive() {
    Paint(_inactiveTextColor, _inactiveBackColor, _inactiveStrokeColor);
}

void SkinnedCounter::SetActiveColors(Color back, Color stroke) {
    _activeBackColor = back;
    _activeStrokeColor = stroke;
}

void SkinnedCounter::SetInactiveColors(Color back, Color stroke) {
    _inactiveBackColor = back;
    _inactiveStrokeColor = stroke;
}

// ---- SizeChanger ----

void SizeChanger::Awake() {
    // Cached once; until Awake has run, or without a rectangle, SetSmall and SetBig do nothing.
    _rectTransform = GetGameObject().GetComponent<RectTransform>();
}

void SizeChanger::SetSmall() {
    if (_rectTransform) _rectTransform->SetSizeDelta(_smallSize);
}

void SizeChanger::SetBig() {
    if (_rectTransform) _rectTransform->SetSizeDelta(_bigSize);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ShiningRaysController, "ShiningRaysController");
WF_COMPONENT(wf::ui::SkinnedCounter, "SkinnedCounter");
WF_COMPONENT(wf::ui::SizeChanger, "SizeChanger");
