// The wardrobe's data, controller and outfit on the models, over a small section built from JSON text:
// a hero with hats and capes, a princess with dresses, and a hat both characters list.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "equipment/CharacterInventoryItem.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "equipment/wardrobe/CharacterOutfit.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "equipment/wardrobe/WardrobeTutorialTrigger.h"
#include "missions/HintArrow.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "session/manager/GameSession.h"
#include "session/scheduler/GameSessionActionScheduler.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePetMembers.h"

namespace wf::equipment {
namespace {

using nlohmann::json;
using settings::WardrobeCharacterType;
using Ids = std::set<std::string>;

// Each entry sets up a case. Hats have a default and one unlocked item, so a new hero owns two
// hats and wears one. Capes have no default, so that set starts bare. Boots have no items, which
// makes the category locked. The item hat_crown stands in both characters' hats, so it has two
// occurrences and no single owner. The item hat_red carries both an IAP and a price, while
// hat_plain has no way to be bought.
constexpr const char* kSection = R"({
  "_isWardrobeEnabled": true, "_tutorialUnlockMission": "unlock_wardrobe",
  "_charactersOutfitSettings": [
    {"_characterType": "Hero", "_itemsSets": [
      {"_setId": "hats", "_defaultItem": "hat_plain", "_unlockedItems": ["hat_straw"],
       "_items": [{"_itemId": "hat_plain"}, {"_itemId": "hat_straw"},
                  {"_itemId": "hat_red", "_iap": "hat_red_iap", "_price": {"Type": "Gold", "Value": 30}},
                  {"_itemId": "hat_crown", "_availableForVideo": true}]},
      {"_setId": "capes", "_items": [{"_itemId": "cape_blue"}, {"_itemId": "cape_green"}]},
      {"_setId": "boots", "_items": []}]},
    {"_characterType": "Princess", "_itemsSets": [
      {"_setId": "dresses", "_defaultItem": "dress_white",
       "_items": [{"_itemId": "dress_white"}, {"_itemId": "dress_pink"}, {"_itemId": "dress_gold"}]},
      {"_setId": "hats", "_items": [{"_itemId": "hat_crown"}]}]}]})";

// The store's lock service and bundle offers, recorded.
struct FakeStore final : IWardrobeStore {
    // Answers both lock questions, so an item locked here also has a lock source. Tests may change
    // it after the controller is built, because fixture and controller share the same store
    // object.
    std::set<std::string> locked;
    // One list for the commands of the store, so a test can check their order relative to each
    // other and not just that they happened.
    std::vector<std::string> calls;
    void UpdateLockedItems() override { calls.push_back("update locks"); }
    bool IsItemLocked(const std::string& id) const override { return locked.contains(id); }
    bool HasLockSource(const std::string& id) const override { return locked.contains(id); }
    bool IsBundleOfferSource(const std::string&) const override { return true; }
    void TryOpenItemLockedSource(const std::string& id) override { calls.push_back("open " + id); }
    void AddOutfitBundleOffer(settings::IAPStoreBundleType bundle) override {
        // The bundle is written as its enumerator's number, so changing the enum's values changes
        // the texts the tests expect, such as "offer 24".
        calls.push_back("offer " + std::to_string(static_cast<int>(bundle)));
    }
    void MarkBackpacksSeen(settings::IAPStoreBundleType bundle) override {
        calls.push_back("seen " + std::to_string(static_cast<int>(bundle)));
    }
};

struct FakeScreen final : IWardrobeScreen {
    // Kept instead of run, so the test decides when the screen closes and can switch items in
    // between, as a player would with the wardrobe open.
    std::function<void()> closed;
    void Show(WardrobeController&, std::function<void()> done) override { closed = std::move(done); }
};

// Holds the settings, the fakes and the controller under test. SetUp fills the settings but builds
// no controller, so a test can first prepare the save that the constructor reads. The controller
// is declared last and is therefore destroyed first, while the settings it refers to still exist.
class WardrobeTest : public services::testing::AnalyticsHelperTest {
protected:
    void SetUp() override {
        AnalyticsHelperTest::SetUp();
        ser::FromJsonText(kSection, _settings);
    }
    storage::SavePetMembers& Pets() { return SaveOf<storage::SavePetMembers>(); }
    storage::WardrobeData& Data() { return Pets().WardrobeData(); }
    // A second call builds the new controller before the assignment destroys the old one. Tests
    // that imitate a restart therefore reset _controller first, so that two controllers do not
    // work on one save. References from an earlier call dangle afterwards.
    WardrobeController& Make() {
        _controller = std::make_unique<WardrobeController>(_settings, _save, _store, _screen);
        return *_controller;
    }

