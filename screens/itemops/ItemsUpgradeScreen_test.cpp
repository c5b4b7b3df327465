// The merge screen: groups of identical items, the three highest levels merged at their average, the
// paging, and what a merge does to the list.
#include "screens/itemops/ItemsUpgradeScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {
namespace {

using settings::ItemRarity;
using settings::ResourceType;
using Movement = testing::ItemOpsTest::Movement;

class ItemsUpgradeScreenTest : public testing::ItemOpsTest {
protected:
    static std::vector<int> Levels(const ItemsUpgradeScreen::Upgrade& upgrade) {
        std::vector<int> levels;
        for (const auto& item : upgrade.SourceItems()) levels.push_back(item->Level());
        return levels;
    }
    testing::RecordingAlerts alerts;
};

// Items group by id (ordinal) and rarity; the key's hash mixes both, the rarity alone without an id.
TEST(ItemsUpgradeScreenKeyTest, KeysMatchOnIdAndRarity) {
    using Key = ItemsUpgradeScreen::UpgradeKey;
    const Key sword{"sword", ItemRarity::Rare};
    EXPECT_EQ(sword, (Key{"sword", ItemRarity::Rare}));
    EXPECT_FALSE(sword == (Key{"Sword", ItemRarity::Rare}));
    EXPECT_FALSE(sword == (Key{"sword", ItemRarity::Epic}));
    EXPECT_EQ(sword.GetHashCode(), (std::hash<std::string>{}("sword") * 397) ^ 2u);
    EXPECT_EQ((Key{"", ItemRarity::Epic}).GetHashCode(), 3u);
}

TEST_F(ItemsUpgradeScreenTest,
       FiveItemsOfAGroupMergeTheirThreeHighestAndWithoutAPriceReportMissingEquipment) {
    for (int level : {9, 7, 7, 3, 1}) AddItem("sword", ItemRarity::Rare, level);
    AddItem("helmet", ItemRarity::Common, 1);
    AddItem("sword", ItemRarity::Epic, 2);
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    screen->SetAlertsService(&alerts);
    ASSERT_EQ(screen->Upgrades().size(), 3u) << "same id, different rarities: separate upgrades";
    const ItemsUpgradeScreen::Upgrade* shown = screen->Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Levels(*shown), (std::vector<int>{9, 7, 7}));
    ASSERT_TRUE(shown->TargetItem());
    EXPECT_EQ(shown->TargetItem()->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(shown->TargetItem()->Level(), 7);
    EXPECT_TRUE(shown->HasEnoughItems());
    EXPECT_FALSE(shown->HasPrice());
    EXPECT_FALSE(screen->IsMergeActive());

    screen->OnMergeButtonClicked();
    EXPECT_EQ(alerts.keys, std::vector<std::string>{"not_enough_equipment_key"});
    EXPECT_EQ(Inventory().size(), 7u);

    // A source card opens the item information about that item.
    screen->OnSourceCardPressed(1);
    ItemInfoScreen* info = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    EXPECT_EQ(info->Item(), shown->SourceItems()[1].get());
    info->Close();
    ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());

    // The arrows wrap around both ways.
    EXPECT_TRUE(screen->AreArrowsShown());
    for (int step : {1, 1, 1}) {
        (void)step;
        screen->OnNextButtonClicked();
    }
    EXPECT_EQ(screen->ShownIndex(), 0);
    screen->OnPreviousButtonClicked();
    EXPECT_EQ(screen->ShownIndex(), 2);
}

// A priced merge pays with "ItemsUpgradeScreen::Upgrade", re-forges the first source in place (keeping its
// key and its slot) and removes the other two; the rest of the old group comes back as an upgrade of its own.
TEST_F(ItemsUpgradeScreenTest, AMergeReforgesTheFirstSourceInPlaceAndListsTheRestOfItsGroup) {
    std::vector<std::shared_ptr<storage::EquipmentItem>> swords;
    for (int level : {9, 7, 7, 3, 1}) swords.push_back(AddItem("sword", ItemRarity::Rare, level));
    auto& items = session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    items.EquipItem(swords[1]);
    const Guid key = swords[0]->Key();
    Give(ResourceType::Money, 100);
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    screen->SetAlertsService(&alerts);
    screen->SetPriceSource([](const ItemsUpgradeScreen::Upgrade&) {
        return std::vector<settings::ResourcePrice>{{ResourceType::Money, 40}};
    });
    screen->Rebuild();
    ASSERT_TRUE(screen->IsMergeActive());
    std::vector<Movement>& movements = Movements();

    screen->OnMergeButtonClicked();
    EXPECT_TRUE(alerts.keys.empty());
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::Money, -40, "ItemUpgrade"}}));
    EXPECT_EQ(swords[0]->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(swords[0]->Level(), 7);
    EXPECT_EQ(swords[0]->Key(), key);
    EXPECT_EQ(Inventory().size(), 3u);
    EXPECT_EQ(items.GetEquippedItem(settings::EquipmentItemType::Weapon), swords[0])
        << "the worn source's slot";
    std::vector<std::vector<int>> lists;
    for (const ItemsUpgradeScreen::Upgrade& upgrade : screen->Upgrades()) lists.push_back(Levels(upgrade));
    EXPECT_EQ(lists, (std::vector<std::vector<int>>{{3, 1}, {7}}));
}

