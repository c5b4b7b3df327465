/*
 * Checks when a paid receiver leaves an offer chest and how the chance decides it. The pure
 * comparison is tested on its own with fixed draws. The fixture then runs the whole path: the
 * receiver's Full event starts the spawner's delay, and the chest request lands in a recorder that
 * takes the role of the level's offer items.
 */
#include "economy/receivers/ProductUnlockSpawnChest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/pickups/IWorldOfferItems.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::economy {
namespace {

// Checks the kind, upgrade type and placement of each request and keeps its position, so a test
// can count the chests and see where they appeared.
class RecordingChests final : public Component, public IWorldOfferItems {
public:
    bool CanCreateOffer(const ResourceCollector&, settings::OfferResourceType, bool) override {
        return false;
    }
    bool CreateOffer(settings::OfferResourceType kind, settings::UpgradeType upgradeType, Vector3 position,
                     const std::string& placement) override {
        EXPECT_EQ(kind, settings::OfferResourceType::Chest);
        EXPECT_EQ(upgradeType, settings::UpgradeType::None);
        EXPECT_EQ(placement, ProductUnlockSpawnChest::kPlacement);
        positions.push_back(position);
        return true;
    }
    std::vector<Vector3> positions;
};

// The comparison is inclusive: at 3 percent the limit is 0.03, so 0.03 spawns and 0.031 does not,
// and a draw of exactly 0 passes even at 0 percent.
TEST(ProductUnlockSpawnChestTest, TheDrawSpawnsAtOrBelowTheChance) {
    const struct {
        float draw;
        int chance;
        bool spawns;
    } cases[] = {
        {0.03f, 3, true}, {0.031f, 3, false}, {0.0f, 0, true}, {0.0001f, 0, false}, {1.0f, 100, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ProductUnlockSpawnChest::Spawns(c.draw, c.chance), c.spawns)
            << c.draw << " at " << c.chance;
}

class ProductUnlockSpawnChestFixture : public wf::testing::EngineTest {};

// A second after the receiver is full a chest appears at the component's object, at 100 % always and at
// 0 % (in practice) never.
TEST_F(ProductUnlockSpawnChestFixture, APaidReceiverLeavesAChestASecondLaterByTheChance) {
    auto* chests = GameObject::Create("OfferItems")->AddComponent<RecordingChests>();
    for (int chance : {100, 0}) {
        SCOPED_TRACE(chance);
        // The recorder serves both rounds, so the first round's chest must not count in the
        // second.
        chests->positions.clear();
        auto* receiver = GameObject::Create("Site")->AddComponent<LimitedResourceReceiver>();
        GameObject* spot = GameObject::Create("ChestSpot");
        spot->GetTransform().SetPosition({4, 0, 2});
        auto* spawner = spot->AddComponent<ProductUnlockSpawnChest>();
        // Receiver and chance are set after the component has been added, because its Awake binds
        // its own receiver field and may load the chance from the settings.
        spawner->SetReceiver(receiver);
        spawner->SetChance(chance);
        receiver->Full.Invoke();
        // At sixty frames a second, 54 frames are 0.9 s and the 12 further ones reach 1.1 s, one
        // check on each side of the delay.
        Frames(54);
        EXPECT_TRUE(chests->positions.empty()) << "before the second";
        Frames(12);
        if (chance == 100) {
            ASSERT_EQ(chests->positions.size(), 1u);
            EXPECT_EQ(chests->positions[0], Vector3(4, 0, 2));
        } else {
            EXPECT_TRUE(chests->positions.empty());
        }
    }
}

}  // namespace
}  // namespace wf::economy
