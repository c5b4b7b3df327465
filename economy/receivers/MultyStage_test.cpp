#include "economy/receivers/MultyStageResourceReceiver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/host/AppHost.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/ReceiverViewsTestSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "scene/effects/CustomVfx.h"
#include "scene/effects/RegisterEffectsComponents.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;

// Records the stages it is told of.
class RecordingAction final : public MultyStageBuildingAction {
public:
    std::vector<int> stages;
    void StageCompleted(int stage) override { stages.push_back(stage); }
};

// The trigger hooks are the volume's own; the tests reach them without physics.
class TestMonumentSite final : public MultyStageResourceReceiver {
public:
    using MultyStageResourceReceiver::OnBeginInteraction;
};

class MultyStageTest : public testing::ReceiverViewTest {
protected:
    void TearDown() override {
        app::AppHost::ResetForTests();
        services::AdsService::ResetForTests();
        ReceiverViewTest::TearDown();
    }

    // A big monument of three stages with parts for stages 0, 1 and 2 and a recording action; inactive.
    void Build(int stagesBought) {
        for (int i = 0; i < stagesBought; ++i)
            SaveOf<storage::SaveProductMembers>().PurchaseMultyStageProduct("Monument-1");
        receiver = MakeSite<TestMonumentSite>("big_monument", "Monument-1");
        GameObject* object = GameObject::Create("Monument");
        object->SetActive(false);
        std::vector<Ref<MultyStageProductPartBase>> parts;
        for (int stage = 0; stage < 3; ++stage) {
            auto* part = GameObject::Create("Stage " + std::to_string(stage), object->transform())
                             ->AddComponent<MultyStageProductPart>();
            part->SetStages(stage, stage + 1);
            stageParts.push_back(part);
            parts.emplace_back(part);
        }
        scaffold = GameObject::Create("Scaffold", object->transform())
                       ->AddComponent<MultyStageProductConstructionPart>();
        scaffold->Setup(0, 1, 0);
        parts.emplace_back(scaffold);
        action = object->AddComponent<RecordingAction>();
        building = object->AddComponent<MultyStageUnlockableByResource>();
        building->Setup(receiver, std::move(parts), {action});
    }
    static bool On(const Component* part) { return part->GetGameObject().ActiveSelf(); }
    bool ReceiverOn() const { return receiver->GetGameObject().ActiveSelf(); }

    // The hero with a bag holding the amounts, standing still long enough to pay.
    ResourceCollector* MakeHero(int wood, int stone) {
        GameObject* bagObject = GameObject::Create("Bag");
        auto* entityId = bagObject->AddComponent<scene::EntityId>();
        entityId->SetBaseId(std::string(ResourceStorage::PlayerStorageName));
        auto* bag = bagObject->AddComponent<ResourceStorage>();
        bag->SetEntityId(entityId);
        bag->SetPlacementId("player");
        SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", Wood, wood, "test", true);
        SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", Stone, stone, "test", true);
        GameObject* object = GameObject::Create("Hero");
        object->SetActive(false);
        auto* collector = object->AddComponent<ResourceCollector>();
        collector->SetResourceStorage(bag);
        object->SetActive(true);
        Frames(10);
        return collector;
    }

    TestMonumentSite* receiver = nullptr;
    MultyStageUnlockableByResource* building = nullptr;
    std::vector<MultyStageProductPart*> stageParts;
    MultyStageProductConstructionPart* scaffold = nullptr;
    RecordingAction* action = nullptr;
};

TEST_F(MultyStageTest, WithOneStageBoughtTheBuildingShowsItAndAsksTheSecondPriceASecondAfterEnable) {
    MakeCounterFactory();
    Build(1);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    EXPECT_EQ(building->PurchasedStages(), 1);
    EXPECT_EQ(receiver->TotalStages(), 3);
    EXPECT_FALSE(On(stageParts[0]));
    EXPECT_TRUE(On(stageParts[1]));
    EXPECT_FALSE(On(stageParts[2]));
    EXPECT_FALSE(ReceiverOn()) << "switched off at enable";

    Frames(58);
    EXPECT_FALSE(ReceiverOn());
    Frames(4);  // 1 s
    ASSERT_TRUE(ReceiverOn());
    const std::vector<settings::ResourceSet> second{{Stone, 5}, {Wood, 2}};
    EXPECT_EQ(receiver->ResourceSets(), second);
    EXPECT_EQ(receiver->ResourcesRequired(), 7);
    EXPECT_EQ(receiver->Counters().size(), 2u) << "the counters of the second price";
    EXPECT_FALSE(receiver->IsFull());
}

