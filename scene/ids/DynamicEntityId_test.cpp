/*
 * Checks how dynamic entities take, hold and release indices, seen both through their id texts and
 * through the controller's sets of indices in use. The fixture creates one controller, which
 * DynamicEntityId::SetId finds through Instance() to generate and register. Tests build an entity
 * with MakeEntity, which leaves it without a dynamic id, or with Spawn, which generates one at
 * once. A text passed to SetId plays the part of an id restored from a save. The sets outlive the
 * individual calls, so the order of SetId and ResetId decides which index comes next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "scene/ids/DynamicEntityId.h"
#include "scene/ids/DynamicEntityIdsController.h"

namespace wf::scene {
namespace {

class DynamicEntityIdTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must exist before an entity asks for a generated id: SetId("") without a controller logs
        // an error and leaves the entity invalid.
        controller = GameObject::Create("Ids")->AddComponent<DynamicEntityIdsController>();
    }

    // SetBaseId stores the designer id alone: no index is reserved and IdChanged is not raised, so
    // the entity is still invalid.
    static DynamicEntityId* MakeEntity(const std::string& baseId) {
        auto* entity = GameObject::Create("Entity")->AddComponent<DynamicEntityId>();
        entity->SetBaseId(baseId);
        return entity;
    }
    // A new entity of the base with a generated id.
    static DynamicEntityId* Spawn(const std::string& baseId) {
        DynamicEntityId* entity = MakeEntity(baseId);
        entity->SetId("");
        return entity;
    }
    // Returns a copy, and an empty set for a key that is absent, which is how the controller
    // represents a key with nothing in use.
    std::set<int> InUse(const std::string& key) const {
        auto found = controller->DynamicEntityIds().find(key);
        return found == controller->DynamicEntityIds().end() ? std::set<int>{} : found->second;
    }

    DynamicEntityIdsController* controller = nullptr;
};

TEST_F(DynamicEntityIdTest, GeneratedIdsTakeTheSmallestFreeIndexUnderTheirKey) {
    struct Case {
        const char* base;
        std::vector<const char*> restored;  // ids already held by other objects
        const char* expected;
    };
    const Case cases[] = {
        {"", {}, "GeneratedId_0"},
        {"", {"GeneratedId_0"}, "GeneratedId_1"},
        {"Worker", {"Worker_0", "Worker_1", "Worker_3"}, "Worker_2"},
        {"Worker", {"Worker_1"}, "Worker_0"},
        {"Worker", {"Worker_0", "Worker_1", "Worker_2"}, "Worker_3"},
        // Indices of other keys do not count.
        {"Worker", {"Miner_0", "GeneratedId_0"}, "Worker_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<DynamicEntityId*> others;
        for (const char* id : c.restored) {
            std::string restored = id;
            // The base is the text before the '_', so the index is registered under the key the
            // text names: "Miner_0" goes under Miner and leaves Worker's 0 free.
            others.push_back(MakeEntity(restored.substr(0, restored.find('_'))));
            others.back()->SetId(restored);
        }
        DynamicEntityId* entity = Spawn(c.base);
        EXPECT_EQ(entity->Id(), c.expected);
        EXPECT_TRUE(entity->IsValid());
        EXPECT_EQ(entity->Key() + "_" + std::to_string(entity->Index()), c.expected);
        // The controller is shared by all cases, so everything taken here is released before the
        // next one. The final check also shows that emptied keys leave the map.
        entity->ResetId();
        for (DynamicEntityId* other : others) other->ResetId();
        EXPECT_TRUE(controller->DynamicEntityIds().empty());
    }
}

TEST_F(DynamicEntityIdTest, AnEntityIsInvalidUntilItsIdIsSet) {
    DynamicEntityId* worker = MakeEntity("Worker");
    EXPECT_FALSE(worker->IsValid());
    EXPECT_EQ(worker->Id(), "Worker");
    EXPECT_EQ(worker->BaseID(), "Worker");
    EXPECT_FALSE(MakeEntity("")->IsValid());
    EXPECT_EQ(MakeEntity("")->Id(), "");
    EXPECT_EQ(MakeEntity("")->Key(), "GeneratedId");
}

// The first event reports an empty previous text, not "Worker": SetId passes the old dynamic id,
// while Id() would have fallen back to the designer id.
TEST_F(DynamicEntityIdTest, SetIdRaisesIdChangedFromThePreviousDynamicId) {
    DynamicEntityId* worker = MakeEntity("Worker");
    std::vector<std::tuple<EntityId*, std::string, std::string>> raised;
    worker->IdChanged.Subscribe([&](EntityId& e, const std::string& previous, const std::string& id) {
        raised.emplace_back(&e, previous, id);
    });
    worker->SetId("");
    worker->SetId("Worker_5");
    worker->ResetId();  // silent

    using Raised = std::tuple<EntityId*, std::string, std::string>;
    const std::vector<Raised> expected{{worker, "", "Worker_0"}, {worker, "Worker_0", "Worker_5"}};
    EXPECT_EQ(raised, expected);
    // Setting a new id does not free the old index: only ResetId does.
    EXPECT_EQ(InUse("Worker"), (std::set<int>{0}));
}

TEST_F(DynamicEntityIdTest, ResetFreesTheIndexButKeepsTheText) {
    DynamicEntityId* first = Spawn("Worker");
    ASSERT_EQ(first->Id(), "Worker_0");
    first->ResetId();
    EXPECT_EQ(controller->DynamicEntityIds().count("Worker"), 0u);
    EXPECT_EQ(first->Id(), "Worker_0");
    EXPECT_EQ(first->Index(), 0);
    EXPECT_TRUE(first->IsValid());
    // Index 0 is free again, so the new entity gets the same text that the first one still shows.
    EXPECT_EQ(Spawn("Worker")->Id(), "Worker_0");

    // A second reset must not free the index handed out again since (two live objects would share one
    // save key); neither does the reset of an entity whose key has nothing.
    first->ResetId();
    MakeEntity("Nobody")->ResetId();
    EXPECT_EQ(InUse("Worker"), (std::set<int>{0}));
}

TEST_F(DynamicEntityIdTest, RestoredIdsAreKeptAsStoredAndReserveTheirIndex) {
    DynamicEntityId* restored = MakeEntity("Worker");
    restored->SetId("Worker_7");
    EXPECT_EQ(restored->Index(), 7);
    EXPECT_EQ(InUse("Worker"), (std::set<int>{7}));

    // With 7 reserved, eight spawns fill 0 to 6 and then step over 7, so the last one is Worker_8.
    std::vector<std::string> generated;
    for (int i = 0; i < 8; ++i) generated.push_back(Spawn("Worker")->Id());
    const std::vector<std::string> expected{"Worker_0", "Worker_1", "Worker_2", "Worker_3",
                                            "Worker_4", "Worker_5", "Worker_6", "Worker_8"};
    EXPECT_EQ(generated, expected);

    // A restored text of another base is stored unchanged; its index counts under this entity's key.
    DynamicEntityId* renamed = MakeEntity("Miner");
    renamed->SetId("Digger_4");
    EXPECT_EQ(renamed->Id(), "Digger_4");
    EXPECT_EQ(InUse("Miner"), (std::set<int>{4}));
    EXPECT_EQ(InUse("Digger"), (std::set<int>{}));
    EXPECT_EQ(Spawn("Miner")->Id(), "Miner_0");
}

// Copies (pooled objects are made from a live original) must not take over the original's save key.
TEST_F(DynamicEntityIdTest, ACopyStartsWithoutAnId) {
    DynamicEntityId* original = Spawn("Worker");
    GameObject* copy = Instantiate(original->gameObject());
    auto* id = copy->GetComponent<DynamicEntityId>();
    ASSERT_NE(id, nullptr);
    // The designer id is a described field and the dynamic text is not, so the copy falls back to
    // "Worker". The original still holds index 0, which is why the copy then generates 1.
    EXPECT_FALSE(id->IsValid());
    EXPECT_EQ(id->Id(), "Worker");
    id->SetId("");
    EXPECT_EQ(id->Id(), "Worker_1");
}

// The controller keeps a set, not a count of holders: registering 0 twice stores it once, and the
// first reset removes it together with the key.
TEST_F(DynamicEntityIdTest, TwoEntitiesRestoredWithOneIdShareItsIndex) {
    DynamicEntityId* a = MakeEntity("Worker");
    DynamicEntityId* b = MakeEntity("Worker");
    a->SetId("Worker_0");
    b->SetId("Worker_0");
    EXPECT_EQ(InUse("Worker"), (std::set<int>{0}));
    a->ResetId();
    EXPECT_EQ(controller->DynamicEntityIds().count("Worker"), 0u);
    EXPECT_EQ(Spawn("Worker")->Id(), "Worker_0");
}

// The segment between the first and second '_' must be a whole int: "Worker_3_extra" gives 3,
// while "Big_Worker_1" gives none because its segment is "Worker". 99999999999 is a number but
// lies outside the range of int.
TEST_F(DynamicEntityIdTest, IndexIsTheSecondUnderscoreSegment) {
    struct Case {
        const char* id;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"Worker_12", 12},           {"Worker_3_extra", 3},          {"GeneratedId_0", 0},
        {"Worker_-2", -2},           {"Worker", std::nullopt},       {"Worker_", std::nullopt},
        {"Worker_x1", std::nullopt}, {"Big_Worker_1", std::nullopt}, {"Worker_99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DynamicEntityIdsController::TryGetIndex(c.id), c.index);
    }
    LogCapture log;
    DynamicEntityId* worker = MakeEntity("Worker");
    worker->SetId("Worker_12");
    EXPECT_EQ(controller->GetEntityIdIndex(*worker), 12);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    // This entity has no dynamic id, so its Id() is the bare "Worker"; with no '_' in it the
    // lookup logs one error and gives -1.
    EXPECT_EQ(controller->GetEntityIdIndex(*MakeEntity("Worker")), -1);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

// A text without an index still becomes the id and raises the event, since saved state may be
// stored under it. It holds no index, so the reset at the end returns early and leaves the spawned
// entity's 0 in place.
TEST_F(DynamicEntityIdTest, MalformedRestoredIdIsKeptWithoutReservingAnIndex) {
    LogCapture log;
    DynamicEntityId* odd = MakeEntity("Worker");
    int raised = 0;
    odd->IdChanged.Subscribe([&](EntityId&, const std::string&, const std::string&) { ++raised; });
    odd->SetId("Worker_abc");
    EXPECT_EQ(odd->Id(), "Worker_abc");
    EXPECT_TRUE(odd->IsValid());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(controller->DynamicEntityIds().empty());
    EXPECT_TRUE(log.Contains("Worker_abc"));
    EXPECT_EQ(Spawn("Worker")->Id(), "Worker_0");
    odd->ResetId();
    EXPECT_EQ(InUse("Worker"), (std::set<int>{0}));
}

TEST_F(DynamicEntityIdTest, WithoutAControllerNoIdIsGeneratedButStoredIdsAreKept) {
    // Destroyed immediately, so that Instance() is already null when the entities below call
    // SetId.
    Object::DestroyImmediate(controller->gameObject());
    ASSERT_EQ(DynamicEntityIdsController::Instance(), nullptr);
    LogCapture log;

    DynamicEntityId* fresh = MakeEntity("Worker");
    int raised = 0;
    fresh->IdChanged.Subscribe([&](EntityId&, const std::string&, const std::string&) { ++raised; });
    fresh->SetId("");
    EXPECT_FALSE(fresh->IsValid());
    // SetId returns before it stores or raises anything, so listeners do not see a failed
    // generation.
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(log.Contains("no DynamicEntityIdsController"));

    DynamicEntityId* restored = MakeEntity("Worker");
    restored->SetId("Worker_3");
    EXPECT_EQ(restored->Id(), "Worker_3");
    // The index is parsed from the text even without a controller, but it is not registered, so
    // the ResetId below has nothing to release.
    EXPECT_EQ(restored->Index(), 3);
    restored->ResetId();
    EXPECT_EQ(restored->Id(), "Worker_3");
}

}  // namespace
}  // namespace wf::scene
