/*
 * Drives the scheduler frame by frame with scripted actions and checks the order in which they
 * show. The fixture applies fixed designer records and creates a scheduler with the level not
 * loaded and play not started; a test raises those two flags itself. Every action appends its name
 * to the shared shown list when it executes, so one comparison covers order, count and absence.
 * Settings must be in place before an action is made, since its constructor reads them.
 */
#include "session/scheduler/GameSessionActionScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"

namespace wf::session {
namespace {

using T = GameSessionActionType;

// Records when it starts showing; the test decides when it completes, unless it completes at once.
class TestAction : public GameSessionAction {
public:
    // The shown list is kept by reference, so all actions of a test write to one list in their
    // real order.
    TestAction(T type, std::vector<std::string>& shown, std::string name, bool allowMultiple = false)
        : GameSessionAction(type), _shown(shown), _name(std::move(name)), _allowMultiple(allowMultiple) {}

    bool AllowMultipleAction() const override { return _allowMultiple; }
    void Execute() override {
        ++executions;
        _shown.push_back(_name);
        // When the queue runs this, the action is still in its list and not yet completed, so a
        // callback that queues another one exercises AddAction during a showing.
        if (onExecute) onExecute();
        if (completeAtOnce) SetCompleted();
        if (throwOnExecute) throw std::runtime_error("action failed: " + _name);
    }
    void SetCompleted() override {
        // The base call comes first, so the callback already sees IsCompleted as true; the action
        // leaves the queue only at the routine's next check.
        GameSessionAction::SetCompleted();
        if (onCompleted) onCompleted();
    }

    int executions = 0;
    bool completeAtOnce = false;
    bool throwOnExecute = false;
    std::function<void()> onExecute;
    std::function<void()> onCompleted;

private:
    std::vector<std::string>& _shown;
    std::string _name;
    bool _allowMultiple;
};

// Designer records used by every test: two before-gameplay 5s, a before-gameplay 7, an after-gameplay 3.
// Types without a record (FocusCameraSimple, ShowAvailableQuests) get 0 and the after-gameplay phase.
constexpr const char* kSettings = R"({"_gameSessionSettings": {"_gameSessionSheluderEnabled": %s,
    "_gameSessionActionSettings": [
        {"_type": "ShowSeasonPassScreen", "_priority": 5, "_beforeGameplayStarts": true},
        {"_type": "ShowFarmPassScreen", "_priority": 5, "_beforeGameplayStarts": true},
        {"_type": "ShowIapOfferAction", "_priority": 7, "_beforeGameplayStarts": true},
        {"_type": "ShowBundleOffer", "_priority": 3, "_beforeGameplayStarts": false},
        {"_type": "ShowBundleOffer", "_priority": 9, "_beforeGameplayStarts": true}]}})";

class GameSessionActionSchedulerTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        UseSettings(true);
        scheduler = GameObject::Create("LevelCanvas")->AddComponent<GameSessionActionScheduler>();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        EngineTest::TearDown();
    }

    // Fills the one %s in kSettings with a JSON boolean. A test can call it again after the
    // scheduler exists, because AddAction asks the settings on each call.
    static void UseSettings(bool schedulerEnabled) {
        std::string text = kSettings;
        text.replace(text.find("%s"), 2, schedulerEnabled ? "true" : "false");
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), text);
    }

    // Builds without queueing, for tests that must set callbacks or flags before the scheduler can
    // see the action.
    std::shared_ptr<TestAction> Make(T type, std::string name, bool allowMultiple = false) {
        return std::make_shared<TestAction>(type, shown, std::move(name), allowMultiple);
    }
    std::shared_ptr<TestAction> Add(T type, std::string name, bool allowMultiple = false) {
        auto action = Make(type, std::move(name), allowMultiple);
        scheduler->AddAction(action);
        return action;
    }
    // Completes whatever shows, one frame apart, until the scheduler has nothing showing.
    void CompleteEachInTurn(int maxSteps = 20) {
        // SetCompleted only raises a flag; the next frame removes the action and starts the
        // following one, hence one completion per frame. The loop also stops when the routine
        // merely waits for play, and the step limit ends it if actions keep coming.
        for (int i = 0; i < maxSteps; ++i) {
            Frames(1);
            auto* current = const_cast<GameSessionAction*>(scheduler->CurrentAction());
            if (!current) return;
            current->SetCompleted();
        }
    }

    GameSessionActionScheduler* scheduler = nullptr;
    std::vector<std::string> shown;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(GameSessionActionSchedulerTest, ActionsReadTheirPriorityAndPhaseOnceFromTheFirstRecordOfTheirType) {
    struct Case {
        T type;
        int priority;
        bool before;
    };
    // ShowBundleOffer has two records, 3 after gameplay and 9 before; expecting 3 and false pins
    // that the first one wins.
    for (const Case& c : {Case{T::ShowSeasonPassScreen, 5, true}, Case{T::ShowIapOfferAction, 7, true},
                          Case{T::ShowBundleOffer, 3, false}, Case{T::FocusCameraSimple, 0, false}}) {
        auto action = Make(c.type, "a");
        EXPECT_EQ(action->Priority(), c.priority) << static_cast<int>(c.type);
        EXPECT_EQ(action->BeforeGameplayStarts(), c.before) << static_cast<int>(c.type);
        EXPECT_EQ(action->Type(), c.type);
        EXPECT_FALSE(action->IsCompleted());
    }
    // Later changes of the settings leave existing actions alone.
    auto made = Make(T::ShowIapOfferAction, "a");
    // The empty record list replaces the earlier ones: the action made after it gets 0, while the
    // one made before keeps its 7.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_gameSessionSettings": {"_gameSessionActionSettings": []}})");
    EXPECT_EQ(made->Priority(), 7);
    EXPECT_TRUE(made->BeforeGameplayStarts());
    EXPECT_EQ(Make(T::ShowIapOfferAction, "b")->Priority(), 0);
}