TEST_F(MultyStageTest, PayingAStageCountsItResetsTheSiteAndRunsTheActionsUntilTheLastStaysOff) {
    MakeCounterFactory();
    Build(1);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    Frames(62);
    ASSERT_TRUE(ReceiverOn());

    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Stone, 5, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Wood, 2, "test");
    ASSERT_TRUE(receiver->IsFull());
    receiver->InvokeFull();  // the purchase's ad flow has ended
    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 2);
    EXPECT_EQ(action->stages, std::vector<int>{2});
    EXPECT_EQ(receiver->GetResourcesTotal(), 0) << "the site's storage starts the next stage empty";
    EXPECT_TRUE(receiver->Counters().empty());
    EXPECT_FALSE(ReceiverOn());
    EXPECT_TRUE(On(stageParts[2]));
    EXPECT_FALSE(On(stageParts[1]));
    Frames(62);
    ASSERT_TRUE(ReceiverOn());
    EXPECT_EQ(receiver->ResourceSets(), (std::vector<settings::ResourceSet>{{Wood, 30}}));
    ASSERT_EQ(receiver->Counters().size(), 1u);
    EXPECT_EQ(Label(**receiver->Counters().begin()), "30");

    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Wood, 30, "test");
    receiver->InvokeFull();
    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 3);
    EXPECT_EQ(action->stages, (std::vector<int>{2, 3}));
    Frames(120);
    EXPECT_FALSE(ReceiverOn()) << "every stage is bought";
    EXPECT_TRUE(receiver->ResourceSets().empty());
    EXPECT_TRUE(receiver->IsFull());
}

TEST_F(MultyStageTest, TheHeroPaysStageAfterStageWithoutAnAdsServiceAndTheBuildingGrows) {
    // A host whose container has no ads service.
    app::AppHost::ResetForTests();
    services::AdsService::ResetForTests();
    auto host = std::make_shared<app::testing::ContainerOnlyHost>();
    app::AppHost::AttachAppHost(host);
    MakeCounterFactory();
    ResourceCollector* hero = MakeHero(100, 10);
    Build(0);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    Frames(62);
    ASSERT_TRUE(ReceiverOn());
    receiver->OnBeginInteraction(*hero);
    Frames(90);  // ten ticks of one

    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 1)
        << "Full came at once, without ads";
    EXPECT_EQ(action->stages, std::vector<int>{1});
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", Wood), 90);
    EXPECT_TRUE(On(stageParts[1]));
    EXPECT_FALSE(ReceiverOn());

    Frames(62);
    ASSERT_TRUE(ReceiverOn());
    EXPECT_EQ(receiver->Counters().size(), 2u);
    receiver->OnBeginInteraction(*hero);  // the hero is still inside the reopened volume
    Frames(90);
    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 2);
    EXPECT_EQ(action->stages, (std::vector<int>{1, 2}));
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", Stone), 5);
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", Wood), 88);
    EXPECT_TRUE(On(stageParts[2]));
}

TEST_F(MultyStageTest, AConstructionPartFollowsOnlyTheFirstDepositAfterEnable) {
    Build(0);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    EXPECT_FALSE(On(scaffold)) << "nothing deposited";
    EXPECT_TRUE(On(stageParts[0]));

    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Wood, 1, "test");
    receiver->ResourceReceived.Invoke();
    EXPECT_TRUE(On(scaffold)) << "shown from the first deposit";

    // Later deposits are not followed until the next enable.
    SaveOf<storage::SaveStorageMembers>().ClearStorage("Monument-1");
    receiver->ResourceReceived.Invoke();
    EXPECT_TRUE(On(scaffold));
    building->GetGameObject().SetActive(false);
    building->GetGameObject().SetActive(true);
    EXPECT_FALSE(On(scaffold));
}

