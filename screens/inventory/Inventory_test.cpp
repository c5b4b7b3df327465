// The inventory's panels over the sample world's settings and a registered save: pages and their
// padding, resource elements, material cards and lists, the equipment tab's sorting and tutorial, the
// backpacks tab and the inventory selector.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "screens/inventory/GlyphScreen.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryElement.h"
#include "screens/inventory/InventorySelector.h"
#include "screens/shell/testing/AlertsRecorder.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "ui/alerts/AlertOptions.h"
#include "ui/alerts/IAlert.h"
#include "ui/controls/Tabs.h"
#include "ui/images/RectHoleImage.h"
#include "ui/palette/Palette.h"

namespace wf::screens {
namespace {

using settings::ItemRarity;
using settings::ResourceType;
using ItemPtr = std::shared_ptr<storage::EquipmentItem>;

// Both functions are static arithmetic, so no scene or save is needed.
TEST(InventoryPage, FillingAndColumns) {
    struct Case {
        int cards, minElements, columns, filled;
    };
    // Five cards rise to the minimum of 12, and 13 go on to the next whole row. Twelve are already
    // full and gain no extra row, zero cards without a minimum stay zero, and seven without a
    // minimum only complete their third row of three.
    const Case cases[] = {{5, 12, 4, 12}, {13, 12, 4, 16}, {12, 12, 4, 12}, {0, 0, 3, 0}, {7, 0, 3, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(InventoryPage::FilledCount(c.cards, c.minElements, c.columns), c.filled)
            << c.cards << " cards";
    // 1000 / 220 is about 4.5 and is cut to 4; 100 / 220 is cut to 0 and raised to 1.
    EXPECT_EQ(InventoryPage::ColumnsFor(1000, 20, 200), 4);
    EXPECT_EQ(InventoryPage::ColumnsFor(100, 20, 200), 1) << "at least one column";
}

TEST(InventoryMaterialsList, ClearAndSortAndTheLevelUpList) {
    using R = ResourceType;
    // The input order is mixed on purpose: shards, uncommon and legend orbs must come out in that
    // order, with R(50) ahead of them.
    EXPECT_EQ(InventoryMaterialsList::ClearAndSort({R::OrbLegend, R::OrbsShards, R::OrbUncommon, R(50)}),
              (std::vector<R>{R(50), R::OrbsShards, R::OrbUncommon, R::OrbLegend}));
    // R(147) goes in twice and comes out once, behind money and wood.
    EXPECT_EQ(InventoryMaterialsList::ClearAndSort({R(147), R::Wood, R(147), R::Money}),
              (std::vector<R>{R::Money, R::Wood, R(147)}));

    // With true, the money passed in must be missing from the result; with false, below, it stays
    // and leads the list.
    const std::vector<R> hidden = LevelUpMaterialsList::Compose({R::Money, R(147)}, true);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), R::Money), 0);
    const std::vector<R> sorted = InventoryMaterialsList::ClearAndSort(hidden);
    // Counted after ClearAndSort, so the check holds even if Compose lists R(147) a second time.
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), R(147)), 1);
    EXPECT_GT(sorted.size(), 1u) << "the runes remain";
    const std::vector<R> shown = LevelUpMaterialsList::Compose({R::Money, R(147)}, false);
    EXPECT_EQ(shown.front(), R::Money);
}

// Builds the panels in code over the sample settings and a save, without loading a scene.
// Parentless objects made through Object() are destroyed after each test, together with whatever
// hangs below them.
class InventoryScreensTest : public equipment::testing::SampleSettingsSaveTest {
protected:
    // The scene objects go first, while everything the base fixture set up still stands. The list
    // holds plain pointers, so a test must leave the destruction of its registered objects to this
    // loop.
    void TearDown() override {
        for (GameObject* object : _objects)
            if (object) Object::DestroyImmediate(object);
        SampleSettingsSaveTest::TearDown();
    }
    GameObject* Object(const char* name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        // Children are destroyed with their parent; listing them too would destroy them twice.
        if (!parent) _objects.push_back(object);
        return object;
    }
    InventoryPage* Page(int minRows, int columns) {
        auto* page = Object("page")->AddComponent<InventoryPage>();
        // The page stands under no canvas, so the column count given here is the one used, and
        // minRows * columns is the number of cards to expect after padding.
        page->Setup(nullptr, minRows, columns);
        return page;
    }
    storage::SaveInventoryMembers& Items() { return SaveOf<storage::SaveInventoryMembers>(); }
    // Puts the item into the save only. No card appears until a tab loads its content, so tests
    // call this before loading.
    ItemPtr Add(const char* id, ItemRarity rarity, int level) {
        auto item = std::make_shared<storage::EquipmentItem>(id, rarity, level);
        Items().GetInventory().push_back(item);
        return item;
    }
    // An equipment tab with a selection outline on its card template, so selection marks can be read.
    InventoryEquipmentTab* EquipmentTab(int minRows = 3, int columns = 4) {
        GameObject* object = Object("equipment");
        // The template is a child of the tab's object and is destroyed along with it.
        GameObject* source = GameObject::Create("card", &object->GetTransform());
        auto* card = source->AddComponent<equipment::EquipmentItemCard>();
        auto* outline = GameObject::Create("outline", &source->GetTransform())->AddComponent<Image>();
        equipment::EquipmentItemCardBase::Parts parts;
        parts.selectionOutline = outline;
        card->SetupParts(parts, false);
        // Clones copy the template's state, so its outline has to start unmarked.
        card->SetSelected(false);
        // An inactive template stays out of the picture; CreateCard switches its clones on.
        source->SetActive(false);
        auto* tab = object->AddComponent<InventoryEquipmentTab>();
        // Without a tab button ConnectTab connects nothing, and tests load the tab or change the
        // page themselves.
        tab->SetupTab(card, Page(minRows, columns), nullptr);
        return tab;
    }
    // Writes an empty card as "-", so one list comparison checks the items, their order and the
    // padding together.
    static std::vector<std::string> Ids(const std::vector<equipment::EquipmentItemCard*>& cards) {
        std::vector<std::string> ids;
        for (const auto* card : cards) ids.push_back(card->IsEmpty() ? "-" : card->ItemID());
        return ids;
    }

