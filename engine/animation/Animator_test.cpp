/*
 * Checks the animator from two sides: state behaviours attached by hand and driven with Play, and
 * whole controllers, parsed from template text or built in code, that Update steps through their
 * transitions. Small behaviours and components write what they hear to a list of strings, and
 * tests compare the whole list, so a wrong order, a missing call and an extra call all fail. Some
 * tests share the global g_heard and must clear it before they compare it; the notify tests pass
 * in a local list instead. The machine tests also need Logged registered before a template that
 * names it is run, which their SetUp does.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatedPropertiesListener.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using AnimatorTest = testing::EngineTest;

// Outlives a single test: Recording, Receiver and Logged only append to it, so what an earlier
// test left stays until somebody clears it.
std::vector<std::string> g_heard;

class Recording : public StateMachineBehaviour {
public:
    explicit Recording(std::string label) : _label(std::move(label)) {}
    // Enter notes the layer and exit does not, so "idle.exit" reads the same whichever layer was
    // left.
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int layer) override {
        g_heard.push_back(_label + ".enter@" + std::to_string(layer));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        g_heard.push_back(_label + ".exit");
    }

private:
    std::string _label;
};

class Receiver : public Component, public IAnimationEventReceiver {
public:
    // Notes the name before answering, so a test can tell an event that arrived but was not
    // handled ("Unknown", false) from one that never arrived.
    bool OnAnimationEvent(std::string_view name) override {
        g_heard.push_back("event " + std::string(name));
        return name == "Step";
    }
};

// Counts the notices instead of logging them, which leaves g_heard to the events.
class Animated : public Component, public IAnimatedPropertiesListener {
public:
    int applied = 0;

    void OnDidApplyAnimationProperties() override { ++applied; }
};

TEST_F(AnimatorTest, ParametersAreKeptByTheHashOfTheirNames) {
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    // Holds at compile time, so the hash has to stay constexpr and has to be the same for a
    // literal and a string_view.
    static_assert(Animator::StringToHash("Speed") == Animator::StringToHash(std::string_view("Speed")));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
    animator->SetFloat("Speed", 2.5f);
    // Set by hash and read by name below, while "Speed" goes the other way round: both overloads
    // must reach the same parameter.
    animator->SetInteger(Animator::StringToHash("Variant"), 3);
    animator->SetBool("Run", true);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 2.5f);
    EXPECT_EQ(animator->GetInteger("Variant"), 3);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_FALSE(animator->GetBool("Jump")) << "never set: false";
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Hit")));
    animator->ResetTrigger(Animator::StringToHash("Hit"));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Hit")));
}

TEST_F(AnimatorTest, PlayLeavesTheCurrentStateAndEntersTheNamedOne) {
    g_heard.clear();
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    animator->AddStateBehaviour("Idle", std::make_shared<Recording>("idle"));
    animator->AddStateBehaviour("Attack", std::make_shared<Recording>("attack"));
    // Attached to the same state name on layer 1. Play without a layer works on layer 0, so this
    // one must stay silent in the list below.
    animator->AddStateBehaviour("Attack", std::make_shared<Recording>("attack-upper"), 1);
    animator->Play("Idle");
    animator->Play("Attack");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"idle.enter@0", "idle.exit", "attack.enter@0"}));
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StringToHash("Attack"));
    // Nothing was played on layer 1, and a layer with no current state answers 0.
    EXPECT_EQ(animator->CurrentStateHash(1), 0);
}

}  // namespace

namespace animator_notify_cases {

// Notes every phase it hears with its label; the first enter can attach another behaviour to the state.
class Noting : public StateMachineBehaviour {
public:
    // The list is held by reference, so the behaviour attached later writes into the same one and
    // the order across all of them can be compared.
    Noting(std::string label, std::vector<std::string>& heard, bool attachOnEnter = false)
        : _label(std::move(label)), _heard(heard), _attachOnEnter(attachOnEnter) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layer) override {
        _heard.push_back(_label + ".enter@" + std::to_string(layer));
        if (!_attachOnEnter) return;
        // Cleared before attaching, so entering the state again does not add another one. The
        // attached "late" takes the default false and attaches nothing itself.
        _attachOnEnter = false;
        // Runs while the animator is still calling the behaviours of this same state and layer, so
        // the set being walked grows during the walk.
        animator.AddStateBehaviour("Idle", std::make_shared<Noting>("late", _heard), layer);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int layer) override {
        _heard.push_back(_label + ".update@" + std::to_string(layer));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        _heard.push_back(_label + ".exit");
    }

private:
    std::string _label;
    std::vector<std::string>& _heard;
    bool _attachOnEnter;
};

using AnimatorNotifyTest = testing::EngineTest;

// The new behaviour misses the enter during which it was attached, then takes part in every later
// call in its place after b5.
TEST_F(AnimatorNotifyTest, ManyBehavioursOfAStateAreCalledInOrderAndOneAttachedOnTheWayWaitsForTheNext) {
    std::vector<std::string> heard;
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    // The second of six does the attaching, so b2 to b5 are still to be called when the set grows;
    // a walk upset by the growth would lose or repeat some of them.
    for (int i = 0; i < 6; ++i)
        animator->AddStateBehaviour("Idle", std::make_shared<Noting>("b" + std::to_string(i), heard, i == 1));
    animator->AddStateBehaviour("Other", std::make_shared<Noting>("other", heard));
    animator->Play("Idle");
    EXPECT_EQ(heard, (std::vector<std::string>{"b0.enter@0", "b1.enter@0", "b2.enter@0", "b3.enter@0",
                                               "b4.enter@0", "b5.enter@0"}));
    heard.clear();
    // "late" is first heard here, with an update and no enter before it.
    animator->Update(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"b0.update@0", "b1.update@0", "b2.update@0", "b3.update@0",
                                               "b4.update@0", "b5.update@0", "late.update@0"}));
    heard.clear();
    // Leaving tells all seven behaviours before the new state's enter is heard.
    animator->Play("Other");
    EXPECT_EQ(heard, (std::vector<std::string>{"b0.exit", "b1.exit", "b2.exit", "b3.exit", "b4.exit",
                                               "b5.exit", "late.exit", "other.enter@0"}));
}

// The order of the updates must come from the layer index, not from the order in which layers were
// first used.
TEST_F(AnimatorNotifyTest, EachFrameStepsEveryLayerInPlayInLayerOrder) {
    std::vector<std::string> heard;
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    // More layers than the usual few, played out of order.
    for (int layer : {9, 0, 4, 1, 8, 2, 7, 3, 6, 5}) {
        animator->AddStateBehaviour("Idle", std::make_shared<Noting>("l", heard), layer);
        animator->Play("Idle", layer);
    }
    // Drops the ten enters, which came in play order (9, 0, 4 and so on), so that only the updates
    // are compared.
    heard.clear();
    animator->Update(0.1f);
    std::vector<std::string> expected;
    // Builds "l.update@0" up to "l.update@9", although layer 9 was played first.
    for (int layer = 0; layer < 10; ++layer) expected.push_back("l.update@" + std::to_string(layer));
    EXPECT_EQ(heard, expected);
}

}  // namespace animator_notify_cases

namespace {

// The result of FireEvent follows the receiver's own answer: true for "Step", false for "Unknown",
// although the list shows that both were delivered.
TEST_F(AnimatorTest, EventsReachTheObjectsComponentsAndPropertyNoticesItsUiBehaviours) {
    g_heard.clear();
    GameObject* go = GameObject::Create("A");
    auto* animator = go->AddComponent<Animator>();
    go->AddComponent<Receiver>();
    auto* animated = go->AddComponent<Animated>();
    EXPECT_TRUE(animator->FireEvent("Step"));
    EXPECT_FALSE(animator->FireEvent("Unknown"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"event Step", "event Unknown"}));
    animator->ApplyAnimatedProperties();
    EXPECT_EQ(animated->applied, 1);
    // Deactivated last, because the checks above need the object to be active.
    go->SetActive(false);
    EXPECT_FALSE(animator->FireEvent("Step")) << "an inactive object hears no events";
}

TEST_F(AnimatorTest, ParticleSystemsPlayWithTheirChildrenUnlessTold) {
    GameObject* root = GameObject::Create("Burst");
    auto* system = root->AddComponent<ParticleSystem>();
    // Parented to the root's transform, which is what makes this system a child that Play and Stop
    // can reach.
    GameObject* child = GameObject::Create("Sparks", &root->GetTransform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    EXPECT_TRUE(system->IsPlaying()) << "plays on awake by default";
    system->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
    // With false only the root starts: the child was stopped together with it above and stays
    // stopped.
    system->Play(false);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    system->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    // One play on awake and one from Play(); Play(false) did not reach the child and is not
    // counted.
    EXPECT_EQ(sparks->PlayCount(), 2);
}

// A data-made behaviour: records every callback with its own label and the state time it was told.
class Logged : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        g_heard.push_back(label + ".enter");
    }
    // Writes nothing to g_heard, so the lists of enters and exits stay the same however many
    // updates a test runs.
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
        ++updates;
        lastNormalizedTime = info.normalizedTime;
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        g_heard.push_back(label + ".exit");
    }

    std::string label;
    int updates = 0;
    float lastNormalizedTime = 0;

    // Makes label a serialized member, so the registry's factory fills it from "fields". Without
    // it the fields would be passed over and the label would stay empty.
    WF_SERIALIZABLE(Logged, WF_FIELD(label))
};

// One layer starting in Idle. The transition to Hurt names no "from", so it applies in whatever
// state the layer is. Idle to Run needs both of its conditions: Run set and Direct above 0.5,
// while Direct starts at 0.25. Run to Idle needs Run unset, and Hurt to Idle waits for an exit
// time instead of a condition.
constexpr const char* kHero = R"({ "name": "Hero", "root": { "name": "Hero", "components": [
  { "type": "Animator", "fields": { "m_Speed": 1, "m_Controller": {
    "parameters": [ { "name": "Run", "type": "Bool" }, { "name": "Hit", "type": "Trigger" },
                    { "name": "Direct", "type": "Float", "defaultFloat": 0.25 },
                    { "name": "Variant", "type": "Int", "defaultInt": 2 } ],
    "layers": [ { "name": "Base", "defaultState": "Idle",
      "states": [
        { "name": "Idle", "behaviours": [ { "type": "Logged", "fields": { "label": "idle" } } ] },
        { "name": "Run", "behaviours": [ { "type": "Logged", "fields": { "label": "run" } } ] },
        { "name": "Hurt", "length": 0.5, "behaviours": [ { "type": "Logged", "fields": { "label": "hurt" } } ] } ],
      "transitions": [
        { "to": "Hurt", "conditions": [ { "mode": "If", "parameter": "Hit" } ] },
        { "from": "Idle", "to": "Run", "conditions": [ { "mode": "If", "parameter": "Run" },
                                                       { "mode": "Greater", "parameter": "Direct", "threshold": 0.5 } ] },
        { "from": "Run", "to": "Idle", "conditions": [ { "mode": "IfNot", "parameter": "Run" } ] },
        { "from": "Hurt", "to": "Idle", "exitTime": 0.5 } ] } ] } } } ] } })";

class AnimatorMachineTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        g_heard.clear();
        // Repeating this for each test is harmless, as registering a name again only replaces its
        // factory.
        StateBehaviourRegistry::Register<Logged>("Logged");
    }
    // Parses the template and makes a new object on each call, so two calls give two separate
    // animators.
    Animator* Spawn() {
        return Instantiate(Template::Parse(kHero, "Templates/Hero"))->GetComponent<Animator>();
    }
};

// Steps with Update(0) throughout: no time passes, so a state can change only because of its
// conditions, never because of the exit time.
TEST_F(AnimatorMachineTest, TemplateDataDeclaresParametersStatesAndTransitions) {
    Animator* animator = Spawn();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->ParameterCount(), 4);
    EXPECT_FLOAT_EQ(animator->GetFloat("Direct"), 0.25f) << "declared default";
    EXPECT_EQ(animator->GetInteger("Variant"), 2);
    EXPECT_EQ(animator->CurrentStateHash(), 0) << "no state before the first update";

    // The first update enters the layer's default state, which makes "idle.enter" the first entry.
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"idle.enter"}));

    // Only half of what Idle to Run asks for: Direct is still 0.25, which is not above 0.5.
    animator->SetBool("Run", true);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "every condition must hold";
    animator->SetFloat("Direct", 0.75f);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // The layer is in Run here, and the exit-time test takes the same transition without Run ever
    // being set, so it does not depend on the state before.
    animator->SetTrigger("Hit");
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hurt")) << "from any state";
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Hit"))) << "the transition consumed it";
    // If the trigger were still set, the any-state transition could be taken again and the list
    // below would hold a second "hurt.enter".
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hurt")) << "a consumed trigger fires once";

    EXPECT_EQ(g_heard,
              (std::vector<std::string>{"idle.enter", "idle.exit", "run.enter", "run.exit", "hurt.enter"}));
}

TEST_F(AnimatorMachineTest, ExitTimeFollowsTheAnimatorSpeedAndUpdatesReachTheState) {
    Animator* animator = Spawn();
    // Half speed: each second given to Update counts as 0.5 s in the state.
    animator->SetSpeed(0.5f);
    animator->SetTrigger("Hit");
    // A single update takes the layer from no state at all to Hurt, since the trigger was set
    // before the first step.
    animator->Update(0);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
    animator->Update(0.6f);  // 0.3 s in the state at half speed
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f) << "0.3 s of 0.5 s";
    // Another 0.4 s at half speed is 0.2 s, which brings the time in Hurt from 0.3 s to its full
    // 0.5 s.
    animator->Update(0.4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorMachineTest, EachFrameUpdatesTheEnabledAnimatorAndEachCloneHasItsOwnBehaviours) {
    Animator* a = Spawn();
    Animator* b = Spawn();
    // Disabled before any frame has run, so it never gets as far as entering its default state.
    b->SetEnabled(false);
    Frames(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(b->CurrentStateHash(), 0) << "a disabled animator does not run";
    // One entry after three frames: a entered Idle once and b never did.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"idle.enter"})) << "one behaviour per animator, not shared";
}

TEST_F(AnimatorMachineTest, ABehaviourTheDataCannotMakeIsLoggedAndTheRestRuns) {
    LogCapture log;
    AnimatorController controller;
    // Three behaviours on one state: a type never registered, a number where label needs a string,
    // and a good one. The first two make the registry throw in different ways, and neither may
    // keep the third from being made.
    controller.layers.push_back(
        {"Base",
         "Idle",
         {{"Idle", 1, 1, {{"Missing", nullptr}, {"Logged", {{"label", 3}}}, {"Logged", {{"label", "ok"}}}}}},
         {}});
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Update(0);
    EXPECT_TRUE(log.Contains("behaviour 'Missing' of state 'Idle' left out"));
    EXPECT_TRUE(log.Contains("behaviour 'Logged' of state 'Idle' left out")) << "a field of the wrong type";
    // Idle is still entered, and only the good behaviour hears it.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"ok.enter"}));
}

// Swaps the controller on an animator that is already in a state, so anything kept from the first
// one, such as a state's position or a parameter, would show up in the second.
TEST_F(AnimatorMachineTest, AnotherControllerIsSteppedByItsOwnNamesAfterTheFirstRan) {
    Animator* animator = Spawn();
    animator->SetBool("Run", true);
    animator->SetFloat("Direct", 0.75f);
    animator->Update(0);
    animator->Update(0);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // Another controller: the same kind of machine under other names, the slow state declared first.
    AnimatorController other;
    other.parameters.push_back({"Swim", AnimatorControllerParameterType::Float, 0, 0, false});
    AnimatorLayerData layer;
    layer.name = "Base";
    layer.defaultState = "Float";
    // The default state Float is second in the list, so starting in the first declared state would
    // give Dive and fail.
    layer.states = {{"Dive", 0.5f, 1, {}}, {"Float", 1, 1, {}}};
    layer.transitions = {{"Float", "Dive", 0, {{AnimatorConditionMode::Greater, "Swim", 1}}}};
    other.layers.push_back(layer);
    animator->SetController(other);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Float"));
    // 2 is above the threshold of 1, so the only transition, Float to Dive, can be taken.
    animator->SetFloat("Swim", 2);
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dive"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 0.5f) << "the new controller's state";
}

TEST_F(AnimatorMachineTest, LayerWeightsStartAtTheirDefaultsAndTheFirstLayerAlwaysCountsFully) {
    // Three layers covering the weight cases: Base gives none and still reads 1, Snow gives none
    // and reads 0, Wind gives 0.5 and reads 0.5.
    Animator* animator =
        Instantiate(Template::Parse(R"({"name": "Hut", "root": {"name": "Hut", "components": [
      {"type": "Animator", "fields": {"m_UpdateMode": "UnscaledTime", "m_Controller": {"layers": [
        {"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 2}]},
        {"name": "Snow"}, {"name": "Wind", "defaultWeight": 0.5}]}}}]}})",
                                    "Templates/Hut"))
            ->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetLayerIndex("Wind"), 2);
    EXPECT_EQ(animator->GetLayerIndex("Missing"), -1);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(2), 0.5f);
    animator->SetLayerWeight(1, 3.0f);
    // Ignored for the first layer, whose weight still reads 1 below.
    animator->SetLayerWeight(0, 0.0f);
    animator->SetLayerWeight(-1, 1.0f);  // a missing layer's index takes nothing
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f) << "kept at most 1";
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(-1), 0.0f);

    // Data marks it as running on real time: it advances while the game stands.
    EXPECT_EQ(animator->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    // Set for the whole game and not for this animator, so it goes back to 1 once the frames have
    // run.
    Time::SetTimeScale(0);
    Frames(10);
    Time::SetTimeScale(1);
    // On scaled time each of the ten frames would add 0 and this would still be 0.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace
}  // namespace wf
