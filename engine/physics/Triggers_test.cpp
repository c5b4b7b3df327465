/*
 * Checks which trigger messages are sent, to whom and in what order, as colliders move, switch
 * off, or change body, layer or kind. The tests build a small scene, run one fixed step at a time
 * with Step, and compare the lines that logging components wrote to the shared g_events with an
 * expected list. Take empties that list, so each comparison covers just what was heard since the
 * one before. The last test collects into g_seen instead and compares it with pairs worked out
 * from the shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VolumeContactTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

std::vector<std::string> g_events;
// A multiset, so that a message delivered twice shows up as a difference instead of merging with
// the first.
std::multiset<std::string> g_seen;

// Hands "<object>:<Enter|Stay|Exit>:<other collider's object>" to Record for every trigger message.
template <void (*Record)(std::string)>
class MessageLog : public Component {
protected:
    void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }

private:
    void Write(const char* kind, Collider& other) {
        Record(gameObject()->Name() + ":" + kind + ":" + other.gameObject()->Name());
    }
};

void InOrder(std::string line) {
    g_events.push_back(std::move(line));
}
// A set per step: the order is checked elsewhere.
void AsSet(std::string line) {
    g_seen.insert(std::move(line));
}

using TriggerLog = MessageLog<InOrder>;
using SeenLog = MessageLog<AsSet>;

class PhysicsTriggerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only the ordered log is emptied here; the one test that uses g_seen clears it before
        // each of its steps.
        g_events.clear();
    }
    void TearDown() override {
        // The layer setting is global and some tests turn it on. Undoing it here covers a test
        // that stops halfway through as well.
        Physics::IgnoreLayerCollision(8, 0, false);
        EngineTest::TearDown();
    }

    // A static trigger box 2 wide around the origin.
    GameObject* MakeZone() {
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        // The unit box scaled by 2 has its faces at -1 and 1. A hero's sphere of radius 0.5 on the
        // x axis therefore touches the zone while its centre is within 1.5 of the origin.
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
    // One frame as long as one fixed step, so each call gives one round of reports.
    static void Step() { Frames(1, 0.02f); }
    static std::vector<std::string> Take() {
        auto out = std::move(g_events);
        // A moved-from vector is valid but its content is unspecified; clearing it makes sure the
        // next round starts empty.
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
    // The rows form one path and depend on their order, since Enter, Stay and Exit follow from
    // where the hero was in the row before. At x = -1.4 the sphere reaches to -0.9, past the face
    // at -1; at 1.2 it still reaches back to 0.7. The last row jumps from 5 straight to 0.5 and
    // must count as a fresh entry.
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

// Bodies that come into a zone in one step are reported in the order their colliders were made, wherever
// they stand and whichever way the collision library lists them: equidistant fighters are taken in the same
// order on every run and every build. Made west to east and east to west, they arrive from the far side
// first and from the near side first.
TEST_F(PhysicsTriggerTest, BodiesEnteringInOneStepAreReportedInTheOrderTheyWereMade) {
    // Neither rising nor falling, so an order taken from the positions would differ from the order
    // of creation. The second round mirrors the signs.
    const float xs[] = {3.0f, -3.0f, 0.0f, 6.0f, -6.0f};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "made east to west" : "made west to east");
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        // Scaled to 20, the zone reaches from -10 to 10 along x and holds all five places at once.
        zone->GetTransform().SetLocalScale({20, 2, 2});
        std::vector<GameObject*> bodies;
        for (int i = 0; i < 5; ++i) {
            const float x = reversed ? -xs[i] : xs[i];
            // The bodies start at z = 10 to 14, well clear of the zone's face at z = 1. They are 3
            // apart along x, so they do not overlap each other later.
            GameObject* body = MakeHero({x, 0, 10.0f + static_cast<float>(i)});
            body->SetName("Body" + std::to_string(i));
            bodies.push_back(body);
        }
        Step();
        Take();
        for (GameObject* body : bodies) {
            Vector3 at = body->GetTransform().Position();
            body->GetTransform().SetPosition({at.x, 0, 0});
        }
        // The zone starts listening just before the step that matters. The heroes carry logs of
        // their own, so their lines are filtered out below by the "Zone:" prefix.
        zone->AddComponent<TriggerLog>();
        Step();
        Events heard;
        for (const std::string& line : Take())
            if (line.rfind("Zone:", 0) == 0) heard.push_back(line);
        EXPECT_EQ(heard, (Events{"Zone:Enter:Body0", "Zone:Enter:Body1", "Zone:Enter:Body2",
                                 "Zone:Enter:Body3", "Zone:Enter:Body4"}));
        // The second round builds the same scene again. Everything is destroyed, and one more step
        // is run and discarded, so that nothing of this round is heard in the next.
        for (GameObject* body : bodies) Object::DestroyImmediate(body);
        Object::DestroyImmediate(zone);
        Step();
        Take();
    }
}

TEST_F(PhysicsTriggerTest, MovePositionMovesTheBodyAtTheNextFixedStepAndReportsThere) {
    MakeZone();
    GameObject* hero = MakeHero({-3, 0, 0});
    auto* body = hero->GetComponent<Rigidbody>();
    body->MovePosition({0, 0, 0});
    // The call only stores a target: before the step the transform has not moved, and after it the
    // body is inside and its entry is reported in that same step.
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, -3.0f);
    Step();
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, 0.0f);
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, PairsWithoutARigidBodyOrOnIgnoredLayersReportNothing) {
    MakeZone();
    // The rock sits at the origin inside the zone, but neither of the two has a body. It stays
    // there for the rest of the test and must remain silent next to the hero too.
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
    // While the layers ignored each other the pair did not count as being inside, so its first
    // report is an Enter, although the hero has not moved since it was made.
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

// All three heroes stand at the origin, and only their pairs with the zone can report, as the
// heroes are solid. B is the middle one, which makes a change of order visible when its pair ends
// and begins again.
TEST_F(PhysicsTriggerTest, APairWhoseLayersComeToIgnoreEachOtherExitsBetweenPairsThatStay) {
    MakeZone();
    GameObject* b = nullptr;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* hero = MakeHero({0, 0, 0});
        hero->SetName(name);
        if (hero->Name() == "B") b = hero;
    }
    Step();
    // Drops the Enter messages, so that the next step shows the plain Stay order A, B, C as the
    // baseline.
    Take();
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Stay:A", "A:Stay:Zone", "Zone:Stay:B", "B:Stay:Zone", "Zone:Stay:C",
                              "C:Stay:Zone"}));
    b->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 0);
    Step();
    // The exit comes ahead of the stays, although B was made between A and C.
    EXPECT_EQ(Take(), (Events{"Zone:Exit:B", "B:Exit:Zone", "Zone:Stay:A", "A:Stay:Zone", "Zone:Stay:C",
                              "C:Stay:Zone"}));
    Physics::IgnoreLayerCollision(8, 0, false);
    Step();
    // Coming back, B's Enter stands in its old place between A and C: the order follows the
    // colliders, not the age of the pair.
    EXPECT_EQ(Take(), (Events{"Zone:Stay:A", "A:Stay:Zone", "Zone:Enter:B", "B:Enter:Zone", "Zone:Stay:C",
                              "C:Stay:Zone"}));
}

// The collider is on the child and the body on the parent. The zone is told of the collider's
// object, Feet, and hears it once; on the other side both Feet and Hero hear, the collider's own
// object first.
TEST_F(PhysicsTriggerTest, ACollidersObjectAndItsRigidBodysObjectBothHear) {
    MakeZone();
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform().SetPosition({-3, 0, 0});
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    hero->AddComponent<TriggerLog>();
    GameObject* feet = GameObject::Create("Feet", &hero->GetTransform());
    auto* sphere = feet->AddComponent<SphereCollider>();
    feet->AddComponent<TriggerLog>();
    // The body is found on the parent before a step has run.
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
    // The centres are now at -0.5 and 1.5. The offset sphere just meets the face at x = 1, and
    // touching counts as inside. The two pairs give the same lines, so the expected list holds
    // each of them twice.
    hero->GetTransform().SetPosition({-0.5f, 0, 0});  // both spheres touch the zone
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone", "Zone:Enter:Hero", "Hero:Enter:Zone"}));

    // The first sphere now ends at -1.5, outside the face at -1. Its exit comes before the other
    // sphere's stay.
    hero->GetTransform().SetPosition({-2.0f, 0, 0});  // only the offset sphere, at x = 0, still inside
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Hero", "Hero:Exit:Zone", "Zone:Stay:Hero", "Hero:Stay:Zone"}));
}

// The trigger is on a child of the moving body and the static side is solid, the reverse of the
// usual zone. The reach of 1.5 overlaps the hero's own sphere all the time, but colliders of one
// body make no pair.
TEST_F(PhysicsTriggerTest, ATriggerOnTheMovingBodyMeetsStaticSolidsButNotItsOwnBody) {
    GameObject* rock = GameObject::Create("Rock");
    rock->AddComponent<BoxCollider>();
    rock->AddComponent<TriggerLog>();
    GameObject* hero = MakeHero({-3, 0, 0});
    GameObject* reach = GameObject::Create("Reach", &hero->GetTransform());
    auto* trigger = reach->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(1.5f);
    reach->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(Take().empty()) << "the body's own trigger overlaps its solid sphere";

    // The trigger now reaches to x = -0.3, past the rock's face at -0.5, while the hero's solid
    // sphere ends at -1.3. The messages therefore come from the trigger, and the hero hears as the
    // owner of its body.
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
    // No step runs between these two calls, so a comparison of positions from step to step would
    // show no change. The collider must still be treated as new: Enter is expected again, not
    // Stay.
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);  // off and on between two steps: a new stay in the volume
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

// Goes through three ways of leaving: a disabled component, an inactive object and a destroyed
// one. None of them sends an Exit, unlike moving out of the zone, and switching back on starts the
// pair over with an Enter.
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

    // Destroy waits until the end of the frame, so the step within that frame still reports a
    // Stay; the silence begins with the step after it.
    Object::Destroy(hero);
    Step();  // the hero lasts until the end of this frame
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Hero", "Hero:Stay:Zone"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "destroyed body";
    // A new body in nearly the same place must start with its own Enter and take over nothing from
    // the destroyed one.
    GameObject* next = MakeHero({0.5f, 0, 0});
    next->SetName("Next");
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Next", "Next:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, DisabledComponentsHearToo) {
    GameObject* zone = MakeZone();
    // Switches off the listening component but not the collider: the pair still exists, and the
    // disabled log receives its message like an enabled one.
    zone->GetComponent<TriggerLog>()->SetEnabled(false);
    MakeHero({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

class Thrower : public Component {
protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

// Switches another collider off from within a report. The victim has to be set before the step,
// because the handler uses it without a check.
class Disabler : public Component {
public:
    Collider* victim = nullptr;

protected:
    void OnTriggerEnter(Collider&) override { victim->SetEnabled(false); }
};

TEST_F(PhysicsTriggerTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // Added ahead of the log on the same object, so the exception is thrown before the log has its
    // turn. Both the zone's log and the hero's must still hear.
    zone->AddComponent<Thrower>();
    zone->AddComponent<TriggerLog>();
    // Has to exist before the step, so that it is there when the handler's error is logged.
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
    // Added after the zone's log, which is why the zone's own line is still written before the
    // hero's sphere goes off.
    auto* disabler = zone->AddComponent<Disabler>();
    disabler->victim = hero->GetComponent<SphereCollider>();
    Step();
    // The zone's pair is reported first; its handler switches the hero's sphere off, so the hero's side of
    // that pair and the pair with the other trigger are dropped.
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

// The hero's own transform is left alone by the moves; the world position changes through
// something above it. Each case starts outside, is moved in, and is then taken out again. The
// physics world has to notice a change of parent, or of a grandparent, as if the body itself had
// moved.
TEST_F(PhysicsTriggerTest, ABodyMovedOnlyThroughItsParentsEntersAndLeaves) {
    MakeZone();
    struct Case {
        std::string how;
        // Builds the hierarchy with the hero outside the zone; the move brings it inside.
        std::function<GameObject*(GameObject* hero)> build;
        std::function<void(GameObject* top)> move;
    };
    const Case cases[] = {
        {"parent's position",
         [](GameObject* hero) {
             GameObject* carrier = GameObject::Create("Carrier");
             carrier->GetTransform().SetPosition({-5, 0, 0});
             // Passing false keeps the local position, here zero, so the hero jumps to its new
             // parent at x = -5.
             hero->GetTransform().SetParent(&carrier->GetTransform(), false);
             return carrier;
         },
         [](GameObject* carrier) {
             carrier->GetTransform().SetPosition({0, 0, 0});
         }},
        {"grandparent's local position",
         [](GameObject* hero) {
             GameObject* top = GameObject::Create("Top");
             GameObject* carrier = GameObject::Create("Carrier", &top->GetTransform());
             top->GetTransform().SetPosition({0, 5, 0});
             hero->GetTransform().SetParent(&carrier->GetTransform(), false);
             return top;
         },
         [](GameObject* top) {
             // The top comes down from y = 5 to 0.2, and the hero, two levels below with a local
             // position of zero, comes with it.
             top->GetTransform().SetLocalPosition({0, 0.2f, 0});
         }},
        {"parent's scale",
         [](GameObject* hero) {
             GameObject* carrier = GameObject::Create("Carrier");
             carrier->GetTransform().SetPosition({-1, 0, 0});
             hero->GetTransform().SetParent(&carrier->GetTransform(), false);
             hero->GetTransform().SetLocalPosition({3, 0, 0});  // at x = 2
             return carrier;
         },
         [](GameObject* carrier) {
             // Halving the scale brings the hero from -1 + 3 = 2 to -1 + 1.5 = 0.5, inside the
             // zone. The carrier's own position does not change.
             carrier->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"grandparent's scale",
         [](GameObject* hero) {
             GameObject* top = GameObject::Create("Top");
             GameObject* carrier = GameObject::Create("Carrier", &top->GetTransform());
             top->GetTransform().SetPosition({-1, 0, 0});
             hero->GetTransform().SetParent(&carrier->GetTransform(), false);
             hero->GetTransform().SetLocalPosition({3, 0, 0});  // at x = 2
             return top;
         },
         [](GameObject* top) {
             // The same numbers as before, 2 down to 0.5, but the scale now acts from two levels
             // up.
             top->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"parent's rotation",
         [](GameObject* hero) {
             GameObject* carrier = GameObject::Create("Carrier");
             carrier->GetTransform().SetPosition({0, 0, 3});
             hero->GetTransform().SetParent(&carrier->GetTransform(), false);
             hero->GetTransform().SetLocalPosition({0, 0, -3});  // at z = 0, turned away to z = 6
             // Half a turn about the carrier at z = 3 swings the local offset of -3 to the other
             // side: the hero goes from z = 0 to z = 6, and turning back returns it.
             carrier->GetTransform().SetEulerAngles({0, 180, 0});
             return carrier;
         },
         [](GameObject* carrier) {
             carrier->GetTransform().SetEulerAngles({0, 0, 0});
         }},
        {"new parent, local position kept",
         [](GameObject* hero) {
             GameObject* carrier = GameObject::Create("Carrier");
             carrier->GetTransform().SetPosition({10, 0, 0});
             hero->GetTransform().SetParent(&carrier->GetTransform(), false);
             return carrier;
         },
         [](GameObject* carrier) {
             GameObject* dock = GameObject::Create("Dock");
             // The dock is at the origin and the local position of zero is kept, so the change of
             // parent alone carries the hero from x = 10 into the zone.
             carrier->GetTransform().GetChild(0)->SetParent(&dock->GetTransform(), false);
         }},
    };
    for (const auto& c : cases) {
        GameObject* hero = MakeHero({0, 0, 0});
        GameObject* top = c.build(hero);
        Step();
        EXPECT_TRUE(Take().empty()) << c.how << ": outside before the move, at "
                                    << hero->GetTransform().Position().ToString();
        c.move(top);
        Step();
        EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}))
            << c.how << ": at " << hero->GetTransform().Position().ToString();
        // This sets the world position, so the hero leaves the zone wherever its parents have
        // ended up.
        hero->GetTransform().SetPosition({0, 9, 0});
        Step();
        EXPECT_EQ(Take(), (Events{"Zone:Exit:Hero", "Hero:Exit:Zone"})) << c.how;
        // The hero first: destroying its parent destroys it too.
        Object::DestroyImmediate(hero);
        // In the last case the hero hangs under the dock by now, so destroying this object would
        // not have taken the hero along.
        Object::DestroyImmediate(top);
        Step();
        Take();
    }
}

TEST_F(PhysicsTriggerTest, AZoneCarriedByItsParentOntoABodyReports) {
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition({8, 0, 0});
    GameObject* zone = MakeZone();
    // The zone keeps its local position of zero and is carried to x = 8, far from the hero at the
    // origin. At x = 0.5 it spans -0.5 to 1.5 and takes the hero in, although the hero has not
    // moved.
    zone->GetTransform().SetParent(&holder->GetTransform(), false);
    MakeHero({0, 0, 0});
    Step();
    EXPECT_TRUE(Take().empty());
    holder->GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

TEST_F(PhysicsTriggerTest, AColliderMovedOntoOrOffABodyChangesWhoHears) {
    MakeZone();
    GameObject* hero = MakeHero({0, 5, 0});
    // Leaves the hero with a body and a log but no collider, so that whatever it hears can only
    // come through the feet.
    Object::DestroyImmediate(hero->GetComponent<SphereCollider>());
    GameObject* feet = GameObject::Create("Feet");
    feet->AddComponent<SphereCollider>();
    feet->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(Take().empty()) << "a static collider in a static trigger";

    // Passing true keeps the feet at the origin in world space. Only the body they belong to
    // changes, and that alone turns a silent static pair into one that reports.
    feet->GetTransform().SetParent(&hero->GetTransform(), true);
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Feet", "Feet:Enter:Zone", "Hero:Enter:Zone"})) << "on the body";

    feet->GetTransform().SetParent(nullptr, true);
    Step();
    // The hero does not hear this exit: by the time it is reported, the feet no longer belong to
    // its body.
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Feet", "Feet:Exit:Zone"})) << "off the body again";

    // A body added on the collider's own object.
    feet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step();
    // The collider's object and its body's object are the same here, so Feet hears once, not
    // twice.
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Feet", "Feet:Enter:Zone"})) << "a body of its own";
}

TEST_F(PhysicsTriggerTest, ATriggerMadeSolidEndsItsPairsAndMadeATriggerAgainStartsThem) {
    GameObject* zone = MakeZone();
    MakeHero({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
    auto* box = zone->GetComponent<BoxCollider>();
    // Both colliders stay enabled and in place, so this is a real end of the pair and sends an
    // Exit, where disabling the collider would send none.
    box->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Hero", "Hero:Exit:Zone"}));
    Step();
    EXPECT_TRUE(Take().empty());
    box->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
}

// On its first report, switches colliders off in the ways a game does.
class Sweeper : public Component {
public:
    std::vector<std::function<void()>> actions;

protected:
    void OnTriggerEnter(Collider&) override {
        // The list is taken out before it runs, so later Enter messages in the same report find it
        // empty and do not repeat the actions. The clear makes sure of that after the move.
        auto run = std::move(actions);
        actions.clear();
        for (auto& a : run) a();
    }
};

TEST_F(PhysicsTriggerTest, HandlersThatSwitchCollidersOffMidReportLeaveTheOtherPairsAsTheyAre) {
    GameObject* zone = MakeZone();
    std::vector<GameObject*> heroes;
    for (int i = 1; i <= 5; ++i) {
        // Gives x = -0.4, -0.2, 0, 0.2 and 0.4, so all five are inside the zone from the first
        // step.
        GameObject* hero = MakeHero({0.2f * static_cast<float>(i) - 0.6f, 0, 0});
        hero->SetName("Hero" + std::to_string(i));
        heroes.push_back(hero);
    }
    // Added after the zone's log, so "Zone:Enter:Hero1" is written before the actions run. They do
    // not touch Hero1, whose own message still follows.
    auto* sweeper = zone->AddComponent<Sweeper>();
    // One action for each way a collider can go: disabled, destroyed at once, and deactivated with
    // its object. They hit Hero2, Hero3 and Hero4, whose pairs are still waiting in the same
    // report, and leave Hero5 to show that the report goes on to its end.
    sweeper->actions = {
        [&] { heroes[1]->GetComponent<SphereCollider>()->SetEnabled(false); },
        [&] { Object::DestroyImmediate(heroes[2]); },
        [&] { heroes[3]->SetActive(false); },
    };
    Step();
    EXPECT_EQ(Take(),
              (Events{"Zone:Enter:Hero1", "Hero1:Enter:Zone", "Zone:Enter:Hero5", "Hero5:Enter:Zone"}))
        << "switched off before their turn in the same report";
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Hero1", "Hero1:Stay:Zone", "Zone:Stay:Hero5", "Hero5:Stay:Zone"}))
        << "no exits for the colliders that went";

    // Hero3 was destroyed and does not return. Hero2 and Hero4 start new pairs, which is why they
    // come after Hero5 here although they were made before it.
    heroes[1]->GetComponent<SphereCollider>()->SetEnabled(true);
    heroes[3]->SetActive(true);
    Step();
    EXPECT_EQ(Take(),
              (Events{"Zone:Stay:Hero1", "Hero1:Stay:Zone", "Zone:Stay:Hero5", "Hero5:Stay:Zone",
                      "Zone:Enter:Hero2", "Hero2:Enter:Zone", "Zone:Enter:Hero4", "Hero4:Enter:Zone"}))
        << "back on: new pairs, after the older ones";
}

TEST_F(PhysicsTriggerTest, OnlyPairsWithAMovedColliderAreTestedAgain) {
    MakeZone();
    GameObject* still = MakeHero({-0.5f, 0, 0});
    still->SetName("Still");
    GameObject* mover = MakeHero({0.5f, 0, 0});
    mover->SetName("Mover");
    Step();
    EXPECT_EQ(Take(),
              (Events{"Zone:Enter:Still", "Still:Enter:Zone", "Zone:Enter:Mover", "Mover:Enter:Zone"}));

    // PairTests keeps counting, so the checks below compare against this starting value and not
    // against zero.
    std::uint64_t tests = PhysicsWorld::PairTests();
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Still", "Still:Stay:Zone", "Zone:Stay:Mover", "Mover:Stay:Zone"}));
    EXPECT_EQ(PhysicsWorld::PairTests(), tests) << "nothing moved: every pair keeps its answer";

    // A small move inside the zone: the answer is the same, but it has to be worked out again, for
    // this one pair only.
    mover->GetTransform().SetPosition({0.5f, 0.2f, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Still", "Still:Stay:Zone", "Zone:Stay:Mover", "Mover:Stay:Zone"}));
    EXPECT_EQ(PhysicsWorld::PairTests(), tests + 1) << "only the moved hero's pair";

    mover->GetTransform().SetPosition({0.5f, 4, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Mover", "Mover:Exit:Zone", "Zone:Stay:Still", "Still:Stay:Zone"}));
    // An upper bound, because a pair this far apart may be ruled out without an exact test.
    EXPECT_LE(PhysicsWorld::PairTests(), tests + 2) << "the still hero's pair is not tested again";

    // A resized volume counts as moved.
    still->GetComponent<SphereCollider>()->SetRadius(0.1f);
    // With the new radius the sphere ends at -1.05, just outside the face at -1; with the old 0.5
    // it would reach to -0.65. The exit therefore proves that the new size is in use.
    still->GetTransform().SetPosition({-1.15f, 0, 0});  // inside only with its old radius
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Still", "Still:Exit:Zone"}));
}

TEST_F(PhysicsTriggerTest, ATurnInPlaceCountsAsAMoveOnlyWhereItMovesTheVolume) {
    MakeZone();
    // A sphere turned about its centre fills the same space: its pair is not tested again.
    GameObject* spinner = MakeHero({0, 0, -1.2f});
    spinner->SetName("Spinner");
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Spinner", "Spinner:Enter:Zone"}));
    std::uint64_t tests = PhysicsWorld::PairTests();
    for (float angle : {90.0f, 180.0f, 270.0f}) {
        spinner->GetTransform().SetEulerAngles({0, angle, 0});
        Step();
        EXPECT_EQ(Take(), (Events{"Zone:Stay:Spinner", "Spinner:Stay:Zone"})) << angle;
    }
    EXPECT_EQ(PhysicsWorld::PairTests(), tests);
    Object::DestroyImmediate(spinner);
    Step();
    Take();

    // Turned in place, a sphere off its object's centre and a long box reach into the zone.
    struct Case {
        std::string how;
        std::function<void(GameObject* hero)> shape;
        Vector3 at;
        float turn;
    };
    // The off-centre sphere sits at z = -2.8 - 1.5 = -4.3; half a turn brings it to -1.3, where it
    // reaches -0.8. The box is 4 long along x and only 0.2 thick; a quarter turn lays its length
    // along z, from -4.5 to -0.5. In both cases the object's position stays the same.
    const Case cases[] = {
        {"sphere off centre",
         [](GameObject* hero) {
             hero->GetComponent<SphereCollider>()->SetCenter({0, 0, -1.5f});
         },
         {0, 0, -2.8f},
         180},
        {"long box",
         [](GameObject* hero) {
             Object::DestroyImmediate(hero->GetComponent<SphereCollider>());
             hero->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 0.2f});
         },
         {0, 0, -2.5f},
         90},
    };
    for (const auto& c : cases) {
        GameObject* hero = MakeHero(c.at);
        c.shape(hero);
        Step();
        EXPECT_TRUE(Take().empty()) << c.how << ": outside before the turn";
        hero->GetTransform().SetEulerAngles({0, c.turn, 0});
        Step();
        EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"})) << c.how;
        Object::DestroyImmediate(hero);
        Step();
        Take();
    }
}

// Logs through the handlers it inherits, or only the exit.
class InheritedLog : public TriggerLog {};
class ExitOnlyLog : public Component {
protected:
    void OnTriggerExit(Collider& other) override {
        g_events.push_back(gameObject()->Name() + ":ExitOnly:" + other.gameObject()->Name());
    }
};

// One listener gets its handlers from a base class and the other defines a single one. A message
// must find the inherited handlers, and one without a handler of its own must pass the second
// listener by: ExitOnly appears at the exit and nowhere earlier.
TEST_F(PhysicsTriggerTest, HandlersAreReachedThroughTheClassThatDefinesThem) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<InheritedLog>();
    zone->AddComponent<ExitOnlyLog>();
    GameObject* hero = MakeHero({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Enter:Hero", "Hero:Enter:Zone"}));
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Hero", "Hero:Stay:Zone"}));
    hero->GetTransform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"Zone:Exit:Hero", "Zone:ExitOnly:Hero", "Hero:Exit:Zone"}));
}

// A pair whose Stay nobody hears is still told to a handler that comes later: one added to either
// object, or on the body a collider is moved onto.
TEST_F(PhysicsTriggerTest, AStayNobodyHeardReachesAHandlerThatComesLater) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zone->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* hero = GameObject::Create("Hero");
    hero->AddComponent<SphereCollider>();
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The first step enters and the second stays, with no handler on either object. The pair still
    // has to be kept up to date while nobody listens.
    Step();
    Step();
    EXPECT_TRUE(Take().empty());

    auto* log = zone->AddComponent<TriggerLog>();
    Step();
    // The late listener gets a Stay and not an Enter, because the pair itself is older than the
    // component.
    EXPECT_EQ(Take(), (Events{"Zone:Stay:Hero"}));
    Object::DestroyImmediate(log);
    Step();
    Step();
    EXPECT_TRUE(Take().empty());
    hero->AddComponent<TriggerLog>();
    Step();
    EXPECT_EQ(Take(), (Events{"Hero:Stay:Zone"}));

    // The zone's collider carried onto a body whose object hears.
    GameObject* rider = GameObject::Create("Rider");
    rider->AddComponent<Rigidbody>()->SetIsKinematic(true);
    rider->AddComponent<TriggerLog>();
    Object::DestroyImmediate(hero->GetComponent<TriggerLog>());
    Step();
    EXPECT_TRUE(Take().empty());
    // The zone keeps its place in the world and the hero has not moved, so the pair goes on as a
    // Stay. Only the list of hearers grows: the rider now owns the zone's collider and is told
    // through its body.
    zone->GetTransform().SetParent(&rider->GetTransform(), true);
    Step();
    EXPECT_EQ(Take(), (Events{"Rider:Stay:Hero"}));
}

// Random static zones and solids, kinematic bodies of every shape (some with a trigger of their own) moved
// at random, only some of them at each step; every step's reports against every pair checked by hand.
TEST_F(PhysicsTriggerTest, ReportsMatchEveryPairCheckedByHandAsBodiesMove) {
    // The fixed seed makes the generator give the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1), spread(-4, 4), angle(-180, 180);
    auto addShape = [&](GameObject* go, int kind, bool trigger) -> Collider* {
        Collider* c = nullptr;
        if (kind == 0) {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({0.3f + 2 * unit(rng), 0.3f + 2 * unit(rng), 0.3f + 2 * unit(rng)});
            c = box;
        } else if (kind == 1) {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetRadius(0.2f + unit(rng));
            c = sphere;
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.2f + 0.5f * unit(rng));
            capsule->SetHeight(1 + 2 * unit(rng));
            capsule->SetDirection(static_cast<int>(rng() % 3));
            c = capsule;
        }
        c->SetIsTrigger(trigger);
        go->AddComponent<SeenLog>();
        return c;
    };
    auto place = [&](GameObject* go) {
        go->GetTransform().SetPosition({spread(rng), spread(rng), spread(rng)});
        go->GetTransform().SetRotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
    };
    struct Entry {
        Collider* collider;
        bool body;
    };
    // Statics take the indices 0 to 11 and bodies 12 to 20. The loops below rely on this when they
    // start at 12 to move only bodies.
    std::vector<Entry> all;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("Static" + std::to_string(i));
        place(go);
        // Shapes go round box, sphere, capsule. Every fourth static is solid, so the bodies meet
        // both zones and plain obstacles.
        all.push_back({addShape(go, i % 3, i % 4 != 3), false});
    }
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 9; ++i) {
        GameObject* go = GameObject::Create("Body" + std::to_string(i));
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        place(go);
        // Only the fifth body is a trigger, which gives pairs with solid statics and with the
        // other bodies too. A sole collider sits on the body's own object, so each side of a pair
        // is heard once.
        all.push_back({addShape(go, i % 3, i % 5 == 4), true});
        bodies.push_back(go);
    }
    // The pairs that can report: one side a trigger, one side on a body.
    auto pairKey = [&](std::size_t i, std::size_t j) {
        return std::make_pair(std::min(i, j), std::max(i, j));
    };
    auto reports = [&](std::size_t i, std::size_t j) {
        return (all[i].collider->IsTrigger() || all[j].collider->IsTrigger()) && (all[i].body || all[j].body);
    };
    auto clearly = [&](std::size_t i, std::size_t j, bool& touching) {
        // Up to 0.0001 counts as touching and more than 0.01 as apart. A distance between the two
        // is reported as unclear, so the test does not hang on rounding differences between this
        // check and the engine's own.
        float d = ProjectedDistance(all[i].collider->GetWorldShape(), all[j].collider->GetWorldShape());
        touching = d <= 1e-4f;
        return touching || d > 0.01f;  // just apart, rounding would decide
    };
    // Places a body again until each of its pairs is clearly in or out.
    auto settle = [&](std::size_t index) {
        // Draws a new place after each failed check, up to 100 times. Pairs that cannot report are
        // left out, since their distance does not matter here.
        for (int tries = 0; tries < 100; ++tries) {
            bool ok = true, ignored = false;
            for (std::size_t j = 0; j < all.size() && ok; ++j)
                if (j != index && reports(index, j)) ok = clearly(index, j, ignored);
            if (ok) return;
            place(all[index].collider->gameObject());
        }
        FAIL() << "no clear place for " << all[index].collider->gameObject()->Name();
    };
    // Bodies settled later may have moved next to an earlier one, but each is checked against all
    // the others when its turn comes, so the last placement of a pair is always a clear one.
    // Statics need no turn, as two of them never report.
    for (std::size_t i = 12; i < all.size(); ++i) settle(i);

    std::set<std::pair<std::size_t, std::size_t>> inside;
    int enters = 0, stays = 0, exits = 0;
    for (int step = 0; step < 60; ++step) {
        // The first step uses the starting places. After that each body moves with a chance of one
        // half, which leaves many pairs where nothing changed and a remembered answer has to be
        // right.
        if (step > 0)
            for (std::size_t i = 12; i < all.size(); ++i)
                if (rng() % 2 == 0) {
                    place(all[i].collider->gameObject());
                    settle(i);
                }
        g_seen.clear();
        Step();
        std::multiset<std::string> expected;
        std::set<std::pair<std::size_t, std::size_t>> now;
        // Adds the line for one side only; the callers use it twice with the indices swapped,
        // because both objects listen.
        auto hear = [&](std::size_t self, std::size_t other, const char* kind) {
            expected.insert(all[self].collider->gameObject()->Name() + ":" + kind + ":" +
                            all[other].collider->gameObject()->Name());
        };
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                bool touching = false;
                if (!reports(i, j) || !clearly(i, j, touching) || !touching) continue;
                now.insert(pairKey(i, j));
                // The set still holds the pairs of the step before, so a pair found in it has
                // stayed and any other has just entered.
                const char* kind = inside.count(pairKey(i, j)) ? "Stay" : "Enter";
                (inside.count(pairKey(i, j)) ? stays : enters)++;
                hear(i, j, kind);
                hear(j, i, kind);
            }
        // What was inside a step ago and is not touching now must have left. This runs before the
        // set is replaced below, or the exits would be lost.
        for (const auto& [i, j] : inside)
            if (!now.count({i, j})) {
                ++exits;
                hear(i, j, "Exit");
                hear(j, i, "Exit");
            }
        inside = now;
        ASSERT_EQ(g_seen, expected) << "at step " << step;
    }
    // Guards against an empty success: with few contacts the comparisons above would pass without
    // having tested much.
    EXPECT_GT(enters, 10);
    EXPECT_GT(stays, 10);
    EXPECT_GT(exits, 10);
}

}  // namespace
}  // namespace wf
