#pragma once
// The hero's special spells. Each use takes one pooled AbilityAttack of its type from the
// AbilityAttackFactory, places it on the user, reads its numbers from the type's designer record scaled by
// the hero's live bonuses, does its work (projectiles, a damage zone or direct hits) and returns itself to
// the factory. Which kind serves which type is the templates' choice.

#include <memory>
#include <string>
#include <vector>

#include "creatures/combat/BaseDamageZone.h"
#include "creatures/combat/SimpleCharacterHealthTrigger.h"
#include "creatures/core/DamageSource.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/resources/FakeResource.h"
#include "session/hud/IAbilityAttackSpawner.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SectionEnums.h"

namespace wf::storage {
class EquipmentItem;
}

namespace wf::creatures {

class BaseProjectile;
using settings::AbilityAttackType;

class AbilityAttack : public scene::TypedFactoryProduct<AbilityAttackType> {
public:
    // A product of the type from the factory, given to the attacker, then initialised; none, with an
    // error logged, without a factory or a template of the type.
    static AbilityAttack* Create(AbilityAttackType type, session::DamageSource* attacker);

    // Places the ability on the user, fights for the user's side and lists itself among its abilities.
    void SetAttacker(session::DamageSource* attacker);
    // Reads the type's record and the use's debuff; every kind calls this first.
    virtual void Initialize(AbilityAttackType type);
    // Forgets the user (once off its list) and returns to the factory.
    void Destroy() override;

    // The numbers of one use: the record's, scaled by the hero's live bonuses.
    float GetDamage() const;
    float GetTime() const;
    float GetRadius() const;
    int GetCount() const;
    const settings::DebufDescriptor* GetDebuf() const { return _debuf ? &*_debuf : nullptr; }

    session::DamageSource* DamageSource() const { return _damageSource.Get(); }
    session::DamageSource* Attacker() const { return _attacker.Get(); }
    // The weapon equipped when the ability was initialised, or null.
    const storage::EquipmentItem* Item() const { return _item.get(); }

    // Designer data for objects built in code.
    void SetDamageSource(session::DamageSource* source) { _damageSource.Reset(source); }

protected:
    Routine KeepRotationRoutine();

    bool _selfDestroy = false;
    float _selfDestroyDelay = 0;
    bool _child = false;
    Ref<session::DamageSource> _damageSource;
    bool _keepRotation = false;
    bool _rotationToNearestTarget = false;
    RoutineHandle _keepRotationRoutine;
    const settings::AbilityAttackDescriptor* _descriptor = nullptr;
    std::optional<settings::DebufDescriptor> _debuf;
    Ref<session::DamageSource> _attacker;
    // The weapon the user had equipped when the ability was used (none when the save has none).
    std::shared_ptr<storage::EquipmentItem> _item;

public:
    using ProductBase = scene::TypedFactoryProduct<AbilityAttackType>;
    WF_SERIALIZABLE_DERIVED(AbilityAttack, ProductBase, WF_FIELD(_selfDestroy), WF_FIELD(_selfDestroyDelay),
                            WF_FIELD(_child), WF_FIELD(_damageSource), WF_FIELD(_keepRotation),
                            WF_FIELD(_rotationToNearestTarget))
};

// The level's abilities: the HUD's ability button fires through it.
class AbilityAttackFactory
    : public scene::TypedFactory<AbilityAttackFactory, AbilityAttack, AbilityAttackType>,
      public session::IAbilityAttackSpawner {
public:
    bool SpawnAbilityAttack(AbilityAttackType type, session::DamageSource* attacker) override {
        return AbilityAttack::Create(type, attacker) != nullptr;
    }
    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = scene::TypedFactory<AbilityAttackFactory, AbilityAttack, AbilityAttackType>;
    WF_SERIALIZABLE_BASES(AbilityAttackFactory, FactoryType)
};

// One projectile along a fixed direction.
class BulletAbilityAttack : public AbilityAttack {
public:
    void Initialize(AbilityAttackType type) override;

private:
    settings::ProjectileDescriptor _projectileDescriptor;
    std::string _targetMask;
    float _height = 1;
    Vector3 _offset;
    Vector3 _direction = Vector3::forward;

public:
    WF_SERIALIZABLE_DERIVED(BulletAbilityAttack, AbilityAttack, WF_FIELD(_projectileDescriptor),
                            WF_FIELD(_targetMask), WF_FIELD(_height), WF_FIELD(_offset), WF_FIELD(_direction))
};

// A fan of projectiles spread evenly over an angle in front of the ability.
class BulletFanAbilityAttack : public AbilityAttack {
public:
    // The turns about the up axis, in degrees, of count shots over angle degrees: both edges included, one
    // shot straight ahead.
    static std::vector<float> FanAngles(int count, float angle);

    void Initialize(AbilityAttackType type) override;
    void SetFan(settings::ProjectileDescriptor descriptor, std::string targetMask, float angle) {
        _projectileDescriptor = descriptor;
        _targetMask = std::move(targetMask);
        _angle = angle;
    }

private:
    settings::ProjectileDescriptor _projectileDescriptor;
    std::string _targetMask;
    float _height = 1;
    float _angle = 60;
    Ref<scene::Vfx> _vfx;

public:
    WF_SERIALIZABLE_DERIVED(BulletFanAbilityAttack, AbilityAttack, WF_FIELD(_projectileDescriptor),
                            WF_FIELD(_targetMask), WF_FIELD(_height), WF_FIELD(_angle), WF_FIELD(_vfx))
};

// Projectiles falling one after another on the points of a disc over the ability time.
class BulletRainAbilityAttack : public AbilityAttack {
public:
    // The sunflower pattern of count points on a disc of the radius: the outer ones on the rim.
    static std::vector<Vector3> RainPoints(int count, float radius);

