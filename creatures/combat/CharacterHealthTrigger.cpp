/*
 * Keeps a range's list of fighters in step with entries, exits, destroyed fighters and disabled
 * volumes. Exits and a disabled trigger both end in ForgetTargets, the one place that calls
 * NoTargets; enabling or disabling the target itself clears the list without that call.
 */
#include "creatures/combat/CharacterHealthTrigger.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "scene/helpers/Helpers.h"

namespace wf::creatures {

std::vector<session::CharacterHealth*> CharacterHealthTriggerTarget::Targets() const {
    std::vector<session::CharacterHealth*> targets;
    for (const Ref<session::CharacterHealth>& target : _targets)
        if (target) targets.push_back(target.Get());
    return targets;
}

std::vector<session::CharacterHealth*> CharacterHealthTriggerTarget::TargetsToAttack() const {
    // Visibility is filtered first, so a hidden fighter of priority 0 does not keep a visible one
    // of priority 1 from being chosen.
    return scene::Helpers::GetWithMinPriority(scene::Helpers::GetVisible(GetTransform(), Targets()));
}

bool CharacterHealthTriggerTarget::IsValidTarget(session::CharacterHealth& health) {
    return _enemyMask.find(health.Id()) != std::string::npos;
}

void CharacterHealthTriggerTarget::OnBeginInteraction(session::CharacterHealth& health) {
    const bool listed =
        std::any_of(_targets.begin(), _targets.end(),
                    [&](const Ref<session::CharacterHealth>& t) { return t.Get() == &health; });
    if (listed) return;
    _targets.emplace_back(&health);
    OnTargetAdded(health);
}

void CharacterHealthTriggerTarget::OnEndInteraction(session::CharacterHealth& health) {
    ForgetTargets({&health});
}

void CharacterHealthTriggerTarget::ForgetTargets(const std::vector<session::CharacterHealth*>& fighters) {
    // The size is compared so that forgetting from an already empty list does not call NoTargets
    // again.
    const std::size_t before = _targets.size();
    // Fighters destroyed meanwhile count as gone too.
    std::erase_if(_targets, [&](const Ref<session::CharacterHealth>& t) {
        return !t || std::find(fighters.begin(), fighters.end(), t.Get()) != fighters.end();
    });
    if (_targets.size() != before && _targets.empty()) NoTargets();
}

void CharacterHealthTriggerTarget::OnEnable() {
    BehaviourTriggerTarget::OnEnable();
    _targets.clear();
}

void CharacterHealthTriggerTarget::OnDisable() {
    BehaviourTriggerTarget::OnDisable();
    _targets.clear();
}

void SetCapsuleRadius(CapsuleCollider& capsule, float radius, bool keepHeight, float& height) {
    capsule.SetRadius(radius);
    if (keepHeight) {
        // With a remembered height of 2, radius 0.5 gives max(2, 1) = 2 and radius 1.5 gives 3;
        // going back to 0.5 gives 2 again, as the remembered value is not overwritten.
        if (height == 0) height = capsule.Height();
        capsule.SetHeight(std::max(height, 2 * radius));
    } else {
        height = 2 * radius;
        capsule.SetHeight(height);
    }
}

void CharacterHealthTrigger::SetRadius(float radius) {
    if (_trigger) SetCapsuleRadius(*_trigger, radius, _keepHeight, _height);
}

void CharacterHealthTrigger::OnDisable() {
    // Copied before the base class runs, so the fighters to forget are known whatever it does to
    // Targets.
    const std::vector<session::CharacterHealth*> listed = Targets;
    TriggerBase::OnDisable();
    if (CharacterHealthTriggerTarget* target = GetTarget()) target->ForgetTargets(listed);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::CharacterHealthTrigger, "CharacterHealthTrigger");
