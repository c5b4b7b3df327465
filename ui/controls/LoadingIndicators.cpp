/*
 * Switches a button between its normal and loading looks, loops the jumping dots and keeps an
 * overlay up for a minimum time. The button state and the dots are driven by enabling and
 * disabling their components, so showing or hiding the object is enough to start or stop them. The
 * overlay is driven by calls instead: Activate notes the time, and Deactivate works out what is
 * left of the minimum and passes it to a separate task that hides the object.
 */
#include "ui/controls/LoadingIndicators.h"

#include <exception>

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

// Empty references are skipped. The normal objects are set last, so an object in both lists ends
// up as the normal list wants it.
void LoadingButtonState::SetState(bool isLoading) {
    if (NimboButton* button = _button.Get()) button->SetInteractable(!isLoading);
    for (const Ref<GameObject>& object : _loadingState)
        if (object) object->SetActive(isLoading);
    for (const Ref<GameObject>& object : _normalState)
        if (object) object->SetActive(!isLoading);
}

void LoadingButtonState::SetParts(NimboButton* button, std::vector<GameObject*> loadingState,
                                  std::vector<GameObject*> normalState) {
    _button.Reset(button);
    _loadingState.assign(loadingState.begin(), loadingState.end());
    _normalState.assign(normalState.begin(), normalState.end());
}

void LoadingDots::SetDots(std::vector<Image*> dots) {
    _dots.assign(dots.begin(), dots.end());
}

void LoadingDots::Awake() {
    _basePositions.clear();
    // An empty dot still gets a placeholder, which keeps positions and dots at matching indices
    // for Play.
    for (const Ref<Image>& dot : _dots)
        _basePositions.push_back(dot ? dot->GetTransform().LocalPosition() : Vector3());
}

void LoadingDots::Play() {
    const float t = _settings.Time();
    const float d = _settings.Delay();
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        Image* dot = _dots[i].Get();
        if (!dot) continue;
        Transform& moved = dot->GetTransform();
        // Dots beyond the recorded count, set after Awake, start from where they stand.
        if (i < _basePositions.size()) moved.SetLocalPosition(_basePositions[i]);
        moved.SetLocalScale(Vector3(1, 1, 1));
        const float step = d * static_cast<float>(i + 1);
        // With the default delay 0.1 and time 1, the three first dots start at 0.1 / 1.1 = 0.09,
        // 0.2 / 1.2 = 0.17 and 0.3 / 1.3 = 0.23 s. The start stays below 1 s however many dots
        // there are.
        const float at = step / (step + t);
        Sequence sequence = Tweening::CreateSequence();
        // The jump is inserted at its own time and overlaps this interval instead of following it.
        // By default the first dot's cycle lasts 0.09 + 1 = 1.09 s, and the pause sets the length
        // only when it is longer.
        sequence.AppendInterval(_settings.Pause());
        sequence.Insert(at, DOLocalMoveY(moved, _settings.JumpHeight(), t).SetEase(_settings.JumpCurve()));
        sequence.Insert(at, DOScaleX(moved, 1 + _settings.ScaleShift(), t).SetEase(_settings.ScaleCurve()));
        sequence.Insert(at, DOScaleY(moved, 1 - _settings.ScaleShift(), t).SetEase(_settings.ScaleCurve()));
        // The loop has no end of its own. The id shared by the dots lets OnDisable stop them with
        // one call.
        sequence.SetLoops(-1).SetId(TweenIdValue());
    }
}

void LoadingDots::OnDisable() {
    Tweening::Kill(TweenIdValue(), true);
}

void OverlayLoadingController::Activate() {
    _startedIn = static_cast<float>(Time::RealtimeSinceStartup());
    GetGameObject().SetActive(true);
}

namespace {

// Runs apart from the component (a task, not a routine, so hiding the object does not stop it); the
// object may be gone by the time the wait ends.
Task<void> HideAfter(Ref<GameObject> overlay, int waitMilliseconds, std::function<void()> callback) {
    if (waitMilliseconds > 0) co_await Delay(waitMilliseconds);
    if (GameObject* object = overlay.Get()) object->SetActive(false);
    if (!callback) co_return;
    // Deactivate does not keep the task, so nobody would receive an exception from the callback;
    // it is logged here.
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("OverlayLoadingController: the deactivation callback failed\n") +
                        e.what());
    }
}

}  // namespace

void OverlayLoadingController::Deactivate(std::function<void()> callback) {
    const double elapsedSeconds = Time::RealtimeSinceStartup() - static_cast<double>(_startedIn);
    const int elapsed = static_cast<int>(elapsedSeconds * 1000.0);
    // Works in milliseconds: 500 elapsed of 2000 leaves 1500, while 2500 elapsed gives 0, never a
    // negative wait.
    const int wait = elapsed < _minimumTime ? _minimumTime - elapsed : 0;
    HideAfter(Ref<GameObject>(&GetGameObject()), wait, std::move(callback));
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::LoadingButtonState, "LoadingButtonState");
WF_COMPONENT(wf::ui::LoadingDots, "LoadingDots");
WF_COMPONENT(wf::ui::OverlayLoadingController, "OverlayLoadingController");
