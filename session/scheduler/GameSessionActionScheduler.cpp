#include "session/scheduler/GameSessionActionScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::session {

namespace {

bool SchedulerEnabled() {
    // Without loaded settings the scheduler keeps its designed default: on.
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings == nullptr || settings->GameSessionSheluderEnabled();
}

}  // namespace

GameSessionActionScheduler::~GameSessionActionScheduler() = default;

void GameSessionActionScheduler::AddAction(ActionPtr action) {
    if (!action) return;
    if (!SchedulerEnabled()) {
        // Switched off: no queue, no phases, completion is not awaited.
        TryExecute(*action);
        return;
    }

    std::vector<ActionPtr>& list = action->BeforeGameplayStarts() && !_gameStarted
                                       ? _beforeGameplayStartsActions
                                       : _afterGameplayStartsActions;
    // The action being shown stays in its list until it completes, so it counts as a duplicate too.
    if (!action->AllowMultipleAction() && IsQueued(action->Type())) return;

    InsertByPriority(list, std::move(action));
    if (!_exequteActionsRoutine.IsRunning()) _exequteActionsRoutine = StartRoutine(ExequteActionsRoutine());
}

bool GameSessionActionScheduler::IsQueued(GameSessionActionType type) const {
    auto sameType = [type](const ActionPtr& queued) { return queued->Type() == type; };
    return std::any_of(_beforeGameplayStartsActions.begin(), _beforeGameplayStartsActions.end(), sameType) ||
           std::any_of(_afterGameplayStartsActions.begin(), _afterGameplayStartsActions.end(), sameType);
}

void GameSessionActionScheduler::InsertByPriority(std::vector<ActionPtr>& list, ActionPtr action) {
    // Right after the last entry of at least the same priority: higher priorities go ahead (also ahead
    // of the one being shown, which is removed by identity), equal ones keep their arrival order.
    auto position = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->Priority() >= action->Priority()) position = it + 1;
    list.insert(position, std::move(action));
}

bool GameSessionActionScheduler::TryExecute(GameSessionAction& action) {
    try {
        action.Execute();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return false;
}

Routine GameSessionActionScheduler::ExequteActionsRoutine() {
    // Each wait tests its condition once per frame, the first time on the frame after the routine
    // started: nothing runs inside AddAction, so an action that queues another from Execute or from its
    // completion finds this routine running and only queues (a second routine would show both again).
    do {
        co_await NextFrame{};
    } while (!_levelLoaded);
    co_await WorkThrough(_beforeGameplayStartsActions);
    while (!_gameStarted) co_await NextFrame{};
    co_await WorkThrough(_afterGameplayStartsActions);
    _exequteActionsRoutine = {};
}

Routine GameSessionActionScheduler::WorkThrough(std::vector<ActionPtr>& list) {
    while (!list.empty()) {
        ActionPtr action = list.front();
        _currentAction = action;
        // An action that throws would never complete; it is logged and dropped so that the queue goes
        // on rather than staying blocked for the rest of the session.
        // Completion is tested once per frame from the next one on, so even an action that completed
        // inside Execute keeps the queue for one frame.
        if (TryExecute(*action)) {
            do {
                co_await NextFrame{};
            } while (!action->IsCompleted());
        }
        auto it = std::find(list.begin(), list.end(), action);
        if (it != list.end()) list.erase(it);
        _currentAction.reset();
    }
}

std::string GameSessionActionScheduler::BuildActionsLog() const {
    std::string text;
    auto appendList = [&text](const char* title, const std::vector<ActionPtr>& list) {
        if (list.empty()) return;
        text += title;
        text += '\n';
        for (std::size_t i = 0; i < list.size(); ++i)
            text += std::to_string(i) + ": " + ser::NameOrNumber(list[i]->Type()) + '\n';
    };
    appendList(kBeforeGameplayTitle, _beforeGameplayStartsActions);
    appendList(kAfterGameplayTitle, _afterGameplayStartsActions);
    text += std::string(kCurrentLabel) + ": " +
            (_currentAction ? ser::NameOrNumber(_currentAction->Type()) : kEmptyCurrent);
    return text;
}

void GameSessionActionScheduler::LogActions() const {
    Debug::Log(BuildActionsLog());
}

void GameSessionActionScheduler::OnDestroy() {
    // The level goes with its queue: nothing is carried to the next one.
    StopAllRoutines();
    _exequteActionsRoutine = {};
    _currentAction.reset();
    _beforeGameplayStartsActions.clear();
    _afterGameplayStartsActions.clear();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::GameSessionActionScheduler, "GameSessionActionScheduler");
