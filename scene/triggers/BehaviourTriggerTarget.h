#pragma once
// The deciding side of a two-sided trigger: a component that a BehaviourTargetedTrigger names and
// forwards its filter and hooks to. It raises Disabled with itself in its disable step.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::scene {

template <class T>
class BehaviourTriggerTarget : public Component, public virtual ITriggerTarget {
public:
    Event<ITriggerTarget&>& Disabled() override { return _disabled; }

    // Called by the targeted triggers that name this component.
    virtual bool IsValidTarget(T& behaviour) = 0;
    virtual void OnBeginInteraction(T& behaviour) = 0;
    virtual void OnEndInteraction(T& behaviour) = 0;

protected:
    BehaviourTriggerTarget() = default;

    void OnEnable() override {}
    void OnDisable() override {
        if (_disabled.HasHandlers()) _disabled.Invoke(*this);
    }

private:
    Event<ITriggerTarget&> _disabled;
};

}  // namespace wf::scene
