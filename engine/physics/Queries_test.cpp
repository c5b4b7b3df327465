/*
 * Builds small scenes of boxes, balls and capsules and checks what the Physics queries report
 * about them against distances worked out by hand. Most tests put shapes on an axis, cast from the
 * origin and compare the collider's name and distance; tables of cases vary one input at a time.
 * The later tests change transforms, parents, layers or enabled state between queries, so they
 * check how changes reach the physics world as much as the geometry. Their cases build on each
 * other, so the order of the steps matters. Query settings are static and are put back after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Absolute, in world units. The longest distance checked is 999, where neighbouring floats lie
// about 0.00006 apart, so rounding stays well below it.
constexpr float kTolerance = 1e-3f;

class PhysicsQueryTest : public testing::EngineTest {
protected:
    // Both settings are static and would carry over into the next test. Restoring them here rather
    // than in the test bodies also covers a test that a failed ASSERT ends early.
    void TearDown() override {
        Physics::SetQueriesHitTriggers(true);
        Physics::SetAutoSyncTransforms(true);
        EngineTest::TearDown();
    }

    // The position is set before the collider is added, so a test with automatic sync off finds
    // the collider at that place. Size and layer follow afterwards, so they reach a collider that
    // is already there.
    static GameObject* Box(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        go->SetLayer(layer);
        return go;
    }
    static GameObject* Ball(const std::string& name, Vector3 at, float radius, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        go->SetLayer(layer);
        return go;
    }
    // Turns a miss into "none", so a table can expect one like any other name and an empty
    // optional is not dereferenced.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->gameObject()->Name() : "none";
    }
    // Keeps the order of the query's result, so comparing the names checks the order too.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (auto* c : colliders) out.push_back(c->gameObject()->Name());
        return out;
    }
};

// Compares axis by axis, so a failure shows which component is off; the text says which value was
// meant.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// One ray for each face or shape of interest, with the whole hit checked. No object has a
// Rigidbody, which is why the hit's transform must be the collider's own.
TEST_F(PhysicsQueryTest, RaycastGivesPointNormalDistanceAndCollider) {
    Box("Crate", {10, 0, 0}, {2, 4, 2});
    GameObject* turned = Box("Turned", {0, 0, 10}, {2, 2, 2});
    turned->GetTransform().SetEulerAngles({0, 45, 0});
    Ball("Ball", {0, 10, 0}, 1.5f);
    Ball("Far", {0, 0, -1000}, 1.0f);
    struct Case {
        Vector3 origin, direction;
        std::string collider;
        Vector3 point, normal;
        float distance;
    };
    // Half extents of 1 put the corner 1.414 from the centre. The ray runs at x = 0.5, where the
    // 45 degree face lies 0.5 further back: z = 10 - 1.414 + 0.5 = 9.086. Aiming beside the corner
    // leaves one face, and so one normal, to expect.
    const float edge = std::sqrt(2.0f);  // the turned box's corner faces the ray
    // The crate spans x 9 to 11 and y -2 to 2, so a ray rising from y = -8 travels 6. The second
    // case has a direction of length 4 and still expects 9, as distances are in world units and
    // not in multiples of the direction. The last one reaches 999 away with the default, unlimited
    // range.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, "Crate", {9, 0, 0}, {-1, 0, 0}, 9},
        {{0, 1, 0}, {4, 0, 0}, "Crate", {9, 1, 0}, {-1, 0, 0}, 9},  // direction is normalised
        {{20, 1.5f, 0}, {-1, 0, 0}, "Crate", {11, 1.5f, 0}, {1, 0, 0}, 9},
        {{10, -8, 0}, {0, 1, 0}, "Crate", {10, -2, 0}, {0, -1, 0}, 6},
        {{0, 0, 0}, {0, 1, 0}, "Ball", {0, 8.5f, 0}, {0, -1, 0}, 8.5f},
        {{3, 10, 0}, {-1, 0, 0}, "Ball", {1.5f, 10, 0}, {1, 0, 0}, 1.5f},
        {{0.5f, 0, 0},
         {0, 0, 1},
         "Turned",
         {0.5f, 0, 10 - edge + 0.5f},
         {0.7071f, 0, -0.7071f},
         10 - edge + 0.5f},
        {{0, 0, 0}, {0, 0, -1}, "Far", {0, 0, -999}, {0, 0, 1}, 999},
    };
    for (const auto& c : cases) {
        auto hit = Physics::Raycast(c.origin, c.direction);
        // Must be an ASSERT: the lines below dereference the hit, which is empty after a miss.
        ASSERT_EQ(NameOf(hit), c.collider) << c.origin.ToString() << " -> " << c.direction.ToString();
        ExpectNear(hit->point, c.point, "point towards " + c.collider);
        ExpectNear(hit->normal, c.normal, "normal of " + c.collider);
        EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.collider;
        EXPECT_EQ(hit->transform, &hit->collider->GetTransform());
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
}

// The crate's near face is at x = 9, and the lengths 8.9 and 9.1 bracket it for both rays and
// segments.
TEST_F(PhysicsQueryTest, RaycastMissesWhatIsOutOfReachBehindOrAroundTheOrigin) {
    Box("Crate", {10, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 8.9f)) << "too short";
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 9.1f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0})) << "behind";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "no direction";
    // The origin is the crate's centre. The far face at x = 11 must not be reported either.
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0})) << "from inside the crate";
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {8.9f, 0, 0}));
    // A segment's hit gives its distance in world units, 9, and not as a fraction of the 9.1 long
    // segment.
    EXPECT_NEAR(Physics::Linecast({0, 0, 0}, {9.1f, 0, 0})->distance, 9, kTolerance);
    // Cast backwards from x = 20, the segment meets the far face first, at 10 + 1 = 11.
    EXPECT_NEAR(Physics::Linecast({20, 0, 0}, {0, 0, 0})->point.x, 11, kTolerance);
    RaycastHit hit;
    hit.distance = 42;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, nullptr);
}

// Four boxes stand in line, each filtered by something different: layer 2, a trigger on layer 9,
// layer 8 and layer 0. Filtering one out exposes the next, so the name that is hit tells which
// filters applied.
TEST_F(PhysicsQueryTest, LayerMasksAndTriggerChoicesFilterHits) {
    Box("Near", {3, 0, 0}, {1, 1, 1}, /*layer*/ 2);  // "Ignore Raycast"
    GameObject* zone = Box("Zone", {5, 0, 0}, {1, 1, 1}, 9);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Wall", {7, 0, 0}, {1, 1, 1}, 8);
    Box("Back", {9, 0, 0}, {1, 1, 1}, 0);
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalTriggers;
        std::string expected;
    };
    // The default mask drops Near, so Zone is hit first; ignoring triggers as well leaves Wall.
    // Collide finds Zone although the global setting is off, so an explicit choice outranks the
    // global one. Layer 20 holds no box and gives a miss.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "Zone"},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "Near"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Wall"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "Wall"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, "Zone"},
        {1 << 0, QueryTriggerInteraction::UseGlobal, true, "Back"},
        {(1 << 8) | (1 << 9), QueryTriggerInteraction::Ignore, true, "Wall"},
        {1 << 20, QueryTriggerInteraction::Collide, true, "none"},
    };
    for (const auto& c : cases) {
        // Set again for each case because the value persists from the one before.
        Physics::SetQueriesHitTriggers(c.globalTriggers);
        EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Mathf::Infinity, c.mask, c.triggers)),
                  c.expected)
            << "mask " << c.mask << ", triggers " << static_cast<int>(c.triggers) << ", global "
            << c.globalTriggers;
    }
}

