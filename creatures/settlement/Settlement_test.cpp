// The settlement: a house hiring its first worker and switching workers, the vacancies of a type, the
// lighthouse's sale and pause, the VIP factories following the subscription, and the worker figures.
#include "creatures/settlement/Settlement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/ai/WorkerTestSupport.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/scene/Find.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "missions/IslandMissionsSet.h"
#include "scene/ids/DynamicEntityIdsController.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::creatures {
namespace {

using settings::AIResourceCollectorType;
using settings::ResourceType;

using MultyStageWorkerSetTest = wf::testing::EngineTest;

TEST_F(MultyStageWorkerSetTest, ShowsTheLastTwoWorkersTheBuildingHasPassed) {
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
        std::vector<MultyStageWorkerSet::Worker> workers;
        std::vector<GameObject*> figures;
        for (int stage = 1; stage <= 4; ++stage) {
            figures.push_back(GameObject::Create("Figure " + std::to_string(stage)));
            workers.push_back({stage, 2147483647, Ref<GameObject>(figures.back())});
        }
        auto* set = GameObject::Create("Set")->AddComponent<MultyStageWorkerSet>();
        set->SetWorkers(workers);
        set->UpdateVisibility(c.stage, c.resources);
        std::vector<bool> shown;
        for (GameObject* figure : figures) shown.push_back(figure->ActiveSelf());
        EXPECT_EQ(shown, c.shown) << "at " << c.stage << " stages";
    }
}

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

class SettlementTest : public economy::testing::ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        GameObject::Create("Ids")->AddComponent<scene::DynamicEntityIdsController>();
        auto* factory = GameObject::Create("Workers")->AddComponent<AIResourceCollectorFactory>();
        factory->SetTemplates(
            {testing::MakeWorkerTemplate(AIResourceCollectorType::UnemployedCollector, ResourceType::None),
             testing::MakeWorkerTemplate(AIResourceCollectorType::WoodCollector, ResourceType::Wood)});
        auto* pickups = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
        pickups->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Wood),
                               economy::testing::MakePickupTemplate(ResourceType::Gold)});
        island = Inactive("Island");
        missionsSet = island->AddComponent<missions::IslandMissionsSet>();
    }

    SettlementWorkersHandler* MakeHouse(const std::string& id) {
        GameObject* object = Inactive(id);
        object->GetTransform().SetParent(&island->GetTransform());
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId(id);
        GameObject* spawn = GameObject::Create("Spawn", &object->GetTransform());
        spawn->GetTransform().SetPosition(Vector3(3, 0, 1));
        auto* house = object->AddComponent<SettlementWorkersHandler>();
        house->SetParts(entity, &spawn->GetTransform(),
                        {AIResourceCollectorType::WoodCollector, AIResourceCollectorType::EmeraldCollector});
        return house;
    }

    // A gem mine of the emerald workers, listed by the island.
    economy::SpecialResourceMine* MakeGemMine() {
        GameObject* object = Inactive("Emerald mine");
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId("Emerald_1");
        auto* mine = object->AddComponent<economy::SpecialResourceMine>();
        mine->SetParts(entity, nullptr, nullptr);
        mine->SetCollectorType(AIResourceCollectorType::EmeraldCollector);
        missionsSet->MutableSpecialMines().emplace_back(mine);
        object->SetActive(true);
        return mine;
    }

    storage::SettlementWorkerContainer& Record() {
        return storage::SaveGroup<storage::SaveTradePortMembers>()->GetSettlementWorkerContainer("");
    }

    GameObject* island = nullptr;
    missions::IslandMissionsSet* missionsSet = nullptr;
};

TEST_F(SettlementTest, AHouseWithoutALinkHiresAnUnemployedWorkerAndRecordsIt) {
    SettlementWorkersHandler* house = MakeHouse("House_1");
    island->SetActive(true);
    house->GetGameObject().SetActive(true);
    AIResourceCollector* worker = house->ResourceCollector();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Type(), AIResourceCollectorType::UnemployedCollector);
    EXPECT_EQ(worker->GetTransform().Position(), Vector3(3, 0, 1));
    EXPECT_EQ(worker->GetTransform().Parent(), &island->GetTransform());
    EXPECT_EQ(worker->HouseId(), "House_1");
    const storage::ResourceCollectorContainer link = Record().GetResourceCollectorContainer("House_1");
    EXPECT_FALSE(link.id.empty());
    EXPECT_EQ(link.id, worker->EntityId()->Id());
    EXPECT_EQ(link.type, AIResourceCollectorType::UnemployedCollector);
    EXPECT_EQ(Record().GetSettlementWorkersCount(AIResourceCollectorType::UnemployedCollector), 1);

    // Switching to wood: the new worker stands where the old one stood and the record follows.
    worker->GetTransform().SetPosition(Vector3(5, 0, 5));
    std::vector<AIResourceCollectorType> changes;
    house->ActiveResourceCollectorTypeChanged.Subscribe(
        [&](SettlementWorkersHandler&, AIResourceCollectorType type) { changes.push_back(type); });
    house->SwitchResourceCollector(AIResourceCollectorType::WoodCollector);
    AIResourceCollector* woodWorker = house->ResourceCollector();
    ASSERT_NE(woodWorker, nullptr);
    EXPECT_EQ(woodWorker->Type(), AIResourceCollectorType::WoodCollector);
    EXPECT_EQ(woodWorker->GetTransform().Position(), Vector3(5, 0, 5));
    EXPECT_EQ(changes, std::vector<AIResourceCollectorType>{AIResourceCollectorType::WoodCollector});
    EXPECT_EQ(Record().GetResourceCollectorContainer("House_1").type, AIResourceCollectorType::WoodCollector);
    EXPECT_EQ(Record().GetSettlementWorkersCount(AIResourceCollectorType::UnemployedCollector), 0);
    EXPECT_EQ(Record().GetSettlementWorkersCount(AIResourceCollectorType::WoodCollector), 1);
}

