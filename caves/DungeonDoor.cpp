/*
 * Carries a step on a floor plate through to a moving door. A trigger presses a plate, the plate
 * or a set of plates raises StateChanged, a controller hands the pressed state to the door, and
 * the door switches its navigation obstacle and tells its view. The views animate through
 * routines, and a new order stops the routine still running before it starts its own. Plates, sets
 * and controllers connect in Awake and disconnect in OnDestroy, so the trigger or buttons they
 * listen to have to be set before they wake.
 */
#include "caves/DungeonDoor.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/camera/GameplayCamera.h"

namespace wf::caves {

namespace {

void PlayFeedback(const scene::FeedbacksLibrary::Feedback* (scene::FeedbacksLibrary::*which)() const) {
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        if (const auto* feedback = (library->*which)()) feedback->Play();
}

// Eases the mesh towards the point within the time, from where the mesh is each frame: a reversal mid-way
// goes on from there without a jump. It ends on the frame after the time is up.
Routine EaseTowards(Ref<Transform> mesh, Ref<Transform> to, float time, bool local) {
    // The growing share t is taken of the distance still left. With a time of 1 s and frames of
    // 0.25 s, t runs 0.25, 0.5, 0.75, 1 and 75%, 37.5%, 9.4% and then nothing of the way remains.
    float t = 0;
    while (t < 1) {
        // The floor keeps a time of 0 from dividing by zero; such a move arrives on the first
        // frame that has any duration.
        t += Time::DeltaTime() / std::max(time, 1e-4f);
        if (!to || !mesh) co_return;
        if (local)
            mesh->SetLocalPosition(Vector3::Lerp(mesh->LocalPosition(), to->LocalPosition(), t));
        else
            mesh->SetPosition(Vector3::Lerp(mesh->Position(), to->Position(), t));
        co_await NextFrame{};
    }
}

}  // namespace

// ---- buttons ----

void DungeonButtonBase::SetPressed(bool value) {
    if (_pressed == value) return;
    _pressed = value;
    StateChanged.Invoke();
}

void DungeonButton::Awake() {
    Press(false);
    if (_trigger) _triggered = _trigger->Triggered.Connect([this](bool entered) { Press(entered); });
}

void DungeonButton::OnDestroy() {
    _triggered.Disconnect();
}

void DungeonButton::Press(bool pressed) {
    const bool down = Pressed();
    // A press counts on a plate that is up, a release on a plate that is down and does not hold. A
    // hold plate thus ignores the release, and a repeated press has no second sound.
    const bool acts = (!down && pressed) || (down && !_hold && !pressed);
    if (!acts) return;
    SetPressed(pressed);
    if (_view) _view->Press(pressed);
    PlayFeedback(&scene::FeedbacksLibrary::DoorButton);
}

void DungeonButtonSet::SetButtons(std::vector<DungeonButton*> buttons) {
    _buttons.clear();
    for (DungeonButton* button : buttons) _buttons.emplace_back(button);
}

void DungeonButtonSet::Awake() {
    for (const Ref<DungeonButton>& button : _buttons)
        if (button) _connections.push_back(button->StateChanged.Connect([this] { UpdateState(); }));
}

void DungeonButtonSet::OnDestroy() {
    for (EventConnection& connection : _connections) connection.Disconnect();
    _connections.clear();
}

void DungeonButtonSet::UpdateState() {
    // An empty reference counts as not pressed and keeps the whole set unpressed.
    SetPressed(std::all_of(_buttons.begin(), _buttons.end(),
                           [](const Ref<DungeonButton>& button) { return button && button->Pressed(); }));
}

void PressDungeonButtonView::Press(bool pressed) {
    Press(pressed ? _pressed.Get() : _notPressed.Get());
}

void PressDungeonButtonView::Press(Transform* to) {
    if (!to || !_mesh) return;
    if (_move.IsRunning()) StopRoutine(_move);
    _move = StartRoutine(Move(Ref<Transform>(to)));
}

Routine PressDungeonButtonView::Move(Ref<Transform> to) {
    return EaseTowards(_mesh, to, _time, false);
}

// ---- doors ----

void DungeonDoor::Awake() {
    // A door starts out reading shut, so a template that wants it shut causes no switch and no
    // call to the view.
    Open(_opened);
}

void DungeonDoor::Open(bool opened) {
    if (opened == _isOpened) return;
    if (!opened || !_focusCameraOnOpen) {
        Switch(opened);
        return;
    }
    if (_focusing) return;
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!camera) {
        Switch(true);
        return;
    }
    // Set before the call because the camera may call back at once; set afterwards, it would stay
    // true and block later openings.
    _focusing = true;
    // The door may be destroyed during the flight, so the callback holds a reference it can test.
    Ref<DungeonDoor> self(this);
    camera->FocusTarget(&GetTransform(), 0, kFocusTime, [self] {
        if (!self) return;
        self->_focusing = false;
        self->Switch(true);
    });
}

