#include "ui/scheduler/CanvasElementShowingAction.h"

#include <typeinfo>

#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::ui {

CanvasElementShowingAction::CanvasElementShowingAction(int order, CanvasGroup* element, float duration,
                                                       float delay)
    : ElementActionBase(order), _element(element), _duration(duration), _delay(delay) {}

void CanvasElementShowingAction::Execute() {
    // A canvas group gone with its button shows nothing, but the action still takes its time, so that
    // the buttons behind it keep their rhythm.
    if (CanvasGroup* group = _element.Get())
        UIAnimationExtensions::ShowCanvasGroup(*group, _delay, kFadeTime, true, false);
    ElementsActionScheduler* scheduler = ActionScheduler();
    auto self = std::static_pointer_cast<CanvasElementShowingAction>(shared_from_this());
    // Without a scheduler to wait on, the action completes at once rather than holding the queue.
    if (!scheduler ||
        !scheduler->StartRoutine(CompleteAfter(std::move(self), _delay + _duration)).IsRunning())
        SetCompleted();
}

Routine CanvasElementShowingAction::CompleteAfter(std::shared_ptr<CanvasElementShowingAction> self,
                                                  float seconds) {
    co_await WaitForSeconds{seconds};
    self->SetCompleted();
}

bool CanvasElementShowingAction::Equals(const ElementActionBase& other) const {
    if (typeid(other) != typeid(*this)) return false;
    return static_cast<const CanvasElementShowingAction&>(other)._element.Get() == _element.Get();
}

}  // namespace wf::ui