TEST_F(GameSessionActionSchedulerTest, HigherPrioritiesGoFirstAndEqualOnesKeepArrivalOrder) {
    Add(T::ShowSeasonPassScreen, "5a");
    Add(T::ShowFarmPassScreen, "5b");
    Add(T::ShowIapOfferAction, "7");
    // The list is already [7, 5a, 5b]: 5b goes behind 5a because 5 >= 5, and 7 finds no entry of
    // at least 7, so it takes the front. Only the level flag holds it back.
    Frames(3);
    EXPECT_TRUE(shown.empty()) << "nothing shows before the level has loaded";
    scheduler->SetLevelLoaded();
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "5a", "5b"}));
}

TEST_F(GameSessionActionSchedulerTest, AHigherPriorityQueuedWhileAnotherShowsRunsNext) {
    scheduler->SetLevelLoaded();
    Add(T::ShowSeasonPassScreen, "5a");
    Add(T::ShowFarmPassScreen, "5b");
    Frames(2);
    ASSERT_EQ(shown, (std::vector<std::string>{"5a"}));
    Add(T::ShowIapOfferAction, "7");
    // The shown one stays where it was in the queue until it completes.
    ASSERT_EQ(scheduler->BeforeGameplayStartsActions().size(), 3u);
    EXPECT_EQ(scheduler->BeforeGameplayStartsActions().front()->Priority(), 7);
    // The queue is [7, 5a, 5b] with 5a showing. Completing 5a must erase that very entry, which
    // leaves [7, 5b]; erasing the front one instead would lose 7 unseen.
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"5a", "7", "5b"}));
    EXPECT_TRUE(scheduler->BeforeGameplayStartsActions().empty());
}

TEST_F(GameSessionActionSchedulerTest, AfterGameplayActionsWaitForThePlayersFirstMove) {
    Add(T::FocusCameraSimple, "no record");
    Add(T::ShowBundleOffer, "after 3");
    Add(T::ShowSeasonPassScreen, "before 5");
    EXPECT_EQ(scheduler->AfterGameplayStartsActions().size(), 2u);
    scheduler->SetLevelLoaded();
    // Shows and completes the single before action, then returns on the next frame because the
    // routine is waiting for play and shows nothing.
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"before 5"}));
    Frames(5);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(scheduler->HasGameSessionActions()) << "waiting for play still counts";

    scheduler->SetGameStarted();
    CompleteEachInTurn();
    // The type without a record has priority 0, so the 3 goes first.
    EXPECT_EQ(shown, (std::vector<std::string>{"before 5", "after 3", "no record"}));
    EXPECT_FALSE(scheduler->HasGameSessionActions());
}

