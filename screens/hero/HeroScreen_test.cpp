// The hero screen over the item screens' designer data: the flying change counter's label and life, the
// summary's rounding and change counters, equipping over a worn item, the model's turn per page, and
// closing (the saved name, the backpack report, the exit interstitial).
#include "screens/hero/HeroScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/ServiceContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "platform/corvkit/CorvKit.h"
#include "screens/hero/ChangeFlyingCounter.h"
#include "screens/hero/RewardCards.h"
#include "screens/itemops/ItemInfoScreen.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "session/gameplay/GameplayData.h"
#include "settings/BackpackSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::screens {
namespace {

using settings::EquipmentItemType;
using settings::ItemRarity;
using settings::StatType;

// Exercises the hero screen, its flying change counters and the small reward cards through their
// public methods, then checks what is shown, saved and reported. The hero fixture first puts a
// fake ads service, a scene source, the gameplay values and a counter factory in place, because a
// screen picks these up once it exists. Tests then either build a bare screen in code or open one
// through the framework, push values into the gameplay object or the save, and run frames to let
// turns, fades and popups progress. Results are read back from labels, slots, cards, save members,
// analytics events and the fake's recorded ad requests.
TEST(ChangeFlyingCounter, TheLabelShowsASignedChangeOrTheCustomFormat) {
    struct Case {
        float value;
        std::optional<std::string> format;
        std::string expected;
    };
    // Expected losses are built from the counter's own minus constant, so the table holds
    // whichever character that constant uses.
    const std::string minus = ChangeFlyingCounter::kMinus;
    // Values are cut to two decimals with trailing zeros dropped: 12.345 gives "+12.35" and 2.5
    // stays "+2.5". A value that rounds to zero, such as 0.004, leaves a bare "+" without digits.
    // A custom format replaces the sign as well, so 7 reads "LV 7", and each "{0}" in it is
    // filled, so "{0}/{0}" with 3 gives "3/3".
    const Case cases[] = {
        {2.5f, std::nullopt, "+2.5"},    {7, "LV {0}", "LV 7"},
        {0.004f, std::nullopt, "+"},     {0, std::nullopt, "+"},
        {6, std::nullopt, "+6"},         {12.345f, std::nullopt, "+12.35"},
        {-3, std::nullopt, minus + "3"}, {-0.5f, std::nullopt, minus + "0.5"},
        {3, "{0}/{0}", "3/3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeFlyingCounter::LabelText(c.value, c.format), c.expected) << c.value;
}

// Shared ground for the hero screen tests. The raw pointers it keeps refer to components owned by
// scene objects, so they are valid for one test and must be set again in SetUp.
class HeroScreenTest : public testing::ItemOpsTest {
protected:
    // A slot whose equipment type a test chooses.
    equipment::EquipmentItemSlot* Slot(EquipmentItemType type, Transform* parent) {
        GameObject* object = GameObject::Create(std::string("slot") + std::to_string(int(type)), parent);
        auto* slot = object->AddComponent<equipment::EquipmentItemSlot>();
        // The slot's type is a serialized field, so it is filled by the deserializer, the way
        // scene data would fill it.
        ser::FromJsonText("{\"_equipmentType\": " + std::to_string(int(type)) + "}", *slot);
        return slot;
    }
    // The text sits on a child object of its own, so a test can switch the text off while the
    // entry component stays active.
    EquipmentSummary* Entry(StatType type, Transform* parent) {
        GameObject* object = GameObject::Create("summary", parent);
        auto* text = GameObject::Create("text", &object->GetTransform())->AddComponent<Text>();
        auto* entry = object->AddComponent<EquipmentSummary>();
        entry->Setup({type}, text);
        return entry;
    }
    void SetUp() override {
        // The base setup has to come first, because the binding below goes into the host's service
        // container.
        ItemOpsTest::SetUp();
        services::AdsService::ResetForTests();
        // The screen's exit interstitial goes to this fake, which records the request and stays
        // pending until the test calls Finish. That lets a test look at the screen while it is
        // still waiting to close.
        app::CreateService(host->ServiceContainer(), ads)
            .ExclusivelyBindTo<services::IAdsService>()
            .AsSingleton();
        const nlohmann::json hero = ui::screentesting::ScreenScene("HeroScreen", "HeroScreen");
        const nlohmann::json info = ui::screentesting::ScreenScene("ItemInfoScreen", "ItemInfoScreen");
        // The scenes are captured by value because the source is called long after SetUp's locals
        // are gone. A name other than these two yields no scene.
        SceneManager::SetSceneSource([hero, info](const std::string& name) -> std::optional<nlohmann::json> {
            if (name == "HeroScreen") return hero;
            if (name == "ItemInfoScreen") return info;
            return std::nullopt;
        });
        gameplay = GameObject::Create("Gameplay")->AddComponent<session::GameplayData>();

        GameObject* counters = GameObject::Create("Counters");
        factory = counters->AddComponent<ChangeFlyingCounterFactory>();
        GameObject* counterTemplate = GameObject::Create("Counter", &counters->GetTransform());
        auto* counter = counterTemplate->AddComponent<ChangeFlyingCounter>();
        counter->SetParts(counterTemplate->AddComponent<Text>(), counterTemplate->AddComponent<CanvasGroup>(),
                          nullptr);
        // The template is only a pattern for the counters the factory hands out, so it is switched
        // off to keep it from showing itself.
        counterTemplate->SetActive(false);
        factory->SetTemplate(counter);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the ads service lets go of its state before the
        // base takes the host down.
        services::AdsService::ResetForTests();
        ItemOpsTest::TearDown();
    }

    // A hero screen built in code: a weapon and a helmet slot, the attack and health entries and an
    // inventory with its equipment tab; awake only once its parts are in place.
    HeroScreen* Build() {
        GameObject* root = GameObject::Create("HeroScreen");
        root->SetActive(false);
        // Parts not assigned below stay null, among them the level text, the name placeholder and
        // the active backpack card, so tests on this screen also cover a sparsely wired one.
        HeroScreen::Parts parts;
        parts.slots = {Slot(EquipmentItemType::Weapon, &root->GetTransform()),
                       Slot(EquipmentItemType::Helmet, &root->GetTransform())};
        parts.summary = {Entry(StatType::AttackPowerBonus, &root->GetTransform()),
                         Entry(StatType::HealthBonus, &root->GetTransform())};
        GameObject* tabObject = GameObject::Create("equipment", &root->GetTransform());
        GameObject* source = GameObject::Create("card", &tabObject->GetTransform());
        source->AddComponent<equipment::EquipmentItemCard>();
        // The source card is the pattern for the tab's cards and stays inactive so that it does
        // not appear as an item.
        source->SetActive(false);
        auto* page = GameObject::Create("page", &root->GetTransform())->AddComponent<InventoryPage>();
        page->Setup(nullptr, 1, 4);
        auto* tab = tabObject->AddComponent<InventoryEquipmentTab>();
        tab->SetupTab(source->GetComponent<equipment::EquipmentItemCard>(), page, nullptr);
        auto* inventory = root->AddComponent<screens::Inventory>();
        // There is only an equipment tab here; the materials and backpacks tabs are null. Tests
        // that need all three use the sample scene.
        inventory->SetupTabs(tab, nullptr, nullptr);
        parts.inventory = inventory;
        parts.inventoryFilter = tabObject->AddComponent<equipment::GuidInventoryFilter>();
        // PagesTurnTheModel looks this object up by the name "model" under the slots' parent, so
        // renaming or moving it breaks that test.
        GameObject* model = GameObject::Create("model", &root->GetTransform());
        parts.characterAnimator = model->AddComponent<scene::CharacterAnimator>();
        parts.playerName = root->AddComponent<TextInputField>();
        auto* screen = root->AddComponent<HeroScreen>();
        screen->SetParts(parts);
        // Waking comes last: activating the root before SetParts would run the screen's start-up
        // with null parts.
        root->SetActive(true);
        return screen;
    }
    // Texts of the counters alive right now. Callers depend on the newest one being last, and on
    // no frames passing between two changes, since a counter disappears after a second.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& counter : factory->ActiveProducts())
            if (counter && counter->Label()) labels.push_back(counter->Label()->GetText());
        return labels;
    }
    storage::SaveInventoryMembers& Items() {
        return session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    }

    std::shared_ptr<services::testing::PendingInterstitialAds> ads =
        std::make_shared<services::testing::PendingInterstitialAds>();
    session::GameplayData* gameplay = nullptr;
    ChangeFlyingCounterFactory* factory = nullptr;
};

// A counter starts 50 above its point, is opaque until 0.8 s, transparent from 0.98 s and back in its
// factory at 1 s; a loss is red.
TEST_F(HeroScreenTest, AFlyingCounterLivesOneSecondAndFadesAtTheEnd) {
    // The y of 20 plus the starting offset of 50 gives the 70 expected below; x and z are
    // unchanged.
    ChangeFlyingCounter* counter = ChangeFlyingCounter::Create(-2, {10, 20, 0}, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetTransform().Position(), (Vector3{10, 70, 0}));
    EXPECT_EQ(counter->Label()->GetColor(), counter->NegativeColor());
    EXPECT_EQ(counter->Label()->GetText(), std::string(ChangeFlyingCounter::kMinus) + "2");
    // Frames are 1/60 s long, so 48 of them end exactly where the fade begins; the small tolerance
    // absorbs the accumulated float time.
    Frames(48);  // 0.8 s
    EXPECT_NEAR(counter->Canvas()->Alpha(), 1.0f, 1e-4f);
    Frames(10);  // 0.967 s
    EXPECT_GT(counter->Canvas()->Alpha(), 0.0f);
    EXPECT_EQ(factory->ActiveProducts().size(), 1u);
    // Frame 59 falls between the end of the fade at 0.98 s and the return at 1 s, the short span
    // in which the counter is invisible but still counted as active.
    Frames(1);  // 0.983 s
    EXPECT_FLOAT_EQ(counter->Canvas()->Alpha(), 0.0f);
    EXPECT_EQ(factory->ActiveProducts().size(), 1u);
    // The rise is about 100 units per second, so 59/60 s gives 98.3 above the starting height of
    // 70.
    EXPECT_NEAR(counter->GetTransform().Position().y, 70 + 98.3f, 2.0f);
    // Two frames rather than one, to reach 61/60 s and be clearly past the 1 s limit despite
    // rounding in the summed time.
    Frames(2);
    EXPECT_TRUE(factory->ActiveProducts().empty()) << "returned at 1 s";
}

// The summary rounds halves to even and shows nothing for 0; the first values after creation fly no
// counter, later changes fly their difference.
TEST_F(HeroScreenTest, TheSummaryRoundsAndFliesOnlyLaterChanges) {
    // Set before the screen exists, so 40 is the starting value the entry meets and not a change
    // from 0, which would otherwise fly "+40".
    gameplay->AttackPower().SetValue(40);
    HeroScreen* screen = Build();
    screen->LoadContent({});
    EXPECT_EQ(screen->SummaryOf(StatType::AttackPowerBonus)->GetText()->GetText(), "40");
    EXPECT_EQ(screen->SummaryOf(StatType::HealthBonus)->GetText()->GetText(), "");
    EXPECT_TRUE(factory->ActiveProducts().empty()) << "the first values fly nothing";

    gameplay->AttackPower().SetValue(46);
    // The entry compares with its previous value: 46 - 40 = 6.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+6"}));
    gameplay->AttackPower().SetValue(46);
    EXPECT_EQ(Labels().size(), 1u) << "no change, no counter";
    // No frame has run since the first counter, so it is still alive and the new one is read from
    // the back of the list.
    gameplay->AttackPower().SetValue(40);
    EXPECT_EQ(Labels().back(), std::string(ChangeFlyingCounter::kMinus) + "6") << "a loss shows its size";

    struct Case {
        float value;
        const char* shown;
    };
    // Both halves go to the even neighbour, 12.5 to 12 and 13.5 to 14, where ordinary rounding
    // would give 13 and 14. 0.4 rounds to 0 and therefore shows an empty text.
    for (const Case& c : {Case{12.5f, "12"}, Case{13.5f, "14"}, Case{0.4f, ""}, Case{99.6f, "100"}}) {
        gameplay->AttackPower().SetValue(c.value);
        EXPECT_EQ(screen->SummaryOf(StatType::AttackPowerBonus)->GetText()->GetText(), c.shown) << c.value;
    }
    gameplay->Health().SetValue(0);
    EXPECT_EQ(screen->SummaryOf(StatType::HealthBonus)->GetText()->GetText(), "");
}

// An inactive entry keeps its text but follows the value, so no stale difference flies later.
TEST_F(HeroScreenTest, AnInactiveSummaryEntryFollowsTheValueSilently) {
    gameplay->AttackPower().SetValue(10);
    HeroScreen* screen = Build();
    screen->LoadContent({});
    EquipmentSummary* attack = screen->SummaryOf(StatType::AttackPowerBonus);
    // Only the text's object goes inactive; the entry still receives value changes.
    attack->GetText()->gameObject()->SetActive(false);
    gameplay->AttackPower().SetValue(20);
    // The previous value has to move on even while nothing is drawn. Had it stayed at 10, the
    // change to 25 below would fly "+15" in place of "+5".
    EXPECT_EQ(attack->PreviousValue(), 20);
    EXPECT_TRUE(factory->ActiveProducts().empty());
    attack->GetText()->gameObject()->SetActive(true);
    gameplay->AttackPower().SetValue(25);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+5"}));
}

// Equipping a sword over a worn one puts the old sword on the new one's inventory card; unequipping
// gives the slot's item a card again; an item without a slot of its type changes nothing.
TEST_F(HeroScreenTest, EquippingOverAWornItemSwapsItIntoTheInventoryCard) {
    auto worn = AddItem("sword", ItemRarity::Common, 1);
    auto next = AddItem("sword", ItemRarity::Rare, 3);
    // Worn before the screen is built, so LoadContent finds it in the save and puts it in the
    // weapon slot, leaving the other sword to the inventory list.
    Items().EquipItem(worn);
    HeroScreen* screen = Build();
    screen->LoadContent({});
    equipment::EquipmentItemSlot* weapon = screen->SlotOf(EquipmentItemType::Weapon);
    EXPECT_EQ(weapon->Item(), worn);
    InventoryEquipmentTab* tab = screen->GetInventory()->EquipmentTab();
    // Finds the card that currently shows an item, or null if none does. The cast gives both
    // returns the same type, which the lambda's deduced return type requires.
    auto cardOf = [&](const std::shared_ptr<storage::EquipmentItem>& item) {
        for (auto* card : tab->Cards())
            if (card->Item() == item) return card;
        return static_cast<equipment::EquipmentItemCard*>(nullptr);
    };
    // The card is fetched before the swap on purpose: afterwards a search for the new sword finds
    // nothing, and the check is that this very card now holds the old one.
    equipment::EquipmentItemCard* nextCard = cardOf(next);
    ASSERT_NE(nextCard, nullptr);

    // Slot, save and inventory card must all change together, which the next four checks cover one
    // by one.
    screen->EquipItem(next);
    EXPECT_EQ(weapon->Item(), next);
    EXPECT_EQ(Items().GetEquippedItem(EquipmentItemType::Weapon), next);
    EXPECT_EQ(nextCard->Item(), worn) << "the old sword took the new one's card";
    EXPECT_EQ(cardOf(next), nullptr);

    screen->UnEquipItem(*weapon);
    EXPECT_TRUE(weapon->IsEmpty());
    EXPECT_EQ(Items().GetEquippedItem(EquipmentItemType::Weapon), nullptr);
    EXPECT_NE(cardOf(next), nullptr);

    auto ring = AddItem("unknown_ring", ItemRarity::Common, 1);
    screen->EquipItem(ring);
    EXPECT_TRUE(weapon->IsEmpty());
    // A null item must be accepted as a no-op; getting past this call is the check.
    screen->EquipItem(nullptr);
}

// A card press opens the item information popup; further presses wait for its answer, and its action
// equips the item; pressed on the worn item's slot, the action takes it off.
TEST_F(HeroScreenTest, CardPressesGoThroughTheItemInformationPopup) {
    auto sword = AddItem("sword", ItemRarity::Common, 1);
    auto helmet = AddItem("helmet", ItemRarity::Common, 1);
    HeroScreen* screen = Build();
    screen->LoadContent({});
    InventoryEquipmentTab* tab = screen->GetInventory()->EquipmentTab();
    auto cardOf = [&](const std::shared_ptr<storage::EquipmentItem>& item) {
        for (auto* card : tab->Cards())
            if (card->Item() == item) return card;
        return static_cast<equipment::EquipmentItemCard*>(nullptr);
    };
    screen->OnEquipmentCardPressed(*cardOf(sword));
    // The lock is taken within the press itself, before the popup has loaded, so a quick second
    // tap cannot open another one.
    EXPECT_TRUE(screen->IsChildPopupOpen());
    ItemInfoScreen* info = nullptr;
    // The popup opens over several frames, so the condition is polled and stores the found screen
    // in info on the way.
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    EXPECT_EQ(info->Item(), sword.get());
    screen->OnEquipmentCardPressed(*cardOf(helmet));
    // A few frames give a wrongly accepted second press time to bring up its popup before the
    // check.
    Frames(3);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<ItemInfoScreen>()->Item(), sword.get())
        << "the second press waits";
    info->OnActionButtonClicked();
    // The popup's answer is applied when it closes, so slot and lock are looked at only after
    // that.
    ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());
    EXPECT_FALSE(screen->IsChildPopupOpen());
    EXPECT_EQ(screen->SlotOf(EquipmentItemType::Weapon)->Item(), sword);

