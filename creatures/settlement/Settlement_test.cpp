// The settlement: a house hiring its first worker and switching workers, the vacancies of a type, the
// lighthouse's sale and pause, the VIP factories following the subscription, the worker figures, the
// museum's monument screen and the research lab's blueprint drops.
#include "creatures/settlement/Settlement.h"
#include "creatures/settlement/SettlementWorkerButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/ai/WorkerTestSupport.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "missions/IslandMissionsSet.h"
#include "scene/ids/DynamicEntityIdsController.h"
#include "scene/resources/BlueprintResource.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::creatures {

// A worker choice zone that remembers the house it serves.
class RecordingWorkerZone : public Component, public economy::IWorkerControl {
public:
    // Keeps only the latest house, so a test can compare the link with the house it expects;
    // ForgetHouse empties it again.
    void LinkHouse(Component* house) override { linked.Reset(house); }
    void ForgetHouse() override { linked.Reset(nullptr); }
    Ref<Component> linked;
    WF_SERIALIZABLE(RecordingWorkerZone)
};

namespace {

using settings::AIResourceCollectorType;
using settings::ResourceType;

using MultyStageWorkerSetTest = wf::testing::EngineTest;

// Every case gives four figures with stages 1 to 4 and reads back which of them are active after
// one update.
TEST_F(MultyStageWorkerSetTest, ShowsTheLastTwoWorkersTheBuildingHasPassed) {
    // A figure counts as passed only when its own stage is below the building's: at stage 4
    // figures 1, 2 and 3 qualify and the last two show, while at stage 2 only figure 1 does. Stage
    // 23 is 3 modulo 20, and stage 20 is 0, which passes nobody.
    const struct {
        int stage;
        int resources;
        std::vector<bool> shown;
    } cases[] = {
        {4, 0, {false, true, true, false}},   // candidates 1, 2, 3
        {23, 0, {true, true, false, false}},  // as at 3: candidates 1, 2
        {1, 0, {false, false, false, false}},
        {20, 0, {false, false, false, false}},  // the stage counts modulo 20
        {2, 0, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        // New figures are made for each case, so the visibility left by one case cannot leak into
        // the next.
        std::vector<MultyStageWorkerSet::Worker> workers;
        std::vector<GameObject*> figures;
        for (int stage = 1; stage <= 4; ++stage) {
            figures.push_back(GameObject::Create("Figure " + std::to_string(stage)));
            // The resource count is the largest int, which the cases' 0 resources never pass, so
            // the stage alone decides here.
            workers.push_back({stage, 2147483647, Ref<GameObject>(figures.back())});
        }
        auto* set = GameObject::Create("Set")->AddComponent<MultyStageWorkerSet>();
        set->SetWorkers(workers);
        set->UpdateVisibility(c.stage, c.resources);
        std::vector<bool> shown;
        // The flags are read in stage order, so position 0 of the vector is the figure of stage 1,
        // as in the table.
        for (GameObject* figure : figures) shown.push_back(figure->ActiveSelf());
        EXPECT_EQ(shown, c.shown) << "at " << c.stage << " stages";
    }
}

// The tests below rest on these numbers: at most 2 workers of the same type, a 30 second
// lighthouse pause, and a price of 3 Wood for plain_saw, which the museum's building uses. Only
// vip_saw and vip_mill carry the VIP flag; plain_saw is there to show that a factory without it is
// left alone.
constexpr const char* kSettings = R"({
    "_settlementSettings": {"_settlementSameWorkersMaxCount": 2},
    "_productsSettings": {"_mapPurchaseTimeout": 30,
        "_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
            {"_id": "vip_saw", "_price": [{"_type": "Wood", "_count": 3}]},
            {"_id": "vip_mill", "_price": [{"_type": "Wood", "_count": 3}]},
            {"_id": "plain_saw", "_price": [{"_type": "Wood", "_count": 3}]}]}],
        "_endlessPriceDescriptors": [{"_id": "beacon", "_price": [{"_type": "Wood", "_count": 2}],
            "_priceProgress": [{"_progress": [{"_type": "Wood", "_count": 2}]}]}]},
    "_resourceFactoryAndMineSettings": {"_dedicatedFactories": [
        {"_productId": "vip_saw", "_recieverId": "Saw_1", "isVip": true},
        {"_productId": "vip_mill", "_recieverId": "Mill_1", "isVip": true},
        {"_productId": "plain_saw", "_recieverId": "Saw_2"}]}
})";

