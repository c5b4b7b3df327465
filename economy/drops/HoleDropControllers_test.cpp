// What dug holes give: the first item of a save, then the first fossils the player never had, then the
// filtered start chances with money as the fallback; and the weighted tables of the other variants.
#include "economy/drops/HoleDropControllers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/IEquipmentPickups.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using settings::ResourceType;
using Drops = std::vector<std::pair<ResourceType, int>>;

// Stands in for the equipment pick-ups. It has to be both a Component, to fit SetEquipmentPickups,
// and an IEquipmentPickups, because DropFirstHoleItem finds the interface with a dynamic_cast.
class RecordingEquipmentPickups : public Component, public session::IEquipmentPickups {
public:
    // One "id placement" entry per request, written before makes is looked at, so failed attempts
    // are recorded too.
    std::vector<std::string> made;
    // False: the pick-up cannot be made (no template).
    bool makes = true;
    // The same object is returned for every request, which lets a test recognise the first item by
    // its address. It belongs to this component, and the receiver must not delete it.
    testing::FakePickup pickup;
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3, const std::string& placement,
                                       scene::ResourceBehaviourType) override {
        made.push_back(id + " " + placement);
        return makes ? &pickup : nullptr;
    }
    // The first-hole step asks only for CreatePickup, so this one makes nothing.
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>&, Vector3,
                                           const std::string&, scene::ResourceBehaviourType) override {
        return nullptr;
    }
};

// Gives each test its own settings file, a fixed random seed, pick-up templates and recording
// equipment pick-ups. A test first writes the settings and fills the save, then creates the hole,
// because the fossil controller works out its first fossils as it wakes.
class HoleDropTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        // Drops what an earlier test may have left loaded, so that the settings come from this
        // test's folder.
        app::NimboGameSettings<>::ResetForTests();
        scene::FeedbacksLibrary::ResetForTests();
        Resources::SetRoot(_resources.Path());
        // A fixed seed makes the draws, and with them the statistical checks, come out the same in
        // every run.
        Random::InitState(3);
        // The templates cover the types that the tests expect to see dropped.
        auto* factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
        std::vector<Ref<Resource>> templates;
        for (ResourceType type :
             {ResourceType::Money, ResourceType::Stone, ResourceType::Wood, ResourceType::ShellConch,
              ResourceType::KtulhuCoin, ResourceType::FossilArmor1, ResourceType::FossilArmor2,
              ResourceType::FossilArmor3})
            templates.emplace_back(testing::MakePickupTemplate(type));
        factory->SetTemplates(templates);
        pickups = GameObject::Create("EquipmentPickups")->AddComponent<RecordingEquipmentPickups>();
    }
    void TearDown() override {
        scene::FeedbacksLibrary::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        // The base fixture was set up first and so is taken down last.
        RegisteredSaveTest::TearDown();
    }
    // The zone text goes inside _zoneSetting straight after a comma, so it must not be empty. The
    // second text goes after that object's closing brace and has to bring its own leading comma.
    // The settings are reset as well, so a test can call this repeatedly and have the new file
    // read.
    void WriteSettings(const std::string& zone, const std::string& more = "") {
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(_resources.Path() / "GameSettings.json")
            << R"({"_zoneSetting": {"_firstInventoryItemToSpawn": "lumberjack_axe", )" << zone << "}" << more
            << "}";
    }
    // Call it after WriteSettings and after filling the save, since FirstFossils is settled during
    // AddComponent. The events go to the fixture's dropped list, which is not cleared here.
    FossilResourceHoleDropController* MakeFossilHole() {
        auto* hole = GameObject::Create("Holes")->AddComponent<FossilResourceHoleDropController>();
        hole->SetEquipmentPickups(pickups);
        hole->ContentsDropped.Subscribe([this](ResourceType type, int amount, const std::string&) {
            dropped.emplace_back(type, amount);
        });
        return hole;
    }
    // Each dropped pick-up's type and placement, the pick-ups taken away.
    using Pickups = std::vector<std::pair<ResourceType, std::string>>;
    static Pickups Describe(const std::vector<scene::IBaseResource*>& list) {
        Pickups out;
        for (scene::IBaseResource* pickup : list) {
            // Entries that are not a Resource, such as the first item's pick-up, are left out and
            // not destroyed.
            auto* resource = dynamic_cast<Resource*>(pickup);
            if (!resource) continue;
            out.emplace_back(resource->Type(), resource->Placement());
            // Type and placement are read before the pick-up is destroyed.
            resource->Destroy();
        }
        return out;
    }

    wf::testing::TempDir _resources;
    RecordingEquipmentPickups* pickups = nullptr;
    // Collects the events of every hole made by MakeFossilHole, one entry per set rather than per
    // pick-up. Tests clear it between steps.
    Drops dropped;
};

