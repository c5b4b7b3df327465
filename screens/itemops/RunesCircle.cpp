/*
 * Drives the rune ring with two routines that share the object's fields. MainRoutine moves the
 * highlight and the palette index, runs the blinks and calls back; FadeRoutine repaints the ring
 * every frame from those same fields and dims what is not lit. Action resets the shared state
 * before starting both, and Skip only rewrites that state, so the running routines finish early by
 * themselves.
 */
#include "screens/itemops/RunesCircle.h"

#include <algorithm>

#include "app/lark/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "services/haptics/HapticServiceExtensions.h"
#include "ui/buttons/ButtonServices.h"

namespace wf::screens {

namespace {

std::shared_ptr<services::IHapticService> Haptics() {
    return ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>();
}

}  // namespace

int RunesCircleController::FinalColorIndex(int colorCount, int shift) {
    // An empty palette must leave here, as std::clamp needs an upper bound not below the lower
    // one. With 10 colours shift 0 gives 8 and shift 3 gives 2; with 3 colours shift 3 gives -5,
    // raised to 0.
    if (colorCount <= 0) return 0;
    return std::clamp(colorCount - 2 * shift - 2, 0, colorCount - 1);
}

bool RunesCircleController::IsPlacement(int rune) const {
    // With 4 the markers are indices 3, 7, 11; zero turns markers off and never reaches the
    // modulo.
    return _placementsEvery > 0 && (rune + 1) % _placementsEvery == 0;
}

void RunesCircleController::SetRunes(const std::vector<Image*>& runes) {
    _runes.clear();
    for (Image* rune : runes) _runes.emplace_back(rune);
}

void RunesCircleController::Start() {
    for (const Ref<Image>& rune : _runes)
        if (rune) rune->SetAlpha(0);
}

void RunesCircleController::Action(int selectedSphereShift, std::function<void()> finished) {
    StopRoutine(_main);
    StopRoutine(_fadeRoutine);
    if (_colors.empty())
        Debug::LogError("RunesCircleController: the circle has no colours; the runes stay as they are.");
    _isCycling = true;
    _switchWaitTime = _switchTime;
    _blinks = _blinkCount;
    _blinkWaitTime = _blinkTime;
    _fadeTime = _fade;
    _runeIndex = 0;
    _colorIndex = 0;
    _steps = 0;
    // Each step first takes _speedUpTime off the wait: from 0.1 with 0.01 the waits are 0.09, 0.08
    // and so on, until the highlight moves once per frame.
    _main = StartRoutine(MainRoutine(selectedSphereShift, std::move(finished)));
    _fadeRoutine = StartRoutine(FadeRoutine());
}

void RunesCircleController::Skip() {
    _isCycling = false;
    _switchWaitTime = 0;
    // One blink makes the next blink the last one, which carries the shift's colour.
    _blinks = 1;
    _blinkWaitTime = 0;
    _fadeTime = _lastFade;
}

Color RunesCircleController::PaletteColor() const {
    if (_colors.empty()) return Color(1, 1, 1, 1);
    return _colors[static_cast<std::size_t>(
        std::clamp(_colorIndex, 0, static_cast<int>(_colors.size()) - 1))];
}

void RunesCircleController::PaintRune(int rune, float alpha) {
    Image* image = _runes[static_cast<std::size_t>(rune)].Get();
    if (!image) return;
    // A marker rune keeps its own colour; the others take the palette's.
    Color colour = IsPlacement(rune) || _colors.empty() ? image->GetColor() : PaletteColor();
    // Fading multiplies by the frame time, so a long frame can ask for more than 1.
    colour.a = std::clamp(alpha, 0.0f, 1.0f);
    image->SetColor(colour);
}

Routine RunesCircleController::MainRoutine(int shift, std::function<void()> finished) {
    const int runes = static_cast<int>(_runes.size());
    const int colours = static_cast<int>(_colors.size());
    while (_isCycling) {
        ++_steps;
        ++_runeIndex;
        _switchWaitTime -= _speedUpTime;
        if (_runeIndex >= runes) {
            _runeIndex = 0;
            // A full run takes runes times colours steps, 60 for 12 runes and 5 colours. An empty
            // palette ends at the first wrap.
            if (++_colorIndex >= colours) {
                _colorIndex = 0;
                _isCycling = false;
            }
        }
        if (_switchWaitTime > 0)
            co_await WaitForSeconds{_switchWaitTime};
        else
            co_await NextFrame{};
    }
    co_await BlinkRoutine(shift);
    if (finished) finished();
    _fadeTime = _lastFade;
    if (_lastFade > 0) co_await WaitForSeconds{_lastFade};
    // FadeRoutine loops without end, so it has to be stopped from here.
    StopRoutine(_fadeRoutine);
}

Routine RunesCircleController::BlinkRoutine(int shift) {
    const int colours = static_cast<int>(_colors.size());
    int blink = 0;
    if (_blinkWaitTime > 0) co_await WaitForSeconds{_blinkWaitTime};
    while (true) {
        // A skip between two blinks lowers the count below the blinks already made: the next one is the
        // last, so the ring still ends on the shift's colour.
        const bool last = blink >= _blinks - 1;
        // The min keeps a random value of exactly 1 inside the palette: with 5 colours it would
        // give index 5.
        _colorIndex = last ? FinalColorIndex(colours, shift)
                           : std::min(static_cast<int>(lark::Random::Range01() * colours), colours - 1);
        for (int rune = 0; rune < static_cast<int>(_runes.size()); ++rune) PaintRune(rune, 1);
        if (auto haptics = Haptics()) {
            using services::HapticFeedbackType;
            haptics->DoFeedback(last         ? HapticFeedbackType::HeavyImpact
                                : blink == 0 ? HapticFeedbackType::LightImpact
                                : blink == 1 ? HapticFeedbackType::MediumImpact
                                             : HapticFeedbackType::RigidImpact);
        }
        // Tested after painting, so even a count of zero blinks once.
        if (++blink >= _blinks) break;
        if (_blinkWaitTime > 0)
            co_await WaitForSeconds{_blinkWaitTime};
        else
            co_await NextFrame{};
    }
}

Routine RunesCircleController::FadeRoutine() {
    while (true) {
        for (int rune = 0; rune < static_cast<int>(_runes.size()); ++rune) {
            Image* image = _runes[static_cast<std::size_t>(rune)].Get();
            if (!image) continue;
            if (_isCycling && rune == _runeIndex) {
                PaintRune(rune, 1);
                if (IsPlacement(rune))
                    if (auto haptics = Haptics()) services::HapticServiceExtensions::DoSelection(*haptics);
            } else {
                // The factor is the share of alpha kept: 50 at 1/60 s keeps about 0.83 per frame,
                // 55 about 0.92. A rune at alpha 0 stays dark until lit.
                PaintRune(rune, image->GetAlpha() * _fadeTime * Time::DeltaTime());
            }
        }
        co_await NextFrame{};
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::RunesCircleController, "RunesCircleController");