// Gives each test a settings file, the worker and pick-up factories and an island that is still
// inactive. Tests place their mines and houses first and then activate the island and the house,
// because enabling a house is what hires its worker.
class SettlementTest : public economy::testing::ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before anything below can ask for a setting.
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        GameObject::Create("Ids")->AddComponent<scene::DynamicEntityIdsController>();
        auto* factory = GameObject::Create("Workers")->AddComponent<AIResourceCollectorFactory>();
        // There are templates for the unemployed and the wood worker only. Emerald needs none,
        // since a gem worker is represented by its mine and not by a spawned figure.
        factory->SetTemplates(
            {testing::MakeWorkerTemplate(AIResourceCollectorType::UnemployedCollector, ResourceType::None),
             testing::MakeWorkerTemplate(AIResourceCollectorType::WoodCollector, ResourceType::Wood)});
        auto* pickups = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
        pickups->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Wood),
                               economy::testing::MakePickupTemplate(ResourceType::Gold)});
        // Left inactive so that a test can still add to the list of special mines before the
        // island starts.
        island = Inactive("Island");
        missionsSet = island->AddComponent<missions::IslandMissionsSet>();
    }

    // Returns the house inactive, with its parts set. The caller activates the island and then the
    // house; until then the house has no worker, though its rules can already be asked.
    SettlementWorkersHandler* MakeHouse(const std::string& id) {
        GameObject* object = Inactive(id);
        object->GetTransform().SetParent(&island->GetTransform());
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId(id);
        GameObject* spawn = GameObject::Create("Spawn", &object->GetTransform());
        // A point away from the origin, so that a worker left at a default position would fail the
        // position check.
        spawn->GetTransform().SetPosition(Vector3(3, 0, 1));
        auto* house = object->AddComponent<SettlementWorkersHandler>();
        house->SetParts(entity, &spawn->GetTransform(),
                        {AIResourceCollectorType::WoodCollector, AIResourceCollectorType::EmeraldCollector});
        return house;
    }

    // A gem mine of the emerald workers, listed by the island.
    economy::SpecialResourceMine* MakeGemMine() {
        // The object stays inactive until its id, its collector type and its place in the island's
        // list are all set.
        GameObject* object = Inactive("Emerald mine");
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId("Emerald_1");
        auto* mine = object->AddComponent<economy::SpecialResourceMine>();
        mine->SetParts(entity, nullptr, nullptr);
        mine->SetCollectorType(AIResourceCollectorType::EmeraldCollector);
        missionsSet->MutableSpecialMines().emplace_back(mine);
        // The mine has to be active, since FindFirstFreeSpecialResource offers only a mine whose
        // object is active.
        object->SetActive(true);
        return mine;
    }

    // Hands out a reference to the saved record, so workers a test adds or replaces here count in
    // the house's own vacancy check.
    storage::SettlementWorkerContainer& Record() {
        return storage::SaveGroup<storage::SaveTradePortMembers>()->GetSettlementWorkerContainer("");
    }

    GameObject* island = nullptr;
    missions::IslandMissionsSet* missionsSet = nullptr;
};