    void Initialize(AbilityAttackType type) override;
    void SetRain(settings::ProjectileDescriptor descriptor, std::string targetMask) {
        _projectileDescriptor = descriptor;
        _targetMask = std::move(targetMask);
    }

private:
    Routine RainRoutine();

    settings::ProjectileDescriptor _projectileDescriptor;
    std::string _targetMask;
    Vector3 _sourcePosition = Vector3(0, 20, 0);
    Ref<scene::Vfx> _vfx;
    float _vfxDefaultRadius = 1;
    bool _downscaleOnDeactivate = false;
    float _vfxHideDelay = 2;

public:
    WF_SERIALIZABLE_DERIVED(BulletRainAbilityAttack, AbilityAttack, WF_FIELD(_projectileDescriptor),
                            WF_FIELD(_targetMask), WF_FIELD(_sourcePosition), WF_FIELD(_vfx),
                            WF_FIELD(_vfxDefaultRadius), WF_FIELD(_downscaleOnDeactivate),
                            WF_FIELD(_vfxHideDelay))
};

enum class BulletZoneAttackType : std::int32_t { Bullets = 0, MultitargetBullet = 1, DirectAttack = 2 };
WF_ENUM_NAMES(BulletZoneAttackType, Bullets, MultitargetBullet, DirectAttack)

// Hits the fighters inside its trigger: a shot each, one multi-target shot, or direct hits in turn.
class BulletZoneAbilityAttack : public AbilityAttack {
public:
    static constexpr int kMaxMultitargets = 15;
    // The targets of a multi-target shot: min(count, 15) entries, the fighters repeated in order.
    static std::vector<session::CharacterHealth*> MultitargetList(
        const std::vector<session::CharacterHealth*>& fighters, int count);

    void Initialize(AbilityAttackType type) override;
    void SetZone(SimpleCharacterHealthTrigger* trigger, settings::ProjectileDescriptor descriptor,
                 BulletZoneAttackType attackType) {
        _trigger.Reset(trigger);
        _projectileDescriptor = descriptor;
        _attackType = attackType;
    }

private:
    Routine ZoneRoutine();
    BaseProjectile* Shoot(session::CharacterHealth& fighter, float damage);

    Ref<SimpleCharacterHealthTrigger> _trigger;
    settings::ProjectileDescriptor _projectileDescriptor;
    float _height = 1;
    BulletZoneAttackType _attackType = BulletZoneAttackType::Bullets;
    scene::CustomVfxType _directAttackIntervalVfx = scene::CustomVfxType::None;
    float _directAttackInterval = 0.2f;
    Ref<scene::Vfx> _vfx;

public:
    WF_SERIALIZABLE_DERIVED(BulletZoneAbilityAttack, AbilityAttack, WF_FIELD(_trigger),
                            WF_FIELD(_projectileDescriptor), WF_FIELD(_height), WF_FIELD(_attackType),
                            WF_FIELD(_directAttackIntervalVfx), WF_FIELD(_directAttackInterval),
                            WF_FIELD(_vfx))
};

// A damage zone switched on for the ability time.
class DamageZoneAbilityAttack : public AbilityAttack {
public:
    void Initialize(AbilityAttackType type) override;
    void SetDamageZone(BaseDamageZone* zone, float additionalTime) {
        _damageZone.Reset(zone);
        _additionalTime = additionalTime;
    }

private:
    Routine DamageZoneRoutine();

    Ref<BaseDamageZone> _damageZone;
    float _additionalTime = 0;

public:
    WF_SERIALIZABLE_DERIVED(DamageZoneAbilityAttack, AbilityAttack, WF_FIELD(_damageZone),
                            WF_FIELD(_additionalTime))
};

// Direct hits one after another on the fighters inside its trigger, going round them.
class SequenceAbilityAttack : public AbilityAttack {
public:
    void Initialize(AbilityAttackType type) override;
    void SetTrigger(SimpleCharacterHealthTrigger* trigger) { _trigger.Reset(trigger); }

private:
    Routine SequenceRoutine();

    Ref<SimpleCharacterHealthTrigger> _trigger;
    scene::CustomVfxType _attackVfx = scene::CustomVfxType::None;
    float _attackInterval = 0.2f;

public:
    WF_SERIALIZABLE_DERIVED(SequenceAbilityAttack, AbilityAttack, WF_FIELD(_trigger), WF_FIELD(_attackVfx),
                            WF_FIELD(_attackInterval))
};

// An effect that plays for its lifetime whenever it is enabled.
class AbilityAttackVfx : public Component {
public:
    scene::Vfx* Effect() const { return _vfx.Get(); }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine PlayRoutine();

    Ref<scene::Vfx> _vfx;
    float _lifetime = 3;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE(AbilityAttackVfx, WF_FIELD(_vfx), WF_FIELD(_lifetime))
};

// A pick-up that adds its value to the ability's charge.
class AbilityChargeResource : public scene::FakeResource {
public:
    static AbilityChargeResource* Create(float value, Vector3 position);
    void Initialize(float value) { _value = value; }
    float Value() const { return _value; }

protected:
    void OnCollected(Transform* target) override;

private:
    float _value = 0;

public:
    WF_SERIALIZABLE_DERIVED(AbilityChargeResource, scene::FakeResource, WF_FIELD(_value))
};

}  // namespace wf::creatures

extern template class wf::scene::FactoryBase<wf::creatures::AbilityAttackFactory,
                                             wf::creatures::AbilityAttackFactory::Product>;
extern template class wf::scene::TypedFactory<wf::creatures::AbilityAttackFactory,
                                              wf::creatures::AbilityAttackFactory::Product,
                                              wf::creatures::AbilityAttackFactory::Key>;
