/*
 * Sizes the capsule through its radius and keeps fighters of the owner's side out of the list.
 */
#include "creatures/enemies/AIHealthTrigger.h"

#include "creatures/combat/CharacterHealthTrigger.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::creatures {

void AIHealthTrigger::SetRadius(float radius) {
    if (CapsuleCollider* trigger = _trigger.Get()) SetCapsuleRadius(*trigger, radius, _keepHeight, _height);
}

bool AIHealthTrigger::IsValid(session::CharacterHealth& health) {
    const session::DamageSource* own = _damageSource.Get();
    // Without a damage source there is no side to compare, so every fighter passes.
    return !own || health.Id() != own->Id();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIHealthTrigger, "AIHealthTrigger");
