// The item information popup: stat lines with the next level's gain, the level-up buttons and the price,
// what a reward preview leaves out, and an item the designer data does not know.
#include "screens/itemops/ItemInfoScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lark/StringExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "scene/ids/EntityId.h"
#include "screens/itemops/AscensionBonusView.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "ui/palette/Palette.h"

namespace wf::screens {
namespace {

using settings::ItemRarity;
using settings::ResourceType;
using Movement = testing::ItemOpsTest::Movement;

class ItemInfoScreenTest : public testing::ItemOpsTest {};

std::string Green(const std::string& text) {
    return lark::ColorizeRich(text, ui::Palette().UpgradeGreen);
}
std::string Yellow(const std::string& text) {
    return lark::ColorizeRich(text, ui::Palette().UpgradeYellow);
}

// The stat line shows the value in green and, below the cap, the next level's gain in yellow; a
// multiplier's value does not grow with the level, so it never shows a gain.
TEST_F(ItemInfoScreenTest, AStatLineShowsItsValueAndTheNextLevelsGain) {
    struct Case {
        const char* name;
        const char* id;
        ItemRarity rarity;
        int level;
        std::string expected;
    };
    const Case cases[] = {
        {"rare sword at level 3", "sword", ItemRarity::Rare, 3, "Attack " + Green("10") + Yellow("  +2")},
        {"rare sword at its cap", "sword", ItemRarity::Rare, 20, "Attack " + Green("44")},
        {"multiplier helmet", "helmet", ItemRarity::Common, 2, "Health " + Green("+50%")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = AddItem(c.id, c.rarity, c.level);
        ItemInfoScreen* screen = Open<ItemInfoScreen>(ItemInfoScreen::Parameters{item, "equip_key"});
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(screen->StatTexts().empty());
        EXPECT_EQ(screen->StatTexts()[0], c.expected);
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());
    }
}

// With resources for exactly three levels the maximum-level button raises three levels, each paid at its
// own level's price, and tells of it once.
TEST_F(ItemInfoScreenTest, TheMaxLevelButtonLevelsAsFarAsTheStoragePaysAndReportsOnce) {
    auto sword = AddItem("sword", ItemRarity::Rare, 3);
    Give(ResourceType::RuneWeaponSword, 6);
    Give(ResourceType::Money, 400);
    Give(ResourceType::Wood, 2);
    ItemInfoScreen* screen = Open<ItemInfoScreen>(ItemInfoScreen::Parameters{sword, "equip_key"});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsLevelUpAvailable());
    EXPECT_EQ(screen->PriceList().size(), 3u) << "runes, money and wood of the level-3 band";
    // Cost counters of the player's storage, shown again after each level-up.
    GameObject* listObject = GameObject::Create("CostList");
    auto* list = listObject->AddComponent<equipment::CraftCostList>();
    GameObject* counterObject = GameObject::Create("Counter", &listObject->GetTransform());
    counterObject->SetActive(false);
    list->SetSource(counterObject->AddComponent<equipment::CraftResourceCounter>());
    auto* storage = GameObject::Create("PlayerStorageId")->AddComponent<scene::EntityId>();
    storage->SetBaseId("PlayerStorage");
    screen->SetCostList(list, storage);
    auto costTexts = [list] {
        std::vector<std::string> texts;
        for (int i = 0; i < list->Count(); ++i) texts.push_back(list->Item(i)->GetCounterText());
        return texts;
    };
    int reports = 0;
    screen->ItemLevelUp.Subscribe([&] { ++reports; });
    std::vector<Movement>& movements = Movements();

