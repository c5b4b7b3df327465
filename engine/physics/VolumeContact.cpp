#include "engine/physics/VolumeContact.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wf::physics_detail {

namespace {

using Shape = Collider::WorldShape;
using Kind = Shape::Kind;

constexpr float kMinimumDimension = 1e-4f;

// The world directions of a rotation's own axes (its normalised matrix's columns); a zero rotation is
// none, as the collision library takes it.
struct Axes {
    Vector3 u[3];
};

Axes AxesOf(Quaternion q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n < 1e-12f) return {{Vector3::right, Vector3::up, Vector3::forward}};
    float s = 1.0f / std::sqrt(n);
    float x = q.x * s, y = q.y * s, z = q.z * s, w = q.w * s;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
             {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
             {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}}};
}

struct Box {
    Vector3 center;
    Axes axes;
    float half[3];
};

Box BoxOf(const Shape& s) {
    return {s.center,
            AxesOf(s.rotation),
            {std::max(kMinimumDimension, s.halfExtents.x), std::max(kMinimumDimension, s.halfExtents.y),
             std::max(kMinimumDimension, s.halfExtents.z)}};
}

float RadiusOf(const Shape& s) {
    return std::max(kMinimumDimension, s.radius);
}

// A capsule's core: the segment between its end spheres' centres.
void SegmentOf(const Shape& s, Vector3& a, Vector3& b) {
    Vector3 half = AxesOf(s.rotation).u[s.axis >= 0 && s.axis <= 2 ? s.axis : 1] * s.halfSegment;
    a = s.center + half;
    b = s.center - half;
}

// The box's own coordinates of a world point.
Vector3 Local(const Box& box, Vector3 p) {
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes.u[0]), Vector3::Dot(d, box.axes.u[1]), Vector3::Dot(d, box.axes.u[2])};
}

float SquaredOutside(const Box& box, Vector3 local) {
    float sum = 0;
    const float coords[3] = {local.x, local.y, local.z};
    for (int i = 0; i < 3; ++i) {
        float excess = std::fabs(coords[i]) - box.half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

float SquaredToSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float lengthSquared = ab.SqrMagnitude();
    float t = lengthSquared > 0 ? std::clamp(Vector3::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrMagnitude();
}

// The squared distance between segments p1 q1 and p2 q2 (the closest points found in closed form).
float SquaredBetweenSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    constexpr float kTiny = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.SqrMagnitude();
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denominator = a * e - b * b;
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Whether a segment comes within reach of a box. The squared distance from the box along the segment is
// convex, so a golden-section search finds its least value; it stops at the first point within reach.
bool SegmentNearBox(const Box& box, Vector3 from, Vector3 to, float reach) {
    const float limit = reach * reach;
    Vector3 a = Local(box, from), b = Local(box, to);
    auto outside = [&](float t) { return SquaredOutside(box, a + (b - a) * t); };
    if (outside(0) <= limit || outside(1) <= limit) return true;
    constexpr float kGolden = 0.618033988749895f;
    float lo = 0, hi = 1;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = outside(x1), f2 = outside(x2);
    for (int i = 0; i < 48; ++i) {
        if (f1 <= limit || f2 <= limit) return true;
        if (f1 < f2) {
            hi = x2;
            x2 = x1, f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = outside(x1);
        } else {
            lo = x1;
            x1 = x2, f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = outside(x2);
        }
    }
    return std::min(f1, f2) <= limit;
}

// Two boxes by their separating axes: their faces' normals and the cross products of their edges. A gap
// along any axis wider than the tolerance keeps them apart.
bool BoxesTouch(const Box& a, const Box& b, float tolerance) {
    // Edges nearly parallel make a cross product near zero; the small addition keeps such an axis from
    // reporting a gap that is only rounding.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes.u[i], b.axes.u[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes.u[0]), Vector3::Dot(d, a.axes.u[1]),
                        Vector3::Dot(d, a.axes.u[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) > a.half[i] + rb + tolerance) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ra + b.half[j] + tolerance) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis a_i x b_j in a's coordinates; its length scales the tolerance.
            float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            float length = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (std::fabs(along) > ra + rb + tolerance * length) return false;
        }
    }
    return true;
}

int Order(Kind kind) {
    return kind == Kind::Box ? 0 : kind == Kind::Sphere ? 1 : 2;
}

}  // namespace

bool VolumesTouch(const Shape& first, const Shape& second, float tolerance) {
    const Shape* a = &first;
    const Shape* b = &second;
    if (Order(b->kind) < Order(a->kind)) std::swap(a, b);
    switch (a->kind) {
        case Kind::Box: {
            Box box = BoxOf(*a);
            if (b->kind == Kind::Box) return BoxesTouch(box, BoxOf(*b), tolerance);
            float reach = RadiusOf(*b) + tolerance;
            if (b->kind == Kind::Sphere) return SquaredOutside(box, Local(box, b->center)) <= reach * reach;
            Vector3 p, q;
            SegmentOf(*b, p, q);
            return SegmentNearBox(box, p, q, reach);
        }
        case Kind::Sphere: {
            float reach = RadiusOf(*a) + RadiusOf(*b) + tolerance;
            if (b->kind == Kind::Sphere) return (a->center - b->center).SqrMagnitude() <= reach * reach;
            Vector3 p, q;
            SegmentOf(*b, p, q);
            return SquaredToSegment(a->center, p, q) <= reach * reach;
        }
        case Kind::Capsule: {
            float reach = RadiusOf(*a) + RadiusOf(*b) + tolerance;
            Vector3 p1, q1, p2, q2;
            SegmentOf(*a, p1, q1);
            SegmentOf(*b, p2, q2);
            return SquaredBetweenSegments(p1, q1, p2, q2) <= reach * reach;
        }
    }
    return false;
}

}  // namespace wf::physics_detail
