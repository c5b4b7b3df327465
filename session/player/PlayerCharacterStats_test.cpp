#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "scene/resources/ResourceCollector.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::session {
namespace {

using settings::UpgradeType;

// Records what the hero pushes into its collector.
class RecordingCollector : public scene::ResourceCollector {
public:
    bool IsValidTarget(scene::IBaseResource&) override { return false; }
    void OnBeginInteraction(scene::IBaseResource&) override {}
    void OnEndInteraction(scene::IBaseResource&) override {}
    void SetInterval(float value) override { interval = value; }
    void SetResourceLimit(int value) override { limits.push_back(value); }
    float interval = -1;
    std::vector<int> limits;
};

class PlayerCharacterStatsTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        PlayerCharacter::SetToolPickupDrop([this](UpgradeType type, Vector3 position) {
            dropped.push_back({type, position});
        });
        GameObject* object = GameObject::Create("GameplayData");
        object->SetActive(false);
        gameplay = object->AddComponent<GameplayData>();
        gameplay->SetSources(std::make_shared<PlainGameplaySources>());
        object->SetActive(true);

        heroObject = GameObject::Create("Hero");
        heroObject->SetActive(false);
        collector = heroObject->AddComponent<RecordingCollector>();
        health = heroObject->AddComponent<CharacterHealth>();
        hero = heroObject->AddComponent<PlayerCharacter>();
        hero->SetResourceCollector(collector);
        hero->SetCharacterHealth(health);
        heroObject->SetActive(true);
    }

    void TearDown() override {
        PlayerCharacter::SetToolPickupDrop(nullptr);
        RegisteredSaveTest::TearDown();
    }

    std::vector<std::pair<UpgradeType, Vector3>> dropped;
    GameplayData* gameplay = nullptr;
    GameObject* heroObject = nullptr;
    RecordingCollector* collector = nullptr;
    CharacterHealth* health = nullptr;
    PlayerCharacter* hero = nullptr;
};

TEST_F(PlayerCharacterStatsTest, ToolValuesBecomeWholeCollectorPowers) {
    struct Case {
        GameplayData::BaseValueContainer& (*container)(GameplayData&);
        UpgradeType type;
        float value;
        int power;
    };
    const Case cases[] = {
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.Axe(); }, UpgradeType::Axe, 2.7f,
         2},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.Pickaxe(); },
         UpgradeType::Pickaxe, 1.0f, 1},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.Shovel(); }, UpgradeType::Shovel,
         0.0f, 0},
        // The seed tool always works: any value below 2 gives 1.
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.SeedTool(); },
         UpgradeType::SeedTool, 0.0f, 1},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.SeedTool(); },
         UpgradeType::SeedTool, 1.9f, 1},
        {[](GameplayData& g) -> GameplayData::BaseValueContainer& { return g.SeedTool(); },
         UpgradeType::SeedTool, 3.9f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        c.container(*gameplay).SetValue(c.value);
        EXPECT_EQ(collector->GetPower(c.type), c.power);
    }

    // Disabled, the hero no longer follows the values.
    heroObject->SetActive(false);
    gameplay->Axe().SetValue(5);
    EXPECT_EQ(collector->GetPower(UpgradeType::Axe), 2);
    heroObject->SetActive(true);  // and catches up at once when enabled again
    EXPECT_EQ(collector->GetPower(UpgradeType::Axe), 5);
}

TEST_F(PlayerCharacterStatsTest, BagCapacityIsTheSavedBonusPlusTheBagValueTruncated) {
    SaveOf<storage::SaveBackpackMembers>().SetPlayerBackpackEarnSpace(4);
    ASSERT_EQ(SaveOf<storage::SaveBackpackMembers>().CalculateFullBackpackBonus(), 4);
    gameplay->PlayerBag().SetValue(12.9f);
    EXPECT_EQ(collector->limits.back(), 16);

    SaveOf<storage::SaveBackpackMembers>().SetPlayerBackpackEarnSpace(6);
    SaveOf<storage::SaveStoreMembers>().ExtendedBagCapacityChanged.Invoke();
    EXPECT_EQ(collector->limits.back(), 18);

    hero->UpdatePlayerBagValue();
    EXPECT_EQ(collector->limits.back(), 18);
}

TEST_F(PlayerCharacterStatsTest, AHealthUpgradeDuringPlayKeepsTheCurrentHealthAndReEnablingRefills) {
    gameplay->Health().SetValue(100);
    EXPECT_FLOAT_EQ(health->InitialValue(), 100);
    health->SetValue(60);  // hurt
    gameplay->Health().SetValue(140);
    EXPECT_FLOAT_EQ(health->InitialValue(), 140);
    EXPECT_FLOAT_EQ(health->Value(), 60);

    gameplay->DodgeChance().SetValue(0.25f);
    EXPECT_FLOAT_EQ(health->DodgeChance, 0.25f);

    heroObject->SetActive(false);
    heroObject->SetActive(true);
    EXPECT_FLOAT_EQ(health->Value(), 140);  // a new life at full health
}

TEST_F(PlayerCharacterStatsTest, ANewlyUnlockedToolDropsItsPickupAtTheHero) {
    hero->GetTransform().SetPosition({3, 0, -2});
    for (UpgradeType type : {UpgradeType::Pickaxe, UpgradeType::SeedTool, UpgradeType::NewAxe,
                             UpgradeType::Axe,  // the level lays the first axe itself
                             UpgradeType::PlayerBagCapacity})
        SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Invoke(type);
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0].first, UpgradeType::Pickaxe);
    EXPECT_EQ(dropped[1].first, UpgradeType::SeedTool);
    EXPECT_EQ(dropped[2].first, UpgradeType::NewAxe);
    EXPECT_EQ(dropped[0].second, Vector3(3, 0, -2));

    heroObject->SetActive(false);  // no longer listening
    SaveOf<storage::SaveProductMembers>().UpgradeUnlocked.Invoke(UpgradeType::Shovel);
    EXPECT_EQ(dropped.size(), 3u);
}

}  // namespace
}  // namespace wf::session