    settings::WardrobeSettings _settings;
    std::shared_ptr<FakeStore> _store = std::make_shared<FakeStore>();
    std::shared_ptr<FakeScreen> _screen = std::make_shared<FakeScreen>();
    std::unique_ptr<WardrobeController> _controller;
};

TEST_F(WardrobeTest, TheSectionsLookupsListEveryOccurrenceAndSkipRepeats) {
    const auto* crown = _settings.FindOutfitItem("hat_crown");
    ASSERT_NE(crown, nullptr);
    // One occurrence under the hero and one under the princess. Their order follows the
    // characters' order in the section.
    ASSERT_EQ(crown->size(), 2u);
    EXPECT_EQ((*crown)[0].characterType, WardrobeCharacterType::Hero) << "the first character first";
    EXPECT_EQ((*crown)[1].setId, "hats");
    EXPECT_EQ(_settings.FindOutfitItem("no_such_item"), nullptr);
    EXPECT_FALSE(_settings.FindOutfitItem("hat_plain")->front().outfitItem.IsAvailableForPurchase());
    EXPECT_TRUE(_settings.FindOutfitItem("hat_red")->front().outfitItem.IsAvailableForPurchase());
    EXPECT_TRUE(_settings.FindCharacterOutfitSettings(WardrobeCharacterType::Hero)->IsItemsSetEmpty("boots"));

    // A remote update that repeats a character, a set and an item: logged, the first kept, no failure.
    settings::WardrobeSettings repeated;
    // Three repeats at three levels: item "a" within a set, set "hats" within a character, and the
    // Hero entry itself. A repeated set or character is dropped whole rather than merged, so "b"
    // cannot be found and the hero has no capes.
    ser::FromJsonText(R"({"_charactersOutfitSettings": [
        {"_characterType": "Hero", "_itemsSets": [
          {"_setId": "hats", "_items": [{"_itemId": "a"}, {"_itemId": "a", "_iap": "second"}]},
          {"_setId": "hats", "_items": [{"_itemId": "b"}]}]},
        {"_characterType": "Hero", "_itemsSets": [{"_setId": "capes", "_items": [{"_itemId": "c"}]}]}]})",
                      repeated);
    // The capture starts after the text is parsed, so the errors counted below come from reading
    // the settings and not from parsing them.
    LogCapture log;
    ASSERT_EQ(repeated.CharactersOutfitSettings().size(), 1u);
    const auto& hero = repeated.CharactersOutfitSettings().front();
    ASSERT_EQ(hero.ItemsSets().size(), 1u);
    ASSERT_EQ(hero.ItemsSets().front().Items().size(), 1u);
    EXPECT_EQ(hero.ItemsSets().front().Items().front().Iap(), "");
    EXPECT_EQ(repeated.FindOutfitItem("a")->size(), 1u);
    EXPECT_EQ(repeated.FindOutfitItem("b"), nullptr);
    // One error for each repeat: the item, the set and the character. The lookups in between add
    // no further errors.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 3u);
}

