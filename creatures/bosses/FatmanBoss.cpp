/*
 * Connects to the receiver's two events while enabled: a resource view that arrives sets the
 * eating trigger, and the full event starts the leaving routine. The serialized _completed flag
 * closes both paths once the leaving has begun.
 */
#include "creatures/bosses/FatmanBoss.h"

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/GameplayCamera.h"

namespace wf::creatures {

// A missing animator counts as not shown.
bool FatmanBoss::Shown() const {
    const Animator* animator = _animator.Get();
    return animator && animator->gameObject()->ActiveSelf();
}

void FatmanBoss::OnEnable() {
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    if (!receiver) return;
    if (receiver->IsFull()) {
        // Paid on an earlier visit: he has gone already.
        Hide();
        return;
    }
    _full = receiver->Full.Connect([this] { Leave(); });
    _viewReceived = receiver->ResourceViewReceived.Connect([this](settings::ResourceType) { Eat(); });
}

void FatmanBoss::OnDisable() {
    _full.Disconnect();
    _viewReceived.Disconnect();
}

void FatmanBoss::Eat() {
    if (_completed) return;
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kEating);
}

void FatmanBoss::Leave() {
    if (_completed) return;
    StartRoutine(AwayRoutine());
}

Routine FatmanBoss::AwayRoutine() {
    // Set before the first wait, so that a repeated Full event or a late resource cannot start a
    // second exit or another bite in the roughly 4.1 seconds until he is hidden.
    _completed = true;
    // An eating trigger set just before could still be pending and play in the middle of the exit.
    if (Animator* animator = _animator.Get()) animator->ResetTrigger(Animator::StringToHash(kEating));
    co_await WaitForSeconds{kAwayDelay};
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kAway);
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->DoShake(session::GameplayCamera::ShakeType::FatmanAway, 1);
    co_await WaitForSeconds{kPuffDelay};
    if (Animator* animator = _animator.Get())
        scene::CustomVfx::Create(scene::CustomVfxType::FxCellUnlockPuff, animator->GetTransform().Position());
    Hide();
}

void FatmanBoss::Hide() {
    if (Animator* animator = _animator.Get()) animator->gameObject()->SetActive(false);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::FatmanBoss, "FatmanBoss");
