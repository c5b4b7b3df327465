// The workers counter follows the settlement's workers of "Level" while enabled, three per worker, and
// redraws on the next enable what it missed while disabled.
#include "progression/tradeport/WorkersCounter.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::progression {
namespace {

using settings::AIResourceCollectorType;

// Builds one counter per test on top of the item screens' fixture and its save.
class WorkersCounterTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        // Deferred components keep static state, so it is reset before and after each test to stop
        // one test's pending events from reaching the next.
        scene::DeferredComponent::ResetForTests();
    }
    void TearDown() override {
        // The counter goes before the base TearDown, while the fixture it was built on is still
        // up.
        if (_object) Object::DestroyImmediate(_object);
        scene::DeferredComponent::ResetForTests();
        ItemOpsTest::TearDown();
    }
    storage::SettlementWorkerContainer& Workers() {
        return storage::SaveGroup<storage::SaveTradePortMembers>()->GetSettlementWorkerContainer("Level");
    }
    WorkersCounter* Counter(bool autoUpdate) {
        _object = GameObject::Create("counter");
        Text* text = _object->AddComponent<Text>();
        auto* counter = _object->AddComponent<WorkersCounter>();
        counter->SetParts(text, autoUpdate);
        // The component re-enables so that its enable step runs with its label set.
        _object->SetActive(false);
        _object->SetActive(true);
        // The enable step is deferred, and this runs it now so that the label is filled when the
        // helper returns.
        scene::DeferredComponent::InvokeDeferredEvents();
        return counter;
    }
    GameObject* _object = nullptr;
};

TEST_F(WorkersCounterTest, FiveWorkersShowFifteenAndAddedOnesFollowWhileEnabled) {
    // Five workers at three each give 15, and the sixth brings 18 through the subscription alone.
    for (int i = 0; i < 5; ++i) Workers().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    WorkersCounter* counter = Counter(true);
    EXPECT_EQ(counter->ShownText(), "15");
    Workers().AddSettlementWorker(AIResourceCollectorType::StoneCollector);
    EXPECT_EQ(counter->ShownText(), "18");

    _object->SetActive(false);
    // The seventh worker is added while nothing listens, so the label keeps 18 until the enable
    // reads the record again: 7 times 3 is 21.
    Workers().AddSettlementWorker(AIResourceCollectorType::StoneCollector);
    EXPECT_EQ(counter->ShownText(), "18") << "a disabled counter does not follow";
    _object->SetActive(true);
    EXPECT_EQ(counter->ShownText(), "21") << "the next enable redraws it";
}

TEST_F(WorkersCounterTest, WithoutAutoUpdateTheCountOfTheEnableStays) {
    WorkersCounter* counter = Counter(false);
    // The enable draws even without auto-update, and an empty record shows 0, not a blank label.
    EXPECT_EQ(counter->ShownText(), "0");
    Workers().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    EXPECT_EQ(counter->ShownText(), "0");
}

}  // namespace
}  // namespace wf::progression
