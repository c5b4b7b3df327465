#pragma once
// The HUD's queue of element actions: buttons pop in one after another, lowest order first, each after
// the previous one reported completion. Nothing runs until SetIsExecuteActionsEnabled (the session calls
// it once it has queued its first buttons); from then on an action added to an idle queue starts at once.
//
// The queue stays sorted by order, equal orders in arrival order. The action being executed stays queued
// until it completes, so an equal action added meanwhile is dropped as well.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "ui/scheduler/ElementActionBase.h"

namespace wf::ui {

class ElementsActionScheduler : public Component {
public:
    using ActionPtr = std::shared_ptr<ElementActionBase>;

    // Raised as each action starts, just before its Execute (for watchers).
    Event<ElementActionBase&> ActionStarted;

    // Queues the action unless an equal one is queued or running. A null action is ignored.
    void AddAction(ActionPtr action);
    // Allows execution from now on; there is no way to forbid it again.
    void SetIsExecuteActionsEnabled();
    bool IsExecuteActionsEnabled() const { return _isExecuteActionsEnabled; }

    // The queued actions, the running one first (for watchers and tests).
    const std::vector<ActionPtr>& Actions() const { return _elementActions; }
    ElementActionBase* CurrentAction() const { return _currentAction.get(); }

protected:
    // Routines stop with the object: a queue left waiting resumes when the object is on again.
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void EnsureRunning();
    Routine ExecuteActions();

    std::vector<ActionPtr> _elementActions;
    RoutineHandle _executeActionsRoutine;
    ActionPtr _currentAction;
    bool _isExecuteActionsEnabled = false;

public:
    WF_SERIALIZABLE(ElementsActionScheduler)
};

}  // namespace wf::ui
