/*
 * Checks VolumesTouch against two sources of truth: a table of hand-placed pairs whose answers
 * follow from plain geometry, and seeded random pairs judged by the distance ProjectedDistance
 * converges to. Both tests build their volumes with the helpers below, which fill in only the
 * fields that VolumesTouch reads for that kind, and both pass the same tolerance. The table probes
 * places just on and just off a surface; the random pairs cover arbitrary turns but leave out the
 * narrow band near contact.
 */
#include "engine/physics/VolumeContact.h"
#include "engine/physics/VolumeContactTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace wf::physics_detail {
namespace {

using Shape = Collider::WorldShape;
using Kind = Shape::Kind;

constexpr float kTolerance = 1e-4f;

Shape Box(Vector3 center, Vector3 half, Quaternion rotation = Quaternion::identity) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = half;
    s.rotation = rotation;
    return s;
}
Shape Sphere(Vector3 center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}
// The half segment runs from the centre to an end sphere's centre, so radius 0.5 with half segment
// 2 reaches 2.5 along the axis. Axis 0, 1 or 2 is x, y or z before the rotation.
Shape Capsule(Vector3 center, float radius, float halfSegment, int axis,
              Quaternion rotation = Quaternion::identity) {
    Shape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.halfSegment = halfSegment;
    s.axis = axis;
    s.rotation = rotation;
    return s;
}

// The names are indexed by the kind's numeric value, so their order must follow the enum's.
std::string Describe(const Shape& s) {
    const char* kinds[] = {"box", "sphere", "capsule"};
    return std::string(kinds[static_cast<int>(s.kind)]) + " at " + s.center.ToString("F3") + " turned " +
           s.rotation.EulerAngles().ToString("F1");
}

TEST(VolumeContactTest, NamedCasesNearTheSurfaces) {
    // A quarter-turn's half about y points a vertical edge of the unit-half box along x, at 1.414
    // from its centre. Against a face at 1 the contact distance is 2.414, between the 2.41 and
    // 2.43 used below.
    Quaternion turned = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* what;
        Shape a, b;
        bool touching;
    };
    // The distances come from the nearest features: a sphere at 1.3 on each axis is 0.3 * 1.732 =
    // 0.52 from the corner, beyond its radius of 0.5, while at 1.28 it is 0.485. The flat box's
    // zero half height is raised to the minimum dimension and still has to touch.
    const Case cases[] = {
        // A box's corner is sharp: a sphere just off it along the diagonal does not touch, just inside does.
        {"sphere off a box's corner", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.3f, 1.3f, 1.3f}, 0.5f), false},
        {"sphere on a box's corner", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.28f, 1.28f, 1.28f}, 0.5f), true},
        {"sphere on a box's face", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.5f, 0, 0}, 0.5f), true},
        {"sphere off a box's face", Box({0, 0, 0}, {1, 1, 1}), Sphere({1.502f, 0, 0}, 0.5f), false},
        {"sphere inside a box", Box({0, 0, 0}, {3, 3, 3}), Sphere({0.2f, 0, 0}, 0.5f), true},
        {"box inside a sphere", Sphere({0, 0, 0}, 5), Box({0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}), true},
        {"boxes face to face", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0.5f, 0}, {1, 1, 1}), true},
        {"boxes a little apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.01f, 0, 0}, {1, 1, 1}), false},
        // Turned by 45 degrees the second box's edge reaches 1.414 towards the first.
        {"turned box's edge on a face", Box({0, 0, 0}, {1, 1, 1}), Box({2.41f, 0, 0}, {1, 1, 1}, turned),
         true},
        {"turned box's edge off a face", Box({0, 0, 0}, {1, 1, 1}), Box({2.43f, 0, 0}, {1, 1, 1}, turned),
         false},
        // Edge against edge: both turned, the gap lies along the cross product of their edges.
        {"crossed edges apart", Box({0, 0, 0}, {1, 1, 1}, turned),
         Box({2.84f, 0, 0}, {1, 1, 1}, Quaternion::Euler(45, 0, 0) * turned), false},
        {"capsule along a box's edge", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.3f, 0, 1.3f}, 0.4f, 2, 1),
         false},
        {"capsule on a box's edge", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.25f, 0, 1.25f}, 0.4f, 2, 1), true},
        {"capsule's end under a box", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, -3.4f, 0}, 0.5f, 2, 1), true},
        {"capsule lying across a box", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 1.45f, 5}, 0.5f, 6, 2), true},
        {"capsules crossed", Capsule({0, 0, 0}, 0.5f, 2, 0), Capsule({0, 0.99f, 0}, 0.5f, 2, 2), true},
        {"capsules crossed apart", Capsule({0, 0, 0}, 0.5f, 2, 0), Capsule({0, 1.01f, 0}, 0.5f, 2, 2), false},
        {"parallel capsules", Capsule({0, 0, 0}, 0.5f, 2, 1), Capsule({0.9f, 1, 0}, 0.5f, 2, 1), true},
        {"sphere at a capsule's end", Capsule({0, 0, 0}, 0.5f, 2, 1), Sphere({0, 3.2f, 0}, 0.75f), true},
        {"sphere past a capsule's end", Capsule({0, 0, 0}, 0.5f, 2, 1), Sphere({0, 3.3f, 0}, 0.75f), false},
        {"spheres", Sphere({0, 0, 0}, 1), Sphere({0, 1.99f, 0}, 1), true},
        {"sphere resting on a flat box", Box({0, 0, 0}, {1, 0, 1}), Sphere({0, 0.5f, 0}, 0.5f), true},
    };
    for (const Case& c : cases) {
        // Both orders are asked because VolumesTouch swaps mixed kinds into box, sphere, capsule
        // order, while pairs of one kind keep the order given.
        EXPECT_EQ(VolumesTouch(c.a, c.b, kTolerance), c.touching) << c.what;
        EXPECT_EQ(VolumesTouch(c.b, c.a, kTolerance), c.touching) << c.what << ", the other way round";
    }
}

