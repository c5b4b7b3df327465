/*
 * Checks the pass sections by parsing small JSON texts into the settings types and comparing what
 * their lookups return for present, repeated, missing and out-of-range keys. Ordinary members
 * arrive through FromJsonText, while screen colours arrive through ReadDesignerFields, and the two
 * are joined only at lookup, by a season's colour or scheme. The plain tests build their own
 * objects and share nothing. The fixture at the end instead writes a settings file to a temporary
 * folder and goes through the GameSettings singleton, so it resets that global state before and
 * after each test.
 */
#include "settings/PassSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/GameSettings.h"
#include "settings/RewardChestsSettings.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/SaveServicesTestSupport.h"

namespace wf::settings {
namespace {

TEST(PassSettings, SeasonsByIdAndTheirNumbers) {
    BattlePassSettings battle;
    // "spring" is listed twice on purpose: only the first has entries, so a lookup that took the
    // later one would show up below as number 3 and zero days.
    ser::FromJsonText(R"({"_battlePasses": [{"_passID": "spring", "_entries": [{}, {}, {}]},
                                            {"_passID": "summer"}, {"_passID": "spring"}],
                          "_dayUnlockPrices": [{"_type": 0, "_count": 5}, {"_type": 0, "_count": 9}]})",
                      battle);
    // The number is the list index plus one, which leaves 0 free to mean "no such season":
    // "summer" at index 1 gives 2.
    EXPECT_EQ(battle.GetBattlePassNumber("spring"), 1);
    EXPECT_EQ(battle.GetBattlePassNumber("summer"), 2);
    EXPECT_EQ(battle.GetBattlePassNumber("winter"), 0);
    ASSERT_NE(battle.GetBattlePass("spring"), nullptr);
    // Days counts the entries whatever they hold, so three empty objects are three days.
    EXPECT_EQ(battle.GetBattlePass("spring")->Days(), 3);
    EXPECT_EQ(battle.GetBattlePass("winter"), nullptr);

    struct Case {
        int index;
        int count;
    };
    // With two prices the valid indexes are 0 and 1: -3 is raised to 0 and costs 5, 7 is lowered
    // to 1 and costs 9.
    for (const Case& c : {Case{-3, 5}, Case{0, 5}, Case{1, 9}, Case{7, 9}})
        EXPECT_EQ(battle.GetDayUnlockPrice(c.index)->Count(), c.count) << "index " << c.index;
    // An empty list has nothing to clamp to, so callers must be ready for null here.
    EXPECT_EQ(BattlePassSettings().GetDayUnlockPrice(0), nullptr);

    FarmPassSettings farm;
    // Banned missions are given by enum number. The two numbers must remain those of BuyAdCart and
    // TravelToIsland, so renumbering MissionType breaks this data.
    ser::FromJsonText(R"({"_farmPasses": [{"_passID": "harvest"}, {"_passID": "lumber"}],
                          "_bannedMissions": [13, 19]})",
                      farm);
    EXPECT_EQ(farm.GetFarmPassNumber("lumber"), 2);
    // "spring" is a battle pass season; each section searches only its own list.
    EXPECT_EQ(farm.GetFarmPassNumber("spring"), 0);
    EXPECT_FALSE(farm.IsMissionAllowed(PassMission::MissionType::BuyAdCart));
    EXPECT_FALSE(farm.IsMissionAllowed(PassMission::MissionType::TravelToIsland));
    EXPECT_TRUE(farm.IsMissionAllowed(PassMission::MissionType::DigHole));
    // Keys left out of the JSON keep the member initializers: multiplier 2 here, 3 base missions
    // and 25 pass points below.
    EXPECT_FLOAT_EQ(farm.UpgradePriceMultiplier(), 2);
    EXPECT_EQ(farm.GetFarmPass("harvest")->TotalBaseMissions(), 3);
    EXPECT_EQ(farm.GetFarmPass("harvest")->PassPoints(), 25);
}

// With two cells, index 5 becomes 1 and -1 becomes 0. By the same clamping, asking for cell 1 of
// an entry with a single cell returns the free one, not null.
TEST(PassSettings, CellsAreClampedIntoTheEntry) {
    PremiumPassEntry entry;
    EXPECT_EQ(entry.GetCell(0), nullptr);
    ser::FromJsonText(R"({"_cells": [{"_inventoryItem": "free"}, {"_chestID": "premium"}]})", entry);
    EXPECT_EQ(entry.GetCell(5)->ChestID(), "premium");
    EXPECT_EQ(entry.GetCell(-1)->InventoryItem(), "free");

    // The five strings share one type, so a swapped pair still compiles; their order is inventory
    // item, wardrobe item, backpack, chest, building skin.
    const PremiumPassEntryCell cell = PremiumPassEntryCell::Create(ResourceSet(ResourceType::Wood, 3), "axe",
                                                                   "hat", "bag", "chest", "skin");
    EXPECT_EQ(cell.Resource().Count(), 3);
    EXPECT_EQ(cell.BuildingSkin(), "skin");
}