TEST_F(SettlementTest, TwoWoodWorkersFillTheVacanciesAndAGemTypeHasOne) {
    MakeGemMine();
    SettlementWorkersHandler* third = MakeHouse("House_3");
    island->SetActive(true);
    Record().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    EXPECT_EQ(third->GetVacanciesCount(AIResourceCollectorType::WoodCollector), 2);
    EXPECT_TRUE(third->IsResourceCollectorAvailable(AIResourceCollectorType::WoodCollector));
    Record().AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    EXPECT_FALSE(third->IsResourceCollectorAvailable(AIResourceCollectorType::WoodCollector));

    EXPECT_TRUE(third->IsSpecialResourceCollector(AIResourceCollectorType::EmeraldCollector));
    EXPECT_EQ(third->GetVacanciesCount(AIResourceCollectorType::EmeraldCollector), 1);
    EXPECT_TRUE(third->IsResourceCollectorAvailable(AIResourceCollectorType::EmeraldCollector));
    third->GetGameObject().SetActive(true);
    third->SwitchResourceCollector(AIResourceCollectorType::EmeraldCollector);
    EXPECT_EQ(third->ResourceCollector(), nullptr) << "a gem worker is not spawned";
    ASSERT_NE(third->LinkedSpecialMine(), nullptr);
    EXPECT_TRUE(storage::SaveGroup<storage::SaveFarmMembers>()->IsSpecialResourceMineActive("Emerald_1"));
    EXPECT_FALSE(third->IsResourceCollectorAvailable(AIResourceCollectorType::EmeraldCollector))
        << "the only mine is taken";
    EXPECT_EQ(Record().GetResourceCollectorContainer("House_3").id, "Emerald_1");
}

TEST_F(SettlementTest, TheLighthouseDropsOnePickupAndHidesItsReceiverForTheTimeout) {
    economy::ResourceStorage* storage = MakeStorage("Beacon_1", "beacon_place");
    auto* receiver = storage->GetGameObject().AddComponent<economy::EndlessResourceReceiver>();
    receiver->SetProductId("beacon");
    receiver->SetResourceStorage(storage);
    storage->GetGameObject().SetActive(true);
    GameObject* object = Inactive("Lighthouse");
    GameObject* spawn = GameObject::Create("Drop", &object->GetTransform());
    spawn->GetTransform().SetPosition(Vector3(2, 0, 2));
    auto* lighthouse = object->AddComponent<SettlementLighthouseHandler>();
    lighthouse->SetParts(ResourceType::Gold, &spawn->GetTransform(), receiver);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(lighthouse->Delay(), 30.0f);

    receiver->InvokeFull();
    std::vector<economy::Resource*> drops;
    for (economy::Resource* pickup : FindObjectsOfType<economy::Resource>())
        if (pickup->Placement() == "settlement_lighthouse") drops.push_back(pickup);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->Type(), ResourceType::Gold);
    EXPECT_EQ(drops[0]->Amount(), 1);
    EXPECT_FALSE(receiver->GetGameObject().ActiveSelf());
    Frames(60 * 29);
    EXPECT_FALSE(receiver->GetGameObject().ActiveSelf());
    Frames(60 * 2);
    EXPECT_TRUE(receiver->GetGameObject().ActiveSelf());
}

TEST_F(SettlementTest, LosingTheSubscriptionRevertsTheVipFactoriesNotBoughtForGood) {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    products->ForcePurchaseProduct("vip_mill", "Mill_1", true);
    VipDedicatedFactoriesHandler::ApplyState(true);
    EXPECT_TRUE(products->IsProductPurchased("Saw_1"));
    EXPECT_TRUE(products->IsProductPurchased("Mill_1"));
    EXPECT_FALSE(products->IsProductPurchased("Saw_2")) << "not a VIP factory";
    VipDedicatedFactoriesHandler::ApplyState(false);
    EXPECT_FALSE(products->IsProductPurchased("Saw_1"));
    EXPECT_TRUE(products->IsProductPurchased("Mill_1")) << "bought for good";
}

}  // namespace
}  // namespace wf::creatures
