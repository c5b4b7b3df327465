#pragma once
// The navigation meshes in force (the baked data of every enabled surface) and the queries on them, with
// the navigation areas by name and their path costs from the project's area data (TagManager).
//
// Areas are indices 0..31, masks have bit n for area n. Polygons carry their area as a flag bit for the
// queries' masks: areas 0..13 have a bit each, areas 14..31 share one (a mask naming any of them lets all
// of them through).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace wf {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = Mathf::Infinity;
    int mask = 0;  // the area mask of the polygon found
    bool hit = false;
};

// A path's corners from its start to its end (the end itself last).
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// The walkable surface as triangles: three indices into vertices per triangle, and each triangle's area.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The area index of a name, or -1 when the project names no such area.
    static int GetAreaFromName(std::string_view areaName);
    // The name of an area, empty for an unnamed area or an index outside 0..31.
    static std::string GetAreaName(int area);
    // The cost of walking a unit across the area (the project's costs, 1 where it names none).
    static float GetAreaCost(int area);
    // Costs below 1 are raised to 1 (the path search needs them); an index outside 0..31 is logged.
    static void SetAreaCost(int area, float cost);

    // The nearest point of the meshes within maxDistance of sourcePosition on an area of areaMask.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // The path over areas of areaMask between the mesh points nearest to source and target (each within
    // the reach of a destination, see NavMeshAgent::SetDestination). True for a complete or partial path;
    // path.status says which, and is PathInvalid with no corners when there is none.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);
    // Every polygon of the baked meshes, fanned into triangles (links between meshes left out).
    static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace wf
