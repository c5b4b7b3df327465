/*
 * Drives game objects, components and hierarchy change readers through simulated frames and checks
 * the results exactly. Components defined here append a line to one global log as their callbacks
 * run, so a test compares whole call sequences, including which frame a call fell in. The usual
 * pattern is to build objects, clear the log, make one change or run some frames, then compare.
 * Frames are advanced by the fixture, so time moves only when a test asks for it. Tests that need
 * no order use counters, references or positions instead of the log.
 */
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Shared by the logging components below, so the order of entries is the order of calls across
// different objects, not just within one.
std::vector<std::string> g_calls;

// Logs its callbacks under a label. Start and Update also carry the frame number, which lets a
// test tell a call that came late from one that came in the right frame; the other entries show
// order alone.
class Recorder : public Component {
public:
    // Set after AddComponent returns, so on an active object Awake and OnEnable are already logged
    // as "r". Tests that need the real label there clear the log afterwards or add the component
    // while the object is inactive.
    std::string label = "r";
    bool deactivateInAwake = false;

protected:
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start@" + std::to_string(Time::FrameCount())); }
    void Update() override { g_calls.push_back(label + ".Update@" + std::to_string(Time::FrameCount())); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        g_calls.push_back(label + (paused ? ".Pause" : ".Resume"));
    }
};

// Counts calls without touching the log. It also serves as a plain component to search for in the
// lookup and hierarchy tests.
class Counter : public Component {
public:
    int fixed = 0, updates = 0;

protected:
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

class GameObjectTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is a global and outlives each test, so entries left by an earlier one would
        // otherwise show up in the next comparison.
        g_calls.clear();
    }
};

TEST_F(GameObjectTest, LifecycleRunsInEngineOrder) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // On an active object both callbacks run inside AddComponent, before any frame; Start is left
    // to the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();

    Frames(2);
    // Frames count from 1. Start comes once, ahead of the first Update in the same frame, and
    // frame 2 has no second Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start@1", "r.Update@1", "r.LateUpdate", "r.Update@2",
                                                 "r.LateUpdate"}));
    g_calls.clear();

    // Frame 3 runs while the component is disabled, so it logs no Update@3, and enabling again
    // brings OnEnable but no new Start or Awake.
    r->SetEnabled(false);
    Frames(1);
    r->SetEnabled(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    g_calls.clear();

    Object::Destroy(go);
    EXPECT_EQ(g_calls, std::vector<std::string>{}) << "destroy waits for the end of the frame";
    // Frame 4 is still a full frame for the doomed object: it gets Update and LateUpdate before
    // OnDisable and OnDestroy close it.
    Frames(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Update@4", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(GameObjectTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    // Adding to an inactive object holds back Awake as well as OnEnable; both are made up for at
    // the first activation.
    go->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    Frames(1);
    EXPECT_TRUE(g_calls.empty()) << "an inactive object neither awakes nor starts";
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // A second round of deactivating and activating shows that Awake belongs to the first
    // activation alone, while OnEnable and OnDisable follow each switch.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(GameObjectTest, DeactivatingAParentDisablesChildrenButKeepsActiveSelf) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    r->label = "c";
    // Drops the Awake and OnEnable entries, which were logged under the default label before it
    // became "c".
    g_calls.clear();
    parent->SetActive(false);
    // ActiveSelf is the object's own switch and stays on; ActiveInHierarchy also depends on the
    // ancestors, and it is what decides whether the component counts as active and enabled.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(r->IsActiveAndEnabled());
    EXPECT_EQ(g_calls, std::vector<std::string>{"c.OnDisable"});
}

TEST_F(GameObjectTest, DestroyedObjectsReadNullFromTheEndOfTheFrameDeactivatedOnesDoNot) {
    GameObject* doomed = GameObject::Create("Doomed");
    auto* comp = doomed->AddComponent<Recorder>();
    GameObject* parked = GameObject::Create("Parked");
    // The references are taken before the destroy and checked after it. The raw pointers to the
    // doomed object and its component must not be used once the frame has ended.
    Ref<GameObject> doomedRef = doomed;
    Ref<Recorder> compRef = comp;
    Ref<GameObject> parkedRef = parked;

    Object::Destroy(doomed);
    parked->SetActive(false);
    EXPECT_TRUE(doomedRef) << "still there during the frame of the destroy";
    EXPECT_TRUE(doomed->IsDestroyRequested());
    Frames(1);
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(compRef == nullptr) << "components go with their object";
    EXPECT_TRUE(parkedRef);
    // The parked object is the one root left: being inactive does not take it out of the scene's
    // root count.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 1u);
}

TEST_F(GameObjectTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> go = GameObject::Create("Later");
    // At 60 frames a second, 0.5 s is 30 frames. The checks stand at 29 frames (about 0.483 s) and
    // 31 (about 0.517 s), so rounding in the summed time around frame 30 cannot tip the result.
    Object::Destroy(go.Get(), 0.5f);
    Frames(29);
    EXPECT_TRUE(go);
    Frames(2);
    EXPECT_FALSE(go);
}

TEST_F(GameObjectTest, FixedStepsFollowGameTimeAndTimeScale) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Frames(60);  // one second
    // Fifty steps in one second means a fixed step of 0.02 s. That is longer than a 1/60 s frame,
    // so some frames carry no fixed step while each still has its Update.
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->updates, 60);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(c->fixed, 50) << "no fixed steps while time stands still";
    EXPECT_EQ(c->updates, 120);
    // Real time ignores the time scale: 120 frames of 1/60 s give 2 s, although game time stopped
    // after the first.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-6);
}