TEST_F(HoleDropTest, TheFirstHoleGivesTheFirstItemThenTheFossilsNeverHadThenTheStartChances) {
    // Minimum and maximum are equal, so the drawn amount is certain to be 2. Money is the only
    // start chance, which makes the last stage predictable too.
    WriteSettings(R"("_firstFossils": ["FossilArmor1", "FossilArmor2", "FossilArmor3"],
        "_startResourceHoleDropChances": [{"_type": "Money", "_weight": 1}],
        "_holeSpawnAmounts": [{"_resourceType": "Stone", "_minValue": 2, "_maxValue": 2}])");
    // The player holds the second fossil and has used the third in a monument.
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", ResourceType::FossilArmor2, 1, "test",
                                                      true);
    SaveOf<storage::SaveMissionMembers>().UsedFossils().push_back(ResourceType::FossilArmor3);
    FossilResourceHoleDropController* hole = MakeFossilHole();
    // Of the three configured fossils the second is held and the third used, which leaves the
    // first.
    EXPECT_EQ(hole->FirstFossils(), std::vector<ResourceType>{ResourceType::FossilArmor1});

    // A first item whose pick-up cannot be made is not given up: the hole gives its ordinary loot.
    pickups->makes = false;
    EXPECT_EQ(Describe(hole->DropContents({}, "collect_drop")),
              (Pickups{{ResourceType::FossilArmor1, "collect_drop"}}));
    // The flag is still unset after the failed attempt, and this is what lets the next dig try
    // again.
    EXPECT_FALSE(SaveOf<storage::SaveInventoryMembers>().IsFirstEquippedItemWasSpawned());
    // The failed attempt recorded a request and the fossil raised an event. Both lists start over
    // so that the counts at the end cover only what follows.
    pickups->made.clear();
    dropped.clear();
    pickups->makes = true;

    // The first hole gives the first item even though a first fossil remains.
    const std::vector<scene::IBaseResource*> first = hole->DropContents({}, "collect_drop");
    EXPECT_EQ(first, std::vector<scene::IBaseResource*>{&pickups->pickup});
    EXPECT_EQ(pickups->made, std::vector<std::string>{"lumberjack_axe collect_drop"});
    EXPECT_TRUE(SaveOf<storage::SaveInventoryMembers>().IsFirstEquippedItemWasSpawned());
    // The first item is not a resource and must not raise ContentsDropped.
    EXPECT_TRUE(dropped.empty());

    // Until the player has it, the remaining first fossil keeps coming.
    for (int dig = 0; dig < 2; ++dig)
        EXPECT_EQ(Describe(hole->DropContents({}, "collect_drop")),
                  (Pickups{{ResourceType::FossilArmor1, "collect_drop"}}));
    // This storage update reaches the controller's subscription, which erases the fossil. The two
    // digs before it did not, although each dropped one.
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", ResourceType::FossilArmor1, 1,
                                                      "collect_drop");
    EXPECT_TRUE(hole->FirstFossils().empty());

    // Then the start chances: a money pick drops the hole amount instead.
    EXPECT_EQ(Describe(hole->DropContents({}, "collect_drop")),
              (Pickups{{ResourceType::Stone, "collect_drop"}, {ResourceType::Stone, "collect_drop"}}));
    // Events since the lists were cleared: two digs with 1 fossil each, then one Stone set. Its
    // two pick-ups make a single entry with amount 2.
    EXPECT_EQ(
        dropped,
        (Drops{{ResourceType::FossilArmor1, 1}, {ResourceType::FossilArmor1, 1}, {ResourceType::Stone, 2}}));
    EXPECT_EQ(pickups->made.size(), 1u) << "the first item comes once per save";
}

