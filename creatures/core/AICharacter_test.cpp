/*
 * Runs AICharacter on a small flat mesh, frame by frame, and checks its behaviour routine, its
 * guarded states, its movement and the hooks fed by its health. The fixture lays the ground and
 * builds the mesh; MakeWalker then assembles a walker whose behaviour is a function supplied by
 * the test. A test advances with Frames and compares counters written by that function or by the
 * hooks with what the walker reports. Those counters are locals captured by reference, so they
 * have to outlive the frames in which the routines run.
 */
#include "creatures/core/AICharacter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"

namespace wf::session {
namespace {

// A creature whose behaviour the test writes; the protected base operations are opened for the test.
class Walker : public AICharacter<Walker, int> {
public:
    using AICharacter::Conditional;
    using AICharacter::Initialize;
    using AICharacter::InitialPosition;
    using AICharacter::StopBehaviourRoutine;

    // Called once for each start of the behaviour; left empty, the walker idles. Set it before the
    // object is activated.
    std::function<Routine(Walker&)> behaviour;
    // Counts calls of BehaviourRoutine, not frames, so a restart after pooling shows up as one
    // more.
    int behaviourStarts = 0;
    std::vector<DamageSource*> attackers;
    std::vector<DamageType> debufs;

protected:
    void OnAttacked(DamageSource* attacker) override { attackers.push_back(attacker); }
    void OnDebufStarted(DamageSource*, DamageType debuf) override { debufs.push_back(debuf); }
    // Not a coroutine itself: the counter rises at the call, and the routine made here is handed
    // back for the caller to run.
    Routine BehaviourRoutine() override {
        ++behaviourStarts;
        if (behaviour) return behaviour(*this);
        return Idle();
    }

private:
    // Never ends, so a walker without a behaviour still has a live behaviour routine.
    static Routine Idle() {
        for (;;) co_await NextFrame{};
    }
};

// A routine that counts the frames it runs and never ends by itself.
Routine Ticking(int& ticks) {
    // Counts before it waits, so a single run up to the first wait already gives 1.
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// A state that waits inside a nested routine, so that stopping it must stop the nested one too.
Routine NestedTicking(int& ticks) {
    // The awaited routine holds the loop; this outer one has no further step of its own.
    co_await Ticking(ticks);
}

// A state that ends by itself after one frame.
Routine Brief(int& runs) {
    ++runs;
    co_await NextFrame{};
}

// Gives each test its own ground, mesh and resource root, and puts the previous root back
// afterwards.
class AICharacterTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the project's area names
        // Dropped after the root has changed, so that settings made under the previous root are
        // not carried into the test.
        settings::GameSettings::DestroyInstance();
        GameObject* ground = GameObject::Create("Ground");
        // A box one unit high centred at y = -0.5 has its top at y = 0, the height at which the
        // tests place walkers. With a size of 20 it reaches from -10 to 10 in x and z.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        // The ground has to exist by now, because the mesh is built from what the scene holds at
        // this call.
        surface->BuildNavMesh();
    }
    void TearDown() override {
        // Drops the settings that the test loaded before the old root returns; the base fixture is
        // torn down last.
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        EngineTest::TearDown();
    }

    // A walker at position with its agent (and a health of 100 when asked), enabled once its behaviour is
    // set.
    Walker* MakeWalker(Vector3 position, std::function<Routine(Walker&)> behaviour = {}, float startDelay = 0,
                       bool withHealth = false) {
        GameObject* go = GameObject::Create("Walker");
        // Kept inactive while it is put together. AIEntity::Awake connects to the health once and
        // returns early when there is none, so the health and the behaviour must be in place
        // before the activation below.
        go->SetActive(false);
        go->GetTransform().SetPosition(position);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(5);
        agent->SetAcceleration(40);
        auto* walker = go->AddComponent<Walker>();
        walker->SetComponents(agent, nullptr, nullptr);
        walker->SetBehaviorStartDelay(startDelay);
        walker->behaviour = std::move(behaviour);
        CharacterHealth* health = nullptr;
        if (withHealth) {
            health = go->AddComponent<CharacterHealth>();
            health->SetId("Enemy");
            // CheckKilled sets the object's active state from this flag, so a killed walker stays
            // active and can still be inspected.
            health->SetActiveInDeath(true);
            walker->SetHealth(health);
        }
        go->SetActive(true);
        if (health) health->SetParameters(100);
        return walker;
    }