TEST_F(GameObjectTest, LookupsInChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->GetTransform());
    GameObject* b = GameObject::Create("B", &a->GetTransform());
    auto* deep = b->AddComponent<Counter>();
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), deep);
    // The search upwards begins at the object itself, so a component on b is found from b.
    EXPECT_EQ(b->GetComponentInParent<Counter>(), deep);
    // The path is relative to the object and names one level per part. A bare "B" matches direct
    // children only, and B is a grandchild of the root.
    EXPECT_EQ(root->FindChild("A/B"), b);
    EXPECT_EQ(root->FindChild("B"), nullptr);
    a->SetActive(false);
    // Switching off a hides b below it too, though b's own switch is on. Passing true brings
    // inactive objects back into the search.
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Counter>(true), deep);
    // Three transforms: the root's own, A's and B's. The starting object is part of the result.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
}

TEST_F(GameObjectTest, SetParentKeepsWorldPlacementOrLocalOnRequest) {
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C");
    child->GetTransform().SetPosition({12, 0, 0});

    // Keeping the world placement rewrites the local one: (12 - 10) / 2 = 1 for the position and 1
    // / 2 = 0.5 for the scale.
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    EXPECT_NEAR(child->GetTransform().Position().x, 12, 1e-5);
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 1, 1e-5);
    EXPECT_NEAR(child->GetTransform().LocalScale().x, 0.5f, 1e-5);

    GameObject* other = GameObject::Create("O");
    other->GetTransform().SetLocalPosition({1, 0, 0});
    // Keeping the local placement moves the object in the world instead: 10 + 1 * 2 = 12, since
    // the parent's scale applies to the child's offset.
    other->GetTransform().SetParent(&parent->GetTransform(), false);
    EXPECT_NEAR(other->GetTransform().Position().x, 12, 1e-5);
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(other->SiblingIndex(), 1);
    // A newly attached child goes to the end, so this one had index 1; moving it to the front must
    // show in the parent's child list as well.
    other->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), other);
}