    std::vector<GameObject*> _objects;
};

// The sample's ids: "wooden_sword_new" and "bronze_sword" are weapons, "ranger_hood" a helmet.
TEST_F(InventoryScreensTest, APageFitsItsColumnsToTheCanvasWidthOnce) {
    // The canvas takes its width from the screen: 1000 / (200 + 20) gives 4 columns, which replace
    // the 7 passed to Setup.
    Screen::SetResolution(1000, 1920);
    GameObject* canvas = Object("canvas");
    GetRectTransform(*canvas);
    canvas->AddComponent<Canvas>();
    auto* page = GameObject::Create("page", &canvas->GetTransform())->AddComponent<InventoryPage>();
    page->Setup(nullptr, 3, 7);
    page->SetCellLayout(200, 20);
    EXPECT_EQ(page->Columns(), 4);
    // Three rows of the measured 4 columns, not of the 7 from Setup.
    EXPECT_EQ(page->MinElements(), 12);
    // A second measurement would find 2000 / 220, that is 9 columns, so a count of 4 proves that
    // nothing was measured again.
    Screen::SetResolution(2000, 1920);
    page->RecalculateSize();
    EXPECT_EQ(page->Columns(), 4) << "computed once";

    // A page with a grid layout reads its cells from the grid and fixes the grid's column count.
    auto* laid = GameObject::Create("laid", &canvas->GetTransform())->AddComponent<InventoryPage>();
    auto* grid = GameObject::Create("grid", &laid->GetTransform())->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({300, 300});
    grid->SetSpacing({20, 20});
    laid->Setup(nullptr, 3, 7);
    // The grid has to be in place before the first call of Columns, because that call measures for
    // good. This page is new, so it sees the width of 2000.
    laid->SetGridLayout(grid);
    EXPECT_EQ(laid->Columns(), 6) << "2000 / 320";
    EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->ConstraintCount(), 6);

    auto* alone = Object("alone")->AddComponent<InventoryPage>();
    alone->Setup(nullptr, 3, 7);
    // These cells would give a count if there were a width to divide; RecalculateSize returns
    // before it touches the 7.
    alone->SetCellLayout(200, 20);
    EXPECT_EQ(alone->Columns(), 7) << "without a canvas the scene's count stays";
    // The resolution is shared by all tests in the process. The checks above don't stop the test
    // when they fail, so this line is reached either way.
    Screen::Reset();
}

TEST_F(InventoryScreensTest, TheEquipmentTabSortsByTheSavedSorterAndPadsWithEmptyCards) {
    // The order expected below rests on these two defaults of a fresh save.
    EXPECT_EQ(Items().SelectedInventorySorter(), 0);
    EXPECT_TRUE(Items().InventorySortedDescending());
    Add("wooden_sword_new", ItemRarity::Common, 1);
    Add("ranger_hood", ItemRarity::Rare, 3);
    Add("bronze_sword", ItemRarity::Epic, 1);
    InventoryEquipmentTab* tab = EquipmentTab();
    int created = 0;
    ASSERT_TRUE(tab->TryLoadContent([&](equipment::EquipmentItemCard*) { ++created; }));
    // The callback reports the three cards with items and not the nine that pad the page.
    EXPECT_EQ(created, 3);
    // The two weapons come before the helmet, although the hood is rarer and of a higher level
    // than the wooden sword; between the weapons, epic comes before common.
    std::vector<std::string> expected{"bronze_sword", "wooden_sword_new", "ranger_hood"};
    // Three rows of four make 12 cards, so nine empty ones follow.
    expected.resize(12, "-");
    EXPECT_EQ(Ids(tab->Cards()), expected);
    // A layout group places children by sibling index, so the order in the hierarchy must follow
    // the order of the list.
    EXPECT_EQ(tab->Cards()[0]->GetTransform().GetSiblingIndex(),
              tab->Cards()[1]->GetTransform().GetSiblingIndex() - 1);

    tab->OnSortingValueSelected(0);
    EXPECT_FALSE(Items().InventorySortedDescending()) << "the same sorter flips the direction";
    // Only the items turn round: the empty cards stay behind them, or the first entry would be
    // "-".
    EXPECT_EQ(Ids(tab->Cards())[0], "ranger_hood");
    tab->OnSortingValueSelected(2);
    EXPECT_EQ(Items().SelectedInventorySorter(), 2);
    // The direction was ascending a moment ago, so this shows that changing the sorter resets it.
    EXPECT_TRUE(Items().InventorySortedDescending()) << "another sorter sorts descending";
    EXPECT_EQ(Ids(tab->Cards())[0], "bronze_sword");
}

