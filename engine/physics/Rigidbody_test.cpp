/*
 * Runs bodies through whole fixed steps and compares their pose and velocity with values worked
 * out by hand. Ball and Floor build the usual scene: a sphere of radius 0.5 over a box whose top
 * is at y = 0.5, so a ball at rest has its centre at y = 1. Seconds turns a time into steps of
 * 0.02. Tolerances are wide where contacts or step-wise integration decide the result, and narrow
 * where plain motion does.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Shared by the tests in this file, so SetUp empties it before each one.
std::vector<std::string> g_heard;

class Listener : public Component {
protected:
    void OnTriggerEnter(Collider& other) override {
        g_heard.push_back("Enter:" + other.gameObject()->Name());
    }
    void OnTriggerExit(Collider& other) override { g_heard.push_back("Exit:" + other.gameObject()->Name()); }
};

class PhysicsRigidbodyTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
    }
    void TearDown() override {
        // Gravity is a global setting and the first test changes it; putting it back keeps later
        // tests independent of the order they run in.
        Physics::SetGravity({0, -9.81f, 0});
        EngineTest::TearDown();
    }
    static Rigidbody* Ball(Vector3 at, const std::string& name = "Ball") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        go->AddComponent<SphereCollider>();
        return go->AddComponent<Rigidbody>();
    }
    static GameObject* Floor() {
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});  // top face at y = 0.5
        return floor;
    }
    // Adding 0.5 before the cast rounds to the nearest step: 0.1 s is 5 steps even if the float
    // quotient falls just below 5.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
};

TEST_F(PhysicsRigidbodyTest, ADynamicBodyFallsWithGravityAndWritesItsPoseBack) {
    Rigidbody* body = Ball({0, 100, 0});
    Seconds(1);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    // Fifty steps of 0.02 add up to about 0.1 more or less than the exact 4.905, depending on
    // whether velocity or position is advanced first, hence the 0.15.
    EXPECT_NEAR(body->GetTransform().Position().y, 100 - 4.905f, 0.15f);
    EXPECT_NEAR(body->GetTransform().Position().x, 0, 1e-5f);

    Physics::SetGravity({2, 0, 0});
    // Clears the speed of the fall, so the next second shows the new sideways gravity alone.
    body->SetVelocity(Vector3::zero);
    Seconds(1);
    EXPECT_NEAR(body->Velocity().x, 2, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-3f);

    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 3});
    Vector3 start = body->Position();
    Seconds(2);
    EXPECT_NEAR(body->Position().z - start.z, 6, 1e-3f);
    EXPECT_NEAR(body->Position().x - start.x, 0, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, ABodyComesToRestOnASolidFloorOnItsOwnOrItsChildsCollider) {
    Floor();
    Rigidbody* ball = Ball({0, 3, 0});
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform().SetPosition({5, 5, 0});
    // The crate has no collider of its own, so only the foot on its child can stop it. The foot's
    // centre rests at y = 1 and hangs one unit below the crate, which puts the crate at y = 2.
    Rigidbody* crateBody = crate->AddComponent<Rigidbody>();
    GameObject* foot = GameObject::Create("Foot", &crate->GetTransform());
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    foot->AddComponent<SphereCollider>();
    // Free to turn, the crate could topple over its round foot and end up lower.
    crateBody->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Seconds(3);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.05f) << "radius 0.5 on a face at 0.5";
    EXPECT_LT(ball->Velocity().Magnitude(), 0.05f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 2.0f, 0.05f) << "held up by the foot a unit below";
    // Queries see the body where it lies.
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, ball);
    // The ray comes from above, so it meets the ball half a unit above its centre.
    EXPECT_NEAR(hit->point.y, ball->Position().y + 0.5f, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, ManyBodiesRestingAtOnceAllStayOnTheFloor) {
    // More resting contacts than the world keeps ready for them: the rest come from the heap.
    Floor();
    std::vector<Rigidbody*> balls;
    // 225 balls, 2.5 apart from -17.5 to 17.5: far enough from each other not to touch, and inside
    // the floor's edges at 20. Each drops half a unit before it rests.
    for (int x = 0; x < 15; ++x)
        for (int z = 0; z < 15; ++z) balls.push_back(Ball({-17.5f + 2.5f * x, 1.5f, -17.5f + 2.5f * z}));
    Seconds(2);
    for (Rigidbody* ball : balls) {
        ASSERT_NEAR(ball->Position().y, 1.0f, 0.05f) << ball->Position().ToString();
        ASSERT_LT(ball->Velocity().Magnitude(), 0.05f);
    }
}

TEST_F(PhysicsRigidbodyTest, ABouncyMaterialBouncesAndAFrictionlessOneSlides) {
    GameObject* floor = Floor();
    auto rubber = std::make_shared<PhysicMaterial>(PhysicMaterial{"Rubber", 0.6f, 0.6f, 1.0f});
    auto ice = std::make_shared<PhysicMaterial>(PhysicMaterial{"Ice", 0.0f, 0.0f, 0.0f});
    Rigidbody* bouncy = Ball({0, 3, 0}, "Bouncy");
    Rigidbody* dull = Ball({5, 3, 0}, "Dull");
    bouncy->gameObject()->GetComponent<SphereCollider>()->SetSharedMaterial(rubber);
    // Both balls fall on this rubber floor, but only Bouncy is rubber itself; Dull shows that a
    // default surface on one side is enough to stop the bounce.
    floor->GetComponent<BoxCollider>()->SetSharedMaterial(rubber);
    float highest = 0;
    bool landed = false;
    // Stepped one at a time to catch the peak between steps. Heights count only after the ball has
    // been below 1.2, since its start at y = 3 would otherwise pass as a bounce.
    for (int step = 0; step < 150; ++step) {
        Frames(1, 0.02f);
        if (bouncy->Position().y < 1.2f) landed = true;
        if (landed) highest = std::max(highest, bouncy->Position().y);
    }
    EXPECT_GT(highest, 2.0f) << "bounced back up";
    EXPECT_NEAR(dull->Position().y, 1.0f, 0.05f) << "the default surface does not bounce";

    // Sliding boxes: on ice the push carries on, on the default surface it stops.
    floor->GetComponent<BoxCollider>()->SetSharedMaterial(nullptr);
    // Made at y = 1, a unit box already stands on the floor's face at 0.5, and with its rotation
    // frozen it slides instead of tumbling.
    auto box = [&](Vector3 at, std::shared_ptr<PhysicMaterial> material) {
        GameObject* go = GameObject::Create("Box");
        go->GetTransform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSharedMaterial(std::move(material));
        auto* body = go->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        return body;
    };
    GameObject::Destroy(bouncy->gameObject());
    GameObject::Destroy(dull->gameObject());
    Rigidbody* slick = box({-10, 1.0f, 5}, ice);
    Rigidbody* rough = box({-10, 1.0f, -5}, nullptr);
    // Lets both boxes settle into contact before they are pushed, so that friction acts from the
    // first step of the slide.
    Seconds(0.5f);
    slick->SetVelocity({4, 0, 0});
    rough->SetVelocity({4, 0, 0});
    Seconds(2);
    EXPECT_GT(slick->Velocity().x, 2.5f);
    EXPECT_LT(rough->Velocity().x, 0.5f);
}

TEST_F(PhysicsRigidbodyTest, ForcesActByTheirMode) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity along x after one fixed step, mass 2
    };
    // With mass 2 and a step of 0.02, the same 10 gives 0.1 as a force, 0.2 as an acceleration, 5
    // as an impulse and 10 as a velocity change.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        Rigidbody* body = Ball({0, 0, 0});
        body->SetUseGravity(false);
        body->SetMass(2);
        body->AddForce({10, 0, 0}, c.mode);
        Frames(1, 0.02f);
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
        // A second step without a new call must leave the velocity alone, which shows that the
        // pending force was used up by the first.
        Frames(1, 0.02f);
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f) << "a force lasts one step";
        // Removed at once, because the next case puts its ball in the same place and the two would
        // collide.
        Object::DestroyImmediate(body->gameObject());
    }
    Rigidbody* spinner = Ball({0, 0, 0});
    spinner->SetUseGravity(false);
    // The default angular drag of 0.05 would take a little off the expected 4.
    spinner->SetAngularDrag(0);
    spinner->AddTorque({0, 4, 0}, ForceMode::VelocityChange);
    Frames(1, 0.02f);
    EXPECT_NEAR(spinner->AngularVelocity().y, 4, 1e-4f);
    EXPECT_FALSE(spinner->Rotation() == Quaternion::identity) << "it turns";
}

TEST_F(PhysicsRigidbodyTest, KinematicAndConstrainedBodiesStayWhereTheyAreKept) {
    Rigidbody* held = Ball({0, 10, 0}, "Held");
    held->SetIsKinematic(true);
    // AddForce returns early on a kinematic body, so nothing is left waiting when this one becomes
    // dynamic further down.
    held->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Rigidbody* rail = Ball({5, 10, 0}, "Rail");
    rail->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ);
    rail->SetVelocity({1, 5, 5});
    Seconds(1);
    EXPECT_FLOAT_EQ(held->Position().y, 10);
    EXPECT_NEAR(rail->Position().y, 10, 1e-4f);
    EXPECT_NEAR(rail->Position().z, 0, 1e-4f);
    // Of the velocity (1, 5, 5) only the free x axis acts: one second takes the body from 5 to 6.
    EXPECT_NEAR(rail->Position().x, 6, 1e-3f);

    // A ragdoll's bones switch from kinematic to simulated and take a velocity at once.
    held->SetIsKinematic(false);
    held->SetUseGravity(false);
    held->SetVelocity({0, 0, -2});
    Seconds(1);
    EXPECT_NEAR(held->Position().z, -2, 1e-3f);
    // Kinematic again, the body follows its transform, which nobody moves, so another second
    // leaves it at z = -2.
    held->SetIsKinematic(true);
    Seconds(1);
    EXPECT_NEAR(held->Position().z, -2, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, AKinematicPlatformCarriesADynamicBodyUp) {
    GameObject* lift = GameObject::Create("Lift");
    lift->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto* liftBody = lift->AddComponent<Rigidbody>();
    liftBody->SetIsKinematic(true);
    Rigidbody* ball = Ball({0, 1.5f, 0});
    Seconds(1);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.05f);
    // The target rises 0.02 per step, one unit per second, and reaches y = 2 after 100 steps. The
    // lift's top is then at 2.5 and the ball's centre at 3.
    for (int i = 1; i <= 100; ++i) {
        liftBody->MovePosition({0, 0.02f * i, 0});
        Frames(1, 0.02f);
    }
    EXPECT_NEAR(lift->GetTransform().Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(ball->Position().y, 3.0f, 0.1f);
}

TEST_F(PhysicsRigidbodyTest, TeleportingADynamicBodyMovesItThere) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Frames(5, 0.02f);
    // Teleports first through the transform, then through the body. Either way the velocity of 1
    // survives and adds 0.1 over the five steps that follow, giving 50.1 and -49.9.
    body->GetTransform().SetPosition({50, 0, 0});
    Frames(5, 0.02f);
    EXPECT_NEAR(body->Position().x, 50.1f, 1e-3f);
    body->SetPosition({-50, 0, 0});
    Frames(5, 0.02f);
    EXPECT_NEAR(body->Position().x, -49.9f, 1e-3f);
}

TEST_F(PhysicsRigidbodyTest, AFallingBodyPassesThroughATriggerAndIsReported) {
    GameObject* zone = GameObject::Create("Zone");
    zone->GetTransform().SetPosition({0, 5, 0});
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Listener>();
    Floor();
    Rigidbody* ball = Ball({0, 8, 0});
    Seconds(3);
    // Listener has no Stay handler, so the steps spent inside the zone leave nothing between the
    // two lines.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Enter:Ball", "Exit:Ball"}));
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.05f);

    // Without its body the ball is a static collider: static against static reports nothing.
    g_heard.clear();
    // Destroys only the Rigidbody: the ball's object and sphere stay near y = 1, and the zone is
    // then moved over them.
    Object::DestroyImmediate(ball);
    zone->GetTransform().SetPosition({0, 1, 0});
    Seconds(0.1f);
    EXPECT_TRUE(g_heard.empty());
}

}  // namespace
}  // namespace wf
