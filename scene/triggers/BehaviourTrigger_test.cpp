/*
 * Checks which bodies a trigger volume lists in Targets and which begin and end hooks it calls, by
 * moving spheres through a box and stepping the engine. A test moves a hero or switches it off,
 * then compares the list and the record. The two can differ: a second collider calls a hook
 * without changing the list, and a leave can be reported for an unlisted body. Take empties the
 * record, so an expectation covers just what happened since the previous Take. Later tests put
 * targeted, player and once-only volumes through the same moves.
 */
#include "scene/triggers/BehaviourTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "scene/triggers/BehaviourTargetedTrigger.h"
#include "scene/triggers/BehaviourTriggerTarget.h"
#include "scene/triggers/ITriggerTarget.h"
#include "scene/triggers/PlayerActionTrigger.h"
#include "scene/triggers/PlayerTrigger.h"

namespace wf::scene {
namespace {

using Events = std::vector<std::string>;

// A trackable body: raises Disabled with itself when switched off, as every real target does.
class Walker : public Component, public virtual ITriggerTarget {
public:
    Event<ITriggerTarget&>& Disabled() override { return _disabled; }

protected:
    // A body switched off takes its collider away without an exit report, so this event is how a
    // zone learns that it has gone.
    void OnDisable() override {
        if (_disabled.HasHandlers()) _disabled.Invoke(*this);
    }

private:
    Event<ITriggerTarget&> _disabled;
};

// Writes "Begin:<body>" and "End:<body>"; refuses bodies while `accept` is false.
class RecordingTrigger : public BehaviourTrigger<Walker> {
public:
    Events events;
    // Asked through IsValid when a body arrives: false keeps it out of both Targets and the
    // record.
    bool accept = true;

protected:
    bool IsValid(Walker&) override { return accept; }
    void OnBeginInteraction(Walker& body) override { events.push_back("Begin:" + body.gameObject()->Name()); }
    void OnEndInteraction(Walker& body) override { events.push_back("End:" + body.gameObject()->Name()); }
};

class BehaviourTriggerTest : public testing::EngineTest {
protected:
    // A static trigger box 2 wide around the origin.
    template <class Trigger = RecordingTrigger>
    static Trigger* MakeZone(bool withBody = false) {
        // The name turns up in the missing-target error that one test compares word for word.
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        // The box then reaches from -1 to 1, so a sphere of radius 0.5 centred on y = z = 0
        // overlaps it while its x is between -1.5 and 1.5: 0.5 is inside, -2 and -5 are outside.
        zone->GetTransform().SetLocalScale({2, 2, 2});
        if (withBody) zone->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return zone->AddComponent<Trigger>();
    }
    // A sphere of radius 0.5 on a kinematic body carrying a Walker.
    static GameObject* MakeHero(const char* name, Vector3 at) {
        GameObject* hero = GameObject::Create(name);
        hero->GetTransform().SetPosition(at);
        hero->AddComponent<SphereCollider>();
        hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
        hero->AddComponent<Walker>();
        return hero;
    }
    // Sets y and z to 0 as well and runs one step, so the hooks for the new place have been called
    // when it returns.
    static void MoveTo(GameObject* object, float x) {
        object->GetTransform().SetPosition({x, 0, 0});
        Step();
    }
    // One frame of 0.02 seconds, enough for one fixed step: physics reports its pairs there and
    // pending destroys are carried out.
    static void Step() { Frames(1, 0.02f); }
    // Hands out the record and leaves it empty in one go, so hooks a test does not care about are
    // discarded with a bare Take.
    static Events Take(RecordingTrigger* trigger) { return std::exchange(trigger->events, {}); }
    // The Targets expected when this hero alone is listed. The component is still found on a hero
    // that is switched off, which the pause test relies on.
    static std::vector<Walker*> Listed(GameObject* hero) { return {hero->GetComponent<Walker>()}; }
};

TEST_F(BehaviourTriggerTest, ABodyWithTwoCollidersBeginsTwiceIsListedOnceAndEndsOncePerCollider) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {-5, 0, 0});
    // The second sphere sits 2 to the right of the first. At x = -0.5 the two are centred on -0.5
    // and 1.5, the latter just reaching the box's face at 1; at x = -2 they are at -2 and 0, so
    // only the second is inside; at x = -5 they are at -5 and -3, both outside.
    hero->AddComponent<SphereCollider>()->SetCenter({2, 0, 0});
    struct Case {
        float x;
        Events hooks;
        bool listed;
    };
    const Case cases[] = {
        {-0.5f, {"Begin:Hero", "Begin:Hero"}, true},  // both spheres inside
        {-0.6f, {}, true},                            // staying reports nothing
        {-2.0f, {"End:Hero"}, false},                 // the first sphere leaves: no longer listed
        {-5.0f, {"End:Hero"}, false},                 // the second leaves: a hook although not listed
        {-2.0f, {"Begin:Hero"}, true},                // only the offset sphere comes back in
    };
    // The rows are one journey, so their order matters: x = -2 gives an end when reached from -0.6
    // but a begin when reached from -5.
    for (const auto& c : cases) {
        MoveTo(hero, c.x);
        EXPECT_EQ(Take(zone), c.hooks) << "at x = " << c.x;
        EXPECT_EQ(zone->Targets, c.listed ? Listed(hero) : std::vector<Walker*>{}) << "at x = " << c.x;
    }
}