    // Open to the tests so that one of them can take the mesh away and build it again.
    NavMeshSurface* surface = nullptr;

private:
    std::filesystem::path _previousRoot;
};

// Frames, counted from the frame the behaviour ran the runner, until the runner returned.
struct RunnerLog {
    // -1 means not reached yet, which tells a runner that is still waiting from one that has
    // returned.
    std::int64_t started = -1;
    std::int64_t ended = -1;
    int stateCreations = 0;
};

// Builds a behaviour that runs a single Conditional and notes the frames around it. The log is
// held by reference, the guard and the state by value, since they are used long after this
// function has returned.
std::function<Routine(Walker&)> OneConditional(RunnerLog& log, std::function<bool()> guard,
                                               std::function<Routine()> state) {
    return [&log, guard, state](Walker& w) -> Routine {
        // The inner lambda captures nothing and takes everything as parameters. A coroutine keeps
        // its parameters in its own frame but reaches captures through the closure, and this
        // closure is a temporary that is gone once the call returns.
        return [](Walker& w, RunnerLog& log, std::function<bool()> guard,
                  std::function<Routine()> state) -> Routine {
            log.started = Time::FrameCount();
            // Wraps the state's factory so that its calls are counted: a state that is never
            // created differs from one that was created and ended at once.
            co_await w.Conditional(guard, [&log, state] {
                ++log.stateCreations;
                return state();
            });
            log.ended = Time::FrameCount();
        }(w, log, guard, state);
    };
}

// On a false guard Conditional waits for one NextFrame and returns, so the runner goes on exactly
// one frame after it started.
TEST_F(AICharacterTest, AFalseGuardTakesExactlyOneFrameAndCreatesNoState) {
    RunnerLog log;
    int ticks = 0;
    Walker* w = MakeWalker({0, 0, 0}, OneConditional(
                                          log, [] { return false; }, [&] { return Ticking(ticks); }));
    Frames(3);

    // Without this check, a runner that never ran would leave both frames at -1.
    ASSERT_GE(log.started, 0);
    EXPECT_EQ(log.ended - log.started, 1);
    EXPECT_EQ(log.stateCreations, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(w->InternalRoutines().empty());
}

TEST_F(AICharacterTest, AStateThatEndsByItselfIsNotRestartedAndTheRunnerEndsAFrameAfterItsGuard) {
    RunnerLog log;
    bool hold = true;
    int runs = 0;
    Walker* w = MakeWalker({0, 0, 0}, OneConditional(
                                          log, [&] { return hold; }, [&] { return Brief(runs); }));
    Frames(10);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.stateCreations, 1);
    EXPECT_EQ(log.ended, -1) << "the runner waits for its guard, not for its state";
    // The state has ended but its handle stays listed, because Conditional removes it only after
    // the guard turns false.
    EXPECT_EQ(w->InternalRoutines().size(), 1u);

    // The release takes two frames. In the first the wait ends and the handle leaves the list;
    // Conditional then waits for one more NextFrame, so the runner returns in the second.
    hold = false;
    Frames(1);
    EXPECT_TRUE(w->InternalRoutines().empty());
    EXPECT_EQ(log.ended, -1);
    Frames(1);
    EXPECT_EQ(log.ended, Time::FrameCount());
    EXPECT_EQ(runs, 1);
}

TEST_F(AICharacterTest, AGuardTurningFalseStopsTheStateAndItsNestedWaits) {
    RunnerLog log;
    bool hold = true;
    int ticks = 0;
    Walker* w = MakeWalker({0, 0, 0}, OneConditional(
                                          log, [&] { return hold; }, [&] { return NestedTicking(ticks); }));
    Frames(5);
    ASSERT_EQ(w->InternalRoutines().size(), 1u);
    // Copied out of the list, since the entry is gone by the time the handle is asked again.
    const RoutineHandle state = w->InternalRoutines().front();
    EXPECT_TRUE(state.IsRunning());
    EXPECT_GT(ticks, 0);

    hold = false;
    Frames(1);
    // Read after the stopping frame, so the test does not depend on whether the state or the guard
    // runs first within that frame.
    const int ticksAtStop = ticks;
    EXPECT_FALSE(state.IsRunning());
    EXPECT_TRUE(w->InternalRoutines().empty());
    Frames(5);
    EXPECT_EQ(ticks, ticksAtStop);
    EXPECT_GE(log.ended, 0);
}

// Conditional starts its state as a separate routine of the entity, so ending the behaviour does
// not end the state by itself. The list of internal routines is what lets the stop reach it.
TEST_F(AICharacterTest, StoppingTheBehaviourStopsTheRunningStateAndEmptiesTheList) {
    RunnerLog log;
    int ticks = 0;
    Walker* w = MakeWalker({0, 0, 0}, OneConditional(
                                          log, [] { return true; }, [&] { return Ticking(ticks); }));
    Frames(3);
    ASSERT_EQ(w->InternalRoutines().size(), 1u);
    const RoutineHandle state = w->InternalRoutines().front();

    w->StopBehaviourRoutine();
    const int ticksAtStop = ticks;
    Frames(3);
    EXPECT_FALSE(state.IsRunning());
    EXPECT_TRUE(w->InternalRoutines().empty());
    EXPECT_FALSE(w->HasBehaviourRoutine());
    EXPECT_EQ(ticks, ticksAtStop);
    // The runner was dropped inside its wait, so the line after Conditional never ran.
    EXPECT_EQ(log.ended, -1);
}

// Pins the start to an exact frame by checking the counter just before it and just after it. A
// negative delay acts like none.
TEST_F(AICharacterTest, ABehaviourStartsOnTheMeshAfterItsStartDelay) {
    struct Case {
        float delay;
        int framesBeforeStart;  // frames after the enable frame
    };
    // At 1/60 s a frame, 0.5 s is 30 frames; no delay starts it on the first frame after the enable.
    for (const Case& c : {Case{0, 1}, Case{-1, 1}, Case{0.5f, 31}}) {
        SCOPED_TRACE(c.delay);
        Walker* w = MakeWalker({0, 0, 0}, {}, c.delay);
        EXPECT_EQ(w->behaviourStarts, 0);
        // For the 0.5 s case this runs 30 frames with no start allowed, and the next frame must
        // bring it. Without a delay it runs 0 frames.
        Frames(c.framesBeforeStart - 1);
        EXPECT_EQ(w->behaviourStarts, 0);
        Frames(1);
        EXPECT_EQ(w->behaviourStarts, 1);
    }
}

TEST_F(AICharacterTest, APooledRoundTripForgetsThePlacementAndWaitsForTheMeshAgain) {
    int ticks = 0;
    Walker* w = MakeWalker({0, 0, 0}, [&](Walker& self) {
        return self.Conditional([] { return true; }, [&] { return Ticking(ticks); });
    });
    Frames(3);
    ASSERT_EQ(w->behaviourStarts, 1);
    ASSERT_EQ(w->InternalRoutines().size(), 1u);

    GameObject& go = w->GetGameObject();
    // Deactivation alone has to clear the placement, the behaviour and the listed states, with no
    // frame in between.
    go.SetActive(false);
    EXPECT_FALSE(w->IsInitialized());
    EXPECT_FALSE(w->HasBehaviourRoutine());
    EXPECT_TRUE(w->InternalRoutines().empty());

    // Back from the pool somewhere else while the level has no mesh: placed from its own transform,
    // the fresh behaviour waits until the agent stands on a mesh.
    surface->RemoveData();
    go.GetTransform().SetPosition({3, 0, -2});
    go.SetActive(true);
    EXPECT_TRUE(w->IsInitialized());
    // The wait for a mesh already counts as the behaviour routine, although BehaviourRoutine has
    // not been called again: the counter stays at 1 below.
    EXPECT_TRUE(w->HasBehaviourRoutine());
    EXPECT_EQ(w->InitialPosition(), Vector3(3, 0, -2));
    Frames(5);
    EXPECT_EQ(w->behaviourStarts, 1);

    surface->BuildNavMesh();
    // Enough for the waiting routine to find the agent on the mesh, call the behaviour and have
    // its Conditional list a new state.
    Frames(2);
    EXPECT_EQ(w->behaviourStarts, 2);
    EXPECT_EQ(w->InternalRoutines().size(), 1u);
}

TEST_F(AICharacterTest, SetDestinationSnapsOntoTheMeshAndSkipsARepeatedRequest) {
    Walker* w = MakeWalker({0, 0, 0});
    Frames(1);
    NavMeshAgent* agent = w->Agent();
    // The tests below compare with this baseline, so requests made during the placement do not
    // matter.
    const int before = agent->destinationRequests();

    ASSERT_TRUE(w->SetDestination({5, 3, 0}));  // above the ground: snapped down onto the mesh
    EXPECT_EQ(agent->destinationRequests(), before + 1);
    EXPECT_NEAR(w->CurrentDestination().x, 5, 0.05f);
    EXPECT_LT(w->CurrentDestination().y, 0.2f);
    ASSERT_TRUE(w->PathComplete());

    EXPECT_TRUE(w->SetDestination({5, 3, 0}));
    EXPECT_EQ(agent->destinationRequests(), before + 1) << "same destination, complete path: no new request";

    EXPECT_TRUE(w->SetDestination({-4, 0, 4}));
    EXPECT_EQ(agent->destinationRequests(), before + 2);

    // Nothing of the mesh within 10 units: refused, and the agent keeps its path.
    const Vector3 kept = w->CurrentDestination();
    // The mesh ends at about 10 in x and z, so this point lies some 30 units outside on both axes.
    EXPECT_FALSE(w->SetDestination({40, 0, 40}));
    EXPECT_EQ(agent->destinationRequests(), before + 2);
    EXPECT_EQ(w->CurrentDestination(), kept);
}

TEST_F(AICharacterTest, MoveToCallsBackWhetherTheDestinationWasFound) {
    struct Case {
        Vector3 to;
        bool expected;
        int maxFrames;
    };
    // The reachable point is 5 units away (4 and 3 on the axes). At speed 5 and acceleration 40
    // that takes a little over a second, about 70 frames, well below the limit of 120.
    for (const Case& c : {Case{{40, 0, 40}, false, 1}, Case{{4, 0, 3}, true, 120}}) {
        SCOPED_TRACE(c.expected);
        Walker* w = MakeWalker({0, 0, 0});
        Frames(1);
        // Empty until the callback comes, which keeps "not called yet" apart from a reported
        // false.
        std::optional<bool> result;
        w->StartRoutine(w->MoveTo(c.to, [&](bool found) { result = found; }));
        // Holds before any frame has passed, so a caller can rely on it right after starting the
        // routine.
        EXPECT_TRUE(w->IsMoving());
        int frames = 0;
        // The five extra frames let a late arrival fail on the frame limit below rather than on a
        // missing result, and they still end the loop if no callback comes.
        while (!result && frames < c.maxFrames + 5) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
        EXPECT_FALSE(w->IsMoving());
        if (c.expected) {
            EXPECT_LE(frames, c.maxFrames);
            EXPECT_LT(Vector3::Distance(w->GetTransform().Position(), c.to), 1.0f);
            EXPECT_TRUE(w->IsTargetArrived());
        } else {
            // A refusal is reported in the first frame after the start, not inside the
            // StartRoutine call.
            EXPECT_EQ(frames, 1);
        }
    }
}

TEST_F(AICharacterTest, TheHealthsEventsReachTheHooksAndAKillIsReportedOnce) {
    Walker* w = MakeWalker({0, 0, 0}, {}, 0, true);
    std::vector<Walker*> killed;
    w->Killed.Subscribe([&](Walker& dead) { killed.push_back(&dead); });
    auto* archer = GameObject::Create("Archer")->AddComponent<DamageSource>();
    archer->SetId("Player");
    CharacterHealth& health = *w->Health();

    DebufDescriptor poison = DebufDescriptor::Create(DamageType::Poison, 3, 10);
    health.TakeDamage(archer, 10, false, &poison);
    // No frame is advanced in this test: the hooks run inside TakeDamage. The hit of 10 leaves 90
    // of 100, so nothing is killed yet.
    EXPECT_EQ(w->attackers, std::vector<DamageSource*>{archer});
    EXPECT_EQ(w->debufs, std::vector<DamageType>{DamageType::Poison});
    EXPECT_TRUE(killed.empty());

    health.TakeDamage(archer, 500);
    health.TakeDamage(archer, 500);  // already dead: nothing
    EXPECT_EQ(killed, std::vector<Walker*>{w});
}

TEST_F(AICharacterTest, WalkingToATargetArrivesAtItsPointForTheWalker) {
    Walker* w = MakeWalker({-4, 0, 0});
    Walker* target = MakeWalker({4, 0, 0});
    Frames(1);
    w->SetDestination(*target);
    // The way is 8.5 units, from -4 to 4.5, so a fresh request must not count as an arrival. At
    // speed 5 it takes under two seconds, and the loop allows 300 frames.
    EXPECT_FALSE(w->IsTargetArrived());
    int frames = 0;
    while (!w->IsTargetArrived() && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(w->IsTargetArrived());
    // The target's point for this walker lies half a unit beyond it, away from the walker.
    EXPECT_LT(Vector3::Distance(w->GetTransform().Position(), {4.5f, 0, 0}), 1.0f);
}

TEST_F(AICharacterTest, TheTargetPointLiesHalfAUnitBeyondTheCharacter) {
    Walker* w = MakeWalker({2, 0, 0});
    Frames(1);
    const Vector3 at = w->GetTransform().Position();
    struct Case {
        Vector3 source;
        Vector3 expected;
    };
    // With the source 3 units to the left, the direction away from it is +x and the point lies at
    // +0.5. When both stand on the same spot there is no direction, and the character's own
    // position is expected.
    for (const Case& c : {Case{at + Vector3(-3, 0, 0), at + Vector3(0.5f, 0, 0)},
                          Case{at + Vector3(0, 0, 4), at + Vector3(0, 0, -0.5f)}, Case{at, at}}) {
        GameObject* source = GameObject::Create("Source");
        source->GetTransform().SetPosition(c.source);
        const Vector3 point = w->GetTargetPoint(source->GetTransform());
        EXPECT_NEAR(Vector3::Distance(point, c.expected), 0, 1e-4f);
    }
}

TEST_F(AICharacterTest, AScaledPlacementSettlesOntoTheMeshOnceAtFullSize) {
    Walker* w = MakeWalker({0, 0, 0});
    Frames(1);
    GameObject& go = w->GetGameObject();
    go.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    // Far above the ground: out of the agent's reach, so the placement leaves it in the air.
    w->Initialize({2, 6, 2}, Quaternion::identity, true);
    // While the scale is below 1 the walker must hang where it was placed, at y = 6.
    Frames(3);
    EXPECT_NEAR(go.GetTransform().Position().y, 6, 1e-4f);

    // Reaching full size is the only trigger here; Initialize is not called again. The walker
    // drops straight down, so x and z stay as placed.
    go.GetTransform().SetLocalScale({1, 1, 1});
    Frames(2);
    const Vector3 settled = go.GetTransform().Position();
    EXPECT_NEAR(settled.x, 2, 0.05f);
    EXPECT_NEAR(settled.z, 2, 0.05f);
    EXPECT_LT(settled.y, 0.2f);
    EXPECT_TRUE(w->IsOnNavMesh());
}

}  // namespace
}  // namespace wf::session
