// The ascension screen: one rarity up in place for the price, the spheres hint when spheres are short, and
// the first opening's tutorial preparation.
#include "screens/itemops/ItemsAscensionScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialShade.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/effects/StatusEffects.h"
#include "ui/images/RaysImage.h"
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

// The panel opens on real time, so a paused game does not hold it: it grows from nothing with an overshoot
// (OutBack) and fades in over 0.3 s, then takes taps. Closing takes the taps away at once, fades fast
// (OutExpo) while the panel shrinks over 0.2 s, and only then closes.
TEST_F(ItemsAscensionScreenTest, ThePanelGrowsInOverAThirdOfASecondAndShrinksAwayInAFifth) {
    UseSettingsAndScreens(DefaultSettings());
    Items().SetIsFirstAscensionTutorial(false);
    struct RestoreTimeScale {
        ~RestoreTimeScale() { Time::SetTimeScale(1); }
    } restore;
    Time::SetTimeScale(0);
    const auto read = [](ItemsAscensionScreen& screen) {
        return PopupFrame{true, screen.Panel()->LocalScale().x, screen.PanelGroup()->Alpha(),
                          screen.Interactable()};
    };
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Panel(), nullptr);
    ASSERT_NE(screen->PanelGroup(), nullptr);
    EXPECT_LT(read(*screen).scale, 0.3f) << "one frame into growing from nothing";
    EXPECT_LT(read(*screen).alpha, 0.15f);

    const std::vector<PopupFrame> opening = RecordPopup<ItemsAscensionScreen>(30, read);
    const int taps = ExpectEntranceTakesTapsAtFullSize(opening);
    ASSERT_GT(taps, 0);
    EXPECT_GT(opening[8].alpha, 0.2f) << "half-way through the fade";
    EXPECT_LT(opening[8].alpha, 0.9f);

    screen->Close();
    EXPECT_FALSE(screen->Interactable());
    const std::vector<PopupFrame> closing = RecordPopup<ItemsAscensionScreen>(30, read);
    EXPECT_LT(closing[2].alpha, 0.3f) << "0.05 s in, OutExpo has faded most of the panel";
    EXPECT_GT(closing[2].scale, 0.5f) << "while it has shrunk far less";
    const int gone = FirstFrame(closing, [](const PopupFrame& f) { return !f.open; });
    EXPECT_GE(gone, 12) << "the screen stays until the panel has shrunk away";
    EXPECT_LE(gone, 16);
    for (int i = 0; i + 1 < gone; ++i) EXPECT_FALSE(closing[static_cast<std::size_t>(i)].interactable);
}

// The chosen item's rarities colour what stands behind it: the selector's glows and rays in the next
// rarity's colours. An ascension plays the effect at once, in the new rarity's colours, and takes the taps
// away; half a second later the view shows the next step (the preview one rarity higher and its price) and
// the screen takes taps again.
TEST_F(ItemsAscensionScreenTest, AnAscensionPlaysTheEffectAtOnceAndShowsTheNextStepHalfASecondLater) {
    UseSettingsAndScreens(DefaultSettings());
    UseSamplePalette();
    ASSERT_NE(ui::Palette::Instance(), nullptr);
    const ui::Palette& palette = *ui::Palette::Instance();
    Items().SetIsFirstAscensionTutorial(false);
    auto sword = AddItem("sword", ItemRarity::Common, 4);
    Give(ResourceType::OrbUncommon, 1);
    Give(ResourceType::RuneWeaponSword, 3);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    InventorySelector* selector = screen->Selector();
    ASSERT_NE(selector, nullptr);
    equipment::EquipmentItemCard* card = nullptr;
    for (equipment::EquipmentItemCard* each : selector->EquipmentCards())
        if (each && each->Item() == sword) card = each;
    ASSERT_NE(card, nullptr);
    selector->OnEquipmentCardPressed(card);
    ASSERT_EQ(screen->SelectedItem(), sword.get());

    const auto light = [&palette](ItemRarity rarity) {
        return ui::RarityPalette::Light(palette.GetRarityColors(rarity));
    };
    const auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    ASSERT_FALSE(same(light(ItemRarity::Uncommon), light(ItemRarity::Rare)))
        << "the palette tells them apart";
    ASSERT_NE(selector->Rays(), nullptr) << "the sample scene's rays";
    ASSERT_NE(selector->GlowForeground(), nullptr);
    ASSERT_NE(selector->GlowBackground(), nullptr);
    EXPECT_TRUE(same(selector->Rays()->GetColor(), light(ItemRarity::Uncommon)));
    EXPECT_TRUE(same(selector->GlowForeground()->GetColor(), light(ItemRarity::Uncommon)));
    EXPECT_TRUE(same(selector->GlowBackground()->GetColor(),
                     ui::RarityPalette::Dark(palette.GetRarityColors(ItemRarity::Uncommon))));
    ASSERT_NE(screen->TargetCardItem(), nullptr);
    EXPECT_EQ(screen->TargetCardItem()->Rarity(), ItemRarity::Uncommon);

    screen->OnAscensionButtonClicked();
    EXPECT_EQ(sword->Rarity(), ItemRarity::Uncommon);
    EXPECT_EQ(screen->AscensionVfx()->CurrentStateHash(), ItemsAscensionScreen::ActionClipHash)
        << "the effect plays at once";
    const ui::ItemAscensionVfxBrush* brush = screen->AscensionVfxBrush();
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(brush->Border(), nullptr);
    const lark::ColorScheme uncommon = palette.GetRarityColors(ItemRarity::Uncommon);
    EXPECT_EQ(brush->Border()->GetColor(), uncommon[ui::ItemAscensionVfxBrush::kLight]);
    EXPECT_EQ(brush->Corners()->GetColor(), uncommon[ui::ItemAscensionVfxBrush::kDark]);
    EXPECT_EQ(brush->Triangle()->GetColor(), uncommon[ui::ItemAscensionVfxBrush::kBase]);
    EXPECT_FALSE(screen->Interactable());

    Frames(27);  // 0.45 s
    EXPECT_FALSE(screen->Interactable());
    EXPECT_EQ(screen->TargetCardItem()->Rarity(), ItemRarity::Uncommon) << "the view waits";
    Frames(5);  // past 0.5 s
    EXPECT_TRUE(screen->Interactable());
    ASSERT_EQ(screen->SelectedItem(), sword.get()) << "still chosen";
    ASSERT_NE(screen->TargetCardItem(), nullptr);
    EXPECT_EQ(screen->TargetCardItem()->Rarity(), ItemRarity::Rare) << "the next step";
    EXPECT_EQ(screen->CostTextsShown(), (std::vector<std::string>{"0/1", "0/4"}));
    EXPECT_TRUE(same(selector->Rays()->GetColor(), light(ItemRarity::Rare)));
}