// The quality works as two bits: 1 allows the free draw, 2 the premium one, 3 both. With 0 neither
// draw may take the mission, which is what disabled means.
TEST(PassSettings, MissionQualityDecidesWhichKindMayDrawIt) {
    struct Case {
        int quality;
        bool free;
        bool premium;
        bool disabled;
    };
    for (const Case& c : {Case{0, false, false, true}, Case{1, true, false, false},
                          Case{2, false, true, false}, Case{3, true, true, false}}) {
        PassMission mission;
        ser::FromJsonText(R"({"_quality": )" + std::to_string(c.quality) + "}", mission);
        EXPECT_EQ(mission.IsValidType(false), c.free) << c.quality;
        EXPECT_EQ(mission.IsValidType(true), c.premium) << c.quality;
        EXPECT_EQ(mission.IsDisabled(), c.disabled) << c.quality;
    }
    // A mission without the key can be drawn by both kinds, so disabling one takes an explicit 0.
    EXPECT_TRUE(PassMission().CanBeBasic() && PassMission().CanBePremium()) << "both by default";
}

TEST(PassName, AFarmPassNameAddsItsSecondNameOnlyWhenItHasOne) {
    storage::testing::RecordingSaveServices texts;
    texts.texts = {{"pass_harvest", "Harvest"}, {"pass_second", "Season"}};

    // No second key is set, so the name must end without a trailing space.
    FarmPassSet single;
    ser::FromJsonText(R"({"_passNameKey": "pass_harvest"})", single);
    EXPECT_EQ(single.GetPassName(texts), "Harvest");
    FarmPassSet both;
    ser::FromJsonText(R"({"_passNameKey": "pass_harvest", "_passSecondNameKey": "pass_second"})", both);
    EXPECT_EQ(both.GetPassName(texts), "Harvest Season");
    BattlePassSet battle;
    ser::FromJsonText(R"({"_passNameKey": "pass_second"})", battle);
    EXPECT_EQ(battle.GetPassName(texts), "Season");
}

// The screens' colours are designer-only: the asset's section object gives them, by colour or scheme and
// through a season's own, while the same keys in the JSON members (and so in the remote configuration)
// are not read.
TEST(PassSettings, ScreenDataByColourSchemeAndSeason) {
    // One text feeds both sections, and each takes its own list from it. Colours and schemes are
    // given by enum name here, not by number.
    const char* seasons = R"({"_battlePasses": [{"_passID": "spring", "_passColorType": "Jade"},
                                                {"_passID": "autumn", "_passColorType": "Blue"}],
                              "_farmPasses": [{"_passID": "lumber", "_colorScheme": "Lumber"},
                                              {"_passID": "mine", "_colorScheme": "Mining"}]})";
    // The second Jade record, all 99s, exposes a lookup that does not stop at the first match.
    // Blue has no record, so "autumn" is a known season without colours.
    const nlohmann::json designer = nlohmann::json::parse(R"({"_passScreenData": [
        {"_passColorType": "Purple", "_headBackColor": {"r": 1, "g": 2, "b": 3, "a": 4}},
        {"_passColorType": "Jade", "_headBackColor": {"r": 10, "g": 20, "b": 30, "a": 40},
         "_bottomBackColor": {"r": 5, "g": 6, "b": 7, "a": 8}},
        {"_passColorType": "Jade", "_headBackColor": {"r": 99, "g": 99, "b": 99, "a": 99}}]})");
    const nlohmann::json farmDesigner = nlohmann::json::parse(R"({"_passScreenData": [
        {"_colorScheme": "Lumber", "_resourceIcon": "icons/logs", "_captureColor": {"r": 1, "g": 1, "b": 1, "a": 1},
         "_missionViewProgressBackColor": {"r": 9, "g": 8, "b": 7, "a": 6}}]})");
    BattlePassSettings battle;
    FarmPassSettings farm;
    ser::FromJsonText(seasons, battle);
    ser::FromJsonText(seasons, farm);
    battle.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    farm.ReadDesignerFields(ser::JsonReader(farmDesigner, nullptr));

    const PassScreenData* jade = battle.GetPassScreenData(PassColor::Jade);
    ASSERT_NE(jade, nullptr);
    EXPECT_EQ(jade->HeadBackColor(), (SettingsColor32{10, 20, 30, 40})) << "the first entry of the colour";
    EXPECT_EQ(jade->BottomBackColor(), (SettingsColor32{5, 6, 7, 8}));
    EXPECT_EQ(jade->ButtonBackColor1(), SettingsColor32()) << "unset colours keep the default";
    // Addresses are compared, not colours: the lookup by season must hand out the very record that
    // the lookup by colour does.
    EXPECT_EQ(battle.GetPassScreenData("spring"), jade);
    EXPECT_EQ(battle.GetPassScreenData("autumn"), nullptr) << "no entry for Blue";
    EXPECT_EQ(battle.GetPassScreenData("winter"), nullptr) << "no such season";
    EXPECT_EQ(battle.GetPassScreenData(PassColor::Purple)->HeadBackColor(), (SettingsColor32{1, 2, 3, 4}));

    const FarmPassScreenData* lumber = farm.GetPassScreenData(FarmPassColorScheme::Lumber);
    ASSERT_NE(lumber, nullptr);
    EXPECT_EQ(lumber->ResourceIcon(), "icons/logs");
    EXPECT_EQ(lumber->MissionViewProgressBackColor(), (SettingsColor32{9, 8, 7, 6}));
    EXPECT_EQ(farm.GetPassScreenData("lumber"), lumber);
    // The season exists but its Mining scheme has no record; the lookup gives null and does not
    // fall back to another scheme.
    EXPECT_EQ(farm.GetPassScreenData("mine"), nullptr);
    EXPECT_EQ(farm.GetPassScreenData(FarmPassColorScheme::Farm), nullptr);

    BattlePassSettings fromJson;
    // The same text through the ordinary JSON path leaves the list empty.
    ser::FromJsonText(designer.dump(), fromJson);
    EXPECT_TRUE(fromJson.PassScreens().empty());
}