// The boxes are created out of order, C before A, so a list in creation order would fail.
TEST_F(PhysicsQueryTest, RaycastAllListsEveryColliderNearestFirst) {
    Box("C", {9, 0, 0}, {1, 1, 1});
    Box("A", {3, 0, 0}, {1, 1, 1});
    Ball("B", {6, 0, 0}, 0.5f);
    Ball("Off", {6, 5, 0}, 0.5f);
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    std::vector<std::string> names;
    std::vector<float> distances;
    for (auto& h : hits) {
        names.push_back(h.collider->gameObject()->Name());
        distances.push_back(h.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(distances.size(), 3u);
    EXPECT_NEAR(distances[0], 2.5f, kTolerance);
    EXPECT_NEAR(distances[1], 5.5f, kTolerance);
    EXPECT_NEAR(distances[2], 8.5f, kTolerance);
    // A at 2.5 and B at 5.5 are within 6; C at 8.5 is beyond it.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 6.0f).size(), 2u);
}

// No frame runs here, so each query has to pick up the preceding change by itself.
TEST_F(PhysicsQueryTest, QueriesSeeTransformsAsTheyAreWithoutAFixedStep) {
    GameObject* crate = Box("Crate", {10, 0, 0}, {2, 2, 2});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 9, kTolerance);
    crate->GetTransform().SetPosition({5, 0, 0});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 4, kTolerance);
    // Scale 4 stretches the half extent of 1 to 4, which brings the near face to 5 - 4 = 1.
    crate->GetTransform().SetLocalScale({4, 1, 1});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 1, kTolerance);
    // Layer 2 is the one that the default mask leaves out, so the crate disappears without being
    // moved.
    crate->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    crate->SetLayer(0);
    crate->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    crate->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

