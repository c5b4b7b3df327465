/*
 * Runs the recorders against a save registered with the storage service, with fake adverts and
 * purchase services bound in a container-only host. A test adds a recorder to a game object, lets
 * one frame pass so that it connects, raises events through the save or the fakes, and reads the
 * island records back. The save, the host and the session flags are static and outlive a test, so
 * the fixture resets them around each one.
 */
#include "services/analytics/IslandStepDataRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "services/ads/AdsService.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::services {
namespace {

using settings::ResourceType;
using storage::GameSaveData;
using storage::IslandQuestStepData;
using storage::IslandStepData;

// An ads service whose impressions the test raises.
class RaisedAds final : public services::IAdsService {
public:
    // Returns the public event below, the one the recorder connects to, so an Invoke by the test
    // reaches the recorder directly.
    Event<const services::IAdsImpressionResult&>& InterstitialImpressionCompleted() override {
        return interstitial;
    }
    Event<const services::IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override {
        return rewarded;
    }
    // The rest of the interface is inert, since the recorder uses only the two completion events.
    bool IsInterstitialAvailable(const std::string&) override { return false; }
    void ShowInterstitial(const std::string&, services::AdsImpressionCallback) override {}
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }
    void ShowRewardedVideo(const std::string&, services::AdsImpressionCallback) override {}
    bool IsBannerAvailable() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}

    Event<const services::IAdsImpressionResult&> interstitial;
    Event<const services::IAdsImpressionResult&> rewarded;
};

struct Purchase final : IPurchaseProductResult {
    // In the initialiser list the outer name is the member and the inner one the parameter, so the
    // equal names do not clash.
    Purchase(bool succeeded, std::string id) : succeeded(succeeded), id(std::move(id)) {}
    bool IsSucceeded() const override { return succeeded; }
    const std::string& ProductId() const override { return id; }
    bool succeeded;
    std::string id;
};

// The purchase service's ended purchases, raised by the test.
class RaisedPurchases final : public services::IPurchaseCompletions {
public:
    EventConnection ConnectPurchaseProductComplete(
        std::function<void(const services::IPurchaseProductResult&)> handler) override {
        // The caller gets the connection and with it the lifetime of the subscription; the fake
        // keeps no hold on it.
        return complete.Connect(std::move(handler));
    }
    Event<const services::IPurchaseProductResult&> complete;
};

// Gives each test its own fakes and save; _purchases is made with the fixture object, _ads in
// SetUp.
class IslandStepDataRecorderTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return "{}"; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        // Another test in this executable may have left its save registered with the storage service.
        storage::StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        // Has to follow the resets above, which would otherwise drop the provider again.
        storage::testing::RegisterGameSaveProvider();
        _ads = std::make_shared<RaisedAds>();
        auto host = std::make_shared<app::testing::ContainerOnlyHost>();
        // Both fakes are bound under their interfaces, the types by which the recorder's lookups
        // ask, and before the host is attached, so whoever finds the host finds them too.
        app::CreateService(host->container, _ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
        app::CreateService(host->container, _purchases)
            .ExclusivelyBindTo<services::IPurchaseCompletions>()
            .AsSingleton();
        app::AppHost::AttachAppHost(host);
        // Without these resets only the first recorder started in the whole process would count a
        // session. Two calls serve three recorders, as the info and quest recorders have the same
        // base.
        BaseIslandStepDataRecorder<IslandStepData>::ResetSessionForTests();
        BaseIslandStepDataRecorder<IslandQuestStepData>::ResetSessionForTests();
    }
    void TearDown() override {
        // Clears the statics so that the fakes and the save do not reach the next test; the base
        // class goes last, the reverse of SetUp.
        services::AdsService::ResetForTests();
        app::AppHost::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        DesignerSaveTest::TearDown();
    }
    // Dereferences without a check, so it is usable only while the save registered by SetUp is in
    // place.
    static GameSaveData& Save() { return *storage::RegisteredSave(); }
    template <class T>
    T* StartRecorder() {
        GameObject* object = GameObject::Create("Recorders");
        T* recorder = object->AddComponent<T>();
        // The recorder subscribes in Start, which needs a frame to run; an event raised before
        // that would go unheard. The returned pointer belongs to the game object and dies with it.
        Frames(1);
        return recorder;
    }

    std::shared_ptr<RaisedAds> _ads;
    std::shared_ptr<RaisedPurchases> _purchases = std::make_shared<RaisedPurchases>();
};