// The sorting button works only while the tab shows; pressed, it points the arrow up for descending and
// down for ascending order and shows the sorter list, which starts hidden with the save's sorter current:
// a frame later the list opens with its scroll view at its height, a pick sorts, and once the list is gone
// the drop-down's object goes too.
TEST_F(InventoryScreensTest, TheSortingButtonShowsTheDirectionAndOpensTheListWhileTheTabShows) {
    // Differs from the default of 0, so the value read from the drop-down below can only come from
    // the save.
    Items().SetSelectedInventorySorter(1);
    GameObject* object = GameObject::Create("equipment");
    // Kept inactive while it is put together, so that the tab wakes with its sorting controls
    // already set.
    object->SetActive(false);
    auto* tab = object->AddComponent<InventoryEquipmentTab>();
    GameObject* buttonObject = GameObject::Create("SortingButton", &object->GetTransform());
    auto* button = buttonObject->AddComponent<Button>();
    auto* group = buttonObject->AddComponent<CanvasGroup>();
    GameObject* dropdownObject = GameObject::Create("SortingDropdown", &object->GetTransform());
    dropdownObject->AddComponent<RectTransform>();
    auto* dropdown = dropdownObject->AddComponent<Dropdown>();
    GameObject* listTemplate = GameObject::Create("Template", &dropdownObject->GetTransform());
    listTemplate->SetActive(false);
    dropdown->SetTemplate(listTemplate->AddComponent<RectTransform>());
    GameObject* scrollView = GameObject::Create("Scroll View", &listTemplate->GetTransform());
    // The opened list has to keep this width of 420, while its height is replaced by
    // kSortingListHeight.
    scrollView->AddComponent<RectTransform>()->SetSizeDelta({420, 100});
    scrollView->AddComponent<ScrollRect>();
    auto* arrow = GameObject::Create("Arrow", &buttonObject->GetTransform())->AddComponent<Image>();
    tab->SetSortingControls(button, group, dropdown, arrow);
    // Activation hides the drop-down's object, fills its options and makes the button usable,
    // which the next checks read.
    object->SetActive(true);
    EXPECT_FALSE(dropdownObject->ActiveSelf());
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    ASSERT_EQ(dropdown->OptionCount(), 4);
    // Looks for capital letters from A to Z only; other characters in the option texts are not
    // judged.
    for (const auto& option : *dropdown->Options())
        for (char c : option->text) EXPECT_FALSE(c >= 'A' && c <= 'Z') << option->text;
    EXPECT_EQ(dropdown->Value(), 1) << "the save's sorter";

    button->onClick.Invoke();
    EXPECT_TRUE(dropdownObject->ActiveSelf());
    EXPECT_NEAR(arrow->GetTransform().LocalEulerAngles().z, 90.0f, 0.01f) << "descending";
    EXPECT_EQ(dropdown->List(), nullptr) << "the list opens a frame later";
    // Opening is put off by one frame, so the list can be looked up only after this.
    Frames(1);
    ASSERT_NE(dropdown->List(), nullptr);
    auto* listScroll = dropdown->List()->GetComponentInChildren<ScrollRect>();
    ASSERT_NE(listScroll, nullptr);
    const Vector2 size = listScroll->GetGameObject().GetComponent<RectTransform>()->SizeDelta();
    EXPECT_FLOAT_EQ(size.x, 420.0f);
    EXPECT_FLOAT_EQ(size.y, InventoryEquipmentTab::kSortingListHeight);

    dropdown->Pick(2);
    EXPECT_EQ(Items().SelectedInventorySorter(), 2) << "the pick sorts";
    // The object is switched off once the closed list is gone, which is not at once; three frames
    // are enough here.
    Frames(3);
    EXPECT_FALSE(dropdownObject->ActiveSelf()) << "the list closed, its object goes";

    Items().SetInventorySortedDescending(false);
    // Called directly instead of through a click, to see the arrow in the other direction.
    tab->OnSortingButtonPressed();
    EXPECT_TRUE(dropdownObject->ActiveSelf());
    // Angles are read back between 0 and 360, so a turn of -90 appears as 270.
    EXPECT_NEAR(arrow->GetTransform().LocalEulerAngles().z, 270.0f, 0.01f) << "ascending: -90";

    object->SetActive(false);
    // Hiding the tab must take back both flags, or the button could still be pressed or keep
    // blocking what lies under it.
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(InventoryScreensTest, FilteredItemsAreMaskedOrLeftOutAndCardsMoveWithoutReloading) {
    ItemPtr basic = Add("wooden_sword_new", ItemRarity::Common, 1);
    ItemPtr rare = Add("ranger_hood", ItemRarity::Rare, 2);
    InventoryEquipmentTab* tab = EquipmentTab(1, 2);
    // The filter works by sitting on the tab's own object; it refuses the wooden sword and lets
    // the hood through.
    tab->gameObject()->AddComponent<equipment::BaseItemsInventoryFilter>();
    EXPECT_FALSE(tab->IsItemAllowed(*basic));
    // Set before loading, because it decides whether a refused item gets a card. Left out, the
    // sword leaves the page of two with the hood and one empty card.
    tab->SetHideFilteredItems(true);
    ASSERT_TRUE(tab->TryLoadContent());
    EXPECT_EQ(Ids(tab->Cards()), (std::vector<std::string>{"ranger_hood", "-"}));

    tab->RemoveCard(Guid::Empty());
    EXPECT_EQ(Ids(tab->Cards())[0], "ranger_hood") << "an unknown key changes nothing";
    tab->RemoveCard(rare->Key());
    // The removed item's place turns empty, and the page keeps its two cards.
    EXPECT_EQ(Ids(tab->Cards()), (std::vector<std::string>{"-", "-"}));
    tab->AddCard(rare);
    // Neither this sword nor its key is in the save, so the tab must be working from the item it
    // is handed.
    tab->AddCard(std::make_shared<storage::EquipmentItem>("bronze_sword", ItemRarity::Epic, 1));
    // The sword is added last and still comes first: the added cards are put in sorted order, and
    // no empty card is left.
    EXPECT_EQ(Ids(tab->Cards()), (std::vector<std::string>{"bronze_sword", "ranger_hood"}));
}

TEST_F(InventoryScreensTest, AddingToAFullTabMakesARowPerMinimumRow) {
    // Twelve items fill three rows of four exactly, so the next one finds no empty card to take.
    for (int i = 0; i < 12; ++i) Add("bronze_sword", ItemRarity::Epic, 1);
    InventoryEquipmentTab* tab = EquipmentTab(3, 4);
    ASSERT_TRUE(tab->TryLoadContent());
    ASSERT_EQ(tab->Cards().size(), 12u);
    tab->AddCard(std::make_shared<storage::EquipmentItem>("ranger_hood", ItemRarity::Rare, 1));
    // The tab grows by its minimum of 3 rows and not by its 4 columns, so the total of 15 is not a
    // whole number of rows.
    ASSERT_EQ(tab->Cards().size(), 15u) << "three empty cards, one filled";
    const auto ids = Ids(tab->Cards());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "-"), 2);
    // The rare helmet sorts behind the twelve epic swords and ahead of the two empty cards that
    // remain.
    EXPECT_EQ(ids[12], "ranger_hood");
}

