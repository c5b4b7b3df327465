// The equipment on the hero and in the world: the worn-equipment view over the save, the weapon slot's
// views, equipment pick-ups, item cards and the rarity palette, on the sample world's settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "equipment/CharacterInventory.h"
#include "equipment/CharacterWeapon.h"
#include "equipment/CharacterWeaponView.h"
#include "equipment/EquipmentItemCard.h"
#include "equipment/EquipmentResource.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "ui/badges/AdaptiveColorBadge.h"
#include "ui/palette/Palette.h"

namespace wf::equipment {
namespace {

using settings::EquipmentItemType;
using settings::ItemRarity;
using ItemPtr = std::shared_ptr<storage::EquipmentItem>;

// Base of the fixtures below. It reaches the inventory part of the save and builds a small hero's
// model by hand, so a test can change what is worn in the save and then read from the model's
// children which items are switched on.
class EquipmentTest : public testing::SampleSettingsSaveTest {
protected:
    storage::SaveInventoryMembers& Inventory() { return SaveOf<storage::SaveInventoryMembers>(); }

    // The object is named after the id, which lets Shown report ids by reading the names of the
    // children.
    static CharacterInventoryItem* Item(const std::string& id, Transform* parent) {
        auto* item = GameObject::Create(id, parent)->AddComponent<CharacterInventoryItem>();
        item->SetId(id);
        return item;
    }
    // A hero's model: a helmet set (two helmets and a bare head shown when none is worn) and one set per
    // intro item's type, on an inactive object; the hero stands beside it.
    CharacterInventory* MakeHeroModel() {
        GameObject* model = GameObject::Create("Model");
        // The model is put together inactive and handed back inactive: each test switches it on
        // once the save is in the state it wants to start from.
        model->SetActive(false);
        Transform* root = &model->GetTransform();
        std::vector<CharacterInventory::InventoryItemSet> sets;
        CharacterInventory::InventoryItemSet helmets;
        helmets._itemType = EquipmentItemType::Helmet;
        for (const char* id : {"ranger_hood", "iron_cap", "golden_helmet"})
            helmets._inventoryItems.emplace_back(Item(id, root));
        bareHead = Item("bare_head", root);
        // The bare head is a default and not one of the set's items, since it stands for wearing
        // no helmet at all.
        helmets._defaultItem2.Reset(bareHead);
        sets.push_back(helmets);
        for (const auto& [type, id] : CharacterInventory::IntroItems()) {
            // The helmet set above already contains golden_helmet, the intro helmet, so a second
            // set for that type is left out.
            if (type == EquipmentItemType::Helmet) continue;
            CharacterInventory::InventoryItemSet set;
            set._itemType = type;
            set._inventoryItems.emplace_back(Item(id, root));
            sets.push_back(set);
        }
        // The hero is a root object of its own, so it does not turn up among the model's children
        // that Shown lists.
        GameObject* heroObject = GameObject::Create("Hero");
        heroObject->SetActive(false);
        auto* inventory = model->AddComponent<CharacterInventory>();
        inventory->Setup(std::move(sets), heroObject->AddComponent<session::PlayerCharacter>());
        return inventory;
    }
    // The ids whose items show on the model.
    static std::vector<std::string> Shown(CharacterInventory* model) {
        std::vector<std::string> shown;
        // Reads each direct child's own switch, so the answer does not depend on whether the model
        // itself is active. The names come in the order the children were created, and the
        // expected lists in the tests rely on that order.
        for (const auto& child : model->gameObject()->Children())
            if (child->ActiveSelf()) shown.push_back(child->Name());
        return shown;
    }
    // Makes a level 1 item and returns the very pointer given to the save, so a test can compare
    // it with what GetEquippedItem returns.
    ItemPtr Collect(const std::string& id, ItemRarity rarity = ItemRarity::Common) {
        auto item = std::make_shared<storage::EquipmentItem>(id, rarity, 1);
        Inventory().CollectItem(item, "test", true);
        return item;
    }

    CharacterInventoryItem* bareHead = nullptr;
};

// In an intro scene the hero wears the six intro items whatever the save holds.
TEST_F(EquipmentTest, InAnIntroSceneTheHeroWearsTheIntroItems) {
    // The cap is collected before any model exists, so wearing it takes an explicit equip. It is
    // then worn in the save and yet absent from the expected list, where golden_helmet stands in
    // its place.
    Inventory().EquipItem(Collect("iron_cap"));
    GameObject* level = GameObject::Create("Level");
    // The level is inactive while the flag is set, so the location already counts as an intro
    // scene when it is enabled, and that comes before the model is switched on.
    level->SetActive(false);
    level->AddComponent<session::Location>()->SetIntroScene(true);
    level->SetActive(true);
    CharacterInventory* model = MakeHeroModel();
    model->gameObject()->SetActive(true);
    // The helmet comes first because its set is created first; the other five follow in the order
    // of IntroItems.
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"golden_helmet", "golden_armor", "steel_shield_03",
                                                      "wooden_bow", "mantle_blue", "health_bottle"}));
}