TEST_F(GameSessionActionSchedulerTest, ABeforeGameplayActionQueuedAfterPlayStartedGoesToTheAfterList) {
    scheduler->SetLevelLoaded();
    scheduler->SetGameStarted();
    // The record says before gameplay, but that phase is closed once play has started, so
    // AddAction picks the after list.
    auto action = Add(T::ShowIapOfferAction, "7");
    EXPECT_TRUE(scheduler->BeforeGameplayStartsActions().empty());
    ASSERT_EQ(scheduler->AfterGameplayStartsActions().size(), 1u);
    // One frame is enough: the level and play flags are both up and the before list is empty, so
    // the routine passes straight to the after list.
    Frames(1);
    EXPECT_EQ(action->executions, 1);
}

TEST_F(GameSessionActionSchedulerTest, ABeforeGameplayActionQueuedWhileWaitingForPlayRunsOnlyInTheNextRun) {
    scheduler->SetLevelLoaded();
    Add(T::ShowBundleOffer, "after");
    Frames(2);  // the routine now waits for the game to start
    // Play has not started, so this goes to the before list, which the running routine has already
    // worked through and will not visit again.
    auto late = Add(T::ShowIapOfferAction, "late before");
    ASSERT_EQ(scheduler->BeforeGameplayStartsActions().size(), 1u);
    scheduler->SetGameStarted();
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"after"}));
    EXPECT_FALSE(scheduler->HasGameSessionActions());
    EXPECT_EQ(late->executions, 0);

    // A later action starts a new run, which works through the before-gameplay list first.
    Add(T::FocusCameraSimple, "next");
    EXPECT_TRUE(scheduler->HasGameSessionActions());
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"after", "late before", "next"}));
}

TEST_F(GameSessionActionSchedulerTest, ATypeAlreadyQueuedOrShowingIsRefusedUnlessItsClassAllowsMultiples) {
    scheduler->SetLevelLoaded();
    scheduler->SetGameStarted();
    auto first = Add(T::ShowSeasonPassScreen, "first");
    Frames(1);
    ASSERT_EQ(scheduler->CurrentAction(), first.get());
    // Refused in AddAction because first, though showing, is still in its list; the count of 3
    // below is first and the two multiples.
    auto duplicate = Add(T::ShowSeasonPassScreen, "duplicate");
    Add(T::FocusCameraMission, "multi 1", true);
    Add(T::FocusCameraMission, "multi 2", true);
    EXPECT_EQ(scheduler->AfterGameplayStartsActions().size(), 3u);

    first->SetCompleted();
    // The frame is needed before the type can be queued again: SetCompleted leaves the entry in
    // the list until the routine removes it.
    Frames(1);
    ASSERT_EQ(shown.back(), "multi 1");
    // Once the shown one completed, the same type can be queued again (and its 5 goes ahead of the 0).
    Add(T::ShowSeasonPassScreen, "again");
    // The list is now [again, multi 1, multi 2] with multi 1 showing, so again waits for it and
    // then goes ahead of multi 2.
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "multi 1", "again", "multi 2"}));
    EXPECT_EQ(duplicate->executions, 0);
}

