/*
 * Checks how reward bundles count, write and read their arrays, alone and through a remote
 * configuration, then the rarity pair and the localization keys asset. The bundle tests turn on
 * the difference between an absent array, an empty one and a null in the JSON. Several of them ask
 * for the count before and after a read, because the bundle keeps a computed count.
 */
#include "storage/save/Rewards.h"

#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/LocalizationDynamicKeys.h"

namespace wf::storage {
namespace {

using Strings = std::vector<std::string>;
using Pairs = std::vector<ResourceIntPair>;

TEST(Rewards, CountSumsThePresentArrays) {
    // Two resources, one backpack, no wardrobe items and three chests make 6; the absent
    // equipments add nothing.
    Rewards rewards(Pairs{{ResourceType::Wood, 10}, {ResourceType::Gold, 2}}, std::nullopt,
                    Strings{"bp_small"}, Strings{}, Strings{"chest_a", "chest_b", "chest_c"});
    EXPECT_EQ(rewards.Count(), 6);
    EXPECT_EQ(rewards.CalculateItemsCount(), 6);
    EXPECT_TRUE(rewards.HasResources());
    EXPECT_FALSE(rewards.HasEquipments());
    EXPECT_TRUE(rewards.HasBackpacks());
    EXPECT_FALSE(rewards.HasWardrobeItems());  // present but empty
    EXPECT_TRUE(rewards.WardrobeItems().has_value());
    EXPECT_TRUE(rewards.HasChests());
    EXPECT_FALSE(rewards.Equipments().has_value());

    Rewards none;
    // No key is present, so no array is set and the bundle stays as constructed.
    ser::FromJsonText("{}", none);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.HasResources() || none.HasEquipments() || none.HasBackpacks() ||
                 none.HasWardrobeItems() || none.HasChests());
}

TEST(Rewards, JsonHoldsOnlyThePresentArraysUnderTheirOwnKeys) {
    Rewards resourcesOnly(Pairs{{ResourceType::Stone, 5}}, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt);
    // The resource type is written by name, whereas a rarity is written as its number: Epic
    // appears as 3 in the next bundle.
    EXPECT_EQ(ser::ToJsonText(resourcesOnly), R"({"Resources":[{"Type":"Stone","Value":5}]})");

    // The resources are present but empty, so they are written as [] and not left out; only an
    // absent array loses its key.
    Rewards all(Pairs{}, std::vector<EquipmentReward>{EquipmentReward("sword_01", ItemRarity::Epic, 3, true)},
                Strings{"bp"}, Strings{"hat"}, Strings{"chest"});
    EXPECT_EQ(ser::ToJsonText(all),
              R"({"Resources":[],"Equipments":[{"Id":"sword_01","Rarity":3,"Level":3,"CanBeRolled":true}],)"
              R"("Backpacks":["bp"],"WardrobeItems":["hat"],"Chests":["chest"]})");

    Rewards back;
    ser::FromJsonText(ser::ToJsonText(all), back);
    ASSERT_TRUE(back.Equipments().has_value());
    EXPECT_EQ(*back.Equipments(), *all.Equipments());
    // No resources and one entry in each of the other four arrays.
    EXPECT_EQ(back.Count(), 4);
    // The empty array comes back as present, so the round trip keeps it apart from an absent one.
    EXPECT_TRUE(back.Resources().has_value());

    // the field names are no keys
    Rewards fieldNames;
    ser::FromJsonText(R"({"_resources": [{"Type": 1, "Value": 1}], "_chests": ["c"]})", fieldNames);
    EXPECT_EQ(fieldNames.Count(), 0);
}

TEST(Rewards, NullIsIgnoredAndAReadArrayReplacesTheOldOneWhole) {
    Rewards rewards(Pairs{{ResourceType::Wood, 10}}, std::nullopt, Strings{"bp"}, std::nullopt,
                    Strings{"a", "b"});
    // This call makes the bundle keep 1 + 1 + 2 = 4. Without it the count of 3 after the read
    // would not prove that a replaced array drops the kept value.
    EXPECT_EQ(rewards.Count(), 4);
    ser::FromJsonText(R"({"Resources": null, "Equipments": null, "Backpacks": null, "WardrobeItems": null,
                          "Chests": ["c"]})",
                      rewards);
    ASSERT_TRUE(rewards.Resources().has_value());
    EXPECT_EQ(*rewards.Resources(), std::vector<ResourceIntPair>{ResourceIntPair(ResourceType::Wood, 10)});
    EXPECT_FALSE(rewards.Equipments().has_value());
    EXPECT_FALSE(rewards.WardrobeItems().has_value());
    EXPECT_EQ(*rewards.Backpacks(), Strings{"bp"});
    EXPECT_EQ(*rewards.Chests(), Strings{"c"});
    EXPECT_EQ(rewards.Count(), 3);  // the cached count follows the replaced array

    // elements of a read array start from their defaults
    ser::FromJsonText(R"({"Equipments": [{"Id": "axe_02", "Rarity": "Legendary"}, {"Level": 4}]})", rewards);
    ASSERT_EQ(rewards.Equipments()->size(), 2u);
    EXPECT_EQ((*rewards.Equipments())[0], EquipmentReward("axe_02", ItemRarity::Legendary, 0, false));
    EXPECT_EQ((*rewards.Equipments())[1], EquipmentReward("", ItemRarity::Common, 4, false));
    // One resource, two equipments, one backpack and one chest.
    EXPECT_EQ(rewards.Count(), 5);
}