    screen->OnMaxLevelButtonClicked();
    EXPECT_EQ(sword->Level(), 6);
    EXPECT_EQ(reports, 1);
    const std::string p = ItemInfoScreen::LevelUpPlacement;
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::RuneWeaponSword, -2, p},
                                                {ResourceType::Money, -100, p},
                                                {ResourceType::Wood, -1, p},
                                                {ResourceType::RuneWeaponSword, -2, p},
                                                {ResourceType::Money, -100, p},
                                                {ResourceType::Wood, -1, p},
                                                {ResourceType::RuneWeaponSword, -2, p},
                                                {ResourceType::Money, -200, p}}));
    EXPECT_FALSE(screen->IsLevelUpAvailable());
    const std::vector<std::string> afterSpending = costTexts();
    ASSERT_EQ(afterSpending.size(), screen->PriceList().size());
    ASSERT_FALSE(afterSpending.empty());
    EXPECT_EQ(afterSpending[0].rfind(lark::ColorizeRich("0", ui::Palette().CounterRed), 0), 0u)
        << afterSpending[0];

    // Nothing left to pay with: neither button does anything.
    screen->OnLevelUpButtonClicked();
    screen->OnMaxLevelButtonClicked();
    EXPECT_EQ(sword->Level(), 6);
    EXPECT_EQ(reports, 1);
}

// A reward preview leaves out the price, the cost zone and the buttons; its stats still show.
TEST_F(ItemInfoScreenTest, WithoutCostInfoAndButtonsOnlyTheItemShows) {
    struct Case {
        bool costInfo;
        bool buttons;
        std::size_t prices;
        bool costZone;
        bool buttonRow;
        bool levelUpButtons;
    };
    Give(ResourceType::Money, 1000);
    for (const Case& c : {Case{true, true, 3, true, true, true}, Case{false, false, 0, false, false, false},
                          Case{true, false, 3, true, false, false}}) {
        SCOPED_TRACE(c.costInfo * 10 + c.buttons);
        auto sword = AddItem("sword", ItemRarity::Rare, 3);
        ItemInfoScreen* screen =
            Open<ItemInfoScreen>(ItemInfoScreen::Parameters{sword, "", c.costInfo, c.buttons});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->PriceList().size(), c.prices);
        EXPECT_EQ(screen->CostZoneShown(), c.costZone);
        EXPECT_EQ(screen->ButtonsShown(), c.buttonRow);
        EXPECT_EQ(screen->LevelUpButtonsShown(), c.levelUpButtons);
        EXPECT_FALSE(screen->StatTexts().empty());
        // The bonuses of the higher rarities, by rarity: Uncommon's unlocked for a Rare item, Epic's not.
        EXPECT_EQ(screen->AscensionBonusUnlocked(), (std::vector<bool>{true, false}));
        EXPECT_EQ(screen->AscensionBonusTexts(),
                  (std::vector<std::string>{"Health " + Green("2"), "Health " + Green("5")}));
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());
    }
}

// An ascension bonus row: its description in green, its icon in the rarity's light and dark colours, its lock
// shown exactly while the bonus is not available.
TEST_F(ItemInfoScreenTest, AnAscensionBonusRowShowsItsLockWhileNotAvailable) {
    settings::RarityBoost bonus;
    bonus.SetRarity(ItemRarity::Epic);
    GameObject* lock = GameObject::Create("lock");
    auto* outline = GameObject::Create("outline")->AddComponent<Image>();
    auto* core = GameObject::Create("core")->AddComponent<Image>();
    auto* text = GameObject::Create("text")->AddComponent<Text>();
    auto* view = GameObject::Create("bonus")->AddComponent<AscensionBonusView>();
    view->Setup(outline, core, text, {lock});
    const lark::ColorScheme& scheme = ui::Palette().GetRarityColors(ItemRarity::Epic);
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available);
        view->Init(ItemRarity::Epic, bonus, available);
        EXPECT_EQ(lock->ActiveSelf(), !available);
        EXPECT_EQ(text->GetText(), view->DescriptionText());
        EXPECT_EQ(outline->GetColor(), ui::RarityPalette::Light(scheme));
        EXPECT_EQ(core->GetColor(), ui::RarityPalette::Dark(scheme));
    }
}

