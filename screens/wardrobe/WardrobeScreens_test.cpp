// The wardrobe screens opened from the sample content's scenes over a small wardrobe section: a hero with
// hair, tunics and two more sets, a princess with three sets, and a store whose lock service hides one
// locked item and marks another as a bundle's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "screens/wardrobe/WardrobeScreen.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePetMembers.h"
#include "ui/input/BackButtonController.h"

namespace wf::screens {
namespace {

using nlohmann::json;
using settings::IAPStoreBundleType;
using settings::ResourceType;
using settings::WardrobeCharacterType;

// Joins items with commas between them and none at the ends: Items("many_", 3) gives many_0,
// many_1 and many_2, each for 5 gold. A count of 0 gives an empty string. The caller supplies the
// brackets and, where an item stands before the list, the comma.
std::string Items(const std::string& prefix, int count) {
    std::string items;
    for (int i = 0; i < count; ++i)
        items += (i ? "," : "") + std::string(R"({"_itemId": ")") + prefix + std::to_string(i) +
                 R"(", "_price": {"Type": "Gold", "Value": 5}})";
    return items;
}

// Hair: a short default, a long style for 20 gold, a bundle's style (locked, premium) and a hidden event
// style. Tunics: green (default), blue (unlocked), red for a video, gold for real money only.
std::string Section() {
    // The sizes of these sets are what the grid and tab tests count: 5 hair styles, 4 tunics, 13
    // in "many", none in "boots", and 1 + 20 = 21 dresses. "hair_curly" has no price, bundle or
    // video, so it can be granted by a test but not bought in the popup. Adding an item here
    // shifts the expected rows and ids below.
    return std::string(R"({
  "_isWardrobeEnabled": true, "_tutorialUnlockMission": "unlock_wardrobe",
  "_charactersOutfitSettings": [
    {"_characterType": "Hero", "_itemsSets": [
      {"_setId": "hair", "_setNameLocalizedKey": "wardrobe_hair_key", "_defaultItem": "hair_short",
       "_popupTitleLocalizedKey": "hair_title", "_popupDescriptionLocalizedKey": "hair_text",
       "_items": [{"_itemId": "hair_short"}, {"_itemId": "hair_event"},
                  {"_itemId": "hair_long", "_price": {"Type": "Gold", "Value": 20}},
                  {"_itemId": "hair_punk", "_iap": "punk_pack"}, {"_itemId": "hair_curly"}]},
      {"_setId": "tunic", "_setNameLocalizedKey": "wardrobe_tunic_key", "_defaultItem": "tunic_green",
       "_unlockedItems": ["tunic_blue"],
       "_items": [{"_itemId": "tunic_green"}, {"_itemId": "tunic_blue"},
                  {"_itemId": "tunic_red", "_availableForVideo": true}, {"_itemId": "tunic_gold", "_iap": "gold_tunic"}]},
      {"_setId": "many", "_items": [)") +
           Items("many_", 13) + R"(]},
      {"_setId": "boots", "_items": []}]},
    {"_characterType": "Princess", "_itemsSets": [
      {"_setId": "dress", "_defaultItem": "dress_white", "_items": [{"_itemId": "dress_white"}, )" +
           Items("dress_", 20) + R"(]},
      {"_setId": "crown", "_items": [{"_itemId": "crown_gold"}]},
      {"_setId": "shoes", "_items": [{"_itemId": "shoes_red"}]}]}]})";
}

// The pink pack has two time windows of different length, so a test can tell which showing was
// picked; the punk pack has a button name but no window. The banner is off unless a test rewrites
// the file.
constexpr const char* kSettings = R"({
  "_isBannerEnabled": "None",
  "_inventorySettings": {"_inventoryItemEconomyDescriptors": [{"_id": "helmet", "_type": "Helmet", "_tier": 1}]},
  "_resourceViewSettings": {"_resourceIcons": [{"_type": "Gold", "_sprite": "Icons/gold"}]},
  "_iapSettings": {
    "_iapStoreLimitedBundleConfigs": [
      {"_type": "PinkOutfitPack", "_bundleTimes": [{"_delay": 0, "_duration": 3600}, {"_delay": 0, "_duration": 7200}]}],
    "_iAPStoreSettings": {"_bundlesOutfit": [
      {"_bundleType": "PinkOutfitPack", "_hudNameKey": "pink_pack_key"},
      {"_bundleType": "PunkOutfitPack", "_hudNameKey": "punk_pack_key"}]}}
})";

// The store's lock service: "hair_event" belongs to an event that is not on now; "hair_punk" to a bundle
// offer that is on. Records what it is asked to open.
struct FakeStore final : equipment::IWardrobeStore {
    std::vector<std::string> opened;
    void UpdateLockedItems() override {}
    // "hair_event" is both locked and tied to a source, which keeps it out of the grid.
    // "hair_curly" has no source here, so it stays in the grid with its lock, although the player
    // does not own it.
    bool IsItemLocked(const std::string& id) const override { return id == "hair_event"; }
    bool HasLockSource(const std::string& id) const override {
        return id == "hair_event" || id == "hair_punk";
    }
    bool IsBundleOfferSource(const std::string& id) const override { return id == "hair_punk"; }
    // Just notes the id, so a test can check what a tap on a lock asked for without any screen
    // opening.
    void TryOpenItemLockedSource(const std::string& id) override { opened.push_back(id); }
    void AddOutfitBundleOffer(IAPStoreBundleType) override {}
    void MarkBackpacksSeen(IAPStoreBundleType) override {}
};

