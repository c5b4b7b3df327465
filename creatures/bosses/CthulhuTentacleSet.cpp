/*
 * Ties two animations to events: the set subscribes to its enemy's Killed event in Awake and
 * passes that kill on to its character animators.
 */
#include "creatures/bosses/CthulhuTentacleSet.h"

#include "creatures/enemies/AIEnemy.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/animation/CharacterAnimator.h"

namespace wf::creatures {

void CthulhuTentacleSet::Awake() {
    if (AIEnemy* cthulhu = _cthulhu.Get())
        _killed = cthulhu->Killed.Connect([this](AIEnemy&) { OnKilled(); });
}

void CthulhuTentacleSet::OnKilled() {
    // Empty references are skipped, so one missing tentacle does not keep the others from playing
    // their death.
    for (const Ref<scene::CharacterAnimator>& animator : _animators)
        if (scene::CharacterAnimator* tentacle = animator.Get())
            tentacle->DoCharacterAction(settings::CharacterAction::Death);
}

void Tentacle::OnEnable() {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kRiseUpDirect);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::CthulhuTentacleSet, "CthulhuTentacleSet");
WF_COMPONENT(wf::creatures::Tentacle, "Tentacle");
