/*
 * Turns a corridor's polygon path into steering corners by running a funnel over cached portal
 * edges. Find has Portals reuse or rebuild those edges, clamps the start and end onto the path's
 * outer polygons, pulls the funnel taut, then drops the leading corners the agent has reached. The
 * clamped end and the corners after the first turn are also kept between calls; rebuilding the
 * portals or the end invalidates that kept tail. Paths with anything but linked ground polygons go
 * to the corridor's own findCorners through Fallback.
 */
#include "engine/navigation/PathCorners.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cstring>

namespace wf::navigation_detail {

namespace {

// dtVequal's test, which the compiler keeps out of line for its static threshold.
inline bool Same(const float* a, const float* b) {
    // Compared with a squared distance, so points match when less than 1/16384 of a unit apart,
    // height included.
    constexpr float kThreshold = (1.0f / 16384.0f) * (1.0f / 16384.0f);
    return dtVdistSqr(a, b) < kThreshold;
}

// The shared edge of two neighbouring ground polygons, clamped to the part a link across a tile border
// covers, as the mesh query's own portals are.
bool Portal(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to, float* left, float* right) {
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly)) ||
        dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly)))
        return false;
    // An off-mesh connection has no shared edge to funnel through, so one such polygon sends the
    // whole path to Fallback.
    if (fromPoly->getType() != DT_POLYTYPE_GROUND || toPoly->getType() != DT_POLYTYPE_GROUND) return false;
    const dtLink* link = nullptr;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
        if (fromTile->links[i].ref == to) {
            link = &fromTile->links[i];
            break;
        }
    if (!link) return false;
    const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    // The modulo closes the polygon: edge 3 of a quad runs from vertex 3 back to vertex 0.
    const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % int(fromPoly->vertCount)] * 3];
    dtVcopy(left, v0);
    dtVcopy(right, v1);
    // Side 0xff marks a link inside the tile, which spans the full edge. Otherwise bmin and bmax
    // are fractions of 255: 51 and 204 keep the stretch from 0.2 to 0.8.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        dtVlerp(left, v0, v1, link->bmin * s);
        dtVlerp(right, v0, v1, link->bmax * s);
    }
    return true;
}

// Appends a corner, or gives the last one the new flags when it lies on it; false once no more can
// follow (the list is full or ends).
bool Append(const float* at, unsigned char flag, float* verts, unsigned char* flags, int& count, int max) {
    if (count > 0 && Same(&verts[(count - 1) * 3], at)) {
        flags[count - 1] = flag;
        return true;
    }
    // Written without a bounds check, so callers must stop once a call has returned false.
    dtVcopy(&verts[count * 3], at);
    flags[count] = flag;
    ++count;
    return count < max && flag != DT_STRAIGHTPATH_END;
}

}  // namespace

// Zeroing _endRef is enough to retire the cached end, because Find compares it with a last polygon
// ref that is nonzero by then.
void PathCorners::Clear() {
    _path.clear();
    _portals.clear();
    _simple = false;
    _offset = 0;
    _endRef = 0;
    _tail.valid = false;
}

bool PathCorners::Portals(const dtNavMesh& mesh, const dtPolyRef* path, int count) {
    const int kept = int(_path.size());
    // Walking along a path only removes polygons from its front, so a path that is the tail of the
    // cached one needs no rebuild. With A B C D cached and C D asked for, _offset becomes 2 and
    // portal 2 is the edge from C to D.
    if (kept >= count && std::equal(path, path + count, _path.end() - count)) {
        _offset = kept - count;
        return _simple;
    }
    _path.assign(path, path + count);
    _portals.resize(6 * std::size_t(std::max(0, count - 1)));
    _offset = 0;
    _tail.valid = false;
    _simple = true;
    // Stops at the first failure; the portals after it stay unfilled, and Find does not read them
    // while _simple is false.
    for (int i = 0; i + 1 < count && _simple; ++i)
        _simple = Portal(mesh, path[i], path[i + 1], &_portals[6 * i], &_portals[6 * i + 3]);
    return _simple;
}

int PathCorners::Fallback(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter,
                          float* verts, unsigned char* flags, int maxCorners) {
    ++_fallbacks;
    dtPolyRef refs[kMaxCorners];
    return corridor.findCorners(verts, flags, refs, maxCorners, &query, &filter);
}