// The start chances lose the coin until the exchange is open and the fossils until the museum is bought;
// an empty list drops nothing, a fossil with none left to give (no monument progress) drops money, and
// money is the hole amounts: one at random, every one with the all-amounts switch, 1 money without any.
TEST_F(HoleDropTest, TheStartChancesAreFilteredAndMoneyDropsTheHoleAmounts) {
    // One row of settings and save state, with the events that a single dig should raise. An empty
    // expected list means that no event is raised at all.
    struct Case {
        const char* name;
        const char* chances;
        bool exchangeOpen;
        bool museumBought;
        const char* amounts;
        bool allAmounts;
        Drops expected;
    };
    // Fixed ranges again, so a dig that drops every amount must give 2 Stone and 3 Wood, in the
    // order of the settings.
    const char* twoAmounts = R"([{"_resourceType": "Stone", "_minValue": 2, "_maxValue": 2},
                                 {"_resourceType": "Wood", "_minValue": 3, "_maxValue": 3}])";
    const Case cases[] = {
        {"coin, exchange closed",
         R"([{"_type": "KtulhuCoin", "_weight": 1}])",
         false,
         false,
         "[]",
         false,
         {}},
        {"coin, exchange open",
         R"([{"_type": "KtulhuCoin", "_weight": 1}])",
         true,
         false,
         "[]",
         false,
         {{ResourceType::KtulhuCoin, 1}}},
        {"fossil, no museum", R"([{"_type": "FossilArmor1", "_weight": 1}])", true, false, "[]", false, {}},
        {"plain type",
         R"([{"_type": "Stone", "_weight": 1}])",
         false,
         false,
         twoAmounts,
         false,
         {{ResourceType::Stone, 1}}},
        {"money, all amounts",
         R"([{"_type": "Money", "_weight": 1}])",
         false,
         false,
         twoAmounts,
         true,
         {{ResourceType::Stone, 2}, {ResourceType::Wood, 3}}},
        // Last: the museum stays bought.
        {"fossil, none left to give",
         R"([{"_type": "FossilArmor1", "_weight": 1}])",
         true,
         true,
         "[]",
         false,
         {{ResourceType::Money, 1}}},
    };
    // Gets the first-item step out of the way, so that each dig goes straight on to the later
    // stages.
    SaveOf<storage::SaveInventoryMembers>().SetIsFirstEquippedItemWasSpawned(true);
    // The required mission is completed for all cases, so only the enabled switch in the settings
    // opens or closes the exchange.
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("exchange_mission");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(std::string(R"("_startResourceHoleDropChances": )") + c.chances +
                          R"(, "_holeSpawnAmounts": )" + c.amounts + R"(, "_allHoleSpawnAmounts": )" +
                          (c.allAmounts ? "true" : "false"),
                      std::string(R"(, "_resourceExchangerSettings": {"_resourceExchangerEnabled": )") +
                          (c.exchangeOpen ? "true" : "false") +
                          R"(, "_resourceExchangerMissionRequired": "exchange_mission"})");
        // All cases share one save and nothing undoes the purchase, so a case that needs the
        // museum closed must come before this one.
        if (c.museumBought)
            SaveOf<storage::SaveProductMembers>().PurchaseProduct("SettlementMuseumPurchase", true);
        dropped.clear();
        // A new controller for each case, made after its settings are written.
        FossilResourceHoleDropController* hole = MakeFossilHole();
        // The call is made to destroy the pick-ups; its result is not needed, because the events
        // already carry type and amount.
        Describe(hole->DropContents({}, "collect_drop"));
        EXPECT_EQ(dropped, c.expected);
        // The controller is a singleton, so it is removed at once, before the next case makes
        // another.
        GameObject::DestroyImmediate(hole->gameObject());
    }
}