// Stands in for the store behind the offer buttons. Tests raise its two inherited events by hand
// to make offers come and go, and read from `shown` what a click asked for.
struct FakeOffersStore final : IWardrobeOffersStore {
    struct Shown {
        IAPStoreBundleType type;
        std::string source;
        storage::ActionInitiator initiator;
        int order;
    };
    std::vector<Shown> shown;
    // A fixed header order, which makes the bundle screen's expected order 120 + 10 = 130.
    int HeaderOnTopSorting() const override { return 120; }
    void ShowStoreBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& source,
                               storage::ActionInitiator initiator,
                               std::function<void(ui::IUIScreen&)> onShown) override {
        // The screen lives on the stack and the callback runs before this method returns, so the
        // callback may set the order but must not keep the reference.
        struct BundleScreen final : ui::IUIScreen {
            int order = 0;
            int Order() const override { return order; }
            void SetOrder(int value) override { order = value; }
            float PlaneDistance() const override { return 0; }
            void SetPlaneDistance(float) override {}
            void OnBackButtonPressed(ui::IBackButtonPressedEventArgs&) override {}
        } screen;
        onShown(screen);
        // Recorded after the callback, so that `order` holds what the button set and not the
        // initial 0.
        shown.push_back({bundle.BundleType(), source, initiator, screen.order});
    }
};

// Fixture over the shared item test base. Settings and wardrobe section are in place after SetUp,
// but the controller is built at the first call of Wardrobe(), so a test can still replace the
// section or the settings file in its first lines.
class WardrobeScreensTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        // Written after the base SetUp and before a test opens a screen, so the screens read these
        // settings.
        WriteSettings(kSettings);
        // The models' outlines are swapped for the built-in transparent material.
        std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "TransparentMaterial.json",
                                   Resources::Root() / "TransparentMaterial.json",
                                   std::filesystem::copy_options::overwrite_existing);
        ServeBundledScreens();
        ser::FromJsonText(Section(), _section);
    }
    void TearDown() override {
        // The order matters: the popup goes first, then the wardrobe under it, and the controller
        // last. Closing the wardrobe resets the previews through a plain pointer to the
        // controller, so the controller has to be alive until the screen is gone.
        if (auto* popup = ui::UIScreenLayout::FindScreen<BuyWardrobeOutfitScreen>()) popup->Close();
        EXPECT_TRUE(RunUntilClosed<BuyWardrobeOutfitScreen>());
        if (auto* screen = ui::UIScreenLayout::FindScreen<WardrobeScreen>()) screen->Close();
        EXPECT_TRUE(RunUntilClosed<WardrobeScreen>());
        _wardrobe.reset();
        ItemOpsTest::TearDown();
    }
    static void WriteSettings(const std::string& text) {
        // The loaded settings are dropped before the file is replaced; otherwise the old instance
        // would go on answering with the old values.
        settings::GameSettings::DestroyInstance();
        std::ofstream(Resources::Root() / "GameSettings.json") << text;
    }
    equipment::WardrobeController& Wardrobe() {
        // Built once and kept for the test, so the screen state and the purchases carry over from
        // one opening to the next. The opener is left out here: OpenWardrobe shows the screen
        // directly.
        if (!_wardrobe)
            _wardrobe =
                std::make_unique<equipment::WardrobeController>(_section, storage::RegisteredSave(), _store);
        return *_wardrobe;
    }
    WardrobeScreen* OpenWardrobe(WardrobeCharacterType character = WardrobeCharacterType::Hero,
                                 int category = 0) {
        // The state is set before the screen opens, because the screen takes its first character
        // and tab from it.
        Wardrobe().ScreenState.activeCharacterType = character;
        Wardrobe().ScreenState.SetActiveCategory(category);
        WardrobeScreenParameters parameters;
        parameters.Controller = &Wardrobe();
        parameters.Store = _offers;
        WardrobeScreen* screen = Open<WardrobeScreen>(parameters);
        // Gives the fade-in time to finish, so that the caller gets a screen that takes input.
        Frames(20);
        return screen;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Tick();
    }
    static storage::WardrobeData& Data() {
        return session::testing::TestSave::SaveOf<storage::SavePetMembers>().WardrobeData();
    }
    static void SetTickets(int tickets) {
        storage::SaveGroup<app::NimboGameSaveData>(*storage::RegisteredSave())
            .SetCurrency(1, tickets, "test");
    }
    // Null when the item has no visible cell, which is also how a hidden item looks. Cells are
    // reused between categories, so look a cell up again after a switch: the old pointer may by
    // then show another item.
    static WardrobeItemCell* CellOf(WardrobeScreen& screen, const std::string& itemId) {
        for (WardrobeItemCell* cell : screen.ItemsController()->ShownCells())
            if (cell->ItemId() == itemId) return cell;
        return nullptr;
    }
    // Cells without an item contribute an empty string, so the size counts the places in the grid
    // and not the items.
    static std::vector<std::string> ShownIds(WardrobeScreen& screen) {
        std::vector<std::string> ids;
        for (WardrobeItemCell* cell : screen.ItemsController()->ShownCells()) ids.push_back(cell->ItemId());
        return ids;
    }
    // Reads the object's own flag and ignores its parents. Null counts as inactive, so an
    // expectation of false also passes for a missing part; check for null first where that
    // matters.
    static bool Active(Component* component) { return component && component->GetGameObject().ActiveSelf(); }
    static bool Active(GameObject* object) { return object && object->ActiveSelf(); }

    settings::WardrobeSettings _section;
    std::shared_ptr<FakeStore> _store = std::make_shared<FakeStore>();
    std::shared_ptr<FakeOffersStore> _offers = std::make_shared<FakeOffersStore>();
    std::unique_ptr<equipment::WardrobeController> _wardrobe;
};

// ---- the screen and its character area ----

