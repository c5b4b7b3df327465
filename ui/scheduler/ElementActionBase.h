#pragma once
// One step of the HUD's element queue (ElementsActionScheduler): a button popping in, a pass button
// waiting for its season. An action is used once: queued, executed, and done when it calls SetCompleted.
// An action that never completes holds every action behind it; there is no time-out.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::ui {

class ElementsActionScheduler;

class ElementActionBase : public std::enable_shared_from_this<ElementActionBase> {
public:
    explicit ElementActionBase(int order) : _order(order) {}
    virtual ~ElementActionBase();
    ElementActionBase(const ElementActionBase&) = delete;
    ElementActionBase& operator=(const ElementActionBase&) = delete;

    // Raised with the action once it completes.
    Event<ElementActionBase*> Completed;

    // Lower orders run first.
    int Order() const { return _order; }
    // The scheduler that runs it; set when the action is queued.
    ElementsActionScheduler* ActionScheduler() const;
    void SetActionScheduler(ElementsActionScheduler* scheduler);

    // Starts the action; it must call SetCompleted later (or at once).
    virtual void Execute() = 0;
    bool IsCompleted() const { return _isCompleted; }

    // Whether the queue already holds the same work: by default only the same action object.
    virtual bool Equals(const ElementActionBase& other) const { return this == &other; }

protected:
    void SetCompleted();

private:
    int _order;
    bool _isCompleted = false;
    Ref<ElementsActionScheduler> _actionScheduler;
};

}  // namespace wf::ui