    // A slot goes through the same handler as an inventory card. Because the item is now worn, the
    // same popup action takes it off instead of putting it on.
    screen->OnEquipmentCardPressed(*screen->SlotOf(EquipmentItemType::Weapon));
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    info->OnActionButtonClicked();
    ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());
    EXPECT_TRUE(screen->SlotOf(EquipmentItemType::Weapon)->IsEmpty());
    EXPECT_EQ(Items().GetEquippedItem(EquipmentItemType::Weapon), nullptr);
}

// The sample world's own scenes: the hero screen and the item information popup from the screens bundle.
class HeroScreenSampleTest : public HeroScreenTest {
protected:
    void SetUp() override {
        // The base installs its own plain scenes, so it has to run before the bundled ones are
        // served; the other way round would put the plain scenes back.
        HeroScreenTest::SetUp();
        ServeBundledScreens();
        // These keys are what the popup's action label is checked against later. The temporary
        // stream closes at the end of the statement, so the file is complete before a screen
        // opens.
        std::ofstream(Resources::Root() / "LocalizationDynamicKeys.json")
            << R"({"equipKey": "equip_key", "unEquipKey": "unequip_key"})";
    }
    // Ids of the cards that hold an item, in list order; the empty cards that pad the page are
    // skipped.
    static std::vector<std::string> Listed(const InventoryEquipmentTab& tab) {
        std::vector<std::string> ids;
        for (const auto* card : tab.Cards())
            if (card->Item()) ids.push_back(card->ItemID());
        return ids;
    }
};