TEST_F(SettlementTest, AHouseWithoutALinkHiresAnUnemployedWorkerAndRecordsIt) {
    SettlementWorkersHandler* house = MakeHouse("House_1");
    island->SetActive(true);
    // Enabling the house is the whole trigger: no call to hire stands between this line and the
    // worker read below.
    house->GetGameObject().SetActive(true);
    AIResourceCollector* worker = house->ResourceCollector();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Type(), AIResourceCollectorType::UnemployedCollector);
    EXPECT_EQ(worker->GetTransform().Position(), Vector3(3, 0, 1));
    // The worker becomes a sibling of the house under the island, not a child of the house.
    EXPECT_EQ(worker->GetTransform().Parent(), &island->GetTransform());
    EXPECT_EQ(worker->HouseId(), "House_1");
    // This is a copy of the link as it stands now, which is why the check after the switch asks
    // the record again instead of reusing it.
    const storage::ResourceCollectorContainer link = Record().GetResourceCollectorContainer("House_1");
    EXPECT_FALSE(link.id.empty());
    EXPECT_EQ(link.id, worker->EntityId()->Id());
    EXPECT_EQ(link.type, AIResourceCollectorType::UnemployedCollector);
    // Unemployed workers are counted like any other type, so a later switch moves one count from
    // this type to the new one.
    EXPECT_EQ(Record().GetSettlementWorkersCount(AIResourceCollectorType::UnemployedCollector), 1);

    // Switching to wood: the new worker stands where the old one stood and the record follows.
    worker->GetTransform().SetPosition(Vector3(5, 0, 5));
    std::vector<AIResourceCollectorType> changes;
    // Subscribed only after the first hire, so the list holds just what the switch reports:
    // exactly one change, to wood.
    house->ActiveResourceCollectorTypeChanged.Subscribe(
        [&](SettlementWorkersHandler&, AIResourceCollectorType type) { changes.push_back(type); });
    house->SwitchResourceCollector(AIResourceCollectorType::WoodCollector);
    // The worker is asked for anew, because the switch replaces the one that the earlier pointer
    // refers to.
    AIResourceCollector* woodWorker = house->ResourceCollector();
    ASSERT_NE(woodWorker, nullptr);
    EXPECT_EQ(woodWorker->Type(), AIResourceCollectorType::WoodCollector);
    EXPECT_EQ(woodWorker->GetTransform().Position(), Vector3(5, 0, 5));
    EXPECT_EQ(changes, std::vector<AIResourceCollectorType>{AIResourceCollectorType::WoodCollector});
    EXPECT_EQ(Record().GetResourceCollectorContainer("House_1").type, AIResourceCollectorType::WoodCollector);
    // The switch moves the count and does not add to it: unemployed goes from 1 to 0 and wood from
    // 0 to 1, so one house still accounts for one worker.
    EXPECT_EQ(Record().GetSettlementWorkersCount(AIResourceCollectorType::UnemployedCollector), 0);
    EXPECT_EQ(Record().GetSettlementWorkersCount(AIResourceCollectorType::WoodCollector), 1);
}

// The choice zone a worker carries serves its house from the first, unemployed worker on (a new house
// can choose its first worker at once), and the zone of the worker hired in its place takes over.
TEST_F(SettlementTest, TheWorkersChoiceZoneServesTheHouseFromTheFirstUnemployedWorkerOn) {
    std::vector<Ref<AIResourceCollector>> templates;
    for (auto [type, resource] : {std::pair{AIResourceCollectorType::UnemployedCollector, ResourceType::None},
                                  std::pair{AIResourceCollectorType::WoodCollector, ResourceType::Wood}}) {
        AIResourceCollector* worker = testing::MakeWorkerTemplate(type, resource);
        // The zone hangs below the template, so each worker spawned from it brings a zone of its
        // own.
        GameObject::Create("ChoiceZone", &worker->GetTransform())->AddComponent<RecordingWorkerZone>();
        templates.emplace_back(worker);
    }
    // Takes the place of the fixture's templates, which have no zone. This must come before the
    // house is enabled, as the first worker is spawned at that moment.
    AIResourceCollectorFactory::Instance()->SetTemplates(templates);
    auto zoneOf = [](AIResourceCollector* worker) {
        // A missing worker gives null here, so the assertion that follows reports it instead of
        // the test crashing.
        return worker ? worker->GetGameObject().GetComponentInChildren<RecordingWorkerZone>(true) : nullptr;
    };
    SettlementWorkersHandler* house = MakeHouse("House_1");
    island->SetActive(true);
    house->GetGameObject().SetActive(true);
    RecordingWorkerZone* first = zoneOf(house->ResourceCollector());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->linked.Get(), house);

    house->SwitchResourceCollector(AIResourceCollectorType::WoodCollector);
    RecordingWorkerZone* second = zoneOf(house->ResourceCollector());
    ASSERT_NE(second, nullptr);
    // A different zone shows that the link was made again for the new worker and is not just the
    // first one still standing.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->linked.Get(), house);
}

TEST_F(SettlementTest, AWorkerButtonHiresItsTypeOnlyWhileTheTypeHasAVacancy) {
    SettlementWorkersHandler* house = MakeHouse("House_1");
    island->SetActive(true);
    house->GetGameObject().SetActive(true);
    GameObject* object = Inactive("Hire wood");
    auto* offer = object->AddComponent<SettlementWorkerButton>();
    auto* button = object->AddComponent<Button>();
    offer->SetParts(house, AIResourceCollectorType::WoodCollector, button);
    // Activated last, because OnEnable connects to the button only if SetParts has already
    // supplied one.
    object->SetActive(true);

    // Two entries in the record stand in for wood workers of other houses. That reaches the
    // maximum of 2 without building those houses.
    Record().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    Record().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    button->onClick.Invoke();
    EXPECT_EQ(house->ActiveResourceCollectorType(), AIResourceCollectorType::UnemployedCollector)
        << "two wood workers already fill the vacancies";
    // Frees one place: wood drops from 2 to 1, below the maximum of 2, so the same press that was
    // refused above now succeeds.
    Record().ReplaceSettlementWorker(AIResourceCollectorType::WoodCollector,
                                     AIResourceCollectorType::UnemployedCollector);
    button->onClick.Invoke();
    EXPECT_EQ(house->ActiveResourceCollectorType(), AIResourceCollectorType::WoodCollector);
    AIResourceCollector* hired = house->ResourceCollector();
    // The hire has brought wood back to 2 of 2, yet Choose does not get as far as the vacancies:
    // it compares the type with the house's current one first.
    EXPECT_FALSE(offer->Choose()) << "the house already employs the type";
    EXPECT_EQ(house->ResourceCollector(), hired);
}

