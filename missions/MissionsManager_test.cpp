/*
 * Drives a real MissionsManager against a save, settings and mission templates that the tests
 * write themselves, and checks which list it picks, what it shows and what it leaves in the save.
 * The Settings method lists the levels, SetUp writes templates for some of them, and a test picks
 * its level through the override of the IslandMissionsSet. Complete then plays a mission through
 * to its claimed reward. Where a manager's earlier answers or list would get in the way, a test
 * creates a fresh manager.
 */
#include "missions/MissionsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/serialization/MemberRef.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsTestSupport.h"
#include "session/manager/GameManager.h"
#include "session/scheduler/GameSessionAction.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::missions {
namespace {

// A queued session action that ends when the test says so.
class HeldAction : public session::GameSessionAction {
public:
    // Execute only notes that it ran and does not end the action, so the session stays busy until
    // the test calls SetCompleted.
    HeldAction() : GameSessionAction(settings::GameSessionActionType::FocusCameraSimple) {}
    void Execute() override { executed = true; }
    bool executed = false;
};

class MissionsManagerTest : public testing::MissionsTest {
protected:
    // The levels differ in what is left to do: "Finished" runs dry once F1 is completed, as F2 is
    // disabled and the third id is blank, while "Shop" and "Cave" are purchase based. Eight ids on
    // "Island" make percentages that do not come out even, which shows the rounding.
    nlohmann::json Settings() const override {
        return {
            {"_missionSettings",
             {{"_missions",
               {{{"_levelName", "Level"}, {"_missions", {"L1", "L2", "L3"}}},
                {{"_levelName", "Island"}, {"_missions", {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8"}}},
                {{"_levelName", "Finished"}, {"_missions", {"F1", "F2", " "}}},
                {{"_levelName", "Shop"}, {"_missions", {"S1"}}, {"_purchaseBasedProgress", true}},
                {{"_levelName", "Cave"}, {"_missions", {"C1"}}, {"_purchaseBasedProgress", true}},
                {{"_levelName", "Dyn"},
                 {"_missions", {"Dynamic-CollectResource-Wood-3", "Dynamic-Sail-1"}}}}},
              {"_disabledTutorials", {"F2"}}}},
            {"_xpSettings", {{"_missionXP", 25}}}};
    }
    // F1, F2 and the dynamic ids get no template here; a test that needs one writes it.
    void SetUp() override {
        MissionsTest::SetUp();
        for (const char* id : {"L1", "L2", "L3"}) WriteActionMission("Level", id);
        for (const char* id : {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8"})
            WriteActionMission("Island", id);
        WriteActionMission("Shop", "S1");
        WriteActionMission("Cave", "C1");
        _set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
        // CalculateIslandProgress writes under the save's current location, so the tests read
        // "Island" even when another level's list runs.
        storage::testing::Locations(*Save()).SetCurrentLocation("Island");
    }
    // Goes through the save as play does, so the mission's condition, its Completed event and the
    // reward follow in their usual order.
    void Complete(const std::string& id) {
        storage::testing::Missions(*Save()).CompleteMissionAction(id);
        Frames(30);  // the card shows its reward 0.4 s later
        _session->ClaimTaskCardReward();
    }
    // Gives an empty string when no mission runs, so a mismatch shows as a failed comparison and
    // not as a null access.
    std::string Current() const {
        Mission* current = _manager->CurrentMission();
        return current ? current->Id() : std::string();
    }

    IslandMissionsSet* _set = nullptr;
};

TEST_F(MissionsManagerTest, ProgressCountsTheListsDoneIdsAndTheLastCompletionFinishesTheIsland) {
    // Written before the load, because the open ids are gathered only then.
    for (const char* id : {"I1", "I2", "I4", "I6", "I7"})
        storage::testing::Missions(*Save()).SetMissionCompleted(id);
    _manager->LoadMissionsForCurrentLevel();
    EXPECT_EQ(_manager->MissionLevel(), "Island");
    EXPECT_EQ(_manager->IncompleteMissions(), (std::vector<std::string>{"I3", "I5", "I8"}));
    // Five of eight are done: 5 * 100 / 8 = 62, rounded down.
    EXPECT_EQ(storage::testing::Locations(*Save()).GetIslandProgressValue("Island"), 62);
    EXPECT_EQ(Current(), "I3");
    // I3 is at index 2 of the full list; the number counts from 1 and takes in the completed
    // missions.
    EXPECT_EQ(_manager->CurrentMission()->LevelNumber(), 3);

    Complete("I3");
    // Two are left, so 6 * 100 / 8 = 75.
    EXPECT_EQ(storage::testing::Locations(*Save()).GetIslandProgressValue("Island"), 75);
    Complete("I5");
    // I8 is still open, and the island is only marked once the list of open ids is empty.
    EXPECT_FALSE(storage::testing::Locations(*Save()).WasIslandCompleted("Island"));
    Complete("I8");
    EXPECT_EQ(storage::testing::Locations(*Save()).GetIslandProgressValue("Island"), 100);
    EXPECT_TRUE(storage::testing::Locations(*Save()).WasIslandCompleted("Island"));
    EXPECT_EQ(_manager->CurrentMission(), nullptr);
    EXPECT_FALSE(_manager->HasIncompleteMissions());
}

TEST_F(MissionsManagerTest, AListWithNothingLeftOrNoListRunsTheMainIslandsChain) {
    struct Case {
        const char* level;
        bool purchaseBased;
    };
    // Both cases end on the main chain, but the flag comes from the level asked first: false from
    // the list of "Finished", true for "Unlisted" because it has no list.
    for (const Case c : {Case{"Finished", false}, Case{"Unlisted", true}}) {
        SCOPED_TRACE(c.level);
        storage::testing::Missions(*Save()).SetMissionCompleted("F1");  // F2 is disabled, the third id blank
        _set->SetMissionLevelOverride(c.level);
        _manager->LoadMissionsForCurrentLevel();
        EXPECT_EQ(_manager->MissionLevel(), "Level");
        EXPECT_EQ(_manager->PurchaseBasedProgress(), c.purchaseBased);
        EXPECT_EQ(Current(), "L1");
        // Made up of the level, the mission's number padded to three digits and its id.
        EXPECT_EQ(_manager->CurrentMission()->TrackingId(), "Level_001_L1");

        // Already on the main chain: it is kept and shown again, not reloaded.
        int loads = 0;
        auto counting = _manager->MissionsLoaded.Connect([&] { ++loads; });
        Mission* before = _manager->CurrentMission();
        _manager->LoadMissionsForCurrentLevel();
        // Linking again raises MissionsLoaded too, so the count alone does not tell it from a
        // reload; the unchanged mission pointer does.
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(_manager->CurrentMission(), before);
        // Leaves the main chain, so the next case starts with a real load and not with a mere
        // linking.
        _manager->LoadMissionsFor("Island");
    }
}

// Off the islands the running list and mission are kept. A manager that comes with such a level's own
// scene has loaded nothing: the level's own list runs while it has missions to do, else the list of the
// island the player came from (its own while it has missions to do, else the main island's chain).
TEST_F(MissionsManagerTest, OffTheIslandsTheListIsKeptAndAManagerWithNoneTakesUpTheIslandsList) {
    _manager->LoadMissionsForCurrentLevel();
    Mission* running = _manager->CurrentMission();
    ASSERT_NE(running, nullptr);
    // "Cave" has an open mission of its own, yet a manager that already has a list does not look
    // at it.
    _set->SetMissionLevelOverride("Cave");
    _manager->LinkExistedMissionsToTheCurrentLevel();
    EXPECT_EQ(_manager->MissionLevel(), "Island");
    EXPECT_EQ(_manager->CurrentMission(), running);

    storage::testing::Missions(*Save()).SetMissionCompleted("F1");  // F2 is disabled, the third id blank
    struct Case {
        const char* level;
        const char* lastIsland;
        const char* missionLevel;
        const char* shown;
    };
    // One case for each way out of TakeUpRunningList: the level's own list, the list of the last
    // island, and the main chain when that island has nothing open either.
    for (const Case c : {Case{"Cave", "Island", "Cave", "C1"}, Case{"Unlisted", "Island", "Island", "I1"},
                         Case{"Unlisted", "Finished", "Level", "L1"}}) {
        SCOPED_TRACE(std::string(c.level) + " from " + c.lastIsland);
        _set->SetMissionLevelOverride(c.level);
        ser::FindMember(storage::testing::Locations(*Save()), "_lastIslandLocation")->Set(c.lastIsland);
        // A new manager has an empty mission level, which is what sends the link call to
        // TakeUpRunningList.
        auto* fresh = GameObject::Create("CaveMissionsManager")->AddComponent<MissionsManager>();
        fresh->LinkExistedMissionsToTheCurrentLevel();
        EXPECT_EQ(fresh->MissionLevel(), c.missionLevel);
        ASSERT_NE(fresh->CurrentMission(), nullptr);
        EXPECT_EQ(fresh->CurrentMission()->Id(), c.shown);
        Object::Destroy(&fresh->GetGameObject());
        Frames(1);
    }
}

TEST_F(MissionsManagerTest, IdsWithoutTemplateCountAsDoneAndAPurchaseBasedListLeavesProgressAlone) {
    _set->SetMissionLevelOverride("Shop");
    // A value no mission count here would give, so a write by the manager would show: one of one
    // mission done would make it 100.
    storage::testing::Locations(*Save()).SetIslandProgressValue("Island", 7);
    _manager->LoadMissionsForCurrentLevel();
    EXPECT_TRUE(_manager->PurchaseBasedProgress());
    Complete("S1");
    EXPECT_EQ(storage::testing::Locations(*Save()).GetIslandProgressValue("Island"), 7);

    _set->SetMissionLevelOverride("Island");
    std::filesystem::remove(_resources / "Missions" / "Island" / "I1.json");
    // Templates are kept for the whole process, so removing the file alone would not hide one that
    // was loaded before.
    MissionsManager::ClearMissionAssets();
    // A manager remembers for each id whether it has a template, so the question is put to one
    // that has not asked yet.
    auto* fresh = GameObject::Create("OtherManager")->AddComponent<MissionsManager>();
    fresh->LoadMissionsFor("Island");
    EXPECT_EQ(fresh->IncompleteMissionsCount(), 7);
    // I1 has no template and counts as done, though the save does not have it as completed: (8 -
    // 7) * 100 / 8 = 12.
    EXPECT_EQ(storage::testing::Locations(*Save()).GetIslandProgressValue("Island"), 12);
}

TEST_F(MissionsManagerTest, ADynamicIdRunsWhenItsKindHasATemplate) {
    WriteTemplate("Dynamic", "CollectResource",
                  testing::MissionTemplate("CollectResource", "CollectResourceMissionCondition"));
    _set->SetMissionLevelOverride("Dyn");
    _manager->LoadMissionsForCurrentLevel();
    // "Dynamic-Sail-1" is dropped, since the "Dynamic" folder holds no template "Sail".
    EXPECT_EQ(_manager->IncompleteMissions(), std::vector<std::string>{"Dynamic-CollectResource-Wood-3"});
    ASSERT_EQ(Current(), "Dynamic-CollectResource-Wood-3");
    // The target is the last part of the id, the 3 in "Wood-3".
    EXPECT_EQ(_manager->CurrentMission()->Condition()->TargetValue(), 3);
    // Adding exactly the target is enough, and the condition is performed without a frame passing.
    storage::testing::Storage(*Save()).AddResource("PlayerStorage", settings::ResourceType::Wood, 3,
                                                   "collect_drop", true);
    EXPECT_TRUE(_manager->CurrentMission()->Condition()->WasPerformed());
}

TEST_F(MissionsManagerTest, ACompletionReachesEveryoneInOrderAndTheXpComesLast) {
    _manager->LoadMissionsForCurrentLevel();
    Mission* first = _manager->CurrentMission();
    ASSERT_NE(first, nullptr);
    std::vector<std::string> order;
    auto save = Save();
    // Taken before the completion, so the entries below show only the XP gained in this test.
    const int xpBefore = storage::testing::Experience(*save).XP();
    auto c1 = storage::testing::Missions(*save).MissionCompleted.Connect(
        [&](const std::string& id) { order.push_back("save completed " + id); });
    auto c2 = storage::testing::Missions(*save).TutorialCompleted.Connect(
        [&](const std::string& id) { order.push_back("save tutorial " + id); });
    auto c4 = _manager->MissionCompleted.Connect([&](Mission& m) {
        order.push_back("MissionCompleted " + m.Id() + " progress " +
                        std::to_string(storage::testing::Locations(*save).GetIslandProgressValue("Island")));
    });
    auto c5 = _manager->MissionStarted.Connect([&](Mission& m) {
        order.push_back("MissionStarted " + m.Id() + " progress " +
                        std::to_string(storage::testing::Locations(*save).GetIslandProgressValue("Island")) +
                        " xp " + std::to_string(storage::testing::Experience(*save).XP() - xpBefore));
    });
    auto c6 = storage::testing::Experience(*save).XPUpdated.Connect([&](auto...) {
        order.push_back("xp " + std::to_string(storage::testing::Experience(*save).XP() - xpBefore) +
                        " progress " +
                        std::to_string(storage::testing::Locations(*save).GetIslandProgressValue("Island")));
    });
    Complete("I1");
    // Progress still reads 0 in both manager events because it is reckoned after the next mission
    // has started. When the XP arrives it is 1 * 100 / 8 = 12.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "save completed I1",
                         "save tutorial I1",
                         "MissionCompleted I1 progress 0",
                         "MissionStarted I2 progress 0 xp 0",
                         "xp 25 progress 12",
                     }));
    EXPECT_EQ(Current(), "I2");
}

TEST_F(MissionsManagerTest, AFinishedMissionIsDestroyedOnceTheSessionIsIdleOnePerFrame) {
    _manager->LoadMissionsForCurrentLevel();
    auto held = std::make_shared<HeldAction>();
    _session->AddAction(held);
    ASSERT_TRUE(_session->HasGameSessionActions());
    // A Ref does not keep its mission alive; it turns false when the object is destroyed, which is
    // what the checks below watch.
    Ref<Mission> first(_manager->CurrentMission());
    Complete("I1");
    Ref<Mission> second(_manager->CurrentMission());
    Complete("I2");
    EXPECT_EQ(Current(), "I3");
    Frames(10);
    EXPECT_TRUE(first && second);
    // The second completion restarted the clean-up routine, and the first mission stayed in the
    // queue.
    EXPECT_EQ(_manager->MissionsToDestroyCount(), 2u);

    _session->OnLevelLoaded({});  // the held action runs now; the test ends it
    _session->RunLevel();
    // Bounded, so an action that never runs fails the test and does not hang it.
    for (int frame = 0; frame < 10 && !held->executed; ++frame) Frames(1);
    ASSERT_TRUE(held->executed);
    // A running action still counts as a session action, so both missions stay.
    EXPECT_TRUE(first && second);
    held->SetCompleted();
    // -1 means not gone yet; the first frame in which the Ref is empty is kept.
    int firstGone = -1;
    int secondGone = -1;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        if (!first && firstGone < 0) firstGone = frame;
        if (!second && secondGone < 0) secondGone = frame;
    }
    ASSERT_GE(firstGone, 0);
    // The routine waits one frame after each mission, so the two go in neighbouring frames, in the
    // order they were finished.
    EXPECT_EQ(secondGone, firstGone + 1);
    EXPECT_EQ(_manager->MissionsToDestroyCount(), 0u);
    EXPECT_NE(_manager->CurrentMission(), nullptr);
}

TEST_F(MissionsManagerTest, AMissionToLeaveTheIslandSendsTheShipHomeUntilTheTripIsMade) {
    // Replaces the plain I1 that SetUp wrote, and does so before the load, as a template is read
    // once and then kept.
    WriteTemplate("Island", "I1", testing::MissionTemplate("I1", "LeaveIslandMissionCondition"));
    _manager->LoadMissionsForCurrentLevel();
    ASSERT_EQ(Current(), "I1");
    EXPECT_TRUE(_manager->CurrentMissionLeavesIsland());
    // One more trip on this counter is what performs the condition, so Complete is not used here.
    storage::testing::Experience(*Save()).SetTutorialCompleteTripCounter(
        storage::testing::Experience(*Save()).TutorialCompleteTripCounter() + 1);
    Frames(30);
    _session->ClaimTaskCardReward();
    EXPECT_EQ(Current(), "I2");
    EXPECT_FALSE(_manager->CurrentMissionLeavesIsland());
}

class MissionsManagerDebugKeysTest : public MissionsManagerTest {
protected:
    nlohmann::json Settings() const override {
        nlohmann::json settings = MissionsManagerTest::Settings();
        // OnEnable starts the key routine only in a development build, so the flag has to be in
        // the settings before the manager is enabled.
        settings["_isDevelopmentBuild"] = true;
        return settings;
    }
};

TEST_F(MissionsManagerDebugKeysTest, TheMissionKeyWithTheOptionsKeyHeldForceCompletesTheRunningMission) {
    auto* game = GameObject::Create("GameManager")->AddComponent<session::GameManager>();
    game->CreateInputActions();
    _manager->LoadMissionsForCurrentLevel();
    // Gives the waiting routine time to find the input actions and connect the keys.
    Frames(2);
    Mission* first = _manager->CurrentMission();
    ASSERT_NE(first, nullptr);

    InputSystem::PressControl("<Keyboard>/x");
    Frames(2);
    // Without the options key the handler returns before it touches a condition.
    EXPECT_FALSE(first->Condition()->WasPerformed());

    // Held down over the next press, as the handler asks whether the options key is pressed at
    // that moment; it is released again afterwards.
    InputSystem::PressDown("<Keyboard>/alt");
    InputSystem::PressControl("<Keyboard>/x");
    Frames(2);
    InputSystem::Release("<Keyboard>/alt");
    EXPECT_TRUE(first->Condition()->WasPerformed());
    EXPECT_EQ(first->Condition()->CurrentValue(), 1);
}

}  // namespace
}  // namespace wf::missions