// Sync goes off before the crate exists. Its first placement therefore comes from being enabled,
// and each later one from SyncTransforms or a fixed step.
TEST_F(PhysicsQueryTest, WithoutAutomaticSyncQueriesSeeTheLastFixedStepOrSyncTransforms) {
    Physics::SetAutoSyncTransforms(false);
    GameObject* crate = Box("Crate", {10, 0, 0}, {2, 2, 2});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 9, kTolerance) << "placed when enabled";
    crate->GetTransform().SetPosition({5, 0, 0});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 9, kTolerance) << "still where it was";
    Physics::SyncTransforms();
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 4, kTolerance);
    crate->GetTransform().SetPosition({20, 0, 0});
    // The expectation below relies on this frame running a fixed step.
    Frames(1, 0.02f);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 19, kTolerance) << "after a fixed step";
}

// The collider sits on a child of the object with the body. The hit keeps the child's collider but
// takes both rigidbody and transform from the parent.
TEST_F(PhysicsQueryTest, HitsNameTheRigidBodyAndItsTransform) {
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform().SetPosition({5, 0, 0});
    auto* body = hero->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* hand = GameObject::Create("Hand", &hero->GetTransform());
    hand->AddComponent<SphereCollider>();
    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, hand->GetComponent<SphereCollider>());
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_EQ(hit->transform, &hero->GetTransform());
}

