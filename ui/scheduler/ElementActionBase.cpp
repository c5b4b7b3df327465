/*
 * Completing sets the flag before raising Completed, so a subscriber that asks IsCompleted already
 * gets true; the scheduler is held through a Ref.
 */
#include "ui/scheduler/ElementActionBase.h"

#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::ui {

ElementActionBase::~ElementActionBase() = default;

ElementsActionScheduler* ElementActionBase::ActionScheduler() const {
    return _actionScheduler.Get();
}

void ElementActionBase::SetActionScheduler(ElementsActionScheduler* scheduler) {
    _actionScheduler.Reset(scheduler);
}

void ElementActionBase::SetCompleted() {
    _isCompleted = true;
    Completed.Invoke(this);
}

}  // namespace wf::ui
