#pragma once
// Scene queries against the enabled colliders (rays, sphere casts, overlaps), the world's settings
// (gravity, whether queries see triggers, the layer collision matrix). By default queries see transforms as
// they are at the call: moved objects are brought up to date first.

#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"

namespace wf {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    // The collider's attached rigid body, or null.
    Rigidbody* rigidbody = nullptr;
    // The rigid body's transform when there is one, else the collider's.
    Transform* transform = nullptr;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries asked with UseGlobal see triggers (true unless changed).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Colliders on layers that ignore each other neither collide nor report triggers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Whether every query first brings the colliders up to date with their transforms (true unless
    // changed; only colliders that changed since are placed again). Off, queries see colliders where the
    // last fixed step or SyncTransforms left them (colliders enabled since are placed all the same).
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    // Brings the physics world up to date with the transforms (fixed steps do it themselves).
    static void SyncTransforms();

    // The nearest hit along a ray; colliders that contain the origin are not hit. The direction need not
    // be normalised; a zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit on the segment from start to end.
    static std::optional<RaycastHit> Linecast(
        Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along a ray, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along a ray: the first collider it touches; colliders it overlaps at the start are not
    // hit.
    static std::optional<RaycastHit> SphereCast(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the volume, each once, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace wf