TEST_F(InventoryScreensTest, ATabNotLoadingContentMakesNoCardsAndStartsNoTutorial) {
    Add("bronze_sword", ItemRarity::Epic, 1);
    // Step 1 with a weapon in the save would start the tutorial if the tab loaded its content, as
    // the next test shows.
    Items().SetFirstSwordTutorialStep(1);
    auto* inventory = Object("inventory")->AddComponent<Inventory>();
    InventoryEquipmentTab* tab = EquipmentTab();
    // Sets the same template and page again; only the last argument changes, and it turns loading
    // off.
    tab->SetupTab(tab->CardSource(), tab->Page(), nullptr, false);
    inventory->SetupTabs(tab, nullptr, nullptr);
    inventory->LoadContent(false);
    // Thirty frames are half a second, longer than the 0.3 s the tutorial routine waits, so a hint
    // would have shown by now.
    Frames(30);
    EXPECT_TRUE(tab->Cards().empty());
    EXPECT_EQ(Items().FirstSwordTutorialStep(), 1);
}

TEST_F(InventoryScreensTest, TheFirstSwordTutorialPointsAtTheFirstWeapon) {
    // Two helmets of higher level stand in front of the sword, so a hint that simply took the
    // first card would point at the wrong one.
    Add("ranger_hood", ItemRarity::Rare, 3);
    Add("ranger_hood", ItemRarity::Rare, 2);
    Add("bronze_sword", ItemRarity::Epic, 1);
    Items().SetFirstSwordTutorialStep(1);
    // Level order keeps the weapon third.
    Items().SetSelectedInventorySorter(3);
    auto* inventory = Object("inventory")->AddComponent<Inventory>();
    InventoryEquipmentTab* tab = EquipmentTab();
    inventory->SetupTabs(tab, nullptr, nullptr);
    inventory->LoadContent(false);
    ASSERT_EQ(Ids(tab->Cards())[2], "bronze_sword");
    EXPECT_EQ(inventory->TutorialTarget(), nullptr) << "the routine waits 0.3 s first";
    Frames(30);
    EXPECT_EQ(inventory->TutorialTarget(), tab->Cards()[2]);
    // The step moves on when the hint appears, without any press.
    EXPECT_EQ(Items().FirstSwordTutorialStep(), 2);
}

TEST_F(InventoryScreensTest, TheFirstEquipmentTutorialEndsOnAnEmptyTab) {
    Items().SetFirstEquippedItemTutorialStep(1);
    auto* inventory = Object("inventory")->AddComponent<Inventory>();
    // With no items and a minimum of 0 rows the page isn't padded either: FilledCount(0, 0, 4) is
    // 0, and the tab has no card at all.
    InventoryEquipmentTab* tab = EquipmentTab(0, 4);
    inventory->SetupTabs(tab, nullptr, nullptr);
    inventory->LoadContent(false);
    Frames(30);
    EXPECT_EQ(inventory->TutorialTarget(), nullptr);
    // No card was pointed at, so the step must not move on.
    EXPECT_EQ(Items().FirstEquippedItemTutorialStep(), 1);
}

// The first item is worn on pick-up: its card is left out (or masked), so the first cards are empty or
// masked. The hint must not bind its shade there, where it would take every tap with nothing to press.
TEST_F(InventoryScreensTest, TheFirstEquipmentTutorialPointsOnlyAtACardThatCanBePressed) {
    auto worn = Add("ranger_hood", ItemRarity::Uncommon, 1);
    // The hood is both in the save's inventory and worn, which is what the filter below refuses.
    Items().EquipItem(worn);
    Items().SetFirstEquippedItemTutorialStep(1);
    auto* inventory = Object("inventory")->AddComponent<Inventory>();
    InventoryEquipmentTab* tab = EquipmentTab();
    tab->gameObject()->AddComponent<equipment::EquippedItemsInventoryFilter>();
    // The only item is left out, so the page consists of its 12 padding cards.
    tab->SetHideFilteredItems(true);
    inventory->SetupTabs(tab, nullptr, nullptr);
    inventory->LoadContent(false);
    Frames(30);
    ASSERT_EQ(tab->Cards().size(), 12u) << "empty cards only";
    EXPECT_EQ(inventory->TutorialTarget(), nullptr);
    EXPECT_EQ(Items().FirstEquippedItemTutorialStep(), 1);

    // Masked instead of left out, and sorted first: the free sword behind it is the one to press.
    GameObject* lock = GameObject::Create("lock", &tab->CardSource()->GetTransform());
    // Added to the template before the second tab loads, so the clones made from it bring a lock
    // to show their mask.
    tab->CardSource()->SetupBadges(nullptr, nullptr, nullptr, lock);
    Add("bronze_sword", ItemRarity::Epic, 1);
    auto* second = Object("inventory2")->AddComponent<Inventory>();
    InventoryEquipmentTab* masked = EquipmentTab();
    // Uses the first tab's template, now with its lock, but a page of its own. Refused items are
    // not hidden here, so the hood gets a masked card.
    masked->SetupTab(tab->CardSource(), masked->Page(), nullptr);
    masked->gameObject()->AddComponent<equipment::EquippedItemsInventoryFilter>();
    // The third state moves the worn hood to the front; by the default order the sword, a weapon,
    // would lead and the test would prove nothing.
    masked->SetSortingStates(equipment::SortingState::SkipRule, equipment::SortingState::SkipRule,
                             equipment::SortingState::First);
    second->SetupTabs(masked, nullptr, nullptr);
    second->LoadContent(false);
    Frames(30);
    ASSERT_EQ(Ids(masked->Cards())[0], "ranger_hood");
    ASSERT_NE(second->TutorialTarget(), nullptr);
    // The hint has to pass over the masked card at index 0 and take the next one.
    EXPECT_EQ(second->TutorialTarget()->ItemID(), "bronze_sword");
    EXPECT_EQ(Items().FirstEquippedItemTutorialStep(), 2);
}