// A transform's parent is its object's parent's transform through every way an object changes parent, and
// the world placement read afterwards is composed through that parent.
TEST_F(GameObjectTest, TransformParentFollowsTheObjectsParent) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->GetTransform().SetLocalPosition({10, 0, 0});
    b->GetTransform().SetLocalPosition({0, 20, 0});
    GameObject* child = GameObject::Create("C", &a->GetTransform());
    child->GetTransform().SetLocalPosition({1, 1, 1});
    Transform& c = child->GetTransform();
    EXPECT_EQ(c.Parent(), &a->GetTransform());
    EXPECT_EQ(c.Position(), Vector3(11, 1, 1));

    // Reparented through the object, with local values kept: (0, 20, 0) + (1, 1, 1) = (1, 21, 1).
    child->SetParent(b, false);
    EXPECT_EQ(c.Parent(), &b->GetTransform());
    EXPECT_EQ(c.Position(), Vector3(1, 21, 1));
    EXPECT_EQ(c.Root(), &b->GetTransform());

    // This time the change goes through the transform. With no parent, local and world positions
    // coincide, and the transform is its own root.
    c.SetParent(nullptr, false);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(c.Position(), Vector3(1, 1, 1));
    EXPECT_EQ(c.Root(), &c);

    // The world position (1, 1, 1) is kept, so the local x becomes 1 - 10 = -9.
    c.SetParent(&a->GetTransform(), true);
    EXPECT_EQ(c.Parent(), &a->GetTransform());
    EXPECT_EQ(c.LocalPosition(), Vector3(-9, 1, 1));
    EXPECT_TRUE(c.IsChildOf(&a->GetTransform()));
    EXPECT_FALSE(c.IsChildOf(&b->GetTransform()));
}

TEST_F(GameObjectTest, TransformChangedFlagIsSetByMovesAndReparentingAndClearedPerTransform) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    EXPECT_TRUE(p.HasChanged()) << "new transforms read changed";
    // Both flags are cleared first, as they start out set; otherwise the checks below would pass
    // without any move.
    p.SetHasChanged(false);
    c.SetHasChanged(false);
    EXPECT_FALSE(p.HasChanged());
    EXPECT_FALSE(c.HasChanged());

    p.SetLocalPosition(p.LocalPosition());  // the same value still counts
    EXPECT_TRUE(p.HasChanged());
    EXPECT_TRUE(c.HasChanged()) << "a child moves with its parent";
    c.SetHasChanged(false);
    EXPECT_FALSE(c.HasChanged());
    EXPECT_TRUE(p.HasChanged()) << "clearing one transform leaves the others";

    p.SetHasChanged(false);
    // Both flags are clear again at this point, so what is read next comes from the child's
    // rotation alone.
    c.Rotate({0, 90, 0});
    EXPECT_TRUE(c.HasChanged());
    EXPECT_FALSE(p.HasChanged()) << "a child's move does not reach its parent";

    GameObject* other = GameObject::Create("O");
    other->GetTransform().SetHasChanged(false);
    // Cleared just before the reparenting, so that nothing but the new parent can set it. The
    // local values are kept, yet the flag must rise because the world placement depends on the
    // parent.
    c.SetHasChanged(false);
    child->SetParent(other, false);
    EXPECT_TRUE(c.HasChanged()) << "a new parent changes the world placement";
}

