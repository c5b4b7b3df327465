/*
 * Drives a wild animal that wanders, flees and drops resources when killed. Blows fill a queue of
 * attackers, while a trigger volume around the animal lists the threats nearby. BehaviourRoutine
 * goes round three phases: idling, running from the queued attackers, then steering away from the
 * threats in the volume. A second routine, started by Initialize, runs beside it and pushes the
 * animal sideways when it stops getting anywhere.
 */
#include "creatures/animals/AIAnimal.h"

#include <cmath>
#include <numbers>

#include "creatures/animals/AnimalFarms.h"
#include "economy/resources/GameEventDrops.h"
#include "economy/resources/Resource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/resources/ResourceBehaviourType.h"
#include "session/gameplay/GameplayData.h"
#include "settings/EnemySettings.h"

namespace wf::creatures {

// ---- the threat trigger ----

void AIAnimalThreatTrigger::SetRadius(float radius) {
    // The sphere that detects and the ring that is shown get the same radius, so the ring tells
    // the truth about the reach.
    if (SphereCollider* sphere = _trigger.Get()) sphere->SetRadius(radius);
    if (TriggerBound* ring = _triggerBound.Get()) ring->SetRadius(radius);
}

void AIAnimalThreatTrigger::ShowTriggerBound(bool show) {
    if (TriggerBound* ring = _triggerBound.Get()) ring->GetGameObject().SetActive(show);
}

void AIAnimalThreatTrigger::EnableTarget(bool enable) {
    if (GameObject* object = _objectToEnable.Get()) object->SetActive(enable);
}

void AIAnimalThreatTrigger::OnEnable() {
    BehaviourTrigger::OnEnable();
    EnableTarget(false);
}

void AIAnimalThreatTrigger::OnDisable() {
    // Threats still inside when the trigger is switched off are told here that the hunt is over,
    // before the base class shuts down. The loop runs over a copy, so a change to Targets during
    // the calls cannot break it.
    if (_startHunt)
        for (AIAnimalThreat* threat : std::vector<AIAnimalThreat*>(Targets))
            threat->PrepareToHunt(_equipmentToUse, false);
    BehaviourTrigger::OnDisable();
}

void AIAnimalThreatTrigger::OnBeginInteraction(AIAnimalThreat& threat) {
    if (_startHunt) threat.PrepareToHunt(_equipmentToUse, true);
    EnableTarget(true);
}

void AIAnimalThreatTrigger::OnEndInteraction(AIAnimalThreat& threat) {
    if (_startHunt) threat.PrepareToHunt(_equipmentToUse, false);
    // Hidden as soon as one threat leaves, even while others remain.
    EnableTarget(false);
}

// ---- the wild animal ----

AIAnimal* AIAnimal::Create(settings::AIAnimalType type, Vector3 position, Quaternion rotation) {
    AIAnimalFactory* factory = AIAnimalFactory::Instance();
    if (!factory) {
        Debug::LogError("There is no animal factory for a wild animal");
        return nullptr;
    }
    auto* animal = factory->Take<AIAnimal>(type, "wild");
    if (animal) animal->Initialize(position, rotation, true);
    return animal;
}

const settings::AnimalDescriptor* AIAnimal::Descriptor() {
    // Only a found descriptor is kept; while the settings are absent, each call looks again.
    if (!_descriptor)
        if (const settings::GameSettings* settings = settings::GameSettings::NullableInstance())
            _descriptor = settings->GetAnimalDescriptor(Type());
    return _descriptor;
}

bool AIAnimal::HasVisibleEnemies() const {
    const AIAnimalThreatTrigger* trigger = _warningTrigger.Get();
    return trigger && trigger->HasThreat();
}

// Changes side every 5 s: +1 from 0 to 5 s and -1 from 5 to 10 s. At 7 s the sine of 1.4 pi is
// negative, which gives -1.
float AIAnimal::ZigZagSide(double secondsSinceLevelLoad) {
    return std::sin(secondsSinceLevelLoad * std::numbers::pi / 5.0) >= 0 ? 1.0f : -1.0f;
}

// Gives zero when both stand on the same spot, where no direction exists; callers then keep their
// rotation or stay where they are.
Vector3 AIAnimal::DirectionFrom(Vector3 threat, Vector3 animal) {
    const Vector3 away = animal - threat;
    return away.Magnitude() < 1e-5f ? Vector3::zero : away.Normalized();
}

Vector3 AIAnimal::Nudge(Vector3 towardsDestination, bool right) {
    const Vector3 d = towardsDestination.Normalized() * kNudgeDistance;
    // A quarter turn about the vertical: (x, z) -> (z, -x) to the right, (-z, x) to the left.
    return right ? Vector3(d.z, d.y, -d.x) : Vector3(-d.z, d.y, d.x);
}

void AIAnimal::FleeTurn(Transform& transform, Vector3 threat) {
    const Vector3 away = DirectionFrom(threat, transform.Position());
    const float side = ZigZagSide(Time::TimeSinceLevelLoad());
    // Away and sideways weigh the same, which makes the flight weave as the side changes. The two
    // can cancel out, and the animal then keeps its heading for this frame.
    const Vector3 wanted = (away + transform.Right() * side).Normalized();
    if (wanted == Vector3::zero) return;
    // At most 90 degrees a second, so 1.5 degrees in a frame of 1/60 s.
    transform.SetRotation(Quaternion::RotateTowards(
        transform.Rotation(), Quaternion::LookRotation(wanted, Vector3::up), 90.0f * Time::DeltaTime()));
}

void AIAnimal::Initialize(Vector3 position, Quaternion rotation, bool spawned) {
    AIBaseAnimal::Initialize(position, rotation, spawned);
    if (session::CharacterHealth* health = Health()) {
        const settings::AnimalDescriptor* descriptor = Descriptor();
        health->SetParameters(descriptor ? descriptor->_health : 0.0f);
        health->ShowHealthBar();
    }
    StartRoutine(StuckCheck());
}

void AIAnimal::OnAttacked(session::DamageSource* attacker) {
    AIBaseAnimal::OnAttacked(attacker);
    // A filled queue ends the loop in Idle and gives RunAway its work, oldest attacker first.
    _threats.emplace_back(attacker);
    Debug::Log("Attacked!");
}

void AIAnimal::OnKilled(session::DamageSource* killer, bool respawnAtNearest) {
    AIBaseAnimal::OnKilled(killer, respawnAtNearest);
    if (_resourceForHunt == settings::ResourceType::None) return;
    DropHunt(_resourceForHunt, GetTransform().Position(), kHuntPlacement);
    economy::DropGameEventResources(settings::GameEventResourceSource::Hunt, GetTransform().Position(),
                                    scene::ResourceBehaviourType::Default, kHuntPlacement);
}

void AIAnimal::DropHunt(settings::ResourceType type, Vector3 position, const char* placement) {
    if (type == settings::ResourceType::None) return;
    session::GameplayData* gameplay = session::GameplayData::Instance();
    // The fraction is cut off, so a tool value of 2.9 drops 2; without gameplay data the amount is
    // 0.
    const int amount = gameplay ? static_cast<int>(std::trunc(gameplay->HuntTool().Value())) : 0;
    economy::Resource::CreateSet(type, position, amount, scene::ResourceBehaviourType::Default, placement);
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        library->BaseResourceFeedback()->Play();
}

Routine AIAnimal::BehaviourRoutine() {
    co_await NextFrame{};
    while (true) {
        co_await Conditional([this] { return CanIdle(); }, [this] { return Idle(); });
        co_await RunAway();
        co_await RunAwayFromThreat();
        // Yields at least once per round, so phases that finish at once cannot spin within a
        // single frame.
        co_await NextFrame{};
    }
}

Routine AIAnimal::Idle() {
    const settings::AnimalDescriptor* descriptor = Descriptor();
    if (!descriptor) co_return;
    SetSpeed(descriptor->_walkingSpeed);
    // Fixed for the whole idle phase, so the walks stay around one spot and do not drift. After a
    // flight the next phase takes the spot where the animal ended up.
    const Vector3 centre = GetTransform().Position();
    while (_threats.empty()) {
        Vector3 offset = Random::InsideUnitSphere();
        offset.y = 0;
        co_await MoveTo(centre + offset * descriptor->_arealRadius, nullptr);
        co_await WaitForSeconds{Random::Range(3.0f, 5.0f)};
    }
}

Routine AIAnimal::RunAway() {
    if (const settings::AnimalDescriptor* descriptor = Descriptor()) SetSpeed(descriptor->_runingSpeed);
    while (!_threats.empty()) {
        Ref<session::DamageSource> attacker = _threats.front();
        // Taken off before the run starts, so blows landing during it queue up behind. An attacker
        // that no longer exists is skipped by the check below.
        _threats.pop_front();
        session::DamageSource* source = attacker.Get();
        if (!source) continue;
        const Vector3 position = GetTransform().Position();
        const Vector3 direction = DirectionFrom(source->GetTransform().Position(), position);
        co_await MoveTo(position + direction * kFlightDistance, nullptr);
    }
}

Routine AIAnimal::RunAwayFromThreat() {
    ResetPath();
    const settings::AnimalDescriptor* descriptor = Descriptor();
    const float speed = descriptor ? descriptor->_runingSpeed : 0.0f;
    SetSpeed(speed);
    Routine flee = FleeFromThreats(GetTransform(), _warningTrigger, [this, speed] { MoveForward(speed); });
    co_await std::move(flee);
}

// The trigger and the step are taken by value because the routine goes on after the call returns;
// the transform is a reference and has to outlive it.
Routine AIAnimal::FleeFromThreats(Transform& transform, Ref<AIAnimalThreatTrigger> trigger,
                                  std::function<void()> step) {
    auto firstThreat = [&trigger]() -> AIAnimalThreat* {
        AIAnimalThreatTrigger* volume = trigger.Get();
        return volume && !volume->Targets.empty() ? volume->Targets.front() : nullptr;
    };
    // The first turn is made at once, straight away from the threat; later ones go through
    // FleeTurn and are gradual.
    if (AIAnimalThreat* threat = firstThreat()) {
        const Vector3 away = DirectionFrom(threat->GetTransform().Position(), transform.Position());
        if (away != Vector3::zero) transform.SetRotation(Quaternion::LookRotation(away, Vector3::up));
    }
    // The front target is read again each frame, so when it leaves the next one takes its place.
    while (AIAnimalThreat* threat = firstThreat()) {
        FleeTurn(transform, threat->GetTransform().Position());
        step();
        co_await NextFrame{};
    }
    // Keeps running for a while after the last threat has gone. This part also runs when there was
    // no threat to begin with.
    float run = 0;
    while (run < kFleeTail) {
        step();
        co_await NextFrame{};
        run += Time::DeltaTime();
    }
}

void AIAnimal::MoveForward(float speed) {
    Move(GetTransform().Forward() * speed * Time::DeltaTime());
}

Routine AIAnimal::StuckCheck() {
    Vector3 last = GetTransform().Position();
    while (true) {
        co_await WaitForSeconds{kStuckPeriod};
        const Vector3 position = GetTransform().Position();
        // Stuck means that it still wants to move but has hardly left the place of the previous
        // check. The nudge goes left or right with even odds, so a blocked side is not tried each
        // time.
        if (Vector3::Distance(position, last) < kStuckDistance && IsMoving()) {
            const Vector3 towards = CurrentDestination() - position;
            // With no distance left there is no direction to turn aside from. The nudge is started
            // and not awaited, so the checks keep their period.
            if (towards.Magnitude() > 1e-5f)
                StartRoutine(MoveTo(position + Nudge(towards, Random::Value() < 0.5f), nullptr));
        }
        last = position;
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIAnimalThreatTrigger, "AIAnimalThreatTrigger");
WF_COMPONENT(wf::creatures::AIAnimal, "AIAnimal");