TEST_F(SettlementTest, TwoWoodWorkersFillTheVacanciesAndAGemTypeHasOne) {
    // Called while the island is still inactive, so the mine is in its list when the island
    // starts.
    MakeGemMine();
    SettlementWorkersHandler* third = MakeHouse("House_3");
    island->SetActive(true);
    Record().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    // The vacancies are the type's total, not the places left: the answer is still 2 with one wood
    // worker on record. Availability is what compares the two, with 1 of 2 still open and 2 of 2
    // closed.
    EXPECT_EQ(third->GetVacanciesCount(AIResourceCollectorType::WoodCollector), 2);
    EXPECT_TRUE(third->IsResourceCollectorAvailable(AIResourceCollectorType::WoodCollector));
    Record().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    EXPECT_FALSE(third->IsResourceCollectorAvailable(AIResourceCollectorType::WoodCollector));

    EXPECT_TRUE(third->IsSpecialResourceCollector(AIResourceCollectorType::EmeraldCollector));
    // A type with a special mine here gets 1 whatever the settings say, and they say 2.
    EXPECT_EQ(third->GetVacanciesCount(AIResourceCollectorType::EmeraldCollector), 1);
    EXPECT_TRUE(third->IsResourceCollectorAvailable(AIResourceCollectorType::EmeraldCollector));
    // Enabled only now, since the rule questions above need no worker. This hires an unemployed
    // worker, which the switch to emerald then has to remove.
    third->GetGameObject().SetActive(true);
    third->SwitchResourceCollector(AIResourceCollectorType::EmeraldCollector);
    EXPECT_EQ(third->ResourceCollector(), nullptr) << "a gem worker is not spawned";
    ASSERT_NE(third->LinkedSpecialMine(), nullptr);
    // This mark in the save is what takes the mine: a mine marked active is no longer offered as
    // free, so the availability check below turns false.
    EXPECT_TRUE(storage::SaveGroup<storage::SaveFarmMembers>()->IsSpecialResourceMineActive("Emerald_1"));
    EXPECT_FALSE(third->IsResourceCollectorAvailable(AIResourceCollectorType::EmeraldCollector))
        << "the only mine is taken";
    // For a gem type the house's link holds the mine's id, where a spawned worker's link holds the
    // id of that worker.
    EXPECT_EQ(Record().GetResourceCollectorContainer("House_3").id, "Emerald_1");
}

TEST_F(SettlementTest, TheLighthouseDropsOnePickupAndHidesItsReceiverForTheTimeout) {
    economy::ResourceStorage* storage = MakeStorage("Beacon_1", "beacon_place");
    auto* receiver = storage->GetGameObject().AddComponent<economy::EndlessResourceReceiver>();
    // Matches the id of the endless price descriptor in the settings above.
    receiver->SetProductId("beacon");
    receiver->SetResourceStorage(storage);
    storage->GetGameObject().SetActive(true);
    // The lighthouse is an object apart from the receiver, so hiding the receiver leaves the
    // lighthouse active while its pause runs.
    GameObject* object = Inactive("Lighthouse");
    GameObject* spawn = GameObject::Create("Drop", &object->GetTransform());
    spawn->GetTransform().SetPosition(Vector3(2, 0, 2));
    auto* lighthouse = object->AddComponent<SettlementLighthouseHandler>();
    // SetParts supplies no timer, so this sale runs with the lighthouse's timer reference empty.
    lighthouse->SetParts(ResourceType::Gold, &spawn->GetTransform(), receiver);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(lighthouse->Delay(), 30.0f);

    // Raises the receiver's full event directly, so no hero has to bring the 2 Wood.
    receiver->InvokeFull();
    std::vector<economy::Resource*> drops;
    // Only pick-ups carrying the lighthouse's placement are counted, whatever others the scene
    // holds.
    for (economy::Resource* pickup : FindObjectsOfType<economy::Resource>())
        if (pickup->Placement() == "settlement_lighthouse") drops.push_back(pickup);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->Type(), ResourceType::Gold);
    EXPECT_EQ(drops[0]->Amount(), 1);
    EXPECT_FALSE(receiver->GetGameObject().ActiveSelf());
    // At 60 frames a second the 30 second pause lasts 1800 frames. After 1740 the receiver must
    // still be hidden; the 120 that follow bring the total to 1860, past the end.
    Frames(60 * 29);
    EXPECT_FALSE(receiver->GetGameObject().ActiveSelf());
    Frames(60 * 2);
    EXPECT_TRUE(receiver->GetGameObject().ActiveSelf());
}