// The coin's bonus adds to its weight: with both weights at 0 the draw takes the first entry, with a bonus
// of 1 it always takes the coin.
TEST_F(HoleDropTest, TheCoinBonusAddsToTheCoinsWeight) {
    SaveOf<storage::SaveInventoryMembers>().SetIsFirstEquippedItemWasSpawned(true);
    SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("exchange_mission");
    WriteSettings(R"("_startResourceHoleDropChances": [{"_type": "Stone", "_weight": 0},
                      {"_type": "KtulhuCoin", "_weight": 0}])",
                  R"(, "_resourceExchangerSettings": {"_resourceExchangerEnabled": true,
                      "_resourceExchangerMissionRequired": "exchange_mission"})");
    // StartChances takes the bonus from this component's instance; without it the bonus would be
    // 0.
    auto* gameplay = GameObject::Create("Gameplay")->AddComponent<session::GameplayData>();
    FossilResourceHoleDropController* hole = MakeFossilHole();
    for (const float bonus : {0.0f, 1.0f}) {
        SCOPED_TRACE(bonus);
        // The bonus is read on every dig, so changing it needs no new hole.
        gameplay->KtulhuCoinDropChance().SetValue(bonus);
        dropped.clear();
        // Five digs, so that a draw which only sometimes picks the right entry is unlikely to
        // pass.
        for (int dig = 0; dig < 5; ++dig) Describe(hole->DropContents({}, "collect_drop"));
        // Five equal entries. Without a bonus the weights are 0 and 0 and Stone comes first in the
        // list; with a bonus of 1 they are 0 and 1, leaving the coin as the only entry with any
        // weight.
        EXPECT_EQ(dropped, Drops(5, {bonus > 0 ? ResourceType::KtulhuCoin : ResourceType::Stone, 1}));
    }
}

// The weighted variants share the main table's rules: entries of equal weight are one group, so weights
// 2, 2 and 4 give the weight-4 type 4/6 of the time, and every pick-up carries the caller's placement.
template <class T>
std::map<ResourceType, int> PickMany(int draws, const std::string& placement) {
    // Counts events and not pick-ups, so the amount of a set does not affect the shares. The
    // controller is made here, after the caller has written the settings.
    auto* drops = GameObject::Create("Drops")->AddComponent<T>();
    std::map<ResourceType, int> picks;
    drops->ContentsDropped.Subscribe([&](ResourceType type, int, const std::string&) { ++picks[type]; });
    for (int i = 0; i < draws; ++i)
        for (Resource* pickup : drops->DropContents({}, placement)) {
            EXPECT_EQ(pickup->Placement(), placement);
            // Each pick-up is removed right away, so that over a thousand draws do not pile up in
            // the scene.
            pickup->Destroy();
        }
    GameObject::DestroyImmediate(drops->gameObject());
    return picks;
}

