/*
 * Delays the end of a shot: Destroy stops the emission, and a routine calls DestroyNow once no
 * particle is alive.
 */
#include "creatures/combat/ParticleProjectile.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::creatures {

void ParticleProjectile::Destroy() {
    ParticleSystem* system = _particleSystem.Get();
    if (!system || !gameObject()->ActiveInHierarchy()) {
        DestroyNow();
        return;
    }
    // A second Destroy during the fade must not start another routine, or DestroyNow would run
    // twice.
    if (_fadeRoutine.IsRunning()) return;
    system->Stop();
    _fadeRoutine = StartRoutine(FadeRoutine());
}

Routine ParticleProjectile::FadeRoutine() {
    while (_particleSystem && _particleSystem->IsAlive()) co_await NextFrame{};
    DestroyNow();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::ParticleProjectile, "ParticleProjectile");