// A merge that reaches the top tier removes its upgrade; shown last, it leaves the index past the list's
// end, which the screen brings back into range before it shows anything.
TEST_F(ItemsUpgradeScreenTest, AMergeThatEndsTheLastUpgradeShowsAnUpgradeStillListed) {
    for (int i = 0; i < 3; ++i) AddItem("helmet", ItemRarity::Rare, 2);
    for (int i = 0; i < 3; ++i) AddItem("sword", ItemRarity::EpicPlus, 4);
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    screen->SetAlertsService(&alerts);
    screen->SetPriceSource(
        [](const ItemsUpgradeScreen::Upgrade&) { return std::vector<settings::ResourcePrice>{}; });
    screen->Rebuild();
    screen->OnNextButtonClicked();
    ASSERT_EQ(screen->ShownIndex(), 1);
    ASSERT_EQ(screen->Shown()->SourceItems().front()->ID(), "sword");

    screen->OnMergeButtonClicked();
    EXPECT_EQ(Inventory().back()->Rarity(), ItemRarity::Legendary);
    ASSERT_EQ(screen->Upgrades().size(), 1u);
    EXPECT_EQ(screen->ShownIndex(), 0);
    ASSERT_NE(screen->Shown(), nullptr);
    EXPECT_EQ(screen->Shown()->SourceItems().front()->ID(), "helmet");
    EXPECT_FALSE(screen->AreArrowsShown());
}

// Every entry of a price is paid, so every entry must be covered, also one beyond the price views: short of
// it the merge is refused and nothing is paid or merged.
TEST_F(ItemsUpgradeScreenTest, AnEntryBeyondThePriceViewsMustBeCoveredToo) {
    UseSettingsAndScreens(DefaultSettings());  // the sample scene's three price views
    for (int i = 0; i < 3; ++i) AddItem("sword", ItemRarity::Rare, 5);
    for (ResourceType type : {ResourceType::Money, ResourceType::Wood, ResourceType::Stone}) Give(type, 10);
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    screen->SetAlertsService(&alerts);
    screen->SetPriceSource([](const ItemsUpgradeScreen::Upgrade&) {
        return std::vector<settings::ResourcePrice>{{ResourceType::Money, 10},
                                                    {ResourceType::Wood, 10},
                                                    {ResourceType::Stone, 10},
                                                    {ResourceType::Gold, 5}};
    });
    screen->Rebuild();
    EXPECT_EQ(screen->ShownPrice().size(), 3u) << "three price views";
    EXPECT_EQ(screen->PriceTextsShown(), (std::vector<std::string>{"10", "10", "10"}));
    EXPECT_FALSE(screen->IsEnoughResources());
    EXPECT_FALSE(screen->IsMergeActive());
    std::vector<Movement>& movements = Movements();
    screen->OnMergeButtonClicked();
    EXPECT_EQ(alerts.keys, std::vector<std::string>{"not_enough_resources_key"});
    EXPECT_TRUE(movements.empty());
    EXPECT_EQ(Inventory().size(), 3u);
    EXPECT_EQ(Inventory().front()->Rarity(), ItemRarity::Rare);
}

// In the sample scene: a source card per source item and an empty place for each missing one; the result
// card only with a price; the price icons grey while the merge is out of reach; with nothing to merge, the
// "no upgrade" label and no cards at all.
TEST_F(ItemsUpgradeScreenTest, TheSampleScenesCardsPlacesAndPriceFollowTheShownUpgrade) {
    UseSettingsAndScreens(DefaultSettings());
    {
        ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->NoUpgradeLabelShown());
        EXPECT_EQ(screen->SourceCardsShown(), (std::vector<const storage::EquipmentItem*>(3, nullptr)));
        EXPECT_EQ(screen->ResultCardShown(), nullptr);
        EXPECT_TRUE(screen->PriceTextsShown().empty());
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<ItemsUpgradeScreen>());
    }
    auto first = AddItem("sword", ItemRarity::Rare, 4);
    auto second = AddItem("sword", ItemRarity::Rare, 6);
    Give(ResourceType::Money, 30);
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->NoUpgradeLabelShown());
    EXPECT_EQ(screen->SourceCardsShown(),
              (std::vector<const storage::EquipmentItem*>{first.get(), second.get(), nullptr}));
    EXPECT_EQ(screen->ResultCardShown(), nullptr) << "no price, no result";

    // The designer's grey-scale material, which the screen paints with a copy of.
    ASSERT_NE(screen->BlackAndWhiteMaterial(), nullptr);
    EXPECT_EQ(screen->BlackAndWhiteMaterial()->ShaderName(), "Wrenfall/UIGrayscale");
    auto material = std::make_shared<Material>();
    screen->SetBlackAndWhiteSource(material);
    screen->SetPriceSource([](const ItemsUpgradeScreen::Upgrade&) {
        return std::vector<settings::ResourcePrice>{{ResourceType::Money, 20}, {ResourceType::Wood, 1}};
    });
    screen->Rebuild();
    ASSERT_NE(screen->ResultCardShown(), nullptr);
    EXPECT_EQ(screen->ResultCardShown()->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(screen->ResultCardShown()->Level(), 5);
    EXPECT_EQ(screen->PriceTextsShown(), (std::vector<std::string>{"20", "1"}));
    EXPECT_FALSE(screen->IsMergeActive()) << "two items and no wood";
    ASSERT_NE(screen->BlackAndWhiteMaterial(), nullptr);
    EXPECT_NE(screen->BlackAndWhiteMaterial(), material) << "the screen paints with its own copy";
}