TEST_F(MultyStageTest, WithoutADescriptorTheBuildingHasNoStagesAndTheReceiverStaysOff) {
    Build(0);
    receiver->SetProductId("unknown_monument");
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    EXPECT_EQ(receiver->TotalStages(), 0);
    EXPECT_TRUE(On(stageParts[0]));
    Frames(120);
    EXPECT_FALSE(ReceiverOn());
    EXPECT_TRUE(receiver->ResourceSets().empty());
}

// ---- stage actions ----

class StageActionTest : public MultyStageTest {
protected:
    void SetUp() override {
        MultyStageTest::SetUp();
        platform::CorvKit::ResetForTests();
        services::AnalyticsHelper::ResetForTests();
        std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    }
    void TearDown() override {
        services::AnalyticsHelper::ResetForTests();
        platform::CorvKit::ResetForTests();
        MultyStageTest::TearDown();
    }

    template <class T>
    T* MakeAction() {
        return GameObject::Create(std::string(T::kTypeName))->AddComponent<T>();
    }
};

TEST_F(StageActionTest, TheBigMonumentReportsThePartAndIterationOfEachStage) {
    auto* handler = MakeAction<BigMonumentAnalyticsHandler>();
    struct Case {
        int stage, part, iteration;
    };
    const std::vector<Case> cases{{1, 1, 1}, {20, 20, 1}, {21, 1, 2}, {40, 20, 2}, {41, 1, 3}};
    for (const Case& c : cases) handler->StageCompleted(c.stage);

    const std::vector<nlohmann::json> events = platform::testing::TrackedEvents("big_moonument_stage_built");
    ASSERT_EQ(events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events[i]["eventParam1"], cases[i].part) << "stage " << cases[i].stage;
        EXPECT_EQ(events[i]["eventParam2"], cases[i].iteration) << "stage " << cases[i].stage;
    }
}

TEST_F(StageActionTest, TheEffectPlaysAtTheRendererOfTheStageAndTheEventNamesTheBuilding) {
    scene::RegisterEffectsComponents();
    auto* factory = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
    GameObject* effect = GameObject::Create("Poof", factory->transform());
    effect->SetActive(false);
    auto* poof = effect->AddComponent<scene::CustomVfx>();
    poof->SetType(scene::CustomVfxType::FxFirePoof);
    factory->SetTemplates({Ref<scene::CustomVfx>(poof)});

    std::vector<Ref<Renderer>> renderers;
    for (int i = 0; i < 4; ++i) {
        GameObject* object = GameObject::Create("Floor " + std::to_string(i));
        object->transform()->SetPosition({0, float(i) * 10, 0});
        renderers.emplace_back(object->AddComponent<MeshRenderer>());
    }
    // The last floor's mesh sits 2 units off its origin.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{1, 0, 0}, {3, 2, 0}});
    mesh->RecalculateBounds();
    renderers[3]->GetGameObject().AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* vfx = MakeAction<MultyStageVfxAction>();
    vfx->Setup(renderers, scene::CustomVfxType::FxFirePoof);
    for (auto [stage, position] : {std::pair{1, Vector3{0, 0, 0}}, std::pair{2, Vector3{0, 10, 0}},
                                   std::pair{9, Vector3{2, 31, 0}}, std::pair{0, Vector3{0, 0, 0}}}) {
        vfx->StageCompleted(stage);
        ASSERT_FALSE(factory->ActiveProducts().empty());
        EXPECT_EQ(factory->ActiveProducts().back()->GetTransform().Position(), position) << stage;
    }

    Build(0);
    auto* event = MakeAction<MultyStageUpgradeEventAction>();
    event->SetBuilding(building);
    std::vector<std::pair<MultyStageUnlockableByResource*, int>> raised;
    EventConnection connection = MultyStageUpgradeEventAction::OnMultistageBuildingUpgrade.Connect(
        [&](MultyStageUnlockableByResource* b, int stage) { raised.emplace_back(b, stage); });
    event->StageCompleted(4);
    EXPECT_EQ(raised, (std::vector<std::pair<MultyStageUnlockableByResource*, int>>{{building, 4}}));
}

}  // namespace
}  // namespace wf::economy