// The constructor does all the granting, so the record is empty before Make and filled right after
// it. Owned items are the defaults plus the unlocked ones, {hat_plain, hat_straw} for the hero,
// but just the default is worn. Sets without a default, the hero's capes and the princess's hats,
// contribute nothing.
TEST_F(WardrobeTest, ANewSaveGrantsTheDefaultsAndUnlockedItemsWithoutNewMarks) {
    EXPECT_TRUE(Data().CharactersOutfitData().empty());
    EXPECT_EQ(Data().PurchaseScreenOpeningNumber, 0);
    EXPECT_TRUE(Data().IsShowBuildingTutorialEnabled && Data().IsOpenBuildingTutorialEnabled &&
                Data().IsOpenScreenTutorialEnabled);

    WardrobeController& wardrobe = Make();
    const auto* hero = Data().GetCharacterOutfitData(WardrobeCharacterType::Hero);
    const auto* princess = Data().GetCharacterOutfitData(WardrobeCharacterType::Princess);
    ASSERT_TRUE(hero && princess);
    EXPECT_EQ(hero->PurchasedItems(), (Ids{"hat_plain", "hat_straw"}));
    EXPECT_EQ(hero->SelectedItems(), (Ids{"hat_plain"}));
    EXPECT_EQ(princess->SelectedItems(), (Ids{"dress_white"}));
    EXPECT_TRUE(hero->NewItems().empty() && princess->NewItems().empty());
    // The princess's record is marked as migrated even when the old model held nothing for her.
    // The hero has no older model to carry over, so his flag stays unset.
    EXPECT_TRUE(princess->IsOldDataMigrated);
    EXPECT_FALSE(hero->IsOldDataMigrated);
    EXPECT_FALSE(wardrobe.IsAnyNewOutfit());
    EXPECT_TRUE(wardrobe.IsCategoryItemsSetLocked(WardrobeCharacterType::Hero, "boots"));
    EXPECT_EQ(wardrobe.GetItemOwnerType("hat_red"), WardrobeCharacterType::Hero);
    // The crown is listed under two characters, so it has no single owner and the answer is None,
    // although both of them know the item.
    EXPECT_EQ(wardrobe.GetItemOwnerType("hat_crown"), WardrobeCharacterType::None);

    // The record survives the save's round trip, keyed by the characters' names.
    const json saved = json::parse(ser::ToJsonText(Data()));
    EXPECT_EQ(saved["_charactersOutfitData"]["Hero"]["_selectedItems"], json::array({"hat_plain"}));
    storage::WardrobeData back;
    ser::FromJsonText(saved.dump(), back);
    EXPECT_EQ(back, Data());
}

// The old data is written before Make because the constructor migrates it. Four ids are bought in
// the old model. Taking away the worn dress_pink, the default dress_white and old_ribbon, which
// the settings do not list, leaves dress_gold as the one new item.
TEST_F(WardrobeTest, ThePrincessKeepsHerOldOutfitAndOnlyUnwornBoughtItemsAreNew) {
    Pets().PurchasedPrincessInventoryItems() = {"dress_pink", "dress_gold", "dress_white", "old_ribbon"};
    Pets().PrincessInventory()[settings::PrincessInventoryType::Dress] = "dress_pink";
    Make();
    const auto* princess = Data().GetCharacterOutfitData(WardrobeCharacterType::Princess);
    EXPECT_TRUE(princess->PurchasedItems().contains("old_ribbon")) << "ids of the old model stay owned";
    EXPECT_EQ(princess->SelectedItems(), (Ids{"dress_pink"})) << "her set wears something: no default";
    EXPECT_EQ(princess->NewItems(), (Ids{"dress_gold"})) << "not the worn one, the default or an unknown id";
    EXPECT_TRUE(_controller->IsNewOutfit("dress_gold", WardrobeCharacterType::Princess));

    // Carried over once: a second start changes nothing.
    Pets().PurchasedPrincessInventoryItems().push_back("dress_white");
    _controller.reset();
    Make();
    EXPECT_EQ(Data().GetCharacterOutfitData(WardrobeCharacterType::Princess)->NewItems(),
              (Ids{"dress_gold"}));
}

