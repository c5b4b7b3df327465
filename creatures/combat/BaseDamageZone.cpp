/*
 * Runs a damage zone's effect and radius and decides whom it may hit. Activate plays or stops the
 * effect and can start a shrinking routine, which the next OnEnable stops.
 */
#include "creatures/combat/BaseDamageZone.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace wf::creatures {

void BaseDamageZone::OnEnable() {
    BehaviourTrigger::OnEnable();
    if (_downscaleRoutine.IsRunning()) StopRoutine(_downscaleRoutine);
    _downscaleRoutine = {};
    // The list is still empty here, so a zone switched on now hits only later entrants.
    if (_activateOnEnble) Activate(true);
}

bool BaseDamageZone::IsValid(session::CharacterHealth& health) {
    session::DamageSource* attacker = _attacker.Get();
    return !attacker || attacker->Id() != health.Id();
}

void BaseDamageZone::Activate(bool value) {
    scene::Vfx* vfx = _vfx.Get();
    if (!vfx) return;
    if (value) {
        vfx->Play();
        return;
    }
    vfx->Stop();
    // The routine runs on this object, so it is started only while the object is active in the
    // scene.
    if (_downscaleOnDeactivate && gameObject()->ActiveInHierarchy())
        _downscaleRoutine = StartRoutine(DownscaleRoutine());
}

void BaseDamageZone::SetRadius(float value) {
    if (SphereCollider* sphere = _sphereCollider.Get()) sphere->SetRadius(value);
    if (scene::Vfx* vfx = _vfx.Get()) {
        // With a default radius of 1.5, a value of 3 doubles the effect in x and z and leaves its
        // height at 1.
        float scale = _vfxDefaultRadius > 0 ? value / _vfxDefaultRadius : 1.0f;
        vfx->GetTransform().SetLocalScale(_vfxDefaultRadius > 0 ? Vector3(scale, 1, scale) : Vector3::one);
    }
}

Routine BaseDamageZone::DownscaleRoutine() {
    float s = 1;
    while (true) {
        // Shrinks to nothing in a quarter of a second. The last step may fall below 0, hence the
        // clamp, and the scale is written before the loop ends so that it finishes at exactly 0.
        s -= 4 * Time::DeltaTime();
        scene::Vfx* vfx = _vfx.Get();
        if (vfx) vfx->GetTransform().SetLocalScale(Vector3::one * Mathf::Clamp01(s));
        if (s <= 0) break;
        co_await NextFrame{};
    }
}

}  // namespace wf::creatures
