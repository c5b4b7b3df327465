/*
 * Ties animals to the cycles of a processing factory. One component creates a farm animal whenever
 * the factory reports a finished process. The other acts out orders: DoAction stores the order in
 * _action and waits, while the behaviour routine sees the change, plays the matching state and
 * sets _action back to StopWork, which ends the wait. That field is the only link between the two
 * routines, so a state that never resets it would hold up the caller of DoAction.
 */
#include "creatures/animals/FactoryAnimals.h"

#include <algorithm>

#include "creatures/animals/AnimalFarms.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

using economy::ResourceProcessingFactoryAction;

// ---- the animal a finished cycle hands out ----

void OnFactoryProcessedAnimalSpawn::OnEnable() {
    // The factory must sit on the same object; it is looked up on each enable, and without one
    // nothing is connected.
    _factory.Reset(GetGameObject().GetComponent<economy::BaseProcessingFactory>());
    if (economy::BaseProcessingFactory* factory = _factory.Get())
        _finished = factory->OnFinishedProcess.Connect([this] { OnFinishedProcess(); });
}

void OnFactoryProcessedAnimalSpawn::OnDisable() {
    _finished = {};
}

void OnFactoryProcessedAnimalSpawn::OnFinishedProcess() {
    // Without a finish point the animal appears at this component's own position.
    const Transform* point = _finishPoint.Get();
    const Vector3 position = point ? point->Position() : GetTransform().Position();
    // A new animal starts with its catch cooldown (when it uses one) and grows its resource over time.
    if (AIFarmAnimal* animal = AIFarmAnimal::Create(_animalToSpawn, position, Quaternion::identity, true))
        animal->TryGrow(false);
}

// ---- the fluffy actor ----

const settings::AnimalDescriptor* AIFluffyFactoryActor::Descriptor() {
    // Kept after the first successful lookup; while the settings are missing it stays null and the
    // next call tries again.
    if (!_descriptor)
        if (const settings::GameSettings* settings = settings::GameSettings::NullableInstance())
            _descriptor = settings->GetAnimalDescriptor(settings::AIAnimalType::Fluffy);
    return _descriptor;
}

Routine AIFluffyFactoryActor::DoAction(ResourceProcessingFactoryAction action) {
    // A new order replaces the current one, and a wait for the earlier order then lasts until the
    // next StopWork. An order of StopWork meets the condition already, so it has nothing to wait
    // for.
    _action = action;
    co_await WaitUntil{[this] { return _action == ResourceProcessingFactoryAction::StopWork; }};
}

void AIFluffyFactoryActor::OnEnable() {
    // Stopped first, so that two behaviour loops never steer the same actor.
    StopRoutine(_behaviourInternalRoutine);
    _behaviourInternalRoutine = StartRoutine(BehaviourRoutine());
}

void AIFluffyFactoryActor::OnDisable() {
    StopRoutine(_behaviourInternalRoutine);
    _behaviourInternalRoutine = {};
    // The states run as routines of their own, so stopping the behaviour loop alone would leave
    // the current one moving the actor.
    StopInternalRoutines();
}

void AIFluffyFactoryActor::StopInternalRoutines() {
    // The handles are taken out of the member first, so the loop walks a local list that nothing
    // else can change.
    std::vector<RoutineHandle> routines = std::move(_internalRoutines);
    _internalRoutines.clear();
    for (const RoutineHandle& routine : routines) StopRoutine(routine);
}

// Runs the state for as long as the condition holds, not until the state ends. Idle never ends and
// is cut off here, while FactoryAction makes its own condition false by switching to idle. If the
// condition is false at the start, the call costs one frame.
Routine AIFluffyFactoryActor::Conditional(std::function<bool()> condition, std::function<Routine()> state) {
    if (!condition()) {
        co_await NextFrame{};
        co_return;
    }
    RoutineHandle handle = StartRoutine(state());
    _internalRoutines.push_back(handle);
    WaitWhile guard{condition};
    co_await std::move(guard);
    // The finished state's handle is removed, or the list would grow with each state played.
    std::erase_if(_internalRoutines,
                  [&handle](const RoutineHandle& h) { return h.State() == handle.State(); });
    StopRoutine(handle);
}

