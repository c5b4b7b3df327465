// The big trees and enemy sets the respawn managers place in their zones.
#include "economy/spawn/SpawnPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/spawn/RespawnTestSupport.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/scene/GameObject.h"
#include "scene/ids/StaticEntityId.h"
#include "scene/registries/Zone.h"
#include "settings/MissionTypes.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy {
namespace {

using testing::RespawnTest;

TEST_F(RespawnTest, AFelledBigTreeClearsItsZoneAtOnceAndHidesASecondLater) {
    scene::Zone* forest = MakeZone("Forest");
    GameObject* treeObject = GameObject::Create("Oak", &forest->GetTransform());
    GameObject* emitterObject = GameObject::Create("OakEmitter", &treeObject->GetTransform());
    auto* emitter = emitterObject->AddComponent<ResourceEmitter>();
    auto* entityId = treeObject->AddComponent<scene::StaticEntityId>();
    entityId->SetStaticId("Oak");
    auto* tree = treeObject->AddComponent<BigTree>();
    tree->SetEntityId(entityId);
    tree->SetEmitter(emitter);
    treeObject->SetActive(false);
    treeObject->SetActive(true);
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::BigTree)];
    record.SetActiveElement(forest->Id(), tree->Id());

    auto* collector = GameObject::Create("Hero")->AddComponent<ResourceCollector>();
    emitter->Collected(*emitter, *collector);
    EXPECT_EQ(record.GetActiveElement(forest->Id()), "");
    EXPECT_TRUE(record.HasClearedElement(forest->Id()));
    Seconds(0.8f);
    EXPECT_TRUE(tree->Active());
    Seconds(0.3f);
    EXPECT_FALSE(tree->Active());
}

TEST_F(RespawnTest, ASurfaceEnemySetSpawnsItsGroupThenClearsItsZone) {
    struct Case {
        int count;
        float clearedAfter;
    } cases[] = {{3, 0.75f}, {0, 0.0f}};
    for (const Case& c : cases) {
        scene::Zone* camp = MakeZone("Camp" + std::to_string(c.count));
        auto* set = MakeElement<SurfaceEnemySet>(camp, "Raiders" + std::to_string(c.count));
        set->SetEnemies({settings::AIEnemyType::SkeletonSwordsman}, c.count);
        storage::IslandZoneUpdateContainer& record =
            records->records[static_cast<int>(ZoneRespawnFamily::SurfaceEnemy)];
        record.SetActiveElement(camp->Id(), set->Id());
        set->SetActive(true);
        set->SetActive(true);  // unchanged: no second group
        EXPECT_EQ(set->RequestedEnemies(), std::min(c.count, 1));
        if (c.count > 0) {
            Seconds(0.3f);
            EXPECT_EQ(set->RequestedEnemies(), 2);
            EXPECT_NE(record.GetActiveElement(camp->Id()), "");
        }
        Seconds(c.clearedAfter);
        EXPECT_EQ(set->RequestedEnemies(), c.count);
        EXPECT_EQ(record.GetActiveElement(camp->Id()), "") << c.count << " enemies";
    }
}

}  // namespace
}  // namespace wf::economy