// A panel whose scene brings no shade of its own uses the tutorial controller's shade and tapping hand,
// the ones every hiding of the hints hides: pressing the target hides them with the controller.
TEST_F(InventoryScreensTest, WithoutItsOwnShadeTheHintUsesTheTutorialControllers) {
    GameObject* layer = Object("tutorial");
    // The layer stays inactive until the controller knows its shade and hand; activating it makes
    // the controller the current one.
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
    // Stops the test at once if another controller, or none, is current, since the inventory finds
    // the shade and hand through it.
    ASSERT_EQ(missions::TutorialController::Current(), controller);

    Add("bronze_sword", ItemRarity::Epic, 1);
    Items().SetFirstEquippedItemTutorialStep(1);
    auto* inventory = Object("inventory")->AddComponent<Inventory>();
    InventoryEquipmentTab* tab = EquipmentTab();
    inventory->SetupTabs(tab, nullptr, nullptr);
    inventory->LoadContent(false);
    Frames(30);
    ASSERT_NE(inventory->TutorialTarget(), nullptr);
    // The inventory was given no shade, so the pointer must be the controller's own.
    EXPECT_EQ(inventory->TutorialShade(), shade);
    // Params are set while a hint is shown and null once it is hidden, which makes them the sign
    // to read here and below.
    ASSERT_NE(shade->CurrentParams(), nullptr);
    ASSERT_NE(hand->CurrentParams(), nullptr);
    // Hides through the controller, not the inventory, to prove that the hint is within the
    // controller's reach.
    controller->HideAll();
    Frames(30);
    EXPECT_EQ(shade->CurrentParams(), nullptr);
    EXPECT_EQ(hand->CurrentParams(), nullptr);
}

TEST_F(InventoryScreensTest, SetPageShowsOnePageAndRaisesEveryTime) {
    auto* inventory = Object("inventory")->AddComponent<Inventory>();
    InventoryEquipmentTab* equipment = EquipmentTab();
    GameObject* equipmentRoot = Object("equipment-root");
    // The page from EquipmentTab has no root; it gets one here so that the test can see whether
    // the page is shown.
    equipment->Page()->Setup(equipmentRoot, 3, 4);
    auto* materials = Object("materials")->AddComponent<InventoryMaterialsTab>();
    GameObject* materialsRoot = Object("materials-root");
    InventoryPage* materialsPage = Page(1, 4);
    materialsPage->Setup(materialsRoot, 1, 4);
    auto* equipmentButton = Object("equipment-tab")->AddComponent<ui::TabButton>();
    auto* materialsButton = Object("materials-tab")->AddComponent<ui::TabButton>();
    // Set up again, this time with a button, so that ConnectTab connects its click.
    equipment->SetupTab(equipment->CardSource(), equipment->Page(), equipmentButton);
    materials->SetupTab(nullptr, materialsPage, materialsButton);
    inventory->SetupTabs(equipment, materials, nullptr);
    // Tab presses reach the inventory while it is enabled.
    inventory->SetEnabled(false);
    // The inventory was enabled before it had any tabs, so it is switched off and on to connect to
    // the ones it has now.
    inventory->SetEnabled(true);
    std::vector<InventoryTabType> raised;
    inventory->PageWasChanged.Subscribe([&](InventoryTabType page) { raised.push_back(page); });
    // Shows the equipment page without raising PageWasChanged: the list compared at the end has no
    // Equipment entry.
    inventory->LoadContent(false);
    EXPECT_TRUE(equipmentRoot->ActiveSelf());
    EXPECT_FALSE(materialsRoot->ActiveSelf());
    EXPECT_TRUE(equipmentButton->IsSelected());
    // The click and the direct call after it both ask for Materials; the second changes nothing on
    // screen and must still be reported.
    materialsButton->onClick.Invoke();
    inventory->SetPage(InventoryTabType::Materials);
    EXPECT_TRUE(materialsButton->IsSelected());
    EXPECT_FALSE(equipmentButton->IsSelected());
    EXPECT_FALSE(equipmentRoot->ActiveSelf());
    EXPECT_TRUE(materialsRoot->ActiveSelf());
    EXPECT_EQ(raised,
              (std::vector<InventoryTabType>{InventoryTabType::Materials, InventoryTabType::Materials}));
}

