#pragma once
// A tentacle of the kraken fight: it rises at a point, blinks its warning faster and faster and slams
// down. A hero caught under it takes the designer's tentacle damage and falls; a slam that misses leaves
// the tentacle down and hittable for up to 5 s, and killing it drops the kraken's head into reach.
// Pooled products of the single-template KrakenTentacleFactory.

#include <string>

#include "creatures/core/CharacterHealth.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf {
class Animator;
}  // namespace wf
namespace wf::session {
class DamageSource;
}

namespace wf::creatures {

class KrakenHead;

// Where a slam lands: lists the healths of the side its mask names.
class KrakenTentacleTrigger : public scene::BehaviourTrigger<session::CharacterHealth> {
public:
    void SetEnemyMask(std::string mask) { _enemyMask = std::move(mask); }

protected:
    bool IsValid(session::CharacterHealth& health) override { return health.Id() == _enemyMask; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _enemyMask = "Player";

public:
    WF_SERIALIZABLE(KrakenTentacleTrigger, WF_FIELD(_enemyMask))
};

class KrakenTentacle : public scene::FactoryProduct {
public:
    static constexpr const char* AttackID = "Attack";
    static constexpr const char* AttackBackID = "AttackBack";
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kWarningSeconds = 1.0f;
    static constexpr float kHitWindowSeconds = 5.0f;
    static constexpr float kRetreatSeconds = 2.0f;

    // A tentacle from the scene's factory at the pose; none, logged, without a factory.
    static KrakenTentacle* Create(const Transform& pose);

    void Initialize(const Transform& pose);
    // The rise, warning, slam, hit window and retreat; WasKilled then says whether the hero killed it.
    Routine Attack(Ref<KrakenHead> krakenHead);

    bool WasKilled = false;

    session::CharacterHealth* Health() const { return _health.Get(); }
    KrakenTentacleTrigger* SlamTrigger() const { return _trigger.Get(); }
    // The warning plane's alpha while it blinks.
    float WarningAlpha() const { return _warningAlpha; }
    bool WarningShown() const;
    bool Hittable() const;

    // For tentacles set up in code; designers set the fields.
    void Setup(Animator* animator, session::CharacterHealth* health, KrakenTentacleTrigger* trigger,
               SpriteRenderer* warningPlane, session::DamageSource* attacker) {
        _animator.Reset(animator);
        _health.Reset(health);
        _trigger.Reset(trigger);
        _warningPlane.Reset(warningPlane);
        _attacker.Reset(attacker);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ShowWarning(bool shown);
    void ShowHealth(bool shown);
    void Trigger(const char* name);
    void Slam();

    Ref<Animator> _animator;
    Ref<session::CharacterHealth> _health;
    Ref<KrakenTentacleTrigger> _trigger;
    Ref<SpriteRenderer> _warningPlane;
    scene::CustomVfxType _hitVfx = scene::CustomVfxType::None;
    // The slam's attacker: a source on the tentacle itself, alive while the tentacle exists. The tentacle's
    // health object is hidden during the slam, and a hidden health counts as a dead attacker, whose blows
    // the hero's health ignores.
    Ref<session::DamageSource> _attacker;
    float _warningAlpha = 0;

public:
    WF_SERIALIZABLE(KrakenTentacle, WF_FIELD(_animator), WF_FIELD(_health), WF_FIELD(_trigger),
                    WF_FIELD(_warningPlane), WF_FIELD(_hitVfx, ser::EnumAsName()), WF_FIELD(_attacker))
};

class KrakenTentacleFactory : public scene::Factory<KrakenTentacleFactory, KrakenTentacle> {
public:
    using FactoryType = scene::Factory<KrakenTentacleFactory, KrakenTentacle>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(KrakenTentacleFactory, FactoryType)
};

}  // namespace wf::creatures

extern template class wf::scene::FactoryBase<wf::creatures::KrakenTentacleFactory,
                                             wf::creatures::KrakenTentacleFactory::Product>;
