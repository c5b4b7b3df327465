#pragma once
// A trigger volume that hurts the fighters inside it, for the attacks of enemies, bosses, abilities,
// projectiles and traps. A zone never hurts its attacker's own side (fighters whose Id equals the
// attacker's); without an attacker it hurts everybody. Every hit goes through CharacterHealth::TakeDamage.

#include <optional>

#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::creatures {

class BaseDamageZone : public scene::BehaviourTrigger<session::CharacterHealth> {
public:
    session::DamageSource* Attacker() const { return _attacker.Get(); }
    void SetAttacker(session::DamageSource* attacker) { _attacker.Reset(attacker); }
    // The debuff every hit leaves; none by default.
    const settings::DebufDescriptor* Debuf() const { return _debuf ? &*_debuf : nullptr; }
    void SetDebuf(const settings::DebufDescriptor* debuf) {
        _debuf = debuf ? std::optional<settings::DebufDescriptor>(*debuf) : std::nullopt;
    }

    virtual float Damage() const = 0;
    virtual void SetDamage(float value) = 0;
    // Switches the zone on or off; the effect plays or stops (and shrinks when asked to).
    virtual void Activate(bool value);
    // The sphere's radius, and the effect scaled to show it.
    void SetRadius(float value);

    // Designer data for zones built in code.
    void SetSphereCollider(SphereCollider* sphere) { _sphereCollider.Reset(sphere); }
    void SetVfx(scene::Vfx* vfx) { _vfx.Reset(vfx); }
    void SetVfxDefaultRadius(float radius) { _vfxDefaultRadius = radius; }
    void SetActivateOnEnable(bool value) { _activateOnEnble = value; }
    void SetDownscaleOnDeactivate(bool value) { _downscaleOnDeactivate = value; }
    bool IsShrinking() const { return _downscaleRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    bool IsValid(session::CharacterHealth& health) override;

private:
    Routine DownscaleRoutine();

    Ref<session::DamageSource> _attacker;
    bool _activateOnEnble = false;
    Ref<SphereCollider> _sphereCollider;
    Ref<scene::Vfx> _vfx;
    float _vfxDefaultRadius = 1;
    bool _downscaleOnDeactivate = false;
    RoutineHandle _downscaleRoutine;
    std::optional<settings::DebufDescriptor> _debuf;

public:
    WF_SERIALIZABLE(BaseDamageZone, WF_FIELD(_attacker), WF_FIELD(_activateOnEnble),
                    WF_FIELD(_sphereCollider), WF_FIELD(_vfx), WF_FIELD(_vfxDefaultRadius),
                    WF_FIELD(_downscaleOnDeactivate))
};

}  // namespace wf::creatures