TEST_F(HoleDropTest, TheEmitterAndHoleTablesPickEqualWeightsAsOneGroup) {
    SaveOf<storage::SaveInventoryMembers>().SetIsFirstEquippedItemWasSpawned(true);
    const char* table = R"([{"_type": "Wood", "_chance": 2}, {"_type": "Stone", "_chance": 2},
                            {"_type": "Money", "_chance": 4}])";
    struct Case {
        const char* name;
        std::string zone;
        // Held as a callable because the draws must wait until the settings of the same case have
        // been written.
        std::function<std::map<ResourceType, int>(int)> pick;
    };
    const Case cases[] = {
        {"enemy emitters", std::string(R"("_enemyResourceEmitterSpawnChances": )") + table,
         [](int n) { return PickMany<ResourceEnemyEmitterDropController>(n, "enemy_resource_emitter"); }},
        {"holes", std::string(R"("_holeSpawnChances": )") + table,
         [](int n) { return PickMany<ResourceHoleDropController>(n, "collect_drop"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.zone);
        const int draws = 1200;
        std::map<ResourceType, int> picks = c.pick(draws);
        // Each draw should raise exactly one event for one of the three types, so an empty draw or
        // a foreign type would make the sum differ.
        EXPECT_EQ(picks[ResourceType::Money] + picks[ResourceType::Wood] + picks[ResourceType::Stone], draws);
        // Wood and Stone share one group of weight 2 beside Money's group of 4, for a total of 6.
        // Money gets 4/6, and the other two split 2/6 into 1/6 each. Drawing by single entries
        // would give Money 4/8 and the others 2/8, both outside the tolerances.
        EXPECT_NEAR(double(picks[ResourceType::Money]) / draws, 4.0 / 6, 0.05);
        EXPECT_NEAR(double(picks[ResourceType::Wood]) / draws, 1.0 / 6, 0.04);
        EXPECT_NEAR(double(picks[ResourceType::Stone]) / draws, 1.0 / 6, 0.04);
    }
}

// The plain hole table also gives the first item first; then its hole amounts apply.
TEST_F(HoleDropTest, ThePlainHoleTableGivesTheFirstItemFirst) {
    // A single chance and a fixed amount of 3 leave nothing to luck in the second dig.
    WriteSettings(R"("_holeSpawnChances": [{"_type": "Stone", "_chance": 1}],
        "_holeSpawnAmounts": [{"_resourceType": "Stone", "_minValue": 3, "_maxValue": 3}])");
    auto* hole = GameObject::Create("Holes")->AddComponent<ResourceHoleDropController>();
    hole->SetEquipmentPickups(pickups);
    Drops drops;
    hole->ContentsDropped.Subscribe(
        [&](ResourceType type, int amount, const std::string&) { drops.emplace_back(type, amount); });
    // The list is empty although an item was made, so the next line checks the request itself.
    EXPECT_TRUE(hole->DropContents({}, "collect_drop").empty());
    EXPECT_EQ(pickups->made, std::vector<std::string>{"lumberjack_axe collect_drop"});
    EXPECT_EQ(hole->DropContents({}, "collect_drop").size(), 3u);
    // A single entry shows that the first dig raised no event and that the three pick-ups count as
    // one set.
    EXPECT_EQ(drops, (Drops{{ResourceType::Stone, 3}}));
    EXPECT_EQ(pickups->made.size(), 1u);
}

// A dig hole: each broken part asks for the dig-out interstitial, counts one dug hole and drops only what
// the fossil hole controller gives, whatever the shovel's power.
TEST_F(HoleDropTest, ADigHoleDropsWhatTheFossilHoleGivesAndCountsEachPart) {
    auto ads = std::make_shared<services::testing::PendingInterstitialAds>();
    auto host = std::make_shared<app::testing::ContainerOnlyHost>();
    app::CreateService(host->container, ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
    app::AppHost::AttachAppHost(host);
    WriteSettings(
        R"("_holeRespawnTime": 120, "_startResourceHoleDropChances": [{"_type": "Stone", "_weight": 1}])");
    SaveOf<storage::SaveInventoryMembers>().SetIsFirstEquippedItemWasSpawned(true);
    // The result is not kept: the emitter is never handed the controller, which is a singleton.
    // The call also subscribes the dropped list that is checked below.
    MakeFossilHole();

    GameObject* object = GameObject::Create("Hole");
    // The object stays inactive until the parts and the upgrade type are set, so that the emitter
    // starts up with both in place.
    object->SetActive(false);
    std::vector<BaseResourceEmitter::Part> parts(2);
    for (auto& part : parts) part.SetObject(GameObject::Create("Hole part"));
    auto* emitter = object->AddComponent<ResourceHoleEmitter>();
    emitter->SetParts(std::move(parts));
    emitter->SetUpgradeType(settings::UpgradeType::Shovel);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(emitter->ResourceEmitterSettings()->ReviveTime(), 120);
    EXPECT_TRUE(emitter->ResourceEmitterSettings()->CollectOnSite());

    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<ResourceCollector>();
    // A power above 1 should make no difference here: each hit still has to give 1 Stone.
    hero->SetPower(settings::UpgradeType::Shovel, 5);
    for (int hit = 0; hit < 2; ++hit) {
        emitter->Collect(*hero);
        // Lets the frames run, so that what a hit sets going can play out before the next hit and
        // before the checks.
        Frames(40);
    }
    // Two parts, two hits, two events of 1 Stone.
    EXPECT_EQ(dropped, (Drops{{ResourceType::Stone, 1}, {ResourceType::Stone, 1}}));
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().CollectedHoleCount(), 2);
    // An assertion that stops the test, because the next line reads the first request.
    ASSERT_EQ(ads->requests.size(), 2u);
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_dig_out_hole");
    while (!ads->requests.empty()) ads->Finish();
    // The host and the ads service were set up by this test alone, and the fixture's own TearDown
    // does not reset them.
    app::AppHost::ResetForTests();
    services::AdsService::ResetForTests();
}

}  // namespace
}  // namespace wf::economy
