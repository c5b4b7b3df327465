/*
 * Runs one tentacle's strike as a single coroutine, from rise to removal. Create takes a pooled
 * product and Initialize resets it; the caller then starts Attack itself. At the end of the
 * warning Attack reads the slam zone once and takes either the hit branch or the hittable window.
 * Both branches set WasKilled and meet in one retreat, which reports the outcome to the head and
 * ends in Destroy. Parts are looked up at each use, so a missing one skips its step.
 */
#include "creatures/bosses/KrakenTentacle.h"

#include <cmath>
#include <vector>

#include "creatures/bosses/KrakenHead.h"
#include "creatures/core/DamageSource.h"
#include "economy/resources/TakeProduct.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/camera/GameplayCamera.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

namespace {

void Shake() {
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->DoShake(session::GameplayCamera::ShakeType::Default, 3);
}

void PlayFeedback(const scene::FeedbacksLibrary::Feedback* (scene::FeedbacksLibrary::*which)() const) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        (feedbacks->*which)()->Play();
}

}  // namespace

KrakenTentacle* KrakenTentacle::Create(const Transform& pose) {
    KrakenTentacle* tentacle = economy::TakeProduct<KrakenTentacleFactory>("KrakenTentacle.Create", nullptr);
    if (tentacle) tentacle->Initialize(pose);
    return tentacle;
}

void KrakenTentacle::Initialize(const Transform& pose) {
    // A pooled tentacle may carry the last strike's result and warning, so both are cleared before
    // it is placed.
    WasKilled = false;
    ShowWarning(false);
    GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
    if (session::CharacterHealth* health = _health.Get()) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        // Without settings the health is 1, which is still above the zero that Attack reads as
        // killed.
        health->SetParameters(settings ? settings->KrakenBossTentacleHealth() : 1.0f);
    }
    // Not hittable yet; its bar shows with it once the slam has missed.
    ShowHealth(false);
}

bool KrakenTentacle::WarningShown() const {
    const SpriteRenderer* plane = _warningPlane.Get();
    return plane && plane->IsEnabled();
}

bool KrakenTentacle::Hittable() const {
    // Tells only whether the health object is shown; a killed tentacle still counts until
    // ShowHealth(false).
    const session::CharacterHealth* health = _health.Get();
    return health && health->gameObject()->ActiveInHierarchy();
}

void KrakenTentacle::ShowWarning(bool shown) {
    if (SpriteRenderer* plane = _warningPlane.Get()) plane->SetEnabled(shown);
}

void KrakenTentacle::ShowHealth(bool shown) {
    session::CharacterHealth* health = _health.Get();
    if (!health) return;
    // A health that is hidden drops its bar in its disable step, so the bar is asked for after showing.
    health->gameObject()->SetActive(shown);
    if (shown) health->ShowHealthBar();
}

void KrakenTentacle::Trigger(const char* name) {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void KrakenTentacle::Slam() {
    ShowWarning(false);
    const SpriteRenderer* plane = _warningPlane.Get();
    const Vector3 at = plane ? plane->GetTransform().Position() : GetTransform().Position();
    if (_hitVfx != scene::CustomVfxType::None) scene::CustomVfx::Create(_hitVfx, at);
    PlayFeedback(&scene::FeedbacksLibrary::OctopusTentacleHit);
    Shake();
}

// The head is held as a Ref because it may go away during the waits; an empty one just gets no
// message. A hit lasts 1 + 1 + 2 + 2 = 6 s, an unanswered miss 1 + 1 + 5 + 2 = 9 s.
Routine KrakenTentacle::Attack(Ref<KrakenHead> krakenHead) {
    PlayFeedback(&scene::FeedbacksLibrary::OctopusTentacleRise);
    co_await WaitForSeconds{kRiseSeconds};

    ShowWarning(true);
    float t = 0;
    bool attackTriggered = false;
    while (t < kWarningSeconds) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        // Stays within 0 to 1. The phase grows with the square of t, so the full peaks crowd
        // together: t = 0, then about 0.56, 0.79 and 0.97.
        _warningAlpha = (std::cos(t * t * 20) + 1) / 2;
        // The flag fires the animation once, half way through. Even a single frame longer than the
        // warning passes here before the slam.
        if (!attackTriggered && t >= kWarningSeconds / 2) {
            attackTriggered = true;
            Trigger(AttackID);
        }
    }

    Slam();
    KrakenTentacleTrigger* trigger = _trigger.Get();
    if (trigger && !trigger->Targets.empty()) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const float damage = settings ? settings->KrakenBossTentacleDamage() : 0.0f;
        // The loop walks a copy, so a blow that changes the zone's list cannot invalidate it.
        const std::vector<session::CharacterHealth*> targets = trigger->Targets;
        for (session::CharacterHealth* target : targets) {
            // Tracks whether the object still exists after the blow, not whether it has health
            // left.
            Ref<session::CharacterHealth> alive(target);
            target->TakeDamage(_attacker.Get(), damage, false, nullptr, false);
            if (!alive) continue;
            if (auto* hero = target->gameObject()->GetComponent<session::PlayerCharacter>())
                hero->FakeDeathAndAlive();
        }
        co_await WaitForSeconds{kRetreatSeconds};
        WasKilled = false;
    } else {
        ShowHealth(true);
        t = 0;
        while (true) {
            const session::CharacterHealth* health = _health.Get();
            if (!health || health->Value() <= 0 || t >= kHitWindowSeconds) break;
            co_await NextFrame{};
            t += Time::DeltaTime();
        }
        const session::CharacterHealth* health = _health.Get();
        // A health that has gone counts as killed, as does a kill in the window's last frame.
        WasKilled = !health || health->Value() <= 0;
    }

    ShowHealth(false);
    Trigger(AttackBackID);
    Shake();
    if (KrakenHead* head = krakenHead.Get()) {
        if (WasKilled)
            head->Falen();
        else
            head->HeadBack();
    }
    co_await WaitForSeconds{kRetreatSeconds};
    Destroy();
}

}  // namespace wf::creatures

// Matches the header's extern template, so the factory base is instantiated here once.
template class wf::scene::FactoryBase<wf::creatures::KrakenTentacleFactory,
                                      wf::creatures::KrakenTentacleFactory::Product>;

WF_COMPONENT(wf::creatures::KrakenTentacleTrigger, "KrakenTentacleTrigger");
WF_COMPONENT(wf::creatures::KrakenTentacle, "KrakenTentacle");
WF_COMPONENT(wf::creatures::KrakenTentacleFactory, "KrakenTentacleFactory");
