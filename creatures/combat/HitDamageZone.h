#pragma once
// A zone that hits once: everything inside when it switches on (the earliest entrants first, at most
// _maxTargetCount of them), and, while on with _damageOnEnter, each fighter that comes in. With _angle
// below 180 only fighters strictly inside that half-width cone in front of the attacker (of the zone
// itself when it has none) are hit.

#include <climits>
#include <string_view>
#include <vector>

#include "creatures/combat/BaseDamageZone.h"
#include "scene/effects/CustomVfxType.h"

namespace wf::creatures {

class HitDamageZone : public BaseDamageZone {
public:
    float Damage() const override { return _damage; }
    void SetDamage(float value) override { _damage = value; }
    // Switching on an active zone does nothing; the active state outlives a disable.
    void Activate(bool value) override;
    bool IsActive() const { return _active; }
    // One hit on the target, when the cone allows it.
    void ApplyDamage(session::CharacterHealth& target);

    // Designer data for zones built in code.
    void SetAngle(float degrees) { _angle = degrees; }
    void SetMaxTargetCount(int count) { _maxTargetCount = count; }
    void SetDamageOnEnter(bool value) { _damageOnEnter = value; }
    void SetHitVfx(scene::CustomVfxType type) { _hitVfx = type; }

protected:
    void OnBeginInteraction(session::CharacterHealth& health) override;

private:
    void DamageAll();
    bool InsideCone(const session::CharacterHealth& target) const;

    float _damage = 10;
    bool _active = false;
    bool _playFeedback = false;
    bool _damageOnEnter = true;
    float _angle = 180;
    int _maxTargetCount = INT_MAX;
    scene::CustomVfxType _hitVfx = scene::CustomVfxType::None;
    std::vector<Ref<session::CharacterHealth>> _targets;

public:
    WF_SERIALIZABLE_DERIVED(HitDamageZone, BaseDamageZone, WF_FIELD(_damage), WF_FIELD(_active),
                            WF_FIELD(_playFeedback), WF_FIELD(_damageOnEnter), WF_FIELD(_angle),
                            WF_FIELD(_maxTargetCount), WF_FIELD(_hitVfx))
};

}  // namespace wf::creatures
