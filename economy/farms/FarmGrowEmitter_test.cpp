// The timed farm plot: planting starts a saved timer, the bar, text and stages follow it, a skip completes
// it, and a harvest un-buys the planting purchase.
#include "economy/farms/FarmGrowEmitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::economy {
namespace {

using testing::ReceiverTest;
using testing::TestSite;

class FarmGrowEmitterTest : public ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        InstallAds(false);  // a paid plot is planted at once, without an interstitial to wait for
        DeviceClock::SetFixedStart(DateTime(2026, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc).Ticks());
        planted = FarmGrowEmitter::OnPlantedReady().Connect([this](FarmGrowEmitter&) { ++plantedCount; });
        ready = FarmGrowEmitter::OnEmitterReady().Connect([this](FarmGrowEmitter&) { ++readyCount; });
    }

    void TearDown() override {
        planted = {};
        ready = {};
        ReceiverTest::TearDown();
    }

    static void GrowingMinutes(int minutes) {
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_resourceEmitterParameters": {"_specialGrowingEmitterSettings": [{"_growingResourceType": "Wood",
                "_totalResourceAmountPerEmitter": 8, "_growingTimeMinutes": )" +
                std::to_string(minutes) + "}]}}");
    }

    // A plot with five growth stages planted by the "site" product, on an inactive object.
    FarmGrowEmitter* MakePlot(const std::string& containerId = "WonderTree_01",
                              settings::ResourceType treeType = settings::ResourceType::Wood) {
        site = MakeSite("site", "FarmPlot_" + containerId);
        site->GetGameObject().SetActive(true);
        GameObject* object = Inactive("Plot");
        auto* purchase = object->AddComponent<UnlockableByResource>();
        purchase->SetReceiver(site);
        tree = Inactive("Tree")->AddComponent<FarmTreeResourceEmitter>();
        tree->SetResourceType(treeType);
        plant = GameObject::Create("Plant");
        plant->SetActive(false);  // the scene shows the seed bed, not the tree, until it grows
        growing = GameObject::Create("Growing");
        seed = GameObject::Create("Seed");
        canvas = GameObject::Create("Canvas");
        std::vector<Renderer*> states;
        for (int i = 0; i < 5; ++i) states.push_back(GameObject::Create("Stage")->AddComponent<Renderer>());
        text = GameObject::Create("Text")->AddComponent<Text>();
        bar = GameObject::Create("Bar")->AddComponent<ui::ResourceReviveTimer>();
        auto* plot = object->AddComponent<FarmGrowEmitter>();
        plot->SetContainerId(containerId);
        plot->SetLockingPurchase(purchase);
        plot->SetReceiver(site);
        plot->SetTree(tree);
        plot->SetRoots(plant, growing, seed, canvas);
        plot->SetGrowingStates(states);
        plot->SetTimer(bar, text);
        return plot;
    }

    static void Start(FarmGrowEmitter* plot) {
        plot->GetGameObject().SetActive(true);
        Frames(1);
    }

    static storage::ResourceMineContainer& Container(const std::string& id = "WonderTree_01") {
        return storage::SaveGroup<storage::SaveFarmMembers>()->GetResourceMineContainer(id);
    }

    TestSite* site = nullptr;
    FarmTreeResourceEmitter* tree = nullptr;
    GameObject* plant = nullptr;
    GameObject* growing = nullptr;
    GameObject* seed = nullptr;
    GameObject* canvas = nullptr;
    Text* text = nullptr;
    ui::ResourceReviveTimer* bar = nullptr;
    int plantedCount = 0;
    int readyCount = 0;
    EventConnection planted;
    EventConnection ready;
};

TEST(FarmGrowEmitterStage, RoundsTheStageHalvesToEven) {
    struct Case {
        float progress;
        int stages;
        int stage;
    };
    const Case cases[] = {{0.4f, 5, 2}, {0.25f, 3, 0}, {0.75f, 3, 2},
                          {0.0f, 5, 0}, {1.0f, 5, 4},  {0.5f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " of " + std::to_string(c.stages));
        EXPECT_EQ(FarmGrowEmitter::StageOf(c.progress, c.stages), c.stage);
    }
}

