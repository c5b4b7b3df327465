/*
 * Checks the target points, readiness and instance lists that workers rely on when they pick a
 * well or a storage. The tests build real scene objects, from the well's JSON or by hand, and read
 * the answers straight from the components, so no worker AI takes part. The fixture wires the
 * economy hooks after the base set-up and before each test body.
 */
#include "creatures/ai/AIBaseStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/ai/AIResourceMine.h"
#include "creatures/ai/AIStorage.h"
#include "economy/EconomyWiring.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"

namespace wf::creatures {
namespace {

using enum settings::ResourceType;

// A well with two places to stand and its saved storage.
constexpr const char* kWell = R"({
  "name": "Well",
  "root": {
    "name": "Well",
    "components": [
      {"type": "EntityId", "id": "entity", "fields": {"_id": "Well-1"}},
      {"type": "ResourceStorage", "id": "storage", "fields": {"_enityId": {"$ref": "entity"}}},
      {"type": "AIResourceMine",
       "fields": {"_resourceStorage": {"$ref": "storage"}, "_targetPoints": [{"$ref": "a"}, {"$ref": "b"}]}}
    ],
    "children": [
      {"name": "A", "id": "a", "position": [1, 0, 0]},
      {"name": "B", "id": "b", "position": [0, 0, 2]}
    ]
  }
})";

class AIBaseStorageTest : public economy::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        economy::WireEconomyHooks();
    }
};

TEST_F(AIBaseStorageTest, VisitorsGetTheTargetPointsInTurn) {
    GameObject* well = Instantiate(Template::Parse(kWell, "Well"));
    ASSERT_NE(well, nullptr);
    auto* mine = well->GetComponent<AIResourceMine>();
    ASSERT_NE(mine, nullptr);
    const Transform& visitor = GameObject::Create("Worker")->GetTransform();

    std::vector<Vector3> points;
    // Three requests for two points: the third comes back to A, which shows the turn wrapping
    // round. The answer depends on the calls made before it, not on the visitor alone.
    for (int i = 0; i < 3; ++i) points.push_back(mine->GetTargetPoint(visitor));
    EXPECT_EQ(points, (std::vector<Vector3>{{1, 0, 0}, {0, 0, 2}, {1, 0, 0}}));
}

TEST_F(AIBaseStorageTest, StoragesAreReadyByTheirSavedAmountsAndListedWhileEnabled) {
    GameObject* well = Instantiate(Template::Parse(kWell, "Well"));
    auto* mine = well->GetComponent<AIResourceMine>();
    economy::ResourceStorage* water = mine->Storage();
    ASSERT_NE(water, nullptr);

    economy::ResourceStorage* depot = MakeStorage("Depot-1");
    auto* storage = depot->GetGameObject().AddComponent<AIStorage>();
    storage->SetStorage(depot);
    depot->GetGameObject().SetActive(true);
    // Three wood will fill the depot exactly, so one AddResource turns its readiness from true to
    // false.
    depot->SetResourceLimit(3);

    // Ready means opposite things here: the empty well has nothing to give and refuses, while the
    // empty depot has room and accepts.
    EXPECT_FALSE(mine->IsReady(Water, nullptr));
    EXPECT_FALSE(mine->ContainsResources());
    EXPECT_TRUE(storage->IsReady(Wood, nullptr));
    water->AddResource(Water, 2, std::nullopt, true);
    depot->AddResource(Wood, 3);
    EXPECT_TRUE(mine->IsReady(Water, nullptr));
    EXPECT_FALSE(mine->IsReady(Wood, nullptr));
    EXPECT_TRUE(mine->ContainsResources());
    EXPECT_FALSE(storage->IsReady(Wood, nullptr)) << "full";

    EXPECT_EQ(AIStorage::GetInstances(), std::vector<AIStorage*>{storage});
    // The two classes keep separate lists, so switching off the depot empties one and leaves the
    // well in the other.
    depot->GetGameObject().SetActive(false);
    EXPECT_TRUE(AIStorage::GetInstances().empty());
    EXPECT_EQ(AIResourceMine::GetInstances(), std::vector<AIResourceMine*>{mine});
}

TEST_F(AIBaseStorageTest, AStorageWithoutTargetPointsLogsAndAnswersItsOwnPlace) {
    GameObject* go = GameObject::Create("Bare");
    go->GetTransform().SetPosition({4, 0, 4});
    auto* storage = go->AddComponent<AIStorage>();
    // Capturing starts before the call, as the error is logged while the target point is being
    // worked out.
    LogCapture log;
    EXPECT_EQ(storage->GetTargetPoint(go->GetTransform()), Vector3(4, 0, 4));
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"AI storage \"Bare\" has no target points."});
    EXPECT_FALSE(storage->IsReady(Wood, nullptr));
}

}  // namespace
}  // namespace wf::creatures