// Its slots, summary and tabs are wired: the worn helmet shows in its slot and not in the list; taken off
// through the popup's action it moves into the list, and a health change flies a counter over the entry.
TEST_F(HeroScreenSampleTest, TheSampleSceneTakesAnItemOffThroughItsSlotAndPopup) {
    auto helmet = AddItem("helmet", ItemRarity::Common, 1);
    // Item and health are set before opening, so the screen starts with them and flies no counter
    // for 110.
    Items().EquipItem(helmet);
    gameplay->Health().SetValue(110);
    HeroScreen* screen = Open<HeroScreen>(HeroScreen::Parameters{});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Slots().size(), 6u);
    EXPECT_EQ(screen->SlotOf(EquipmentItemType::Helmet)->Item(), helmet);
    ASSERT_NE(screen->SummaryOf(StatType::AttackPowerBonus), nullptr);
    EquipmentSummary* health = screen->SummaryOf(StatType::HealthBonus);
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->GetText()->GetText(), "110");
    screens::Inventory* inventory = screen->GetInventory();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->EquipmentTab(), nullptr);
    EXPECT_NE(inventory->MaterialsTab(), nullptr);
    EXPECT_NE(inventory->BackpacksTab(), nullptr);
    EXPECT_TRUE(Listed(*inventory->EquipmentTab()).empty()) << "the worn helmet is left out";
    EXPECT_FALSE(inventory->EquipmentTab()->Cards().empty()) << "padded with empty cards";

    screen->OnEquipmentCardPressed(*screen->SlotOf(EquipmentItemType::Helmet));
    ItemInfoScreen* info = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<ItemInfoScreen>()) != nullptr; }));
    EXPECT_EQ(info->ActionLabel(), "unequip_key");
    EXPECT_TRUE(info->ButtonsShown());
    info->OnActionButtonClicked();
    ASSERT_TRUE(RunUntilClosed<ItemInfoScreen>());
    EXPECT_TRUE(screen->SlotOf(EquipmentItemType::Helmet)->IsEmpty());
    EXPECT_EQ(Listed(*inventory->EquipmentTab()), (std::vector<std::string>{"helmet"}));

    gameplay->Health().SetValue(100);
    std::vector<std::string> labels;
    // Counters are searched under the health entry rather than in the factory, which also proves
    // that they are attached to that entry. The drop from 110 to 100 must give one counter showing
    // a loss of 10.
    for (auto* counter : health->GetGameObject().GetComponentsInChildren<ChangeFlyingCounter>(false))
        labels.push_back(counter->Label()->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{std::string(ChangeFlyingCounter::kMinus) + "10"}));
    EXPECT_EQ(health->GetText()->GetText(), "100");
}

