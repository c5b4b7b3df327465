// The item information popup: stat lines with the next level's gain, the level-up buttons and the price,
// what a reward preview leaves out, and an item the designer data does not know.
#include "screens/itemops/ItemInfoScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lark/StringExtensions.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "scene/ids/EntityId.h"
#include "screens/itemops/AscensionBonusView.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "screens/itemops/ItemsAscensionScreen.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "ui/input/BackButtonPressedEventArgs.h"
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

// The popup opens on real time, so a paused game does not hold it: over 0.3 s the shade darkens to 0.6, the
// body fades in and grows from nothing with an overshoot (OutBack), and only then takes taps. Closing takes
// the taps away at once; over 0.2 s the shade clears, the body fades fast (OutExpo) and shrinks; the result
// comes once, after the body has gone.
TEST_F(ItemInfoScreenTest, ThePopupGrowsInOverAThirdOfASecondAndShrinksAwayInAFifth) {
    UseSettingsAndScreens(DefaultSettings());
    struct RestoreTimeScale {
        ~RestoreTimeScale() { Time::SetTimeScale(1); }
    } restore;
    Time::SetTimeScale(0);
    auto sword = AddItem("sword", ItemRarity::Common, 1);
    int results = 0;
    ItemInfoScreen::Show(ItemInfoScreen::Parameters{sword, "equip_key"},
                         [&results](ItemInfoScreen::Result) { ++results; });
    ItemInfoScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    ASSERT_NE(screen->Shade(), nullptr);
    ASSERT_NE(screen->Body(), nullptr);
    float shade = 0;
    const auto read = [&shade](ItemInfoScreen& popup) {
        shade = popup.Shade()->GetAlpha();
        return PopupFrame{true, popup.Body()->GetTransform().LocalScale().x, popup.Body()->Alpha(),
                          popup.Interactable() && popup.Body()->Interactable()};
    };
    EXPECT_LT(read(*screen).scale, 0.3f) << "one frame into growing from nothing";
    EXPECT_LT(shade, 0.1f);

    std::vector<float> shades;
    const std::vector<PopupFrame> opening = RecordPopup<ItemInfoScreen>(30, [&](ItemInfoScreen& popup) {
        PopupFrame frame = read(popup);
        shades.push_back(shade);
        return frame;
    });
    const int taps = ExpectEntranceTakesTapsAtFullSize(opening);
    ASSERT_GT(taps, 0);
    EXPECT_GT(shades[8], 0.15f) << "half-way";
    EXPECT_LT(shades[8], 0.5f);
    EXPECT_NEAR(shades[static_cast<std::size_t>(taps - 1)], ItemInfoScreen::kShadeAlpha, 1e-3f);
    EXPECT_FLOAT_EQ(opening[taps - 1].alpha, 1.0f);

    screen->Close();
    EXPECT_FALSE(read(*screen).interactable);
    shades.clear();
    std::vector<int> resultsWhileShown;
    const std::vector<PopupFrame> closing = RecordPopup<ItemInfoScreen>(30, [&](ItemInfoScreen& popup) {
        PopupFrame frame = read(popup);
        shades.push_back(shade);
        if (frame.scale > 0.01f) resultsWhileShown.push_back(results);
        return frame;
    });
    EXPECT_LT(closing[2].alpha, 0.3f) << "0.05 s in, OutExpo has faded most of the body";
    EXPECT_GT(closing[2].scale, 0.5f) << "while it has shrunk far less";
    EXPECT_GT(shades[2], 0.3f);
    const int gone = FirstFrame(closing, [](const PopupFrame& f) { return !f.open; });
    EXPECT_GE(gone, 12) << "the popup stays until its body has shrunk away";
    EXPECT_LE(gone, 16);
    EXPECT_EQ(results, 1) << "one result, after the closing";
    EXPECT_FALSE(resultsWhileShown.empty());
    for (int seen : resultsWhileShown) EXPECT_EQ(seen, 0) << "no result while the body is still to be seen";
    if (gone > 1) {
        EXPECT_LT(closing[static_cast<std::size_t>(gone - 2)].scale, 0.1f);
        EXPECT_LT(shades[static_cast<std::size_t>(gone - 2)], 0.05f);
    }
}

// While an item popup grows in, the back button is held there, so it reaches no other screen and closes
// nothing; once the popup takes taps, back closes it. The same for the item information, the merge and the
// ascension.
TEST_F(ItemInfoScreenTest, BackIsHeldWhileAnItemPopupOpensAndClosesItOnceOpen) {
    UseSettingsAndScreens(DefaultSettings());
    session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>().SetIsFirstAscensionTutorial(false);
    auto sword = AddItem("sword", ItemRarity::Common, 1);
    struct Case {
        const char* name;
        std::function<ui::UIScreenBase*()> open;
        std::function<bool()> gone;
    };
    const Case cases[] = {
        {"item information",
         [&] {
             return Open<ItemInfoScreen>(ItemInfoScreen::Parameters{sword, "equip_key"});
         },
         [this] { return RunUntilClosed<ItemInfoScreen>(); }},
        {"merge", [this] { return Open<ItemsUpgradeScreen>(); },
         [this] { return RunUntilClosed<ItemsUpgradeScreen>(); }},
        {"ascension", [this] { return Open<ItemsAscensionScreen>(); },
         [this] { return RunUntilClosed<ItemsAscensionScreen>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::UIScreenBase* screen = c.open();
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(screen->Interactable());
        ui::BackButtonPressedEventArgs early;
        screen->OnBackButtonPressed(early);
        EXPECT_EQ(early.Result(), ui::BackButtonPressedEventResult::Suppress);
        Frames(30);  // past the entrance
        ASSERT_TRUE(screen->Interactable()) << "the early press closed nothing";
        ui::BackButtonPressedEventArgs late;
        screen->OnBackButtonPressed(late);
        EXPECT_FALSE(screen->Interactable()) << "closing";
        EXPECT_TRUE(c.gone());
    }
}

}  // namespace
}  // namespace wf::screens
