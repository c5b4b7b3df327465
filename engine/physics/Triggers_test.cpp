#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

std::vector<std::string> g_events;

// Writes "<object>:<Enter|Stay|Exit>:<other collider's object>".
class TriggerLog : public Component {
protected:
    void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }

private:
    void Write(const char* kind, Collider& other) {
        g_events.push_back(gameObject()->Name() + ":" + kind + ":" + other.gameObject()->Name());
    }
};

class PhysicsTriggerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
    void TearDown() override {
        Physics::IgnoreLayerCollision(8, 0, false);
        EngineTest::TearDown();
    }

    // A static trigger box 2 wide around the origin.
    GameObject* MakeZone() {
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        zone->GetTransform().SetLocalScale({2, 2, 2});
        zone->AddComponent<TriggerLog>();
        return zone;
    }
    // A sphere of radius 0.5 on a kinematic body.
    GameObject* MakeHero(Vector3 at) {
        GameObject* hero = GameObject::Create("Hero");
        hero->GetTransform().SetPosition(at);
        hero->AddComponent<SphereCollider>();
        hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
        hero->AddComponent<TriggerLog>();
        return hero;
    }
    static void Step() { Frames(1, 0.02f); }
    static std::vector<std::string> Take() {
        auto out = std::move(g_events);
        g_events.clear();
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(PhysicsTriggerTest, KinematicBodyCrossingAStaticTriggerEntersStaysAndExits) {
    MakeZone();
    GameObject* hero = MakeHero({-3, 0, 0});
    struct Case {
        float x;
        Events expected;
    };
    const Case cases[] = {
        {-3.0f, {}},
        {-1.6f, {}},  // 0.1 short of the face
        {-1.4f, {"Zone:Enter:Hero", "Hero:Enter:Zone"}},
        {0.0f, {"Zone:Stay:Hero", "Hero:Stay:Zone"}},
        {1.2f, {"Zone:Stay:Hero", "Hero:Stay:Zone"}},
        {3.0f, {"Zone:Exit:Hero", "Hero:Exit:Zone"}},
        {5.0f, {}},
        {0.5f, {"Zone:Enter:Hero", "Hero:Enter:Zone"}},
    };
    for (const auto& c : cases) {
        hero->GetTransform().SetPosition({c.x, 0, 0});
        Step();
        EXPECT_EQ(Take(), c.expected) << "at x = " << c.x;
    }
}

TEST_F(PhysicsTriggerTest, MovePositionMovesTheBodyAtTheNextFixedStepAndReportsThere) {
    MakeZone();
    GameObject* hero = MakeHero({-3, 0, 0});
    auto* body = hero->GetComponent<Rigidbody>();
    body->MovePosition({0, 0, 0});
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, -3.0f);
    Step();
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, 0.0f);
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, PairsWithoutARigidBodyOrOnIgnoredLayersReportNothing) {
    MakeZone();
    GameObject* rock = GameObject::Create("Rock");
    rock->AddComponent<SphereCollider>();
    rock->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(Take().empty()) << "a static collider inside a static trigger";

    GameObject* hero = MakeHero({0, 0, 0});
    hero->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 0);
    Step();
    EXPECT_TRUE(Take().empty()) << "layers 8 and 0 ignore each other";
    Physics::IgnoreLayerCollision(8, 0, false);
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, ACollidersObjectAndItsRigidBodysObjectBothHear) {
    MakeZone();
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform().SetPosition({-3, 0, 0});
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    hero->AddComponent<TriggerLog>();
    GameObject* feet = GameObject::Create("Feet", hero->transform());
    auto* sphere = feet->AddComponent<SphereCollider>();
    feet->AddComponent<TriggerLog>();
    EXPECT_EQ(sphere->attachedRigidbody(), hero->GetComponent<Rigidbody>());

    hero->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Feet", "Feet:Enter:Zone", "Hero:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, EachColliderOfABodyEntersAndExitsOnItsOwn) {
    MakeZone();
    GameObject* hero = MakeHero({-3, 0, 0});
    auto* second = hero->AddComponent<SphereCollider>();
    second->SetCenter({2, 0, 0});
    hero->GetTransform().SetPosition({-0.5f, 0, 0});  // both spheres touch the zone
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone", "Zone:Enter:Hero", "Hero:Enter:Zone"}));

    hero->GetTransform().SetPosition({-2.0f, 0, 0});  // only the offset sphere, at x = 0, still inside
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Hero", "Hero:Exit:Zone", "Zone:Stay:Hero", "Hero:Stay:Zone"}));
}