// World values read once are kept; each change above must still reach them. Two like chains take the same
// changes: one is read after every change, the other only at the end (nothing kept), and their world values
// must agree bit for bit.
TEST_F(GameObjectTest, KeptWorldPlacementFollowsEveryChangeAbove) {
    // Three levels in a line, top over middle over leaf, plus a spare root that middle can be
    // moved under.
    struct Chain {
        GameObject *top, *middle, *leaf, *spare;
    };
    // The starting values mix offsets, a turn on three axes and an uneven scale at different
    // levels, so a level left out or stale in the composition would alter the leaf's world values.
    auto make = [](const char* name) {
        Chain c;
        c.top = GameObject::Create(std::string(name) + "T");
        c.middle = GameObject::Create(std::string(name) + "M", &c.top->GetTransform());
        c.leaf = GameObject::Create(std::string(name) + "L", &c.middle->GetTransform());
        c.spare = GameObject::Create(std::string(name) + "S");
        c.top->GetTransform().SetLocalPosition({1, 2, 3});
        c.middle->GetTransform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
        c.leaf->GetTransform().SetLocalPosition({0.3f, -4, 7});
        c.spare->GetTransform().SetLocalScale({3, 1, 0.5f});
        return c;
    };
    // Each entry pairs a text for the failure message with a change. The changes build on one
    // another and must be applied in this order. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    const std::vector<std::pair<const char*, void (*)(Chain&)>> changes = {
        {"top placed where it is",
         [](Chain& c) {
             Transform& t = c.top->GetTransform();
             // Writes back the values already there, so the world values worked out afterwards
             // must equal the ones from before.
             t.SetLocalPosition(t.LocalPosition());
             t.SetLocalRotation(t.LocalRotation());
             t.SetLocalScale(t.LocalScale());
         }},
        {"top moved",
         [](Chain& c) {
             c.top->GetTransform().SetLocalPosition({-5, 0.25f, 9});
         }},
        {"top turned",
         [](Chain& c) {
             c.top->GetTransform().Rotate({0, 33, 0});
         }},
        {"top scaled",
         [](Chain& c) {
             c.top->GetTransform().SetLocalScale({2, 0.5f, 1.5f});
         }},
        {"middle moved in world space",
         [](Chain& c) {
             // A world position has to be turned into a local one through the parent, which by now
             // is moved, turned and scaled; a stale kept value of the parent would put middle in
             // the wrong place.
             c.middle->GetTransform().SetPosition({4, 4, 4});
         }},
        {"middle under another parent", [](Chain& c) { c.middle->SetParent(c.spare, false); }},
        {"leaf turned",
         [](Chain& c) {
             c.leaf->GetTransform().SetLocalEulerAngles({5, 0, 45});
         }},
        {"spare moved",
         [](Chain& c) {
             c.spare->GetTransform().SetLocalPosition({0, -8, 1});
         }},
        {"middle back at the root", [](Chain& c) { c.middle->SetParent(nullptr, true); }},
        {"new parent between",
         [](Chain& c) {
             // Adds a level that the chain's fields do not hold. The leaf keeps its local values
             // and must now be composed through one more parent.
             GameObject* between = GameObject::Create("B", &c.middle->GetTransform());
             between->GetTransform().SetLocalPosition({1, 1, 1});
             c.leaf->SetParent(between, false);
         }},
    };
    // Packs position, rotation and scale into ten floats for each side, so one exact comparison
    // covers them all and a failure prints both sets.
    auto expectSame = [](const Transform& r, const Transform& f, const char* what) {
        const Vector3 rp = r.Position(), fp = f.Position(), rs = r.LossyScale(), fs = f.LossyScale();
        const Quaternion rq = r.Rotation(), fq = f.Rotation();
        const std::vector<float> kept = {rp.x, rp.y, rp.z, rq.x, rq.y, rq.z, rq.w, rs.x, rs.y, rs.z};
        const std::vector<float> worked = {fp.x, fp.y, fp.z, fq.x, fq.y, fq.z, fq.w, fs.x, fs.y, fs.z};
        EXPECT_EQ(kept, worked) << what << ": " << r.GetGameObject().Name();
    };
    Chain read = make("R");
    // The read chain takes one new change per round, while a new chain replays all changes so far:
    // in round 3 that is the first three.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Every level read (and so kept) before the change.
        for (GameObject* g : {read.top, read.middle, read.leaf, read.spare}) {
            // The results are thrown away on purpose: reading is what makes a transform keep its
            // world values, and the change that follows must then outdate them.
            g->GetTransform().Position();
            g->GetTransform().Rotation();
            g->GetTransform().LossyScale();
        }
        changes[i].second(read);
        // A like chain that took the same changes unread works its values out afresh.
        Chain fresh = make("F");
        for (std::size_t j = 0; j <= i; ++j) changes[j].second(fresh);
        expectSame(read.leaf->GetTransform(), fresh.leaf->GetTransform(), changes[i].first);
        // Middle is compared as well as the leaf, since some changes touch the leaf alone and
        // others reach it through middle.
        expectSame(read.middle->GetTransform(), fresh.middle->GetTransform(), changes[i].first);
    }
}

TEST_F(GameObjectTest, ApplicationPauseReachesActiveComponents) {
    GameObject::Create("A")->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("B");
    hidden->AddComponent<Recorder>()->label = "hidden";
    // Deactivated before the log is cleared, so any entry from this object afterwards could only
    // come from the pause calls, which must pass it by.
    hidden->SetActive(false);
    g_calls.clear();
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Pause", "r.Resume"}));
}

