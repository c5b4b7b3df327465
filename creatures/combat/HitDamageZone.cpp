#include "creatures/combat/HitDamageZone.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::creatures {

namespace {
// A fighter exactly on the cone's edge is outside it; this keeps float rounding of the edge from
// letting it in.
constexpr float kEdgeTolerance = 1e-3f;
}  // namespace

void HitDamageZone::Activate(bool value) {
    BaseDamageZone::Activate(value);
    if (value == _active) return;
    _active = value;
    if (value) DamageAll();
}

void HitDamageZone::OnBeginInteraction(session::CharacterHealth& health) {
    if (_active && _damageOnEnter) ApplyDamage(health);
}

bool HitDamageZone::InsideCone(const session::CharacterHealth& target) const {
    if (_angle >= 180) return true;
    // The attacker faces the cone; a zone without one faces it itself.
    const Transform* facing = Attacker() ? &Attacker()->GetTransform() : &GetTransform();
    Vector3 direction = target.GetTransform().Position() - facing->Position();
    direction.y = 0;
    Vector3 forward = facing->Forward();
    // Vector3::Angle counts a (near) zero vector as 0 degrees off.
    return Vector3::Angle(forward, direction) < _angle - kEdgeTolerance;
}

void HitDamageZone::ApplyDamage(session::CharacterHealth& target) {
    if (!InsideCone(target)) return;
    target.TakeDamage(Attacker(), _damage, false, Debuf(), false);
    if (_hitVfx != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_hitVfx, target.GetTransform().Position());
    if (_playFeedback)
        if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
            library->TrapHit()->Play();
}

void HitDamageZone::DamageAll() {
    if (Targets.empty()) return;
    _targets.assign(Targets.begin(), Targets.end());
    // A fighter the cone refuses still uses up one of the count.
    for (int count = 0; count < _maxTargetCount && !_targets.empty(); ++count) {
        Ref<session::CharacterHealth> target = _targets.front();
        _targets.erase(_targets.begin());
        if (target) ApplyDamage(*target);
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::HitDamageZone, "HitDamageZone");