TEST_F(PhysicsTriggerTest, ATriggerOnTheMovingBodyMeetsStaticSolidsButNotItsOwnBody) {
    GameObject* rock = GameObject::Create("Rock");
    rock->AddComponent<BoxCollider>();
    rock->AddComponent<TriggerLog>();
    GameObject* hero = MakeHero({-3, 0, 0});
    GameObject* reach = GameObject::Create("Reach", hero->transform());
    auto* trigger = reach->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(1.5f);
    reach->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(Take().empty()) << "the body's own trigger overlaps its solid sphere";

    hero->GetTransform().SetPosition({-1.8f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Reach:Enter:Rock", "Hero:Enter:Rock", "Rock:Enter:Reach"}));
}

TEST_F(PhysicsTriggerTest, WhatIsAlreadyInsideIsReportedAtTheNextFixedStepAfterActivation) {
    GameObject* zone = MakeZone();
    zone->SetActive(false);
    GameObject* hero = MakeHero({0, 0, 0});
    Step();
    EXPECT_TRUE(Take().empty());

    zone->SetActive(true);
    EXPECT_TRUE(g_events.empty()) << "nothing is reported outside the fixed step";
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));

    auto* sphere = hero->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);  // off and on between two steps: a new stay in the volume
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, DisablingDeactivatingOrDestroyingEndsThePairWithoutAnExit) {
    GameObject* zone = MakeZone();
    GameObject* hero = MakeHero({0, 0, 0});
    Step();
    Take();

    auto* sphere = hero->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    Step();
    Step();
    EXPECT_TRUE(Take().empty()) << "disabled collider";
    sphere->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));

    zone->SetActive(false);
    Step();
    EXPECT_TRUE(Take().empty()) << "deactivated trigger object";
    zone->SetActive(true);
    Step();
    Take();

    Object::Destroy(hero);
    Step();  // the hero lasts until the end of this frame
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Hero", "Hero:Stay:Zone"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "destroyed body";
    GameObject* next = MakeHero({0.5f, 0, 0});
    next->SetName("Next");
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Next", "Next:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, DisabledComponentsHearToo) {
    GameObject* zone = MakeZone();
    zone->GetComponent<TriggerLog>()->SetEnabled(false);
    MakeHero({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

class Thrower : public Component {
protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

class Disabler : public Component {
public:
    Collider* victim = nullptr;

protected:
    void OnTriggerEnter(Collider&) override { victim->SetEnabled(false); }
};

TEST_F(PhysicsTriggerTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Thrower>();
    zone->AddComponent<TriggerLog>();
    LogCapture log;
    MakeHero({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_F(PhysicsTriggerTest, AColliderSwitchedOffByAHandlerGetsNoFurtherReportsThatStep) {
    GameObject* zone = MakeZone();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<BoxCollider>()->SetIsTrigger(true);
    other->AddComponent<TriggerLog>();
    GameObject* hero = MakeHero({0, 0, 0});
    auto* disabler = zone->AddComponent<Disabler>();
    disabler->victim = hero->GetComponent<SphereCollider>();
    Step();
    // The zone's pair is reported first; its handler switches the hero's sphere off, so the hero's side of
    // that pair and the pair with the other trigger are dropped.
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace wf
