/*
 * Starts the wardrobe tutorial when the component is enabled with a tutorial due, or later when
 * the controller raises TutorialStarted. After a short delay a routine places the hint arrow,
 * queues a session action, or does both, depending on which tutorials are due. When the action is
 * executed it calls back into the trigger, which flies the camera, tells the controller that the
 * show-building tutorial is complete, and then completes the action.
 */
#include "equipment/wardrobe/WardrobeTutorialTrigger.h"

#include <memory>

#include "engine/scene/ComponentRegistration.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "missions/HintArrow.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"

namespace wf::equipment {

bool WardrobeTutorialTrigger::IsTutorialEnabled() const {
    return _wardrobeController && (_wardrobeController->IsOpenBuildingTutorialEnabled() ||
                                   _wardrobeController->IsShowBuildingTutorialAvailable());
}

void WardrobeTutorialTrigger::OnEnable() {
    if (!_wardrobeController) _wardrobeController = WardrobeController::FromGameManager();
    if (!_wardrobeController) return;
    if (IsTutorialEnabled()) {
        StartStartRoutine();
        return;
    }
    // Reached only when no tutorial was due on enable; the early return above skips both
    // connections.
    _connections.push_back(_wardrobeController->HomeOpened.Connect([this](WardrobeController&) {
        if (_hintArrow) _hintArrow->Destroy();
        _hintArrow.Reset(nullptr);
    }));
    _connections.push_back(
        _wardrobeController->TutorialStarted.Connect([this](WardrobeController&) { StartStartRoutine(); }));
}

void WardrobeTutorialTrigger::OnDisable() {
    StopRoutine(_startTutorialRoutine);
    StopRoutine(_tutorialRoutine);
    _connections.clear();
}

void WardrobeTutorialTrigger::StartStartRoutine() {
    _startTutorialRoutine = StartRoutine(TryStartTutorial());
}

Routine WardrobeTutorialTrigger::TryStartTutorial() {
    if (!IsTutorialEnabled()) co_return;
    co_await WaitForSeconds{kStartDelay};
    // Without a target the arrow hangs from this component's own transform. A target at (2, 0, 5)
    // with an offset of (0, 3, 0) puts it at (2, 3, 5).
    const Vector3 position = (_target ? _target->Position() : GetTransform().Position()) + _hintOffset;
    // Both conditions are read again here because either may have changed during the wait.
    if (_wardrobeController->IsOpenBuildingTutorialEnabled())
        _hintArrow.Reset(missions::HintArrow::Create(position, missions::HintArrowType::Purple));
    if (_wardrobeController->IsShowBuildingTutorialAvailable()) {
        if (session::GameSession* gameSession = session::GameSession::Instance())
            gameSession->AddAction(std::make_shared<WardrobeShowBuildingAction>(*this));
    }
}

void WardrobeTutorialTrigger::StartTutorial(std::function<void()> callback) {
    // A flight stopped here never reaches its callback.
    StopRoutine(_tutorialRoutine);
    _tutorialRoutine = StartRoutine(TutorialRoutine(std::move(callback)));
}

Routine WardrobeTutorialTrigger::TutorialRoutine(std::function<void()> callback) {
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) {
        RoutineHandle focus =
            camera->FocusTarget(_target ? _target.Get() : &GetTransform(), 0.0f, kFocusTime);
        auto running = [focus] { return focus.IsRunning(); };
        WaitWhile wait(running);
        co_await std::move(wait);
    }
    // Also reached when there is no camera: the tutorial then counts as shown at once, and the
    // callback still runs so that a waiting action can complete.
    if (_wardrobeController) _wardrobeController->CompleteShowBuildingTutorial();
    if (callback) callback();
}

WardrobeShowBuildingAction::WardrobeShowBuildingAction(WardrobeTutorialTrigger& trigger)
    : GameSessionAction(session::GameSessionActionType::WardrobeShowBuilding), _trigger(&trigger) {}

void WardrobeShowBuildingAction::Execute() {
    if (!_trigger) {
        // The level that held the building is gone: nothing to fly to.
        SetCompleted();
        return;
    }
    // Completion comes from the callback at the end of TutorialRoutine, not from Execute
    // returning, so the action lasts as long as the flight.
    _trigger->StartTutorial([this] { SetCompleted(); });
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::WardrobeTutorialTrigger, "WardrobeTutorialTrigger");