// With auto-equip on, the first helmet collected is worn and shown at once, with its boost; a second one
// is not; weapons and artifacts are never worn by collecting them.
TEST_F(EquipmentTest, TheFirstHelmetCollectedIsWornAndShownAndASecondIsNot) {
    // A precondition of the test: if the sample settings had auto-equip off, nothing would be worn
    // by collecting and the checks below would say nothing about the rule.
    ASSERT_TRUE(settings::GameSettings::Instance()->AutoEquipInventory());
    CharacterInventory* model = MakeHeroModel();
    model->gameObject()->SetActive(true);
    // The items are created switched on, so a single name here also shows that enabling the model
    // hid the three helmets.
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"bare_head"})) << "nothing worn: the bare head";

    const ItemPtr hood = Collect("ranger_hood", ItemRarity::Uncommon);
    EXPECT_EQ(Inventory().GetEquippedItem(EquipmentItemType::Helmet), hood);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"ranger_hood"}));
    // No EquipItem call comes before this, so the bonus can only stem from the hood that
    // collecting has just put on.
    const settings::Boost* health = storage::SaveInventoryMembers::GetBoost(settings::StatType::HealthBonus,
                                                                            Inventory().InventoryBonus());
    ASSERT_NE(health, nullptr) << "the worn boosts count the helmet being collected";
    EXPECT_FLOAT_EQ(health->GetBonusValue(), 12.0f);  // 10 at the Uncommon multiplier 1.2

    // The helmet slot is taken by now, so the cap goes into the inventory and the hood stays on.
    Collect("iron_cap");
    EXPECT_EQ(Inventory().GetEquippedItem(EquipmentItemType::Helmet), hood);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"ranger_hood"}));
    Collect("wooden_sword_new");
    Collect("lumberjack_axe");  // an artifact
    // Both slots were empty when the sword and the axe were collected, so it is their type, and
    // not an occupied slot, that keeps them from being worn.
    EXPECT_FALSE(Inventory().IsItemTypeEquipped(EquipmentItemType::Weapon));
    EXPECT_FALSE(Inventory().IsItemTypeEquipped(EquipmentItemType::Artifact));

    // The first cap collected here finds the hood still worn. The slot is then emptied and another
    // cap collected: with a free slot and auto-equip on, the disabled model is the only thing left
    // to explain why nothing is worn.
    model->gameObject()->SetActive(false);
    Collect("iron_cap");
    Inventory().UnEquipItem(EquipmentItemType::Helmet);
    Collect("iron_cap");
    EXPECT_FALSE(Inventory().IsItemTypeEquipped(EquipmentItemType::Helmet))
        << "a disabled model equips nothing";
}

// A worn key whose item is gone leaves the save's slots when the model is enabled; the model follows
// equips and unequips while enabled.
// While the hero fishes its hands keep the rod: a weapon equipped then does not show on the model.
TEST_F(EquipmentTest, AWeaponEquippedWhileTheHeroFishesStaysOutOfItsHands) {
    // This model has a single set with a single sword, so Shown can give only bronze_sword or an
    // empty list.
    GameObject* modelObject = GameObject::Create("Model");
    modelObject->SetActive(false);
    CharacterInventory::InventoryItemSet weapons;
    weapons._itemType = EquipmentItemType::Weapon;
    weapons._inventoryItems.emplace_back(Item("bronze_sword", &modelObject->GetTransform()));
    GameObject* heroObject = GameObject::Create("Hero");
    heroObject->SetActive(false);
    auto* hero = heroObject->AddComponent<session::PlayerCharacter>();
    auto* fisher = GameObject::Create("Fisher")->AddComponent<economy::PlayerFisher>();
    // The hero is given the fisher once; after that, enabling or disabling the fisher component is
    // how the test starts and ends the fishing.
    hero->SetFishing(fisher, nullptr);
    auto* model = modelObject->AddComponent<CharacterInventory>();
    model->Setup({weapons}, hero);
    modelObject->SetActive(true);

    const ItemPtr sword = Collect("bronze_sword");
    // Fishing has to begin before the equip, since the test is about a weapon equipped while the
    // rod is already in hand.
    fisher->SetEnabled(true);
    Inventory().EquipItem(sword);
    EXPECT_TRUE(Shown(model).empty()) << "fishing: the sword stays away";
    fisher->SetEnabled(false);
    // The sword is taken off and equipped again after the fishing, which gives the model a new
    // change to follow. The test makes no claim that the sword comes back by itself when the
    // fishing ends.
    Inventory().UnEquipItem(EquipmentItemType::Weapon);
    Inventory().EquipItem(sword);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"bronze_sword"}));
}

