// The ascension screen: one rarity up in place for the price, the spheres hint when spheres are short, and
// the first opening's tutorial preparation.
#include "screens/itemops/ItemsAscensionScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialShade.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/images/RectHoleImage.h"
#include "ui/palette/Palette.h"

namespace wf::screens {
namespace {

using settings::ItemRarity;
using settings::ResourceType;
using Movement = testing::ItemOpsTest::Movement;

class ItemsAscensionScreenTest : public testing::ItemOpsTest {
protected:
    storage::SaveInventoryMembers& Items() {
        return session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    }
};

TEST_F(ItemsAscensionScreenTest, ARareItemAscendsToEpicInPlaceAndStaysWorn) {
    Items().SetIsFirstAscensionTutorial(false);
    auto sword = AddItem("sword", ItemRarity::Rare, 12);
    const Guid key = sword->Key();
    Items().EquipItem(sword);
    Give(ResourceType::OrbEpic, 2);
    Give(ResourceType::RuneWeaponSword, 5);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    int ascended = 0;
    screen->ItemAscended.Subscribe([&](storage::EquipmentItem&) { ++ascended; });
    screen->SelectItem(sword);
    ASSERT_TRUE(screen->TargetPreview());
    EXPECT_EQ(screen->TargetPreview()->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(screen->TargetPreview()->Level(), 12);
    EXPECT_FALSE(screen->StatRows().empty()) << "the attack grows with the rarity";
    EXPECT_TRUE(screen->IsEnoughResources());
    std::vector<Movement>& movements = Movements();

    screen->OnAscensionButtonClicked();
    EXPECT_EQ(sword->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(sword->Level(), 12);
    EXPECT_EQ(sword->Key(), key);
    EXPECT_EQ(Items().GetEquippedItem(settings::EquipmentItemType::Weapon), sword);
    EXPECT_EQ(ascended, 1);
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::OrbEpic, -2, "item_ascension"},
                                                {ResourceType::RuneWeaponSword, -5, "item_ascension"}}));
    EXPECT_TRUE(session::testing::TestSave::SaveOf<storage::SaveMissionMembers>().IsMissionActionCompleted(
        "HUB_AscendWeapon"));
    const std::vector<std::string> done = Events("ascension_done");
    ASSERT_EQ(done.size(), 1u);
    for (const char* part : {"\"sword\"", "\"Epic\"", "12"})
        EXPECT_NE(done[0].find(part), std::string::npos) << done[0];
}

// An item without a price for its next rarity (the data prices a sword up to Epic and no helmet) cannot stay
// chosen, so the button does nothing.
TEST_F(ItemsAscensionScreenTest, AnItemWithoutANextPriceIsNotKeptChosen) {
    Items().SetIsFirstAscensionTutorial(false);
    auto top = AddItem("sword", ItemRarity::Epic, 3);
    auto helmet = AddItem("helmet", ItemRarity::Common, 1);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    for (const auto& item : {top, helmet}) {
        SCOPED_TRACE(item->ID());
        const ItemRarity before = item->Rarity();
        screen->SelectItem(item);
        EXPECT_EQ(screen->SelectedItem(), nullptr);
        EXPECT_TRUE(screen->Price().empty());
        screen->OnAscensionButtonClicked();
        EXPECT_EQ(item->Rarity(), before);
    }
}

// Short of runes alone the button does nothing; short of a sphere it opens the spheres hint, whose answer
// (anything but None) closes the screen with it.
TEST_F(ItemsAscensionScreenTest, MissingSpheresOpenTheHintMissingRunesAloneDoNothing) {
    struct Case {
        const char* name;
        int spheres;
        int runes;
        std::size_t hints;
    };
    Items().SetIsFirstAscensionTutorial(false);
    for (const Case& c : {Case{"runes short", 2, 4, 0}, Case{"a sphere short", 1, 5, 1}}) {
        SCOPED_TRACE(c.name);
        auto sword = AddItem("sword", ItemRarity::Rare, 12);
        SetHeld(ResourceType::OrbEpic, c.spheres);
        SetHeld(ResourceType::RuneWeaponSword, c.runes);
        testing::RecordingSpheresHint hint;
        std::optional<ResourceHintResult> result;
        ItemsAscensionScreen::Show([&](ResourceHintResult r) { result = r; });
        ItemsAscensionScreen* screen = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<ItemsAscensionScreen>()) != nullptr; }));
        screen->SetSpheresHint(&hint);
        screen->SelectItem(sword);
        screen->OnAscensionButtonClicked();
        EXPECT_EQ(sword->Rarity(), ItemRarity::Rare);
        ASSERT_EQ(hint.requests.size(), c.hints);
        if (c.hints) {
            hint.requests[0](ResourceHintResult::ShowRaidsPortal);
            ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
            EXPECT_EQ(*result, ResourceHintResult::ShowRaidsPortal);
        } else {
            screen->Close();
            ASSERT_TRUE(RunUntilClosed<ItemsAscensionScreen>());
        }
    }
}

