#pragma once
// Birds: flying game animals without navigation. A bird perches on a bird point, hops to another free
// point every 3 to 6 seconds, flies off at once when it sees a threat or is hit, and when killed drops
// what it is hunted for. A hunting place keeps a number of them alive on the level's bird points.

#include <deque>

#include "creatures/animals/AIAnimal.h"
#include "creatures/animals/AnimalPoints.h"
#include "creatures/core/AIEntity.h"
#include "engine/animation/Animator.h"
#include "scene/factories/TypedFactory.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

enum class BirdType : std::int32_t { Default = 0 };
WF_ENUM_NAMES(BirdType, Default)

class Bird : public session::AIEntity<Bird, BirdType> {
    using Entity = session::AIEntity<Bird, BirdType>;

public:
    static constexpr float kHealth = 75.0f;
    static constexpr const char* kDropPlacement = "bird";

    // A bird of the type from the bird factory, perched on the point; none (logged) without a factory or
    // template.
    static Bird* Create(BirdType type, BirdPoint& point);

    // Perches on the point, starts the behaviour afresh and restores the bird's health.
    void Initialize(BirdPoint& point);
    // Where attackers aim: half a unit beyond the bird, on the side away from the source.
    Vector3 GetTargetPoint(const Transform& source) override;
    bool HasVisibleEnemies() const;
    BirdPoint* CurrentPoint() const { return _currentPoint.Get(); }
    std::size_t QueuedThreats() const { return _threats.size(); }
    // Starts a flight to another free point beside the behaviour.
    void FlyToNextPoint();

protected:
    void OnDisable() override;
    void OnAttacked(session::DamageSource* attacker) override;
    void OnKilled(session::DamageSource* killer, bool respawnAtNearest) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool CanIdle() const { return !HasVisibleEnemies() && _threats.empty(); }
    Routine BehaviourRoutine();
    Routine Idle();
    Routine FlyToNextPointRoutine();
    void SetCurrentPoint(BirdPoint* point);
    void SetAnimatorTrigger(const char* name);

    settings::ResourceType _resourceType = settings::ResourceType::None;
    Ref<Animator> _animator;
    Ref<AIAnimalThreatTrigger> _warningTrigger;
    float _speed = 1.0f;
    Ref<BirdPoint> _currentPoint;
    RoutineHandle _behaviourRoutine;
    std::deque<Ref<session::DamageSource>> _threats;

public:
    WF_SERIALIZABLE_DERIVED(Bird, Entity, WF_MEMBER("_resourceType", _resourceType), WF_FIELD(_animator),
                            WF_FIELD(_warningTrigger), WF_FIELD(_speed))
};

class BirdFactory : public scene::TypedFactory<BirdFactory, Bird, BirdType> {
public:
    using FactoryType = scene::TypedFactory<BirdFactory, Bird, BirdType>;
    WF_SERIALIZABLE_BASES(BirdFactory, FactoryType)
};

}  // namespace wf::creatures
