#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

std::vector<std::string> g_order;

class Phases : public Component {
public:
    bool asked = false;

protected:
    void Update() override {
        if (asked) return;
        asked = true;
        g_order.push_back("update");
        StartRoutine([]() -> Routine {
            co_await NextFrame{};
            g_order.push_back("routine");
        }());
        YieldingTask();
    }
    void LateUpdate() override {
        if (Time::FrameCount() == 2) g_order.push_back("late");
    }
    void OnDestroy() override { g_order.push_back("destroy"); }

private:
    Task<void> YieldingTask() {
        co_await Yield();
        g_order.push_back("continuation@" + std::to_string(Time::FrameCount()));
    }
};

class EngineLoopTest : public testing::EngineTest {};

TEST_F(EngineLoopTest, OneFrameRunsItsPhasesInOrder) {
    g_order.clear();
    auto* p = GameObject::Create("P")->AddComponent<Phases>();
    Frames(1);
    EXPECT_EQ(g_order, std::vector<std::string>{"update"}) << "a yielded continuation never runs in the same frame";
    int hook = Engine::AddPhaseHook(EnginePhase::EndOfFrame, [] {
        if (Time::FrameCount() == 2) g_order.push_back("end-of-frame");
    });
    Object::Destroy(p->gameObject());
    Frames(1);
    Engine::RemovePhaseHook(hook);
    EXPECT_EQ(g_order, (std::vector<std::string>{"update", "routine", "continuation@2", "late", "end-of-frame",
                                                 "destroy"}));
}

TEST_F(EngineLoopTest, DelaysFollowSimulatedRealTimeEvenWhenGameTimeStops) {
    Time::SetTimeScale(0);
    bool done = false;
    auto wait = [&]() -> Task<void> {
        co_await Delay(500);
        done = true;
    };
    Task<void> t = wait();
    Frames(29);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(EngineLoopTest, ASlowFrameAdvancesGameTimeByAtMostAThirdOfASecond) {
    Frames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Engine::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
}

}  // namespace
}  // namespace wf