TEST_F(InventoryScreensTest, AMaterialCardTurnsRedBelowItsMinimum) {
    GameObject* object = Object("card");
    auto* label = GameObject::Create("counter", &object->GetTransform())->AddComponent<Text>();
    auto* card = object->AddComponent<InventoryMaterialCard>();
    card->SetCounterLabel(label);
    card->SetResourceType(ResourceType::OrbEpic);
    std::vector<int> changes;
    // Keeps the count each event brings, so the list shows how often it was raised and with which
    // value.
    card->CountChanged.Subscribe([&](InventoryMaterialCard& changed) { changes.push_back(changed.Count()); });
    card->SetMinResourceCount(5);
    // Six is enough for a minimum of 5, while the 4 set next is one short of it.
    card->SetCount(6);
    EXPECT_FALSE(card->IsCounterRed());
    card->SetCount(4);
    EXPECT_TRUE(card->IsCounterRed());
    EXPECT_EQ(label->GetColor(), ui::Palette::Instance()->CounterRed);
    // One entry for each SetCount; setting the minimum in between raised nothing.
    EXPECT_EQ(changes, (std::vector<int>{6, 4}));
    // A count of 0 is the lowest tried here, so it would turn red under any positive minimum.
    card->SetMinResourceCount(-1);
    card->SetCount(0);
    EXPECT_FALSE(card->IsCounterRed()) << "without a minimum it never turns red";
    card->SetCustomCounterFormat("{0} left");
    EXPECT_EQ(card->GetCounterText(), "0 left");
}

TEST_F(InventoryScreensTest, TheMaterialsTabListsItsMaterialsThenEmptyCards) {
    GameObject* object = Object("materials");
    // The list sits on the tab's own object and names the materials that the tab shows.
    object->AddComponent<AscensionMaterialsList>();
    auto* tab = object->AddComponent<InventoryMaterialsTab>();
    // Without a template, CreateCard makes plain objects with just the card component. The page
    // asks for two rows of three, so at least 6 cards.
    tab->SetupTab(nullptr, Page(2, 3), nullptr);
    ASSERT_TRUE(tab->TryLoadContent());
    // Worked out from the same settings the tab reads, so the test doesn't depend on which
    // materials the sample lists.
    const auto expected =
        InventoryMaterialsList::ClearAndSort(settings::GameSettings::Instance()->GetAscensionResources());
    // The checks below read the first entry, and an empty list would also match an empty tab
    // without proving anything.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(tab->Materials(), expected);
    ASSERT_GE(tab->Cards().size(), 6u);
    EXPECT_EQ(tab->Cards().size() % 3, 0u);
    EXPECT_EQ(tab->Cards()[0]->ResourceType(), expected[0]);
    EXPECT_TRUE(tab->Cards().back()->IsEmpty());

    // Takes effect at the next load. The save holds none of these materials, so all of them fall
    // away.
    tab->SetShowZeroAmount(false);
    tab->TryLoadContent();
    EXPECT_TRUE(tab->Materials().empty()) << "an empty storage holds none of them";
}

using RecordingAlerts = screens::testing::AlertsRecorder;

// Answers as the test tells it and writes down what it hears. It never marks the element itself,
// so a change of the mark must come from the element or the test.
class RecordingHandler : public InventoryElementHandler {
public:
    bool ElementCanBeChosen(ResourceType) override { return canBeChosen; }
    void ElementWasChosen(ResourceType type, bool chosen) override { reports.emplace_back(type, chosen); }
    bool canBeChosen = true;
    std::vector<std::pair<ResourceType, bool>> reports;
};

TEST_F(InventoryScreensTest, ElementsShowCountsAndAskTheirHandler) {
    GameObject* object = Object("element");
    auto* counter = GameObject::Create("counter", &object->GetTransform())->AddComponent<Text>();
    GameObject* lock = GameObject::Create("lock", &object->GetTransform());
    auto* element = object->AddComponent<InventoryElement>();
    element->SetupParts(nullptr, nullptr, counter, lock, nullptr);
    RecordingAlerts alerts;
    element->SetAlertsService(&alerts);
    RecordingHandler handler;

    // An amount of -1 leaves the counter blank instead of showing a number.
    element->UpdateElement(false, InventoryElement::ClickAction::Select, ResourceType::Wood, -1, &handler);
    EXPECT_EQ(counter->GetText(), "");
    EXPECT_FALSE(lock->ActiveSelf());
    element->UpdateElement(false, InventoryElement::ClickAction::Select, ResourceType::Wood, 12, &handler);
    EXPECT_EQ(counter->GetText(), "12");

    // A refused choice must not reach ElementWasChosen; the player gets an alert instead.
    handler.canBeChosen = false;
    element->OnClick();
    EXPECT_TRUE(handler.reports.empty());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].LocalizationKey, "not_enough_storage_key");
    EXPECT_FLOAT_EQ(alerts.shown[0].Duration, 0.8f);

    handler.canBeChosen = true;
    element->OnClick();
    // The test does the handler's part here: with the mark set, the next click asks to drop the
    // element and reports false.
    element->SetIsChosen(true);
    element->OnClick();
    using Report = std::pair<ResourceType, bool>;
    EXPECT_EQ(handler.reports,
              (std::vector<Report>{{ResourceType::Wood, true}, {ResourceType::Wood, false}}));
    EXPECT_TRUE(element->IsChosen()) << "the handler sets the mark, not the element";

    // Updating the element also clears the mark left from above, and the null handler replaces the
    // earlier one.
    element->UpdateElement(false, InventoryElement::ClickAction::Select, ResourceType::Wood, 1, nullptr);
    EXPECT_FALSE(element->IsChosen());
    element->OnClick();
    EXPECT_TRUE(element->IsChosen()) << "without a handler the element toggles itself";
    // The first argument locks the element: the lock appears and the counter's whole object is
    // hidden, although an amount of 1 is given.
    element->UpdateElement(true, InventoryElement::ClickAction::None, ResourceType::Wood, 1, nullptr);
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FALSE(counter->gameObject()->ActiveSelf());
}

