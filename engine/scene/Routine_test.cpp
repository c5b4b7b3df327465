/*
 * Drives routines through a ticking engine and checks when their waits resume, what stops them,
 * and when their coroutine frames are freed. A test starts a routine on a component, where an
 * accepted start runs the first step before StartRoutine returns, then advances whole frames and
 * compares counters, marks in the log and handle states. The steps write to the test's own
 * variables through references or pointers, so those variables, and a lambda whose captures a
 * routine uses, must live as long as the routine can still be resumed. Expected frame numbers
 * count from 0 at the start of a test.
 */
#include "engine/scene/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

struct Host : Component {};

// Counts destructions of a routine's locals, to see frames freed when a routine stops.
struct Guard {
    // Points outside the coroutine frame, since the count is read after the frame holding the
    // guard is gone.
    int* counter;
    ~Guard() { ++*counter; }
};

class RoutineTest : public testing::EngineTest {
protected:
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Ties an event to the frame it ran in, so "begin" logged while the frame count is 3 becomes
    // "begin@3". Comparing the whole log then checks order and timing together.
    std::string Mark(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }
};

// With zero seconds the time condition holds at once, but IsDue refuses a wait until the frame
// count has passed the frame it began in. A wait begun in frame 3 therefore resumes in frame 4,
// and the NextFrame begun there resumes in frame 5.
TEST_F(RoutineTest, FirstStepRunsInsideStartAndZeroSecondWaitResumesNextFrame) {
    auto routine = [this]() -> Routine {
        log.push_back(Mark("begin"));
        co_await WaitForSeconds{0};
        log.push_back(Mark("after-zero"));
        co_await NextFrame{};
        log.push_back(Mark("after-frame"));
    };
    Frames(3);
    RoutineHandle h = host->StartRoutine(routine());
    EXPECT_EQ(log, std::vector<std::string>{"begin@3"});
    EXPECT_TRUE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@3", "after-zero@4", "after-frame@5"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitsTable) {
    struct Case {
        const char* name;
        // Takes the flag as a parameter because the table is built before the loop creates a flag
        // for each case. The reference is kept in the coroutine frame, and the closure stays alive
        // in the table.
        std::function<Routine(bool&)> make;
        int framesUntilDone;  // at 1/60 s a frame
    };
    bool flag = true;
    std::vector<Case> cases = {
        {"seconds",
         [](bool& done) -> Routine {
             co_await WaitForSeconds{0.5f};
             done = true;
         },
         30},
        {"realtime",
         [](bool& done) -> Routine {
             co_await WaitForSecondsRealtime{0.25f};
             done = true;
         },
         15},
        {"until already true",
         [&flag](bool& done) -> Routine {
             co_await WaitUntil{[&] { return flag; }};
             done = true;
         },
         1},
        {"while already false",
         [&flag](bool& done) -> Routine {
             co_await WaitWhile{[&] { return !flag; }};
             done = true;
         },
         1},
        {"end of frame",
         [](bool& done) -> Routine {
             co_await WaitForEndOfFrame{};
             done = true;
         },
         0},
        {"fixed step",
         [](bool& done) -> Routine {
             co_await WaitForFixedUpdate{};
             done = true;
         },
         2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        host->StartRoutine(c.make(done));
        EXPECT_FALSE(done);
        int frames = 0;
        // The limit of 100 frames turns a wait that never resumes into a failed comparison instead
        // of an endless loop.
        while (!done && frames < 100) {
            Engine::Tick();
            ++frames;
        }
        // End-of-frame waits finish in the frame that follows the start here, as the start ran between
        // frames.
        EXPECT_EQ(frames, std::max(c.framesUntilDone, 1));
    }
}

// A predicate bigger than std::function's own buffer, awaited again and again in a loop: each wait
// owns its predicate once (the sanitized build fails on a double free).
TEST_F(RoutineTest, LargePredicatesAwaitedInALoopEachWaitForTheirOwnCondition) {
    int a = 0, b = 0, c = 0;
    int rounds = 0;
    auto routine = [&]() -> Routine {
        for (int i = 1; i <= 3; ++i) {
            // Three references and an int make the closure too big for the small buffer, which
            // forces the heap allocation this test is about. Captured i is a copy, so a predicate
            // keeps the round it was made for.
            co_await WaitUntil{[&a, &b, &c, i] { return a + b + c >= i; }};
            co_await WaitWhile{[&a, &b, &c, i] { return a + b + c < 10 * i; }};
            ++rounds;
        }
    };
    RoutineHandle h = host->StartRoutine(routine());
    for (int i = 1; i <= 3; ++i) {
        // Two frames are enough for both waits of a round, as each takes at least one. In round 2
        // the sum is still 10: WaitUntil passes with 10 >= 2, but WaitWhile holds with 10 < 20, so
        // rounds stays 1 until a becomes 20.
        Frames(2);
        EXPECT_EQ(rounds, i - 1);
        a = 10 * i;
        Frames(2);
        EXPECT_EQ(rounds, i);
    }
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    bool game = false, real = false;
    // The lambda is a temporary that dies with this statement while its routine lives on. That
    // works because it captures nothing: the flag comes in as a parameter, and parameters are kept
    // in the coroutine frame.
    host->StartRoutine([](bool& d) -> Routine {
        co_await WaitForSeconds{0.1f};
        d = true;
    }(game));
    host->StartRoutine([](bool& d) -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        d = true;
    }(real));
    // Game time stands still from here, so the scaled wait never comes due, while 20 frames of
    // 1/60 s give about 0.33 s of real time, well past 0.1 s.
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST_F(RoutineTest, StopsWhenObjectDeactivatedButNotWhenComponentDisabled) {
    int ticks = 0, freed = 0;
    auto forever = [&]() -> Routine {
        Guard g{&freed};
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = host->StartRoutine(forever());
    host->SetEnabled(false);
    Frames(3);
    // One tick from the first step inside the start, plus one for each of the three frames with
    // the component disabled.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(h.IsRunning());
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(freed, 1) << "the routine's frame is freed when it stops";
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 4) << "a stopped routine does not come back with its object";
}

TEST_F(RoutineTest, StopsWithDestroyAndByHandle) {
    int freed = 0;
    auto forever = [&]() -> Routine {
        Guard g{&freed};
        for (;;) co_await NextFrame{};
    };
    RoutineHandle a = host->StartRoutine(forever());
    RoutineHandle b = host->StartRoutine(forever());
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    Object::Destroy(host);
    // Destroy only asks for destruction at the end of the frame, so a frame must pass before the
    // second handle reads stopped. StopRoutine above needs none, since the routine is suspended
    // and its frames are destroyed directly.
    Frames(1);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(freed, 2);
}

// Starts a routine from its own OnDisable and OnDestroy; the routine counts the frames it runs.
struct RestartsOnTheWayOut : Component {
    int* ticks = nullptr;
    RoutineHandle* fromDisable = nullptr;
    RoutineHandle* fromDestroy = nullptr;
    // Static, so the coroutine frame holds only the counter pointer and no pointer to the
    // component being destroyed. Calling it merely creates a suspended routine; ticks changes only
    // if the scheduler runs a step.
    static Routine Count(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame{};
        }
    }
    void OnDisable() override { *fromDisable = StartRoutine(Count(ticks)); }
    void OnDestroy() override { *fromDestroy = StartRoutine(Count(ticks)); }
};