TEST_F(PhysicsQueryTest, SphereCastFindsTheFirstColliderTheSphereTouches) {
    Box("Wall", {10, 0, 0}, {2, 10, 10});
    Ball("Pebble", {5, 1.2f, 0}, 0.5f);  // centres 1.5 apart when the swept sphere is at x = 4.1
    Ball("Start", {0, 0, 0}, 0.2f);      // overlapped at the start: not hit
    auto hit = Physics::SphereCast({0, 0, 0}, 1.0f, {1, 0, 0});
    ASSERT_EQ(NameOf(hit), "Pebble");
    // The distance is how far the sphere's centre travels. Radii 1 and 0.5 touch at 1.5 between
    // centres; with 1.2 of that vertical, sqrt(2.25 - 1.44) = 0.9 is left along x, so the centre
    // stops at 5 - 0.9 = 4.1.
    EXPECT_NEAR(hit->distance, 4.1f, kTolerance);
    // From the centre (4.1, 0) towards the pebble the unit direction is (0.6, 0.8); one radius
    // along it gives (4.7, 0.8). The normal is the opposite direction, pointing from the pebble to
    // the sphere.
    ExpectNear(hit->point, {4.7f, 0.8f, 0}, "point on the pebble");
    ExpectNear(hit->normal, {-0.6f, -0.8f, 0}, "normal of the pebble");

    // At y = -3 the sphere reaches up to -2 and passes below both balls. The wall's face is at x =
    // 9, so the centre stops one radius earlier, at 8, and a limit of 7.5 misses.
    auto wall = Physics::SphereCast({0, -3, 0}, 1.0f, {1, 0, 0});
    ASSERT_EQ(NameOf(wall), "Wall");
    EXPECT_NEAR(wall->distance, 8, kTolerance);
    ExpectNear(wall->normal, {-1, 0, 0}, "normal of the wall");
    ExpectNear(wall->point, {9, -3, 0}, "point on the wall");
    EXPECT_FALSE(Physics::SphereCast({0, -3, 0}, 1.0f, {1, 0, 0}, 7.5f));
    EXPECT_FALSE(Physics::SphereCast({0, 3, 0}, 1.0f, {0, 1, 0})) << "nothing above";
}

// Measured from the origin, Ball and Hidden begin at 1, Crate and Zone at 2. Crate is listed
// before the nearer Ball because it was enabled first: the order is not by distance.
TEST_F(PhysicsQueryTest, OverlapsListCollidersTouchingTheVolumeInEnableOrder) {
    Box("Crate", {3, 0, 0}, {2, 2, 2});
    Ball("Ball", {-2, 0, 0}, 1.0f);
    GameObject* zone = Box("Zone", {0, 3, 0}, {2, 2, 2}, 9);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Ball("Hidden", {0, -2, 0}, 1.0f, 2);
    struct Case {
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // Radius 0.5 reaches nothing, 1.2 the two shapes at distance 1, and 2.05 all four. The
    // remaining cases keep 2.05 and change only the filter: no triggers drops Zone, the default
    // mask drops Hidden, and the mask for layer 9 keeps Zone alone.
    const Case cases[] = {
        {0.5f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {}},
        {1.2f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"Ball", "Hidden"}},
        {2.05f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"Crate", "Ball", "Zone", "Hidden"}},
        {2.05f, Physics::AllLayers, QueryTriggerInteraction::Ignore, {"Crate", "Ball", "Hidden"}},
        {2.05f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, {"Crate", "Ball", "Zone"}},
        {2.05f, 1 << 9, QueryTriggerInteraction::UseGlobal, {"Zone"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, c.radius, c.mask, c.triggers)), c.expected)
            << "radius " << c.radius << ", mask " << c.mask;

    // The small box touches none of the crate's faces, so this passes only if colliders count as
    // solid.
    EXPECT_EQ(Names(Physics::OverlapBox({3, 0, 0}, {0.1f, 0.1f, 0.1f})), (std::vector<std::string>{"Crate"}))
        << "a box inside the crate";
    // The extents are halves: 0.95 ends just short of the ball's surface at x = -1, and 1.05 just
    // passes it.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.95f, 0.1f, 0.1f})), (std::vector<std::string>{}));
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {1.05f, 0.1f, 0.1f})), (std::vector<std::string>{"Ball"}));
    // Turned upright, a long thin box reaches the zone above and the ball below.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {2.5f, 0.1f, 0.1f}, Quaternion::Euler(0, 0, 90))),
              (std::vector<std::string>{"Zone", "Hidden"}));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1.2f));
    // Hidden's top is at y = -1, only 0.1 below this centre, so the radius would reach it.
    // CheckSphere leaves out layer 2 by default, unlike the overlap queries, which default to all
    // layers.
    EXPECT_FALSE(Physics::CheckSphere({0, -0.9f, 0}, 0.2f)) << "Hidden is on Ignore Raycast";
    EXPECT_TRUE(Physics::CheckSphere({0, -0.9f, 0}, 0.2f, Physics::AllLayers));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
}