TEST(Rewards, ABadElementLeavesTheArrayAsItWas) {
    Rewards rewards(std::nullopt, std::nullopt, std::nullopt, std::nullopt, Strings{"a"});
    // The first element is good and the second is not. The new array is handed to the bundle only
    // once it is complete, so "b" must not show up in the chests.
    EXPECT_THROW(ser::FromJsonText(R"({"Chests": ["b", 3]})", rewards), ser::TypeError);
    EXPECT_EQ(*rewards.Chests(), Strings{"a"});
    // A bare string is not taken as an array of one.
    EXPECT_THROW(ser::FromJsonText(R"({"Chests": "b"})", rewards), ser::TypeError);
    EXPECT_EQ(rewards.Count(), 1);
}

TEST(Rewards, RemoteConfigurationMergesTheBundleAndIgnoresNullArrays) {
    struct Offer {
        int price = 5;
        Rewards reward{Pairs{{ResourceType::Wood, 10}}, std::nullopt, Strings{"bp"}, std::nullopt,
                       Strings{"a"}};
        std::vector<Rewards> stages;
        WF_SERIALIZABLE(Offer, WF_MEMBER("_price", price), WF_MEMBER("_reward", reward),
                        WF_MEMBER("_stages", stages))
    } offer;
    const Rewards* reward = &offer.reward;
    LogCapture log;
    app::RemoteConfigUtils::ApplyRemoteConfig(
        offer, R"({"_reward": {"Resources": null, "Chests": ["b", "c"], "Backpacks": null},
                   "_stages": [{"Chests": null, "WardrobeItems": ["hat"]}], "_price": 7})");
    // Null arrays must pass without an error in the log.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_EQ(offer.price, 7);
    EXPECT_EQ(&offer.reward, reward);
    EXPECT_EQ(*offer.reward.Resources(), Pairs{ResourceIntPair(ResourceType::Wood, 10)});
    EXPECT_EQ(*offer.reward.Backpacks(), Strings{"bp"});
    EXPECT_EQ(*offer.reward.Chests(), (Strings{"b", "c"}));
    // One resource, one backpack and the two chests that replaced the single old one.
    EXPECT_EQ(offer.reward.Count(), 4);
    ASSERT_EQ(offer.stages.size(), 1u);
    // This stage did not exist before the read, so the ignored null leaves its chests absent
    // instead of keeping earlier ones.
    EXPECT_FALSE(offer.stages[0].Chests().has_value());
    EXPECT_EQ(offer.stages[0].Count(), 1);
}

TEST(RarityIntPair, StoredUnderItsFieldNamesAndReadAsAWholeValue) {
    struct Holder {
        std::vector<RarityIntPair> caps{{ItemRarity::Rare, 10}};
        RarityIntPair single{ItemRarity::Epic, 30};
        WF_SERIALIZABLE(Holder, WF_FIELD(caps), WF_FIELD(single))
    } holder;
    // Unlike the bundle's arrays, the pair uses its field names as keys, and its rarities are
    // written as numbers: Rare is 2, Epic is 3.
    EXPECT_EQ(ser::ToJsonText(holder),
              R"({"caps":[{"_type":2,"_value":10}],"single":{"_type":3,"_value":30}})");
    ser::FromJsonText(
        R"({"caps": [{"_type": "Legendary", "_value": 40}, {"_value": 5}], "single": {"_value": 7}})",
        holder);
    EXPECT_EQ(holder.caps,
              (std::vector<RarityIntPair>{{ItemRarity::Legendary, 40}, {ItemRarity::Common, 5}}));
    // The JSON names no type, and the result is Common, not the Epic held before: the pair is
    // replaced as a whole, not merged field by field.
    EXPECT_EQ(holder.single, RarityIntPair(ItemRarity::Common, 7));
}

TEST(LocalizationDynamicKeys, TheAssetIsReadOnFirstUse) {
    // The resource root is shared by the whole process, so the old one is kept here and put back
    // at the end.
    const auto previousRoot = Resources::Root();
    wf::testing::TempDir root;
    Resources::SetRoot(root.Path());
    LocalizationDynamicKeys::ResetForTests();
    EXPECT_EQ(LocalizationDynamicKeys::Instance(), nullptr);  // no asset

    wf::testing::WriteFile(
        root / "LocalizationDynamicKeys.json",
        R"({"moveToContainerKey": "move_to_container_key", "moveToInventroyKey": "move_inv_key",
                               "equipKey": "equip_key", "unEquipKey": "unequip_key", "okKey": "ok_key",
                               "newKey": "new_key", "infoKey": "info_key", "sellItemsKey": "sell_items_key",
                               "blackMarketKey": "black_market_key"})");
    // No reset stands between the failed lookup and this one, so a missing asset must not be
    // remembered: the lookup has to try again and find the file just written.
    const LocalizationDynamicKeys* keys = LocalizationDynamicKeys::Instance();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->MoveToContainerKey(), "move_to_container_key");
    EXPECT_EQ(keys->MoveToInventroyKey(), "move_inv_key");
    EXPECT_EQ(keys->EquipKey(), "equip_key");
    EXPECT_EQ(keys->UnEquipKey(), "unequip_key");
    EXPECT_EQ(keys->OkKey(), "ok_key");
    EXPECT_EQ(keys->NewKey(), "new_key");
    EXPECT_EQ(keys->InfoKey(), "info_key");
    EXPECT_EQ(keys->SellItemsKey(), "sell_items_key");
    EXPECT_EQ(keys->BlackMarketKey(), "black_market_key");

    // Drops the keys loaded from the temporary folder, so that a later test does not get them.
    LocalizationDynamicKeys::ResetForTests();
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace wf::storage