// Covers three purchases: an item two characters list, the same item again, and a locked item. The
// event counts are cumulative over the test, so a total that stays at 2 means the later purchases
// reported nothing.
TEST_F(WardrobeTest, PurchasingGrantsEveryCharacterListingTheItem) {
    WardrobeController& wardrobe = Make();
    std::vector<std::string> changed;
    auto connection = wardrobe.OutfitItemStateChanged.Connect(
        [&](WardrobeController&, const std::string& id) { changed.push_back(id); });

    wardrobe.PurchaseItem("hat_crown", "pink_pack");
    for (auto type : {WardrobeCharacterType::Hero, WardrobeCharacterType::Princess}) {
        EXPECT_TRUE(Data().GetCharacterOutfitData(type)->IsItemPurchased("hat_crown"));
        EXPECT_TRUE(wardrobe.IsNewOutfit("hat_crown", type));
    }
    // One event for each character that received the item, in the order of the settings, so the
    // hero's comes first. The parameters are JSON text inside the event's JSON and have to be
    // parsed a second time.
    const auto events = Events("skin_purchase");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(json::parse(events[0]["eventParam"].get<std::string>()),
              (json{{"character", "Hero"}, {"type", "hats"}, {"id", "hat_crown"}}));
    EXPECT_EQ(json::parse(events[1]["eventParam"].get<std::string>())["character"], "Princess");
    // The bundle's product id given to PurchaseItem is reported as the IAP, since the crown has
    // none of its own. It has no price either, which is reported as resource -1 with a count of 0.
    EXPECT_EQ(
        json::parse(events[0]["eventParam2"].get<std::string>()),
        (json{{"iap", "pink_pack"}, {"rewarded_video", true}, {"resource", -1}, {"resource_count", 0}}));

    wardrobe.PurchaseItem("hat_crown");
    EXPECT_EQ(Events("skin_purchase").size(), 2u) << "owned already: nothing granted again";
    // The second purchase grants nothing and still raises the event, so listeners cannot read it
    // as proof that something was granted.
    EXPECT_EQ(changed, (std::vector<std::string>{"hat_crown", "hat_crown"}));

    // An item locked behind an unavailable source is granted without its purchase event.
    _store->locked = {"hat_red"};
    wardrobe.PurchaseItem("hat_red");
    EXPECT_TRUE(Data().GetCharacterOutfitData(WardrobeCharacterType::Hero)->IsItemPurchased("hat_red"));
    EXPECT_EQ(Events("skin_purchase").size(), 2u);
}

// A reward may name an item that a settings update removed: it is logged and grants nothing.
TEST_F(WardrobeTest, PurchasingAnIdTheSettingsDoNotKnowGrantsNothing) {
    WardrobeController& wardrobe = Make();
    // A copy, because Data() returns a reference to the live record and comparing that with itself
    // would prove nothing.
    const storage::WardrobeData before = Data();
    int changed = 0;
    auto connection =
        wardrobe.OutfitItemStateChanged.Connect([&](WardrobeController&, const std::string&) { ++changed; });
    LogCapture log;
    EXPECT_NO_THROW(wardrobe.PurchaseItem("removed_hat", "pass_reward"));
    EXPECT_TRUE(log.Contains("removed_hat"));
    EXPECT_EQ(Data(), before);
    EXPECT_TRUE(Events("skin_purchase").empty());
    // The state event is raised even for an unknown id, so a listener has to cope with an id that
    // the settings do not contain.
    EXPECT_EQ(changed, 1);
}

TEST_F(WardrobeTest, SwitchingAnItemRaisesItsEventsInOrder) {
    WardrobeController& wardrobe = Make();
    // Bought before the handlers are connected, so the purchase's own state event stays out of the
    // recorded list. It also gives hat_red the new mark that the switch has to clear.
    wardrobe.PurchaseItem("hat_red");
    std::vector<std::string> events;
    std::vector<EventConnection> connections;
    connections.push_back(wardrobe.CharacterOutfitUpdated.Connect(
        [&](WardrobeController&, WardrobeCharacterType) { events.push_back("updated"); }));
    connections.push_back(wardrobe.CharacterOutfitSelected.Connect(
        [&](WardrobeController&, WardrobeCharacterType, const std::string& id) {
            events.push_back("selected " + id);
        }));
    connections.push_back(wardrobe.CharacterOutfitPreviewed.Connect(
        [&](WardrobeController&, WardrobeCharacterType, const Ids&, bool selected) {
            events.push_back(selected ? "previewed true" : "previewed false");
        }));
    connections.push_back(wardrobe.OutfitItemStateChanged.Connect(
        [&](WardrobeController&, const std::string& id) { events.push_back("state " + id); }));

    wardrobe.SwitchSelectedItem("hat_red", WardrobeCharacterType::Hero);
    // The previously worn item gets its state event before the new one, so both items' listeners
    // learn of the change. The preview event carries false when the choice differs from the worn
    // item.
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "selected hat_red", "previewed false",
                                                "state hat_plain", "state hat_red"}));
    const auto* hero = Data().GetCharacterOutfitData(WardrobeCharacterType::Hero);
    EXPECT_EQ(hero->SelectedItems(), (Ids{"hat_red"}));
    EXPECT_FALSE(hero->NewItems().contains("hat_red"));
    EXPECT_FALSE(wardrobe.IsNewOutfit("hat_red", WardrobeCharacterType::Hero));
    // After a switch the preview equals the worn outfit, so hat_plain has left the previewed set
    // as well.
    EXPECT_EQ(wardrobe.GetPreviewedItems(WardrobeCharacterType::Hero), (Ids{"hat_red"}));

    events.clear();
    // Previous and new item are now the same, so the state event comes twice for hat_red, the
    // preview flag is true and the selection event is missing.
    wardrobe.SwitchSelectedItem("hat_red", WardrobeCharacterType::Hero);
    EXPECT_EQ(events,
              (std::vector<std::string>{"updated", "previewed true", "state hat_red", "state hat_red"}))
        << "the worn item again: no selection";
}