// The Backpacks page turns the model to 35 degrees, every other page to -155, in 0.5 s; a quick switch
// kills the running turn.
TEST_F(HeroScreenTest, PagesTurnTheModel) {
    HeroScreen* screen = Build();
    // The screen gives no direct access to the rotated transform, so it is reached through a
    // slot's parent, which is the root made by Build.
    Transform& model = screen->Slots().front()->GetTransform().Parent()->Find("model")->GetTransform();
    screen->OnPageChanged(InventoryTabType::Backpacks);
    // 15 frames are 0.25 s, half of the turn, so the next page change arrives while the first turn
    // is still running.
    Frames(15);
    screen->OnPageChanged(InventoryTabType::Materials);
    // The turn lasts 30 frames; one more makes sure it has ended. If the interrupted turn still
    // ran, the angle would not settle on the target.
    Frames(31);
    // Euler angles read back in the range 0 to 360, so -155 appears as 360 - 155 = 205.
    EXPECT_NEAR(model.LocalEulerAngles().y, 205.0f, 0.01f) << "-155 degrees";
    screen->OnPageChanged(InventoryTabType::Backpacks);
    Frames(15);
    // Halfway back the angle must lie below 205, which shows that the model takes the shorter way:
    // 170 degrees down to 35 and not 190 up through 360.
    EXPECT_LT(model.LocalEulerAngles().y, 205.0f);
    Frames(16);
    EXPECT_NEAR(model.LocalEulerAngles().y, 35.0f, 0.01f);
}

