/*
 * Starts the burst by setting up to four tweens going before the particles, two for each side
 * emitter. Every tween carries the component as its id, which is how OnDestroy finds them. The
 * lambdas hold their own Ref to the emitter and not to the component, so an emitter destroyed
 * midway turns the remaining steps into no-ops.
 */
#include "ui/effects/Confetti.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

namespace {

// Changes z alone and re-reads x and y at each step. With OutSine about 71% of the turn is done at
// half time.
Tween TurnTo(Ref<ParticleSystem> system, float angle, float duration) {
    return Tweening::To([system] { return system ? system->ShapeRotation().z : 0.0f; },
                        [system](float z) {
                            if (!system) return;
                            Vector3 rotation = system->ShapeRotation();
                            rotation.z = z;
                            system->SetShapeRotation(rotation);
                        },
                        angle, duration)
        .SetEase(Ease::OutSine);
}

Tween SpeedTo(Ref<ParticleSystem> system, float speed, float duration) {
    return Tweening::To([system] { return system ? system->StartSpeed() : 0.0f; },
                        [system](float v) {
                            if (system) system->SetStartSpeed(v);
                        },
                        speed, duration);
}

}  // namespace

void Confetti::Setup(ParticleSystem* root, ParticleSystem* left, ParticleSystem* right) {
    _rootParticle.Reset(root);
    _leftParticle.Reset(left);
    _rightParticle.Reset(right);
}

void Confetti::Show() {
    // The root supplies the duration, so without it nothing plays, not even the sides.
    if (!_rootParticle) return;
    const float duration = _rootParticle->Duration();
    if (_leftParticle) {
        TurnTo(_leftParticle, _leftEndAngle, duration).SetId(this);
        SpeedTo(_leftParticle, float(_endVelocity), duration).SetId(this);
    }
    if (_rightParticle) {
        TurnTo(_rightParticle, _rightEndAngle, duration).SetId(this);
        SpeedTo(_rightParticle, float(_endVelocity), duration).SetId(this);
    }
    _rootParticle->Play();
    if (_leftParticle) _leftParticle->Emit(1);
    if (_rightParticle) _rightParticle->Emit(1);
}

void Confetti::OnDestroy() {
    Tweening::Kill(this);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::Confetti, "Confetti");
