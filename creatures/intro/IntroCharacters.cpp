/*
 * Drives the scripted figures of the intro scenes through animator triggers, straight walks and
 * timed switches of scene objects. Calls such as Go and Move start routines and return at once, so
 * much of their effect arrives over later frames. WalkStraight is the shared mover that both
 * octopus classes await before they hide their figures.
 */
#include "creatures/intro/IntroCharacters.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {

namespace {

void SetTrigger(const Ref<Animator>& animator, const std::string& name) {
    if (Animator* target = animator.Get()) target->SetTrigger(name);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// The duration is fixed from the distance at the start, so the walk is timed and not steered: 6
// units at speed 3 take 2 seconds, and after 0.5 seconds the walker is a quarter of the way.
Routine WalkStraight(Ref<Transform> walker, Vector3 target, float speed) {
    Transform* transform = walker.Get();
    if (!transform) co_return;
    const Vector3 from = transform->Position();
    const float duration = Vector3::Distance(from, target) / speed;
    float elapsed = 0;
    for (;;) {
        co_await NextFrame{};
        // The walker may have been destroyed while the routine was suspended, so the pointer from
        // before the wait is not reused.
        transform = walker.Get();
        if (!transform) co_return;
        elapsed += Time::DeltaTime();
        // A walker that starts on its target has a duration of 0; taking the fraction as 1 avoids
        // dividing by it and ends the walk after one frame.
        const float fraction = duration > 0 ? Mathf::Clamp01(elapsed / duration) : 1.0f;
        transform->SetPosition(Vector3::Lerp(from, target, fraction));
        if (fraction >= 1) co_return;
    }
}

// ---- the octopus man and his escort ----

void IntroNPCOctopulusWithEscort::OnEnable() {
    SetActive(_objectToEnable, false);
    SetActive(_objectToDisable, true);
}

void IntroNPCOctopulusWithEscort::Go() {
    StartRoutine(Go(_octopulusAnimator, kOctopulusDelay));
    StartRoutine(Go(_crabmanAnimator, kCrabmanDelay));
    StartRoutine(Go(_sharkmanAnimator, kSharkmanDelay));
    SetTrigger(_octopulusAnimator, _octopulusAction);
    // Counted from this call and not from an arrival, so the object appears after 4.5 seconds even
    // if a walker is still on its way.
    StartRoutine(EnableLater());
}

Routine IntroNPCOctopulusWithEscort::Go(Ref<Animator> animator, float delay) {
    co_await WaitForSeconds{delay};
    Animator* walker = animator.Get();
    const Transform* target = _target.Get();
    if (!walker || !target) co_return;
    walker->SetTrigger(kWalkEmpty);
    Transform& transform = walker->GetTransform();
    transform.LookAt(target->Position());
    Routine walk = WalkStraight(Ref<Transform>(&transform), target->Position(), kSpeed);
    co_await std::move(walk);
    if (Animator* arrived = animator.Get()) arrived->gameObject()->SetActive(false);
    // Each walker that gets here switches the same object off, so the first arrival hides it and
    // the later ones change nothing.
    SetActive(_objectToDisable, false);
}

Routine IntroNPCOctopulusWithEscort::EnableLater() {
    co_await WaitForSeconds{kEnableDelay};
    SetActive(_objectToEnable, true);
}

// ---- the octopus man with the princess ----

void IntroNPCOctopulusWithPrincess::OnEnable() {
    if (_stand) {
        SetTrigger(_octopulusAnimator, "Hero");
        SetTrigger(_princessAnimator, "Idle");
    } else {
        SetTrigger(_princessAnimator, "Resist");
        SetActive(_objectToEnable, false);
    }
}

void IntroNPCOctopulusWithPrincess::Go() {
    StartRoutine(GoRoutine());
}

Routine IntroNPCOctopulusWithPrincess::GoRoutine() {
    SetTrigger(_octopulusAnimator, "Walk");
    Transform* root = _root.Get();
    const Transform* target = _target.Get();
    // With no root or target the walk is left out, but the swap of objects below still takes
    // place.
    if (root && target) {
        root->LookAt(target->Position());
        Routine walk = WalkStraight(_root, target->Position(), kSpeed);
        co_await std::move(walk);
    }
    SetActive(_objectToEnable, true);
    gameObject()->SetActive(false);
}

// ---- the sea ----

void Intro5PirateShip::SetDestination(const Transform* target) {
    NavMeshAgent* agent = _navMeshAgent.Get();
    if (agent && target) agent->SetDestination(target->Position());
}

void Intro5Tentacle::Awake() {
    Trigger(kUnderWater);
}
void Intro5Tentacle::RiseUp() {
    Trigger(kRiseUp);
}
void Intro5Tentacle::RiseUp_Attack() {
    Trigger(kRiseUpAttack);
}

void Intro5Tentacle::Trigger(const char* name) {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

// The boat is moved before the hero is looked up, so it also takes its place and sinks where there
// is no location or hero.
void IntroCrackedBoat::Move(Vector3 position) {
    GetTransform().SetPosition(position);
    session::Location* location = session::Location::Instance();
    if (session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr) {
        hero->BoatDeath();
        // The hero is put 6 units under the boat, so a boat at height 0 leaves the hero at -6.
        hero->GetTransform().SetPosition(position - Vector3(0, kHeroDepth, 0));
        hero->gameObject()->SetActive(false);
    }
    StartRoutine(Sink());
}

Routine IntroCrackedBoat::Sink() {
    Transform& transform = GetTransform();
    const Vector3 from = transform.LocalPosition();
    const Vector3 to = from - Vector3(0, kSinkDepth, 0);
    float elapsed = 0;
    while (elapsed < kSinkSeconds) {
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        transform.SetLocalPosition(Vector3::Lerp(from, to, elapsed / kSinkSeconds));
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::IntroNPCOctopulusWithEscort, "IntroNPCOctopulusWithEscort");
WF_COMPONENT(wf::creatures::IntroNPCOctopulusWithPrincess, "IntroNPCOctopulusWithPrincess");
WF_COMPONENT(wf::creatures::IntroNPCOctopulus, "IntroNPCOctopulus");
WF_COMPONENT(wf::creatures::IntroNPCPrincess, "IntroNPCPrincess");
WF_COMPONENT(wf::creatures::Intro5PirateShip, "Intro5PirateShip");
WF_COMPONENT(wf::creatures::Intro5Tentacle, "Intro5Tentacle");
WF_COMPONENT(wf::creatures::IntroCrackedBoat, "IntroCrackedBoat");
