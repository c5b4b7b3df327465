#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSaveData.h"
#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/receivers/RegisterReceiverComponents.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::economy {
namespace {

using settings::ResourceSet;
using settings::ResourceType;

// Designer data: a site paid in wood, a two-price site, land cells (XP from the box), a product with a
// parent, and an endless product whose price grows with each purchase.
constexpr const char* kSettings = R"({
    "_productsSettings": {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
        {"_id": "site", "_price": [{"_type": "Wood", "_count": 25}], "_xp": 5},
        {"_id": "two_price", "_price": [{"_type": "Wood", "_count": 30}, {"_type": "Stone", "_count": 5}]},
        {"_id": "Land_Cell", "_price": [{"_type": "Wood", "_count": 2}]},
        {"_id": "hut", "_price": [{"_type": "Wood", "_count": 2}], "_parentProducts": ["site"]},
        {"_id": "forge", "_price": [{"_type": "Wood", "_count": 3}], "_blueprintRequired": true}
    ]}],
    "_endlessPriceDescriptors": [
        {"_id": "beacon", "_price": [{"_type": "Wood", "_count": 10}],
         "_priceProgress": [{"_progress": [{"_type": "Wood", "_count": 5}]},
                            {"_progress": [{"_type": "Wood", "_count": 20}]}],
         "_endlessProgress": true}
    ]},
    "_xpSettings": {"_levelProgressDescriptor": [0, 1000], "_smallCellXP": 3, "_bigCellXP": 9}
})";

// Records each interstitial request; the test ends the ad flow by calling the callback.
using RecordingAds = services::testing::PendingInterstitialAds;

// The trigger hooks are the volume's own; the tests reach them without physics.
class TestSite final : public LimitedResourceReceiver {
public:
    using LimitedResourceReceiverBase::OnBeginInteraction;
    using LimitedResourceReceiverBase::OnEndInteraction;
};

class TestDepositPoint final : public ResourceReceiver {
public:
    using ResourceReceiver::OnBeginInteraction;
    using ResourceReceiver::OnEndInteraction;
};

// A registry over a fixed list, as the island's mission content keeps one.
class ListRegistry final : public IslandReceiverRegistry {
public:
    std::vector<LimitedResourceReceiverBase*> receivers;
    std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversByName(
        const std::string& id) override {
        std::vector<LimitedResourceReceiverBase*> found;
        for (auto* r : receivers)
            if (r->ProductId() == id) found.push_back(r);
        return found;
    }
    std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>& ids) override {
        std::vector<LimitedResourceReceiverBase*> found;
        for (auto* r : receivers)
            if (std::find(ids.begin(), ids.end(), r->ProductId()) != ids.end()) found.push_back(r);
        return found;
    }
    LimitedResourceReceiverBase* GetResourceReceiverByMask(const std::string&) override { return nullptr; }
    void RecalculatePurchaseBasedLevelProgress() override {}
};

class ReceiverTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        platform::CorvKit::ResetForTests();
        services::AnalyticsHelper::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        Resources::SetRoot(_resources.Path());
        InstallAds(true);
        RegisterReceiverComponents();  // the save's forced purchases reach the scene's sites
        _hooks = LimitedResourceReceiverBase::ViewHooks();
        std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    }
    void TearDown() override {
        IslandReceiverRegistry::Uninstall(&registry);
        LimitedResourceReceiverBase::ViewHooks() = _hooks;
        app::AppHost::ResetForTests();
        services::AdsService::ResetForTests();
        services::AnalyticsHelper::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        platform::CorvKit::ResetForTests();
        StorageTest::TearDown();
    }

    void InstallAds(bool withService) {
        app::AppHost::ResetForTests();
        services::AdsService::ResetForTests();
        _host = std::make_shared<app::testing::ContainerOnlyHost>();
        if (withService)
            app::CreateService(_host->container, ads)
                .ExclusivelyBindTo<services::IAdsService>()
                .AsSingleton();
        app::AppHost::AttachAppHost(_host);
    }

    // The hero with a bag of its own, standing still long enough to pay.
    ResourceCollector* MakeHero(int wood, int stone = 0) {
        ResourceStorage* bag = MakeStorage("PlayerStorage", "player");
        bag->GetGameObject().SetActive(true);
        storage::testing::Storage(*_save).AddResource("PlayerStorage", ResourceType::Wood, wood, "test",
                                                      true);
        if (stone)
            storage::testing::Storage(*_save).AddResource("PlayerStorage", ResourceType::Stone, stone, "test",
                                                          true);
        GameObject* object = Inactive("Hero");
        auto* collector = object->AddComponent<ResourceCollector>();
        collector->SetResourceStorage(bag);
        object->SetActive(true);
        Frames(10);
        return collector;
    }

    // A site on an inactive object; the box, when given a width, is its land cell's size.
    TestSite* MakeSite(const std::string& productId, const std::string& storageId, float boxWidth = 0) {
        ResourceStorage* storage = MakeStorage(storageId, storageId + "_place");
        GameObject* object = &storage->GetGameObject();
        if (boxWidth > 0) object->AddComponent<BoxCollider>()->SetSize(Vector3(boxWidth, 1, 7));
        auto* site = object->AddComponent<TestSite>();
        site->SetProductId(productId);
        site->SetResourceStorage(storage);
        return site;
    }

    // What each deposit added to the storage, in order.
    static std::vector<int> Deposits(const std::vector<Update>& updates) {
        std::vector<int> amounts;
        for (const Update& u : updates) amounts.push_back(u.count - u.previous);
        return amounts;
    }

    static std::vector<nlohmann::json> Events(const std::string& name) {
        return platform::testing::TrackedEvents(name);
    }

    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    ListRegistry registry;
    ReceiverViewHooks _hooks;  // those the counters' registration installed, put back afterwards
    wf::testing::TempDir _resources;
    std::shared_ptr<app::testing::ContainerOnlyHost> _host;
};

// ---- paying ----

TEST_F(ReceiverTest, APriceOf25IsPaidOneTenTimesThenTenThenFiveAndPurchasedAfterTheAd) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    auto& updates = Record("Site_1");
    int full = 0;
    site->Full.Subscribe([&] { ++full; });
    const int xpBefore = storage::testing::Experience(*_save).XP();

    site->OnBeginInteraction(*hero);
    Frames(180);

    EXPECT_EQ(Deposits(updates), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10, 5}));
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 75);
    EXPECT_EQ(updates.back().placement, "player") << "the site's deposit names the bag's placement";
    EXPECT_TRUE(site->JustPurchased);
    EXPECT_FALSE(site->IsReceiving(*hero));
    EXPECT_EQ(storage::testing::Experience(*_save).XP(), xpBefore + 5);
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_buy_land");
    const auto builds = Events("build");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_NE(builds[0].dump().find(R"(\"Site_1\":\"site\")"), std::string::npos) << builds[0].dump();
    EXPECT_EQ(full, 0) << "Full waits for the ad flow";
    ads->Finish();
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(storage::testing::Products(*_save).IsProductPurchased("Site_1"))
        << "the owner records the purchase, not the site";
}

TEST_F(ReceiverTest, TwoPricesWithTooLittleStoneNeverFillAndLeaveTheShortfall) {
    ResourceCollector* hero = MakeHero(100, 3);
    TestSite* site = MakeSite("two_price", "Site_2");
    site->GetGameObject().SetActive(true);
    auto& updates = Record("Site_2");
    site->OnBeginInteraction(*hero);
    Frames(3);  // the first tick
    ASSERT_EQ(updates.size(), 2u) << "one tick serves each type of the price";
    EXPECT_EQ(updates[0].type, ResourceType::Wood);
    EXPECT_EQ(updates[1].type, ResourceType::Stone);
    Frames(600);

    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_2", ResourceType::Wood), 30);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_2", ResourceType::Stone), 3);
    EXPECT_EQ(site->GetLeftAmount(ResourceType::Stone), 2);
    EXPECT_EQ(site->GetLeftAmount(ResourceType::Wood), 0);
    EXPECT_FALSE(site->IsFull());
    EXPECT_NEAR(site->GetFillAmount(), 33.0f / 35.0f, 1e-5f);
    EXPECT_TRUE(ads->requests.empty());
    EXPECT_TRUE(site->IsReceiving(*hero)) << "the routine keeps ticking while the hero stays";
}

