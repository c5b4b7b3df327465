#include "settings/FreePaidOfferSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "settings/RewardChestsSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::settings {
namespace {

TEST(FreePaidOfferSettings, DefaultsCardsAndLookupsByExactId) {
    FreePaidOfferSettingsData section;
    EXPECT_TRUE(section.IsEnabled());
    EXPECT_FLOAT_EQ(section.OfferCooldownMinutes(), 30.0f);
    EXPECT_EQ(section.FindOfferSettings("free_paid_offer"), nullptr);

    ser::FromJsonText(R"({"_offerCooldownMinutes": 45.5, "_offers": [
        {"_missionLock": "m_2", "_offerProducts": {"_cardsContent": [
            {"_paymentKey": "", "_rewards": [{"Resources": [{"Type": "Wood", "Value": 50}]}]},
            {"_paymentKey": "fpoffer1", "_rewards": [{"Equipments": [{"Id": "sword_1", "Rarity": 2, "Level": 3}]},
                                                     {"Chests": ["wooden"]}]}]}},
        {"_offerId": "spring", "_durationMinutes": 60, "_maxCardsVisible": 2, "_missionExpiration": "m_9"},
        {"_offerId": "spring", "_durationMinutes": 90}]})",
                      section);
    EXPECT_FLOAT_EQ(section.OfferCooldownMinutes(), 45.5f);
    const FreePaidOfferEntry* first = section.FindOfferSettings("free_paid_offer");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MissionLock(), "m_2");
    EXPECT_EQ(first->DurationMinutes(), 2880);
    EXPECT_EQ(first->MaxCardsVisible(), 3);
    EXPECT_EQ(first->TitleKey(), "free_paid_header_key");
    EXPECT_EQ(first->CardsColorStyle(), "Default");
    EXPECT_FLOAT_EQ(first->CardSize().x, 850);
    EXPECT_FLOAT_EQ(first->Spacing().y, 12);
    EXPECT_FLOAT_EQ(first->AutoOpenCooldownMinutes(), 5);
    EXPECT_EQ(section.TimeLeftOfferKey(), "free_paid_time_format_key");
    ASSERT_EQ(first->Cards().size(), 2u);
    EXPECT_EQ(first->Cards()[1].PaymentKey(), "fpoffer1");
    ASSERT_EQ(first->Cards()[1].Rewards().size(), 2u);
    EXPECT_EQ((*first->Cards()[1].Rewards()[0].Equipments())[0].Level(), 3);
    EXPECT_TRUE(first->Cards()[1].Rewards()[1].HasChests());
    EXPECT_EQ((*first->Cards()[0].Rewards()[0].Resources())[0].Value(), 50);

    const FreePaidOfferEntry* spring = section.FindOfferSettings("spring");
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->DurationMinutes(), 60);  // the first entry of the id
    EXPECT_EQ(spring->MissionExpiration(), "m_9");
    EXPECT_TRUE(spring->Cards().empty());
    EXPECT_EQ(section.FindOfferSettings("Spring"), nullptr);

    // The remote configuration switches the chain off and replaces the offers whole.
    app::RemoteConfigUtils::ApplyRemoteConfig(section, R"({"_isEnabled": false, "_offers": []})");
    EXPECT_FALSE(section.IsEnabled());
    EXPECT_EQ(section.FindOfferSettings("spring"), nullptr);
}

// A product that names what it grants.
class NamedProduct final : public storage::IRewardProduct {
public:
    explicit NamedProduct(std::string name, bool equipment = false)
        : name(std::move(name)), equipment(equipment) {}
    bool IsEquipment() const override { return equipment; }
    void Give(const std::string&) override {}
    std::string name;
    bool equipment;
};

class NamingFactory final : public IRewardProductFactory {
public:
    std::shared_ptr<storage::IRewardProduct> BackpackProduct(const BackpackDescriptor& descriptor) override {
        return std::make_shared<NamedProduct>("backpack " + descriptor.Id());
    }
    std::shared_ptr<storage::IRewardProduct> EquipmentProduct(const storage::EquipmentItem& item) override {
        return std::make_shared<NamedProduct>(
            "equipment " + item.ID() + " " + ser::NameOrNumber(item.Rarity()) + " " +
                std::to_string(item.StoredLevel()) + (item.IsNew() ? " new" : ""),
            true);
    }
    std::shared_ptr<storage::IRewardProduct> ResourceProduct(const std::string* icon, ResourceType type,
                                                             int amount) override {
        return std::make_shared<NamedProduct>("resource " + ser::NameOrNumber(type) + " " +
                                              std::to_string(amount) + " " + (icon ? *icon : "no icon"));
    }
    std::shared_ptr<storage::IRewardProduct> ChestProduct(const RewardChest& chest,
                                                          const std::optional<AtlasSprite>& icon) override {
        return std::make_shared<NamedProduct>("chest " + chest.ID() +
                                              (icon ? " " + icon->atlas : " no icon"));
    }
    std::shared_ptr<storage::IRewardProduct> OutfitProduct(const std::string& itemId) override {
        return std::make_shared<NamedProduct>("outfit " + itemId);
    }
};