TEST_F(RoutineTest, NoRoutineStartsOnAComponentBeingDestroyed) {
    for (bool componentOnly : {false, true}) {
        SCOPED_TRACE(componentOnly ? "the component alone" : "its object");
        LogCapture capture;
        int ticks = 0;
        RoutineHandle fromDisable, fromDestroy;
        auto* c = GameObject::Create("Leaving")->AddComponent<RestartsOnTheWayOut>();
        c->ticks = &ticks;
        c->fromDisable = &fromDisable;
        c->fromDestroy = &fromDestroy;
        if (componentOnly)
            Object::Destroy(c);
        else
            Object::Destroy(c->gameObject());
        Frames(4);
        EXPECT_FALSE(fromDisable.IsRunning());
        EXPECT_FALSE(fromDestroy.IsRunning());
        EXPECT_EQ(ticks, 0) << "a routine outlived its component";
        EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
        // A handle that was never assigned also reads not running, so the message is what shows
        // that a start was really attempted and refused.
        EXPECT_TRUE(
            capture.Contains("Routine couldn't be started because its component on the game object "
                             "'Leaving' is being destroyed!"));
    }
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
    LogCapture capture;
    int ticks = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    GameObject* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", &parent->GetTransform())->AddComponent<Host>();
    parent->SetActive(false);  // inactive through its parent
    RoutineHandle h = child->StartRoutine(counting());
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(capture.Contains("Routine couldn't be started because the game object 'Child' is inactive!"));

    parent->SetActive(true);
    h = child->StartRoutine(counting());
    EXPECT_TRUE(h.IsRunning()) << "once active it starts as usual";
    // The earlier refused start left no tick behind; this one comes from the first step, run
    // inside StartRoutine before any frame passes.
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndStopsWithItsParent) {
    int freed = 0;
    auto child = [&]() -> Routine {
        Guard g{&freed};
        log.push_back(Mark("child-begin"));
        co_await NextFrame{};
        log.push_back(Mark("child-end"));
    };
    auto parent = [&]() -> Routine {
        log.push_back(Mark("parent-begin"));
        // Awaiting moves the child's frame onto the parent's stack, and Drive runs it in the same
        // pass, hence both marks at frame 0. When the child ends in frame 1 it is popped and the
        // parent goes on in that frame.
        co_await child();
        log.push_back(Mark("parent-end"));
    };
    host->StartRoutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin@0", "child-begin@0"}));
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent-begin@0", "child-begin@0", "child-end@1", "parent-end@1"}));
    EXPECT_EQ(freed, 1);

    auto stuckChild = [&]() -> Routine {
        Guard g{&freed};
        for (;;) co_await NextFrame{};
    };
    auto stuckParent = [&]() -> Routine { co_await stuckChild(); };
    RoutineHandle h = host->StartRoutine(stuckParent());
    host->StopRoutine(h);
    EXPECT_EQ(freed, 2);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndStops) {
    LogCapture capture;
    RoutineHandle h = host->StartRoutine([]() -> Routine {
        // Puts the throw in a later step, resumed by the frame walk rather than by the start. The
        // promise stores the exception, and Drive logs it and destroys the frames.
        co_await NextFrame{};
        throw std::logic_error("routine failed");
    }());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains("logic_error: routine failed"));
}