TEST_F(ItemInfoScreenTest, AnItemTheDesignerDataDoesNotKnowIsLoggedAndTheScreenCloses) {
    auto stranger = AddItem("nothing_like_it", ItemRarity::Common, 1);
    LogCapture log;
    std::optional<ItemInfoScreen::Result> result;
    ItemInfoScreen::Show(ItemInfoScreen::Parameters{stranger, "equip_key"},
                         [&](ItemInfoScreen::Result r) { result = r; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->IsActionButtonPressed);
    EXPECT_TRUE(log.Contains("Item descriptor not found for item nothing_like_it"));
}

// The first-equipment tutorial at step 2 points at the action button and moves on to step 3; the action
// button closes the popup with its press.
TEST_F(ItemInfoScreenTest, TheActionButtonClosesWithItsPress) {
    UseSettingsAndScreens(DefaultSettings());  // the sample scene, whose popup grows in
    auto& items = session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    items.SetFirstEquippedItemTutorialStep(2);
    auto sword = AddItem("sword", ItemRarity::Common, 1);
    std::optional<ItemInfoScreen::Result> result;
    ItemInfoScreen::Show(ItemInfoScreen::Parameters{sword, "equip_key"},
                         [&](ItemInfoScreen::Result r) { result = r; });
    ItemInfoScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    // The hint waits for the popup to have grown to full size.
    EXPECT_FALSE(screen->Interactable());
    EXPECT_EQ(items.FirstEquippedItemTutorialStep(), 2);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    EXPECT_EQ(items.FirstEquippedItemTutorialStep(), 3);
    screen->OnActionButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->IsActionButtonPressed);
}

// In the sample scene: a weapon's ability block names the ability and tells what it does, the last stat line
// gives its damage; every line and bonus fills a row of its list; the level-up buttons wear the inactive
// skin until the storage pays, and a level-up plays the effect.
TEST_F(ItemInfoScreenTest, TheSampleScenesPopupShowsTheAbilityTheRowsAndTheLevelUpState) {
    std::string json = DefaultSettings();
    const std::string none = R"("_abilityAttackType": "None", "_weaponType": "Sword"}])";
    ASSERT_NE(json.find(none), std::string::npos);
    json.replace(json.find(none), none.size(),
                 R"("_abilityAttackType": "FireRing", "_weaponType": "Sword"}],)"
                 R"( "_abilityAttackDescriptors": [{"_type": "FireRing", "_damage": 4}])");
    UseSettingsAndScreens(json);
    auto sword = AddItem("sword", ItemRarity::Rare, 3);
    ItemInfoScreen* screen = Open<ItemInfoScreen>(ItemInfoScreen::Parameters{sword, "equip_key"});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->AbilityShown());
    EXPECT_EQ(screen->AbilityName(), "Fire ring");
    EXPECT_EQ(screen->AbilityDescription(), "Burns the enemies around");
    ASSERT_EQ(screen->StatTexts().size(), 2u);
    EXPECT_EQ(screen->StatTexts()[1], "Fire ring: " + Green("4"));
    ASSERT_NE(screen->StatsList(), nullptr);
    ASSERT_EQ(screen->StatsList()->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(screen->StatsList()->Item(i)->OldValueText(), screen->StatTexts()[i]);
    EXPECT_EQ(screen->StatsList()->Item(0)->DescriptionKey, "attack_key");
    ASSERT_NE(screen->BonusesList(), nullptr);
    ASSERT_EQ(screen->BonusesList()->Count(), 2);
    EXPECT_EQ(screen->BonusesList()->Item(1)->DescriptionText(), "Health " + Green("5"));
    ASSERT_NE(screen->ItemCard(), nullptr);
    EXPECT_EQ(screen->ItemCard()->Item(), sword);
    EXPECT_FALSE(screen->LevelUpButtonsActive()) << "nothing to pay with";
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());

    Give(ResourceType::RuneWeaponSword, 2);
    Give(ResourceType::Money, 100);
    Give(ResourceType::Wood, 1);
    screen = Open<ItemInfoScreen>(ItemInfoScreen::Parameters{sword, "equip_key"});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->LevelUpButtonsActive());
    ASSERT_NE(screen->AscensionVfx(), nullptr);
    EXPECT_NE(screen->AscensionVfx()->CurrentStateHash(), ItemInfoScreen::ActionClipHash);
    screen->OnLevelUpButtonClicked();
    EXPECT_EQ(sword->Level(), 4);
    EXPECT_EQ(screen->AscensionVfx()->CurrentStateHash(), ItemInfoScreen::ActionClipHash);
    EXPECT_FALSE(screen->LevelUpButtonsActive()) << "the one level paid, nothing is left";
}

}  // namespace
}  // namespace wf::screens