// Random pairs of every kind against the distance found by projecting back and forth, away from the
// surfaces (where rounding decides).
TEST(VolumeContactTest, RandomPairsAgreeWithProjectedDistances) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1), spread(-1.5f, 1.5f), angle(-180, 180);
    // Centres within 1.5 of the origin on each axis and sizes of about the same scale give both
    // overlaps and gaps. The 0.1 floor keeps half extents and radii far above the minimum
    // dimension, so that clamp plays no part.
    auto random = [&](int kind) {
        Vector3 at(spread(rng), spread(rng), spread(rng));
        Quaternion turn = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        if (kind == 0) return Box(at, {0.1f + unit(rng), 0.1f + unit(rng), 0.1f + unit(rng)}, turn);
        if (kind == 1) return Sphere(at, 0.1f + unit(rng));
        return Capsule(at, 0.1f + 0.6f * unit(rng), 1.5f * unit(rng), static_cast<int>(rng() % 3), turn);
    };
    int touching = 0, apart = 0;
    for (int i = 0; i < 6000; ++i) {
        // Nine consecutive values of i give every ordered pair of kinds: i = 5 makes a capsule (2)
        // against a sphere (1).
        Shape a = random(i % 3), b = random((i / 3) % 3);
        float distance = ProjectedDistance(a, b);
        // The projected distance nears the true one from above, so a small positive result may
        // still belong to a touching pair. A result of 0.00005 counts as touching, 0.001 is
        // skipped and 0.01 counts as apart.
        if (distance > kTolerance && distance < 2e-3f) continue;  // just apart: rounding decides
        bool expected = distance <= kTolerance;
        (expected ? touching : apart)++;
        ASSERT_EQ(VolumesTouch(a, b, kTolerance), expected)
            << Describe(a) << " against " << Describe(b) << ", " << distance << " apart";
    }
    // Agreement means little if nearly every pair falls on one side, so both answers must come up
    // often.
    EXPECT_GT(touching, 1000);
    EXPECT_GT(apart, 1000);
}

}  // namespace
}  // namespace wf::physics_detail
