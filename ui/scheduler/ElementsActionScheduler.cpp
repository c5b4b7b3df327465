/*
 * One coroutine works through the queue: it executes the front action, waits until that reports
 * completion, removes it and takes the next. AddAction keeps the list sorted and starts the
 * coroutine when none is running, and OnEnable does so for actions left over. _currentAction is a
 * member so that it survives a stopped coroutine.
 */
#include "ui/scheduler/ElementsActionScheduler.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::ui {

void ElementsActionScheduler::AddAction(ActionPtr action) {
    if (!action) return;
    for (const ActionPtr& queued : _elementActions)
        if (queued == action || queued->Equals(*action)) return;
    action->SetActionScheduler(this);
    // After the last action whose order is not greater: equal orders keep their arrival order.
    auto place = std::find_if(_elementActions.rbegin(), _elementActions.rend(),
                              [&](const ActionPtr& queued) { return queued->Order() <= action->Order(); });
    // base() is the place just after the match, or the beginning when there is none: order 2 put
    // into 1, 3, 3 lands after the 1.
    _elementActions.insert(place.base(), std::move(action));
    EnsureRunning();
}

void ElementsActionScheduler::SetIsExecuteActionsEnabled() {
    _isExecuteActionsEnabled = true;
}

void ElementsActionScheduler::OnEnable() {
    if (!_elementActions.empty()) EnsureRunning();
}

void ElementsActionScheduler::EnsureRunning() {
    if (_executeActionsRoutine.IsRunning()) return;
    if (!GetGameObject().ActiveInHierarchy()) return;  // resumes in OnEnable
    _executeActionsRoutine = StartRoutine(ExecuteActions());
}

Routine ElementsActionScheduler::ExecuteActions() {
    if (!_isExecuteActionsEnabled) co_await WaitUntil([this] { return _isExecuteActionsEnabled; });
    while (!_elementActions.empty()) {
        ActionPtr action = _elementActions.front();
        // A queue stopped with its object resumes waiting for the action it had started, not again.
        if (_currentAction != action) {
            _currentAction = action;
            ActionStarted.Invoke(*action);
            action->Execute();
        }
        if (!action->IsCompleted()) {
            WaitUntil wait([action] { return action->IsCompleted(); });
            co_await std::move(wait);
        }
        // An action of lower order may have been put in front during the wait, so this one is
        // looked up instead of taken off the front.
        auto found = std::find(_elementActions.begin(), _elementActions.end(), action);
        if (found != _elementActions.end()) _elementActions.erase(found);
        _currentAction.reset();
    }
    _executeActionsRoutine = {};
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ElementsActionScheduler, "ElementsActionScheduler");