// The hero's weapon slot sits in the model's weapon set: it shows the weapon worn, whichever of its ids,
// and nothing while no weapon is worn, though its designer id names the first sword.
TEST_F(EquipmentTest, TheModelShowsTheWornWeaponAndNoWeaponWhileNoneIsWorn) {
    GameObject* modelObject = GameObject::Create("Model");
    modelObject->SetActive(false);
    auto* slot =
        GameObject::Create("WeaponSlot", &modelObject->GetTransform())->AddComponent<CharacterWeapon>();
    slot->Setup("wooden_sword_new", nullptr, nullptr, settings::CharacterAction::UseSword);
    // One slot object stands for both swords, unlike the helmets with an object per id. Shown can
    // therefore give only "WeaponSlot", and which weapon it holds has to be read from slot->Id().
    slot->SetIds({"wooden_sword_new", "bronze_sword"});
    CharacterInventory::InventoryItemSet weapons;
    weapons._itemType = EquipmentItemType::Weapon;
    weapons._inventoryItems.emplace_back(slot);
    GameObject* heroObject = GameObject::Create("Hero");
    heroObject->SetActive(false);
    auto* model = modelObject->AddComponent<CharacterInventory>();
    model->Setup({weapons}, heroObject->AddComponent<session::PlayerCharacter>());
    modelObject->SetActive(true);
    // Two frames pass first, so that work the slot does at its start or in its first updates
    // cannot switch it on unnoticed after the check.
    Frames(2);
    EXPECT_TRUE(Shown(model).empty()) << "no weapon worn: the slot stays hidden";

    const ItemPtr sword = Collect("wooden_sword_new");
    // The enabled model could auto-equip here as it does for a helmet; a weapon has to wait for
    // EquipItem.
    EXPECT_TRUE(Shown(model).empty()) << "collected is not worn";
    Inventory().EquipItem(sword);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"WeaponSlot"}));
    EXPECT_EQ(slot->Id(), "wooden_sword_new");
    // Equipping over a worn weapon needs no unequip in between: the slot stays shown and its id
    // changes from wooden_sword_new to bronze_sword.
    Inventory().EquipItem(Collect("bronze_sword", ItemRarity::Uncommon));
    EXPECT_EQ(slot->Id(), "bronze_sword");
    Inventory().UnEquipItem(EquipmentItemType::Weapon);
    EXPECT_TRUE(Shown(model).empty());

    Inventory().EquipItem(sword);
    // No equip follows once the model is back on, so the sword it shows must have been read from
    // the save on enabling.
    modelObject->SetActive(false);
    modelObject->SetActive(true);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"WeaponSlot"})) << "enabled again: the worn sword";
}

// Removing an item leaves its key in the slot, and enabling the model is what clears such a key.
// The second half follows one helmet through auto-equip, unequip and a type hidden on the model.
TEST_F(EquipmentTest, AWornKeyWithoutItsItemIsRemovedWhenTheModelIsEnabled) {
    const ItemPtr cap = Collect("iron_cap");
    Inventory().EquipItem(cap);
    Inventory().RemoveItem(cap, "test");
    // Checked before the model exists: unless the key outlives its item, the later check that the
    // slot is empty would pass without the model having done anything.
    ASSERT_TRUE(Inventory().IsItemTypeEquipped(EquipmentItemType::Helmet));
    CharacterInventory* model = MakeHeroModel();
    model->gameObject()->SetActive(true);
    EXPECT_FALSE(Inventory().IsItemTypeEquipped(EquipmentItemType::Helmet));
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"bare_head"}));

    const ItemPtr hood = Collect("ranger_hood");  // worn by auto-equip
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"ranger_hood"}));
    Inventory().UnEquipItem(EquipmentItemType::Helmet);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"bare_head"}));
    // The type is hidden before the hood is equipped, and the model then goes off and on again.
    // The save says the hood is worn, yet the bare head shows, so hiding outlasts both the equip
    // and the enabling.
    model->HideInventoryItems({EquipmentItemType::Helmet});
    Inventory().EquipItem(hood);
    model->gameObject()->SetActive(false);
    model->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"bare_head"})) << "a hidden type stays hidden";
}