// Each case opens the wardrobe with hat_plain worn, switches hats and closes the screen. Straw
// then plain ends on the starting item and reports nothing. Straw then red reports straw as the
// previous item, not plain, because the report names the last switch and not the whole visit. A
// single switch to straw reports plain and straw.
TEST_F(WardrobeTest, TheCloseReportNamesTheLastTwoItemsOfEachChangedSet) {
    struct Case {
        std::vector<std::string> switches;
        std::optional<std::pair<std::string, std::string>> reported;  // (previous, new)
    };
    const std::vector<Case> cases = {
        {{"hat_straw", "hat_plain"}, std::nullopt},
        {{"hat_straw", "hat_red"}, std::make_pair("hat_straw", "hat_red")},
        {{"hat_straw"}, std::make_pair("hat_plain", "hat_straw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches.back());
        // The controller goes first because it refers into the record that is replaced next.
        // Removing the analytics file keeps an earlier case's events out of this case's count.
        _controller.reset();
        Data() = storage::WardrobeData{};
        std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
        WardrobeController& wardrobe = Make();
        // The default and the straw hat are owned from the start, but hat_red has to be granted
        // before a case can switch to it as an owned item.
        wardrobe.PurchaseItem("hat_red");
        wardrobe.OpenWardrobe();
        for (const std::string& id : c.switches) wardrobe.SwitchSelectedItem(id, WardrobeCharacterType::Hero);
        ASSERT_TRUE(_screen->closed);
        _screen->closed();
        const auto reported = Events("skin_was_changed");
        if (!c.reported) {
            EXPECT_TRUE(reported.empty());
            continue;
        }
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0]["eventParam1"], 0) << "not an auto-equip";
        // The second parameter describes the new item and the third the previous one, the reverse
        // of the pair's order in the cases.
        EXPECT_EQ(json::parse(reported[0]["eventParam2"].get<std::string>())["id"], c.reported->second);
        EXPECT_EQ(json::parse(reported[0]["eventParam3"].get<std::string>())["id"], c.reported->first);
    }
}

TEST_F(WardrobeTest, OpeningTheWardrobeRegistersBothBundlesAndEndsTheScreenTutorial) {
    WardrobeController& wardrobe = Make();
    wardrobe.OpenWardrobe();
    // Each bundle is offered and then has its backpacks marked seen, and the locks are rebuilt
    // last, when the new offers are already in place. The list was not cleared after Make, so it
    // also shows that a start without a pending request does not call the store.
    EXPECT_EQ(_store->calls,
              (std::vector<std::string>{"offer 24", "seen 24", "offer 25", "seen 25", "update locks"}));
    EXPECT_FALSE(Data().IsOpenScreenTutorialEnabled);

    // The migration's request registers them at the next start only once the home was bought.
    _store->calls.clear();
    // The home mission is not completed in this save, so the next start registers nothing. It
    // clears the request all the same, which means that the request does not wait for a later
    // start.
    Pets().SetForceWardrobeOffers(true);
    _controller.reset();
    Make();
    EXPECT_TRUE(_store->calls.empty());
    EXPECT_FALSE(Pets().ForceWardrobeOffers()) << "the request is read once";
}