TEST_F(InventoryScreensTest, TheBackpacksTabShowsOwnedBackpacksAndTheirBadges) {
    auto& backpacks = SaveOf<storage::SaveBackpackMembers>();
    // Collected in the opposite order to the one expected below, so the tab can't be listing them
    // by time of collection.
    ASSERT_TRUE(backpacks.TryCollectBackpack("backpack_fisher", true));
    ASSERT_TRUE(backpacks.TryCollectBackpack("backpack_explorer", true));
    GameObject* object = Object("backpacks");
    GameObject* source = GameObject::Create("card", &object->GetTransform());
    auto* card = source->AddComponent<InventoryBackpackCard>();
    // Both badges are children of the template, so the clones come with their own.
    card->SetupBadges(GameObject::Create("new", &source->GetTransform()),
                      GameObject::Create("worn", &source->GetTransform()));
    // Switched off as in EquipmentTab, so the template itself isn't shown as a card.
    source->SetActive(false);
    auto* tab = object->AddComponent<InventoryBackpacksTab>();
    GameObject* dot = GameObject::Create("dot", &object->GetTransform());
    tab->SetNewNotification(dot);
    tab->SetupTab(card, Page(1, 4), nullptr);
    ASSERT_TRUE(tab->TryLoadContent());
    std::vector<std::string> ids;
    for (const auto* shown : tab->Cards()) ids.push_back(shown->IsEmpty() ? "-" : shown->ID());
    // The leather backpack is there without being collected by the test, and one empty card
    // completes the row of four.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"backpack_leather", "backpack_explorer", "backpack_fisher", "-"}));
    EXPECT_TRUE(tab->Cards()[0]->IsEquipped()) << "the default backpack is worn";
    EXPECT_TRUE(tab->Cards()[1]->IsNew());
    EXPECT_TRUE(tab->IsNewNotificationActive());
    EXPECT_TRUE(dot->ActiveSelf());

    // Wearing a backpack also ends its being new, which the card shows after UpdateEquippedStates.
    backpacks.SetActivePlayerBackpack("backpack_explorer");
    tab->UpdateEquippedStates();
    EXPECT_TRUE(tab->Cards()[1]->IsEquipped());
    EXPECT_FALSE(tab->Cards()[0]->IsEquipped());
    EXPECT_FALSE(tab->Cards()[1]->IsNew());
    EXPECT_TRUE(tab->IsNewNotificationActive()) << "the fisher's card is still new";
    // The fisher's was the last new one, so the notification and its dot go out together.
    backpacks.SetActivePlayerBackpack("backpack_fisher");
    tab->UpdateEquippedStates();
    EXPECT_FALSE(tab->IsNewNotificationActive());
    EXPECT_FALSE(dot->ActiveSelf());
}

TEST_F(InventoryScreensTest, AddedBackpacksTakeEmptyCardsInCollectionOrder) {
    GameObject* object = Object("backpacks");
    auto* tab = object->AddComponent<InventoryBackpacksTab>();
    tab->SetupTab(nullptr, Page(1, 4), nullptr);
    // Loaded while only the default backpack is owned, which leaves three empty cards for the ones
    // collected next.
    ASSERT_TRUE(tab->TryLoadContent());
    ASSERT_EQ(tab->Cards().size(), 4u);
    auto& backpacks = SaveOf<storage::SaveBackpackMembers>();
    backpacks.TryCollectBackpack("backpack_fisher", true);
    backpacks.TryCollectBackpack("backpack_explorer", true);
    // Fills two of the empty cards, so the tab stays at four.
    tab->AddNewBackpacks();
    std::vector<std::string> ids;
    for (const auto* shown : tab->Cards()) ids.push_back(shown->IsEmpty() ? "-" : shown->ID());
    EXPECT_EQ(ids,
              (std::vector<std::string>{"backpack_leather", "backpack_explorer", "backpack_fisher", "-"}));
    // The cards must also be neighbours in the hierarchy, since that is where a layout group reads
    // its order.
    EXPECT_EQ(tab->Cards()[1]->GetTransform().GetSiblingIndex() + 1,
              tab->Cards()[2]->GetTransform().GetSiblingIndex());
}

// A selector over a two-item equipment tab, with its events written down as words in the order
// they are raised, so a test can compare whole sequences.
class InventorySelectorTest : public InventoryScreensTest {
protected:
    void SetUp() override {
        InventoryScreensTest::SetUp();
        // The items must be in the save before Initialize loads the tab. By the default sorting
        // the sword becomes Card(0) and the hood Card(1), whatever the order here.
        Add("ranger_hood", ItemRarity::Rare, 3);
        Add("bronze_sword", ItemRarity::Epic, 1);
        inventory = Object("inventory")->AddComponent<Inventory>();
        inventory->SetupTabs(EquipmentTab(), nullptr, nullptr);
        selector = Object("selector")->AddComponent<InventorySelector>();
        // There is no panel or title to move, but the slides still run for their full time and
        // raise AvailabilityChanged.
        selector->Setup(inventory, nullptr, nullptr);
        selector->Initialize();
        selector->ItemSelected.Subscribe(
            [this](equipment::EquipmentItemCard& card) { events.push_back("selected " + card.ItemID()); });
        selector->ItemDeselected.Subscribe([this] { events.push_back("deselected"); });
        // "busy" marks the start of a slide and "available" its end.
        selector->AvailabilityChanged.Subscribe(
            [this](bool value) { events.push_back(value ? "available" : "busy"); });
    }
    equipment::EquipmentItemCard* Card(int index) { return selector->EquipmentCards()[index]; }

