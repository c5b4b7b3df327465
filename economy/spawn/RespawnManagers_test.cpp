// The respawn managers of the element families.
#include "economy/spawn/RespawnManagers.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/spawn/SpawnPileTestSupport.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/GameObject.h"
#include "scene/registries/Zone.h"

namespace wf::economy {
namespace {

using testing::SpawnPileTest;

TEST_F(SpawnPileTest, TheEventManagerOffersOnlyThePointsOfItsTier) {
    scene::Zone* beach = MakeZone("Beach");
    auto* tierOne = MakeElement<GameEventResourceSpawnPoint>(beach, "One");
    tierOne->SetAvailableResourceTiers({1, 2});
    auto* tierThree = MakeElement<GameEventResourceSpawnPoint>(beach, "Three");
    tierThree->SetAvailableResourceTiers({3});
    auto* manager = GameObject::Create("Events")->AddComponent<GameEventResourceSpawnPointManager>();
    manager->SetResourceTier(2);
    EXPECT_EQ(manager->GetAvailableElements(*beach), std::vector<GameEventResourceSpawnPoint*>{tierOne});
}

}  // namespace
}  // namespace wf::economy