// Choosing an item slides the inventory's top edge down to the short layout over 0.7 s of game time, evenly,
// while the title rises 300 units; the screen refuses taps until the slide has ended, and the inventory
// stays on the screen, shorter. Letting go slides it back.
TEST_F(ItemsAscensionScreenTest, ChoosingAnItemSlidesTheInventoryDownAndLettingGoSlidesItBack) {
    UseSettingsAndScreens(DefaultSettings());
    Items().SetIsFirstAscensionTutorial(false);
    auto sword = AddItem("sword", ItemRarity::Common, 4);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    InventorySelector* selector = screen->Selector();
    ASSERT_NE(selector, nullptr);
    const RectTransform* panel = selector->InventoryPanel();
    const Transform* title = selector->Title();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(screen->RootCanvasGroup(), nullptr);
    const float tall = panel->OffsetMax().y;
    const float titleAtRest = title->LocalPosition().y;
    constexpr float kShort = -1394;
    ASSERT_FLOAT_EQ(tall, -243) << "the tall layout at the start";
    const float tallHeight = panel->GetRect().height;
    EXPECT_GT(tallHeight, 0);
    equipment::EquipmentItemCard* card = nullptr;
    for (equipment::EquipmentItemCard* each : selector->EquipmentCards())
        if (each && each->Item() == sword) card = each;
    ASSERT_NE(card, nullptr);

    selector->OnEquipmentCardPressed(card);
    EXPECT_FALSE(screen->RootCanvasGroup()->Interactable()) << "no taps while the layout moves";
    Frames(21);  // 0.35 s: half-way
    EXPECT_NEAR(panel->OffsetMax().y, (tall + kShort) / 2, 20.0f) << "an even slide";
    EXPECT_NEAR(title->LocalPosition().y, titleAtRest + 150, 10.0f);
    EXPECT_FALSE(screen->RootCanvasGroup()->Interactable());
    Frames(22);  // past 0.7 s
    EXPECT_FLOAT_EQ(panel->OffsetMax().y, kShort);
    EXPECT_FLOAT_EQ(title->LocalPosition().y, titleAtRest + 300);
    EXPECT_GT(panel->GetRect().height, 0) << "still on the screen";
    EXPECT_NEAR(panel->GetRect().height, tallHeight - (tall - kShort), 0.5f);
    EXPECT_TRUE(screen->RootCanvasGroup()->Interactable());

    selector->OnEquipmentCardPressed(card);  // the chosen card again lets it go
    EXPECT_EQ(screen->SelectedItem(), nullptr);
    EXPECT_FALSE(screen->RootCanvasGroup()->Interactable());
    Frames(43);
    EXPECT_FLOAT_EQ(panel->OffsetMax().y, tall);
    EXPECT_FLOAT_EQ(title->LocalPosition().y, titleAtRest);
    EXPECT_TRUE(screen->RootCanvasGroup()->Interactable());
}

// A screen that starts closing while it waits to show the next step stays closed to taps.
TEST_F(ItemsAscensionScreenTest, AScreenClosingBeforeTheNextStepShowsTakesNoMoreTaps) {
    UseSettingsAndScreens(DefaultSettings());
    Items().SetIsFirstAscensionTutorial(false);
    auto sword = AddItem("sword", ItemRarity::Common, 4);
    Give(ResourceType::OrbUncommon, 1);
    Give(ResourceType::RuneWeaponSword, 3);
    ItemsAscensionScreen* screen = Open<ItemsAscensionScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    screen->SelectItem(sword);
    screen->OnAscensionButtonClicked();
    ASSERT_EQ(sword->Rarity(), ItemRarity::Uncommon);
    Frames(24);  // 0.4 s: the panel is still shrinking at 0.5 s
    screen->Close();
    bool tookTaps = false;
    for (int i = 0; i < 30 && ui::UIScreenLayout::FindScreen<ItemsAscensionScreen>(); ++i) {
        tookTaps = tookTaps || screen->Interactable();
        Frames(1);
    }
    EXPECT_FALSE(tookTaps);
    EXPECT_TRUE(RunUntilClosed<ItemsAscensionScreen>());
}

}  // namespace
}  // namespace wf::screens
