/*
 * Plays a list of timed steps as if a person were using the device. Start hooks Deliver into the
 * engine's input phase; each run lets go of keys that are due, moves a running drag, runs the
 * steps whose time has come and then flushes the input queue. Touches go through the event system,
 * keys and gamepad through InputSystem, and the remaining steps act directly on UI components, the
 * application or the purchase dialog. The stick and the tapping or dragging finger are separate
 * pointers, so a tap may happen while the stick is held. The first failing step ends the play.
 */
#include "engine/input/PlayDevice.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/events/EventSystem.h"

namespace wf {

PlayDevice::PlayDevice(PlayFile play) : _play(std::move(play)) {}

PlayDevice::~PlayDevice() {
    // The hook captures this, so it must not outlive the object.
    Stop();
}

void PlayDevice::Start() {
    // A second Start replaces the hook instead of delivering twice per phase. The position in the
    // play is kept, so starting after a Stop goes on with the next step.
    Stop();
    _hook = Engine::AddPhaseHook(EnginePhase::Input, [this] { Deliver(); });
}

void PlayDevice::Stop() {
    if (_hook) Engine::RemovePhaseHook(_hook);
    _hook = 0;
}

bool PlayDevice::Finished() const {
    // A key still held or a finger still dragging keeps the play going after its last step. A
    // failed step is not passed by _next, so a failed play does not become finished and callers
    // must ask for failure as well.
    return _next >= _play.steps.size() && _releases.empty() && !_drag;
}

void PlayDevice::MoveDrag(double now) {
    if (!_drag) return;
    // A drag that starts at 2.0 s and takes 0.5 s is half way at 2.25 s. The upper limit makes a
    // late frame end exactly on the target instead of beyond it.
    const double t = std::clamp((now - _drag->start) / _drag->seconds, 0.0, 1.0);
    const Vector2 point = _drag->from + (_drag->to - _drag->from) * static_cast<float>(t);
    EventSystem::InjectPointerMove(point, kTapPointer);
    if (t < 1.0) return;
    // The finger goes up in the same phase in which it reaches the target, after the move there.
    EventSystem::InjectPointerUp(_drag->to, kTapPointer);
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the dragging finger goes up",
                      Time::RealtimeSinceStartup()));
    _drag.reset();
}

// Returns false in every case, so that Run can log, store the error and stop the play in one
// return statement.
bool PlayDevice::Fail(const PlayStep& step, const std::string& what) {
    _error = "play " + step.Describe() + ": " + what;
    Debug::LogError(_error);
    return false;
}

void PlayDevice::Deliver() {
    if (Failed()) return;
    // The small margin absorbs rounding: a clock reading of 0.9999999999999999 still runs a step
    // due at 1.0 instead of leaving it for the next frame.
    const double now = Time::RealtimeSinceStartup() + 1e-9;
    bool queued = false;
    // Keys held by earlier steps go up first, in the order they are due.
    std::stable_sort(_releases.begin(), _releases.end(),
                     [](const PendingRelease& a, const PendingRelease& b) { return a.at < b.at; });
    while (!_releases.empty() && _releases.front().at <= now) {
        // Queued ahead of this frame's steps, so a key let go and pressed again in one frame goes
        // up before it goes down.
        InputSystem::Release(_releases.front().path);
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: \"{1}\" let go",
                          Time::RealtimeSinceStartup(), _releases.front().path));
        _releases.erase(_releases.begin());
        queued = true;
    }
    // A dragging finger moves before the frame's steps (a step may start the next drag).
    MoveDrag(now);
    // A loop, because one long frame may cover several steps. Steps run strictly in list order, so
    // one that is not due yet holds back those behind it.
    while (_next < _play.steps.size() && _play.steps[_next].at <= now) {
        const PlayStep& step = _play.steps[_next];
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}", Time::RealtimeSinceStartup(),
                          step.Describe()));
        // A failure leaves _next on the failing step and skips the flush below.
        if (!Run(step)) return;
        ++_next;
        queued = true;
    }
    // What went to the input system arrives in this same input phase.
    if (queued) InputSystem::DeliverQueued();
}