TEST_F(GameObjectTest, AnUpdateThatThrowsIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the counter, so its Update comes first in the walk and the exception is
    // thrown while the counter is still waiting for its turn.
    GameObject::Create("T")->AddComponent<Thrower>();
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    // Must exist before the frame runs in order to catch what is logged there.
    LogCapture log;
    Frames(1);
    EXPECT_EQ(c->updates, 1);
    // The log entry holds both the exception's type and its message.
    EXPECT_TRUE(log.Contains("runtime_error: boom"));
}

// Frame callbacks reach a class's own handlers and the ones it inherits, in the order the components were
// enabled, whichever of them each class has.
class LateOnly : public Component {
protected:
    void LateUpdate() override { g_calls.push_back(GetGameObject().Name() + ".LateUpdate"); }
};
// Declares no handler of its own; its calls arrive only if handlers inherited from a base class
// are noticed.
class InheritsRecorder : public Recorder {};
class FixedOnly : public Component {
protected:
    void FixedUpdate() override { g_calls.push_back(GetGameObject().Name() + ".FixedUpdate"); }
};

TEST_F(GameObjectTest, FrameCallbacksReachOwnAndInheritedHandlersInEnableOrder) {
    // Three components with different sets of handlers are enabled in turn, so an order kept per
    // callback can be told apart from one that goes object by object.
    GameObject::Create("late")->AddComponent<LateOnly>();
    GameObject::Create("inherits")->AddComponent<InheritsRecorder>()->label = "inherits";
    GameObject::Create("fixed")->AddComponent<FixedOnly>();
    GameObject* second = GameObject::Create("late2");
    second->AddComponent<LateOnly>();
    Frames(1);  // starts
    g_calls.clear();
    second->SetActive(false);
    second->SetActive(true);  // enabled again: now the last of them
    // A fixed step is 0.02 s, so a frame of that length gets its fixed call; a frame of the
    // default length may pass without one.
    Frames(1, 0.02f);
    // The callbacks go phase by phase: fixed steps, then updates, then late updates. Within the
    // late phase the order is that of enabling: late, inherits, late2.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed.FixedUpdate", "inherits.Update@2", "late.LateUpdate",
                                                 "inherits.LateUpdate", "late2.LateUpdate"}));
}

// A list the frame does not walk (no fixed steps while time stands still) still keeps each component once,
// in the order it was last enabled, however often components are enabled and disabled meanwhile.
TEST_F(GameObjectTest, EnableChurnWhileTimeStandsStillKeepsOneFixedCallEachInEnableOrder) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<FixedOnly>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<FixedOnly>();
    GameObject::Create("c")->AddComponent<FixedOnly>();
    Frames(1);  // starts
    Time::SetTimeScale(0);
    // Each round moves a and then b to the end, so the order settles at c, a, b. The fixed list is
    // not walked meanwhile, so leftovers of 200 disables would pile up if they were not dealt with
    // some other way.
    for (int i = 0; i < 100; ++i) {
        a->SetActive(false);
        a->SetActive(true);
        b->SetActive(false);
        b->SetActive(true);
        Frames(1);
    }
    GameObject* d = GameObject::Create("d");
    d->AddComponent<FixedOnly>();
    // The order was c, a, b, d; taking a out leaves c, b, d, each expected exactly once below.
    a->SetActive(false);
    Frames(1);  // d starts
    g_calls.clear();
    Time::SetTimeScale(1);
    Frames(1, 0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.FixedUpdate", "b.FixedUpdate", "d.FixedUpdate"}));
}

// What an update does to the others during the walk: one destroyed before its turn is not called, one
// enabled for the first time waits for the next frame and starts first, and one disabled and enabled
// again (started already) moves to the end of the list and waits for the next frame too.
class Meddler : public Component {
public:
    // The test sets both pointers before switching meddle on. Once the meddling Update has run,
    // victim is no longer valid.
    Recorder* victim = nullptr;
    Recorder* toggled = nullptr;
    bool meddle = false;

protected:
    void Update() override {
        if (!meddle) return;
        // Cleared before anything else so that the next frame's Update returns early; a second
        // pass would use the victim that is already destroyed.
        meddle = false;
        g_calls.push_back("meddler.Update@" + std::to_string(Time::FrameCount()));
        // Takes effect inside the call: the victim's OnDisable and OnDestroy are logged before the
        // next statement runs.
        Object::DestroyImmediate(victim->gameObject());
        toggled->GetGameObject().SetActive(false);
        toggled->GetGameObject().SetActive(true);
        GameObject* fresh = GameObject::Create("fresh");
        // Kept inactive until the label is set, so that Awake, which runs on activation, is logged
        // as "fresh" and not under the default label.
        fresh->SetActive(false);
        fresh->AddComponent<Recorder>()->label = "fresh";
        fresh->SetActive(true);
    }
};

