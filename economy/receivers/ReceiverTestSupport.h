#pragma once
// Shared by the paying-point tests: a registered save with designer prices (ReceiverTestSupport.cc: a site
// paid in 25 wood for 5 XP, a two-price site, land cells, a product with a parent, a blueprint product and
// an endless product), an ads service that keeps its interstitials open, a receiver registry over a list,
// and the hero and sites built in code. Setting these up adds the collector, the box and the site
// component types, so it is compiled once (ReceiverTestSupport.cc) rather than in every receiver test.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/testing/TestSupport.h"

namespace wf::app::testing {
class ContainerOnlyHost;
}
namespace wf::services::testing {
class PendingInterstitialAds;
}

namespace wf::economy::testing {

// Records each interstitial request; the test ends the ad flow by calling the callback.
using RecordingAds = services::testing::PendingInterstitialAds;

// The trigger hooks are the volume's own; the tests reach them without physics.
class TestSite final : public LimitedResourceReceiver {
public:
    TestSite();
    ~TestSite() override;
    using LimitedResourceReceiverBase::OnBeginInteraction;
    using LimitedResourceReceiverBase::OnEndInteraction;
};

class TestDepositPoint final : public ResourceReceiver {
public:
    TestDepositPoint();
    ~TestDepositPoint() override;
    using ResourceReceiver::OnBeginInteraction;
    using ResourceReceiver::OnEndInteraction;
};

// A registry over a fixed list, as the island's mission content keeps one.
class ListRegistry final : public IslandReceiverRegistry {
public:
    ~ListRegistry() override;
    std::vector<LimitedResourceReceiverBase*> receivers;
    std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversByName(
        const std::string& id) override;
    std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>& ids) override;
    LimitedResourceReceiverBase* GetResourceReceiverByMask(const std::string&) override;
    void RecalculatePurchaseBasedLevelProgress() override;
};

class ReceiverTest : public StorageTest {
protected:
    ReceiverTest();
    ~ReceiverTest() override;
    void SetUp() override;
    void TearDown() override;

    // A new host; with the service, its ads are `ads`.
    void InstallAds(bool withService);

    // The hero with a bag of its own, standing still long enough to pay.
    ResourceCollector* MakeHero(int wood, int stone = 0);

    // A site on an inactive object; the box, when given a width, is its land cell's size.
    TestSite* MakeSite(const std::string& productId, const std::string& storageId, float boxWidth = 0);

    // What each deposit added to the storage, in order.
    static std::vector<int> Deposits(const std::vector<Update>& updates);

    static std::vector<nlohmann::json> Events(const std::string& name);

    std::shared_ptr<RecordingAds> ads;
    ListRegistry registry;
    ReceiverViewHooks _hooks;  // those the counters' registration installed, put back afterwards
    wf::testing::TempDir _resources;
    std::shared_ptr<app::testing::ContainerOnlyHost> _host;
};

}  // namespace wf::economy::testing