// Opening reports "player_info_menu_open"; closing after a manual backpack pick saves a blank name as
// empty, reports the change as not automatic, waits for the exit interstitial and then closes.
TEST_F(HeroScreenTest, ClosingSavesTheNameReportsTheBackpackAndShowsTheInterstitial) {
    auto& backpacks = session::testing::TestSave::SaveOf<storage::SaveBackpackMembers>();
    auto& core = session::testing::TestSave::SaveOf<storage::SaveCoreMembers>();
    // Saved before opening, because the screen remembers the active backpack at that moment and
    // compares with it on closing.
    backpacks.SetActivePlayerBackpack("bag_small");
    core.SetPlayerName("Old");
    HeroScreen* screen = Open<HeroScreen>(HeroScreen::Parameters{});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Events("player_info_menu_open").size(), 1u);
    EXPECT_EQ(screen->InitialBackpack(), "bag_small");

    settings::BackpackDescriptor descriptor;
    // The card is given a pointer to this local descriptor, which stays alive until the card is
    // destroyed at the end of the test.
    ser::FromJsonText(R"({"_id": "bag_big"})", descriptor);
    GameObject* cardObject = GameObject::Create("card");
    auto* card = cardObject->AddComponent<InventoryBackpackCard>();
    card->Initialize(&descriptor);
    // A press on a card both switches the worn backpack and marks the change as the player's own,
    // which the report on closing depends on.
    screen->OnBackpackCardPressed(*card);
    EXPECT_TRUE(screen->WasBackpackChangeManual());
    EXPECT_TRUE(card->IsEquipped());

    GameObject* nameObject = GameObject::Create("name");
    auto* name = nameObject->AddComponent<TextInputField>();
    // Three spaces count as no name, so the saved "Old" must become an empty string and not a
    // blank one.
    name->SetText("   ");
    HeroScreen::Parts parts;
    parts.playerName = name;
    screen->SetParts(parts);
    screen->Close();
    // The first close is still waiting for the interstitial, so this call must do nothing: one
    // report and one ad request in total.
    screen->Close();
    // Name and report are already written here, before the interstitial has ended, so they do not
    // depend on its outcome.
    EXPECT_EQ(core.PlayerName(), "");
    const std::vector<std::string> reports = Events("backpack_was_changed");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("bag_small"), std::string::npos);
    EXPECT_NE(reports[0].find("bag_big"), std::string::npos);
    ASSERT_EQ(ads->requests.size(), 1u) << "a second close asks nothing more";
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_hero_screen_out");
    Frames(5);
    EXPECT_NE(ui::UIScreenLayout::FindScreen<HeroScreen>(), nullptr) << "open until the interstitial ends";
    // A result of false must still let the screen close; otherwise the player would be stuck on
    // it.
    ads->Finish(false);
    EXPECT_TRUE(RunUntilClosed<HeroScreen>());
    // Card and name field were created outside the screen's hierarchy, so closing the screen does
    // not remove them.
    Object::DestroyImmediate(cardObject);
    Object::DestroyImmediate(nameObject);
}