TEST_F(ReceiverTest, WalkingMovesNothingAndLeavingKeepsTheDepositWhileTheStepStartsAgainAtOne) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    auto& updates = Record("Site_1");
    site->OnBeginInteraction(*hero);
    for (int frame = 0; frame < 60; ++frame) {
        hero->GetTransform().SetPosition(Vector3(0.01f * static_cast<float>(frame + 1), 0, 0));
        Frames(1);
    }
    EXPECT_TRUE(updates.empty()) << "a walking hero pays nothing";

    // Standing still: ten ticks of one, then one of ten.
    for (int frame = 0;
         frame < 200 && storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood) < 20;
         ++frame)
        Frames(1);
    site->OnEndInteraction(*hero);
    const int paid = storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood);
    ASSERT_EQ(paid, 20);
    Frames(60);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood), paid)
        << "leaving keeps the deposit";

    const std::size_t before = updates.size();
    site->OnBeginInteraction(*hero);
    Frames(3);
    ASSERT_GT(updates.size(), before);
    EXPECT_EQ(updates[before].count - updates[before].previous, 1) << "the step starts again at 1";
}

TEST_F(ReceiverTest, OfTwoOverlappingSitesTheFirstToLockTheHeroIsPaidAndTheOtherWaitsForItToFill) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* first = MakeSite("site", "Site_1");
    TestSite* second = MakeSite("Land_Cell", "Cell_1");
    first->GetGameObject().SetActive(true);
    second->GetGameObject().SetActive(true);
    auto& firstUpdates = Record("Site_1");
    auto& secondUpdates = Record("Cell_1");
    first->OnBeginInteraction(*hero);
    second->OnBeginInteraction(*hero);
    for (int frame = 0; frame < 300 && !first->JustPurchased; ++frame) {
        Frames(1);
        if (!first->JustPurchased) {
            ASSERT_TRUE(secondUpdates.empty()) << "paid while the first held the hero";
        }
    }
    ASSERT_TRUE(first->JustPurchased);
    EXPECT_EQ(firstUpdates.size(), 12u);
    Frames(30);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Cell_1", ResourceType::Wood), 2)
        << "released once the first was full";
}

TEST_F(ReceiverTest, CellsRequestTheBuildingAdWithoutABuildEventAndTakeTheirXPFromTheBoxWidth) {
    struct Case {
        float width;
        int xp;
    };
    const Case cases[] = {{7.0f, 3}, {7.01f, 9}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ads->requests.clear();
        ResourceCollector* hero = MakeHero(10);
        TestSite* cell = MakeSite("Land_Cell", "Cell_" + std::to_string(index++), c.width);
        cell->GetGameObject().SetActive(true);
        const int xpBefore = storage::testing::Experience(*_save).XP();
        cell->OnBeginInteraction(*hero);
        Frames(30);
        EXPECT_EQ(storage::testing::Experience(*_save).XP(), xpBefore + c.xp);
        ASSERT_EQ(ads->requests.size(), 1u);
        EXPECT_EQ(ads->requests[0].first, "ad_interstitial_build_building");
    }
    EXPECT_TRUE(Events("build").empty());
}

TEST_F(ReceiverTest, WithoutAnAdsServiceAPaidSiteIsFullAtOnce) {
    InstallAds(false);
    ResourceCollector* hero = MakeHero(100);
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    int full = 0;
    site->Full.Subscribe([&] { ++full; });
    site->OnBeginInteraction(*hero);
    Frames(180);
    EXPECT_EQ(full, 1);
}

