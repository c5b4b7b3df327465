/*
 * Works out clamps, projections, point tests, means and random draws from vectors passed by value
 * or as read-only spans, and keeps no state of its own. The rectangle overloads for a Rect and for
 * a span both end in the one that takes four corners, which rests on WithinEdge. The random draws
 * take their numbers from the engine's shared stream, so its seed decides them.
 */
#include "app/lark/VectorExtensions.h"

#include <stdexcept>
#include <vector>

#include "app/lark/NumericExtensions.h"
#include "engine/core/Random.h"

namespace wf::lark {

namespace {

// Whether the projection of offset on edge lies within the edge: dot in [0, |edge|²].
bool WithinEdge(Vector2 offset, Vector2 edge) {
    // Both sides of the comparison carry a factor |edge|, so no square root or division is needed.
    float dot = Vector2::Dot(offset, edge);
    return dot >= 0.0f && dot <= Vector2::Dot(edge, edge);
}

}  // namespace

Vector2 Clamp(Vector2 v, float a, float b) {
    return {Clamp(v.x, a, b), Clamp(v.y, a, b)};
}

Vector3 Clamp(Vector3 v, float a, float b) {
    return {Clamp(v.x, a, b), Clamp(v.y, a, b), Clamp(v.z, a, b)};
}

Vector2 Project(Vector2 v, Vector2 onNormal) {
    float sqrMagnitude = Vector2::Dot(onNormal, onNormal);
    // Guards the division below. Otherwise (3, 4) on (2, 0) gives (2, 0) × 6 / 4 = (3, 0).
    if (sqrMagnitude < Mathf::Epsilon) return Vector2::zero;
    return onNormal * Vector2::Dot(v, onNormal) / sqrMagnitude;
}

Vector3 ClosestPointOnLine(Vector3 vPoint, Vector3 vA, Vector3 vB) {
    Vector3 direction = (vB - vA).Normalized();
    // direction has length 1, so t is a distance from vA and can be compared with the segment's
    // length.
    float t = Vector3::Dot(vPoint - vA, direction);
    if (t <= 0.0f) return vA;
    if (t >= Vector3::Distance(vA, vB)) return vB;
    return vA + direction * t;
}

bool IsInsideRectangle(Vector2 p, const Rect& rect) {
    // The corners go around the rectangle, so that p2 and p4 are the neighbours of p1.
    return IsInsideRectangle(p, {rect.xMin(), rect.yMin()}, {rect.xMin(), rect.yMax()},
                             {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.yMin()});
}

bool IsInsideRectangle(Vector2 p, std::span<const Vector2> rect) {
    if (rect.size() != 4) throw std::out_of_range(kRectArgumentMessage);
    return IsInsideRectangle(p, rect[0], rect[1], rect[2], rect[3]);
}

bool IsInsideRectangle(Vector2 p, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    // Measures p along both edges that meet at p1, then along both that meet at the opposite
    // corner p3.
    return WithinEdge(p - p1, p2 - p1) && WithinEdge(p - p1, p4 - p1) && WithinEdge(p - p3, p4 - p3) &&
           WithinEdge(p - p3, p2 - p3);
}

bool IsInPolygon(Vector3 point, std::span<const Vector3> poly) {
    const std::size_t count = poly.size();
    // Side of the point against each edge (previous vertex -> vertex): the sign of the 2D cross product.
    std::vector<float> sides(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& a = poly[i];
        const Vector3& b = poly[i == 0 ? count - 1 : i - 1];
        sides[i] = (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
    }
    // This loop must finish before signs are compared, since a zero side outranks a change of
    // sign.
    for (float side : sides)
        if (side == 0.0f) return true;
    // No side is zero here, so neighbours that never change sign mean one sign throughout. Writing
    // i + 1 < count keeps an empty polygon from wrapping count - 1.
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (sides[i] * sides[i + 1] < 0.0f) return false;
    return true;
}

Vector3 Average(std::span<const Vector3> values) {
    if (values.empty()) return Vector3::zero;
    Vector3 sum;
    for (const Vector3& v : values) sum += v;
    return sum / float(values.size());
}

Vector2 Average(std::span<const Vector2> values) {
    if (values.empty()) return Vector2::zero;
    Vector2 sum;
    for (const Vector2& v : values) sum += v;
    return sum / float(values.size());
}

float RandomBetween(Vector2 value) {
    return wf::Random::Range(value.x, value.y);
}

int RandomBetween(Vector2Int value, bool inclusiveMax) {
    // The integer Range leaves out its upper end, so (3, 5) with inclusiveMax asks for Range(3,
    // 6).
    return wf::Random::Range(value.x, inclusiveMax ? SafePlus(value.y, 1) : value.y);
}

}  // namespace wf::lark