// An item's effect lies outside the item's object: it shows while the item is shown and goes with it.
TEST_F(EquipmentTest, AnItemsEffectShowsExactlyWhileTheItemIsShown) {
    GameObject* model = GameObject::Create("Model");
    CharacterInventoryItem* hood = Item("ranger_hood", &model->GetTransform());
    // The glow is a sibling of the hood and not its child, so it cannot follow through the
    // hierarchy; its own switch has to be changed.
    GameObject* glow = GameObject::Create("Glow", &model->GetTransform());
    // Glow and hood both start switched off, so the first check shows that attaching an effect to
    // a hidden item does not turn the effect on.
    glow->SetActive(false);
    hood->gameObject()->SetActive(false);
    hood->gameObject()->AddComponent<CharacterInventoryItemVfx>()->SetVfx(glow);
    EXPECT_FALSE(glow->ActiveSelf());
    // SwitchActive receives the id that should show. Its own id turns the hood on; "bare_head"
    // below, an id it does not have, turns it off again.
    hood->SwitchActive("ranger_hood");
    EXPECT_TRUE(glow->ActiveSelf());
    hood->SwitchActive("bare_head");
    EXPECT_FALSE(glow->ActiveSelf());
}

// The views of weapon ids, from a factory of one template per id.
class WeaponViewTest : public EquipmentTest {
protected:
    // Runs after the base set-up and adds a view factory, so the slots and weapon pick-ups of the
    // tests below can be given real views for these three ids.
    void SetUp() override {
        EquipmentTest::SetUp();
        auto* factory = GameObject::Create("WeaponViews")->AddComponent<CharacterWeaponViewFactory>();
        std::vector<Ref<CharacterWeaponView>> templates;
        for (const char* id : {"wooden_sword_new", "steel_sword", "bronze_sword"}) {
            GameObject* object = GameObject::Create(std::string(id) + "_view");
            // A template is a pattern to make views from and should not show itself, so it stays
            // inactive.
            object->SetActive(false);
            auto* view = object->AddComponent<CharacterWeaponView>();
            view->SetType(id);
            // The trail is a child of its template, so a view made from it should bring a trail of
            // its own; a later test checks this through the trail's parent.
            view->SetTrail(
                GameObject::Create("Trail", &object->GetTransform())->AddComponent<TrailRenderer>());
            templates.emplace_back(view);
        }
        factory->SetTemplates(std::move(templates));
    }
};

// The slot shows the held id's view, keeps it for the same id, replaces it for another, and returns it
// when it is switched off.
TEST_F(WeaponViewTest, TheWeaponSlotShowsTheViewOfTheHeldId) {
    GameObject* slot = GameObject::Create("WeaponSlot");
    // Set before any view is made, so the check below can tell that the view took the layer over
    // from the slot.
    slot->SetLayer(9);
    auto* weapon = slot->AddComponent<CharacterWeapon>();
    weapon->Setup("wooden_sword_new", nullptr, nullptr, settings::CharacterAction::UseSword);
    weapon->SetIds({"wooden_sword_new", "steel_sword"});
    // Capturing begins before the first switch, so the message that steel_sword causes further
    // down is caught.
    LogCapture log;
    weapon->SwitchActive("wooden_sword_new");
    CharacterWeaponView* first = weapon->View();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type(), "wooden_sword_new");
    EXPECT_EQ(first->GetTransform().Parent(), &weapon->GetTransform());
    EXPECT_EQ(first->gameObject()->Layer(), 9);
    weapon->SwitchActive("wooden_sword_new");
    // The pointer is compared, not the type, because a view thrown away and made anew would have
    // the same type.
    EXPECT_EQ(weapon->View(), first);
    weapon->SwitchActive("steel_sword");
    ASSERT_NE(weapon->View(), nullptr);
    EXPECT_EQ(weapon->View()->Type(), "steel_sword");
    EXPECT_FALSE(first->gameObject()->ActiveSelf()) << "the old view is back in its pool";
    // steel_sword has a view template but no descriptor in the settings. The lack is logged, and
    // the view is shown all the same, as the type check above proves.
    EXPECT_TRUE(log.Contains("Weapon steel_sword has no descriptor"));
    // "bow" is not among the slot's ids, so the slot switches itself off and gives up its view.
    weapon->SwitchActive("bow");
    EXPECT_FALSE(weapon->gameObject()->ActiveSelf());
    EXPECT_EQ(weapon->View(), nullptr);
}