TEST_F(BehaviourTriggerTest, TheBodyIsTheRigidBodysObjectOrTheCollidersOwnNeverAParentChildOrCarriedSensor) {
    // The zone carries the rigid body so that bodies without one still make pairs with it.
    auto* zone = MakeZone(true);
    struct Case {
        const char* layout;
        bool listed;
    };
    const Case cases[] = {
        {"collider and target on one object", true},
        {"collider on a child of the target", false},
        {"target on a child of the collider", false},
        {"collider on a child of the rigid body and target", true},
        // The hero's pick-up zone or attack range: a sensor the body carries, not the body.
        {"trigger collider on a child of the rigid body and target", false},
        {"trigger collider beside the rigid body and target", true},
    };
    for (const auto& c : cases) {
        std::string layout = c.layout;
        GameObject* root = GameObject::Create("Root");
        root->GetTransform().SetPosition({-5, 0, 0});
        GameObject* child = GameObject::Create("Child", &root->GetTransform());
        Walker* expected = nullptr;
        if (layout == "collider and target on one object") {
            root->AddComponent<SphereCollider>();
            expected = root->AddComponent<Walker>();
        } else if (layout == "collider on a child of the target") {
            child->AddComponent<SphereCollider>();
            root->AddComponent<Walker>();
        } else if (layout == "target on a child of the collider") {
            root->AddComponent<SphereCollider>();
            child->AddComponent<Walker>();
        } else if (layout == "trigger collider on a child of the rigid body and target") {
            // The child's collider belongs to the root's rigid body, yet as a sensor it does not
            // stand for the body, unlike the solid one in the last branch.
            child->AddComponent<SphereCollider>()->SetIsTrigger(true);
            root->AddComponent<Rigidbody>()->SetIsKinematic(true);
            root->AddComponent<Walker>();
        } else if (layout == "trigger collider beside the rigid body and target") {
            root->AddComponent<SphereCollider>()->SetIsTrigger(true);
            root->AddComponent<Rigidbody>()->SetIsKinematic(true);
            expected = root->AddComponent<Walker>();
        } else {
            // The solid collider on the child belongs to the root's rigid body, so the root's
            // Walker is the one found. A row whose text matches no branch above also lands here.
            child->AddComponent<SphereCollider>();
            root->AddComponent<Rigidbody>()->SetIsKinematic(true);
            expected = root->AddComponent<Walker>();
        }
        MoveTo(root, 0);
        if (c.listed) {
            EXPECT_EQ(zone->Targets, std::vector<Walker*>{expected}) << c.layout;
            EXPECT_EQ(Take(zone), Events{"Begin:Root"}) << c.layout;
        } else {
            EXPECT_TRUE(zone->Targets.empty()) << c.layout;
            EXPECT_EQ(Take(zone), Events{}) << c.layout;
        }
        // Destroying the root can record a hook of its own, so the engine steps once and the
        // record is emptied; the next layout then starts with an empty zone.
        Object::Destroy(root);
        Step();
        Take(zone);
    }
}

