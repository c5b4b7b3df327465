/*
 * Keeps registered handlers in the order they were added and offers each press from the newest
 * down until one stops it. A flag marks the walk; while it is set, registration calls only fill
 * two queues, which are replayed through the same methods once it is cleared. Handlers are held as
 * plain pointers and are not deleted here.
 */
#include "ui/input/BackButtonController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/system/Log.h"

namespace wf::ui {

void BackButtonController::Add(IBackButtonHandler* handler) {
    if (!handler) return;
    // The queue is searched as well, so a handler added twice during one press is reported the
    // second time.
    bool registered = IndexOf(handler) >= 0 || std::find(_handlersToAdd.begin(), _handlersToAdd.end(),
                                                         handler) != _handlersToAdd.end();
    if (registered) {
        Debug::LogWarning(Format(AlreadyExistsWarning, handler->ToString()));
        return;
    }
    if (_inProgress) {
        _handlersToAdd.push_back(handler);
        return;
    }
    _entities.emplace_back(handler);
}

void BackButtonController::Remove(IBackButtonHandler* handler) {
    if (_inProgress) {
        _handlersToRemove.push_back(handler);
        return;
    }
    // The newest entry goes first; an unknown handler is ignored.
    int index = LastIndexOf(handler);
    if (index >= 0) _entities.erase(_entities.begin() + index);
}

int BackButtonController::IndexOf(const IBackButtonHandler* handler) const {
    for (std::size_t i = 0; i < _entities.size(); ++i) {
        if (_entities[i].Handler() == handler) return static_cast<int>(i);
    }
    return -1;
}

int BackButtonController::LastIndexOf(const IBackButtonHandler* handler) const {
    for (std::size_t i = _entities.size(); i-- > 0;) {
        if (_entities[i].Handler() == handler) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<IBackButtonPressedEventArgs> BackButtonController::CreatePressedEventArgs() {
    return std::make_unique<BackButtonPressedEventArgs>();
}

void BackButtonController::PropagateBackButtonPressed() {
    // A press handed out from inside a handler would see a half-walked stack; it is not nested.
    if (_inProgress) return;
    _inProgress = true;
    std::unique_ptr<IBackButtonPressedEventArgs> args = CreatePressedEventArgs();
    // The stack does not change during the walk: additions and removals are queued meanwhile.
    for (std::size_t i = _entities.size(); i-- > 0;) {
        // The reference stays valid during the callback because additions and removals do not
        // touch the vector until the walk ends.
        Entity& entity = _entities[i];
        // This entry took an earlier press, so the walk ends here without calling it or anything
        // older.
        if (entity.Status() == BackButtonPressedEventResult::Hold) break;
        try {
            entity.Handler()->OnBackButtonPressed(*args);
        } catch (...) {
            // The exception is logged and goes no further, so the flag below is still cleared;
            // left set, it would make later presses return at once.
            Debug::LogException(std::current_exception());
        }
        BackButtonPressedEventResult result = args->Result();
        if (result == BackButtonPressedEventResult::None || result == BackButtonPressedEventResult::Hold) {
            entity.SetStatus(BackButtonPressedEventResult::Hold);
            break;
        }
        if (result != BackButtonPressedEventResult::PassThrough) break;
    }
    // Cleared before the queues are replayed, or Add and Remove would only queue the same handlers
    // again.
    _inProgress = false;
    ProcessDefferedOperations();
}

void BackButtonController::ProcessDefferedOperations() {
    std::vector<IBackButtonHandler*> removals;
    removals.swap(_handlersToRemove);
    for (IBackButtonHandler* handler : removals) Remove(handler);
    std::vector<IBackButtonHandler*> additions;
    additions.swap(_handlersToAdd);
    // Goes through Add, so the check for duplicates runs again against the stack as it stands
    // after the removals.
    for (IBackButtonHandler* handler : additions) Add(handler);
}

}  // namespace wf::ui
