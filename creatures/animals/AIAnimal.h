#pragma once
// Animals: AI characters keyed by their kind. The wild one wanders around where it stands, flees one
// flight per hit and zig-zags away from threats it can see, and when killed drops what it is hunted for.
// The threat trigger is the volume in which an animal sees its threats.

#include <deque>
#include <functional>
#include <string>

#include "creatures/animals/AnimalThreat.h"
#include "creatures/combat/PlayerAttackTrigger.h"
#include "creatures/core/AICharacter.h"
#include "engine/physics/SphereCollider.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

class AIAnimalThreatTrigger : public scene::BehaviourTrigger<AIAnimalThreat> {
public:
    const std::string& EquipmentToUse() const { return _equipmentToUse; }
    bool HasThreat() const { return !Targets.empty(); }
    // The radius of the sphere and of the ring on the ground, each when there is one.
    void SetRadius(float radius);
    // Shows or hides the ring's object.
    void ShowTriggerBound(bool show);
    void EnableTarget(bool enable);

    void Setup(SphereCollider* trigger, GameObject* objectToEnable, bool startHunt, std::string equipment) {
        _trigger.Reset(trigger);
        _objectToEnable.Reset(objectToEnable);
        _startHunt = startHunt;
        _equipmentToUse = std::move(equipment);
    }

    // The trigger's hooks, public so that a caller without physics can report contacts.
    void OnBeginInteraction(AIAnimalThreat& threat) override;
    void OnEndInteraction(AIAnimalThreat& threat) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<SphereCollider> _trigger;
    Ref<TriggerBound> _triggerBound;
    Ref<GameObject> _objectToEnable;
    bool _startHunt = false;
    std::string _equipmentToUse;

public:
    WF_SERIALIZABLE(AIAnimalThreatTrigger, WF_FIELD(_trigger), WF_FIELD(_triggerBound),
                    WF_FIELD(_objectToEnable), WF_FIELD(_startHunt), WF_FIELD(_equipmentToUse))
};

// The base of every animal, wild and farm, so that one factory and one Killed event serve both.
class AIBaseAnimal : public session::AICharacter<AIBaseAnimal, settings::AIAnimalType> {
public:
    WF_SERIALIZABLE_BASES(AIBaseAnimal, session::AICharacter<AIBaseAnimal, settings::AIAnimalType>)
};

class AIAnimal : public AIBaseAnimal {
public:
    static constexpr const char* kHuntPlacement = "animal_hunt";
    static constexpr float kFlightDistance = 3.0f;
    static constexpr float kStuckPeriod = 0.5f;
    static constexpr float kStuckDistance = 0.1f;
    static constexpr float kNudgeDistance = 5.0f;
    static constexpr float kFleeTail = 1.0f;

    // A wild animal of the type from the animal factory, placed as a spawned character; none (logged)
    // without a factory or a wild animal template of the type.
    static AIAnimal* Create(settings::AIAnimalType type, Vector3 position, Quaternion rotation);

    // The designer record of the animal's kind, looked up on first read (none without one).
    const settings::AnimalDescriptor* Descriptor();
    bool HasVisibleEnemies() const;
    std::size_t QueuedThreats() const { return _threats.size(); }
    settings::ResourceType ResourceForHunt() const { return _resourceForHunt; }

    // The zig-zag side at a time since the level loaded: +1 while sin(t x pi / 5) >= 0, else -1.
    static float ZigZagSide(double secondsSinceLevelLoad);
    // The unit vector from the threat to the animal; zero when closer than 1e-5.
    static Vector3 DirectionFrom(Vector3 threat, Vector3 animal);
    // A stuck animal's sideways move: the direction to its last destination turned 90 degrees about the
    // vertical, to the right or the left, kNudgeDistance long.
    static Vector3 Nudge(Vector3 towardsDestination, bool right);

    // What a killed game animal yields: the hunt tool's live value (truncated) of the type at the position
    // with the placement, and the base-resource feedback; nothing for the type None.
    static void DropHunt(settings::ResourceType type, Vector3 position, const char* placement);

    // One frame's turn of a fleeing animal: towards away-from-the-threat plus the zig-zag side, a quarter
    // turn a second at most.
    static void FleeTurn(Transform& transform, Vector3 threat);
    // The flight from seen threats of wild and farm animals: face straight away from the first threat,
    // zig-zag away while one is seen, then one more second straight on; `step` moves one frame forward.
    static Routine FleeFromThreats(Transform& transform, Ref<AIAnimalThreatTrigger> trigger,
                                   std::function<void()> step);

    void Initialize(Vector3 position, Quaternion rotation, bool spawned) override;

    void Setup(AIAnimalThreatTrigger* trigger, settings::ResourceType resourceForHunt) {
        _warningTrigger.Reset(trigger);
        _resourceForHunt = resourceForHunt;
    }

protected:
    void OnAttacked(session::DamageSource* attacker) override;
    void OnKilled(session::DamageSource* killer, bool respawnAtNearest) override;
    Routine BehaviourRoutine() override;

private:
    bool CanIdle() const { return !HasVisibleEnemies() && _threats.empty(); }
    Routine Idle();
    Routine RunAway();
    Routine RunAwayFromThreat();
    Routine StuckCheck();
    void MoveForward(float speed);

    Ref<AIAnimalThreatTrigger> _warningTrigger;
    settings::ResourceType _resourceForHunt = settings::ResourceType::None;
    const settings::AnimalDescriptor* _descriptor = nullptr;
    std::deque<Ref<session::DamageSource>> _threats;

public:
    WF_SERIALIZABLE_DERIVED(AIAnimal, AIBaseAnimal, WF_FIELD(_warningTrigger),
                            WF_MEMBER("_resourceForHunt", _resourceForHunt))
};

}  // namespace wf::creatures