// The held view's trail joins the hand's tool, off until the tool flashes it, and leaves with the view.
TEST_F(WeaponViewTest, TheHeldViewsTrailJoinsTheToolUntilTheViewGoes) {
    auto* tool = GameObject::Create("Sword")->AddComponent<session::CharacterTool>();
    tool->Setup(settings::CharacterAction::UseSword, {}, 0.5f);
    // The slot is created under the tool, and that parent is the only tie between the two that
    // this test sets up: neither Setup call names the other.
    auto* weapon = GameObject::Create("WeaponSlot", &tool->GetTransform())->AddComponent<CharacterWeapon>();
    weapon->Setup("wooden_sword_new", nullptr, nullptr, settings::CharacterAction::UseSword);
    weapon->SetIds({"wooden_sword_new", "steel_sword"});
    // Unwraps the references so that whole lists can be compared. That catches a missing trail,
    // one left behind and one added twice in a single check.
    const auto trails = [&] {
        std::vector<TrailRenderer*> held;
        for (const Ref<TrailRenderer>& trail : tool->TrailRenderers()) held.push_back(trail.Get());
        return held;
    };
    weapon->SwitchActive("wooden_sword_new");
    TrailRenderer* first = weapon->View()->Trail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->GetTransform().Parent(), &weapon->View()->GetTransform())
        << "the view's own trail, not its template's";
    // The trail must be off as soon as it joins, or it would draw before the tool has been swung.
    EXPECT_FALSE(first->Emitting());
    EXPECT_EQ(trails(), (std::vector<TrailRenderer*>{first}));
    weapon->SwitchActive("wooden_sword_new");
    EXPECT_EQ(trails(), (std::vector<TrailRenderer*>{first})) << "the same view joins once";
    weapon->SwitchActive("steel_sword");
    // The list holds exactly one trail, so the wooden sword's must have left when the steel
    // sword's joined.
    EXPECT_EQ(trails(), (std::vector<TrailRenderer*>{weapon->View()->Trail()}));
    weapon->SwitchActive("bow");
    EXPECT_TRUE(trails().empty());
}

// Equipment pick-ups: helmets from their own template, weapons from "empty" with the weapon's view.
class PickupTest : public WeaponViewTest {
protected:
    // Adds the pick-up pool on top of the weapon views. Two templates are enough: ranger_hood
    // covers items with a template of their own, and "empty" serves every weapon.
    void SetUp() override {
        WeaponViewTest::SetUp();
        auto* factory = GameObject::Create("EquipmentPickups")->AddComponent<EquipmentResourceFactory>();
        factory->SetTemplates({Template("ranger_hood"), Template(std::string(EquipmentResource::Empty))});
        collector = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
        // The pick-ups in the tests are laid at z = 2, so each has two units to fly to the
        // collector at z = 4.
        collector->GetTransform().SetPosition({0, 0, 4});
    }
    static Ref<EquipmentResource> Template(const std::string& key) {
        GameObject* object = GameObject::Create(key + "_pickup");
        object->SetActive(false);
        auto* pickup = object->AddComponent<EquipmentResource>();
        pickup->SetType(key);
        // Type and id start out equal. For a weapon, Create later overwrites the id, while the
        // type remains the pool key "empty".
        pickup->SetID(key);
        // The tests pass no behaviour flags of their own, so the template brings the drop-down
        // behaviour with it.
        pickup->SetResourceBehaviour(object->AddComponent<economy::DropDownResourceBehaviour>());
        return Ref<EquipmentResource>(pickup);
    }
    // Takes the pick-up and ends its flight.
    void Take(EquipmentResource* pickup) {
        // Sixty frames let the pick-up come to rest and become ready. Collect then only starts the
        // flight, and thirty more frames let it arrive. The item enters the inventory on arrival,
        // so a test must not look for it before this returns.
        Frames(60);
        ASSERT_TRUE(pickup->IsReadyToCollect());
        pickup->Collect(*collector);
        Frames(30);
    }

    economy::ResourceCollector* collector = nullptr;
};

// A helmet pick-up without an item gives a new item of the helmet's minimum rarity at level 1; one made
// from an item gives exactly that item. Each collection counts one equipment drop.
TEST_F(PickupTest, AHelmetPickupGivesANewItemOfItsMinimumRarityOrItsOwnItem) {
    // The drops are compared with this starting value, so the test does not depend on what the
    // save has counted already.
    const int drops = SaveOf<storage::SaveCoreMembers>().EquipmentFromDrop();
    // The empty braces stand for no extra flags; Create adds DontDestroy by itself.
    EquipmentResource* pickup = EquipmentResource::Create("ranger_hood", {0, 0, 2}, "chest", {});
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->Type(), "ranger_hood");
    EXPECT_EQ(pickup->Placement(), "chest");
    Take(pickup);
    EXPECT_EQ(SaveOf<storage::SaveCoreMembers>().EquipmentFromDrop(), drops + 1);
    // An ASSERT, because front() on an empty container is undefined; the test has to stop here if
    // nothing arrived.
    ASSERT_EQ(Inventory().GetInventory().size(), 1u);
    const ItemPtr made = Inventory().GetInventory().front();
    EXPECT_EQ(made->ID(), "ranger_hood");
    // Uncommon also shows that the descriptor was found, since an id without one would have given
    // a Common item.
    EXPECT_EQ(made->Rarity(), ItemRarity::Uncommon);
    EXPECT_EQ(made->StoredLevel(), 1);
    EXPECT_TRUE(made->IsNew());

    // Epic and level 7 both differ from the Uncommon and level 1 that a newly made ranger_hood
    // gets, so a replaced item could not pass for this one.
    const auto epic = std::make_shared<storage::EquipmentItem>("ranger_hood", ItemRarity::Epic, 7);
    EquipmentResource* carried = EquipmentResource::Create(epic, {0, 0, 2}, "quest", {});
    ASSERT_NE(carried, nullptr);
    Take(carried);
    EXPECT_EQ(SaveOf<storage::SaveCoreMembers>().EquipmentFromDrop(), drops + 2);
    ASSERT_EQ(Inventory().GetInventory().size(), 2u);
    // Compares pointers: the inventory must hold the carried object itself and not an equal copy.
    EXPECT_EQ(Inventory().GetInventory().back(), epic);
    EXPECT_EQ(epic->Rarity(), ItemRarity::Epic);
    EXPECT_EQ(epic->StoredLevel(), 7);
}

