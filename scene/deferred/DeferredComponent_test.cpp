/*
 * Pins down which lifecycle hooks a deferred component receives, and in what order, before, during
 * and after the start-up signal. A recording subclass writes each hook except the tick to its own
 * list and to a log shared by the whole test; ticks are only counted. Each test creates recorders,
 * brings them to some lifecycle step by running frames or switching objects, raises the signal and
 * compares the lists. The deferral flag and the waiting list are static, so the fixture resets
 * them around every test.
 */
#include "scene/deferred/DeferredComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

using Hooks = std::vector<std::string>;

// Records every hook it receives into its own list and into a shared log that outlives it.
class HookRecorder : public DeferredComponent {
public:
    Hooks hooks;
    Hooks* log = nullptr;
    int ticks = 0;
    bool disableOnCreate = false;
    // Throws after the hook is recorded, so a failed creation still shows up in the lists.
    bool throwOnCreate = false;

protected:
    void DeferredCreate() override {
        Record("Create");
        if (throwOnCreate) throw std::runtime_error("hook failed");
        if (disableOnCreate) GetGameObject().SetActive(false);
    }
    void DeferredEnable() override { Record("Enable"); }
    void DeferredBegin() override { Record("Begin"); }
    void DeferredTick() override { ++ticks; }
    void DeferredDisable() override { Record("Disable"); }
    void DeferredDestroy() override { Record("Destroy"); }

private:
    void Record(const std::string& hook) {
        hooks.push_back(hook);
        if (log) log->push_back(GetGameObject().Name() + "." + hook);
    }
};

class DeferredComponentTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An earlier test may have ended the deferral, which is class-wide; without the reset the
        // hooks would run at once and nobody would wait.
        DeferredComponent::ResetForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        DeferredComponent::ResetForTests();
    }

    // A recorder on a new active object; with enabled false the component awakes disabled.
    HookRecorder* Make(const std::string& name, bool enabled = true) {
        auto* go = GameObject::Create(name);
        // Inactive while it is set up, so that Awake runs only at the last SetActive, with the log
        // and the enabled flag in place. Once the deferral has ended, Awake calls the creation
        // hook at once, and a log attached later would miss it.
        go->SetActive(false);
        auto* component = go->AddComponent<HookRecorder>();
        component->log = &log;
        component->SetEnabled(enabled);
        go->SetActive(true);
        return component;
    }

    Hooks log;
};

TEST_F(DeferredComponentTest, StepsAreHeldWhileDeferredAndReplayedByState) {
    auto* started = Make("started");
    auto* startedThenDisabled = Make("startedThenDisabled");
    Frames(3);
    startedThenDisabled->GetGameObject().SetActive(false);
    auto* enabledOnly = Make("enabledOnly");  // its start step has not run yet
    auto* createdOnly = Make("createdOnly", false);

    EXPECT_TRUE(log.empty()) << "no hook while deferred";
    EXPECT_EQ(started->ticks, 0) << "no per-frame hook while deferred";
    EXPECT_EQ(started->GetState(), DeferredComponent::State::Started);
    EXPECT_EQ(startedThenDisabled->GetState(), DeferredComponent::State::Disabled);
    EXPECT_EQ(enabledOnly->GetState(), DeferredComponent::State::Enabled);
    EXPECT_EQ(createdOnly->GetState(), DeferredComponent::State::Created);
    EXPECT_EQ(DeferredComponent::WaitingCount(), 4);

    DeferredComponent::InvokeDeferredEvents();
    EXPECT_FALSE(DeferredComponent::IsDeferred());
    EXPECT_EQ(DeferredComponent::WaitingCount(), 0);
    // The replay goes by the last recorded step: Started gives all three hooks, Enabled gives
    // Create and Enable, and Created or Disabled gives Create alone. That is why
    // startedThenDisabled gets no Enable although it was once enabled.
    EXPECT_EQ(log, (Hooks{"started.Create", "started.Enable", "started.Begin", "startedThenDisabled.Create",
                          "enabledOnly.Create", "enabledOnly.Enable", "createdOnly.Create"}))
        << "replayed in subscription order, each up to the step it reached";

    // The first of these frames runs both the start step and the first update of enabledOnly,
    // hence 2 ticks from 2 frames.
    Frames(2);
    EXPECT_EQ(started->ticks, 2);
    EXPECT_EQ(enabledOnly->hooks, (Hooks{"Create", "Enable", "Begin"})) << "its own start step runs the hook";
    EXPECT_EQ(enabledOnly->ticks, 2);

    createdOnly->SetEnabled(true);
    startedThenDisabled->GetGameObject().SetActive(true);
    EXPECT_EQ(createdOnly->hooks, (Hooks{"Create", "Enable"}))
        << "a later enable step calls the hook directly";
    EXPECT_EQ(startedThenDisabled->hooks, (Hooks{"Create", "Enable"}));
    Frames(2);
    EXPECT_EQ(createdOnly->hooks, (Hooks{"Create", "Enable", "Begin"}));
    EXPECT_EQ(createdOnly->ticks, 2);
    // Its one engine start step ran while deferred: it never begins nor ticks.
    EXPECT_EQ(startedThenDisabled->hooks, (Hooks{"Create", "Enable"}));
    // Update ticks only once _startCalled is set, and the replay returned at the Disabled state
    // before setting it.
    EXPECT_EQ(startedThenDisabled->ticks, 0);
}