TEST_F(GameSessionActionSchedulerTest, NothingRunsInsideAddActionAndACompletedActionStillTakesAFrame) {
    scheduler->SetLevelLoaded();
    scheduler->SetGameStarted();
    auto a = Make(T::ShowSeasonPassScreen, "a");
    auto b = Make(T::ShowFarmPassScreen, "b");
    a->completeAtOnce = b->completeAtOnce = true;
    // With both phases open the loop still picks the first action up on its next check.
    scheduler->AddAction(a);
    scheduler->AddAction(b);
    EXPECT_TRUE(shown.empty());
    // Frame 1 runs a, frame 2 removes it and runs b, and frame 3 removes b and ends the run.
    Frames(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    Frames(1);
    EXPECT_FALSE(scheduler->HasGameSessionActions());
}

// An action that queues the next one while it shows (a screen that leads to another) or when it
// completes: each shows exactly once, one at a time.
TEST_F(GameSessionActionSchedulerTest, AnActionQueuedFromExecuteOrFromACompletionRunsOnceAfterIt) {
    for (bool fromCompletion : {false, true}) {
        SCOPED_TRACE(fromCompletion ? "from the completion" : "from Execute");
        shown.clear();
        scheduler->SetLevelLoaded();
        scheduler->SetGameStarted();
        auto first = Make(T::ShowSeasonPassScreen, "first");
        auto second = Make(T::ShowFarmPassScreen, "second");
        first->completeAtOnce = second->completeAtOnce = true;
        auto queueSecond = [&] { scheduler->AddAction(second); };
        (fromCompletion ? first->onCompleted : first->onExecute) = queueSecond;
        scheduler->AddAction(first);
        // Three frames would do: first, second, end of run. The two spare ones would reveal a
        // second showing.
        Frames(5);
        EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(first->executions, 1);
        EXPECT_EQ(second->executions, 1);
        EXPECT_FALSE(scheduler->HasGameSessionActions());
    }
}

TEST_F(GameSessionActionSchedulerTest, SwitchedOffEveryActionRunsAtOnceWithoutQueueOrPhases) {
    UseSettings(false);
    // Both have the same type and neither the level nor play has started, yet both run: this path
    // returns before the duplicate check and the phase lists.
    auto a = Add(T::ShowBundleOffer, "a");
    auto b = Add(T::ShowBundleOffer, "b");
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(scheduler->BeforeGameplayStartsActions().empty());
    EXPECT_TRUE(scheduler->AfterGameplayStartsActions().empty());
    EXPECT_FALSE(scheduler->HasGameSessionActions());
    Frames(3);
    EXPECT_EQ(a->executions, 1);
}

TEST_F(GameSessionActionSchedulerTest, HasActionsFromTheFirstAddUntilTheRunEnds) {
    EXPECT_FALSE(scheduler->HasGameSessionActions());
    Add(T::ShowSeasonPassScreen, "a");
    EXPECT_TRUE(scheduler->HasGameSessionActions());
    Frames(3);
    EXPECT_TRUE(scheduler->HasGameSessionActions()) << "waiting for the level";
    scheduler->SetLevelLoaded();
    scheduler->SetGameStarted();
    CompleteEachInTurn();
    Frames(2);
    EXPECT_FALSE(scheduler->HasGameSessionActions());
}

TEST_F(GameSessionActionSchedulerTest, AnActionThatThrowsIsLoggedAndDoesNotBlockTheQueue) {
    LogCapture log;
    auto broken = Make(T::ShowIapOfferAction, "broken");
    broken->throwOnExecute = true;
    scheduler->AddAction(broken);
    Add(T::ShowSeasonPassScreen, "next");
    scheduler->SetLevelLoaded();
    // Both execute in the first frame: broken throws and is erased without a wait, and the loop
    // goes straight on, so the first completion here is already that of next.
    CompleteEachInTurn();
    EXPECT_EQ(shown, (std::vector<std::string>{"broken", "next"}));
    EXPECT_TRUE(log.Contains("action failed: broken"));
}

TEST_F(GameSessionActionSchedulerTest, LogActionsListsBothPhasesAndTheShownAction) {
    LogCapture log;
    scheduler->LogActions();
    // Empty phases print no title, so an idle scheduler logs the current line alone.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Current: Empty"}));

    scheduler->SetLevelLoaded();
    // The 5 shows on the next frame; the 7 queued after it goes in front of it.
    Add(T::ShowSeasonPassScreen, "a");
    Frames(1);
    Add(T::ShowIapOfferAction, "b");
    Add(T::FocusCameraSimple, "c");
    Add(T::ShowBundleOffer, "d");
    log.Clear();
    // The before list is [7, 5] and the after list [3, 0], so d precedes c despite being added
    // later. Current names the entry at index 1: the front of a list need not be the one showing.
    scheduler->LogActions();
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Before Gameplay Starts Actions\n"
                                                        "0: ShowIapOfferAction\n"
                                                        "1: ShowSeasonPassScreen\n"
                                                        "After Gameplay Starts Actions\n"
                                                        "0: ShowBundleOffer\n"
                                                        "1: FocusCameraSimple\n"
                                                        "Current: ShowSeasonPassScreen"}));
}

TEST_F(GameSessionActionSchedulerTest, DestroyingTheSchedulerDropsItsQueue) {
    auto action = Add(T::ShowSeasonPassScreen, "a");
    // The level never loaded, so the routine is still in its first wait and holds no copy of the
    // action; once OnDestroy clears the lists, the test's pointer is the sole owner.
    Object::Destroy(scheduler->gameObject());
    Frames(1);
    EXPECT_EQ(action.use_count(), 1) << "the queue no longer holds the action";
    Frames(3);
    EXPECT_EQ(action->executions, 0);
}

}  // namespace
}  // namespace wf::session
