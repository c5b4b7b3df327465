/*
 * Checks colliders inside a running engine fixture against results worked out by hand. The tests
 * cover world bounds, closest points, setters called after the collider is in use, and loading
 * from scene documents. Trigger entries are counted in g_enters, which EnterCounter raises and the
 * fixture clears before each test.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Turns of 45 and 90 degrees leave rounding in the floats, so components are compared within this
// margin.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Kept outside the component so that a test can read it without holding the instance; EnterCounter
// objects all add to the same count.
int g_enters = 0;

class EnterCounter : public Component {
protected:
    void OnTriggerEnter(Collider&) override { ++g_enters; }
};

class PhysicsColliderTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_enters = 0;
    }
};

TEST_F(PhysicsColliderTest, BoundsFollowCenterScaleAndRotation) {
    GameObject* go = GameObject::Create("Crate");
    go->GetTransform().SetPosition({1, 2, 3});
    go->GetTransform().SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({1, 0, 0});
    box->SetSize({1, 2, 3});
    Bounds b = box->bounds();
    // The x scale of 2 doubles the offset to 2, so the centre lands at 1 + 2 = 3, and the x size
    // grows from 1 to 2.
    ExpectNear(b.center, {3, 2, 3}, "box centre: the centre is scaled too");
    ExpectNear(b.size(), {2, 2, 3}, "box size");

    go->GetTransform().SetLocalScale({1, 1, 1});
    // A quarter turn about y takes local x to world -z: the offset (1, 0, 0) moves the centre from
    // z = 3 to 2, and the x and z sizes change places.
    go->GetTransform().SetEulerAngles({0, 90, 0});
    b = box->bounds();
    ExpectNear(b.center, {1, 2, 2}, "turned box centre");
    ExpectNear(b.size(), {3, 2, 1}, "turned box size");

    go->GetTransform().SetEulerAngles({0, 45, 0});
    box->SetCenter({0, 0, 0});
    box->SetSize({2, 2, 2});
    ExpectNear(box->bounds().size(), {2 * std::sqrt(2.0f), 2, 2 * std::sqrt(2.0f)}, "box at 45 degrees");

    auto* sphere = go->AddComponent<SphereCollider>();
    // The largest scale, 3, makes the radius 1.5 and the box 3 wide on each axis. The 45 degree
    // turn is still in force but has no effect on a sphere's bounds.
    go->GetTransform().SetLocalScale({1, 3, 2});
    sphere->SetRadius(0.5f);
    ExpectNear(sphere->bounds().size(), {3, 3, 3}, "a sphere scales by its largest axis");

    GameObject* pole = GameObject::Create("Pole");
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);
    capsule->SetDirection(2);
    // Half the height less the radius puts the end centres at z = -1 and 1; a radius of 0.5 around
    // them gives 3 along z and 1 across.
    ExpectNear(capsule->bounds().size(), {1, 1, 3}, "capsule along z");
    // Half of 0.4 is less than the radius, so the segment shrinks to nothing and the diameter of 1
    // is left on each axis.
    capsule->SetHeight(0.4f);
    ExpectNear(capsule->bounds().size(), {1, 1, 1}, "a capsule shorter than its width is a sphere");

    // A disabled collider returns a default Bounds before its shape is even worked out.
    capsule->SetEnabled(false);
    ExpectNear(capsule->bounds().size(), {0, 0, 0}, "disabled");
    ExpectNear(capsule->bounds().center, {0, 0, 0}, "disabled");
}

TEST_F(PhysicsColliderTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    GameObject* go = GameObject::Create("Crate");
    go->GetTransform().SetPosition({10, 0, 0});
    go->GetTransform().SetEulerAngles({0, 0, 90});  // the box's local x is world y
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({4, 2, 2});  // world: 2 wide, 4 tall, 2 deep
    GameObject* ball = GameObject::Create("Ball");
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(2);
    GameObject* pole = GameObject::Create("Pole");
    pole->GetTransform().SetPosition({0, 0, 10});
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->SetHeight(4);  // along y, end spheres' centres at y = +-1.5
    struct Case {
        const Collider* collider;
        Vector3 query, expected;
    };
    // The box spans x 9 to 11 and y -2 to 2, so (15, 3, 3) clamps on all three axes to the corner
    // (11, 2, 1), while (10.5, 1, 0) is inside and comes back unchanged. For the capsule, (3, 0,
    // 10) is measured from the middle of the segment, and (0, 5, 10) from the end centre at y =
    // 1.5, plus the radius 0.5. The last point is about 0.36 from the lower end centre, hence
    // inside.
    const Case cases[] = {
        {box, {10, 5, 0}, {10, 2, 0}},
        {box, {15, 3, 3}, {11, 2, 1}},
        {box, {10.5f, 1, 0}, {10.5f, 1, 0}},
        {box, {8, 0, 0}, {9, 0, 0}},
        {sphere, {0, 0, 5}, {0, 0, 2}},
        {sphere, {1, 1, 0}, {1, 1, 0}},
        {capsule, {3, 0, 10}, {0.5f, 0, 10}},
        {capsule, {0, 5, 10}, {0, 2, 10}},
        {capsule, {0, -1.8f, 10.2f}, {0, -1.8f, 10.2f}},
    };
    for (const auto& c : cases)
        ExpectNear(c.collider->ClosestPoint(c.query), c.expected,
                   c.collider->gameObject()->Name() + " from " + c.query.ToString());
}

TEST_F(PhysicsColliderTest, ResizingAtRunTimeReachesQueriesAndTriggers) {
    GameObject* zone = GameObject::Create("Zone");
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(1);
    zone->AddComponent<EnterCounter>();
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform().SetPosition({3, 0, 0});
    auto* body = hero->AddComponent<BoxCollider>();
    // A kinematic body is not moved by gravity or contacts, so the hero stays at x = 3 while
    // frames run.
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);

    // The ray meets the sphere of radius 1 at x = -1, 4 from its start, so this query does report
    // triggers.
    EXPECT_NEAR(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, Mathf::Infinity, Physics::AllLayers)->distance, 4,
                kTolerance);
    Frames(1, 0.02f);
    // The sphere ends at x = 1 and the hero's box starts at 2.5, so nothing has entered yet.
    EXPECT_EQ(g_enters, 0);

    trigger->SetRadius(2.6f);  // reaches the hero's face at x = 2.5
    // Asked before another frame runs, so the new radius must reach queries without a simulation
    // step: 5 - 2.6 = 2.4.
    EXPECT_NEAR(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, Mathf::Infinity, Physics::AllLayers)->distance, 2.4f,
                kTolerance);
    Frames(1, 0.02f);
    EXPECT_EQ(g_enters, 1);

    body->SetSize({1, 1, 20});
    // Half of 20 puts the near face at z = -10, 40 from the start. At x = 3 the ray passes outside
    // the sphere of radius 2.6.
    EXPECT_NEAR(Physics::Raycast({3, 0, -50}, {0, 0, 1})->distance, 40, kTolerance) << "the box grew along z";

    // Ignore skips triggers, so a stale flag would let the ray through to the hero's face at x =
    // 2.5, a distance of 7.5 instead of 2.4.
    trigger->SetIsTrigger(false);
    EXPECT_NEAR(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore)
                    ->distance,
                2.4f, kTolerance)
        << "a trigger made solid";
}

TEST_F(PhysicsColliderTest, SceneDocumentsSetTheFieldsByTheirStoredNames) {
    // Vectors appear both as objects and as arrays, and the sphere's centre names only y. The keys
    // must match the strings given to WF_MEMBER in each class.
    Template crate = Template::Parse(R"({
      "name": "Crate",
      "root": { "name": "Crate", "components": [
        { "type": "BoxCollider", "fields": { "m_IsTrigger": true, "m_Center": {"x": 1, "y": 2, "z": 3},
                                             "m_Size": [4, 5, 6] } },
        { "type": "SphereCollider", "fields": { "m_Center": {"y": 1}, "m_Radius": 2.5 } },
        { "type": "CapsuleCollider", "fields": { "m_Radius": 0.25, "m_Height": 3, "m_Direction": 0 } },
        { "type": "Rigidbody", "fields": { "m_Mass": 4, "m_IsKinematic": true, "m_UseGravity": false } }
      ] }
    })",
                                     "Templates/Crate");
    GameObject* go = Instantiate(crate);
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    ExpectNear(box->Center(), {1, 2, 3}, "m_Center");
    ExpectNear(box->Size(), {4, 5, 6}, "m_Size");
    auto* sphere = go->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // The document leaves m_IsTrigger out for the sphere, so the member's default stands.
    EXPECT_FALSE(sphere->IsTrigger());
    // The components left out of the document, x and z, stay 0.
    ExpectNear(sphere->Center(), {0, 1, 0}, "m_Center");
    EXPECT_FLOAT_EQ(sphere->Radius(), 2.5f);
    auto* capsule = go->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->Height(), 3);
    EXPECT_EQ(capsule->Direction(), 0);
    auto* body = go->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 4);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());

    // A captured copy writes and reads the same values.
    GameObject* copy = Instantiate(go);
    ExpectNear(copy->GetComponent<BoxCollider>()->Center(), {1, 2, 3}, "copied m_Center");
    EXPECT_TRUE(copy->GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->Radius(), 2.5f);
    // The copied collider must find the body on its own object, not the one it was copied from.
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->attachedRigidbody(), copy->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace wf