// The designer load of the whole settings hands each section its object, so the screens' records reach
// the GameSettings lookups, and the remote configuration leaves them alone.
class DesignerVisualsTest : public wf::testing::EngineTest {
protected:
    // The old settings are dropped and the resource root moved before the test first asks for the
    // instance, so that it loads the file written here.
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(_resources.Path());
        wf::testing::WriteFile(_resources / "GameSettings.json", R"({
            "_battlePassSettings": {"_battlePasses": [{"_passID": "spring", "_passColorType": "Blue"}],
                "_passScreenData": [{"_passColorType": "Blue", "_headShineColor": {"r": 7, "g": 7, "b": 7, "a": 7}}]},
            "_farmPassSettings": {"_passScreenData": [{"_colorScheme": "Fishing", "_resourceIcon": "icons/fish"}]},
            "_freePaidOfferSettings": {"_cardsStyles": {"_offerGraphicsStyle": [{"_styleName": "Default"}]}},
            "_rewardChestsSettings": {"_iconsAtlas": "atlas/chests"}})");
    }
    // Runs while the temporary folder member still exists, so the root is moved off it before it
    // is destroyed.
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    wf::testing::TempDir _resources;
};

TEST_F(DesignerVisualsTest, TheDesignerLoadReadsTheScreensRecords) {
    GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Both overrides carry empty lists; had they been applied, every screen lookup below would
    // return null.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings,
        R"({"_battlePassSettings": {"_passScreenData": []}, "_farmPassSettings": {"_passScreenData": []}})");
    // Goes from the season id to its colour, Blue, and on to the one Blue record.
    ASSERT_NE(settings->GetPassScreenData("spring"), nullptr);
    EXPECT_EQ(settings->GetPassScreenData(PassColor::Blue)->HeadShineColor(), (SettingsColor32{7, 7, 7, 7}));
    EXPECT_EQ(settings->GetPassScreenData(PassColor::Jade), nullptr);
    ASSERT_NE(settings->GetFarmPassScreenData(FarmPassColorScheme::Fishing), nullptr);
    EXPECT_EQ(settings->GetFarmPassScreenData(FarmPassColorScheme::Fishing)->ResourceIcon(), "icons/fish");
    // The two remaining checks show that the same load also fills the designer data of sections
    // other than the passes.
    EXPECT_NE(settings->FreePaidOfferSettings().CardsColors("Default"), nullptr);
    // The file defines no chest called "royal", yet the icon still carries the section's atlas.
    EXPECT_EQ(settings->RewardChests().GetChestIcon("royal")->atlas, "atlas/chests");
}

}  // namespace
}  // namespace wf::settings
