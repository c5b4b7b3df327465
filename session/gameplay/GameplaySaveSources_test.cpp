#include "session/gameplay/IGameplaySources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/core/CharacterHealth.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::session {
namespace {

using settings::UpgradeType;

constexpr const char* kSettings = R"({
    "_upgradeSettings": {"_upgradeEconomyDescriptors": [
        {"_upgradeType": "Axe", "_values": [1, 2, 3]},
        {"_upgradeType": "PlayerBagCapacity", "_values": [10, 20, 30]},
        {"_upgradeType": "PlayerHealth", "_values": [100, 120]}]},
    "_inventorySettings": {"_inventoryItemEconomyDescriptors": [
        {"_id": "ranger_hood", "_type": "Helmet", "_tier": 1, "_minRarity": "Uncommon", "_rarityBoosts": [
            {"_rarity": "Uncommon", "_boost": {"_boostType": "HealthBonus", "_valueToAdd": 10, "_valueToMul": 1}}]}]}
})";

// The running game's sources: the settings asset and the registered save.
class GameplaySaveSourcesTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        Resources::SetRoot(_resources.Path());
        storage::SaveProductMembers::BindUpgradeDescriptors(_save);
        _data = GameObject::Create("Gameplay")->AddComponent<GameplayData>();
    }
    void TearDown() override {
        storage::SaveProductMembers::BindUpgradeDescriptors(nullptr);
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    wf::testing::TempDir _resources;
    GameplayData* _data = nullptr;
};

TEST_F(GameplaySaveSourcesTest, ValuesFollowTheSavesUpgradeLevelsAndPlayerLevel) {
    storage::testing::Products(*_save).AddLevel(UpgradeType::PlayerBagCapacity);
    storage::testing::Products(*_save).AddLevel(UpgradeType::PlayerBagCapacity);
    _data->Initialize();
    EXPECT_EQ(_data->Axe().Value(), 0);  // not bought: level 0 has no value
    EXPECT_EQ(_data->PlayerBag().Value(), 20);
    EXPECT_EQ(_data->Health().Value(), 100);  // never below the first level
    // With no boosts in the save the chances start at nothing and the multipliers at 1.
    EXPECT_EQ(_data->DodgeChance().Value(), 0);
    EXPECT_EQ(_data->Drop().Value(), 1);

    storage::testing::Products(*_save).AddLevel(UpgradeType::Axe);
    EXPECT_EQ(_data->Axe().Value(), 1);
    storage::testing::Products(*_save).AddLevel(UpgradeType::PlayerBagCapacity);
    EXPECT_EQ(_data->PlayerBag().Value(), 30);
}

// Worn equipment counts: a helmet worn before the values are computed, and one taken off and put on
// again while they are live, move the health by its bonus.
TEST_F(GameplaySaveSourcesTest, WornEquipmentBoostsTheValues) {
    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*_save);
    auto hood = std::make_shared<storage::EquipmentItem>("ranger_hood", settings::ItemRarity::Uncommon, 1);
    inventory.GetInventory().push_back(hood);
    inventory.EquipItem(hood);
    _data->Initialize();
    EXPECT_EQ(_data->Health().Value(), 110);
    inventory.UnEquipItem(settings::EquipmentItemType::Helmet);
    EXPECT_EQ(_data->Health().Value(), 100);
    inventory.EquipItem(hood);
    EXPECT_EQ(_data->Health().Value(), 110);
}

// The worn item reaches the hero's health at once, in the middle of play: picked up and worn by the
// collection's handler (before the item is in the list), taken off and put on again. The maximum moves by
// the hood's bonus each time while the health the hero has left stays what it was.
TEST_F(GameplaySaveSourcesTest, AnItemWornDuringPlayMovesTheHerosMaximumHealthAtOnce) {
    _data->Initialize();
    GameObject* object = GameObject::Create("Hero");
    object->SetActive(false);
    auto* health = object->AddComponent<CharacterHealth>();
    auto* hero = object->AddComponent<PlayerCharacter>();
    hero->SetCharacterHealth(health);
    object->SetActive(true);
    ASSERT_FLOAT_EQ(health->InitialValue(), 100);
    ASSERT_FLOAT_EQ(health->Value(), 100);

    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*_save);
    auto wear = inventory.InventoryItemCollected.Connect([&](storage::EquipmentItem&, const std::string&) {
        inventory.EquipItem(inventory.ItemBeingCollected());
    });
    auto hood = std::make_shared<storage::EquipmentItem>("ranger_hood", settings::ItemRarity::Uncommon, 1);
    inventory.CollectItem(hood, "island_find", true);
    EXPECT_FLOAT_EQ(health->InitialValue(), 110);
    EXPECT_FLOAT_EQ(health->Value(), 100);

    health->SetValue(104);  // hurt in a fight
    inventory.UnEquipItem(settings::EquipmentItemType::Helmet);
    EXPECT_FLOAT_EQ(health->InitialValue(), 100);
    EXPECT_FLOAT_EQ(health->Value(), 100);  // never above the maximum
    health->SetValue(70);
    inventory.EquipItem(hood);
    EXPECT_FLOAT_EQ(health->InitialValue(), 110);
    EXPECT_FLOAT_EQ(health->Value(), 70);
}

TEST_F(GameplaySaveSourcesTest, InitializeRecountsThePlayersStorage) {
    std::vector<std::string> placements;
    storage::testing::Storage(*_save).SubscribeResourceUpdatedEvent(
        "PlayerStorage", [&](settings::ResourceType, int, int, const std::string& placement) {
            placements.push_back(placement);
        });
    storage::testing::Storage(*_save).AddResource("PlayerStorage", settings::ResourceType::Wood, 4,
                                                  "collect_drop", false);
    placements.clear();
    _data->Initialize();
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.front(), "recalculate_resources");
}

TEST_F(GameplaySaveSourcesTest, AnotherSaveIsReadByTheNextInitialize) {
    _data->Initialize();
    EXPECT_EQ(_data->PlayerBag().Value(), 0);
    // A cloud save applied: the new save is bound, then the values are initialised again.
    auto other = storage::testing::NewGameSave();
    storage::testing::Products(*other).AddLevel(UpgradeType::PlayerBagCapacity);
    storage::SaveProductMembers::BindUpgradeDescriptors(other);
    _data->Initialize();
    EXPECT_EQ(_data->PlayerBag().Value(), 10);
}

}  // namespace
}  // namespace wf::session
