#pragma once
// A trigger volume that leaves its filter and hooks to a separate target component (_target, set by the
// designer), and is itself a trigger target: its disable step raises Disabled, so that volumes tracking
// it drop it. Without a target it ignores every body, with one logged error per enable.

#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/system/Log.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/BehaviourTriggerTarget.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::scene {

template <class Behaviour, class Target>
class BehaviourTargetedTrigger : public BehaviourTrigger<Behaviour>, public virtual ITriggerTarget {
    static_assert(std::is_base_of_v<BehaviourTriggerTarget<Behaviour>, Target>,
                  "the target derives from BehaviourTriggerTarget of the same behaviour");

public:
    Event<ITriggerTarget&>& Disabled() override { return _disabled; }

    Target* GetTarget() const { return _target.Get(); }
    void SetTarget(Target* target) { _target.Reset(target); }

protected:
    BehaviourTargetedTrigger() = default;

    void OnEnable() override {
        BehaviourTrigger<Behaviour>::OnEnable();
        _missingTargetLogged = false;
    }
    void OnDisable() override {
        BehaviourTrigger<Behaviour>::OnDisable();
        if (_disabled.HasHandlers()) _disabled.Invoke(*this);
    }

    bool IsValid(Behaviour& behaviour) override {
        auto* target = Decider();
        if (!target) {
            if (!_missingTargetLogged)
                Debug::LogError("Trigger '" + this->gameObject()->Name() +
                                "' has no target set; bodies entering it are ignored.");
            _missingTargetLogged = true;
            return false;
        }
        return target->IsValidTarget(behaviour);
    }
    void OnBeginInteraction(Behaviour& behaviour) override {
        if (auto* target = Decider()) target->OnBeginInteraction(behaviour);
    }
    void OnEndInteraction(Behaviour& behaviour) override {
        if (auto* target = Decider()) target->OnEndInteraction(behaviour);
    }

private:
    BehaviourTriggerTarget<Behaviour>* Decider() const { return _target.Get(); }

    Ref<Target> _target;
    Event<ITriggerTarget&> _disabled;
    bool _missingTargetLogged = false;  // once per enable

public:
    WF_SERIALIZABLE(BehaviourTargetedTrigger, WF_FIELD(_target))
};

}  // namespace wf::scene
