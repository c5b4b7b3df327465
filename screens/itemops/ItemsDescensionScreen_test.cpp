// The descension screen: what an item's rarity and levels cost comes back (the important part), a base or
// legacy item is destroyed for its yield, and the payout reaches the bag whole.
#include "screens/itemops/ItemsDescensionScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"

namespace wf::screens {
namespace {

using settings::ItemRarity;
using settings::ResourceType;
using Movement = testing::ItemOpsTest::Movement;

class ItemsDescensionScreenTest : public testing::ItemOpsTest {};

std::vector<settings::ResourcePrice> Prices(const std::map<ResourceType, int>& amounts) {
    std::vector<settings::ResourcePrice> prices;
    for (const auto& [type, amount] : amounts) prices.emplace_back(type, amount);
    return prices;
}

// An Epic level-5 sword pays back the important part of its ascensions into Uncommon, Rare and Epic and of
// its level-ups at levels 1 to 4, summed per type and ordered by type, even into a full bag; 0.5 s later it
// is a Common level-1 item with the same key, and the report names the level it had.
TEST_F(ItemsDescensionScreenTest, AnEpicItemPaysBackWhatItCostAndBecomesABaseItem) {
    auto sword = AddItem("sword", ItemRarity::Epic, 5);
    const Guid key = sword->Key();
    Give(ResourceType::Wood, 20);
    SetLimit(10);  // the bag is over-full already
    ItemsDescensionScreen* screen = Open<ItemsDescensionScreen>();
    ASSERT_NE(screen, nullptr);
    screen->SelectItem(sword);
    EXPECT_FALSE(screen->IsDestroyMode());
    EXPECT_EQ(screen->ButtonTextKey(), "descend_key");
    // Runes: 3 (Uncommon) + 5 (Epic) + 4 x 2 (levels 1-4); the stone of the Rare ascension is not important.
    const std::map<ResourceType, int> expected{
        {ResourceType::RuneWeaponSword, 16}, {ResourceType::OrbUncommon, 1}, {ResourceType::OrbRare, 1},
        {ResourceType::OrbEpic, 2},          {ResourceType::Money, 400},     {ResourceType::Wood, 4}};
    EXPECT_EQ(screen->Resources(), Prices(expected));
    std::vector<Movement>& movements = Movements();

    screen->OnDescensionButtonClicked();
    // The wood takes bag places, and the bag holds 20 where its limit is 10: the refund still arrives whole.
    for (const auto& [type, amount] : expected)
        EXPECT_EQ(Held(type), amount + (type == ResourceType::Wood ? 20 : 0)) << static_cast<int>(type);
    for (const Movement& movement : movements) EXPECT_EQ(movement.placement, "item_descension");
    EXPECT_EQ(sword->Rarity(), ItemRarity::Epic) << "changed only after the poof";
    Frames(40);
    EXPECT_EQ(sword->Rarity(), ItemRarity::Common);
    EXPECT_EQ(sword->Level(), 1);
    EXPECT_EQ(sword->Key(), key);
    EXPECT_EQ(Inventory().size(), 1u);
    const std::vector<std::string> done = Events("descension_done");
    ASSERT_EQ(done.size(), 1u);
    for (const char* part : {"\"sword\"", "\"Epic\"", "5"})
        EXPECT_NE(done[0].find(part), std::string::npos) << done[0];

    // Chosen again, the base item is offered for destruction.
    screen->SelectItem(sword);
    EXPECT_TRUE(screen->IsDestroyMode());
}

// A base item and a legacy item are destroyed, never descended: the weapon's destruction runes, or the
// legacy shatter yield (none in this data), and the item leaves the inventory.
TEST_F(ItemsDescensionScreenTest, BaseAndLegacyItemsAreDestroyedForTheirYield) {
    struct Case {
        const char* id;
        ItemRarity rarity;
        std::vector<settings::ResourcePrice> payout;
    };
    const Case cases[] = {{"sword", ItemRarity::Common, {{ResourceType::RuneWeaponSword, 10}}},
                          {"totem", ItemRarity::Rare, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto item = AddItem(c.id, c.rarity, 1);
        ItemsDescensionScreen* screen = Open<ItemsDescensionScreen>();
        ASSERT_NE(screen, nullptr);
        screen->SelectItem(item);
        EXPECT_TRUE(screen->IsDestroyMode());
        EXPECT_EQ(screen->ButtonTextKey(), "destroy_key");
        EXPECT_EQ(screen->Resources(), c.payout);
        screen->OnDescensionButtonClicked();
        Frames(40);
        EXPECT_TRUE(Inventory().empty());
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<ItemsDescensionScreen>());
    }
}

// In the sample scene, choosing an item slides the inventory down to the short layout, where it stays on
// the screen, shorter; letting go brings it back to its full height.
TEST_F(ItemsDescensionScreenTest, TheSampleScenesInventoryStaysOnTheScreenInBothLayouts) {
    UseSettingsAndScreens(DefaultSettings());
    auto sword = AddItem("sword", ItemRarity::Rare, 3);
    ItemsDescensionScreen* screen = Open<ItemsDescensionScreen>();
    ASSERT_NE(screen, nullptr);
    InventorySelector* selector = screen->Selector();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(selector->InventoryPanel(), nullptr);
    const float tall = selector->InventoryPanel()->GetRect().height;
    EXPECT_GT(tall, 0);
    equipment::EquipmentItemCard* card = nullptr;
    for (equipment::EquipmentItemCard* each : selector->EquipmentCards())
        if (each && each->Item() == sword) card = each;
    ASSERT_NE(card, nullptr);
    selector->OnEquipmentCardPressed(card);
    Frames(43);  // past the 0.7 s slide
    const float chosen = selector->InventoryPanel()->GetRect().height;
    EXPECT_GT(chosen, 0);
    EXPECT_LT(chosen, tall);
    selector->OnEquipmentCardPressed(card);
    Frames(43);
    EXPECT_FLOAT_EQ(selector->InventoryPanel()->GetRect().height, tall);
}

// The sample screen bursts its poof as the button is pressed, and the payout's icons are thrown up as it
// is paid, at most 10 of a type, all back in their pool once their lives are over.
TEST_F(ItemsDescensionScreenTest, TheButtonBurstsThePoofAndThrowsUpThePayoutsIcons) {
    UseSettingsAndScreens(DefaultSettings());
    auto sword = AddItem("sword", ItemRarity::Rare, 3);
    ItemsDescensionScreen* screen = Open<ItemsDescensionScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->PoofFx(), nullptr);
    const ParticleSystem* burst = screen->PoofFx()->System();
    ASSERT_NE(burst, nullptr);
    auto* icons = GameObject::Create("Icons", &screen->GetTransform())->AddComponent<ui::UIResourcePoofFx>();
    screen->SetResourcePoofFx(icons);
    screen->SelectItem(sword);
    int thrown = 0;
    for (const settings::ResourcePrice& entry : screen->Resources()) thrown += std::min(entry.Amount(), 10);
    ASSERT_GT(thrown, 0) << "the sample sword's levels pay back";

    screen->OnDescensionButtonClicked();
    EXPECT_EQ(burst->EmittedCount(), 15);
    EXPECT_EQ(icons->Live().size(), static_cast<std::size_t>(thrown));
    Frames(60);  // past the longest life, 0.8 s
    EXPECT_TRUE(icons->Live().empty());
    EXPECT_EQ(icons->Pool().size(), static_cast<std::size_t>(thrown));
    EXPECT_FALSE(icons->IsExpiring());
}

}  // namespace
}  // namespace wf::screens