TEST_F(ReceiverTest, AForcedPurchaseForGoodCannotBeRevertedAndAPlainOneCan) {
    struct Case {
        bool forGood;
        bool revertable;
    };
    const Case cases[] = {{true, false}, {false, true}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forGood);
        const std::string id = "Forced_" + std::to_string(index++);
        TestSite* site = MakeSite("site", id);
        site->GetGameObject().SetActive(true);
        int empty = 0;
        site->Empty.Subscribe([&] { ++empty; });
        site->ForcePurchase(c.forGood);
        EXPECT_EQ(storage::testing::Storage(*_save).GetResource(id, ResourceType::Wood), 25);
        EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased(id));
        site->UnPurchase();
        EXPECT_EQ(storage::testing::Products(*_save).IsProductPurchased(id), !c.revertable);
        EXPECT_EQ(empty, c.revertable ? 1 : 0);
        EXPECT_EQ(storage::testing::Storage(*_save).GetResource(id, ResourceType::Wood),
                  c.revertable ? 0 : 25);
        EXPECT_EQ(site->JustPurchased, !c.revertable);
    }
}

TEST_F(ReceiverTest, ASiteWaitsForItsBlueprintThenTakesItBeforeThePrice) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* forge = MakeSite("forge", "Forge_1");
    forge->GetGameObject().SetActive(true);
    auto& updates = Record("Forge_1");
    int used = 0;
    forge->BlueprintUsed.Subscribe([&] { ++used; });
    EXPECT_TRUE(forge->IsLockedByBlueprint());
    EXPECT_FALSE(forge->IsInitialized());
    EXPECT_EQ(forge->GetFillAmount(), 0.0f);
    forge->OnBeginInteraction(*hero);
    Frames(60);
    EXPECT_TRUE(updates.empty()) << "nothing is paid before the blueprint is owned";

    storage::testing::Products(*_save).PurchaseBlueprintProduct(
        "forge");  // bought elsewhere while the site is enabled
    EXPECT_TRUE(forge->IsInitialized());
    Frames(30);
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductBlueprintUsed("forge"));
    EXPECT_EQ(used, 0) << "the blueprint is still flying in";
    EXPECT_TRUE(updates.empty());
    Frames(60);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Forge_1", ResourceType::Wood), 3);
    EXPECT_TRUE(forge->JustPurchased);
}

TEST_F(ReceiverTest, APurchaseOnFirstEnableHappensOncePerStorageId) {
    TestSite* gift = MakeSite("site", "Gift_1");
    gift->SetPurchasedOnFirstEnable(true);
    gift->GetGameObject().SetActive(true);
    EXPECT_TRUE(gift->IsFull());
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Gift_1"));
    gift->UnPurchase();
    EXPECT_FALSE(gift->IsFull()) << "a reverted gift is not given again";
    EXPECT_FALSE(storage::testing::Products(*_save).IsProductPurchased("Gift_1"));
}

TEST_F(ReceiverTest, TheSavesForcedPurchaseAndItsRevertGoThroughTheScenesSite) {
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    int empty = 0;
    site->Empty.Subscribe([&] { ++empty; });
    storage::testing::Products(*_save).ForcePurchaseProduct("site", "Site_1", false);
    EXPECT_TRUE(site->JustPurchased) << "the site made the purchase itself";
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood), 25);
    site->GetGameObject().SetActive(false);  // hidden by its owner once built

    storage::testing::Products(*_save).RevertProductPurchaseForce("site", "Site_1", false);
    EXPECT_FALSE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(site->JustPurchased);
    EXPECT_TRUE(site->GetGameObject().ActiveSelf()) << "shown again for paying";

    // A receiver id with no site in the scene is still bought by the save alone.
    storage::testing::Products(*_save).ForcePurchaseProduct("site", "Elsewhere_1", false);
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Elsewhere_1"));
    EXPECT_EQ(ads->requests.size(), 1u);
}