TEST_F(WardrobeScreensTest, TheBannerRaisesTheCharacterAreaTheGridAndTheOfferButtons) {
    struct Case {
        const char* banner;
        float offset;
    };
    // Each case writes its settings before opening and closes the screen after its checks. The
    // offset is added to the layout, so a second case on the same screen would start from already
    // moved edges.
    for (const Case& c : {Case{"None", 0.0f}, Case{"Android", 100.0f}}) {
        json settings = json::parse(kSettings);
        settings["_isBannerEnabled"] = c.banner;
        WriteSettings(settings.dump());
        WardrobeScreen* screen = OpenWardrobe();
        ASSERT_NE(screen, nullptr) << c.banner;
        EXPECT_FLOAT_EQ(screen->Background()->OffsetMin().y, c.offset) << c.banner;
        EXPECT_FLOAT_EQ(screen->CharactersController()->GetComponent<RectTransform>()->OffsetMin().y,
                        c.offset)
            << c.banner;
        // The items panel is checked by its position, the others by their bottom edge, because the
        // screen moves the panel as a whole and raises just the edge of the rest.
        EXPECT_FLOAT_EQ(screen->ItemsPanel()->AnchoredPosition().y, c.offset) << c.banner;
        EXPECT_FLOAT_EQ(screen->OfferButtonsController()->GetComponent<RectTransform>()->OffsetMin().y,
                        c.offset)
            << c.banner;
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<WardrobeScreen>());
    }
}

TEST_F(WardrobeScreensTest, TheHeroShowsThePlayersNameUnlessItIsBlankAndThePrincessAlwaysHers) {
    struct Case {
        WardrobeCharacterType character;
        const char* playerName;
        const char* key;  // null: the player's name as a custom text
    };
    // The second row holds nothing but white space and must count as blank, like the empty name.
    // The last row has a proper player name and still expects the princess's own key.
    const Case cases[] = {
        {WardrobeCharacterType::Hero, "", "player_name_key"},
        {WardrobeCharacterType::Hero, "  \t", "player_name_key"},
        {WardrobeCharacterType::Hero, "Wren", nullptr},
        {WardrobeCharacterType::Princess, "Wren", "princess_name_key"},
    };
    for (const Case& c : cases) {
        session::testing::TestSave::SaveOf<storage::SaveCoreMembers>().SetPlayerName(c.playerName);
        WardrobeScreen* screen = OpenWardrobe(c.character);
        ASSERT_NE(screen, nullptr);
        services::LocalizedTextModule* name = screen->CharactersController()->CharacterName();
        EXPECT_EQ(screen->CharactersController()->ShownCharacter()->CharacterType(), c.character);
        if (c.key) {
            // Both are checked: the key alone would not show whether a custom text had been laid
            // over it.
            EXPECT_FALSE(name->HasCustomText()) << c.playerName;
            EXPECT_EQ(name->Key(), c.key) << c.playerName;
        } else {
            EXPECT_EQ(name->GetText(), c.playerName);
        }
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<WardrobeScreen>());
    }
}

// The switch button moves to the next model and points at the one after it; the screen state keeps the
// choice for the next opening.
TEST_F(WardrobeScreensTest, TheSwitchButtonTurnsToTheNextCharacterAndTheStateOutlivesTheScreen) {
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero);
    WardrobeCharactersController* area = screen->CharactersController();
    // The section has two characters, so the button alternates: on the hero it points at the
    // princess, and after the click it points back at the hero.
    EXPECT_EQ(area->SwitchButton()->NextCharacterType(), WardrobeCharacterType::Princess);
    area->SwitchButton()->Click();
    EXPECT_EQ(area->ShownCharacter()->CharacterType(), WardrobeCharacterType::Princess);
    EXPECT_EQ(area->SwitchButton()->NextCharacterType(), WardrobeCharacterType::Hero);
    EXPECT_EQ(area->CharacterName()->Key(), "princess_name_key");
    EXPECT_EQ(ShownIds(*screen).front(), "dress_white") << "the grid follows the character";
    int shownModels = 0;
    // Counting the active models catches both mistakes a switch could make, leaving the old model
    // on or turning none on.
    for (const auto& model : area->Characters()) shownModels += Active(model.Get()) ? 1 : 0;
    EXPECT_EQ(shownModels, 1);
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<WardrobeScreen>());
    // Read after the screen has closed, since the choice lives in the controller.
    EXPECT_EQ(Wardrobe().ScreenState.activeCharacterType, WardrobeCharacterType::Princess);
}

// "hair" frees the helmet once per set; other sets never touch equipment.
TEST_F(WardrobeScreensTest, ChoosingAHairStyleTakesTheHelmetOffOncePerSet) {
    auto& inventory = session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    auto helmet = AddItem("helmet", settings::ItemRarity::Common, 1);
    inventory.EquipItem(helmet);
    // Granted beforehand, because a click on a style the player does not own would preview it and
    // open the buy popup instead of wearing it.
    Wardrobe().PurchaseItem("hair_curly");
    // Opens on the tunics, so the first step needs no category switch.
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 1);
    ASSERT_NE(screen, nullptr);
    struct Step {
        int category;
        const char* item;
        bool helmetWorn;
    };
    // The steps depend on one another: the tunic leaves the helmet on, the first hair choice takes
    // it off, the loop puts it back, and the second hair choice has to leave it there. Reordering
    // them changes what is tested.
    const Step steps[] = {
        {1, "tunic_blue", true},   // another set never touches equipment
        {0, "hair_curly", false},  // the first hair choice takes the helmet off
        {0, "hair_short", true},   // the helmet was put back on: a second choice leaves it
    };
    for (const Step& step : steps) {
        if (Wardrobe().ScreenState.GetActiveCategory() != step.category)
            Wardrobe().SetScreenCharacterSectionActiveCategory(step.category);
        // Looked up after the category switch, when the cells show the items of the new set.
        WardrobeItemCell* cell = CellOf(*screen, step.item);
        ASSERT_NE(cell, nullptr) << step.item;
        cell->OnClicked();
        EXPECT_TRUE(Wardrobe().IsItemSelected(WardrobeCharacterType::Hero, step.item)) << step.item;
        EXPECT_EQ(inventory.IsItemTypeEquipped(settings::EquipmentItemType::Helmet), step.helmetWorn)
            << step.item;
        // Puts the helmet back by hand, so that the next step can show that the set's one removal
        // is used up.
        if (!step.helmetWorn) inventory.EquipItem(helmet);
    }
    // The mark is kept per set: hair has used its removal, and the tunic chosen in the first step
    // has left none.
    EXPECT_TRUE(Wardrobe().IsAnySetItemUnEquipped(WardrobeCharacterType::Hero, "hair"));
    EXPECT_FALSE(Wardrobe().IsAnySetItemUnEquipped(WardrobeCharacterType::Hero, "tunic"));
}