Routine AIFluffyFactoryActor::BehaviourRoutine() {
    // Moves go through the agent, so they wait until it stands on the nav mesh; an actor without
    // an agent starts right away.
    co_await WaitUntil{[this] {
        const NavMeshAgent* agent = _agent.Get();
        return !agent || agent->isOnNavMesh();
    }};
    // The three conditions test different values of _action, so at most one holds at a time. A
    // Process order that arrives during idling first spends one frame on the eat check.
    while (true) {
        co_await Conditional([this] { return CanIdle(); }, [this] { return Idle(); });
        co_await Conditional([this] { return CanEat(); },
                             [this] { return FactoryAction(_eatPose, kEatTrigger); });
        co_await Conditional([this] { return CanProduce(); },
                             [this] { return FactoryAction(_producePose, kProduceTrigger); });
        co_await NextFrame{};
    }
}

// The pose is taken by value because the routine goes on after the call that made it has returned.
// Without a pose the actor works where it stands. The work time starts on arrival: a pose 2 units
// away at walking speed 2 means 1 second of walking plus 2 of work.
Routine AIFluffyFactoryActor::FactoryAction(Ref<Transform> pose, const char* trigger) {
    if (const Transform* place = pose.Get()) co_await MoveTo(place->Position(), place->Forward());
    if (scene::CharacterAnimator* animator = _animator.Get()) animator->SetTrigger(trigger);
    co_await WaitForSeconds{kWorkSeconds};
    // Back to idle: this ends the factory's wait for the order.
    SwitchToIdle();
}

Routine AIFluffyFactoryActor::Idle() {
    while (true) {
        if (const BoxCollider* box = _bounds.Get()) {
            const Vector3 point = scene::Helpers::GetRandomInBounds(box->bounds());
            const Vector3 away = point - GetTransform().Position();
            // A point almost underfoot has no usable direction; zero tells MoveTo to leave the
            // final facing alone.
            co_await MoveTo(point, away.Magnitude() < 1e-5f ? Vector3::zero : away.Normalized());
        }
        // Outside the box check, so the endless loop still pauses when no bounds are set.
        co_await WaitForSeconds{Random::Range(3.0f, 5.0f)};
    }
}

Routine AIFluffyFactoryActor::MoveTo(Vector3 position, Vector3 direction) {
    scene::CharacterAnimator* animator = _animator.Get();
    if (animator) animator->SetSpeed(1);
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    const settings::AnimalDescriptor* descriptor = Descriptor();
    // Without a descriptor the speed is 0 and the duration falls to its minimum, so an ordinary
    // frame completes the move in one step.
    const float speed = descriptor ? descriptor->_walkingSpeed : 0.0f;
    // A zero distance or a missing walking speed still gives a positive duration.
    const float duration = std::max(speed > 0 ? Vector3::Distance(start, position) / speed : 0.0f, 1e-4f);
    float t = 0;
    while (t < 1.0f) {
        t += Time::DeltaTime() / duration;
        // Measured from where the actor is now, not from the last planned point, so a step the
        // agent cut short is made up on later frames.
        const Vector3 step = Vector3::Lerp(start, position, t) - transform.Position();
        if (NavMeshAgent* agent = _agent.Get())
            agent->Move(step);
        else
            transform.SetPosition(transform.Position() + step);
        // A step this small gives no reliable direction, so the facing stays. Otherwise the turn
        // eases in over the first tenth of the way: at t = 0.05 the blend is half, and from t =
        // 0.1 the actor faces its step fully.
        if (step.Magnitude() > 1e-5f) {
            const Vector3 forward =
                Vector3::Lerp(transform.Forward(), step.Normalized(), std::clamp(10.0f * t, 0.0f, 1.0f));
            if (forward.Magnitude() > 1e-5f)
                transform.SetRotation(Quaternion::LookRotation(forward.Normalized()));
        }
        co_await NextFrame{};
    }
    // The requested facing is set in one go on arrival; a zero direction keeps the one from the
    // walk.
    if (direction.Magnitude() > 1e-5f) transform.SetRotation(Quaternion::LookRotation(direction));
    if (animator) animator->SetSpeed(0);
    co_await NextFrame{};
}

}  // namespace wf::creatures

// The strings are the type names by which scene documents refer to these components, so changing
// one breaks the documents that use it.
WF_COMPONENT(wf::creatures::OnFactoryProcessedAnimalSpawn, "OnFactoryProcessedAnimalSpawn");
WF_COMPONENT(wf::creatures::AIFluffyFactoryActor, "AIFluffyFactoryActor");