// Weapon pick-ups come from "empty" and show their weapon's view; pooled and reused, an "empty" pick-up
// shows only its new weapon's view.
TEST_F(PickupTest, WeaponPickupsComeFromEmptyAndShowTheirWeapon) {
    EquipmentResource* sword = EquipmentResource::Create("wooden_sword_new", {0, 0, 2}, "drop", {});
    ASSERT_NE(sword, nullptr);
    // Type is the key the product returns to its pool under, and ID is the weapon it stands for;
    // for a helmet the two are the same.
    EXPECT_EQ(sword->Type(), "empty");
    EXPECT_EQ(sword->ID(), "wooden_sword_new");
    ASSERT_NE(sword->View(), nullptr);
    EXPECT_EQ(sword->View()->Type(), "wooden_sword_new");
    // Remembered before the taking, because the pick-up drops its reference to the view when it is
    // disabled.
    CharacterWeaponView* firstView = sword->View();
    Take(sword);
    EXPECT_EQ(Inventory().GetInventory().back()->ID(), "wooden_sword_new");
    EXPECT_FALSE(firstView->gameObject()->ActiveSelf()) << "the view went back with the pick-up";

    EquipmentResource* again = EquipmentResource::Create("bronze_sword", {0, 0, 2}, "drop", {});
    ASSERT_NE(again, nullptr);
    // A different weapon gets the same object because both ask for the key "empty"; this is what
    // puts a leftover first view to the test.
    EXPECT_EQ(again, sword) << "the pooled empty pick-up";
    ASSERT_NE(again->View(), nullptr);
    EXPECT_EQ(again->View()->Type(), "bronze_sword");
    int views = 0;
    // Counts the active views that really hang on the pick-up, since View() would name one even if
    // the old one were still beside it. The templates set no mesh root, so Create puts the view
    // directly under the pick-up, among these children.
    for (const auto& child : again->gameObject()->Children())
        if (child->ActiveSelf() && child->GetComponent<CharacterWeaponView>()) ++views;
    EXPECT_EQ(views, 1);
}

// ---- the palette ----

ui::Palette PaletteFrom(const char* json) {
    // Reads the JSON over a default palette, so colours the text does not name keep their built-in
    // values.
    ui::Palette palette;
    ser::FromJsonText(json, palette);
    return palette;
}

// Each scheme in the JSON has one colour, and they differ only in red, so the red of the base role
// alone tells which scheme a rarity was given.
TEST_F(EquipmentTest, ThePlusRaritiesShareTheirBaseSchemeAndStrangeRaritiesTheCommonOne) {
    const ui::Palette palette = PaletteFrom(R"({
        "_commonRarityScheme": {"_colors": [{"r": 0.1, "g": 0, "b": 0, "a": 1}]},
        "_uncommonRarityScheme": {"_colors": [{"r": 0.2, "g": 0, "b": 0, "a": 1}]},
        "_rareRarityScheme": {"_colors": [{"r": 0.3, "g": 0, "b": 0, "a": 1}]},
        "_epicRarityScheme": {"_colors": [{"r": 0.4, "g": 0, "b": 0, "a": 1}]},
        "_legendaryRarityScheme": {"_colors": [{"r": 0.5, "g": 0, "b": 0, "a": 1}]},
        "_mythicRarityScheme": {"_colors": [{"r": 0.6, "g": 0, "b": 0, "a": 1}]}})");
    // Values 3 and 4 both lead to the Epic scheme's 0.4, and 5 and 6 to the Legendary scheme's
    // 0.5. 8 and -1 lie outside the rarities on either side and fall back to Common's 0.1.
    const struct {
        int rarity;
        float red;
    } cases[] = {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {3, 0.4f}, {4, 0.4f},
                 {5, 0.5f}, {6, 0.5f}, {7, 0.6f}, {8, 0.1f}, {-1, 0.1f}};
    for (const auto& c : cases) {
        // Adds the rarity to a failure message, since all ten cases run through the same two
        // checks.
        SCOPED_TRACE(c.rarity);
        const lark::ColorScheme& scheme = palette.GetRarityColors(static_cast<ItemRarity>(c.rarity));
        EXPECT_FLOAT_EQ(ui::RarityPalette::Base(scheme).r, c.red);
        EXPECT_EQ(ui::RarityPalette::Dark(scheme), (Color{1, 1, 1, 1})) << "a missing role is white";
    }
    // The JSON names neither of these colours, so the checks read the palette's built-in values.
    EXPECT_EQ(palette.CounterRed, (Color{1, 0.431f, 0.431f, 1}));
    EXPECT_EQ(palette.UpgradeGreen, (Color{0.161f, 0.941f, 0.345f, 1}));
    EXPECT_EQ(palette.SlotBadgeScheme().Item(0), (Color{1, 1, 1, 1})) << "a scheme the asset lacks";

    // From here the test looks at the palette of the sample world and no longer at the one read
    // from the JSON.
    const ui::Palette* sample = ui::Palette::Instance();
    ASSERT_NE(sample, nullptr) << "the sample world's palette";
    EXPECT_EQ(sample->TextBeige, (Color{0.969f, 0.906f, 0.847f, 1}));
    EXPECT_EQ(sample->GetRarityColors(ItemRarity::Rare).Length(), 4);
}