TEST_F(WardrobeScreensTest, ADragTurnsTheModelsByATenthOfWhatIsLeftEachFrame) {
    WardrobeScreen* screen = OpenWardrobe();
    WardrobeCharactersController* area = screen->CharactersController();
    Transform& model = area->ShownCharacter()->Character()->GetTransform();
    const float start = model.LocalEulerAngles().y;
    PointerEventData pointer;
    // The pointer goes from x = 110 to x = 100, ten units to the left, which gives a target of +10
    // degrees. The y value stays the same, so the turn comes from the horizontal movement alone.
    pointer.position = Vector2(110, 500);
    area->OnPointerDown(pointer);
    pointer.position = Vector2(100, 500);
    area->OnDrag(pointer);
    area->OnPointerUp(pointer);
    EXPECT_FLOAT_EQ(area->TargetAngle(), 10.0f);

    std::vector<float> steps;
    float previous = start;
    // The cap of 200 steps ends the loop even if the rotation never settles; the check of the step
    // count then fails instead of the test hanging.
    while (area->IsRotating() && steps.size() < 200) {
        area->RotateStep();
        const float now = model.LocalEulerAngles().y;
        // The remainder brings a difference into -180 to 180 degrees, so a step across the full
        // turn, from 359.5 to 0.5, counts as 1 and not as -359.
        steps.push_back(std::remainder(now - previous, 360.0f));
        previous = now;
    }
    ASSERT_GE(steps.size(), 3u);
    // A tenth of 10 is 1, which leaves 9; a tenth of that is 0.9, which leaves 8.1, and so on. The
    // steps shrink by the factor 0.9.
    EXPECT_NEAR(steps[0], 1.0f, 1e-3);
    EXPECT_NEAR(steps[1], 0.9f, 1e-3);
    EXPECT_NEAR(steps[2], 0.81f, 1e-3);
    // Below 0.05 degrees the last step takes all that is left: 10 * 0.9^n < 0.5 first at n = 29.
    EXPECT_EQ(steps.size(), 30u);
    // After 28 steps about 0.523 degrees are left and after 29 about 0.471. A tenth of 0.471 is
    // below 0.05, so step 30 takes the whole 0.471 and is larger than the one before it.
    EXPECT_LT(steps.back(), 0.5f);
    EXPECT_NEAR(std::remainder(previous - start, 360.0f), 10.0f, 1e-2);
    EXPECT_FALSE(area->IsRotating());
}

// ---- the grid and the tabs ----

TEST_F(WardrobeScreensTest, TheGridShowsWholeRowsOfAtLeastThreeAndKeepsSpareCellsHidden) {
    struct Case {
        WardrobeCharacterType character;
        int category;
        std::size_t shown;
        std::size_t withItems;
        std::size_t created;
    };
    // With four columns, 21 items need 6 rows or 24 cells, 13 need 4 rows or 16, and up to 12
    // items get the minimum of 3 rows. The largest set comes first on purpose: it creates the 24
    // cells that the later rows expect to be kept.
    const Case cases[] = {
        {WardrobeCharacterType::Princess, 0, 24, 21, 24},  // 21 items: six rows
        {WardrobeCharacterType::Princess, 1, 12, 1, 24},   // back to three rows: the rest kept, hidden
        {WardrobeCharacterType::Hero, 2, 16, 13, 24},      // 13 items: four rows
        {WardrobeCharacterType::Hero, 1, 12, 4, 24},
        {WardrobeCharacterType::Hero, 3, 12, 0, 24},  // an empty category: three rows of empty cells
    };
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Princess, 0);
    ASSERT_EQ(screen->ItemsController()->Columns(), 4);
    for (const Case& c : cases) {
        // The character changes just where the case needs it, and before the category, because the
        // category is an index into the sets of the active character.
        if (Wardrobe().ScreenState.activeCharacterType != c.character)
            Wardrobe().SetScreenActiveCharacter(c.character);
        Wardrobe().SetScreenCharacterSectionActiveCategory(c.category);
        const std::vector<std::string> ids = ShownIds(*screen);
        EXPECT_EQ(ids.size(), c.shown) << c.category;
        // Counts the cells that hold an item. std::count_if returns a signed number, so the
        // expected size is cast to match.
        EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](const std::string& id) { return !id.empty(); }),
                  static_cast<long>(c.withItems))
            << c.category;
        // Cells() holds the created cells, hidden ones included, while ShownIds() goes by the
        // visible ones.
        EXPECT_EQ(screen->ItemsController()->Cells().size(), c.created) << c.category;
    }
}

