#include "creatures/enemies/AIHealthTrigger.h"

#include <algorithm>
#include "engine/scene/ComponentRegistration.h"

namespace wf::creatures {

void AIHealthTrigger::SetRadius(float radius) {
    CapsuleCollider* trigger = _trigger.Get();
    if (!trigger) return;
    trigger->SetRadius(radius);
    if (_keepHeight) {
        if (_height == 0) _height = trigger->Height();
        trigger->SetHeight(std::max(_height, 2 * radius));
    } else {
        _height = 2 * radius;
        trigger->SetHeight(_height);
    }
}

bool AIHealthTrigger::IsValid(session::CharacterHealth& health) {
    const session::DamageSource* own = _damageSource.Get();
    return !own || health.Id() != own->Id();
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIHealthTrigger, "AIHealthTrigger");