TEST_F(BehaviourTriggerTest, ARefusedEntryIsIgnoredAndALeaveAcceptedLaterStillEnds) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {-5, 0, 0});
    zone->accept = false;
    MoveTo(hero, 0);
    EXPECT_TRUE(zone->Targets.empty());
    EXPECT_EQ(Take(zone), Events{});

    zone->accept = true;
    // The zone has not listed this body, yet its leave is passed on, as the filter now accepts it:
    // an end may come without a begin before it.
    MoveTo(hero, -5);
    EXPECT_EQ(Take(zone), Events{"End:Hero"});
    EXPECT_TRUE(zone->Targets.empty());
}

TEST_F(BehaviourTriggerTest, AListedTargetSwitchedOffLeavesOnceAndAnotherStaysListed) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {0, 0, 0});
    GameObject* other = MakeHero("Other", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(zone), (Events{"Begin:Hero", "Begin:Other"}));

    hero->SetActive(false);  // its collider goes without an exit report; its target raises Disabled
    EXPECT_EQ(Take(zone), Events{"End:Hero"});
    EXPECT_EQ(zone->Targets, Listed(other));
    Frames(3, 0.02f);
    EXPECT_EQ(Take(zone), Events{});

    hero->SetActive(true);  // inside again: entered at the next fixed step
    Step();
    EXPECT_EQ(Take(zone), Events{"Begin:Hero"});
    // Coming back puts the hero at the end of the list, behind the one that stayed.
    EXPECT_EQ(zone->Targets,
              (std::vector<Walker*>{other->GetComponent<Walker>(), hero->GetComponent<Walker>()}));
}

TEST_F(BehaviourTriggerTest, WhilePausedASwitchedOffTargetStaysListedAndSubscribed) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {0, 0, 0});
    Step();
    Take(zone);

    // While paused the zone passes over the event a switched-off target raises, so neither the
    // list nor the record changes, and resuming does not make up for it.
    Application::SimulatePause(true);
    EXPECT_FALSE(zone->IsAppActive());
    hero->SetActive(false);
    EXPECT_EQ(Take(zone), Events{});
    EXPECT_EQ(zone->Targets, Listed(hero));

    Application::SimulatePause(false);
    EXPECT_TRUE(zone->IsAppActive());
    EXPECT_EQ(zone->Targets, Listed(hero));
    hero->SetActive(true);
    Step();  // a new entry of a body still listed: a hook, no second listing
    EXPECT_EQ(Take(zone), Events{"Begin:Hero"});
    EXPECT_EQ(zone->Targets, Listed(hero));

    hero->SetActive(false);  // running again, and still subscribed
    EXPECT_EQ(Take(zone), Events{"End:Hero"});
    EXPECT_TRUE(zone->Targets.empty());
}

TEST_F(BehaviourTriggerTest, ATargetDestroyedWhilePausedIsDroppedWithoutAHookAtTheNextReport) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {0, 0, 0});
    GameObject* other = MakeHero("Other", {-5, 0, 0});  // made now, so that it cannot reuse the hero's memory
    Step();
    Take(zone);

    Application::SimulatePause(true);
    Object::Destroy(hero);
    Step();
    Application::SimulatePause(false);
    // Just the size is compared: the one entry still points to the destroyed Walker and must not
    // be followed.
    ASSERT_EQ(zone->Targets.size(), 1u) << "nothing reports until the next entry or leave";

    // This entry is the report at which the dead pointer is cleared, with no end hook for it.
    MoveTo(other, 0);
    EXPECT_EQ(Take(zone), Events{"Begin:Other"});
    EXPECT_EQ(zone->Targets, Listed(other));
    other->SetActive(false);
    EXPECT_EQ(Take(zone), Events{"End:Other"});
    EXPECT_TRUE(zone->Targets.empty());
}