void DungeonDoor::Switch(bool opened) {
    if (_obstacle) _obstacle->SetEnabled(!opened);
    _isOpened = opened;
    if (_view) _view->Open(opened);
}

void DungeonDoorButtonController::Awake() {
    if (_button) _changed = _button->StateChanged.Connect([this] { OnButtonStateChanged(); });
}

void DungeonDoorButtonController::OnDestroy() {
    _changed.Disconnect();
}

void DungeonDoorButtonController::OnButtonStateChanged() {
    if (_door && _button) _door->Open(_button->Pressed());
}

void ShiftDungeonDoorView::Open(bool opened) {
    // The argument is a Transform pointer, which picks the other overload and not this one again.
    Open(opened ? _opened.Get() : _closed.Get());
}

void ShiftDungeonDoorView::Open(Transform* to) {
    if (!to || !_mesh) return;
    if (_move.IsRunning()) StopRoutine(_move);
    _move = StartRoutine(Move(Ref<Transform>(to)));
}

Routine ShiftDungeonDoorView::Move(Ref<Transform> to) {
    PlayFeedback(&scene::FeedbacksLibrary::DoorOpen);
    // Works in local positions, so the leaf and both points need the same parent space.
    co_await EaseTowards(_mesh, to, _time, true);
}

void VfxDungeonDoorView::Open(bool opened) {
    if (opened)
        StopVfx();
    else
        StartVfx();
}

void VfxDungeonDoorView::StartVfx() {
    // A hide still waiting would switch off the curtain that is about to play.
    if (_stop.IsRunning()) StopRoutine(_stop);
    if (!_vfx) return;
    _vfx->gameObject()->SetActive(true);
    _vfx->Play();
}

void VfxDungeonDoorView::StopVfx() {
    if (_stop.IsRunning()) StopRoutine(_stop);
    _stop = StartRoutine(HideRoutine());
}

Routine VfxDungeonDoorView::HideRoutine() {
    if (_vfx) _vfx->Stop();
    co_await WaitForSeconds{kHideDelay};
    if (_vfx) _vfx->gameObject()->SetActive(false);
}

}  // namespace wf::caves

// The views' abstract bases are absent here, since no object of them can be created.
WF_COMPONENT(wf::caves::PlayerTrigger, "PlayerTrigger");
WF_COMPONENT(wf::caves::DungeonButton, "DungeonButton");
WF_COMPONENT(wf::caves::DungeonButtonSet, "DungeonButtonSet");
WF_COMPONENT(wf::caves::PressDungeonButtonView, "PressDungeonButtonView");
WF_COMPONENT(wf::caves::DungeonDoor, "DungeonDoor");
WF_COMPONENT(wf::caves::DungeonDoorButtonController, "DungeonDoorButtonController");
WF_COMPONENT(wf::caves::ShiftDungeonDoorView, "ShiftDungeonDoorView");
WF_COMPONENT(wf::caves::VfxDungeonDoorView, "VfxDungeonDoorView");