TEST_F(GameObjectTest, AnUpdateWalkPassesByWhatItsUpdatesDestroyOrEnable) {
    // Created first, so its Update runs ahead of the victim's and the toggled one's, and both are
    // still waiting when it interferes.
    auto* meddler = GameObject::Create("meddler")->AddComponent<Meddler>();
    meddler->victim = GameObject::Create("victim")->AddComponent<Recorder>();
    meddler->victim->label = "victim";
    meddler->toggled = GameObject::Create("toggled")->AddComponent<Recorder>();
    meddler->toggled->label = "toggled";
    Frames(1);  // starts
    g_calls.clear();
    meddler->meddle = true;
    // Frame 2 holds the meddling and frame 3 shows what was put off. The toggled component misses
    // Update@2 but still gets that frame's LateUpdate, a separate walk that begins later. The
    // fresh one has no LateUpdate until it has started, and its Start@3 precedes all updates of
    // frame 3.
    Frames(2);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{
                  "meddler.Update@2", "victim.OnDisable", "victim.OnDestroy", "toggled.OnDisable",
                  "toggled.OnEnable", "fresh.Awake", "fresh.OnEnable", "toggled.LateUpdate", "fresh.Start@3",
                  "toggled.Update@3", "fresh.Update@3", "toggled.LateUpdate", "fresh.LateUpdate"}));
}

// A destroy started from another's OnDestroy walks its own tree while the first is still under way, and
// a later destroy of a deeper tree sees its whole tree again.
class Chain : public Recorder {
public:
    // Destroyed from within this component's OnDestroy; null means nothing further is destroyed.
    GameObject* next = nullptr;

protected:
    void OnDestroy() override {
        // Logged first, so that this component's own entry stands before those of the tree it
        // destroys.
        Recorder::OnDestroy();
        if (next) Object::DestroyImmediate(next);
    }
};

TEST_F(GameObjectTest, ADestroyFromAnotherOnesOnDestroyTakesItsWholeTreeFirst) {
    GameObject* first = GameObject::Create("first");
    auto* head = first->AddComponent<Chain>();
    head->label = "first";
    GameObject* firstChild = GameObject::Create("firstChild", &first->GetTransform());
    firstChild->AddComponent<Recorder>()->label = "firstChild";
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Recorder>()->label = "second";
    GameObject* left = GameObject::Create("left", &second->GetTransform());
    left->AddComponent<Recorder>()->label = "left";
    GameObject::Create("leftLeaf", &left->GetTransform())->AddComponent<Recorder>()->label = "leftLeaf";
    GameObject::Create("right", &second->GetTransform())->AddComponent<Recorder>()->label = "right";
    // Set last, once both trees are complete: first over firstChild, and second over left (with
    // leftLeaf) and right.
    head->next = second;
    g_calls.clear();

    Object::DestroyImmediate(first);
    // Within one destroy, OnDisable goes through the whole tree, parents before children, and then
    // OnDestroy does so in the same order. The second tree's full sequence sits between
    // first.OnDestroy and firstChild.OnDestroy, so the outer walk must resume where it stopped.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"first.OnDisable", "firstChild.OnDisable", "first.OnDestroy",
                                        "second.OnDisable", "left.OnDisable", "leftLeaf.OnDisable",
                                        "right.OnDisable", "second.OnDestroy", "left.OnDestroy",
                                        "leftLeaf.OnDestroy", "right.OnDestroy", "firstChild.OnDestroy"}));

    GameObject* third = GameObject::Create("third");
    GameObject* below = third;
    // Each pass hangs the new object under the last one, giving four levels where the second tree
    // had three. The top one has no component and so logs nothing.
    for (const char* name : {"a", "b", "c"}) {
        below = GameObject::Create(name, &below->GetTransform());
        below->AddComponent<Recorder>()->label = name;
    }
    g_calls.clear();
    Object::DestroyImmediate(third);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy",
                                                 "b.OnDestroy", "c.OnDestroy"}));
}

}  // namespace
}  // namespace wf