// A routine's step may tick the engine (a nested walk over the routines) or reset it: the walk it was
// called from goes on over what is left, and what the reset stopped does not run again.
TEST_F(RoutineTest, AStepThatTicksOrResetsTheEngineLeavesTheOuterWalkSound) {
    int later = 0;
    auto ticker = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back(Mark("ticker"));
        // The nested walk skips this routine, as it is still resuming, and steps the counter in
        // frame 2. Back in the outer walk the counter's new wait began in frame 2, which is still
        // the current frame, so it is not stepped twice.
        Engine::Tick();  // the others of this walk step inside, once
        co_await NextFrame{};
        log.push_back(Mark("ticker-again"));
    };
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++later;
        }
    };
    host->StartRoutine(ticker());
    host->StartRoutine(counter());
    Frames(1);  // frame 1: the ticker's nested frame 2 steps the counter, which then waits for frame 3
    EXPECT_EQ(log, (std::vector<std::string>{"ticker@1"}));
    EXPECT_EQ(later, 1);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ticker@1", "ticker-again@3"}));
    EXPECT_EQ(later, 2);

    auto resetter = [&]() -> Routine {
        co_await NextFrame{};
        // Reset destroys the frames of the suspended routines but only detaches this one from its
        // owner, because its step is still executing; it goes on to the next line and ends
        // normally. The outer walk still holds plain pointers to the states, so they are kept
        // until it finishes, and those no longer running are skipped.
        Engine::Reset();
        log.push_back("reset");
    };
    int after = 0;
    auto afterCounter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++after;
        }
    };
    GameObject::Create("Other")->AddComponent<Host>()->StartRoutine(resetter());
    host->StartRoutine(afterCounter());
    Frames(1);
    EXPECT_EQ(log.back(), "reset");
    EXPECT_EQ(later, 3) << "the first counter's turn came before the reset";
    EXPECT_EQ(after, 0) << "the reset stopped the last routine before its turn in the same walk";
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
    // Ticking a newly initialised engine shows that no routine from before the reset comes back.
    Engine::Init();
    Frames(2);
    EXPECT_EQ(later, 3);
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace wf