TEST_F(WardrobeTest, TheBuildingTutorialsStartWithTheUnlockMissionAndEndAtHome) {
    WardrobeController& wardrobe = Make();
    int started = 0, home = 0;
    auto a = wardrobe.TutorialStarted.Connect([&](WardrobeController&) { ++started; });
    auto b = wardrobe.HomeOpened.Connect([&](WardrobeController&) { ++home; });
    // The saved flag is already true in a new save. The answer is still false because the unlock
    // mission has to be completed as well.
    EXPECT_FALSE(wardrobe.IsOpenBuildingTutorialEnabled());
    // The mission is completed through the save and not by calling OnMissionCompleted, so this
    // also checks that the constructor connected the controller to the save's missions.
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("unlock_wardrobe");
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(wardrobe.IsOpenBuildingTutorialEnabled() && wardrobe.IsShowBuildingTutorialAvailable());
    wardrobe.OnLevelLoaded(false);
    EXPECT_TRUE(wardrobe.IsOpenBuildingTutorialEnabled()) << "an island leaves them on";
    wardrobe.OnLevelLoaded(true);
    // Two levels were loaded but the event came once, for the home level. That level also clears
    // both building flags in the save, so they stay off after a restart.
    EXPECT_EQ(home, 1);
    EXPECT_FALSE(Data().IsOpenBuildingTutorialEnabled || Data().IsShowBuildingTutorialEnabled);
}

// ---- the outfit on a model ----

// On the sample world's settings, whose equipment knows the ranger's hood as a helmet.
using WardrobeIconsTest = testing::SampleSettingsSaveTest;

// The outfit cards' icons come from the game's wardrobe over the sample settings: a sprite of the icon
// atlas for each of the wardrobe's own items, none for an id it does not list.
TEST_F(WardrobeIconsTest, TheWardrobeGivesIconsOnlyForItsOwnItems) {
    const settings::GameSettings* game = settings::GameSettings::Instance();
    ASSERT_NE(game, nullptr);
    // Built without a store or a screen, which the constructor allows. Icons need just the
    // settings.
    WardrobeController wardrobe(game->WardrobeSettings(), _save);
    EXPECT_EQ(wardrobe.GetItemIcon("hair_long"), (settings::AtlasSprite{"OutfitIcons", "hair_long"}));
    EXPECT_EQ(wardrobe.GetItemIcon("dress_pink"), (settings::AtlasSprite{"OutfitIcons", "dress_pink"}));
    // The atlas's own name is among the unknown ids, because an icon is found through an item of
    // the wardrobe and not by matching any name that belongs to the atlas.
    for (const char* unknown : {"no_such_item", "", "OutfitIcons"})
        EXPECT_EQ(wardrobe.GetItemIcon(unknown), std::nullopt) << unknown;
}

// Combines two sources of settings: the wardrobe uses the small section above, while the equipment
// comes from the sample settings, which the helmet test needs. The controller has no store, so no
// item is locked.
class CharacterOutfitTest : public testing::SampleSettingsSaveTest {
protected:
    void SetUp() override {
        SampleSettingsSaveTest::SetUp();
        ser::FromJsonText(kSection, _settings);
        _controller = std::make_unique<WardrobeController>(_settings, _save);
    }
    void TearDown() override {
        // Done here and not left to the member's destructor, which would run after the base
        // fixture has torn down its state.
        _controller.reset();
        SampleSettingsSaveTest::TearDown();
    }
    // Returns the controller that SetUp built, unlike the function of the same name in
    // WardrobeTest, which builds a new one on each call.
    WardrobeController& Make() { return *_controller; }
    // Builds the model while it is inactive and activates it last, so that its components find the
    // parts, the character type, the lock config and the controller already set. There is
    // deliberately no part for hat_crown, although the settings list it for the hero.
    CharacterOutfit* MakeModel() {
        GameObject* model = GameObject::Create("HeroModel");
        model->SetActive(false);
        for (const char* id : {"hat_plain", "hat_straw", "hat_red", "cape_blue", "cape_green", "old_part"}) {
            auto* part =
                GameObject::Create(id, &model->GetTransform())->AddComponent<CharacterInventoryItem>();
            part->SetId(id);
            // Parts the wardrobe does not list are left as they are: this one stays hidden.
            if (std::string(id) == "old_part") part->gameObject()->SetActive(false);
        }
        auto* outfit = model->AddComponent<CharacterOutfit>();
        outfit->SetCharacterType(WardrobeCharacterType::Hero);
        // Ties the hats category to the helmet slot: while a helmet is equipped, the model hides
        // its hat.
        outfit->SetLockOutfitConfigs({{"hats", settings::EquipmentItemType::Helmet}});
        outfit->Initialize(_controller.get());
        model->SetActive(true);
        return outfit;
    }
    static Ids Shown(CharacterOutfit* outfit) {
        Ids shown;
        // Hidden parts are included in the search and then filtered by their own active flag, so
        // the result does not depend on whether the model itself is active.
        for (auto* part : outfit->gameObject()->GetComponentsInChildren<CharacterInventoryItem>(true))
            if (part->gameObject()->ActiveSelf()) shown.insert(part->Id());
        return shown;
    }