int PathCorners::Find(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter,
                      float* verts, unsigned char* flags, int maxCorners) {
    // Bounds the refs array in Fallback, which holds kMaxCorners entries.
    maxCorners = std::min(maxCorners, kMaxCorners);
    const dtPolyRef* path = corridor.getPath();
    const int npath = corridor.getPathCount();
    const float* pos = corridor.getPos();
    const float* target = corridor.getTarget();
    if (maxCorners < 2 || npath <= 0 || !path[0] || !dtVisfinite(pos) || !dtVisfinite(target) ||
        !Portals(*query.getAttachedNavMesh(), path, npath))
        return Fallback(corridor, query, filter, verts, flags, maxCorners);

    float start[3];
    if (dtStatusFailed(query.closestPointOnPolyBoundary(path[0], pos, start)))
        return Fallback(corridor, query, filter, verts, flags, maxCorners);
    // The end is recomputed only when the last polygon or the exact target changes. The tail leads
    // to that end, so it goes too.
    if (_endRef != path[npath - 1] || std::memcmp(_target, target, sizeof _target) != 0) {
        if (dtStatusFailed(query.closestPointOnPolyBoundary(path[npath - 1], target, _end))) {
            // Makes the next call try again instead of trusting an _end that was not computed.
            _endRef = 0;
            return Fallback(corridor, query, filter, verts, flags, maxCorners);
        }
        _endRef = path[npath - 1];
        dtVcopy(_target, target);
        _tail.valid = false;
    }

    // The funnel over the portals, from the start to the end.
    int count = 0;
    bool recording = false;
    Append(start, DT_STRAIGHTPATH_START, verts, flags, count, maxCorners);
    bool going = true;
    if (npath > 1) {
        float apex[3], portalLeft[3], portalRight[3];
        dtVcopy(apex, start);
        dtVcopy(portalLeft, apex);
        dtVcopy(portalRight, apex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        bool leftEnd = false, rightEnd = false;  // whether the funnel's side is the path's end
        bool first = true;
        // A corner is found: the funnel starts again from it.
        auto corner = [&](const float* at, bool end, int index) {
            dtVcopy(apex, at);
            apexIndex = index;
            going = Append(apex, end ? DT_STRAIGHTPATH_END : 0, verts, flags, count, maxCorners);
            if (!going) return;
            // Only the first corner is tried against the tail. If it merged into the start, count
            // is still 1 and this call neither reuses nor records one.
            if (first) {
                first = false;
                // From its first corner on (when that is not the start), what the funnel finds depends
                // on nothing but its state there.
                if (count == 2) {
                    const Tail& t = _tail;
                    // The index is stored relative to the cached path, so it survives progress:
                    // apexIndex 3 at offset 0 is the same portal as apexIndex 2 at offset 1.
                    if (t.valid && t.apexIndex == _offset + apexIndex && t.leftEnd == leftEnd &&
                        t.rightEnd == rightEnd && t.apexFlag == flags[1] &&
                        std::memcmp(t.apex, apex, sizeof apex) == 0) {
                        // Vertex 1 already equals the apex, but its flag is copied as well, since
                        // a later corner merging into it may have changed it.
                        std::memcpy(verts + 6, t.verts + 6, sizeof(float) * 3 * std::size_t(t.count - 2));
                        std::memcpy(flags + 1, t.flags + 1, std::size_t(t.count - 1));
                        count = t.count;
                        going = false;
                        ++_tailsKept;
                        return;
                    }
                    recording = true;
                    _tail.valid = false;
                    dtVcopy(_tail.apex, apex);
                    _tail.apexIndex = _offset + apexIndex;
                    _tail.leftEnd = leftEnd;
                    _tail.rightEnd = rightEnd;
                    _tail.apexFlag = flags[1];
                }
            }
            // Collapsing both sides onto the apex lets the next portal set them afresh through the
            // Same tests.
            dtVcopy(portalLeft, apex);
            dtVcopy(portalRight, apex);
            leftIndex = rightIndex = apexIndex;
        };
        for (int i = 0; i < npath && going; ++i) {
            const float* left;
            const float* right;
            bool atEnd = false;
            if (i + 1 < npath) {
                left = &_portals[6 * (_offset + i)];
                right = left + 3;
                // Starting right at the first portal: it is passed.
                if (i == 0) {
                    float t;
                    if (dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f)) continue;
                }
            } else {
                // The end acts as a zero-width last portal, forcing out any corner still in the
                // way.
                left = right = _end;
                atEnd = true;
            }
            // The right side may only move inwards. If the new right point crosses the left side,
            // the left point becomes a corner.
            if (dtTriArea2D(apex, portalRight, right) <= 0.0f) {
                if (Same(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f) {
                    dtVcopy(portalRight, right);
                    rightEnd = atEnd;
                    rightIndex = i;
                } else {
                    const int at = leftIndex;
                    float corner3[3];
                    dtVcopy(corner3, portalLeft);
                    corner(corner3, leftEnd, at);
                    // Rescans from the portal after the one that supplied the corner, as the
                    // loop's increment follows.
                    i = apexIndex;
                    continue;
                }
            }
            // Mirror image of the right side: crossing over makes the right point the corner.
            if (dtTriArea2D(apex, portalLeft, left) >= 0.0f) {
                if (Same(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f) {
                    dtVcopy(portalLeft, left);
                    leftEnd = atEnd;
                    leftIndex = i;
                } else {
                    const int at = rightIndex;
                    float corner3[3];
                    dtVcopy(corner3, portalRight);
                    corner(corner3, rightEnd, at);
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    if (going) Append(_end, DT_STRAIGHTPATH_END, verts, flags, count, maxCorners);
    // Saved before the trimming below, so the stored indices still count the start as corner 0.
    if (recording) {
        std::memcpy(_tail.verts, verts, sizeof(float) * 3 * std::size_t(count));
        std::memcpy(_tail.flags, flags, std::size_t(count));
        _tail.count = count;
        _tail.valid = true;
    }

    // The corners the agent already stands on are passed.
    while (count > 0 && dtVdist2DSqr(verts, pos) <= dtSqr(0.01f)) {
        // Distance here ignores height. The start normally goes first, unless clamping moved it
        // more than 0.01 from the agent; the result can be 0 when every corner is that close.
        --count;
        std::memmove(flags, flags + 1, std::size_t(count));
        std::memmove(verts, verts + 3, sizeof(float) * 3 * std::size_t(count));
    }
    return count;
}

}  // namespace wf::navigation_detail
