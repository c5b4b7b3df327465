/*
 * Runs birds that hop between bird points, each driven by one endless behaviour routine that
 * Initialize starts. Who sits where is stored twice, in the bird and in the point, and
 * SetCurrentPoint keeps both sides in step. Hits queue up as threats, and a queued or visible
 * threat ends idling and leads to a flight.
 */
#include "creatures/animals/Birds.h"
#include "creatures/animals/TryCreate.h"

#include <algorithm>
#include <cmath>

#include "economy/resources/GameEventDrops.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"

namespace wf::creatures {

Bird* BirdPoint::CurrentBird() const {
    return _currentBird.Get();
}

void BirdPoint::SetCurrentBird(Bird* bird) {
    _currentBird.Reset(bird);
}

Bird* Bird::Create(BirdType type, BirdPoint& point) {
    BirdFactory* factory = BirdFactory::Instance();
    if (!factory) {
        Debug::LogError("There is no bird factory for a bird");
        return nullptr;
    }
    Bird* bird = TryCreate(*factory, type);
    if (!bird) return nullptr;
    bird->Initialize(point);
    return bird;
}

void Bird::Initialize(BirdPoint& point) {
    GetTransform().SetPosition(point.GetTransform().Position());
    // Replaces whatever an earlier life left behind: the old point is released, old threats would
    // otherwise set off a flight at once, and a behaviour still running would steer the bird
    // beside the new one.
    SetCurrentPoint(&point);
    _threats.clear();
    StopRoutine(_behaviourRoutine);
    _behaviourRoutine = StartRoutine(BehaviourRoutine());
    if (session::CharacterHealth* health = Health()) health->SetParameters(kHealth);
}

Vector3 Bird::GetTargetPoint(const Transform& source) {
    const Vector3 position = GetTransform().Position();
    return position + AIAnimal::DirectionFrom(source.Position(), position) * 0.5f;
}

bool Bird::HasVisibleEnemies() const {
    // Without a trigger the bird sees no threats and reacts only to hits.
    const AIAnimalThreatTrigger* trigger = _warningTrigger.Get();
    return trigger && trigger->HasThreat();
}

void Bird::FlyToNextPoint() {
    StartRoutine(FlyToNextPointRoutine());
}

void Bird::SetCurrentPoint(BirdPoint* point) {
    // The old point is cleared only if it still names this bird, so a bird that has since taken it
    // keeps it.
    if (BirdPoint* old = _currentPoint.Get(); old && old->CurrentBird() == this) old->SetCurrentBird(nullptr);
    _currentPoint.Reset(point);
    if (point) point->SetCurrentBird(this);
}

void Bird::SetAnimatorTrigger(const char* name) {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void Bird::OnDisable() {
    Entity::OnDisable();
    // A killed or pooled bird frees its point at once, so the next bird may land there.
    SetCurrentPoint(nullptr);
}

void Bird::OnAttacked(session::DamageSource* attacker) {
    Entity::OnAttacked(attacker);
    // One entry per hit, even from the same attacker. Two quick hits therefore take two passes
    // through the flight before the bird can idle again.
    _threats.emplace_back(attacker);
}

void Bird::OnKilled(session::DamageSource* killer, bool respawnAtNearest) {
    Entity::OnKilled(killer, respawnAtNearest);
    AIAnimal::DropHunt(_resourceType, GetTransform().Position(), kDropPlacement);
    economy::DropGameEventResources(settings::GameEventResourceSource::Hunt, GetTransform().Position(),
                                    scene::ResourceBehaviourType::Default, kDropPlacement);
}

Routine Bird::BehaviourRoutine() {
    // Nothing is decided until the next frame, when Initialize has finished.
    co_await NextFrame{};
    while (true) {
        co_await Conditional([this] { return CanIdle(); }, [this] { return Idle(); });
        co_await FlyToNextPointRoutine();
        // Dropped after the flight, so CanIdle stays false during it. A flight from a threat that
        // was only seen, not felt, has no entry to drop.
        if (!_threats.empty()) _threats.pop_front();
        // Makes each pass take at least a frame, even when the flight ends at once for want of a
        // free point.
        co_await NextFrame{};
    }
}

Routine Bird::Idle() {
    while (_threats.empty()) {
        // A random value of 0.5 gives (0.5 + 1) * 3 = 4.5 seconds.
        co_await WaitForSeconds{(Random::Value() + 1.0f) * 3.0f};
        co_await FlyToNextPointRoutine();
    }
}

Routine Bird::FlyToNextPointRoutine() {
    BirdPoint* target = scene::Helpers::GetRandomValid(BirdPoint::GetInstances(), [this](BirdPoint* point) {
        return point != _currentPoint.Get() && !point->CurrentBird();
    });
    // With no other free point the bird stays where it is.
    if (!target) co_return;
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    const Vector3 end = target->GetTransform().Position();
    // Claimed before take-off, so no other bird picks the same target during the flight, and the
    // point left behind is free at once.
    SetCurrentPoint(target);
    SetAnimatorTrigger("Fly");
    Vector3 facing = end - start;
    // Only the heading counts, so the bird stays level on a climb; a purely vertical hop keeps the
    // old rotation.
    facing.y = 0;
    if (facing.Magnitude() > 1e-5f) transform.SetRotation(Quaternion::LookRotation(facing.Normalized()));
    // A zero distance still takes a frame.
    const float duration = std::max(Vector3::Distance(start, end) / std::max(_speed, 1e-5f), 1e-5f);
    // The share of the path covered. A path of 10 units at speed 2 lasts 5 seconds, so a frame of
    // 0.1 seconds adds 0.02.
    float t = 0;
    while (t < 1.0f) {
        t += Time::DeltaTime() / duration;
        transform.SetPosition(Vector3::Lerp(start, end, t));
        co_await NextFrame{};
    }
    SetAnimatorTrigger("Idle");
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AnimalPoint, "AnimalPoint");
WF_COMPONENT(wf::creatures::BirdPoint, "BirdPoint");
WF_COMPONENT(wf::creatures::Bird, "Bird");
WF_COMPONENT(wf::creatures::BirdFactory, "BirdFactory");
