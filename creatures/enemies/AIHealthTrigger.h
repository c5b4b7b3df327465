#pragma once
// A sphere-like capsule that lists the fighters inside it, in the order they came in, leaving out those of
// its owner's side (same DamageSource Id). An enemy has two: what it sees and what it can reach.

#include <string_view>

#include "creatures/core/CharacterHealth.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::creatures {

class AIHealthTrigger : public scene::BehaviourTrigger<session::CharacterHealth> {
public:
    float Radius() const { return _trigger ? _trigger->Radius() : 0.0f; }
    // Radius r; the height becomes 2r, or with _keepHeight at least the height the capsule first had.
    void SetRadius(float radius);

    void SetParts(session::DamageSource* damageSource, CapsuleCollider* trigger, bool keepHeight = false) {
        _damageSource.Reset(damageSource);
        _trigger.Reset(trigger);
        _keepHeight = keepHeight;
    }
    CapsuleCollider* Trigger() const { return _trigger.Get(); }

protected:
    bool IsValid(session::CharacterHealth& health) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<session::DamageSource> _damageSource;
    Ref<CapsuleCollider> _trigger;
    bool _keepHeight = false;
    float _height = 0;

public:
    WF_SERIALIZABLE(AIHealthTrigger, WF_FIELD(_damageSource), WF_FIELD(_trigger), WF_FIELD(_keepHeight),
                    WF_FIELD(_height))
};

}  // namespace wf::creatures