// A ten-minute plot planted four minutes ago shows 06:00 left, a bar of 0.4 and stage 2 of 5; when the
// timer completes the tree is shown and the growth is reported once.
TEST_F(FarmGrowEmitterTest, APlantedPlotShowsItsTimeLeftAndStageAndGrowsReady) {
    GrowingMinutes(10);
    FarmGrowEmitter* plot = MakePlot();
    Start(plot);
    EXPECT_TRUE(plot->IsLockerEmpty()) << "a plot never used starts unplanted";
    EXPECT_FLOAT_EQ(Container().Interval(), 600.0f);
    EXPECT_EQ(tree->TotalResourceAmount(), 8);
    EXPECT_FALSE(plant->ActiveSelf());

    site->ForcePurchase();
    Frames(1);
    EXPECT_EQ(plantedCount, 1);
    EXPECT_TRUE(plot->IsSkipTimeAvailable());
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_TRUE(growing->ActiveSelf());
    EXPECT_TRUE(seed->ActiveSelf());

    // Half a second short of four minutes (the frame adds its own sixtieth), so the text is not at a
    // boundary.
    Container().UpdateLastIterationTime(239.5f);
    Frames(1);
    EXPECT_EQ(text->GetText(), "06:00");
    EXPECT_NEAR(bar->Progress(), 0.4f, 1e-3f);
    EXPECT_EQ(plot->PrevState(), 2);
    EXPECT_EQ(readyCount, 0);

    DeviceClock::Advance(361);
    Frames(1);
    EXPECT_TRUE(plot->PlantIsReady());
    EXPECT_EQ(readyCount, 1);
    EXPECT_TRUE(plant->ActiveSelf());
    EXPECT_FALSE(growing->ActiveSelf());
    EXPECT_FALSE(seed->ActiveSelf());
    EXPECT_FALSE(canvas->ActiveSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(plant->GetTransform().LocalScale().x, 1.0f) << "the tree grows in from half size";
}

TEST_F(FarmGrowEmitterTest, APlotWithoutItsRecordGrowsForFiveMinutesAndSaysSo) {
    GrowingMinutes(10);
    LogCapture log;
    FarmGrowEmitter* plot = MakePlot("WonderTree_02", settings::ResourceType::Stone);
    Start(plot);
    EXPECT_TRUE(log.Contains("<color=cyan> Settings not found ! </color>"));
    EXPECT_FLOAT_EQ(Container("WonderTree_02").Interval(), 300.0f);
}

TEST_F(FarmGrowEmitterTest, SkippingNeedsATicketOrAWatchedVideo) {
    GrowingMinutes(10);
    struct Case {
        bool ticket;
        bool video;
        bool ready;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        const std::string id = "WonderTree_skip" + std::to_string(index++);
        readyCount = 0;
        FarmGrowEmitter* plot = MakePlot(id);
        Start(plot);
        site->ForcePurchase();
        Frames(1);
        plot->SkipTimer(c.ticket, c.video);
        Frames(1);
        EXPECT_EQ(plot->PlantIsReady(), c.ready);
        EXPECT_EQ(readyCount, c.ready ? 1 : 0);
        EXPECT_EQ(plant->ActiveSelf(), c.ready);
        EXPECT_EQ(canvas->ActiveSelf(), !c.ready);
        GameObject::DestroyImmediate(&plot->GetGameObject());
    }
}

// A fresh plot that starts ready is grown and harvestable at once, without either event.
TEST_F(FarmGrowEmitterTest, AFreshStartReadyPlotStartsGrownWithoutEvents) {
    GrowingMinutes(10);
    FarmGrowEmitter* plot = MakePlot();
    plot->SetIsStartReady(true);
    Start(plot);
    EXPECT_TRUE(plot->PlantIsReady());
    EXPECT_TRUE(plant->ActiveSelf());
    EXPECT_EQ(plantedCount, 0);
    EXPECT_EQ(readyCount, 0);
}

// Cutting the tree to the end un-buys the purchase 0.1 s later and shows the empty plot again.
TEST_F(FarmGrowEmitterTest, AHarvestUnbuysThePlantingPurchase) {
    GrowingMinutes(1);
    FarmGrowEmitter* plot = MakePlot();
    plot->SetIsStartReady(true);
    Start(plot);
    ASSERT_TRUE(plot->PlantIsReady());
    ResourceCollector* hero = MakeHero(0);
    tree->Collected.Invoke(*tree, *hero);
    Frames(3);
    EXPECT_TRUE(plot->PlantIsReady()) << "not before 0.1 s";
    Frames(5);
    EXPECT_TRUE(plot->IsLockerEmpty());
    EXPECT_FALSE(plant->ActiveSelf());
    EXPECT_TRUE(growing->ActiveSelf());
    EXPECT_TRUE(seed->ActiveSelf());
}

// The timer lives in the save: a plot planted before the game closed is ready when the level loads
// after its time, and reports the growth.
TEST_F(FarmGrowEmitterTest, APlotGrownWhileAwayIsReadyWhenLoaded) {
    GrowingMinutes(10);
    FarmGrowEmitter* plot = MakePlot();
    Start(plot);
    site->ForcePurchase();
    Frames(1);
    GameObject::DestroyImmediate(&plot->GetGameObject());
    GameObject::DestroyImmediate(&site->GetGameObject());
    DeviceClock::Advance(601);

    FarmGrowEmitter* again = MakePlot();
    readyCount = 0;
    Start(again);
    EXPECT_FALSE(again->IsLockerEmpty()) << "the purchase is kept in the save";
    EXPECT_TRUE(again->PlantIsReady());
    EXPECT_EQ(readyCount, 1);
    EXPECT_TRUE(plant->ActiveSelf());
}

}  // namespace
}  // namespace wf::economy