TEST_F(BehaviourTriggerTest, DisablingEmptiesTheListWithoutHooksAndReEnablingWaitsForANewEntry) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {0, 0, 0});
    GameObject* other = MakeHero("Other", {0.5f, 0, 0});
    Step();
    Take(zone);

    // Disabling clears the list and unsubscribes from both heroes in silence, so the begins
    // already recorded get no matching ends.
    zone->SetEnabled(false);
    EXPECT_TRUE(zone->Targets.empty());
    EXPECT_EQ(Take(zone), Events{});
    hero->SetActive(false);  // no longer subscribed
    EXPECT_EQ(Take(zone), Events{});

    zone->SetEnabled(true);
    Frames(2, 0.02f);
    EXPECT_TRUE(zone->Targets.empty()) << "a body still inside is listed only on a new entry";

    MoveTo(other, -5);
    EXPECT_EQ(Take(zone), Events{"End:Other"}) << "a leave of an unlisted body still reaches the hook";
    MoveTo(other, 0);
    EXPECT_EQ(Take(zone), Events{"Begin:Other"});
    EXPECT_EQ(zone->Targets, Listed(other));
}

TEST_F(BehaviourTriggerTest, ADestroyedVolumeIsNoLongerCalledByItsTargets) {
    auto* zone = MakeZone();
    GameObject* hero = MakeHero("Hero", {0, 0, 0});
    Step();
    auto* body = hero->GetComponent<Walker>();
    EXPECT_TRUE(body->Disabled().HasHandlers());
    Object::Destroy(zone->gameObject());
    Step();
    EXPECT_FALSE(body->Disabled().HasHandlers());
    hero->SetActive(false);  // would reach freed memory if still subscribed
}

// The deciding side of a two-sided volume.
class RecordingDecider : public BehaviourTriggerTarget<Walker> {
public:
    Events events;
    bool accept = true;

    bool IsValidTarget(Walker&) override { return accept; }
    void OnBeginInteraction(Walker& body) override { events.push_back("Begin:" + body.gameObject()->Name()); }
    void OnEndInteraction(Walker& body) override { events.push_back("End:" + body.gameObject()->Name()); }
};

// Adds nothing of its own: it gives the template a plain type that can be added to an object and
// registered by name.
class TestTargetedTrigger : public BehaviourTargetedTrigger<Walker, RecordingDecider> {};

TEST_F(BehaviourTriggerTest, ATargetedVolumeLeavesItsFilterAndHooksToItsTarget) {
    GameObject* owner = GameObject::Create("Collector");
    auto* decider = owner->AddComponent<RecordingDecider>();
    auto* zone = MakeZone<TestTargetedTrigger>();
    zone->SetTarget(decider);
    GameObject* hero = MakeHero("Hero", {-5, 0, 0});

    decider->accept = false;
    MoveTo(hero, 0);
    EXPECT_TRUE(zone->Targets.empty());
    decider->accept = true;
    MoveTo(hero, -5);
    MoveTo(hero, 0);
    EXPECT_EQ(zone->Targets, Listed(hero));
    hero->SetActive(false);
    // The refused entry leaves no mark, but the leave after it is accepted and gives the first
    // end; the second entry gives the begin, and switching the hero off gives the last end.
    EXPECT_EQ(decider->events, (Events{"End:Hero", "Begin:Hero", "End:Hero"}));
}

TEST_F(BehaviourTriggerTest, ATargetedVolumesTargetIsADesignerReference) {
    LogCapture log;
    Template water = Template::Parse(R"({
      "name": "Water",
      "root": { "name": "Water", "components": [
        { "type": "RecordingDecider", "id": "decider" },
        { "type": "TestTargetedTrigger", "fields": { "_target": {"$ref": "decider"} } } ] }
    })",
                                     "Templates/Water");
    GameObject* instance = Instantiate(water);
    auto* trigger = instance->GetComponent<TestTargetedTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The reference must lead to the decider of this instance, which the $ref finds by the id
    // given beside its type.
    EXPECT_EQ(trigger->GetTarget(), instance->GetComponent<RecordingDecider>());
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(BehaviourTriggerTest, BothSidesOfATargetedVolumeRaiseDisabledWithThemselves) {
    GameObject* owner = GameObject::Create("Collector");
    auto* decider = owner->AddComponent<RecordingDecider>();
    auto* zone = MakeZone<TestTargetedTrigger>();
    zone->SetTarget(decider);
    GameObject* hero = MakeHero("Hero", {0, 0, 0});
    Step();

    std::vector<ITriggerTarget*> raised;
    zone->Disabled().Subscribe([&](ITriggerTarget& t) { raised.push_back(&t); });
    decider->Disabled().Subscribe([&](ITriggerTarget& t) { raised.push_back(&t); });
    zone->SetEnabled(false);
    EXPECT_TRUE(zone->Targets.empty()) << "the base's disable step ran first";
    decider->SetEnabled(false);
    EXPECT_EQ(raised, (std::vector<ITriggerTarget*>{zone, decider}));
    EXPECT_EQ(decider->events, Events{"Begin:Hero"}) << "no leave hook for a disabled volume";
    (void)hero;
}

