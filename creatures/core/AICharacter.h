#pragma once
// An AI entity that walks: a navigation agent, the character's animator wrapper and its persistent id,
// and exactly one behaviour routine per enabled life. The behaviour waits until the agent stands on the
// navigation mesh, then the start delay, then runs the class's BehaviourRoutine().
//
// Pooling: each enable initialises from the object's own transform when not placed yet and starts the
// behaviour afresh; the creator then places the character in the same frame (the mesh wait lasts at least
// until the next frame, so the behaviour always starts with the placement). Each disable stops the
// behaviour and its states and forgets the placement.

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "creatures/core/AIEntity.h"
#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/ids/EntityId.h"
#include "scene/layers/NavMeshLayer.h"

namespace wf::session {

template <class TEntity, class TType>
class AICharacter : public AIEntity<TEntity, TType> {
    using Entity = AIEntity<TEntity, TType>;

public:
    // Search radius, in world units, for snapping a point onto the navigation mesh.
    static constexpr float SampleSize = 10.0f;

    scene::CharacterAnimator* Animator() const { return _animator.Get(); }
    scene::EntityId* EntityId() const { return _entityId.Get(); }
    NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }
    bool IsMoving() const { return _isMoving; }
    bool IsInitialized() const { return _initialized; }
    bool HasBehaviourRoutine() const { return _behaviourInternalRoutine.has_value(); }

    // Starts the behaviour afresh (from the navigation-mesh wait); nothing before the first Initialize.
    void RestartBehaviourRoutine() {
        if (!_initialized) return;
        StopBehaviourRoutine();
        _behaviourInternalRoutine = this->StartRoutine(BehaviourInternalRoutine());
    }

    void SetMotionParameters(float speed, float acceleration) {
        if (!_navMeshAgent) return;
        _navMeshAgent->SetSpeed(speed);
        _navMeshAgent->SetAcceleration(acceleration);
    }
    void SetSpeed(float speed) {
        if (_navMeshAgent) _navMeshAgent->SetSpeed(speed);
    }

    bool IsOnNavMesh() const { return _navMeshAgent && _navMeshAgent->isOnNavMesh(); }
    // A path to the exact destination exists.
    bool PathComplete() const {
        return _navMeshAgent && _navMeshAgent->pathStatus() == NavMeshPathStatus::PathComplete;
    }
    // The engine searches paths at once, so a path is never pending.
    bool PathPending() const { return false; }
    bool DestinationAchieved() const {
        return _navMeshAgent && _navMeshAgent->remainingDistance() < _navMeshAgent->radius() &&
               Vector3::Distance(this->GetTransform().Position(), _lastDestination) < 1.0f;
    }
    bool IsTargetArrived() const { return PathComplete() && DestinationAchieved(); }
    Vector3 CurrentDestination() const { return _navMeshAgent ? _navMeshAgent->destination() : Vector3{}; }

    // Straight to the target's point for this character, without snapping or de-duplication.
    void SetDestination(IAITarget& target) {
        _lastDestination = target.GetTargetPoint(this->GetTransform());
        if (_navMeshAgent) _navMeshAgent->SetDestination(_lastDestination);
    }
    // Sends the agent to the mesh point nearest to position (within SampleSize, on the agent's areas);
    // false, keeping the old path, when there is none. Asking again for the destination the agent already
    // has a complete path to sends no new request, so states may call this every frame.
    bool SetDestination(Vector3 position) {
        if (!_navMeshAgent) return false;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(position, hit, SampleSize, _navMeshAgent->areaMask())) return false;
        if (hit.position == _lastDestination && _navMeshAgent->destination() == hit.position &&
            PathComplete())
            return true;
        _lastDestination = hit.position;
        _navMeshAgent->SetDestination(hit.position);
        return true;
    }

    void Warp(Vector3 position) {
        if (_navMeshAgent) _navMeshAgent->Warp(position);
    }
    void Move(Vector3 offset) {
        if (_navMeshAgent) _navMeshAgent->Move(offset);
    }
    void ResetPath() {
        if (_navMeshAgent) _navMeshAgent->ResetPath();
    }

    Routine MoveTo(IAITarget& target, std::function<void(bool)> callback) {
        return MoveTo(target.GetTargetPoint(this->GetTransform()), std::move(callback));
    }
    // Walks to position and calls back with whether a destination was found. There is no time limit: a
    // path that stays partial waits until the routine is stopped.
    virtual Routine MoveTo(Vector3 position, std::function<void(bool)> callback) {
        _isMoving = true;
        const bool result = SetDestination(position);
        co_await NextFrame{};
        if (result) {
            co_await WaitWhile{[this] { return PathPending(); }};
            co_await WaitUntil{[this] { return PathComplete(); }};
            co_await WaitUntil{[this] { return DestinationAchieved(); }};
        }
        _isMoving = false;
        if (callback) callback(result);
    }

    // Half a unit beyond the character, on the side away from source.
    Vector3 GetTargetPoint(const Transform& source) override {
        const Vector3 position = this->GetTransform().Position();
        const Vector3 away = position - source.Position();
        if (away.Magnitude() > 1e-5f) return position + away.Normalized() * 0.5f;
        return position;
    }

    // For templates set up in code; designers set the fields.
    void SetComponents(NavMeshAgent* agent, scene::CharacterAnimator* animator, scene::EntityId* entityId) {
        _navMeshAgent.Reset(agent);
        _animator.Reset(animator);
        _entityId.Reset(entityId);
    }
    void SetBehaviorStartDelay(float seconds) { _behaviorStartDelay = seconds; }