// The hidden event style takes no place; the worn item is drawn selected; the bundle's style is drawn in
// the premium colours with its price, the long style with its gold price, and tapping a locked one
// previews it before the buy popup opens.
TEST_F(WardrobeScreensTest, HiddenLockedItemsLeaveNoGapAndEachCellShowsItsWayToBuy) {
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 0);
    const std::vector<std::string> ids = ShownIds(*screen);
    ASSERT_EQ(ids.size(), 12u);
    // Five styles less the hidden event style leave four, so the fifth place is the first empty
    // one. The order is that of the settings, with "hair_long" moved up directly behind the
    // default.
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 5),
              (std::vector<std::string>{"hair_short", "hair_long", "hair_punk", "hair_curly", ""}));
    EXPECT_EQ(screen->ItemsController()->SelectedCell(), CellOf(*screen, "hair_short"));
    EXPECT_EQ(CellOf(*screen, "hair_short")->ActiveState(), WardrobeItemCell::State::Selected);

    WardrobeItemCell* punk = CellOf(*screen, "hair_punk");
    ASSERT_NE(punk, nullptr);
    // The colour is compared with the cell's own scheme and not with a fixed value, so restyling
    // the cell does not break the test.
    EXPECT_EQ(punk->Top()->GetColor(), punk->PremiumColorScheme().TopColor);
    EXPECT_FALSE(Active(punk->LockState())) << "a real-money item shows neither lock nor price";
    EXPECT_FALSE(Active(punk->ResourceButton()) || Active(punk->RewardedVideoButton()) ||
                 Active(punk->TicketsButton()));
    WardrobeItemCell* longHair = CellOf(*screen, "hair_long");
    EXPECT_EQ(longHair->Top()->GetColor(), longHair->DefaultColorScheme().TopColor);
    EXPECT_TRUE(Active(longHair->ResourceButton()));
    EXPECT_EQ(longHair->ResourcePriceText()->GetText(), "20");
    WardrobeItemCell* curly = CellOf(*screen, "hair_curly");
    EXPECT_TRUE(Active(curly->LockState())) << "not for sale: the lock shows";
    // Tapping the lock hands the item's id on to the store, even though this style has no lock
    // source there.
    curly->OnLockedClicked();
    EXPECT_EQ(_store->opened, (std::vector<std::string>{"hair_curly"}));

    longHair->OnClicked();
    // Previewed but not worn: the character area shows the style while the save still has
    // "hair_short". The selected look follows the preview, so it moves to the tapped cell and
    // leaves the worn one.
    EXPECT_TRUE(Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero).contains("hair_long"));
    EXPECT_FALSE(Wardrobe().IsItemSelected(WardrobeCharacterType::Hero, "hair_long"));
    EXPECT_EQ(longHair->ActiveState(), WardrobeItemCell::State::Selected);
    EXPECT_EQ(CellOf(*screen, "hair_short")->ActiveState(), WardrobeItemCell::State::Default);
    BuyWardrobeOutfitScreen* popup = nullptr;
    // The popup opens some frames after the click, so the test runs the engine until it is found.
    ASSERT_TRUE(RunUntil(
        [&] { return (popup = ui::UIScreenLayout::FindScreen<BuyWardrobeOutfitScreen>()) != nullptr; }));
    EXPECT_EQ(popup->ItemId(), "hair_long");
}

TEST_F(WardrobeScreensTest, AVideoItemShowsTheTicketButtonWhenThePlayerHasATicket) {
    struct Case {
        int tickets;
        bool ticketButton;
    };
    // Both cases use the same item: with no ticket the video button shows, with one ticket the
    // ticket button takes its place. The tickets are set before the screen opens, and the screen
    // is closed between the cases.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SetTickets(c.tickets);
        WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 1);
        WardrobeItemCell* red = CellOf(*screen, "tunic_red");
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(Active(red->TicketsButton()), c.ticketButton) << c.tickets;
        EXPECT_EQ(Active(red->RewardedVideoButton()), !c.ticketButton) << c.tickets;
        // "tunic_red" has no price and can be had for a video, so neither the resource button nor
        // the lock may show beside the other two.
        EXPECT_FALSE(Active(red->ResourceButton()) || Active(red->LockState())) << c.tickets;
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<WardrobeScreen>());
    }
}

// The scene's viewport is 1000 wide with spacing 10 and paddings 20: the princess's three tabs share it
// exactly, the hero's four each take (1000 - 3 * 10 - 20) / 3.5 and scroll.
TEST_F(WardrobeScreensTest, ThreeTabsFillTheViewAndFourScrollWithThreeAndAHalfInView) {
    struct Case {
        WardrobeCharacterType character;
        std::size_t tabs;
        float width;
        bool scrolling;
    };
    // Three tabs have 2 gaps and both paddings between them: (1000 - 60) / 3 is about 313.3. With
    // four, the view holds three and a half tabs, 3 gaps and the left padding: 950 / 3.5 is about
    // 271.4. The hero's empty "boots" set counts as a tab here.
    const Case cases[] = {
        {WardrobeCharacterType::Princess, 3, (1000.0f - (2 * 10.0f + 40.0f)) / 3.0f, false},
        {WardrobeCharacterType::Hero, 4, (1000.0f - 3 * 10.0f - 20.0f) / 3.5f, true},
    };
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Princess);
    for (const Case& c : cases) {
        // The screen already opens on the princess, so the first case checks the tabs as built at
        // opening and the second as rebuilt by the switch.
        if (Wardrobe().ScreenState.activeCharacterType != c.character)
            Wardrobe().SetScreenActiveCharacter(c.character);
        WardrobeItemsCategoryTabsController* tabs = screen->TabsController();
        ASSERT_EQ(tabs->Tabs().size(), c.tabs);
        EXPECT_EQ(tabs->IsScrolling(), c.scrolling);
        for (const auto& tab : tabs->Tabs()) EXPECT_FLOAT_EQ(tab->Width(), c.width);
    }
}