// The hero button's opener shows the screen with the collection switch it is given; the session's steps
// run in order: shown once it has opened, closing when the close starts, closed once it has gone.
TEST_F(HeroScreenTest, TheOpenerRunsTheSessionsStepsAroundTheScreen) {
    std::vector<std::string> steps;
    // Show returns before the screen exists, and the temporary opener is gone by then, so the
    // opening must not depend on the opener staying alive. The steps write to a local list, which
    // is why the test waits for the close before it ends.
    HeroScreenOpener().Show(true, {[&] { steps.push_back("shown"); }, [&] { steps.push_back("closing"); },
                                   [&] { steps.push_back("closed"); }});
    HeroScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<HeroScreen>()) != nullptr; }));
    // The screen can be found before its opening has finished, so the first step is awaited
    // separately.
    ASSERT_TRUE(RunUntil([&] { return !steps.empty(); }));
    EXPECT_EQ(steps, std::vector<std::string>{"shown"});
    screen->Close();
    ads->Finish(false);
    EXPECT_TRUE(RunUntilClosed<HeroScreen>());
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "closing", "closed"}));
}

// The opener hands the screen the store its maker gives, which the backpack collection it opens asks
// for its passes' states.
TEST_F(HeroScreenTest, TheOpenerHandsTheScreenTheStoreItsMakerGives) {
    // A store that never answers the state query and refuses to open a pass screen, enough to pass
    // through the opener and be recognised by its address.
    struct SilentStore final : IBackpackStore {
        void GetPassStates(const std::vector<std::string>&, std::function<void(const PassStates&)>) override {
        }
        void TryOpenPassScreen(const std::string&, std::function<void(bool)> opened) override {
            opened(false);
        }
    };
    auto store = std::make_shared<SilentStore>();
    // The maker captures its own shared pointer copy. The steps are left empty here, so opening
    // and closing must also work without callbacks.
    HeroScreenOpener([store] { return store; }).Show(true, {});
    HeroScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<HeroScreen>()) != nullptr; }));
    EXPECT_EQ(screen->BackpackStore(), store.get());
    screen->Close();
    ads->Finish(false);
    EXPECT_TRUE(RunUntilClosed<HeroScreen>());
}