TEST_F(SettlementTest, LosingTheSubscriptionRevertsTheVipFactoriesNotBoughtForGood) {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // Bought before the subscription starts, with the flag that makes the purchase permanent, so
    // Mill_1 has to outlive the revert while Saw_1, owned only through the subscription, does not.
    products->ForcePurchaseProduct("vip_mill", "Mill_1", true);
    // The function is static and works on the save, so the test needs no handler in the scene.
    VipDedicatedFactoriesHandler::ApplyState(true);
    EXPECT_TRUE(products->IsProductPurchased("Saw_1"));
    EXPECT_TRUE(products->IsProductPurchased("Mill_1"));
    EXPECT_FALSE(products->IsProductPurchased("Saw_2")) << "not a VIP factory";
    VipDedicatedFactoriesHandler::ApplyState(false);
    EXPECT_FALSE(products->IsProductPurchased("Saw_1"));
    EXPECT_TRUE(products->IsProductPurchased("Mill_1")) << "bought for good";
}

// A monument screen that counts its openings.
class RecordingMonumentScreen final : public IMonumentBlueprintScreen {
public:
    // A count and not a flag, so that an unwanted second opening would show.
    int shown = 0;
    void ShowMonumentBlueprintScreen() override { ++shown; }
};

TEST_F(SettlementTest, ThePaidMuseumOpensTheMonumentScreenAndAPaidOneAtCreationWaitsForNothing) {
    economy::testing::TestSite* site = MakeSite("plain_saw", "Museum_1");
    site->GetGameObject().SetActive(true);
    GameObject* object = Inactive("Museum");
    auto* museum = object->AddComponent<SettlementMuseumPurchasingHandler>();
    museum->SetReceiver(site);
    auto screen = std::make_shared<RecordingMonumentScreen>();
    // The screen and the receiver are both handed over before activation, because Awake decides
    // there and then whether to listen.
    museum->SetMonumentScreen(screen);
    object->SetActive(true);
    EXPECT_TRUE(museum->IsWaitingForPayment());
    EXPECT_EQ(screen->shown, 0);
    // Raises the event without any payment, which tests the link to the screen on its own. The
    // real payment follows below.
    site->InvokeFull();
    EXPECT_EQ(screen->shown, 1);

    site->OnBeginInteraction(*MakeHero(3));
    // The payment runs over several frames. The assertion after it matters for the next step: the
    // second museum must find the receiver already full when it awakes.
    Frames(120);
    ASSERT_TRUE(site->IsFull());

    // A museum made once its building is paid (a later load) does not listen at all.
    GameObject* again = Inactive("Museum again");
    auto* loaded = again->AddComponent<SettlementMuseumPurchasingHandler>();
    loaded->SetReceiver(site);
    loaded->SetMonumentScreen(screen);
    again->SetActive(true);
    EXPECT_FALSE(loaded->IsWaitingForPayment());
    // Both museums share one screen, so an opening by the second would raise the total checked
    // here.
    site->InvokeFull();
    EXPECT_EQ(screen->shown, 2) << "only the first museum hears the receiver, once a payment";
}