// The height of 4 includes the round ends, so the straight part runs from -1.5 to 1.5. A ray down
// at x = 1.4 still meets it at y = 0.5, after 4.5. The ray at 2.4 would hit if the ends were added
// to the height, as the capsule would then reach 2.5.
TEST_F(PhysicsQueryTest, CapsulesAreHitAlongTheirAxis) {
    GameObject* pole = GameObject::Create("Pole");
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4);
    capsule->SetDirection(0);  // along x: from -2 to 2
    EXPECT_NEAR(Physics::Raycast({-5, 0, 0}, {1, 0, 0})->distance, 3, kTolerance);
    EXPECT_NEAR(Physics::Raycast({1.4f, 5, 0}, {0, -1, 0})->distance, 4.5f, kTolerance);
    EXPECT_FALSE(Physics::Raycast({2.4f, 5, 0}, {0, -1, 0}));
}

// Many shapes, sizes and turns: every hit lies on the volume's surface with the face's own normal, and a
// swept sphere stops where it just touches.
TEST_F(PhysicsQueryTest, HitsOfRandomlyPlacedShapesLieOnTheirSurfaces) {
    // The fixed seed repeats the same shapes from run to run with one standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    // Gives values from lo to lo + span, such as 0.2 to 5.2 for a box side, so no shape
    // degenerates to zero size.
    auto positive = [&](float lo, float span) { return lo + span * std::fabs(u(rng)); };
    // The distance from a point to the collider's closest point. It is computed apart from the
    // casts, so it can judge their results.
    auto gapTo = [](const Collider& c, Vector3 p) { return (c.ClosestPoint(p) - p).Magnitude(); };
    for (int i = 0; i < 240; ++i) {
        GameObject* go = GameObject::Create("Shape");
        go->GetTransform().SetPosition({u(rng) * 20, u(rng) * 20, u(rng) * 20});
        go->GetTransform().SetEulerAngles({u(rng) * 180, u(rng) * 180, u(rng) * 180});
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({positive(0.2f, 5), positive(0.2f, 5), positive(0.2f, 5)});
            c = box;
        } else if (i % 3 == 1) {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetRadius(positive(0.2f, 3));
            c = sphere;
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(positive(0.2f, 1));
            capsule->SetHeight(positive(1, 6));
            capsule->SetDirection(i % 3);
            c = capsule;
        }
        Vector3 center = go->GetTransform().Position();
        // The largest shape, a box with sides of 5.2, reaches about 4.5 from its centre. Starting
        // 30 away is therefore outside it, for the swept sphere too, and aiming at the centre
        // makes a hit certain.
        Vector3 origin = center + Vector3(u(rng), u(rng), u(rng)).Normalized() * 30;
        Vector3 direction = (center - origin).Normalized();
        std::string what = "shape " + std::to_string(i);

        auto hit = Physics::Raycast(origin, direction);
        ASSERT_TRUE(hit) << what;
        EXPECT_LT(gapTo(*c, hit->point), 1e-4f) << what << ": on the surface";
        // A step of 0.001 back along the ray must already be outside, which makes the hit the
        // point of entry.
        EXPECT_GT(gapTo(*c, hit->point - direction * 1e-3f), 0) << what << ": entered there, not deeper";
        // Moving 0.001 along the right normal opens a gap of 0.001. A normal 60 degrees off a flat
        // face would open only 0.0005, outside the tolerance.
        EXPECT_NEAR(gapTo(*c, hit->point + hit->normal * 1e-3f), 1e-3f, 1e-4f)
            << what << ": the face's normal";

        auto cast = Physics::SphereCast(origin, 0.5f, direction);
        ASSERT_TRUE(cast) << what;
        // Where the sweep stops, the sphere's centre must be exactly one radius from the shape.
        EXPECT_NEAR(gapTo(*c, origin + direction * cast->distance), 0.5f, 1e-4f) << what << ": touching";
        // Removed at once, as a shape left behind could stand in the path of a later iteration's
        // ray.
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsQueryTest, AStaticColliderCarriedByItsParentsIsPlacedAgain) {
    GameObject* top = GameObject::Create("Top");
    GameObject* holder = GameObject::Create("Holder", &top->GetTransform());
    holder->GetTransform().SetPosition({7, 0, 0});
    GameObject* crate = Box("Crate", {10, 0, 0}, {2, 2, 2});
    crate->GetTransform().SetParent(&holder->GetTransform(), true);  // 3 ahead of the holder
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 9, kTolerance);
    struct Case {
        std::string what;
        std::function<void()> change;
        float distance;  // infinity: missed
    };
    // The changes add up. Moving the holder to 3 puts the crate at 6, near face 5; doubling the
    // holder's scale puts it at 3 + 6 = 9 with half extent 2, face 7; moving top by 2 adds 2, face
    // 9. Turning top sends the crate to -7, behind the ray. Without a parent it keeps its local 3
    // and scale 1, face 2.
    const Case cases[] = {
        {"holder moved",
         [&] {
             holder->GetTransform().SetPosition({3, 0, 0});
         },
         5},
        {"holder scaled",
         [&] {
             holder->GetTransform().SetLocalScale({2, 2, 2});
         },
         7},
        {"top moved",
         [&] {
             top->GetTransform().SetLocalPosition({2, 0, 0});
         },
         9},
        {"top turned, the crate behind",
         [&] {
             top->GetTransform().SetEulerAngles({0, 180, 0});
         },
         Mathf::Infinity},
        {"crate at the root, local values kept", [&] { crate->GetTransform().SetParent(nullptr, false); }, 2},
        {"crate placed",
         [&] {
             crate->GetTransform().SetPosition({5, 0, 0});
         },
         4},
    };
    for (const auto& c : cases) {
        c.change();
        auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
        // An exact comparison is right here: infinity is a marker copied from the table and not a
        // computed value.
        if (c.distance == Mathf::Infinity) {
            EXPECT_FALSE(hit) << c.what;
        } else {
            ASSERT_TRUE(hit) << c.what;
            EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.what;
        }
    }

    // Without the automatic sync a parent's move waits for the next fixed step.
    Physics::SetAutoSyncTransforms(false);
    GameObject* carrier = GameObject::Create("Carrier");
    // Keeps the world position, so the crate stays at 5. Only the carrier's move below shifts it,
    // to 10.
    crate->GetTransform().SetParent(&carrier->GetTransform(), true);
    carrier->GetTransform().SetPosition({5, 0, 0});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 4, kTolerance) << "still where it was";
    Frames(1, 0.02f);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 9, kTolerance) << "after a fixed step";
}

