/*
 * Tests the queue with actions that finish on command, then with real showing actions timed in
 * frames. The fixture creates a scheduler on a fresh object for each test, Add queues a recording
 * action, and the shared log shows which actions were executed and in what order. Drain finishes
 * the running action and steps a frame so that the coroutine can start the next.
 */
#include "ui/scheduler/ElementsActionScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/scheduler/CanvasElementShowingAction.h"

namespace wf::ui {
namespace {

// An action that writes its name when it starts and completes only when the test says so.
class RecordingAction : public ElementActionBase {
public:
    RecordingAction(int order, std::string name, std::vector<std::string>& log)
        : ElementActionBase(order), _name(std::move(name)), _log(log) {}
    void Execute() override { _log.push_back(_name); }
    void Finish() { SetCompleted(); }

private:
    std::string _name;
    // A reference to the fixture's log, which must outlive the action.
    std::vector<std::string>& _log;
};

class ElementsActionSchedulerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        scheduler = GameObject::Create("Hud")->AddComponent<ElementsActionScheduler>();
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<RecordingAction> Add(int order, std::string name) {
        auto action = std::make_shared<RecordingAction>(order, std::move(name), log);
        scheduler->AddAction(action);
        return action;
    }
    // Finishes whatever runs and lets the queue move on, until nothing is left.
    void Drain() {
        // The guard ends the loop after 20 rounds, so a queue that does not move on cannot hang
        // the test.
        for (int guard = 0; guard < 20 && scheduler->CurrentAction(); ++guard) {
            // The cast is unchecked: use Drain only while every queued action is a
            // RecordingAction.
            static_cast<RecordingAction*>(scheduler->CurrentAction())->Finish();
            Frames(1);
        }
    }

    ElementsActionScheduler* scheduler = nullptr;
    std::vector<std::string> log;
};

TEST_F(ElementsActionSchedulerTest, RunsByOrderThenArrivalOnceAllowedAndOneAtATime) {
    Add(3, "3a");
    Add(1, "1");
    Add(3, "3b");
    Add(2, "2");
    Frames(3);
    EXPECT_TRUE(log.empty()) << "nothing runs before execution is allowed";
    scheduler->SetIsExecuteActionsEnabled();
    // Enabling does not start anything itself; the waiting coroutine sees the flag when the next
    // frame is stepped.
    Frames(1);
    ASSERT_EQ(log, std::vector<std::string>{"1"});
    Frames(5);
    EXPECT_EQ(log.size(), 1u) << "the next waits for the running one to complete";
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3a", "3b"}));
    EXPECT_TRUE(scheduler->Actions().empty());
}

TEST_F(ElementsActionSchedulerTest, LowerOrderAddedWhileRunningGoesNextAndIdleQueueStartsAtOnce) {
    scheduler->SetIsExecuteActionsEnabled();
    Add(5, "5");
    EXPECT_EQ(log, std::vector<std::string>{"5"}) << "an allowed, idle queue runs the action inside the call";
    Add(7, "7");
    // The queue is now 0, 5, 7 while 5 is still running, so finishing 5 must remove the middle
    // entry and leave 0 in front.
    Add(0, "0");
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"5", "0", "7"}));
    Add(4, "4");
    EXPECT_EQ(log.back(), "4") << "a new run starts once the queue ran empty";
}

TEST_F(ElementsActionSchedulerTest, ASecondShowingActionForTheSameGroupIsDropped) {
    auto* group = GameObject::Create("Button")->AddComponent<CanvasGroup>();
    auto* other = GameObject::Create("Other")->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    scheduler->AddAction(std::make_shared<CanvasElementShowingAction>(1, group, 0.15f, 0));
    // The order differs but the canvas group is the same, so this one is dropped; the next one has
    // another group and stays.
    scheduler->AddAction(std::make_shared<CanvasElementShowingAction>(2, group, 0.15f, 0));
    scheduler->AddAction(std::make_shared<CanvasElementShowingAction>(2, other, 0.15f, 0));
    EXPECT_EQ(scheduler->Actions().size(), 2u);
    scheduler->SetIsExecuteActionsEnabled();
    Frames(1);
    // One frame is far less than the 0.15 s hold, so the first action is still running here.
    scheduler->AddAction(std::make_shared<CanvasElementShowingAction>(0, group, 0.15f, 0));
    EXPECT_EQ(scheduler->Actions().size(), 2u) << "the running action still counts as queued";
}

TEST_F(ElementsActionSchedulerTest, ShowingActionFadesInAfterItsDelayAndHoldsTheQueueOnGameTime) {
    auto* first = GameObject::Create("First")->AddComponent<CanvasGroup>();
    auto* second = GameObject::Create("Second")->AddComponent<CanvasGroup>();
    first->SetAlpha(0);
    second->SetAlpha(0);
    scheduler->SetIsExecuteActionsEnabled();
    scheduler->AddAction(std::make_shared<CanvasElementShowingAction>(1, first, 0.5f, 0.1f));
    scheduler->AddAction(std::make_shared<CanvasElementShowingAction>(2, second, 0.15f, 0));
    Frames(3);  // 0.05 s: still in the delay
    EXPECT_FLOAT_EQ(first->Alpha(), 0);
    // 27 frames at 1/60 s make 0.45 s: the fade ended at 0.1 + 0.2 = 0.3 s, the hold lasts until
    // 0.1 + 0.5 = 0.6 s.
    Frames(24);  // 0.45 s: the fade (0.2 s) is over, the hold (0.6 s) is not
    EXPECT_FLOAT_EQ(first->Alpha(), 1);
    EXPECT_FLOAT_EQ(second->Alpha(), 0);
    Frames(12);  // 0.65 s
    EXPECT_GT(second->Alpha(), 0) << "the second button fades once the first one's hold is over";
    Time::SetTimeScale(0);
    ElementActionBase* holding = scheduler->CurrentAction();
    Frames(60);
    EXPECT_EQ(scheduler->CurrentAction(), holding) << "the hold is game time";
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace wf::ui