// A card press opens one item information; presses while it loads or shows are ignored, and once it has
// closed a press opens it again.
TEST_F(ItemsUpgradeScreenTest, CardPressesWaitForTheOpenItemInformation) {
    for (int level : {4, 5}) AddItem("sword", ItemRarity::Rare, level);
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    const auto infos = [] {
        int count = 0;
        for (ui::IUIScreen* open : ui::UIScreenLayout::Screens())
            if (dynamic_cast<ItemInfoScreen*>(open)) ++count;
        return count;
    };
    screen->OnSourceCardPressed(0);
    screen->OnSourceCardPressed(1);
    ItemInfoScreen* info = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    screen->OnSourceCardPressed(1);
    Frames(30);
    EXPECT_EQ(infos(), 1);
    EXPECT_EQ(info->Item(), screen->Shown()->SourceItems()[0].get());
    info->Close();
    ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());

    screen->OnSourceCardPressed(1);
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    EXPECT_EQ(info->Item(), screen->Shown()->SourceItems()[1].get());
}

// The panel grows in from nothing with an overshoot (OutBack) while its group fades in, both over 0.3 s of
// real time, so a paused game does not hold them; it takes taps once it is full size. Closing takes the taps
// away at once, fades the group fast (OutExpo) while the panel shrinks for 0.3 s, and only then closes.
TEST_F(ItemsUpgradeScreenTest, ThePanelGrowsInAndShrinksAwayOverAThirdOfASecondOfRealTime) {
    UseSettingsAndScreens(DefaultSettings());
    struct RestoreTimeScale {
        ~RestoreTimeScale() { Time::SetTimeScale(1); }
    } restore;
    Time::SetTimeScale(0);
    const auto read = [](ItemsUpgradeScreen& screen) {
        return PopupFrame{true, screen.Panel()->LocalScale().x, screen.PanelGroup()->Alpha(),
                          screen.Interactable() && screen.PanelGroup()->Interactable()};
    };
    ItemsUpgradeScreen* screen = Open<ItemsUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Panel(), nullptr);
    ASSERT_NE(screen->PanelGroup(), nullptr);
    EXPECT_LT(screen->Panel()->LocalScale().x, 0.3f) << "one frame into growing from nothing";
    EXPECT_LT(screen->PanelGroup()->Alpha(), 0.15f);

    const std::vector<PopupFrame> opening = RecordPopup<ItemsUpgradeScreen>(30, read);
    const int taps = ExpectEntranceTakesTapsAtFullSize(opening);
    ASSERT_GT(taps, 0);
    EXPECT_GT(opening[8].alpha, 0.2f) << "half-way through the fade";
    EXPECT_LT(opening[8].alpha, 0.9f);
    EXPECT_FLOAT_EQ(opening[taps - 1].alpha, 1.0f);

    screen->Close();
    EXPECT_FALSE(read(*screen).interactable) << "no taps from the start of the closing";
    const std::vector<PopupFrame> closing = RecordPopup<ItemsUpgradeScreen>(40, read);
    EXPECT_LT(closing[2].alpha, 0.45f) << "0.05 s in, OutExpo has faded most of the group";
    EXPECT_GT(closing[2].scale, 0.6f) << "while the panel has shrunk far less";
    const int gone = FirstFrame(closing, [](const PopupFrame& f) { return !f.open; });
    EXPECT_GE(gone, 18) << "the screen stays until the panel has shrunk away";
    EXPECT_LE(gone, 22);
    for (int i = 0; i + 1 < gone; ++i) EXPECT_FALSE(closing[static_cast<std::size_t>(i)].interactable);
    if (gone > 1) {
        EXPECT_LT(closing[static_cast<std::size_t>(gone - 2)].scale, 0.1f);
    }
}

}  // namespace
}  // namespace wf::screens