TEST_F(DeferredComponentTest, AHookThatDisablesItsObjectCutsTheReplayShort) {
    auto* component = Make("self");
    component->disableOnCreate = true;
    Frames(1);
    // The component is in the Started state, but its creation hook moves it to Disabled; SyncState
    // rereads the state after that hook and returns before Enable and Begin.
    DeferredComponent::InvokeDeferredEvents();
    // The disable step runs its hook directly since the deferral has already ended.
    EXPECT_EQ(component->hooks, (Hooks{"Create", "Disable"}));
    Frames(1);
    EXPECT_EQ(component->ticks, 0);
}

TEST_F(DeferredComponentTest, AThrowingHookStopsTheSignalAndLeavesTheRestWaiting) {
    auto* failing = Make("failing");
    failing->throwOnCreate = true;
    auto* next = Make("next");
    EXPECT_THROW(DeferredComponent::InvokeDeferredEvents(), std::runtime_error);
    EXPECT_TRUE(next->hooks.empty()) << "the handlers after the failing one did not run";
    // SyncState removes the entry before it runs a hook, so of the two waiting only the one not
    // yet reached is left, and the failed one is not replayed again.
    EXPECT_EQ(DeferredComponent::WaitingCount(), 1);
    DeferredComponent::InvokeDeferredEvents();
    // No frame has run, so the start step has not come and the replay ends at Enable.
    EXPECT_EQ(next->hooks, (Hooks{"Create", "Enable"}));
    EXPECT_EQ(failing->hooks, (Hooks{"Create"}));
}

TEST_F(DeferredComponentTest, DestroyedWhileDeferredGetsNoHookAtAll) {
    auto* kept = Make("kept");
    auto* destroyed = Make("destroyed");
    Object::Destroy(&destroyed->GetGameObject());
    // Lets the destruction finish and takes the kept component through its start step, so that its
    // replay reaches Begin.
    Frames(1);
    DeferredComponent::InvokeDeferredEvents();
    Frames(1);
    EXPECT_EQ(log, (Hooks{"kept.Create", "kept.Enable", "kept.Begin"}));
    EXPECT_EQ(kept->ticks, 1);
}

TEST_F(DeferredComponentTest, AWaitingComponentThatIsGoneStillEndsTheDeferral) {
    auto* only = Make("only");
    Object::Destroy(&only->GetGameObject());
    Frames(1);
    // The entry has lost its component, so the signal calls no hook; it drops the entry and ends
    // the deferral.
    DeferredComponent::InvokeDeferredEvents();
    EXPECT_FALSE(DeferredComponent::IsDeferred());
    Make("late");
    // Both hooks ran inside Make, straight from the engine's steps; Begin is absent because no
    // frame followed.
    EXPECT_EQ(log, (Hooks{"late.Create", "late.Enable"}));
}

TEST_F(DeferredComponentTest, AfterTheSignalHooksRunDirectlyAndNobodySubscribes) {
    // The deferral ends only while an entry is being handled, so an empty list leaves it in force.
    DeferredComponent::InvokeDeferredEvents();
    EXPECT_TRUE(DeferredComponent::IsDeferred()) << "with nobody waiting the signal changes nothing";

    Make("first");
    DeferredComponent::InvokeDeferredEvents();
    ASSERT_FALSE(DeferredComponent::IsDeferred());

    auto* late = Make("late");
    EXPECT_EQ(DeferredComponent::WaitingCount(), 0);
    Frames(2);
    EXPECT_EQ(late->ticks, 2);
    DeferredComponent::InvokeDeferredEvents();  // a second signal finds nobody and replays nothing
    late->GetGameObject().SetActive(false);
    Object::Destroy(&late->GetGameObject());
    Frames(1);
    // The signal came before any frame, so first.Begin had to wait for the start step in the
    // frames that ran after late was created.
    EXPECT_EQ(log, (Hooks{"first.Create", "first.Enable", "late.Create", "late.Enable", "first.Begin",
                          "late.Begin", "late.Disable", "late.Destroy"}));
}

}  // namespace
}  // namespace wf::scene