TEST_F(WardrobeScreensTest, OnlyAnInactiveTabSwitchesTheCategory) {
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 0);
    using State = WardrobeItemsCategoryTab::State;
    // A reference and not a copy, so the checks after the taps read the tabs as the controller
    // then holds them.
    const auto& tabs = screen->TabsController()->Tabs();
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0]->ActiveState(), State::Active);
    EXPECT_EQ(tabs[1]->ActiveState(), State::Inactive);
    EXPECT_EQ(tabs[3]->ActiveState(), State::Locked) << "an empty set";
    EXPECT_EQ(tabs[0]->Capture()->Key(), "wardrobe_hair_key");
    // A preview is put in place first, to have something that a real tab switch can visibly reset.
    Wardrobe().PreviewSelectedItem("hair_long", WardrobeCharacterType::Hero, false);
    // Neither tap may change the category: the first tab is already active, and the last stands
    // for a set without items.
    tabs[0]->OnTapped();
    tabs[3]->OnTapped();
    EXPECT_EQ(Wardrobe().ScreenState.GetActiveCategory(), 0) << "the active and the locked tab do nothing";
    tabs[1]->OnTapped();
    EXPECT_EQ(Wardrobe().ScreenState.GetActiveCategory(), 1);
    EXPECT_EQ(tabs[0]->ActiveState(), State::Inactive);
    EXPECT_EQ(tabs[1]->ActiveState(), State::Active);
    EXPECT_EQ(ShownIds(*screen).front(), "tunic_green");
    EXPECT_FALSE(Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero).contains("hair_long"))
        << "switching the tab resets the previews";
}

// ---- the buy popup ----

TEST_F(WardrobeScreensTest, EveryOpeningIsReportedWithItsNumberAndClosingGivesThePreviewBack) {
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 0);
    ASSERT_NE(screen, nullptr);
    // Kept from before the first popup, as the state that each closing has to restore.
    const std::set<std::string> before = Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero);
    // Two rounds, because a single one could not tell a counter from a flag. In the first round
    // the save goes to 1 and the event carries 0; in the second the save goes to 2 and the event
    // carries 1.
    for (int opening = 0; opening < 2; ++opening) {
        CellOf(*screen, "hair_long")->TryPurchase();
        BuyWardrobeOutfitScreen* popup = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] { return (popup = ui::UIScreenLayout::FindScreen<BuyWardrobeOutfitScreen>()) != nullptr; }));
        EXPECT_TRUE(Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero).contains("hair_long"));
        EXPECT_EQ(popup->Title()->Key(), "hair_title");
        EXPECT_EQ(popup->BuyModule()->Type(), PurchaseType::Resource);
        EXPECT_EQ(Data().PurchaseScreenOpeningNumber, opening + 1);
        const std::vector<std::string> events = Events("skin_screen_open");
        // Checks the total so far, so an opening that was reported twice would fail as well as one
        // that was missed.
        ASSERT_EQ(events.size(), static_cast<std::size_t>(opening + 1));
        EXPECT_EQ(json::parse(events.back())["eventParam1"], opening) << "the number before the opening";
        // Taps the same cell while its popup is still open. The 30 frames give a second popup time
        // to come up and be counted, if the tap were not ignored.
        CellOf(*screen, "hair_long")->TryPurchase();
        Frames(30);
        EXPECT_EQ(Data().PurchaseScreenOpeningNumber, opening + 1)
            << "a second tap waits for the popup's answer";
        popup->Close();
        ASSERT_TRUE(RunUntilClosed<BuyWardrobeOutfitScreen>());
        EXPECT_EQ(Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero), before);
    }
    // Nothing was paid in either round, so the style is still locked.
    EXPECT_TRUE(Wardrobe().IsItemLocked("hair_long", WardrobeCharacterType::Hero));
}

// Paying the price grants the item, clears its new mark at once and answers true; the cell then wears it.
TEST_F(WardrobeScreensTest, APurchaseClearsTheNewMarkAndTheCellWearsTheItem) {
    // Enough for the price of 20, so 30 are left afterwards.
    Give(ResourceType::Gold, 50);
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 0);
    WardrobeItemCell* cell = CellOf(*screen, "hair_long");
    cell->TryPurchase();
    BuyWardrobeOutfitScreen* popup = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (popup = ui::UIScreenLayout::FindScreen<BuyWardrobeOutfitScreen>()) != nullptr; }));
    // The popup has to finish its opening before its price button is clicked.
    Frames(30);
    auto* price = popup->BuyModule()->GetGameObject().GetComponentInChildren<ui::ResourceButtonModule>();
    ASSERT_NE(price, nullptr);
    price->OnClick();
    EXPECT_EQ(Held(ResourceType::Gold), 30);
    // Checked directly after the click, before any further frame: the new mark must already be
    // gone while the popup is still closing, or the HUD badge could light up for an item just
    // bought.
    EXPECT_FALSE(Wardrobe().IsNewOutfit("hair_long", WardrobeCharacterType::Hero));
    EXPECT_FALSE(Wardrobe().IsAnyNewOutfit());
    ASSERT_TRUE(RunUntilClosed<BuyWardrobeOutfitScreen>());
    EXPECT_FALSE(Wardrobe().IsItemLocked("hair_long", WardrobeCharacterType::Hero));
    // Checked once the popup is gone, since the cell puts the item on in response to the popup's
    // answer.
    EXPECT_TRUE(Wardrobe().IsItemSelected(WardrobeCharacterType::Hero, "hair_long")) << "the cell wears it";
    // The cell is the one found before the purchase. It must have been refreshed in place, with
    // neither a price nor a new badge left on it.
    EXPECT_FALSE(Active(cell->ResourceButton()));
    EXPECT_FALSE(Active(cell->Badge()));
}

