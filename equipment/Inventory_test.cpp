// What the inventory decides outside its screens: which items a tab's filters allow, the order of the
// equipment cards, and the backpacks' collection bookkeeping over the sample world's settings.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "equipment/BackpacksManager.h"
#include "equipment/EquipmentItemCard.h"
#include "equipment/InventoryFilters.h"
#include "equipment/InventorySorters.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "scene/deferred/DeferredComponent.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::equipment {
namespace {

using settings::EquipmentItemType;
using settings::ItemRarity;
using storage::EquipmentItem;

// Each row pairs a filter with one item and the verdict it must give. The last two filters are
// left unconfigured to pin down their defaults.
TEST(InventoryFilters, EachKindAllowsWhatItShould) {
    BaseItemsInventoryFilter base;
    RarityInventoryFilter rarity;
    rarity.SetExcludedRarities({ItemRarity::Legendary, ItemRarity::Mythic});
    RarityInventoryFilter noRarities;
    GuidInventoryFilter noSequence;

    struct Case {
        const InventoryFilter* filter;
        EquipmentItem item;
        bool allowed;
        const char* what;
    };
    // Rarities are matched by exact value, not by a threshold: with Legendary and Mythic excluded,
    // LegendaryPlus still passes.
    const Case cases[] = {
        {&base, EquipmentItem("sword", ItemRarity::Common, 1), false, "Common level 1 is basic"},
        {&base, EquipmentItem("sword", ItemRarity::Uncommon, 1), true, "Uncommon level 1 is not"},
        {&rarity, EquipmentItem("sword", ItemRarity::Legendary, 1), false, "Legendary is excluded"},
        {&rarity, EquipmentItem("sword", ItemRarity::LegendaryPlus, 1), true, "LegendaryPlus is not"},
        {&rarity, EquipmentItem("sword", ItemRarity::Mythic, 1), false, "Mythic is excluded"},
        {&noRarities, EquipmentItem("sword", ItemRarity::Mythic, 1), true, "an empty list allows all"},
        {&noSequence, EquipmentItem("sword", ItemRarity::Epic, 4), true, "no sequence allows all"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.filter->IsItemAllowed(c.item), c.allowed) << c.what;
}

using SampleSettingsTest = testing::SampleSettingsSaveTest;

// The level cap of Common decides whether a Common item can reach level 2 at all; the filter reads the
// clamped level.
TEST_F(SampleSettingsTest, BasicItemsAreCommonAtLevelOne) {
    ASSERT_GT(EquipmentItem("sword", ItemRarity::Common, 2).Level(), 1) << "the sample caps Common above 1";
    BaseItemsInventoryFilter base;
    EXPECT_FALSE(base.IsItemAllowed(EquipmentItem("sword", ItemRarity::Common, 1)));
    EXPECT_TRUE(base.IsItemAllowed(EquipmentItem("sword", ItemRarity::Common, 2)));
}

// Covers both ways of giving the filter its keys, a callback and a fixed vector, and then how a
// tab's filters combine.
TEST(InventoryFilters, GuidFilterReadsALiveSequenceAtEveryTest) {
    EquipmentItem kept("sword", ItemRarity::Rare, 1);
    EquipmentItem excluded("shield", ItemRarity::Rare, 1);
    std::vector<Guid> keys{excluded.Key()};
    GuidInventoryFilter filter;
    // The callback captures the vector by reference, so clearing it below changes the verdict
    // without setting the filter again.
    filter.SetExcludedItems([&keys] { return keys; });
    EXPECT_TRUE(filter.IsItemAllowed(kept));
    EXPECT_FALSE(filter.IsItemAllowed(excluded));
    keys.clear();
    EXPECT_TRUE(filter.IsItemAllowed(excluded)) << "the sequence is read again";

    GameObject* tab = GameObject::Create("tab");
    tab->AddComponent<BaseItemsInventoryFilter>();
    auto* guid = tab->AddComponent<GuidInventoryFilter>();
    // This overload moves the keys into the callback itself, so the list stays fixed from here on.
    guid->SetExcludedItems(std::vector<Guid>{kept.Key()});
    // Asking for the base type finds both filters on the object, whatever their concrete class.
    std::vector<InventoryFilter*> filters = tab->GetComponents<InventoryFilter>();
    EXPECT_TRUE(AllFiltersAllow({}, kept)) << "no filters allow everything";
    // The kept item is Rare, so the basic-items filter lets it through; the refusal comes from the
    // key filter alone. One refusal is enough.
    EXPECT_FALSE(AllFiltersAllow(filters, kept));
    EXPECT_TRUE(AllFiltersAllow(filters, excluded));
    Object::DestroyImmediate(tab);
}

// Builds cards on real scene objects and remembers those objects, so that a test can create cards
// freely and leave the cleanup to TearDown.
class InventorySortersTest : public SampleSettingsTest {
protected:
    // Makes a card with an item of the given rarity and level. Of the badge objects only the mask
    // is supplied; the masked flag is what the sorters' hidden rule reacts to in these tests.
    EquipmentItemCard* Card(const char* id, ItemRarity rarity, int level, bool masked = false) {
        GameObject* object = GameObject::Create(id);
        auto* card = object->AddComponent<EquipmentItemCard>();
        // The mask is parented to the card's object, so only the card's object is recorded for
        // cleanup.
        GameObject* mask = GameObject::Create("mask", &object->GetTransform());
        card->SetupBadges(nullptr, nullptr, nullptr, mask);
        card->Initialize(id ? std::make_shared<EquipmentItem>(id, rarity, level) : nullptr);
        card->SetLockMask(masked);
        _objects.push_back(object);
        return card;
    }
    // Goes through Card so that the object is recorded for cleanup, then takes the item away again
    // by initializing with null.
    EquipmentItemCard* Empty() {
        auto* card = Card("empty", ItemRarity::Common, 1);
        card->Initialize(nullptr);
        return card;
    }
    // The cards go first, while the sample settings and save of the base fixture are still in
    // place.
    void TearDown() override {
        for (GameObject* object : _objects) Object::DestroyImmediate(object);
        SampleSettingsTest::TearDown();
    }
    // Turns an order of cards into comparable text. Empty cards all become "-", so the
    // expectations do not depend on which of two equal empty cards the sort puts first.
    static std::vector<std::string> Ids(const std::vector<EquipmentItemCard*>& cards) {
        std::vector<std::string> ids;
        for (const EquipmentItemCard* card : cards) ids.push_back(card->IsEmpty() ? "-" : card->ItemID());
        return ids;
    }
    // The designer's types of the test ids (an unknown id reads as Helmet, as the settings answer).
    static EquipmentItemType TypeOf(std::string_view id) {
        // The transparent comparator std::less<> lets find take the string_view directly, without
        // building a string for each lookup.
        static const std::map<std::string, EquipmentItemType, std::less<>> types{
            {"wooden_sword", EquipmentItemType::Weapon},
            {"steel_sword", EquipmentItemType::Weapon},
            {"iron_helmet_01", EquipmentItemType::Helmet},
            {"oak_shield", EquipmentItemType::Shield}};
        auto it = types.find(id);
        return it == types.end() ? EquipmentItemType::Helmet : it->second;
    }
    std::vector<GameObject*> _objects;
};

// Checks the sorters by their index, since callers pick one by its position: 0 is by name, 2 by
// rarity, 3 by level.
TEST_F(InventorySortersTest, SorterKeysAndDirections) {
    const auto sorters = MakeInventorySorters(TypeOf);
    ASSERT_EQ(sorters.size(), 4u);
    EXPECT_EQ(sorters[0]->GetTitleKey(), "sort_by_name_key");
    EXPECT_EQ(sorters[3]->GetTitleKey(), "sort_by_level_key");

    // The empty cards sit at the start and in the middle, so a sort that left them in place would
    // fail. The two Epic items at level 1 tie on rarity and level, which makes the Type key decide
    // between them.
    std::vector<EquipmentItemCard*> base{
        Empty(), Card("wooden_sword", ItemRarity::Common, 1), Card("iron_helmet_01", ItemRarity::Rare, 3),
        Empty(), Card("steel_sword", ItemRarity::Epic, 1),    Card("oak_shield", ItemRarity::Epic, 1)};
    struct Case {
        int sorter;
        bool descending;
        std::vector<std::string> order;
    };
    // By name, type still comes first: both swords (0) precede the shield (1) and the helmet (3),
    // and the names then put steel before wooden. The ascending row reverses the items but not the
    // empty cards. By level, the helmet leads with 3; the rest are at level 1, so rarity puts the
    // two Epic cards ahead of the Common sword, and type puts the sword before the shield.
    const Case cases[] = {
        {0, true, {"steel_sword", "wooden_sword", "oak_shield", "iron_helmet_01", "-", "-"}},
        {0, false, {"iron_helmet_01", "oak_shield", "wooden_sword", "steel_sword", "-", "-"}},
        {2, true, {"steel_sword", "oak_shield", "iron_helmet_01", "wooden_sword", "-", "-"}},
        {3, true, {"iron_helmet_01", "steel_sword", "oak_shield", "wooden_sword", "-", "-"}},
    };
    for (const Case& c : cases) {
        // SortItems reorders the vector it is given, so each case starts from a fresh copy of the
        // same arrangement.
        std::vector<EquipmentItemCard*> cards = base;
        sorters[c.sorter]->SortItems(cards, c.descending, SortingState::SkipRule, SortingState::Last,
                                     SortingState::SkipRule);
        EXPECT_EQ(Ids(cards), c.order)
            << "sorter " << c.sorter << (c.descending ? " descending" : " ascending");
    }
}

// The same three cards are sorted twice with only the hidden rule changed, from Last to First.
TEST_F(InventorySortersTest, MaskedCardsFollowAndEquippedRuleLeads) {
    const auto sorters = MakeInventorySorters(TypeOf);
    std::vector<EquipmentItemCard*> cards{Card("steel_sword", ItemRarity::Epic, 1, true), Empty(),
                                          Card("iron_helmet_01", ItemRarity::Rare, 3)};
    sorters[0]->SortItems(cards, true, SortingState::SkipRule, SortingState::Last, SortingState::SkipRule);
    // By type the sword (0) would precede the helmet (3), but it is masked, and the rule is
    // applied before the keys. The empty card still comes after the masked one, because emptiness
    // is compared first of all.
    EXPECT_EQ(Ids(cards), (std::vector<std::string>{"iron_helmet_01", "steel_sword", "-"}));
    sorters[0]->SortItems(cards, true, SortingState::SkipRule, SortingState::First, SortingState::SkipRule);
    EXPECT_EQ(Ids(cards), (std::vector<std::string>{"steel_sword", "iron_helmet_01", "-"}));
}

// Supplies a manager that has finished its deferred start, and records each notification it raises
// after that.
class BackpacksManagerTest : public testing::SampleSettingsSaveTest {
protected:
    // Deferred events are reached through static calls and are not owned by a test, so they are
    // reset on both sides of each test.
    void SetUp() override {
        SampleSettingsSaveTest::SetUp();
        scene::DeferredComponent::ResetForTests();
    }
    void TearDown() override {
        scene::DeferredComponent::ResetForTests();
        SampleSettingsSaveTest::TearDown();
    }
    // The optional section replaces the backpack settings for one test; with null, the tests see
    // the sample's own.
    BackpacksManager* MakeManager(const settings::BackpackSettings* section = nullptr) {
        auto* manager = GameObject::Create("backpacks")->AddComponent<BackpacksManager>();
        manager->SetBackpackSettings(section);
        // The section has to be set before the deferred events run. Subscribing comes after them,
        // so anything raised during the start is not recorded.
        scene::DeferredComponent::InvokeDeferredEvents();
        manager->BackpacksNotificationStateChanged.Subscribe([this](bool state) { raised.push_back(state); });
        return manager;
    }
    storage::SaveBackpackMembers& Backpacks() { return SaveOf<storage::SaveBackpackMembers>(); }

    // Notifications in the order raised, with their state; comparing the whole vector checks their
    // number as well as their values.
    std::vector<bool> raised;
};

// The sample's explorer and fisher backpacks are both locked behind the second mission of the first island.
TEST_F(BackpacksManagerTest, AMissionThatLocksTwoBackpacksMarksBothAndRaisesOnce) {
    BackpacksManager* manager = MakeManager();
    EXPECT_EQ(BackpacksManager::Instance(), manager);
    EXPECT_FALSE(manager->HaveBackpacksInterest());
    // Completing the mission in the save is enough: the manager hears of it without being called
    // by the test.
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("Level_1_mission_2");
    EXPECT_TRUE(Backpacks().IsBackpackNewInCollection("backpack_explorer"));
    EXPECT_TRUE(Backpacks().IsBackpackNewInCollection("backpack_fisher"));
    // Two backpacks were marked, yet the vector holds a single true: the raise is per mission, not
    // per backpack.
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(manager->HaveBackpacksInterest());

    // Cleared so that the next expectation covers the second mission alone.
    raised.clear();
    manager->OnMissionCompleted("Level_1_fence");
    EXPECT_TRUE(raised.empty()) << "a mission that locks nothing raises nothing";
}

// The level's hero button hears the manager while it is enabled: a mission that locks backpacks lights its
// badge; a disabled manager lets go of it.
TEST_F(BackpacksManagerTest, TheHeroButtonsBadgeFollowsTheManagerWhileItIsEnabled) {
    // The button exists before the manager does, so the link between them must not depend on the
    // button being created second.
    auto* heroButton = GameObject::Create("HeroButton")->AddComponent<ui::HeroButton>();
    BackpacksManager* manager = MakeManager();
    EXPECT_FALSE(heroButton->ShowBadge());
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("Level_1_mission_2");
    EXPECT_TRUE(heroButton->ShowBadge());
    manager->SetEnabled(false);
    // The pending deferred events are run before the button is tested again, so that disabling has
    // had its effect.
    scene::DeferredComponent::InvokeDeferredEvents();
    // The mission above left the badge lit. It has to be off again here, or the last expectation
    // could not tell an ignored event from a followed one.
    heroButton->UpdateState(0, false);
    manager->BackpacksNotificationStateChanged.Invoke(true);
    EXPECT_FALSE(heroButton->ShowBadge()) << "no longer followed";
}

// Owning one of the two backpacks behind the mission affects the marking of that backpack only;
// listeners are still notified.
TEST_F(BackpacksManagerTest, AnOwnedBackpackIsLeftAloneButTheEventStillRaises) {
    BackpacksManager* manager = MakeManager();
    // An assertion rather than an expectation, because the rest means nothing unless the backpack
    // is really owned before the mission completes.
    ASSERT_TRUE(Backpacks().TryCollectBackpack("backpack_explorer", false));
    manager->OnMissionCompleted("Level_1_mission_2");
    EXPECT_FALSE(Backpacks().IsBackpackNewInCollection("backpack_explorer"));
    EXPECT_EQ(raised, std::vector<bool>{true});
}

// Interest has two sources: backpacks new in the collection, and an owned one not yet worn. This
// test separates them by clearing the first and then the second.
TEST_F(BackpacksManagerTest, ANewlyOwnedBackpackKeepsTheBadgeUntilWorn) {
    BackpacksManager* manager = MakeManager();
    ASSERT_TRUE(Backpacks().TryCollectBackpack("backpack_fisher", true));
    // Removes the collection's own reason for a badge, so the interest checked next can only come
    // from the newly owned backpack.
    Backpacks().MarkBackpackCollectionSeen();
    EXPECT_TRUE(manager->HaveBackpacksInterest());
    Backpacks().SetActivePlayerBackpack("backpack_fisher");
    EXPECT_FALSE(manager->HaveBackpacksInterest());
    manager->UpdateNotificationsState();
    // The one notification of the whole test carries false: collecting the backpack raised nothing
    // here.
    EXPECT_EQ(raised, std::vector<bool>{false});
}

// A disabled collection has to silence both paths: the interest query, and the reaction to a
// completed mission.
TEST_F(BackpacksManagerTest, WithTheCollectionDisabledTheManagerDisablesItself) {
    settings::BackpackSettings disabled;
    // The section still lists a backpack locked behind a mission, so the missing reaction below
    // comes from the disabled flag and not from empty settings.
    ser::FromJsonText(R"({"_isCollectionEnabled": false,
        "_backpacks": [{"_id": "backpack_fisher", "_missionLock": "Level_1_mission_2"}]})",
                      disabled);
    BackpacksManager* manager = MakeManager(&disabled);
    EXPECT_FALSE(manager->IsEnabled());
    // Puts a real reason for interest into the save; without it the query would be false even for
    // a working manager.
    Backpacks().MarkBackpackNewInCollection("backpack_explorer");
    ASSERT_TRUE(Backpacks().HaveNewBackpacksInCollection());
    EXPECT_FALSE(manager->HaveBackpacksInterest());
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("Level_1_mission_2");
    EXPECT_FALSE(Backpacks().IsBackpackNewInCollection("backpack_fisher"));
    EXPECT_TRUE(raised.empty());
}

// Selecting shows the model with the given id and hides the others, also when no id matches.
TEST(CharacterBackpack, ShowsExactlyTheSelectedModel) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* leather = GameObject::Create("leather", &holder->GetTransform());
    GameObject* fisher = GameObject::Create("fisher", &holder->GetTransform());
    auto* backpack = holder->AddComponent<CharacterBackpack>();
    backpack->AddBackpack("backpack_leather", leather);
    backpack->AddBackpack("backpack_fisher", fisher);
    // An entry without a model is accepted, and each Select below has to pass over it.
    backpack->AddBackpack("backpack_without_model", nullptr);
    backpack->Select("backpack_fisher");
    EXPECT_FALSE(leather->ActiveSelf());
    EXPECT_TRUE(fisher->ActiveSelf());
    // Differs from the registered id only in letter case. It matches nothing, so the model shown
    // before is hidden and none replaces it.
    backpack->Select("Backpack_Fisher");
    EXPECT_FALSE(fisher->ActiveSelf()) << "ids compare exactly";
    EXPECT_FALSE(leather->ActiveSelf());
    Object::DestroyImmediate(holder);
}

}  // namespace
}  // namespace wf::equipment