// The first opening clears its flag, adds the default arena weapon when the inventory has no Common
// weapon, and tops up exactly what its first ascension lacks, forced past the bag's limit.
TEST_F(ItemsAscensionScreenTest, TheFirstOpeningPreparesAWeaponAndItsPriceOnce) {
    struct Case {
        const char* name;
        bool commonSwordOwned;
        std::size_t itemsAfter;
    };
    for (const Case& c : {Case{"no common weapon", false, 3}, Case{"a common weapon owned", true, 3}}) {
        SCOPED_TRACE(c.name);
        Inventory().clear();
        Items().SetIsFirstAscensionTutorial(true);
        AddItem("sword", ItemRarity::Rare, 2);
        AddItem("helmet", ItemRarity::Common, 1);
        if (c.commonSwordOwned) AddItem("sword", ItemRarity::Common, 4);
        SetHeld(ResourceType::RuneWeaponSword, 1);
        SetHeld(ResourceType::OrbUncommon, 0);
        SetLimit(1);
        std::vector<Movement>& movements = Movements();
        movements.clear();
        ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Items().IsFirstAscensionTutorial());
        EXPECT_EQ(Held(ResourceType::OrbUncommon), 1);
        EXPECT_EQ(Held(ResourceType::RuneWeaponSword), 3);
        EXPECT_EQ(Inventory().size(), c.itemsAfter);
        EXPECT_EQ(Inventory().back()->ID(), "sword");
        EXPECT_EQ(Inventory().back()->Rarity(), ItemRarity::Common);
        EXPECT_EQ(movements,
                  (std::vector<Movement>{{ResourceType::OrbUncommon, 1, "ascension_tutorial"},
                                         {ResourceType::RuneWeaponSword, 2, "ascension_tutorial"}}));
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<ItemsAscensionScreen>());

        // The next opening prepares nothing.
        movements.clear();
        ASSERT_NE(Open<ItemsAscensionScreen>(), nullptr);
        EXPECT_TRUE(movements.empty());
        ui::UIScreenLayout::FindScreen<ItemsAscensionScreen>()->Close();
        ASSERT_TRUE(RunUntilClosed<ItemsAscensionScreen>());
        SetLimit(0);
    }
}

// The first opening's tutorial moves the weapon's card first and points at it, then, once an item is
// chosen, at the ascension button; the ascension takes the hints down.
TEST_F(ItemsAscensionScreenTest, TheFirstOpeningPointsAtTheWeaponThenAtTheButtonUntilItAscends) {
    ServeBundledScreens();  // the sample scene: its selector holds the inventory's cards
    GameObject* layer = GameObject::Create("tutorial");
    layer->SetActive(false);
    GameObject* shadeObject = GameObject::Create("shade", &layer->GetTransform());
    auto* shade = shadeObject->AddComponent<missions::TutorialShade>();
    shade->Setup(shadeObject->AddComponent<ui::RectHoleImage>());
    GameObject* handObject = GameObject::Create("hand", &layer->GetTransform());
    auto* hand = handObject->AddComponent<missions::ClickTutorial>();
    hand->Setup(handObject->AddComponent<Image>(), nullptr, nullptr);
    auto* controller = layer->AddComponent<missions::TutorialController>();
    controller->Setup(nullptr, shade, hand, nullptr);
    layer->SetActive(true);

    Inventory().clear();
    Items().SetIsFirstAscensionTutorial(true);
    AddItem("sword", ItemRarity::Rare, 2);
    auto weapon = AddItem("sword", ItemRarity::Common, 4);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    Frames(2);
    ASSERT_NE(hand->CurrentParams(), nullptr) << "the hand points at the weapon's card";
    auto target = [hand]() -> Transform* {
        auto* bound = dynamic_cast<missions::ClickTutorial::BindToTransform*>(hand->CurrentParams().get());
        return bound ? bound->Target.Get() : nullptr;
    };
    Transform* card = target();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetSiblingIndex(), 0) << "the weapon's card stands first";
    ASSERT_NE(shade->CurrentParams(), nullptr);

    screen->SelectItem(weapon);
    Frames(2);
    ASSERT_NE(hand->CurrentParams(), nullptr);
    EXPECT_NE(target(), nullptr);
    EXPECT_NE(target(), card) << "now at the ascension button";

    screen->OnAscensionButtonClicked();
    Frames(30);
    EXPECT_EQ(hand->CurrentParams(), nullptr) << "the ascension takes the hints down";
    EXPECT_EQ(shade->CurrentParams(), nullptr);
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<ItemsAscensionScreen>());
}

