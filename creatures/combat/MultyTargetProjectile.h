#pragma once
// A chain shot: it hits its targets one after the other, re-aiming from where it is at the next one after
// each hit; the last hit (or any obstacle) ends it, and so does its life time. Later hits carry the same
// damage but count as not critical.

#include <string_view>
#include <vector>

#include "creatures/combat/Projectile.h"

namespace wf::creatures {

class MultyTargetProjectile : public Projectile {
public:
    void Initialize(const ProjectileDescriptor& descriptor, session::DamageSource* attacker,
                    session::CharacterHealth* target, const std::string& targetMask, Vector3 targetPosition,
                    Vector3 position, Vector3 direction, float damage, bool critical,
                    const DebufDescriptor* debuf) override;
    void HitAndDestroy(session::CharacterHealth* target, bool force) override;
    // Replaces the chain's targets (called right after creation).
    void SetTargets(const std::vector<session::CharacterHealth*>& targets);
    std::size_t TargetCount() const { return _targets.size(); }

private:
    std::vector<Ref<session::CharacterHealth>> _targets;
    ProjectileDescriptor _descriptor;

public:
    WF_SERIALIZABLE_DERIVED(MultyTargetProjectile, Projectile, WF_FIELD(_descriptor))
};

}  // namespace wf::creatures