#include "engine/scene/Find.h"

namespace wf {
namespace {

TEST_F(GameObjectTest, FindSearchesLoadedScenesInOrderAndSkipsInactiveUnlessAsked) {
    GameObject* first = GameObject::Create("First");
    first->SetActive(false);
    auto* hidden = first->AddComponent<Counter>();
    GameObject* kept = GameObject::Create("Kept");
    auto* survivor = kept->AddComponent<Counter>();
    // Moves the object out of the active scene. It was created before "Second", yet is found after
    // it, because scenes are searched one after another.
    SceneManager::DontDestroyOnLoad(kept);
    auto* visible = GameObject::Create("Second")->AddComponent<Counter>();

    EXPECT_EQ(FindObjectOfType<Counter>(), visible) << "the active scene comes before DontDestroyOnLoad";
    // With inactive objects included, the hidden component wins, as its object comes first in the
    // active scene.
    EXPECT_EQ(FindObjectOfType<Counter>(true), hidden);
    EXPECT_EQ(FindObjectsOfType<Counter>(), (std::vector<Counter*>{visible, survivor}));
    // Destroys the component, not its object, and no frame runs afterwards: the search must skip
    // it from the moment the destroy is requested.
    Object::Destroy(visible);
    EXPECT_EQ(FindObjectOfType<Counter>(), survivor) << "a component waiting for destruction is not found";
}

// The changes a reader takes: each object whose place changed once per run of changes, destroyed ones
// reading null, and after more than are kept only the word that some were dropped.
TEST_F(GameObjectTest, HierarchyChangesNoteMovesAndNewComponentsUntilTooManyPileUp) {
    // Takes and discards whatever was noted before, so the lists below hold this test's changes
    // alone.
    TakeHierarchyChanges();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    child->AddComponent<Counter>();
    child->AddComponent<Counter>();
    GameObject* gone = GameObject::Create("Gone", &parent->GetTransform());
    child->SetParent(nullptr);
    Object::DestroyImmediate(gone);
    auto changes = TakeHierarchyChanges();
    EXPECT_FALSE(changes.dropped);
    std::vector<GameObject*> noted;
    for (const auto& object : changes.objects) noted.push_back(object.Get());
    // Creating the child and adding two components make one run, hence one entry. The object
    // created next ends that run, so moving the child to the root adds a second entry. The
    // destroyed object keeps its place but reads null. The parent, made at the root, is not noted.
    EXPECT_EQ(noted, (std::vector<GameObject*>{child, nullptr, child}));
    EXPECT_TRUE(TakeHierarchyChanges().objects.empty());

    // Every pass notes a different object, so the notes cannot merge into one run and the limit on
    // what is kept is passed.
    for (int i = 0; i < 20000; ++i) GameObject::Create("Many", &parent->GetTransform());
    changes = TakeHierarchyChanges();
    EXPECT_TRUE(changes.dropped);
    EXPECT_TRUE(changes.objects.empty());
    // Taking also resets the dropped mark, so it is reported once.
    EXPECT_FALSE(TakeHierarchyChanges().dropped);
}

// Each reader has its own place: one taking the changes leaves them to the other, a reader of contents is
// also told of a child taken away or moved among its siblings and of a component gone, and too many
// changes drop only for the reader that let them pile up.
TEST_F(GameObjectTest, EachReaderTakesTheChangesSinceItsOwnLastTake) {
    // Passing true asks for changes of contents too. The reader is created before the objects, so
    // its first take covers all that follows, whatever TakeHierarchyChanges has taken by then.
    HierarchyChangeReader contents(true);
    TakeHierarchyChanges();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* first = GameObject::Create("First", &parent->GetTransform());
    GameObject* second = GameObject::Create("Second", &parent->GetTransform());
    const auto names = [](const HierarchyChanges& changes) {
        std::vector<std::string> out;
        for (const auto& object : changes.objects) out.push_back(object ? object->Name() : "(gone)");
        return out;
    };
    EXPECT_EQ(names(TakeHierarchyChanges()), (std::vector<std::string>{"First", "Second"}));
    second->SetSiblingIndex(0);
    Object::DestroyImmediate(second->AddComponent<Counter>());
    Object::DestroyImmediate(first);
    EXPECT_EQ(names(TakeHierarchyChanges()), (std::vector<std::string>{"Second"})) << "a new component only";
    // In order: First, created and since destroyed; Second, created; Parent, for the sibling move;
    // Second, for the component added and removed, merged into one run; Parent again, for the
    // child destroyed.
    EXPECT_EQ(names(contents.Take()),
              (std::vector<std::string>{"(gone)", "Second", "Parent", "Second", "Parent"}));
    EXPECT_TRUE(contents.Take().objects.empty());

    for (int i = 0; i < 20000; ++i) GameObject::Create("Many", &parent->GetTransform());
    EXPECT_TRUE(contents.Take().dropped);
    // Takes this reader's own backlog as well, so that both readers start level before the last
    // object is created.
    TakeHierarchyChanges();
    GameObject::Create("One more", &parent->GetTransform());
    HierarchyChanges ui = TakeHierarchyChanges();
    EXPECT_FALSE(ui.dropped);
    EXPECT_EQ(names(ui), (std::vector<std::string>{"One more"}));
    EXPECT_EQ(names(contents.Take()), (std::vector<std::string>{"One more"}));
}

// An object changed again right after one reader took its change is told to that reader too, though the
// other reader has not taken the first change yet.
TEST_F(GameObjectTest, AChangeAfterAReaderTookTheSameObjectsLastChangeReachesIt) {
    HierarchyChangeReader contents(true);
    GameObject* parent = GameObject::Create("Parent");
    TakeHierarchyChanges();
    // Both readers are now up to date, so the child's creation is the one change waiting for each
    // of them.
    contents.Take();
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    ASSERT_EQ(contents.Take().objects.size(), 1u);
    // The last note is about the same object, so it could be merged away as a repeat. That would
    // hide it from the contents reader, which has already moved past the first note.
    NoteHierarchyChange(*child);
    HierarchyChanges again = contents.Take();
    ASSERT_EQ(again.objects.size(), 1u) << "the second change of the object reaches the reader";
    EXPECT_EQ(again.objects[0].Get(), child);
    HierarchyChanges ui = TakeHierarchyChanges();
    ASSERT_EQ(ui.objects.size(), 1u) << "told once, though noted twice";
    EXPECT_EQ(ui.objects[0].Get(), child);
}

// A component that, like a layout rectangle, notes its object on the way out: when the whole object goes,
// the object is destroyed by then, and the note would read null for every reader.
class NotesOnDestruction : public Component {
public:
    // Runs both when the component alone is removed and when its whole object goes; the note
    // counts only in the first case.
    ~NotesOnDestruction() override { NoteHierarchyChange(GetGameObject()); }
};

TEST_F(GameObjectTest, NotesAboutAnObjectAlreadyDestroyedAreNotKept) {
    HierarchyChangeReader contents(true);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    auto* noting = child->AddComponent<NotesOnDestruction>();
    TakeHierarchyChanges();
    contents.Take();

    Object::DestroyImmediate(noting);
    HierarchyChanges taken = TakeHierarchyChanges();
    // A removed component is not by itself told to this kind of reader, so the single entry comes
    // from the destructor's note.
    ASSERT_EQ(taken.objects.size(), 1u) << "the component goes, its object stays: noted";
    EXPECT_EQ(taken.objects[0].Get(), child);
    contents.Take();

    child->AddComponent<NotesOnDestruction>();
    // Empties both readers of the note for the component just added, leaving nothing but the
    // effects of the destroy to be seen.
    TakeHierarchyChanges();
    contents.Take();
    Object::DestroyImmediate(child);
    EXPECT_TRUE(TakeHierarchyChanges().objects.empty());
    taken = contents.Take();
    // A kept note from the destructor would appear here as an extra entry reading null.
    ASSERT_EQ(taken.objects.size(), 1u) << "only the parent, whose child went";
    EXPECT_EQ(taken.objects[0].Get(), parent);
}

}  // namespace
}  // namespace wf