// In the sample scene: the chosen item's name, both cards, the stat rows that change, the cost cards as
// "owned/needed" and the gradients in the two rarities' light colours; letting go of the item leaves three
// empty cost cards and the Common colours; the ascension plays the effect.
TEST_F(ItemsAscensionScreenTest, TheSampleScenesViewFollowsTheChosenItem) {
    UseSettingsAndScreens(DefaultSettings());
    Items().SetIsFirstAscensionTutorial(false);
    auto sword = AddItem("sword", ItemRarity::Rare, 12);
    Give(ResourceType::OrbEpic, 2);
    Give(ResourceType::RuneWeaponSword, 3);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CostTextsShown(), (std::vector<std::string>(3, ""))) << "nothing chosen yet";
    EXPECT_FALSE(screen->StatsSpacerShown());

    screen->SelectItem(sword);
    EXPECT_EQ(screen->ItemNameTitle(), sword->GetLocalizedName());
    EXPECT_EQ(screen->SourceCardItem(), sword.get());
    ASSERT_NE(screen->TargetCardItem(), nullptr);
    EXPECT_EQ(screen->TargetCardItem()->Rarity(), ItemRarity::Epic);
    EXPECT_NE(screen->TargetCardItem()->Key(), sword->Key()) << "a preview copy";
    ASSERT_FALSE(screen->StatRows().empty());
    EXPECT_EQ(screen->StatRowsShown(), screen->StatRows());
    EXPECT_TRUE(screen->StatsSpacerShown());
    EXPECT_EQ(screen->CostTextsShown(), (std::vector<std::string>{"2/2", "3/5"}));
    EXPECT_TRUE(screen->CostView()->Item(1)->IsCounterRed());
    EXPECT_FALSE(screen->CostView()->Item(0)->IsCounterRed());
    const ui::Palette palette;
    Color left = ui::RarityPalette::Light(palette.GetRarityColors(ItemRarity::Rare));
    Color right = ui::RarityPalette::Light(palette.GetRarityColors(ItemRarity::Epic));
    left.a = right.a = ItemsAscensionScreen::ShadesAlpha;
    EXPECT_EQ(screen->GradientLeft()->GetColor(), left);
    EXPECT_EQ(screen->GradientRight()->GetColor(), right);

    screen->SelectItem(nullptr);
    EXPECT_EQ(screen->CostTextsShown(), (std::vector<std::string>(3, "")));
    EXPECT_FALSE(screen->StatsSpacerShown());
    EXPECT_EQ(screen->SourceCardItem(), nullptr);
    Color common = ui::RarityPalette::Light(palette.GetRarityColors(ItemRarity::Common));
    common.a = ItemsAscensionScreen::ShadesAlpha;
    EXPECT_EQ(screen->GradientLeft()->GetColor(), common);

    Give(ResourceType::RuneWeaponSword, 2);
    screen->SelectItem(sword);
    ASSERT_TRUE(screen->IsEnoughResources());
    EXPECT_NE(screen->AscensionVfx()->CurrentStateHash(), ItemsAscensionScreen::ActionClipHash);
    screen->OnAscensionButtonClicked();
    EXPECT_EQ(sword->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(screen->AscensionVfx()->CurrentStateHash(), ItemsAscensionScreen::ActionClipHash);
}

}  // namespace
}  // namespace wf::screens