// A backpack changed without a manual pick reports an automatic change; no change reports nothing.
TEST_F(HeroScreenTest, ABackpackChangeWithoutAPickIsReportedAsAutomatic) {
    auto& backpacks = session::testing::TestSave::SaveOf<storage::SaveBackpackMembers>();
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        // Events are counted from this file, so it is removed on each pass; otherwise the reports
        // of the first pass would be counted in the second.
        std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
        backpacks.SetActivePlayerBackpack("bag_small");
        HeroScreen* screen = Open<HeroScreen>(HeroScreen::Parameters{});
        ASSERT_NE(screen, nullptr);
        // Written straight to the save, past the screen's card handler, so the manual flag is not
        // set while the active backpack still differs from the remembered one.
        if (change) backpacks.SetActivePlayerBackpack("bag_big");
        screen->Close();
        ads->Finish();
        ASSERT_TRUE(RunUntilClosed<HeroScreen>());
        EXPECT_EQ(Events("backpack_was_changed").size(), change ? 1u : 0u);
    }
}

}  // namespace
}  // namespace wf::screens

namespace wf::screens {
namespace {

class AtlasIcons final : public IOutfitIcons, public IBuildingSkinIcons {
public:
    std::optional<std::string> GetItemIcon(const std::string& id) const override { return Lookup(id); }
    std::optional<std::string> GetBuildingViewSkinIcon(const std::string& id) const override {
        return Lookup(id);
    }

private:
    static std::optional<std::string> Lookup(const std::string& id) {
        if (id == "hat_red" || id == "hut_gold") return "Icons/" + id;
        return std::nullopt;
    }
};

class RewardCardsTest : public wf::testing::EngineTest {
protected:
    void TearDown() override {
        // The icon sources are static and shared by all cards, so they are cleared after each
        // test. The first check below relies on starting without a source.
        WardrobeItemCard::SetIcons(nullptr);
        BuildingSkinCard::SetIcons(nullptr);
        EngineTest::TearDown();
    }
};

// A known id shows its atlas sprite; an unknown one, or no icon source at all, leaves the card bare.
TEST_F(RewardCardsTest, ACardWithAnUnknownIdShowsNoSprite) {
    GameObject* object = GameObject::Create("cards");
    auto* outfit = object->AddComponent<WardrobeItemCard>();
    auto* skin = object->AddComponent<BuildingSkinCard>();
    outfit->SetIcon(GameObject::Create("outfit", &object->GetTransform())->AddComponent<Image>());
    skin->SetIcon(GameObject::Create("skin", &object->GetTransform())->AddComponent<Image>());

    // With no source set, Init must leave the image without a sprite and not fail.
    outfit->Init("hat_red");
    EXPECT_EQ(outfit->Icon()->GetSprite(), nullptr) << "no wardrobe yet";
    auto icons = std::make_shared<AtlasIcons>();
    WardrobeItemCard::SetIcons(icons);
    BuildingSkinCard::SetIcons(icons);
    // Init is repeated with the same id once the source is in place; now the lookup succeeds and
    // gives the sprite named by its path.
    outfit->Init("hat_red");
    ASSERT_NE(outfit->Icon()->GetSprite(), nullptr);
    EXPECT_EQ(outfit->Icon()->GetSprite()->Name(), "Icons/hat_red");
    // The card already shows a sprite here, so this checks that an unknown id clears the old
    // picture and does not leave it standing.
    outfit->Init("hat_missing");
    EXPECT_EQ(outfit->Icon()->GetSprite(), nullptr);
    skin->Init("hut_gold");
    ASSERT_NE(skin->Icon()->GetSprite(), nullptr);
    skin->Init("hut_missing");
    EXPECT_EQ(skin->Icon()->GetSprite(), nullptr);
    // Both image objects are children of this one and go with it.
    Object::DestroyImmediate(object);
}

}  // namespace
}  // namespace wf::screens