// An item the buy block cannot sell: the popup logs, closes unbought, and is neither counted nor
// reported as an opening, nor animated in after its closing began.
TEST_F(WardrobeScreensTest, AnItemThatCannotBeSoldClosesWithoutCountingAnOpening) {
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 0);
    ASSERT_NE(screen, nullptr);
    const std::set<std::string> before = Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero);
    LogCapture log;
    // The starting values are the opposite of what is expected, so the test passes only if the
    // callback really ran and wrote false.
    bool answered = false;
    bool bought = true;
    BuyWardrobeOutfitScreenInput input;
    input.Item = _section.FindOutfitItem("hair_curly")->front().outfitItem;
    input.CharacterType = WardrobeCharacterType::Hero;
    input.Controller = &Wardrobe();
    // Shown directly and not through a cell, to bring an item with no way to pay before the popup.
    // The callback writes to locals by reference, so the test waits for the answer before it reads
    // them.
    BuyWardrobeOutfitScreen::Show(input, [&](BuyWardrobeOutfitScreenResult result) {
        answered = true;
        bought = result.ItemWasPurchased;
    });
    bool everInteractable = false;
    ASSERT_TRUE(RunUntil([&] {
        // Looked at each time the condition is polled, because the popup is gone by the end and a
        // short moment of taking input would otherwise go unseen.
        if (auto* popup = ui::UIScreenLayout::FindScreen<BuyWardrobeOutfitScreen>())
            everInteractable = everInteractable || popup->Interactable();
        return answered;
    }));
    EXPECT_FALSE(bought);
    EXPECT_FALSE(everInteractable);
    // The list is compared as a whole, so an additional error fails the test too.
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"Item hair_curly is not set up for purchase!"}));
    EXPECT_TRUE(Events("skin_screen_open").empty());
    EXPECT_EQ(Data().PurchaseScreenOpeningNumber, 0);
    EXPECT_EQ(Wardrobe().GetPreviewedItems(WardrobeCharacterType::Hero), before);
}

TEST_F(WardrobeScreensTest, TheBackButtonIsHeldWhileThePopupOpens) {
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Hero, 0);
    CellOf(*screen, "hair_long")->TryPurchase();
    BuyWardrobeOutfitScreen* popup = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (popup = ui::UIScreenLayout::FindScreen<BuyWardrobeOutfitScreen>()) != nullptr; }));
    // The first press comes as soon as the popup exists, while it is still animating in, and must
    // have no effect. The same press 30 frames later closes it.
    backButton->PropagateBackButtonPressed();
    Frames(2);
    EXPECT_FALSE(popup->IsClosing()) << "during the opening animation";
    Frames(30);
    backButton->PropagateBackButtonPressed();
    Frames(2);
    EXPECT_TRUE(popup->IsClosing());
    ASSERT_TRUE(RunUntilClosed<BuyWardrobeOutfitScreen>());
    // The second press closes the popup and must not go through to the wardrobe screen below it.
    EXPECT_NE(ui::UIScreenLayout::FindScreen<WardrobeScreen>(), nullptr) << "the wardrobe stays";
}

// ---- the offer buttons ----

TEST_F(WardrobeScreensTest, AnOfferButtonShowsOnlyWhileItsBundleIsOnOffer) {
    auto& offers = session::testing::TestSave::SaveOf<storage::SaveOfferMembers>();
    // The record exists but is never set active, which shows that a record alone does not bring up
    // the button.
    offers.AddIAPTimeLimitedOffer(IAPStoreBundleType::PunkOutfitPack);  // a record that is not active
    offers.AddIAPTimeLimitedOffer(IAPStoreBundleType::PinkOutfitPack);
    // A reference into the save, so the values below are what the buttons read. They are set
    // before the screen opens, because the controller reads the records while it is being
    // initialized.
    storage::IAPTimeLimitedBundleData& pink =
        *offers.GetIAPTimeLimitedBundleData(IAPStoreBundleType::PinkOutfitPack);
    pink.isActive = true;
    pink.startOfferTime = DateTime(2026, 1, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    // The count picks the time window: 1 stands for the second one, 7200 s, so the offer that
    // starts at 10:00 ends at 12:00.
    pink.offersCount = 1;
    WardrobeScreen* screen = OpenWardrobe();
    WardrobeOfferButtonsController* buttons = screen->OfferButtonsController();
    WardrobeOfferButton* pinkButton = buttons->ButtonOf(IAPStoreBundleType::PinkOutfitPack);
    WardrobeOfferButton* punkButton = buttons->ButtonOf(IAPStoreBundleType::PunkOutfitPack);
    ASSERT_TRUE(pinkButton && punkButton);
    EXPECT_TRUE(Active(pinkButton));
    EXPECT_FALSE(Active(punkButton)) << "an inactive record";
    EXPECT_EQ(pinkButton->OfferName()->Key(), "pink_pack_key");
    // The second showing lasts 7200 s.
    EXPECT_EQ(pinkButton->OfferEnd(), pink.startOfferTime.AddSeconds(7200));

    // The record in the save is still active here, so it is the store's event alone that hides the
    // button. The next event shows it again.
    _offers->LimitedOfferRemoved(IAPStoreBundleType::PinkOutfitPack);
    EXPECT_FALSE(Active(pinkButton));
    _offers->LimitedOffersAdded(std::vector<IAPStoreBundleType>{IAPStoreBundleType::PinkOutfitPack});
    EXPECT_TRUE(Active(pinkButton));

    pinkButton->OnClick();
    ASSERT_EQ(_offers->shown.size(), 1u);
    EXPECT_EQ(_offers->shown[0].type, IAPStoreBundleType::PinkOutfitPack);
    EXPECT_EQ(_offers->shown[0].source, "iap_timer_offer_button");
    EXPECT_EQ(_offers->shown[0].initiator, storage::ActionInitiator::User);
    // The header's 120 plus the 10 that the button adds.
    EXPECT_EQ(_offers->shown[0].order, 130);
}

// ---- the controller's way in and the HUD button ----

TEST_F(WardrobeScreensTest, TheControllerOpensTheScreenAndClosingResetsThePreviews) {
    // Made without a store maker, so the screen gets no store: it has to open and close without
    // the offers being followed.
    auto opener = std::make_shared<WardrobeScreenOpener>();
    // A controller of its own, since the fixture's has no opener. It is a local, and the screen
    // keeps a plain pointer to it, so the screen has to be closed before the test returns.
    equipment::WardrobeController wardrobe(_section, storage::RegisteredSave(), _store, opener);
    // A preview left over from before the opening; it must not survive the close.
    wardrobe.PreviewSelectedItem("hair_long", WardrobeCharacterType::Hero, false);
    wardrobe.ScreenState.activeCharacterType = WardrobeCharacterType::Hero;
    wardrobe.OpenWardrobe();
    WardrobeScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<WardrobeScreen>()) != nullptr; }));
    EXPECT_EQ(screen->Controller(), &wardrobe);
    Frames(20);
    // Owned by the time of the click, so the click wears the style and opens no popup.
    wardrobe.PurchaseItem("hair_curly");
    ASSERT_NE(CellOf(*screen, "hair_curly"), nullptr);
    CellOf(*screen, "hair_curly")->OnClicked();
    // The back press is held while the screen does not take input, so this must be true before the
    // press below.
    EXPECT_TRUE(screen->Interactable());
    backButton->PropagateBackButtonPressed();
    ASSERT_TRUE(RunUntilClosed<WardrobeScreen>());
    // After the close the previews equal the worn outfit, which now has "hair_curly" in place of
    // the default.
    EXPECT_EQ(wardrobe.GetPreviewedItems(WardrobeCharacterType::Hero),
              wardrobe.GetCharacterSelectedOutfitItems(WardrobeCharacterType::Hero));
    EXPECT_EQ(Events("skin_was_changed").size(), 1u) << "the close reports the change";
}