// One recorder lives through the whole test and its totals build up, so the order of the steps
// matters.
TEST_F(IslandStepDataRecorderTest, EveryEventCountsIntoTheRecordOfItsRecorder) {
    auto* recorder = StartRecorder<IslandStepDataRecorder>();
    GameSaveData& save = Save();
    // The in and out columns are running totals, not the effect of one row: after -50 the spent
    // side is 50, 0 changes nothing, and 30 brings the earned side to 30 while the spent side
    // stays at 50.
    const struct {
        int diff;
        ResourceType type;
        int in, out;
    } currency[] = {{-50, ResourceType::Money, 0, 50},
                    {0, ResourceType::Money, 0, 50},
                    {30, ResourceType::Money, 30, 50}};
    for (const auto& c : currency) {
        storage::testing::Base(save).ChangeCurrency(0, c.diff, "test");
        EXPECT_EQ(storage::testing::Core(save).IslandStepData().incommingCurrency[c.type], c.in) << c.diff;
        EXPECT_EQ(storage::testing::Core(save).IslandStepData().outcommingCurrency[c.type], c.out) << c.diff;
    }
    // A second currency proves the mapping from number to resource type: 3 lands on Scroll, where
    // 0 above landed on Money.
    storage::testing::Base(save).ChangeCurrency(3, 4, "test");
    EXPECT_EQ(storage::testing::Core(save).IslandStepData().incommingCurrency[ResourceType::Scroll], 4);

    storage::testing::Experience(save).IncrementCompletedCaveCount();
    storage::testing::Missions(save).AddEnemyKilled(settings::AIEnemyType(0),
                                                    settings::AIEnemyClass::Soldier);
    storage::testing::Pets(save).SetPlayerCharacterPet(settings::CharacterPetType::Wolf);
    storage::testing::Pets(save).SetPlayerCharacterPet(settings::CharacterPetType::None);  // not counted
    storage::testing::Backpacks(save).SetActivePlayerBackpack("bag_fox");
    const services::AdsImpressionResult watched(true);
    const services::AdsImpressionResult skipped(false);
    // Raised once watched and once skipped, so the expected count of 1 shows that the skipped one
    // was ignored.
    _ads->rewarded.Invoke(watched);
    _ads->rewarded.Invoke(skipped);
    _ads->interstitial.Invoke(watched);
    const Purchase bought(true, "coins1"), failed(false, "coins2");
    // Called directly because the service's event passes a reference and could not deliver the
    // null case.
    recorder->OnPurchaseProductComplete(&bought);
    recorder->OnPurchaseProductComplete(&failed);
    recorder->OnPurchaseProductComplete(nullptr);

    const IslandStepData& record = storage::testing::Core(save).IslandStepData();
    EXPECT_EQ(record.completedCaveCount, 1);
    EXPECT_EQ(record.enemyKillCountCount, 1);
    EXPECT_EQ(record.petCount, 1);
    EXPECT_EQ(record.backPackCount, 1);
    EXPECT_EQ(record.rewardedVideoCount, 1);
    EXPECT_EQ(record.interstitialCount, 1);
    EXPECT_EQ(record.iapProductIds, (std::vector<std::string>{"coins1"}));
    // The one session comes from StartRecorder, after SetUp raised the flag again.
    EXPECT_EQ(record.sessionCount, 1);
    // The other records are not counted into, and a record replaced after sending is counted from then on.
    EXPECT_EQ(storage::testing::Core(save).IslandQuestStepData(), IslandQuestStepData());
    // The count starts over in the cleared record: 1 shows that the recorder fetched it anew,
    // while a continued count would give 2.
    storage::testing::Core(save).ClearIslandStepData();
    storage::testing::Experience(save).IncrementCompletedCaveCount();
    EXPECT_EQ(storage::testing::Core(save).IslandStepData().completedCaveCount, 1);

    // Destroyed, it counts nothing more.
    Object::Destroy(recorder->gameObject());
    // The frame lets the destruction take effect, and with it the dropping of the connections.
    Frames(1);
    storage::testing::Experience(save).IncrementCompletedCaveCount();
    EXPECT_EQ(storage::testing::Core(save).IslandStepData().completedCaveCount, 1);
}

// Raises the purchases through the service's event, so it covers the subscription made in Start as
// well as the handler.
TEST_F(IslandStepDataRecorderTest, ThePurchaseServicesBoughtProductsAreCountedWhileTheRecorderLives) {
    auto* recorder = StartRecorder<IslandStepDataRecorder>();
    const Purchase bought(true, "noads"), failed(false, "coins2");
    _purchases->complete.Invoke(bought);
    _purchases->complete.Invoke(failed);
    EXPECT_EQ(storage::testing::Core(Save()).IslandStepData().iapProductIds,
              (std::vector<std::string>{"noads"}));
    Object::Destroy(recorder->gameObject());
    Frames(1);
    // A connection still alive would append a second "noads" here.
    _purchases->complete.Invoke(bought);
    EXPECT_EQ(storage::testing::Core(Save()).IslandStepData().iapProductIds,
              (std::vector<std::string>{"noads"}));
}

// The order of starting decides who gets a shared session: the info recorder starts before the
// quest recorder, so info ends at 1 and quest at 0. The step recorder has a flag of its own, and
// the second round finds both flags already used.
TEST_F(IslandStepDataRecorderTest, EachRecordTypeCountsOneSessionPerRun) {
    StartRecorder<IslandStepDataRecorder>();
    StartRecorder<IslandInfoDataRecorder>();
    StartRecorder<IslandQuestStepDataRecorder>();
    // The scene started again in the same run.
    StartRecorder<IslandStepDataRecorder>();
    StartRecorder<IslandInfoDataRecorder>();
    EXPECT_EQ(storage::testing::Core(Save()).IslandStepData().sessionCount, 1);
    EXPECT_EQ(storage::testing::Core(Save()).IslandInfoData().sessionCount, 1);
    // The quest record shares the info record's flag.
    EXPECT_EQ(storage::testing::Core(Save()).IslandQuestStepData().sessionCount, 0);
}

}  // namespace
}  // namespace wf::services
