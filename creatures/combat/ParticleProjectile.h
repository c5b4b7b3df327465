#pragma once
// A straight shot with a trail: at its end the particles stop emitting and the shot waits until the last
// one is gone before it returns to its factory, so trails fade out instead of vanishing.

#include <string_view>

#include "creatures/combat/Projectile.h"
#include "engine/render/ParticleSystem.h"

namespace wf::creatures {

class ParticleProjectile : public Projectile {
public:
    void Destroy() override;
    void SetParticleSystem(ParticleSystem* system) { _particleSystem.Reset(system); }

private:
    Routine FadeRoutine();

    Ref<ParticleSystem> _particleSystem;
    RoutineHandle _fadeRoutine;

public:
    WF_SERIALIZABLE_DERIVED(ParticleProjectile, Projectile, WF_FIELD(_particleSystem))
};

}  // namespace wf::creatures
