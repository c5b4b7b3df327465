#pragma once
// The corners in sight along an agent's corridor, the same as dtPathCorridor::findCorners gives, for an
// agent that asks every step. findCorners fetches every portal of the corridor from the mesh and runs the
// whole funnel again each time; here the portals are kept while the corridor keeps its polygons (walking
// on only drops polygons from its front), and the corners after the first are kept while the funnel
// reaches the same first corner in the same state: from there on the funnel no longer depends on where
// it started. What the quick way does not cover (an off-mesh link, two polygons that do not touch, a
// start or target that is not a number) is left to findCorners itself.

#include <DetourNavMesh.h>

#include <vector>

class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace wf::navigation_detail {

class PathCorners {
public:
    // The most corners Find gives.
    static constexpr int kMaxCorners = 16;

    // Forgets what was kept: the corridor now runs over other polygons or another mesh.
    void Clear();
    // The corners of the corridor (positions in verts, three each, and their DT_STRAIGHTPATH_* flags in
    // flags), at most maxCorners (up to kMaxCorners); how many.
    int Find(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter, float* verts,
             unsigned char* flags, int maxCorners);
    // How many times Find left the corridor to findCorners, and how many times it kept the corners after
    // the first (tests).
    int fallbacks() const { return _fallbacks; }
    int tailsKept() const { return _tailsKept; }

private:
    struct Tail {
        bool valid = false;
        float apex[3] = {};
        int apexIndex = 0;  // into _path
        bool leftEnd = false, rightEnd = false;
        unsigned char apexFlag = 0;
        int count = 0;
        float verts[3 * kMaxCorners] = {};
        unsigned char flags[kMaxCorners] = {};
    };

    // Whether the kept portals cover the corridor's polygons (fetching them when they do not); sets
    // _offset to where the corridor starts in _path.
    bool Portals(const dtNavMesh& mesh, const dtPolyRef* path, int count);
    int Fallback(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter, float* verts,
                 unsigned char* flags, int maxCorners);

    std::vector<dtPolyRef> _path;
    std::vector<float> _portals;  // six floats per pair of neighbours in _path: the left end, the right end
    bool _simple = false;         // whether _portals holds every portal of _path
    int _offset = 0;
    dtPolyRef _endRef = 0;
    float _target[3] = {};
    float _end[3] = {};  // the target on the last polygon
    Tail _tail;
    int _fallbacks = 0;
    int _tailsKept = 0;
};

}  // namespace wf::navigation_detail