TEST_F(BehaviourTriggerTest, ATargetedVolumeWithoutATargetIgnoresBodiesWithOneErrorPerEnable) {
    LogCapture log;
    auto* zone = MakeZone<TestTargetedTrigger>();
    MakeHero("Hero", {0, 0, 0});
    MakeHero("Other", {0.5f, 0, 0});
    Step();
    EXPECT_TRUE(zone->Targets.empty());
    const std::string error = "Trigger 'Zone' has no target set; bodies entering it are ignored.";
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{error});

    zone->SetEnabled(false);
    zone->SetEnabled(true);
    zone->gameObject()->SetActive(false);  // leaves again when reactivated
    zone->gameObject()->SetActive(true);
    Step();
    // The zone was enabled twice more but one error was added: it is logged when a body comes in,
    // and only the second enabling is followed by a step.
    EXPECT_EQ(log.Messages(LogType::Error), (std::vector<std::string>{error, error}));
}

class TestPlayerTrigger : public BasicPlayerTrigger<Walker> {};
class TestActionTrigger : public BasicPlayerActionTrigger<Walker> {};

TEST_F(BehaviourTriggerTest, APlayerTriggerReportsEveryEnterAndLeaveHook) {
    auto* zone = MakeZone<TestPlayerTrigger>();
    std::vector<bool> raised;
    zone->Triggered.Subscribe([&](bool entered) { raised.push_back(entered); });
    GameObject* hero = MakeHero("Hero", {-5, 0, 0});
    hero->AddComponent<SphereCollider>()->SetCenter({2, 0, 0});
    // -0.5 puts both spheres in the box and -5 takes both out, so each crossing calls its hook
    // twice and the event is raised as often.
    MoveTo(hero, -0.5f);
    EXPECT_EQ(raised, (std::vector<bool>{true, true}));
    MoveTo(hero, -5);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false, false}));
}

TEST_F(BehaviourTriggerTest, APlayerActionTriggerFiresOnceInItsLife) {
    struct Case {
        const char* name;
        bool firstByHand;
    };
    for (const Case c : {Case{"first by entry", false}, Case{"first by hand", true}}) {
        auto* zone = MakeZone<TestActionTrigger>();
        GameObject* hero = MakeHero("Hero", {-5, 0, 0});
        auto* body = hero->GetComponent<Walker>();
        std::vector<Walker*> fired;
        zone->Triggered.Subscribe([&](Walker& who) { fired.push_back(&who); });

        // Fires while the hero is still outside; the entry that follows must then list the body
        // without firing again.
        if (c.firstByHand) zone->Trigger(*body);
        MoveTo(hero, 0);
        EXPECT_EQ(fired, std::vector<Walker*>{body}) << c.name;
        EXPECT_EQ(zone->Targets, std::vector<Walker*>{body}) << c.name << ": the base hook still lists";

        MoveTo(hero, -5);
        MoveTo(hero, 0);  // a second entry
        zone->Trigger(*body);
        zone->SetEnabled(false);  // not re-armed by disabling and enabling
        zone->SetEnabled(true);
        MoveTo(hero, -5);
        MoveTo(hero, 0);
        // The count was 1 before the second entry, the call by hand and the entry after
        // re-enabling; none of the three adds to it.
        EXPECT_EQ(fired.size(), 1u) << c.name;
        EXPECT_TRUE(zone->WasTriggered()) << c.name;

        Object::Destroy(zone->gameObject());
        Object::Destroy(hero);
        Step();
    }
}

}  // namespace
}  // namespace wf::scene

// Templates find a component type by the string given here, and the designer reference test uses
// both. Types in an unnamed namespace can be named as members of wf::scene, but only within this
// same source file, so the registrations stay here.
WF_COMPONENT(wf::scene::RecordingDecider, "RecordingDecider");
WF_COMPONENT(wf::scene::TestTargetedTrigger, "TestTargetedTrigger");