TEST_F(ReceiverTest, AnUnpaidParentLocksTheSiteUntilItIsFull) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* parent = MakeSite("site", "Site_1");
    TestSite* hut = MakeSite("hut", "Hut_1");
    registry.receivers = {parent, hut};
    IslandReceiverRegistry::Install(&registry);
    parent->GetGameObject().SetActive(true);
    hut->GetGameObject().SetActive(true);
    int allParents = 0;
    hut->AllParentsFull.Subscribe([&] { ++allParents; });
    EXPECT_TRUE(hut->IsLockedByParent);
    hut->OnBeginInteraction(*hero);
    EXPECT_FALSE(hut->IsReceiving(*hero)) << "a locked site takes nothing";

    storage::testing::Products(*_save).PurchaseProduct("Site_1", false);
    parent->InvokeFull();
    EXPECT_FALSE(hut->IsLockedByParent);
    EXPECT_EQ(allParents, 1);
    EXPECT_TRUE(hut->IsInitialized());
}

// ---- variants ----

TEST_F(ReceiverTest, ADepositPointFillsOnlyTheFreePlaceOnePerTick) {
    ResourceCollector* hero = MakeHero(30);
    ResourceStorage* storage = MakeStorage("Depot", "depot");
    GameObject* object = &storage->GetGameObject();
    auto* point = object->AddComponent<TestDepositPoint>();
    point->SetResourceStorage(storage);
    object->SetActive(true);
    storage->SetResourceLimit(5);
    auto& updates = Record("Depot");
    point->OnBeginInteraction(*hero);
    Frames(120);
    EXPECT_EQ(Deposits(updates), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 25);
    point->OnEndInteraction(*hero);
    EXPECT_FALSE(point->IsReceiving(*hero));
}

TEST_F(ReceiverTest, AnEndlessProductCountsItsPurchasesAndShowsTheNextPrice) {
    GameObject* object = &MakeStorage("Beacon_1")->GetGameObject();
    auto* beacon = object->AddComponent<EndlessResourceReceiver>();
    beacon->SetProductId("beacon");
    beacon->SetResourceStorage(object->GetComponent<ResourceStorage>());
    object->SetActive(true);
    const int first = beacon->ResourcesRequired();
    beacon->MarkPurchased();
    beacon->ResetState();
    const int second = beacon->ResourcesRequired();
    beacon->MarkPurchased();
    beacon->ResetState();
    EXPECT_EQ(storage::testing::Products(*_save).GetEndlessProductPurchasesCount("Beacon_1"), 1);
    const auto price =
        settings::GameSettings::Instance()->ProductsSettings().GetEndlessProductPrice("beacon", 1);
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(beacon->ResourceSets().front().Count(), price->front().Count());
    EXPECT_LT(first, second);
    EXPECT_LT(second, beacon->ResourcesRequired());
}

TEST_F(ReceiverTest, AMultipurposeReceiverGivenTwoSetsNeedsTheirSumAndAsksForTwoCounters) {
    std::vector<ResourceType> counters;
    LimitedResourceReceiverBase::ViewHooks().createCounter = [&](ResourceType type,
                                                                 LimitedResourceReceiverBase&) {
        counters.push_back(type);
        return nullptr;
    };
    GameObject* object = &MakeStorage("Quest_1")->GetGameObject();
    auto* receiver = object->AddComponent<MultipurposeResourceReceiver>();
    receiver->SetResourceStorage(object->GetComponent<ResourceStorage>());
    object->SetActive(true);
    EXPECT_TRUE(receiver->IsFull()) << "an empty price is full at once";
    object->SetActive(false);
    receiver->ResetState();
    receiver->AddResourceSets({ResourceSet(ResourceType::Wood, 10), ResourceSet(ResourceType::Stone, 4)});
    object->SetActive(true);
    EXPECT_EQ(receiver->ResourcesRequired(), 14);
    EXPECT_FALSE(receiver->IsFull());
    EXPECT_EQ(counters, (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone}));
}