protected:
    AICharacter() = default;

    // The class's behaviour loop.
    virtual Routine BehaviourRoutine() = 0;

    void OnEnable() override {
        Entity::OnEnable();
        if (!_initialized) {
            const Transform& transform = this->GetTransform();
            Initialize(transform.Position(), transform.Rotation(), false);
        }
        RestartBehaviourRoutine();
    }
    void OnDisable() override {
        Entity::OnDisable();
        StopBehaviourRoutine();
        _initialized = false;
    }

    // Stops the behaviour and its states; with no behaviour running nothing is stopped.
    void StopBehaviourRoutine() {
        if (!_behaviourInternalRoutine) return;
        this->StopRoutine(*_behaviourInternalRoutine);
        _behaviourInternalRoutine.reset();
        this->StopInternalRoutines();
    }

    // Turns the character towards target on the horizontal plane; a target straight above or below leaves
    // the turn as it is.
    void LookAt(const Component& target) {
        Transform& transform = this->GetTransform();
        Vector3 direction = target.GetTransform().Position() - transform.Position();
        direction.y = 0;
        if (direction.Magnitude() <= 1e-5f) return;
        transform.SetRotation(Quaternion::LookRotation(direction.Normalized(), transform.Up()));
    }

    // Places the character (spawned is for the classes). A character placed while scaled (a scale-in
    // animation) settles onto the walkable mesh once it reaches its full size.
    virtual void Initialize(Vector3 position, Quaternion rotation, bool /*spawned*/) {
        _initialized = true;
        Transform& transform = this->GetTransform();
        transform.SetPositionAndRotation(position, rotation);
        Warp(position);
        _initialPosition = transform.Position();
        if (IsScaled()) this->StartRoutine(PositionFix());
    }
    void Initialize(Vector3 position, Quaternion rotation, bool spawned, const std::string& entityId) {
        Initialize(position, rotation, spawned);
        Warp(position);
        if (_entityId) _entityId->SetId(entityId);
    }

    // Where the last Initialize placed the character.
    Vector3 InitialPosition() const { return _initialPosition; }

    Ref<scene::CharacterAnimator> _animator;
    Ref<NavMeshAgent> _navMeshAgent;
    Ref<scene::EntityId> _entityId;
    float _behaviorStartDelay = 0;
    bool _isMoving = false;
    bool _initialized = false;
    std::optional<RoutineHandle> _behaviourInternalRoutine;
    Vector3 _initialPosition{};
    Vector3 _lastDestination{};

private:
    Routine BehaviourInternalRoutine() {
        co_await WaitUntil{[this] { return IsOnNavMesh(); }};
        if (_behaviorStartDelay > 0) co_await WaitForSeconds{_behaviorStartDelay};
        co_await BehaviourRoutine();
    }

    // Not approximately of unit world scale (its squared length is not about 3).
    bool IsScaled() const {
        return !Mathf::Approximately(this->GetTransform().LossyScale().SqrMagnitude(), 3.0f);
    }

    Routine PositionFix() {
        co_await WaitWhile{[this] { return IsScaled(); }};
        NavMeshHit hit;
        if (NavMesh::SamplePosition(this->GetTransform().Position(), hit, SampleSize,
                                    scene::NavMeshLayerMask::Walkable())) {
            this->GetTransform().SetPosition(hit.position);
            Warp(hit.position);
        }
    }

public:
    WF_SERIALIZABLE_DERIVED(AICharacter, Entity, WF_FIELD(_animator), WF_FIELD(_navMeshAgent),
                            WF_FIELD(_entityId), WF_FIELD(_behaviorStartDelay))
};

}  // namespace wf::session
