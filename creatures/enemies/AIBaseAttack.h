#pragma once
// The parts an enemy is assembled from besides its body: attacks (each bound by name to an attack record
// of the enemy's designer descriptor), the selector that picks the attack of each cycle and the follow
// that chases a target. All of them find their owner as the IEnemy on their own object unless the
// template names one.

#include <functional>
#include <string>

#include "creatures/enemies/IEnemy.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/EnemySettings.h"

namespace wf::creatures {

class AIBaseComponent : public Component {
public:
    // The named owner while it exists, else the IEnemy on this object, looked up on each call.
    IEnemy* Attacker() const;
    void SetAttacker(Component* attacker) { _attacker.Reset(attacker); }
    // The owner's descriptor, taken on first use and kept.
    const settings::EnemyDescriptor* AttackerDescriptor();

protected:
    bool WantsFrameCallbacks() const override { return false; }

    Ref<Component> _attacker;
    const settings::EnemyDescriptor* _descriptor = nullptr;

public:
    WF_SERIALIZABLE(AIBaseComponent, WF_FIELD(_attacker))
};

class AIBaseAttack : public AIBaseComponent {
public:
    const std::string& Type() const { return _type; }
    void SetType(std::string type) { _type = std::move(type); }
    // The attack record of this attack's name in the owner's descriptor, taken on first use and kept;
    // null when the descriptor has none.
    const settings::EnemyAttackDescriptor* Descriptor();
    // The record's selection weight (0 without a record).
    float Chance();
    // Seconds of the whole attack animation at the speed it plays.
    virtual float FullAttackTime() const { return _animationFullTime; }
    void SetAnimationFullTime(float seconds) { _animationFullTime = seconds; }

    // One attack cycle lasting period seconds.
    virtual Routine AttackRoutine(float period) = 0;
    // Recomputes what the attack derives from its record; run whenever the component is enabled.
    virtual void SetParameters() {}
    // Chooses the target of the coming cycle.
    virtual void PrepareToAttack() = 0;

protected:
    void OnEnable() override { SetParameters(); }

    std::string _type = "Attack";
    float _animationFullTime = 1.0f;
    const settings::EnemyAttackDescriptor* _attackDescriptor = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(AIBaseAttack, AIBaseComponent, WF_FIELD(_type), WF_FIELD(_animationFullTime))
};

class AIBaseAttackSelector : public Component {
public:
    IEnemy* Attacker() const;
    void SetAttacker(Component* attacker) { _attacker.Reset(attacker); }
    const settings::EnemyDescriptor* AttackerDescriptor();

    // The attack of the current cycle; none between cycles.
    AIBaseAttack* Attack() const { return _attack.Get(); }
    void Clear() { _attack.Reset(nullptr); }
    // Keeps an attack still chosen, else chooses one.
    virtual void Select() = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }

    Ref<Component> _attacker;
    const settings::EnemyDescriptor* _descriptor = nullptr;
    Ref<AIBaseAttack> _attack;

public:
    WF_SERIALIZABLE(AIBaseAttackSelector, WF_FIELD(_attacker))
};

class AIBaseFollow : public AIBaseComponent {
public:
    // Chases the live position targetPosition gives until the target is reached.
    virtual Routine FollowRoutine(std::function<Vector3()> targetPosition) = 0;

    WF_SERIALIZABLE_BASES(AIBaseFollow, AIBaseComponent)
};

}  // namespace wf::creatures