// The lab below a level whose hero stands at (6, 0, 2), with the blueprint pick-ups' factory.
class SettlementResearchLabTest : public SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        auto* blueprints = GameObject::Create("Blueprints")->AddComponent<scene::BlueprintResourceFactory>();
        GameObject* templateObject = Inactive("Blueprint_Default");
        auto* blueprint = templateObject->AddComponent<scene::BlueprintResource>();
        // The type is set before the template goes to the factory.
        blueprint->SetType(scene::BlueprintResource::Default);
        blueprints->SetTemplates({blueprint});

        lab = Inactive("Lab");
        // The buildings are put below the lab while it is still inactive, as the lab takes its
        // researchable ids from the buildings it finds there.
        for (const char* id : {"lab_saw", "lab_mill"}) {
            GameObject* building = GameObject::Create(std::string("Building ") + id, &lab->GetTransform());
            building->AddComponent<economy::UnlockableByResource>()->SetBlueprintToUnlock(id);
            building->SetActive(std::string(id) == "lab_saw");  // inactive buildings count too
        }
        handler = lab->AddComponent<SettlementResearchLabHandler>();
        // Activated last, with both buildings in place, so that the lab can gather their ids and
        // start listening for purchases.
        lab->SetActive(true);
    }

    // Kept out of SetUp so that a test can first buy a blueprint while there is no hero.
    void SpawnHero() {
        // A small level as a scene document: each $ref names the id of a component elsewhere in
        // the same text. The hero below the factory is inactive because it serves as the template,
        // not as the player.
        const char* document = R"({"objects": [{"name": "Location",
            "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                           "_hideTutorial": true}}],
            "children": [
              {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
              {"name": "PlayerCharacterFactory",
               "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
               "children": [{"name": "Hero", "active": false,
                 "components": [{"type": "PlayerCharacter", "id": "hero"}]}]}]}]})";
        Scene* scene = SceneManager::GetActiveScene();
        SceneDocument::BuildScene(SceneDocument::Parse(document, "lab level"), *scene, "lab level");
        // Spawning may take a few frames, so this steps one at a time and stops as soon as the
        // player exists, after 5 at the latest.
        for (int frame = 0; frame < 5 && !session::Location::WasPlayerSpawned(); ++frame) Frames(1);
        // A failed assertion leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_TRUE(session::Location::WasPlayerSpawned());
        // A known place away from the origin, which the drop's position is later compared with.
        session::Location::Instance()->GetPlayerCharacter()->GetTransform().SetPosition(Vector3(6, 0, 2));
    }

    // Lists the ids of the pick-ups lying in the scene. Testing for active in the hierarchy keeps
    // out the factory's template, whose object is inactive.
    static std::vector<std::string> Dropped() {
        std::vector<std::string> ids;
        for (scene::BlueprintResource* pickup : FindObjectsOfType<scene::BlueprintResource>())
            if (pickup->GetGameObject().ActiveInHierarchy()) ids.push_back(pickup->Id());
        return ids;
    }

    GameObject* lab = nullptr;
    SettlementResearchLabHandler* handler = nullptr;
};

TEST_F(SettlementResearchLabTest, ABlueprintBoughtAtTheLabDropsItsPickupAtTheHero) {
    // Both ids are expected although the lab_mill building is inactive. The order is the set's
    // own, sorted by name.
    EXPECT_EQ(handler->ResearchableBlueprints(), (std::set<std::string>{"lab_mill", "lab_saw"}));
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    products->PurchaseBlueprintProduct("lab_saw");
    EXPECT_TRUE(Dropped().empty()) << "no hero yet: nothing drops";

    SpawnHero();
    // The empty result also shows that lab_saw, bought before the hero arrived, is not dropped
    // belatedly once there is one.
    products->PurchaseBlueprintProduct("elsewhere");
    EXPECT_TRUE(Dropped().empty()) << "a blueprint the lab does not research";
    products->PurchaseBlueprintProduct("lab_mill");
    ASSERT_EQ(Dropped(), std::vector<std::string>{"lab_mill"});
    // Looks at active pick-ups only, since the template lies elsewhere and would fail the position
    // check.
    for (scene::BlueprintResource* pickup : FindObjectsOfType<scene::BlueprintResource>()) {
        if (pickup->GetGameObject().ActiveInHierarchy()) {
            EXPECT_EQ(pickup->GetTransform().Position(), Vector3(6, 0, 2));
        }
    }

    lab->SetActive(false);
    // lab_saw was bought at the start of the test, so that purchase is undone first to make the
    // next line a new one.
    products->RevertBlueprintProductPurchase("lab_saw");
    products->PurchaseBlueprintProduct("lab_saw");
    // The one pick-up left is lab_mill's from before; a lab still listening would have made it
    // two.
    EXPECT_EQ(Dropped().size(), 1u) << "a disabled lab no longer listens";
}

}  // namespace
}  // namespace wf::creatures

// Stands after the namespaces are closed, hence the fully qualified class name.
WF_COMPONENT(wf::creatures::RecordingWorkerZone, "SettlementTestRecordingWorkerZone");
