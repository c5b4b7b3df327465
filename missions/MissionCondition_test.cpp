/*
 * These tests drive conditions through Initialize, progress writes and DeInitialize, and check the
 * events raised, the value kept in the save and the value on the task card. CountingCondition
 * isolates the base class, while the action, collecting and purchase conditions are tested with
 * save events or island receivers. Most set the save up before Initialize, because that call reads
 * the cached progress. A Recorder attached before or after Initialize decides whether the events
 * of that load are part of the check.
 */
#include "missions/MissionCondition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsTestSupport.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/testing/IslandTestSupport.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {
namespace {

using settings::ResourceType;

// A condition that only counts its own life cycle.
class CountingCondition : public MissionCondition {
public:
    int initializeCalls = 0;
    int deInitializeCalls = 0;

protected:
    // The hooks write no progress, so a change of value comes either from the cache or from the
    // test itself.
    void OnInitialize() override { ++initializeCalls; }
    void OnDeInitialize() override { ++deInitializeCalls; }
};

class MissionConditionTest : public testing::MissionsTest {
protected:
    template <class T>
    T* Add() {
        // A fresh object for each condition keeps several of them in one test from sharing a
        // transform.
        return GameObject::Create("Condition")->AddComponent<T>();
    }
    // Records the condition's Progressed values and Performed raises.
    struct Recorder {
        std::vector<int> progressed;
        int performed = 0;
        // The handlers capture this recorder and are not unsubscribed, so it must neither move nor
        // be gone while the condition can still raise events.
        explicit Recorder(MissionCondition& condition) {
            condition.Progressed.Subscribe([this](int value) { progressed.push_back(value); });
            condition.Performed.Subscribe([this] { ++performed; });
        }
    };
};

TEST_F(MissionConditionTest, TheSetterRaisesRisesAndPerformsOnceWhileTheCacheAndCardFollowEveryWrite) {
    struct Step {
        int value;
        std::vector<int> progressed;  // all Progressed values so far
        int performed;                // Performed raises so far
    };
    struct Case {
        const char* name;
        int start;
        int target;
        std::vector<Step> steps;
    };
    // In the third case the target is 2: writing 2 performs, falling to 1 raises nothing, and
    // rising to 4 raises Progressed(4) but leaves the count of Performed at 1. An equal write, 3
    // over 3, raises nothing yet must still reach the save and the card.
    const std::vector<Case> cases = {
        {"rise past the target, then on", 2, 5, {{10, {10}, 1}, {12, {10, 12}, 1}}},
        {"equal value", 3, 5, {{3, {}, 0}}},
        {"fall and rise after performing", 0, 2, {{2, {2}, 1}, {1, {2}, 1}, {4, {2, 4}, 1}}},
        {"rise below the target", 1, 5, {{4, {4}, 0}, {5, {4, 5}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* condition = Add<CountingCondition>();
        const std::string id = std::string("mission ") + c.name;
        SaveOf<storage::SaveMissionMembers>().SetMissionStateValue(id, c.start);
        condition->SetTargetValue(c.target);
        // Each start lies below its target, so the load performs nothing. The recorder is attached
        // later and does not see the Progressed raised by the load.
        condition->Initialize(id, nullptr, true, true);
        ASSERT_EQ(condition->CurrentValue(), c.start);
        TaskCard::EnsureFor(*_session);
        _session->InitializeTaskCard({});
        // The steps read through this optional, so a missing card has to stop the test here.
        ASSERT_TRUE(_session->TaskCard().has_value());
        Recorder recorder(*condition);
        for (const Step& step : c.steps) {
            // In the equal-value case the save already holds 3; without the reset the check would
            // pass even if nothing were written.
            SaveOf<storage::SaveMissionMembers>().SetMissionStateValue(id, -1);  // so the write shows
            condition->SetCurrentValue(step.value);
            EXPECT_EQ(recorder.progressed, step.progressed);
            EXPECT_EQ(recorder.performed, step.performed);
            EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetMissionStateValue(id), step.value);
            EXPECT_EQ(_session->TaskCard()->CurrentValue, step.value);
        }
    }
}

TEST_F(MissionConditionTest, AConditionMakesItsLinksBubbleTheTasksSoTheBoughtBuildingDoesNotSpeakIt) {
    GameObject* object = GameObject::Create("Level_1_mission_2");
    auto* link = object->AddComponent<IslandMissionLink>();
    auto* handler = object->AddComponent<session::MessageHandler>();
    link->SetMessageHandler(handler);
    // Checked first, so that the true value below can only come from Initialize.
    ASSERT_FALSE(handler->IsTaskOwner());
    Add<CountingCondition>()->Initialize("M1", link, false, true);
    EXPECT_TRUE(handler->IsTaskOwner());
}

TEST_F(MissionConditionTest, ACachedValueMeetingTheTargetPerformsDuringInitialize) {
    auto* condition = Add<CountingCondition>();
    SaveOf<storage::SaveMissionMembers>().SetMissionStateValue("M1", 1);
    // Attached before Initialize, because the events raised by the load are what is checked. The
    // cached 1 is above the initial 0 and meets the default target of 1, so both events come once.
    Recorder recorder(*condition);
    condition->Initialize("M1", nullptr, true, true);
    EXPECT_TRUE(condition->WasPerformed());
    EXPECT_EQ(recorder.performed, 1);
    EXPECT_EQ(recorder.progressed, std::vector<int>{1});
    // Performing during the load does not cut Initialize short: the kind's hook still runs.
    EXPECT_EQ(condition->initializeCalls, 1);

    // Without the cache the save is neither read nor written.
    auto* uncached = Add<CountingCondition>();
    // The save holds 1 under the same id, which would perform this condition if it were read. It
    // stays at 0 instead, and the write of 0 below must leave that 1 in place.
    uncached->Initialize("M1", nullptr, false, true);
    EXPECT_FALSE(uncached->WasPerformed());
    uncached->SetCurrentValue(0);
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetMissionStateValue("M1"), 1);
}

// A side quest's condition restores and keeps its progress as the save's quest state, never as a mission
// state of its id.
TEST_F(MissionConditionTest, AQuestConditionCachesItsProgressAsTheSavesQuestState) {
    auto& quests = SaveOf<storage::SaveQuestMembers>();
    auto& missions = SaveOf<storage::SaveMissionMembers>();
    // 2 is below the target of 5, so restoring it does not perform the condition.
    quests.SetQuestState(2);
    auto* condition = Add<CountingCondition>();
    condition->SetIsQuestCondition(true);
    condition->SetTargetValue(5);
    condition->Initialize("Q_Wood", nullptr, true, true);
    EXPECT_EQ(condition->CurrentValue(), 2);
    condition->SetCurrentValue(4);
    EXPECT_EQ(quests.QuestState(), 4);
    EXPECT_FALSE(missions.IsMissionStarted("Q_Wood"));
}

TEST_F(MissionConditionTest, ALoweredTargetWaitsForTheNextWriteAndLifeCycleCallsPairUp) {
    auto* condition = Add<CountingCondition>();
    condition->SetTargetValue(10);
    condition->Initialize("M1", nullptr, false, true);
    // Written before the recorder exists, so this rise from 0 to 6 is not in its list.
    condition->SetCurrentValue(6);
    Recorder recorder(*condition);
    // Setting the target only stores it. The value 6 already exceeds 5, but the comparison is made
    // in SetCurrentValue, so nothing is performed yet.
    condition->SetTargetValue(5);
    EXPECT_EQ(recorder.performed, 0);
    // Writing 6 over 6 is no rise, so Progressed stays silent, yet the comparison with the new
    // target performs the condition.
    condition->SetCurrentValue(6);
    EXPECT_EQ(recorder.performed, 1);
    EXPECT_TRUE(recorder.progressed.empty());

    condition->DeInitialize();
    // The first call cleared the initialized flag, so this one does not reach the hook.
    condition->DeInitialize();
    EXPECT_EQ(condition->deInitializeCalls, 1);
    EXPECT_EQ(condition->CurrentValue(), 6);
    EXPECT_TRUE(condition->WasPerformed());
    // Initializing again runs the hook a second time. The value 6 and the performed flag survived
    // DeInitialize, which is why Performed is not raised anew.
    condition->Initialize("M1", nullptr, false, true);
    EXPECT_EQ(condition->initializeCalls, 2);
    EXPECT_EQ(recorder.performed, 1);  // never again

    // Force-completing a performed condition raises nothing more.
    condition->ForceComplete();
    EXPECT_EQ(recorder.performed, 1);
    // ForceComplete writes the target itself, so the value drops from 6 to 5.
    EXPECT_EQ(condition->CurrentValue(), 5);
}

TEST_F(MissionConditionTest, AnActionConditionIsPerformedByAnEarlierOrALaterActionOnly) {
    // Completed before the condition exists, so its event cannot be heard; the condition must find
    // the action in the save when it initializes.
    SaveOf<storage::SaveMissionMembers>().CompleteMissionAction("EnterToHub");
    auto* earlier = Add<ActionMissionCondition>();
    earlier->SetActionId("EnterToHub");
    earlier->Initialize("A1", nullptr, true, true);
    EXPECT_TRUE(earlier->WasPerformed());

    auto* later = Add<ActionMissionCondition>();
    later->SetActionId("TalkToKeeper");
    later->Initialize("A2", nullptr, true, true);
    EXPECT_FALSE(later->WasPerformed());
    // This completion also reaches the subscribed handler, which has to compare the id and ignore
    // it.
    SaveOf<storage::SaveMissionMembers>().CompleteMissionAction("SomethingElse");
    EXPECT_FALSE(later->WasPerformed());
    SaveOf<storage::SaveMissionMembers>().CompleteMissionAction("TalkToKeeper");
    EXPECT_TRUE(later->WasPerformed());

    // De-initialized, it hears nothing.
    auto* stopped = Add<ActionMissionCondition>();
    stopped->SetActionId("Late");
    stopped->Initialize("A3", nullptr, true, true);
    stopped->DeInitialize();
    SaveOf<storage::SaveMissionMembers>().CompleteMissionAction("Late");
    EXPECT_FALSE(stopped->WasPerformed());
}

TEST_F(MissionConditionTest, CollectingCountsBagGainsOfItsTypeOnly) {
    const std::string bag = "PlayerStorage";
    // Wood already in the bag before either condition starts; it tells counting from zero apart
    // from counting what is there.
    SaveOf<storage::SaveStorageMembers>().AddResource(bag, ResourceType::Wood, 4, "collect_drop", true);
    struct Case {
        bool ignorePrevious;
        int afterInitialize;
    };
    // Both passes begin with 4 wood in the bag, because each one leaves the amount as it found it:
    // 4 + 3 + 2 - 6 + 1 = 4.
    for (const Case c : {Case{true, 0}, Case{false, 4}}) {
        SCOPED_TRACE(c.ignorePrevious);
        auto* condition = Add<CollectResourceMissionCondition>();
        condition->SetResourceType(ResourceType::Wood);
        condition->SetTargetValue(10);
        // Each case has its own id, since the progress is cached: under a shared id the second
        // condition would first load the 3 left by the first.
        condition->Initialize(c.ignorePrevious ? "W1" : "W2", nullptr, true, c.ignorePrevious);
        EXPECT_EQ(condition->CurrentValue(), c.afterInitialize);
        SaveOf<storage::SaveStorageMembers>().AddResource(bag, ResourceType::Wood, 3, "collect_drop", true);
        SaveOf<storage::SaveStorageMembers>().AddResource(bag, ResourceType::Stone, 5, "collect_drop", true);
        SaveOf<storage::SaveStorageMembers>().AddResource(bag, ResourceType::Wood, 2, "container_move", true);
        SaveOf<storage::SaveStorageMembers>().RemoveResource(bag, ResourceType::Wood, 6, "receiver");
        // Only the 3 dropped wood count. The stone is of another type, the 2 wood were moved from
        // a container, and removing 6 does not lower the progress.
        EXPECT_EQ(condition->CurrentValue(), c.afterInitialize + 3);
        condition->DeInitialize();
        // Wood gained after DeInitialize must leave the value alone.
        SaveOf<storage::SaveStorageMembers>().AddResource(bag, ResourceType::Wood, 1, "collect_drop", true);
        EXPECT_EQ(condition->CurrentValue(), c.afterInitialize + 3);
    }
}

// The camera of a buy-any-product mission goes to the available product nearest the condition (the
// preferred ids first, active ones among them first); a default target that is a product still to buy
// keeps the camera; full products are never shown, and nothing is shown once performed.
TEST_F(MissionConditionTest, ABuyAnyProductMissionShowsTheNearestAvailableProductPreferredIdsFirst) {
    auto* set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
    // Adds a receiver to the island's set, by default active and not yet full. The ids share the
    // prefix Cell_, which the conditions below use as their product id.
    auto receiver = [set](const std::string& id, Vector3 at, bool full = false, bool active = true) {
        island_testing::TestReceiver* made = island_testing::MakeReceiver(id, "", {}, active);
        made->GetTransform().SetPosition(at);
        made->full = full;
        set->MutableReceivers().emplace_back(made);
        return made;
    };
    // The receivers lie on the x axis at 1, 3, 9, 8 and 20 from the origin. This one is nearest
    // but full, so it must not be chosen.
    auto* nearFull = receiver("Cell_Near", {1, 0, 0}, true);
    auto* middle = receiver("Cell_Middle", {3, 0, 0});
    auto* far = receiver("Cell_Far", {9, 0, 0});
    auto* farHidden = receiver("Cell_FarHidden", {8, 0, 0}, false, false);
    auto* farthest = receiver("Cell_Farthest", {20, 0, 0});
    Transform* fallback = &GameObject::Create("Fallback")->GetTransform();

    // Without preferences the nearest product that is not full wins, at 3. Among the preferred
    // ones the active Cell_Far at 9 beats the inactive one at 8, which is taken only when it is
    // the sole choice. If the preferred ids are full or absent, the search returns to all products
    // and finds the one at 3 again.
    const struct {
        std::vector<std::string> preferred;
        Transform* expected;
    } cases[] = {
        {{}, &middle->GetTransform()},
        {{"Cell_Far", "Cell_Farthest", "Cell_FarHidden"}, &far->GetTransform()},
        {{"Cell_FarHidden"}, &farHidden->GetTransform()},
        {{"Cell_Near", "Cell_Gone"}, &middle->GetTransform()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred.size());
        auto* condition = Add<AnyPurchaseMissionCondition>();
        condition->SetProductId("Cell_");
        condition->SetPreferedProductIds(c.preferred);
        // The fallback object is no receiver, so it does not hold the camera and the search
        // decides.
        EXPECT_EQ(condition->GetCameraFocus(fallback), c.expected);
        EXPECT_EQ(condition->GetCameraFocus(&farthest->GetTransform()), &farthest->GetTransform())
            << "a default target still to buy keeps the camera";
        EXPECT_EQ(condition->GetCameraFocus(&nearFull->GetTransform()), c.expected)
            << "a bought default target does not";
    }

    auto* nothing = Add<AnyPurchaseMissionCondition>();
    // No receiver matches this id, so the default target comes back unchanged.
    nothing->SetProductId("House_");
    EXPECT_EQ(nothing->GetCameraFocus(fallback), fallback);
    auto* performed = Add<AnyPurchaseMissionCondition>();
    performed->SetProductId("Cell_");
    // Sets the flag directly, without any progress; the result is then null even though matching
    // products are available and a default was given.
    performed->SetWasPerformed(true);
    EXPECT_EQ(performed->GetCameraFocus(fallback), nullptr);
}

}  // namespace
}  // namespace wf::missions
