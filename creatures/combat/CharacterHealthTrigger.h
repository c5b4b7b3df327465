#pragma once
// A range of fighters in two parts: CharacterHealthTrigger is the capsule that reports the fighters coming
// in and going out, CharacterHealthTriggerTarget is the component it reports to, which decides whom it
// takes (the sides its enemy mask names) and keeps the list of fighters in range.
//
// Masks are plain texts matched by substring: a fighter matches when the mask contains its Id anywhere.

#include <string>
#include <vector>

#include "creatures/core/CharacterHealth.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTargetedTrigger.h"
#include "scene/triggers/BehaviourTriggerTarget.h"

namespace wf::creatures {

// A range capsule's radius: radius r and height 2r, or with keepHeight at least the height the capsule had
// at the first call (remembered in height while it is 0).
void SetCapsuleRadius(CapsuleCollider& capsule, float radius, bool keepHeight, float& height);

class CharacterHealthTriggerTarget : public scene::BehaviourTriggerTarget<session::CharacterHealth> {
public:
    // The fighters in range that still exist, in the order they came in.
    std::vector<session::CharacterHealth*> Targets() const;
    // Those of Targets visible from this component, reduced to the lowest priority value (ties kept).
    std::vector<session::CharacterHealth*> TargetsToAttack() const;

    const std::string& EnemyMask() const { return _enemyMask; }
    void SetEnemyMask(std::string mask) { _enemyMask = std::move(mask); }

    bool IsValidTarget(session::CharacterHealth& health) override;
    // A fighter not yet listed is appended, then OnTargetAdded.
    void OnBeginInteraction(session::CharacterHealth& health) override;
    // A listed fighter is removed; NoTargets when the list became empty.
    void OnEndInteraction(session::CharacterHealth& health) override;
    // The same for each of the fighters (compared by address only: some may be gone), NoTargets once.
    void ForgetTargets(const std::vector<session::CharacterHealth*>& fighters);

protected:
    // Both start from an empty list.
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnTargetAdded(session::CharacterHealth& /*health*/) {}
    virtual void NoTargets() {}

private:
    std::string _enemyMask;
    std::vector<Ref<session::CharacterHealth>> _targets;

public:
    WF_SERIALIZABLE(CharacterHealthTriggerTarget, WF_FIELD(_enemyMask))
};

class CharacterHealthTrigger
    : public scene::BehaviourTargetedTrigger<session::CharacterHealth, CharacterHealthTriggerTarget> {
public:
    using TriggerBase =
        scene::BehaviourTargetedTrigger<session::CharacterHealth, CharacterHealthTriggerTarget>;

    float Radius() const { return _trigger ? _trigger->Radius() : 0.0f; }
    // The capsule's radius; its height 2 x radius, or with _keepHeight at least the height it had at the
    // first call.
    virtual void SetRadius(float radius);

    void SetTrigger(CapsuleCollider* trigger, bool keepHeight = false) {
        _trigger.Reset(trigger);
        _keepHeight = keepHeight;
    }

protected:
    // The fighters listed leave the target's range with the volume: an inactive range holds no one.
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CapsuleCollider> _trigger;
    bool _keepHeight = false;
    float _height = 0;

public:
    WF_SERIALIZABLE_DERIVED(CharacterHealthTrigger, TriggerBase, WF_FIELD(_trigger), WF_FIELD(_keepHeight),
                            WF_FIELD(_height))
};

}  // namespace wf::creatures