// A sync after writes of the same values keeps the collider where it was without reading its placement
// again: every way a placement can change afterwards must still reach the queries.
TEST_F(PhysicsQueryTest, AColliderWrittenInPlaceStillFollowsEveryLaterChange) {
    GameObject* top = GameObject::Create("Top");
    GameObject* holder = GameObject::Create("Holder", &top->GetTransform());
    holder->GetTransform().SetPosition({7, 0, 0});
    GameObject* crate = Box("Crate", {10, 0, 0}, {2, 2, 2});
    crate->GetTransform().SetParent(&holder->GetTransform(), true);  // 3 ahead of the holder
    GameObject* other = GameObject::Create("Other");
    other->GetTransform().SetPosition({20, 0, 0});
    // Writes every value back as it was read: the transforms are written to, yet nothing moves.
    auto writeInPlace = [&] {
        for (Transform* t : {&top->GetTransform(), &holder->GetTransform(), &crate->GetTransform()}) {
            t->SetLocalPosition(t->LocalPosition());
            t->SetLocalRotation(t->LocalRotation());
            t->SetLocalScale(t->LocalScale());
        }
    };
    struct Case {
        std::string what;
        std::function<void()> change;
        float distance;  // infinity: missed
    };
    // Each change adds to those before. Local 1 under the holder at 7 gives 8, face 7; the holder
    // at 5 gives 6, face 5; scale 3 gives half extent 3, face 3. Under Other at 20 the crate keeps
    // local 1 and scale 3: 21 - 3 = 18. The final pair of moves cancels out, so 18 must remain.
    const Case cases[] = {
        {"own local position",
         [&] {
             crate->GetTransform().SetLocalPosition({1, 0, 0});
         },
         7},
        {"holder moved",
         [&] {
             holder->GetTransform().SetLocalPosition({5, 0, 0});
         },
         5},
        {"own scale",
         [&] {
             crate->GetTransform().SetLocalScale({3, 3, 3});
         },
         3},
        {"top turned, the crate behind",
         [&] {
             top->GetTransform().SetEulerAngles({0, 180, 0});
         },
         Mathf::Infinity},
        {"top turned back",
         [&] {
             top->GetTransform().SetEulerAngles({0, 0, 0});
         },
         3},
        {"new parent, local values kept",
         [&] { crate->GetTransform().SetParent(&other->GetTransform(), false); }, 18},
        {"moved and moved back before a query",
         [&] {
             other->GetTransform().SetLocalPosition({0, 0, 0});
             other->GetTransform().SetLocalPosition({20, 0, 0});
         },
         18},
    };
    // A failed ASSERT returns from this lambda only, so the loop goes on with the remaining cases.
    auto expectHit = [](float distance, const std::string& what) {
        const auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
        if (distance == Mathf::Infinity) {
            EXPECT_FALSE(hit) << what;
        } else {
            ASSERT_TRUE(hit) << what;
            EXPECT_NEAR(hit->distance, distance, kTolerance) << what;
        }
    };
    float last = 9;
    for (const auto& c : cases) {
        writeInPlace();
        // This query is needed as well as checked: it syncs the unchanged writes on their own.
        // Without it they would merge with the real change into a single sync, and the state under
        // test would not arise.
        expectHit(last, c.what + ": before, written in place");
        c.change();
        expectHit(c.distance, c.what);
        last = c.distance;
    }
}