    settings::WardrobeSettings _settings;
    std::unique_ptr<WardrobeController> _controller;
};

TEST_F(CharacterOutfitTest, TheModelShowsTheWornOutfitAndFollowsChoicesAndPreviews) {
    WardrobeController& wardrobe = Make();
    CharacterOutfit* outfit = MakeModel();
    EXPECT_EQ(Shown(outfit), (Ids{"hat_plain"}));
    EXPECT_EQ(outfit->IndexedIds().size(), 5u) << "a part the wardrobe does not list is not indexed";
    // The capes set had nothing worn, so the choice adds a part and leaves the hat alone. Sets are
    // independent of each other.
    wardrobe.SwitchSelectedItem("cape_blue", WardrobeCharacterType::Hero);
    EXPECT_EQ(Shown(outfit), (Ids{"hat_plain", "cape_blue"}));
    // A preview replaces the item of its own set on the model, here plain by red, and keeps the
    // cape. The worn hat in the save is still hat_plain.
    wardrobe.PreviewSelectedItem("hat_red", WardrobeCharacterType::Hero, false);
    EXPECT_EQ(Shown(outfit), (Ids{"hat_red", "cape_blue"}));

    LogCapture log;
    // The crown is a known hero item without a part on this model. The miss is logged, and the
    // other parts are hidden because the outfit given is complete and not an addition to what is
    // shown.
    outfit->UpdateCharacterOutfit(Ids{"hat_crown"});
    EXPECT_TRUE(log.Contains("Failed to find outfit item with id 'hat_crown'."));
    EXPECT_TRUE(Shown(outfit).empty());

    // Disabled updates ignore the wardrobe; a forced outfit still applies, one category replaced.
    outfit->SetUpdateOutfitEnabled(false);
    // The choice reaches the save but not the model, which stays bare from the step before.
    wardrobe.SwitchSelectedItem("hat_straw", WardrobeCharacterType::Hero);
    EXPECT_TRUE(Shown(outfit).empty());
    // The forced ids are laid over the worn outfit {hat_straw, cape_blue}: cape_green takes the
    // place of the worn cape, the hat comes from the save, and dress_pink is ignored because it is
    // not an item of the hero.
    outfit->ForceUpdateCharacterOutfit({"cape_green", "dress_pink"});
    EXPECT_EQ(Shown(outfit), (Ids{"hat_straw", "cape_green"}));
}

// The model reacts to the inventory's changes by itself, as no outfit update is called here.
// Hiding the hat does not change the selection, so taking the helmet off brings hat_plain back,
// and the cape, which no lock config names, stays visible throughout.
TEST_F(CharacterOutfitTest, AWornHelmetHidesTheCategoryItsLockConfigNames) {
    Make();
    CharacterOutfit* outfit = MakeModel();
    _controller->SwitchSelectedItem("cape_blue", WardrobeCharacterType::Hero);
    auto& inventory = SaveOf<storage::SaveInventoryMembers>();
    auto helmet = std::make_shared<storage::EquipmentItem>("ranger_hood", settings::ItemRarity::Common, 1);
    // The same object is collected and then equipped, so the item is in the inventory before it
    // goes into its slot.
    inventory.CollectItem(helmet, "test", true);
    inventory.EquipItem(helmet);
    EXPECT_EQ(Shown(outfit), (Ids{"cape_blue"}));
    inventory.UnEquipItem(settings::EquipmentItemType::Helmet);
    EXPECT_EQ(Shown(outfit), (Ids{"hat_plain", "cape_blue"}));
}

}  // namespace
}  // namespace wf::equipment