// ---- the cards ----

class CardTest : public EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        GameObject* object = GameObject::Create("Card");
        // The card stays inactive until its parts and border are wired, so it has everything in
        // place when it is enabled at the end.
        object->SetActive(false);
        Transform* root = &object->GetTransform();
        auto graphic = [root](const char* name) {
            return GameObject::Create(name, root)->AddComponent<Image>();
        };
        parts.icon = graphic("Icon");
        parts.iconPlaceholder = graphic("Placeholder");
        parts.rootOutline = graphic("RootOutline");
        parts.itemOutline = graphic("ItemOutline");
        parts.itemBack = graphic("ItemBack");
        parts.backShade = graphic("BackShade");
        parts.legacyBadge = graphic("LegacyBadge");
        parts.legacyText = GameObject::Create("LegacyText", root);
        parts.button = GameObject::Create("Button", root)->AddComponent<Button>();
        GameObject* borderObject = GameObject::Create("Border", root);
        border = borderObject->AddComponent<EquipmentRarityBorder>();
        borderImage = GameObject::Create("BorderImage", &borderObject->GetTransform())->AddComponent<Image>();
        // Two sprites are fewer than there are rarities, which lets a test ask for one beyond the
        // end of the list.
        border->Setup({Ref<Image>(borderImage)},
                      {Sprite::Named("border_common"), Sprite::Named("border_rare")});
        parts.rarityBorder = border;
        card = object->AddComponent<EquipmentItemCard>();
        card->SetupParts(parts, true);
        object->SetActive(true);
    }

    // The same pointers the card was given, kept so that tests can read colours and switches
    // directly from the graphics.
    EquipmentItemCardBase::Parts parts;
    EquipmentRarityBorder* border = nullptr;
    Image* borderImage = nullptr;
    EquipmentItemCard* card = nullptr;
};

