/*
 * Turns the boss's health into broken eyes and plays the head's scripted moves. Each hit runs
 * OnAttacked, which recounts the whole eyes into _healthCondition; ShowHead notes that count and
 * waits for it to change, so the two work together through this one field.
 */
#include "creatures/bosses/KrakenHead.h"

#include <algorithm>

#include "creatures/core/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/camera/GameplayCamera.h"

namespace wf::creatures {

void KrakenBossEye::SetActive(bool value) {
    // Recorded even if an object is missing, because OnAttacked compares against it to find eyes
    // that break now.
    _whole = value;
    if (GameObject* full = _full.Get()) full->SetActive(value);
    if (GameObject* broken = _broken.Get()) broken->SetActive(!value);
}

void KrakenHead::Awake() {
    if (session::CharacterHealth* health = _health.Get())
        _attacked = health->Attacked.Connect([this](session::DamageSource*) { OnAttacked(); });
    // Starts at the full eye count, so a first hit that breaks nothing leaves the number unchanged
    // and ShowHead keeps waiting.
    _healthCondition = static_cast<int>(_eyes.size());
}

void KrakenHead::OnAttacked() {
    session::CharacterHealth* health = _health.Get();
    if (!health) return;
    const float initial = health->InitialValue();
    // With three eyes and 60 of 100 health the share is 0.6 against thresholds 0, 0.33 and 0.67:
    // eyes 0 and 1 stay whole, eye 2 breaks and the count becomes 2. Eye 0 breaks at zero health.
    const float share = initial > 0 ? health->Value() / initial : 0.0f;
    const int n = static_cast<int>(_eyes.size());
    _healthCondition = 0;
    for (int i = 0; i < n; ++i) {
        KrakenBossEye* eye = _eyes[static_cast<std::size_t>(i)].Get();
        const bool whole = share > static_cast<float>(i) / static_cast<float>(n);
        // Counted before the null check, so an unassigned eye still marks its threshold and can
        // end an exposure.
        if (whole) ++_healthCondition;
        if (!eye) continue;
        const bool breaksNow = eye->Whole() && !whole;
        eye->SetActive(whole);
        if (!breaksNow) continue;
        scene::CustomVfx::Create(scene::CustomVfxType::FxKrakenEye, eye->GetTransform().Position());
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->OctopusTentacleHit()->Play();
        EyeBroken.Invoke(i);
    }
}

void KrakenHead::Trigger(const char* name) {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void KrakenHead::HeadBack() {
    Trigger(kHeadBack);
}

void KrakenHead::Falen() {
    Trigger(kFalen);
}

Routine KrakenHead::ShowHead(bool alive) {
    // Noted before the delay, so an eye broken during those two seconds also ends the exposure.
    const int noted = _healthCondition;
    co_await WaitForSeconds{kShowShakeDelay};
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->DoShake(session::GameplayCamera::ShakeType::Default, 3);
    co_await WaitUntil{[this, noted] {
        const session::CharacterHealth* health = _health.Get();
        return _healthCondition != noted || !health || health->Value() <= 0;
    }};
    if (alive) Trigger(kNormal);
}

Routine KrakenHead::Die() {
    Trigger(kDeath);
    const Transform* root = _explosionRoot.Get();
    if (_deathVfx != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_deathVfx, root ? root->Position() : GetTransform().Position());
    co_await WaitForSeconds{1.0f};
    // Started, not awaited: Die ends after one second while the sinking goes on for eight more.
    StartRoutine(Drown());
}

Routine KrakenHead::Drown() {
    Transform& transform = GetTransform();
    const Vector3 from = transform.Position();
    const Vector3 to = from + Vector3::down * kDrownDepth;
    float t = 0;
    while (t < kDrownSeconds) {
        co_await NextFrame{};
        // Capping t makes the last step land exactly on the target depth; halfway, at 4 seconds,
        // the head is 4 units down.
        t = std::min(kDrownSeconds, t + Time::DeltaTime());
        transform.SetPosition(Vector3::Lerp(from, to, t / kDrownSeconds));
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::KrakenBossEye, "KrakenBossEye");
WF_COMPONENT(wf::creatures::KrakenHead, "KrakenHead");