// The HUD button: hidden while the wardrobe is off in the settings; its badge follows new outfits; a
// click opens the wardrobe through its controller.
TEST_F(WardrobeScreensTest, TheHudButtonShowsWhileTheWardrobeIsOnAndOpensIt) {
    // The button's object starts inactive, so Awake waits for SetActive(true) below. The visible
    // face is a child of it: hiding the face leaves the component itself active.
    const Template hud = Template::Parse(R"({"name": "Hud", "root": {"name": "Hud", "children": [
        {"name": "WardrobeButton", "active": false, "components": [{"type": "RectTransform"},
          {"type": "WardrobeButton", "fields": {"_button": {"$ref": "face-button"}, "_notificationBadge": {"$ref": "badge"}}}],
         "children": [{"id": "face", "name": "Face", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "face-image"},
            {"type": "NimboButton", "id": "face-button", "fields": {"m_TargetGraphic": {"$ref": "face-image"}}}],
           "children": [{"name": "Badge", "active": false, "components": [{"type": "RectTransform"},
              {"type": "CanvasGroup", "id": "badge-group"},
              {"type": "NotificationBadge", "id": "badge", "fields": {"_canvasGroup": {"$ref": "badge-group"}}}]}]}]}]}})",
                                         "hud");
    struct Case {
        bool enabled;
        bool shown;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        settings::WardrobeSettings section;
        json text = json::parse(Section());
        text["_isWardrobeEnabled"] = c.enabled;
        ser::FromJsonText(text.dump(), section);
        auto opener = std::make_shared<WardrobeScreenOpener>();
        equipment::WardrobeController wardrobe(section, storage::RegisteredSave(), _store, opener);
        GameObject* root = wf::Instantiate(hud);
        GameObject* object = &root->GetTransform().GetChild(0)->GetGameObject();
        auto* button = object->GetComponent<WardrobeButton>();
        object->SetActive(true);
        // Comes after the activation, in which the button has already looked for the game
        // manager's wardrobe; this call replaces it with the test's.
        button->Initialize(&wardrobe);
        EXPECT_EQ(Active(button->Button()), c.shown) << c.enabled;
        if (!c.enabled) {
            // The button holds a plain pointer and a connection to the local controller, so its
            // object is destroyed before the controller goes out of scope at the end of the round.
            Object::DestroyImmediate(root);
            continue;
        }
        EXPECT_FALSE(button->Badge()->IsActive());
        wardrobe.PurchaseItem("hair_curly");
        // No refresh is called here: the badge has to follow from the controller's outfit event
        // alone.
        EXPECT_TRUE(button->Badge()->IsActive()) << "a new outfit";
        button->OnClick();
        WardrobeScreen* screen = nullptr;
        ASSERT_TRUE(
            RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<WardrobeScreen>()) != nullptr; }));
        EXPECT_EQ(screen->Controller(), &wardrobe);
        EXPECT_FALSE(Data().IsOpenScreenTutorialEnabled) << "opening ends the screen tutorial";
        Frames(20);
        // The screen is closed before the HUD and the controller go, because it points to that
        // controller as well.
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<WardrobeScreen>());
        Object::DestroyImmediate(root);
    }
}

// A character without categories (missing designer data): the grid logs and shows its empty rows, no tab
// is built, and the screen still opens and closes.
TEST_F(WardrobeScreensTest, ACharacterWithoutCategoriesShowsEmptyRows) {
    json text = json::parse(Section());
    // Index 1 is the princess; the hero keeps his sets.
    text["_charactersOutfitSettings"][1]["_itemsSets"] = json::array();
    // Starts from an empty section, so nothing of the one read in SetUp remains. This has to come
    // before the first call of Wardrobe(), which builds the controller from it.
    _section = settings::WardrobeSettings();
    ser::FromJsonText(text.dump(), _section);
    LogCapture log;
    WardrobeScreen* screen = OpenWardrobe(WardrobeCharacterType::Princess);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> ids = ShownIds(*screen);
    // The minimum of three rows by four columns gives 12 cells, each without an item.
    EXPECT_EQ(ids, std::vector<std::string>(12, ""));
    EXPECT_TRUE(screen->TabsController()->Tabs().empty());
    // Asks for some error and not for its text, so the wording of the log can change without
    // breaking the test.
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
    Frames(20);
    screen->Close();
    EXPECT_TRUE(RunUntilClosed<WardrobeScreen>());
}

}  // namespace
}  // namespace wf::screens