    Inventory* inventory = nullptr;
    InventorySelector* selector = nullptr;
    std::vector<std::string> events;
};

TEST_F(InventorySelectorTest, ChoosingAnotherCardMovesTheChoice) {
    selector->OnEquipmentCardPressed(Card(0));
    selector->OnEquipmentCardPressed(Card(1));
    // No "deselected" stands between the two choices, and no "available" either: the second slide
    // kills the first before it can complete.
    EXPECT_EQ(events,
              (std::vector<std::string>{"selected bronze_sword", "busy", "selected ranger_hood", "busy"}));
    EXPECT_FALSE(Card(0)->IsSelected());
    EXPECT_TRUE(Card(1)->IsSelected());
    EXPECT_EQ(selector->SelectedCard(), Card(1));
}

TEST_F(InventorySelectorTest, PressingTheChosenCardAgainDropsTheChoiceAfterTheSlide) {
    selector->OnEquipmentCardPressed(Card(0));
    // Sixty frames last 1 s and the slide 0.7 s, so its "available" has arrived and is cleared
    // along with the rest.
    Frames(60);
    events.clear();
    // Leaves the equipment page, so the check below can tell that dropping the choice brings it
    // back.
    inventory->SetPage(InventoryTabType::Materials);
    selector->OnEquipmentCardPressed(Card(0));
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "deselected"}));
    EXPECT_FALSE(Card(0)->IsSelected());
    EXPECT_EQ(selector->SelectedCard(), nullptr);
    EXPECT_EQ(inventory->CurrentPage(), InventoryTabType::Equipment);
    Frames(36);
    EXPECT_EQ(events.size(), 2u) << "still sliding after 0.6 s";
    // 36 and 12 frames make 0.8 s, just past the slide's 0.7 s.
    Frames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "deselected", "available"}));
}

TEST_F(InventorySelectorTest, AnUpdatedItemThatNoLongerPassesTheFiltersIsDropped) {
    // Excludes nothing yet, so the first update finds the sword allowed and keeps it chosen.
    auto* rarity = inventory->EquipmentTab()->gameObject()->AddComponent<equipment::RarityInventoryFilter>();
    selector->OnEquipmentCardPressed(Card(0));
    EXPECT_TRUE(selector->UpdateSelectedCard(false));
    // Changing the filter doesn't touch the choice; the epic sword is dropped when
    // UpdateSelectedCard asks again.
    rarity->SetExcludedRarities({ItemRarity::Epic});
    events.clear();
    EXPECT_FALSE(selector->UpdateSelectedCard(false));
    EXPECT_EQ(selector->SelectedCard(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "deselected"}));
    // Starts another slide too, so "busy" comes before this last "deselected".
    selector->ResetSelection();
    EXPECT_EQ(events.back(), "deselected") << "raised even with nothing chosen";
}

TEST_F(InventorySelectorTest, GlowsTakeTheRarityColoursAndKeepTheirAlpha) {
    auto* background = Object("glow")->AddComponent<Image>();
    auto* foreground = Object("inner")->AddComponent<Image>();
    // The two alphas differ from each other and from the scheme's 1, so a copied or swapped alpha
    // would show.
    background->SetColor(Color(1, 1, 1, 0.25f));
    foreground->SetColor(Color(1, 1, 1, 0.5f));
    // The rays are left out, and SetColors has to pass over them.
    selector->SetGlows(background, foreground, nullptr);
    const lark::ColorScheme scheme({Color(0.1f, 0.1f, 0.1f, 1), Color(0.2f, 0.2f, 0.2f, 1),
                                    Color(0.9f, 0.8f, 0.7f, 1), Color(0.3f, 0.2f, 0.1f, 1)});
    selector->SetColors(scheme);
    // The background takes the scheme's fourth colour and the foreground its third, each with the
    // alpha the image had before.
    EXPECT_EQ(background->GetColor(), Color(0.3f, 0.2f, 0.1f, 0.25f));
    EXPECT_EQ(foreground->GetColor(), Color(0.9f, 0.8f, 0.7f, 0.5f));
}

TEST_F(InventorySelectorTest, MaterialMinimumsAreSetPerResourceAndReset) {
    auto* materials = Object("materials")->AddComponent<InventoryMaterialsTab>();
    materials->gameObject()->AddComponent<AscensionMaterialsList>();
    materials->SetupTab(nullptr, Page(1, 2), nullptr);
    // Comes after Initialize, yet MaterialCards finds the tab, because it asks the inventory on
    // every call.
    inventory->SetupTabs(inventory->EquipmentTab(), materials, nullptr);
    ASSERT_TRUE(materials->TryLoadContent());
    const ResourceType first = selector->MaterialCards()[0]->ResourceType();
    selector->SetMaterialMinValueTo(first, 3);
    // No card in this tab shows fish, so the call must change nothing; a 9 on some card would fail
    // the loop below.
    selector->SetMaterialMinValueTo(ResourceType::Fish, 9);
    EXPECT_EQ(selector->MaterialCards()[0]->MinResourceCount(), 3);
    for (const InventoryMaterialCard* card : selector->MaterialCards())
        if (card->ResourceType() != first) {
            // Cards start with a minimum of 0, which is not the -1 written by the reset, so the
            // two states can be told apart.
            EXPECT_EQ(card->MinResourceCount(), 0) << "others keep theirs";
        }
    // Reaches all cards, including those whose minimum was never set.
    selector->ResetMaterialsMinValues();
    for (const InventoryMaterialCard* card : selector->MaterialCards())
        EXPECT_EQ(card->MinResourceCount(), -1);
}

}  // namespace
}  // namespace wf::screens
