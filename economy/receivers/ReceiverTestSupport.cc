/*
 * Builds the surroundings in which paying points are tested: designer settings in a temporary
 * directory, a container-only host that can carry the recording ads, and a registry that answers
 * from a plain list of pointers. SetUp resets the process-wide state before filling it, and
 * TearDown resets it again, with the storage fixture set up first and torn down last. MakeHero and
 * MakeSite then assemble objects around storages whose amounts live in the save, so a test can
 * change an amount through the save alone.
 */
#include "economy/receivers/ReceiverTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "economy/EconomyWiring.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "services/analytics/AnalyticsHelper.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::economy::testing {
namespace {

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

}  // namespace

TestSite::TestSite() = default;
TestSite::~TestSite() = default;

TestDepositPoint::TestDepositPoint() = default;
TestDepositPoint::~TestDepositPoint() = default;

ListRegistry::~ListRegistry() = default;

// Several sites may sell the same product, so all matches are returned, in list order; an unknown
// id gives an empty vector. Entries of `receivers` must not be null.
std::vector<LimitedResourceReceiverBase*> ListRegistry::EnumerateResourceReceiversByName(
    const std::string& id) {
    std::vector<LimitedResourceReceiverBase*> found;
    for (auto* r : receivers)
        if (r->ProductId() == id) found.push_back(r);
    return found;
}

// The result follows the order of `receivers`, not of `ids`, and an id named twice adds its sites
// once. With sites for "site" and "hut" in the list, the ids {"hut", "site"} give site, then hut.
std::vector<LimitedResourceReceiverBase*> ListRegistry::EnumerateResourceReceiversFrom(
    const std::vector<std::string>& ids) {
    std::vector<LimitedResourceReceiverBase*> found;
    for (auto* r : receivers)
        if (std::find(ids.begin(), ids.end(), r->ProductId()) != ids.end()) found.push_back(r);
    return found;
}

LimitedResourceReceiverBase* ListRegistry::GetResourceReceiverByMask(const std::string&) {
    return nullptr;
}

void ListRegistry::RecalculatePurchaseBasedLevelProgress() {}

ReceiverTest::ReceiverTest() : ads(std::make_shared<RecordingAds>()) {}

ReceiverTest::~ReceiverTest() = default;

void ReceiverTest::SetUp() {
    StorageTest::SetUp();
    platform::CorvKit::ResetForTests();
    services::AnalyticsHelper::ResetForTests();
    app::NimboGameSettings<>::ResetForTests();
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // Resources is pointed at the directory.
    std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
    Resources::SetRoot(_resources.Path());
    InstallAds(true);
    WireReceiverSceneHooks();  // the save's forced purchases reach the scene's sites
    // A copy, so a test may replace the hooks and TearDown can still put these back.
    _hooks = LimitedResourceReceiverBase::ViewHooks();
    // Removing a file that does not exist is no error here, so the first test of a run gets
    // through as well.
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
}

void ReceiverTest::TearDown() {
    // The registry is a member of this fixture, so it has to be uninstalled before the fixture
    // goes away.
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

// The previous host and the ads state are dropped first, so a test may call this again after SetUp
// has done so with true. The same `ads` object is bound each time; with false, the container has
// no ads binding at all.
void ReceiverTest::InstallAds(bool withService) {
    app::AppHost::ResetForTests();
    services::AdsService::ResetForTests();
    _host = std::make_shared<app::testing::ContainerOnlyHost>();
    if (withService)
        app::CreateService(_host->container, ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
    app::AppHost::AttachAppHost(_host);
}

// The amounts are booked through the save under the bag's id "PlayerStorage". A stone amount of
// zero books nothing, rather than an entry of zero.
ResourceCollector* ReceiverTest::MakeHero(int wood, int stone) {
    ResourceStorage* bag = MakeStorage("PlayerStorage", "player");
    bag->GetGameObject().SetActive(true);
    storage::testing::Storage(*_save).AddResource("PlayerStorage", ResourceType::Wood, wood, "test", true);
    if (stone)
        storage::testing::Storage(*_save).AddResource("PlayerStorage", ResourceType::Stone, stone, "test",
                                                      true);
    GameObject* object = Inactive("Hero");
    auto* collector = object->AddComponent<ResourceCollector>();
    // The collector gets its bag while the object is still inactive, so it is complete when it is
    // enabled.
    collector->SetResourceStorage(bag);
    object->SetActive(true);
    Frames(10);
    return collector;
}

// Storage, box and site share one object. Setters run before the caller activates it, so the site
// first enables with its product and storage known. A width of zero or less adds no box.
TestSite* ReceiverTest::MakeSite(const std::string& productId, const std::string& storageId, float boxWidth) {
    ResourceStorage* storage = MakeStorage(storageId, storageId + "_place");
    GameObject* object = &storage->GetGameObject();
    if (boxWidth > 0) object->AddComponent<BoxCollider>()->SetSize(Vector3(boxWidth, 1, 7));
    auto* site = object->AddComponent<TestSite>();
    site->SetProductId(productId);
    site->SetResourceStorage(storage);
    return site;
}

// Each update gives the new count less the previous one: 0 to 5, then 5 to 12, reads as {5, 7}. A
// withdrawal would show as a negative number.
std::vector<int> ReceiverTest::Deposits(const std::vector<Update>& updates) {
    std::vector<int> amounts;
    for (const Update& u : updates) amounts.push_back(u.count - u.previous);
    return amounts;
}

std::vector<nlohmann::json> ReceiverTest::Events(const std::string& name) {
    return platform::testing::TrackedEvents(name);
}

}  // namespace wf::economy::testing