TEST_F(ReceiverTest, APaidLandCellRisesFromBelowWhileGrowingFromFlat) {
    TestSite* cell = MakeSite("Land_Cell", "Cell_1", 7.0f);
    GameObject* land = Inactive("Land");
    land->transform()->SetPosition(Vector3(3, 0, 4));
    auto* rise = land->AddComponent<CellUnlockVfx>();
    rise->SetReceiver(cell);
    land->SetActive(true);
    cell->InvokeFull();
    EXPECT_EQ(land->transform()->LocalScale(), Vector3(1, 0, 1));
    EXPECT_FLOAT_EQ(land->transform()->Position().y, -2.0f);
    Frames(30);
    EXPECT_NEAR(land->transform()->LocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(land->transform()->Position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(land->transform()->Position().x, 3.0f);
}

// ---- unlockable objects ----

TEST_F(ReceiverTest, ABuiltObjectIsRecordedAndAfterARestartShowsAtOnceWithoutXPOrAnAd) {
    // The island: a site and the house it builds, hidden until paid.
    auto build = [this](const std::string& name) {
        TestSite* site = MakeSite("site", "Site_1");
        GameObject* house = GameObject::Create(name + " house");
        GameObject* owner = Inactive(name);
        auto* unlockable = owner->AddComponent<UnlockableByResource>();
        unlockable->SetReceiver(site);
        unlockable->SetObject(house);
        site->GetGameObject().SetActive(true);
        owner->SetActive(true);
        return std::pair{site, house};
    };
    ResourceCollector* hero = MakeHero(100);
    auto [site, house] = build("First");
    EXPECT_FALSE(house->ActiveSelf());
    site->OnBeginInteraction(*hero);
    Frames(180);
    ads->Finish();
    EXPECT_TRUE(house->ActiveSelf());
    EXPECT_FALSE(site->GetGameObject().ActiveSelf());
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    const int xp = storage::testing::Experience(*_save).XP();

    // A restart: the save is written to its file and read back, and the island is built anew.
    app::NimboGameSaveData::Save();
    ReloadSave();
    ASSERT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    ads->requests.clear();
    auto [again, rebuilt] = build("Second");
    Frames(2);
    EXPECT_TRUE(rebuilt->ActiveSelf());
    EXPECT_FALSE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(storage::testing::Experience(*_save).XP(), xp);
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(ReceiverTest, AnUnlockableShowsTheProductsItUnlocksOnlyOncePaidAndLeavesPaidOnesAlone) {
    std::ofstream(_resources.Path() / "GameSettings.json") << R"({"_productsSettings":
        {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
            {"_id": "gate", "_price": [{"_type": "Wood", "_count": 1}], "_lockedProducts": ["a", "b"]},
            {"_id": "a", "_price": [{"_type": "Wood", "_count": 1}]},
            {"_id": "b", "_price": [{"_type": "Wood", "_count": 1}]}]}]}})";
    app::NimboGameSettings<>::ResetForTests();
    TestSite* gate = MakeSite("gate", "Gate_1");
    TestSite* a = MakeSite("a", "A_1");
    TestSite* b = MakeSite("b", "B_1");
    storage::testing::Products(*_save).PurchaseProduct("B_1", false);
    registry.receivers = {gate, a, b};
    IslandReceiverRegistry::Install(&registry);
    b->GetGameObject().SetActive(true);
    a->GetGameObject().SetActive(true);
    GameObject* owner = Inactive("Gate owner");
    auto* unlockable = owner->AddComponent<UnlockableByResource>();
    unlockable->SetReceiver(gate);
    unlockable->SetObject(GameObject::Create("Gate"));
    gate->GetGameObject().SetActive(true);
    owner->SetActive(true);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf()) << "a paid dependant is left as it is";
    gate->ForcePurchase();
    ads->Finish();
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::economy