// Performs one step at once and returns false only through Fail. Most cases check their target
// before they send input, so that a failure leaves no half-done touch behind.
bool PlayDevice::Run(const PlayStep& step) {
    switch (step.kind) {
        case PlayStep::Kind::Stick: {
            // Only the first stick step looks up the area and puts the finger down; while it stays
            // down, later steps just move it and their area name is not looked at.
            if (!_stickDown) {
                const std::string& area = step.name.empty() ? _play.stickArea : step.name;
                GameObject* object = PointerInjection::FindLive(area);
                if (!object)
                    return Fail(step, "no live object is named " + QuotedName(area) + " (the stick's area)");
                if (!PointerInjection::ScreenCenterOf(*object, _stickCentre))
                    return Fail(step, "the object " + QuotedName(area) + " has no rectangle on the screen");
                if (!EventSystem::InjectPointerDown(_stickCentre, kStickPointer))
                    return Fail(step, "no event system takes input");
                // Set only once the touch was accepted, so a later release does not lift a finger
                // that is not there.
                _stickDown = true;
            }
            // Measured from the centre stored at touch-down: with centre (200, 150), radius 100
            // and vector (0.5, -1) the finger goes to (250, 50).
            Vector2 to{_stickCentre.x + step.vector.x * _play.stickRadius,
                       _stickCentre.y + step.vector.y * _play.stickRadius};
            EventSystem::InjectPointerMove(to, kStickPointer);
            return true;
        }
        case PlayStep::Kind::Release: {
            if (!_stickDown) return true;  // nothing holds the stick: a release changes nothing
            _stickDown = false;
            const PointerEventData* data =
                EventSystem::Current() ? EventSystem::Current()->PointerData(kStickPointer) : nullptr;
            // The finger lifts where the event system last saw it, or at the centre when there is
            // no data for the pointer.
            Vector2 at = data ? data->position : _stickCentre;
            EventSystem::InjectPointerUp(at, kStickPointer);
            return true;
        }
        case PlayStep::Kind::Tap: {
            GameObject* object = PointerInjection::FindLive(step.name);
            if (!object) return Fail(step, "no live object is named " + QuotedName(step.name));
            Vector2 point;
            if (!PointerInjection::ScreenCenterOf(*object, point))
                return Fail(step, "the object " + QuotedName(step.name) + " has no rectangle on the screen");
            // A finger presses whatever is on top there: say so when that is not the named object (the
            // application splash, a popup over it), since the step then presses something else.
            const std::vector<RaycastResult> hits = EventSystem::RaycastAll(point);
            GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
            // A hit on a descendant counts as the object itself, as with a label lying on its
            // button. Otherwise there is only a warning, and the click below is still sent.
            if (!top || (top != object && !top->GetTransform().IsChildOf(&object->GetTransform())))
                Debug::LogWarning(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the tap on {1} {2}",
                                         Time::RealtimeSinceStartup(), QuotedName(step.name),
                                         top ? "lands on \"" + top->Name() + "\", which covers it"
                                             : std::string("lands on nothing that takes a touch")));
            if (!EventSystem::InjectClick(point, kTapPointer))
                return Fail(step, "no event system takes input");
            return true;
        }
        case PlayStep::Kind::Back:
            InputSystem::PressKey(Key::Escape);
            return true;
        case PlayStep::Kind::Key: {
            std::string path = "<Keyboard>/" + step.name;
            if (step.hold > 0) {
                InputSystem::PressDown(path);
                // The release is timed from the planned start, not from this frame: a step at 2.0
                // s held for 0.5 s is due at 2.5 s. Releases were handled earlier in this phase,
                // so even a very short hold lasts until the next delivery.
                _releases.push_back({step.at + step.hold, path});
            } else {
                InputSystem::PressControl(path);
            }
            return true;
        }
        case PlayStep::Kind::Gamepad:
            if (PlayStep::IsGamepadButton(step.name))
                InputSystem::PressControl("<Gamepad>/" + step.name);
            else
                InputSystem::MoveStick("<Gamepad>/" + step.name, step.vector);
            return true;
        case PlayStep::Kind::Away:
            // As on a phone: the game hears it go to the background, the clock runs on while it is away
            // (the frames do not), and it hears it come back.
            Application::SimulatePause(true);
            // Must stand between the two pause calls, so that the game finds the later time when
            // it comes back.
            DeviceClock::Advance(step.away);
            Application::SimulatePause(false);
            return true;
        case PlayStep::Kind::Drag: {
            const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
            // Both ends are checked before any finger moves, so a drag refused here leaves an
            // earlier one running. A point exactly on the right or upper limit passes.
            for (Vector2 point : {step.vector, step.to})
                if (point.x > screen.x || point.y > screen.y)
                    return Fail(step, Format(CultureInfo::Invariant(),
                                             "({0:0.###}, {1:0.###}) is off the {2} x {3} screen", point.x,
                                             point.y, screen.x, screen.y));
            // A finger still dragging from an earlier step lifts first.
            if (_drag) {
                EventSystem::InjectPointerUp(_drag->to, kTapPointer);
                _drag.reset();
            }
            if (!EventSystem::InjectPointerDown(step.vector, kTapPointer))
                return Fail(step, "no event system takes the finger");
            // Counted from the step's planned time, so a frame that comes late catches up. The
            // first move follows in the next phase, because MoveDrag has already run in this one.
            _drag = ActiveDrag{step.vector, step.to, step.at, step.hold};
            return true;
        }
        case PlayStep::Kind::Type: {
            GameObject* object = PointerInjection::FindLive(step.name);
            if (!object) return Fail(step, "no live object is named " + QuotedName(step.name));
            InputField* field = object->GetComponentInChildren<InputField>();
            if (!field) return Fail(step, "the object " + QuotedName(step.name) + " has no text input field");
            if (!field->IsActive() || !field->IsInteractable())
                return Fail(step, "the text input field of " + QuotedName(step.name) + " cannot be used");
            field->ActivateInputField();
            // The typed text replaces what the field held instead of being added to it.
            field->ClearText();
            field->InsertText(step.text);
            field->DeactivateInputField();
            return true;
        }
        case PlayStep::Kind::Pick: {
            GameObject* object = PointerInjection::FindLive(step.name);
            if (!object) return Fail(step, "no live object is named " + QuotedName(step.name));
            Dropdown* dropdown = object->GetComponentInChildren<Dropdown>();
            if (!dropdown) return Fail(step, "the object " + QuotedName(step.name) + " has no dropdown");
            // The index counts from 0: with 3 options, 2 is the last one accepted.
            if (step.index >= dropdown->OptionCount())
                return Fail(step, "the dropdown of " + QuotedName(step.name) + " has " +
                                      std::to_string(dropdown->OptionCount()) + " options");
            dropdown->Show();
            // A list that is still missing after Show means the dropdown did not open, so there is
            // nothing to pick from.
            if (!dropdown->List())
                return Fail(step, "the dropdown of " + QuotedName(step.name) + " cannot be used");
            dropdown->Pick(step.index);
            return true;
        }
        case PlayStep::Kind::Network:
            Application::SetInternetReachability(step.reachable
                                                     ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : NetworkReachability::NotReachable);
            return true;
        case PlayStep::Kind::Purchase: {
            // This text is reported when no dialog is set; otherwise Answer is given the string to
            // put its own reason in.
            std::string error = "the game has no store to answer";
            if (!_purchaseDialog || !_purchaseDialog->Answer(step.name, &error))
                return Fail(step, "the purchase dialog cannot be answered: " + error);
            return true;
        }
    }
    return true;
}

}  // namespace wf