// An Epic item at level 12 under a cap of 30 reads "12/30" in the level format; its colours are the
// Epic scheme's; a rarity beyond the border's sprites takes the last one.
TEST_F(CardTest, ACardShowsTheLevelAgainstTheCapInTheRaritysColours) {
    // Sets the Epic cap through the remote configuration, so the expected 30 comes from this test
    // and not from the sample settings.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_inventorySettings": {"_rarityLevelCaps": [{"_type": "Epic", "_value": 30}]}})");
    card->Initialize(std::make_shared<storage::EquipmentItem>("ranger_hood", ItemRarity::Epic, 12));
    EXPECT_EQ(card->LevelCap(), 30);
    EXPECT_EQ(card->LevelText("Lv. {0}"), "Lv. 12/30");
    // The expected colours are taken from the palette in use, so a change to the sample palette
    // does not break the test.
    const lark::ColorScheme& epic = ui::Palette::Instance()->GetRarityColors(ItemRarity::Epic);
    EXPECT_EQ(parts.itemBack->GetColor(), epic.Item(0));
    EXPECT_EQ(parts.itemOutline->GetColor(), epic.Item(2));
    EXPECT_EQ(parts.backShade->GetColor(), epic.Item(3));
    EXPECT_TRUE(parts.button->Interactable());
    EXPECT_EQ(parts.icon->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(parts.iconPlaceholder->gameObject()->ActiveSelf());
    EXPECT_TRUE(border->gameObject()->ActiveSelf());
    // The border has sprites at indices 0 and 1 only. Epic's place lies past them, so index 1,
    // border_rare, is used.
    EXPECT_EQ(borderImage->GetSprite(), Sprite::Named("border_rare"));
    EXPECT_FALSE(parts.legacyBadge->gameObject()->ActiveSelf());

    // The same card is filled a second time, so what the Epic item left behind has to change: the
    // legacy badge comes on and the border goes back to its first sprite.
    card->Initialize(std::make_shared<storage::EquipmentItem>("golden_helmet", ItemRarity::Common, 3));
    EXPECT_TRUE(parts.legacyBadge->gameObject()->ActiveSelf()) << "a legacy item";
    EXPECT_EQ(parts.legacyBadge->GetColor(), parts.itemBack->GetColor());
    EXPECT_TRUE(parts.legacyText->ActiveSelf());
    EXPECT_EQ(borderImage->GetSprite(), Sprite::Named("border_common"));
}

// A worn item shows the worn badge, painted in the item back's colour with text that stays readable on it.
TEST_F(CardTest, AWornItemsBadgeTakesTheItemBacksColourAndReadableText) {
    GameObject* badgeObject = GameObject::Create("Worn", &card->GetTransform());
    auto* badgeBack = badgeObject->AddComponent<Image>();
    auto* badgeText = GameObject::Create("Text", &badgeObject->GetTransform())->AddComponent<Text>();
    // The badge paints itself through this component; the card below is told only of the badge's
    // object.
    badgeObject->AddComponent<ui::AdaptiveColorBadge>()->SetViews(badgeBack, badgeText);
    card->SetupBadges(nullptr, badgeObject, nullptr, nullptr);
    card->SetShowEquippedBadge(true);

    std::shared_ptr<storage::EquipmentItem> hood = Collect("ranger_hood");
    // No hero's model exists in this test to auto-equip the hood, so collecting leaves it unworn
    // and the badge starts hidden.
    card->Initialize(hood);
    EXPECT_FALSE(badgeObject->ActiveSelf()) << "not worn";
    Inventory().EquipItem(hood);
    // Refreshed by hand, so the check does not depend on the card noticing the equip by itself.
    card->RefreshView();
    EXPECT_TRUE(badgeObject->ActiveSelf());
    EXPECT_EQ(badgeBack->GetColor(), parts.itemBack->GetColor());
    const Color back = parts.itemBack->GetColor();
    // Works out which text colour to expect from the back's weighted brightness. Pure green weighs
    // 0.7 and pure blue only 0.1, while an even grey of 0.5 weighs 0.2 * 0.5 + 0.7 * 0.5 + 0.1 *
    // 0.5 = 0.5. The test thus holds whether the sample palette's back is light or dark.
    const bool light =
        0.2f * back.r + 0.7f * back.g + 0.1f * back.b > ui::AdaptiveColorBadge::kLightBackground;
    EXPECT_EQ(badgeText->GetColor(),
              light ? ui::Palette::Instance()->SlotActivatableScheme().Item(1) : Color::white);
}

// An empty card has a disabled button, a transparent icon, the empty-slot colours and no border.
TEST_F(CardTest, AnEmptyCardHasNoButtonNoIconNoBorderAndTheEmptySlotColours) {
    // The card is filled with a Rare item first, so the empty look has to come from clearing it
    // and cannot simply be how a new card starts.
    card->Initialize(std::make_shared<storage::EquipmentItem>("ranger_hood", ItemRarity::Rare, 2));
    card->Initialize(nullptr);
    EXPECT_FALSE(parts.button->Interactable());
    EXPECT_EQ(parts.icon->GetColor().a, 0.0f);
    const lark::ColorScheme& empty = ui::Palette::Instance()->SlotBadgeScheme();
    EXPECT_EQ(parts.itemBack->GetColor(), empty.Item(0));
    // Back and shade share colour 0 of the empty scheme, whereas on a filled card the shade takes
    // colour 3 of the rarity's scheme.
    EXPECT_EQ(parts.backShade->GetColor(), empty.Item(0));
    EXPECT_EQ(parts.itemOutline->GetColor(), empty.Item(1));
    EXPECT_EQ(parts.rootOutline->GetColor(), ui::Palette::Instance()->SlotActivatableScheme().Item(0));
    EXPECT_FALSE(border->gameObject()->ActiveSelf());
    EXPECT_TRUE(parts.iconPlaceholder->gameObject()->ActiveSelf());
    // Level and key can be asked for without an item; 0 and the empty Guid then mean that there is
    // none.
    EXPECT_EQ(card->ItemLevel(), 0);
    EXPECT_EQ(card->ItemKey(), Guid::Empty());
}

}  // namespace
}  // namespace wf::equipment