TEST_F(PhysicsQueryTest, CollidersSwitchedOffWhileWaitingForTheirSyncLeaveTheOthersToBeSynced) {
    std::vector<GameObject*> crates;
    for (int i = 0; i < 6; ++i)
        crates.push_back(Box("Crate" + std::to_string(i), {0, 0, 10.0f * i}, {1, 1, 1}));
    // Besides counting, this query syncs all six crates, so the moves below are what is waiting
    // when some are switched off.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 100).size(), 6u);
    // All six are now waiting for a sync. Taking some out from the middle and the end must not
    // make the sync skip the others.
    for (int i = 0; i < 6; ++i) crates[i]->GetTransform().SetPosition({0, 50, 10.0f * i});
    crates[1]->SetActive(false);
    Object::DestroyImmediate(crates[3]);
    crates[5]->GetComponent<BoxCollider>()->SetEnabled(false);
    // Off and on again while its move is still waiting: Crate4 must turn up at the new place, and
    // only once.
    crates[4]->GetComponent<BoxCollider>()->SetEnabled(false);
    crates[4]->GetComponent<BoxCollider>()->SetEnabled(true);
    // The box spans z from -5 to 55 at y = 50, so it covers all six new places; only the switched
    // off and destroyed crates may be absent.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 50, 25}, {1, 1, 30})),
              (std::vector<std::string>{"Crate0", "Crate2", "Crate4"}));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 25}, {1, 1, 30}).empty()) << "nothing left where they were";
}

}  // namespace
}  // namespace wf