class CardRewardsTest : public testing::GameSettingsTest {
protected:
    void SetUp() override {
        GameSettingsTest::SetUp();
        LoadBuiltin();
    }
    static std::vector<std::string> Names(
        const std::vector<std::shared_ptr<storage::IRewardProduct>>& products) {
        std::vector<std::string> names;
        for (const auto& product : products) names.push_back(static_cast<const NamedProduct&>(*product).name);
        return names;
    }
};

// The sample world knows the backpack "backpack_leather", the chests "wooden_chest" and "royal_chest" and
// the wood icon and the outfit "tunic_red". Products come in the order backpacks, equipment, resources,
// chests, outfits; ids that name nothing are skipped.
TEST_F(CardRewardsTest, ARewardTurnsIntoTheProductsOfWhatTheCataloguesKnow) {
    storage::Rewards rewards;
    ser::FromJsonText(R"({"Chests": ["no_chest", "royal_chest"], "WardrobeItems": ["hat", "tunic_red"],
        "Resources": [{"Type": "Wood", "Value": 50}, {"Type": "FossilArmor1", "Value": 2}],
        "Equipments": [{"Id": "sword_1", "Rarity": "Rare", "Level": 3}],
        "Backpacks": ["no_backpack", "backpack_leather"]})",
                      rewards);
    NamingFactory factory;
    LogCapture capture;
    EXPECT_EQ(Names(FreePaidCardData::GetRewardProduct(rewards, factory)),
              (std::vector<std::string>{"backpack backpack_leather", "equipment sword_1 Rare 3 new",
                                        "resource Wood 50 Sprites/Resources/wood",
                                        "resource FossilArmor1 2 no icon", "chest royal_chest no icon",
                                        "outfit tunic_red"}));

    EXPECT_TRUE(FreePaidCardData::GetRewardProduct(storage::Rewards(), factory).empty());
}

// The graphic styles are designer-only: the asset's section object gives them, the JSON members do not.
TEST(FreePaidOfferSettings, CardStylesByNameFromTheDesignerData) {
    const nlohmann::json designer = nlohmann::json::parse(R"({"_cardsStyles": {"_offerGraphicsStyle": [
        {"_styleName": "Default", "_arrowIcon": "ui/arrow", "_topColor": {"r": 1, "g": 2, "b": 3, "a": 4},
         "_rewardItemsSpacing": 6.5,
         "_cardsColorPresets": [{"_presetName": "free", "_top": {"r": 9, "g": 9, "b": 9, "a": 9},
                                 "_triangleBackgroundOverride": "ui/triangles"}]},
        {"_styleName": "Winter", "_widgetIcon": "ui/snow"},
        {"_styleName": "Default", "_arrowIcon": "ui/second"}]}})");
    FreePaidOfferSettingsData section;
    EXPECT_EQ(section.CardsStyles(), nullptr);
    EXPECT_EQ(section.CardsColors("Default"), nullptr) << "no styles";
    ser::FromJsonText(designer.dump(), section);
    EXPECT_EQ(section.CardsStyles(), nullptr) << "not a JSON member";

    section.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    ASSERT_NE(section.CardsStyles(), nullptr);
    EXPECT_EQ(section.CardsStyles()->GraphicsStylePresets().size(), 3u);
    const FreePaidOfferGraphicsStyle* style = section.CardsColors("Default");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->ArrowIcon(), "ui/arrow") << "the first of the name";
    EXPECT_EQ(style->TopHeaderColor(), (SettingsColor32{1, 2, 3, 4}));
    EXPECT_EQ(style->MidHeaderColor(), SettingsColor32());
    EXPECT_FLOAT_EQ(style->RewardItemSpacing(), 6.5f);
    ASSERT_EQ(style->CardsColorPresets().size(), 1u);
    EXPECT_EQ(style->CardsColorPresets()[0].PresetName(), "free");
    EXPECT_EQ(style->CardsColorPresets()[0].Top(), (SettingsColor32{9, 9, 9, 9}));
    EXPECT_EQ(style->CardsColorPresets()[0].TriangleBackgroundOverride(), "ui/triangles");
    EXPECT_EQ(section.CardsColors("Winter")->WidgetIcon(), "ui/snow");
    EXPECT_FLOAT_EQ(section.CardsColors("Winter")->RewardItemSpacing(), 38.0f) << "the designers' default";
    EXPECT_EQ(section.CardsColors("default"), nullptr) << "names compare exactly";

    RewardChestsSettings chests;
    EXPECT_EQ(chests.GetChestIcon("wooden_chest"), std::nullopt) << "no atlas";
    chests.ReadDesignerFields(
        ser::JsonReader(nlohmann::json::parse(R"({"_iconsAtlas": "atlas/chests"})"), nullptr));
    EXPECT_EQ(chests.GetChestIcon("wooden_chest"), (AtlasSprite{"atlas/chests", "wooden_chest"}));
}

}  // namespace
}  // namespace wf::settings
