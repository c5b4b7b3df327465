#pragma once
// An agent that walks on the navigation meshes in force: it is placed on the mesh point nearest to its
// object when enabled, follows a path to its destination with its speed, acceleration and angular speed,
// brakes to stop at its stopping distance, and is moved by Move and Warp without ever leaving the mesh.
// The engine advances every enabled agent once per frame, after the updates, by the frame's game time.
//
// Paths are searched at once (never pending). Agents do not steer around each other. When the meshes
// change (a build, RemoveData, a carving obstacle) each agent is placed again where it stands and a path
// it had is searched again.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

class dtQueryFilter;

namespace wf {

namespace navigation_detail {
struct AgentState;
}

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    // Degrees per second.
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value) { _angularSpeed = value; }
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value) { _acceleration = value; }
    float radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; }
    float height() const { return _height; }
    void SetHeight(float value) { _height = value; }
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value) { _stoppingDistance = value; }
    bool autoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool value) { _autoBraking = value; }
    // Who gives way when agents meet: the lower number goes first. Held to 0..99; agents do not steer
    // around each other yet, so the value is only kept.
    static constexpr int kMinAvoidancePriority = 0;
    static constexpr int kMaxAvoidancePriority = 99;
    int avoidancePriority() const;
    void SetAvoidancePriority(int value) { _avoidancePriority = value; }
    // The areas the agent walks on.
    int areaMask() const { return _areaMask; }
    void SetAreaMask(int mask) { _areaMask = mask; }
    // Whether the engine writes the agent's position and turn to its transform.
    bool updatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool value) { _updatePosition = value; }
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }

    // Whether the agent stands on a mesh in force (false while disabled).
    bool isOnNavMesh() const;
    // Stopped, the agent brakes and keeps its path; unstopped it goes on along it.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool value) { _isStopped = value; }
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    // The end of the path (the mesh point reached for the asked destination), or the agent's position.
    Vector3 destination() const;
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    // The agent's position on the mesh (the transform's too while updatePosition is on).
    Vector3 nextPosition() const;

    // Searches a path to the mesh point nearest to target (within 2 units across and 4 up or down) and
    // follows it. False, with pathStatus PathInvalid, off the mesh or with no mesh point near target.
    // A target over a tile of the mesh still to bake has that tile baked next: the path is pending
    // (true, no path yet) and searched once the tile is baked.
    bool SetDestination(Vector3 target);
    // A destination waits for its tile to be baked.
    bool pathPending() const;
    // How many times SetDestination searched a path since the agent was made (profiling and tests).
    int destinationRequests() const { return _destinationRequests; }
    void ResetPath();
    // Moves by offset along the mesh surface: stops at the mesh's edges and never leaves it.
    void Move(Vector3 offset);
    // Places the agent at the mesh point nearest to position (as when enabled) and drops its path; false,
    // leaving it where it was, with no mesh near.
    bool Warp(Vector3 position);

    // Engine side: one step of dt seconds.
    void Step(float dt);
    // Engine side: the meshes in force changed.
    void MeshesChanged();
    // Engine side: tiles of the meshes in force were baked (a bake from a start going on).
    void TilesBaked();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool Place(Vector3 position);
    void WriteTransform(bool turn, Vector3 direction, float dt);
    // The corners in sight along the path: how many, the next one, whether the last is the path's end;
    // updates the remaining distance.
    int Corners(const dtQueryFilter& filter, Vector3& next, bool& endInSight);

    std::unique_ptr<navigation_detail::AgentState> _state;
    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stoppingDistance = 0.0f;
    bool _autoBraking = true;
    int _avoidancePriority = 50;
    int _areaMask = NavMesh::AllAreas;
    bool _updatePosition = true;
    bool _updateRotation = true;
    bool _isStopped = false;
    int _destinationRequests = 0;

public:
    WF_SERIALIZABLE(NavMeshAgent, WF_MEMBER("m_Speed", _speed), WF_MEMBER("m_AngularSpeed", _angularSpeed),
                    WF_MEMBER("m_Acceleration", _acceleration), WF_MEMBER("m_Radius", _radius),
                    WF_MEMBER("m_Height", _height), WF_MEMBER("m_StoppingDistance", _stoppingDistance),
                    WF_MEMBER("m_AutoBraking", _autoBraking), WF_MEMBER("m_WalkableMask", _areaMask),
                    WF_MEMBER("m_AvoidancePriority", _avoidancePriority))
};

}  // namespace wf