namespace wf::equipment {
namespace {

// The building's tutorial in a level built in code: a purple arrow template and a play session whose
// scheduler takes the camera flight.
class WardrobeTutorialTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        auto* factory = GameObject::Create("HintArrows")->AddComponent<missions::HintArrowFactory>();
        GameObject* arrowObject = GameObject::Create("PurpleArrow");
        arrowObject->SetActive(false);
        auto* arrow = arrowObject->AddComponent<missions::HintArrow>();
        arrow->SetType(missions::HintArrowType::Purple);
        factory->SetTemplates({Ref<missions::HintArrow>(arrow)});
        GameObject* sessionObject = GameObject::Create("LevelCanvas");
        // The session stays inactive until Setup has given it the scheduler. The other
        // collaborators are null because these tests use nothing of the session but its action
        // queue.
        sessionObject->SetActive(false);
        scheduler = sessionObject->AddComponent<session::GameSessionActionScheduler>();
        gameSession = sessionObject->AddComponent<session::GameSession>();
        gameSession->Setup(nullptr, nullptr, nullptr, {}, nullptr, scheduler, nullptr);
        sessionObject->SetActive(true);
    }
    // Call it after Make, since it hands over the controller as it is at that moment. The pointer
    // is set while the building is inactive, so the trigger already has it when activation starts
    // its work.
    WardrobeTutorialTrigger* MakeTrigger() {
        GameObject* building = GameObject::Create("WardrobeBuilding");
        building->GetTransform().SetPosition({5, 0, 5});
        building->SetActive(false);
        auto* trigger = building->AddComponent<WardrobeTutorialTrigger>();
        trigger->SetWardrobeController(_controller.get());
        building->SetActive(true);
        return trigger;
    }
    // Counts flights that wait in either list and one that is already running, so the result does
    // not drop when the scheduler takes an action out of its list. With no current action the cast
    // gives null and adds nothing.
    std::size_t QueuedFlights() const {
        std::size_t count = 0;
        for (const auto& list :
             {scheduler->BeforeGameplayStartsActions(), scheduler->AfterGameplayStartsActions()})
            for (const auto& action : list)
                if (dynamic_cast<WardrobeShowBuildingAction*>(action.get())) ++count;
        if (dynamic_cast<const WardrobeShowBuildingAction*>(scheduler->CurrentAction())) ++count;
        return count;
    }

    session::GameSessionActionScheduler* scheduler = nullptr;
    session::GameSession* gameSession = nullptr;
};

// The trigger exists before the mission is completed, so it has to react to the event and not just
// to the state it finds at its start. The first frames show that it does nothing on its own.
TEST_F(WardrobeTutorialTest, TheUnlockMissionShowsTheArrowAndQueuesOneCameraFlight) {
    Make();
    WardrobeTutorialTrigger* trigger = MakeTrigger();
    Frames(3);
    EXPECT_EQ(trigger->ShownHintArrow(), nullptr) << "no arrow before the unlock mission";
    EXPECT_EQ(QueuedFlights(), 0u);

    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("unlock_wardrobe");
    EXPECT_EQ(trigger->ShownHintArrow(), nullptr) << "the arrow waits 0.01 s";
    Frames(2);
    ASSERT_NE(trigger->ShownHintArrow(), nullptr);
    EXPECT_EQ(trigger->ShownHintArrow()->Type(), missions::HintArrowType::Purple);
    EXPECT_EQ(QueuedFlights(), 1u);

    // The flight (here without a camera to move) ends the show-building tutorial for good.
    bool done = false;
    // Starts the tutorial directly with its own callback, so the end can be observed. Finishing
    // clears the show-building flag alone; the flag for opening the building stays set until a
    // home level is loaded.
    trigger->StartTutorial([&] { done = true; });
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Data().IsShowBuildingTutorialEnabled);
    EXPECT_TRUE(Data().IsOpenBuildingTutorialEnabled);
}

// The home level is loaded before the building exists, so the trigger gets no event and has to
// decide from the saved flags. The mission is completed, which means that those cleared flags are
// what keeps the arrow and the flight away.
TEST_F(WardrobeTutorialTest, AfterAHomeLevelNeitherTheArrowNorTheFlightComesBack) {
    Make();
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("unlock_wardrobe");
    _controller->OnLevelLoaded(true);
    WardrobeTutorialTrigger* trigger = MakeTrigger();
    Frames(3);
    EXPECT_FALSE(trigger->IsTutorialEnabled());
    EXPECT_EQ(trigger->ShownHintArrow(), nullptr);
    EXPECT_EQ(QueuedFlights(), 0u);
}

}  // namespace
}  // namespace wf::equipment
