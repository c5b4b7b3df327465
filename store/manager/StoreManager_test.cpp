/*
 * Checks how the store manager locks, times and marks store bundles, by driving it against the
 * registered save and a device clock that the tests move by hand. A typical test applies a
 * configuration, builds a manager on the save, changes the save or the clock, and then reads the
 * locks, waits and new marks back. The order matters: the configuration is applied before the
 * manager is built from it, and a mission is completed in the save before the manager is told of
 * it. Waits are in seconds, and a negative one means that no re-check is pending.
 */
#include "store/manager/StoreManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "store/manager/StoreSectionRules.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/vip/SubscriptionHandler.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::IAPStoreBundleType;
using storage::StoreSectionType;

// The sample island's missions: Level_1_mission_1 at 0, _2 at 1, _3 at 2, the task card tutorial at 3, _4
// at 4.
constexpr const char* kM1 = "Level_1_mission_1";
constexpr const char* kM2 = "Level_1_mission_2";
constexpr const char* kM4 = "Level_1_mission_4";

// The manager and the checks work on the same save object, so what the manager writes can be read
// back at once through the storage test helpers.
class StoreManagerTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // Taken after the base SetUp has run; a missing save ends the set-up here instead of
        // failing later in MakeManager, which dereferences it.
        save = storage::RegisteredSave();
        ASSERT_TRUE(save);
        // The subscription is reached through static calls and not through the fixture, so it is
        // cleared on both sides of a test to keep one test's subscription out of the next.
        IapServiceHelper::CancelSubscription(nullptr);
    }
    void TearDown() override {
        IapServiceHelper::CancelSubscription(nullptr);
        // Drops the fixture's share before the base class tears down, so that this pointer does
        // not keep the save alive beyond it.
        save.reset();
        PricesTest::TearDown();
    }

    // The store lists of the test, with the packs' lock limits given.
    static void Configure(const std::string& packLimits, const std::string& more = "") {
        // The text given as more lands inside _iapSettings, right after _iAPStoreSettings, so it
        // has to begin with a comma. It may repeat a key from above, such as
        // _iapResourceOfferCooldown; the tests that do so count on the later value being the one
        // in force.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_iapSettings": {"_iapStorePackLockConfigsInScreen": [{"_type": "WinterPack", "_limits": )" +
                packLimits + R"(}],
                "_iapResourceOfferCooldown": [{"_type": "RaidStarterPack", "_time": 3600}],
                "_iapStoreLimitedBundleConfigs": [
                    {"_type": "PinkOutfitPack", "_bundleTimes": [{"_delay": 3600, "_duration": 86400},
                                                                 {"_delay": 0, "_duration": 3600}]},
                    {"_type": "PunkOutfitPack", "_bundleTimes": [{"_delay": 3600, "_duration": 600},
                                                                 {"_delay": 7200, "_duration": 600}]}],
                "_iAPStoreSettings": {"_bundles": [{"_bundleType": "WinterPack"}],
                                      "_bundlesRaid": [{"_bundleType": "RaidStarterPack"}]})" +
                more + "}}");
    }
    // Init reads the settings as they are now, so Configure comes first. The component belongs to
    // its game object, and the caller gets a plain pointer that it does not delete.
    StoreManager* MakeManager() {
        GameObject* object = GameObject::Create("StoreManager");
        auto* manager = object->AddComponent<StoreManager>();
        manager->Init(*settings::GameSettings::Instance(), *save);
        return manager;
    }
    // Changes only the save. A test that wants the manager to react calls OnMissionCompleted or
    // OnMissionStarted itself afterwards.
    void Complete(std::initializer_list<const char*> missions) {
        for (const char* mission : missions) storage::testing::Missions(*save).SetMissionCompleted(mission);
    }
    // New marks are kept by product id and not by bundle type, hence the conversion; the same
    // bundle can be new in one section and not in another.
    bool IsNew(StoreSectionType section, IAPStoreBundleType type) const {
        return storage::testing::Store(*save).IsNewStoreProduct(
            section, std::string(settings::IapProductIdByBundleType(type)));
    }

    std::shared_ptr<storage::GameSaveData> save;
};

TEST_F(StoreManagerTest, AMissionLimitHidesABundleBetweenItsStartAndTheCompletionOfItsEnd) {
    constexpr const char* kEnd = R"([{"_endHideMission": "Level_1_mission_2"}])";
    constexpr const char* kStart = R"([{"_startHideMission": "Level_1_mission_2"}])";
    constexpr const char* kBoth =
        R"([{"_startHideMission": "Level_1_mission_2", "_endHideMission": "Level_1_mission_4"}])";
    // One lock configuration and whether it should hide the winter pack at the stage it is listed
    // under.
    struct Case {
        const char* limits;
        bool locked;
    };
    // Each stage completes one more mission of the chain; every case builds a manager of its own.
    struct Stage {
        // Null for the first stage, which runs on the untouched save.
        const char* completes;
        std::vector<Case> cases;
    };
    // Completing mission 1 starts mission 2, which is why kStart turns from false to true at the
    // second stage. With kBoth the pack is visible at first although its end mission is not
    // completed, since its start has not come; it is still locked at the last stage because
    // mission 4 is open. An empty limit, or an end mission that does not exist, locks nothing.
    const Stage stages[] = {
        {nullptr,
         {{kEnd, true},
          {kStart, false},
          {kBoth, false},
          {"[]", false},
          {"[{}]", false},
          {R"([{"_endHideMission": "nowhere"}])", false}}},
        {kM1, {{kEnd, true}, {kStart, true}, {kBoth, true}}},
        {kM2, {{kEnd, false}, {kStart, true}, {kBoth, true}}},
    };
    for (const Stage& stage : stages) {
        // Completions add up in the one save, so the stages have to run in the order of the chain.
        if (stage.completes) Complete({stage.completes});
        for (const Case& c : stage.cases) {
            // The null check is needed here too, since a std::string cannot be built from a null
            // pointer.
            SCOPED_TRACE(std::string(stage.completes ? stage.completes : "a new game") + ": " + c.limits);
            Configure(c.limits);
            EXPECT_EQ(MakeManager()->IsBundleLockedByMission(IAPStoreBundleType::WinterPack), c.locked);
        }
    }
}

TEST_F(StoreManagerTest, ABundleHiddenUntilAnEndMissionIsMarkedNewInPacksWhenThatMissionIsCompleted) {
    Configure(R"([{"_endHideMission": "Level_1_mission_2"}])");
    // Availability also requires that the bundle was made available in the save. With that met up
    // front, the mission lock is what the first check below finds in the way.
    storage::testing::Store(*save).StoreBundleBecomeAvailable(IAPStoreBundleType::WinterPack);
    StoreManager* manager = MakeManager();
    const settings::GameSettings& settings = *settings::GameSettings::Instance();
    EXPECT_FALSE(
        StorePacksSectionRules::IsBundleAvailable(IAPStoreBundleType::WinterPack, manager, settings, *save));

    Complete({kM1});
    // Mission 1 is reported although it is not the limit's end mission, to show that some other
    // completion does not lift the lock.
    manager->OnMissionCompleted(kM1);
    EXPECT_TRUE(manager->IsBundleLockedByMission(IAPStoreBundleType::WinterPack)) << "not its end mission";
    Complete({kM2});
    manager->OnMissionCompleted(kM2);
    EXPECT_FALSE(manager->IsBundleLockedByMission(IAPStoreBundleType::WinterPack));
    EXPECT_TRUE(
        StorePacksSectionRules::IsBundleAvailable(IAPStoreBundleType::WinterPack, manager, settings, *save));
    // The mark also depends on WinterPack being listed under _bundles in Configure, because the
    // packs rule ignores bundles that are not listed.
    EXPECT_TRUE(IsNew(StoreSectionType::Packs, IAPStoreBundleType::WinterPack));
}

TEST_F(StoreManagerTest, AStartMissionHidesTheBundleFromTheMomentItStarts) {
    Configure(R"([{"_startHideMission": "Level_1_mission_2"}])");
    StoreManager* manager = MakeManager();
    EXPECT_FALSE(manager->IsBundleLockedByMission(IAPStoreBundleType::WinterPack));
    // Completing mission 1 is what makes mission 2 started in the save; the call below then tells
    // the manager of that start.
    Complete({kM1});
    manager->OnMissionStarted(kM2);
    EXPECT_TRUE(manager->IsBundleLockedByMission(IAPStoreBundleType::WinterPack));
    // The limit has a start and no end, so neither the completion of the start mission itself nor
    // a later one brings the bundle back.
    Complete({kM2, kM4});
    manager->OnMissionCompleted(kM4);
    EXPECT_TRUE(manager->IsBundleLockedByMission(IAPStoreBundleType::WinterPack)) << "never shown again";
}

TEST_F(StoreManagerTest, ABoughtRaidBundleComesBackMarkedNewInSpecialWhenItsCooldownIsOver) {
    Configure("[]");
    StoreManager* manager = MakeManager();
    // Nothing is called on the manager between the purchase and the reading of its wait: the
    // purchase in the save is enough to lock the bundle and to schedule the re-check for the 3600
    // seconds of its cooldown.
    storage::testing::Store(*save).StoreBundleWasPurchased(IAPStoreBundleType::RaidStarterPack);
    EXPECT_EQ(storage::testing::Store(*save).LockedBundleTypes(),
              std::vector<IAPStoreBundleType>{IAPStoreBundleType::RaidStarterPack});
    EXPECT_NEAR(manager->PendingRaidRecheck(), 3600.0, 0.01);
    EXPECT_FALSE(IsNew(StoreSectionType::Special, IAPStoreBundleType::RaidStarterPack));

    // An hour later (the re-check, or the pass at the next start, with the game closed meanwhile).
    DeviceClock::Advance(3600);
    // Moving the clock runs no frames, so the pass is called by hand. It empties the list of
    // locked bundles and sets the new mark together.
    manager->UpdateRaidLocks();
    EXPECT_TRUE(IsNew(StoreSectionType::Special, IAPStoreBundleType::RaidStarterPack));
    EXPECT_TRUE(storage::testing::Store(*save).LockedBundleTypes().empty());
    EXPECT_LT(manager->PendingRaidRecheck(), 0) << "nothing left to wait for";
}

TEST_F(StoreManagerTest, ThePendingReCheckRunsThePassByItselfWhileTheGameRuns) {
    // Replaces the hour's cooldown with one second, short enough to wait out in real frames.
    Configure("[]", R"(, "_iapResourceOfferCooldown": [{"_type": "RaidStarterPack", "_time": 1}])");
    MakeManager();
    storage::testing::Store(*save).StoreBundleWasPurchased(IAPStoreBundleType::RaidStarterPack);
    // The first 45 frames have to stay short of the one-second cooldown, and the 90 in total have
    // to go beyond it. No update method is called here, so the mark can come only from the
    // manager's own timer.
    Frames(45);
    EXPECT_FALSE(IsNew(StoreSectionType::Special, IAPStoreBundleType::RaidStarterPack));
    Frames(45);
    EXPECT_TRUE(IsNew(StoreSectionType::Special, IAPStoreBundleType::RaidStarterPack));
    EXPECT_TRUE(storage::testing::Store(*save).LockedBundleTypes().empty());
}

TEST_F(StoreManagerTest, ALimitedBundleShowsAfterItsDelayForItsDurationThenAgainAtOnceThenExpires) {
    Configure("[]");
    StoreManager* manager = MakeManager();
    std::vector<std::vector<IAPStoreBundleType>> added;
    std::vector<IAPStoreBundleType> removed;
    // Both connections are declared after the vectors that their callbacks write to, so they are
    // destroyed before them.
    EventConnection a = manager->LimitedOffersAdded.Connect(
        [&](StoreManager&, const std::vector<IAPStoreBundleType>& types) { added.push_back(types); });
    EventConnection r = manager->LimitedOfferRemoved.Connect(
        [&](StoreManager&, IAPStoreBundleType type) { removed.push_back(type); });
    const auto pink = IAPStoreBundleType::PinkOutfitPack;
    // Registers the bundle and leaves it waiting: its first window has a delay of 3600, so the
    // record exists, is inactive, and the next re-check is that delay away.
    manager->AddOutfitBundleOffer(pink);
    ASSERT_NE(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(pink), nullptr);
    EXPECT_FALSE(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(pink)->isActive);
    EXPECT_TRUE(added.empty()) << "a pass in which nothing starts raises nothing";
    EXPECT_NEAR(manager->PendingLimitedRecheck(), 3600.0, 0.01);

    struct Step {
        double after;
        bool active;
        std::size_t addedCount;
        double nextWait;
    };
    // After 3600 seconds the first window opens and the wait becomes its duration, 86400. When
    // that has passed, the second window, with a delay of 0, opens in the same pass: the bundle is
    // still active, it is announced a second time, and the wait is the second duration, 3600.
    const Step steps[] = {{3600, true, 1, 86400}, {86400, true, 2, 3600}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        DeviceClock::Advance(step.after);
        manager->UpdateLimitedBundles();
        // The record is fetched anew at each step, and checked before it is used, because a pass
        // may remove it.
        ASSERT_NE(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(pink), nullptr);
        EXPECT_EQ(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(pink)->isActive, step.active);
        ASSERT_EQ(added.size(), step.addedCount);
        EXPECT_EQ(added.back(), std::vector<IAPStoreBundleType>{pink});
        EXPECT_NEAR(manager->PendingLimitedRecheck(), step.nextWait, 0.01);
        // Going from one window to the next raises no removal; that event is kept for the end of
        // the last window.
        EXPECT_TRUE(removed.empty());
    }
    EXPECT_TRUE(IsNew(StoreSectionType::Special, pink));

    // The second window was the last one, so its end removes the record, raises the removal once
    // and leaves the expired mark, which then blocks a new registration.
    DeviceClock::Advance(3600);
    manager->UpdateLimitedBundles();
    EXPECT_EQ(removed, std::vector<IAPStoreBundleType>{pink});
    EXPECT_EQ(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(pink), nullptr);
    EXPECT_TRUE(storage::testing::Offers(*save).IsIAPTimeLimitedBundleExpired(pink));
    EXPECT_LT(manager->PendingLimitedRecheck(), 0);
    EXPECT_FALSE(StoreManager::AddOutfitBundleOffer(pink, *save, *settings::GameSettings::Instance()))
        << "an expired bundle is never registered again";
}

// A waiting record whose whole window passed while the game was closed: it must move on (to its next
// window, or expire) instead of waiting a negative time and never showing.
TEST_F(StoreManagerTest, ALimitedWindowMissedWhileTheGameWasClosedMovesOnInsteadOfStickingWithANegativeWait) {
    // Gives the pink pack a single window, unlike the base configuration, so that one missed
    // window leads to a next one for punk and to expiry for pink.
    Configure("[]", R"(, "_iapStoreLimitedBundleConfigs": [
        {"_type": "PunkOutfitPack", "_bundleTimes": [{"_delay": 3600, "_duration": 600},
                                                     {"_delay": 7200, "_duration": 600}]},
        {"_type": "PinkOutfitPack", "_bundleTimes": [{"_delay": 3600, "_duration": 600}]}])");
    StoreManager* manager = MakeManager();
    std::vector<IAPStoreBundleType> removed;
    EventConnection r = manager->LimitedOfferRemoved.Connect(
        [&](StoreManager&, IAPStoreBundleType type) { removed.push_back(type); });
    const auto punk = IAPStoreBundleType::PunkOutfitPack;
    const auto pink = IAPStoreBundleType::PinkOutfitPack;
    ASSERT_TRUE(StoreManager::AddOutfitBundleOffer(punk, *save, *settings::GameSettings::Instance()));
    ASSERT_TRUE(StoreManager::AddOutfitBundleOffer(pink, *save, *settings::GameSettings::Instance()));

    // 4210 seconds is 10 past the end of the first window, which ran from 3600 to 4200, and no
    // pass has been run in between.
    DeviceClock::Advance(3600 + 600 + 10);
    manager->UpdateLimitedBundles();
    const storage::IAPTimeLimitedBundleData* record =
        storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(punk);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->offersCount, 1) << "the missed window counts as shown";
    EXPECT_FALSE(record->isActive);
    EXPECT_GT(manager->PendingLimitedRecheck(), 0.0);
    // The second delay counts from the pass that noticed the miss. Counted from the end of the
    // missed window it would be 7190, outside the tolerance.
    EXPECT_NEAR(manager->PendingLimitedRecheck(), 7200.0, 0.01);
    EXPECT_EQ(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(pink), nullptr)
        << "its only window is gone";
    EXPECT_TRUE(storage::testing::Offers(*save).IsIAPTimeLimitedBundleExpired(pink));
    // The removal is raised even though pink was never shown, and punk, which still has a window
    // to come, is not in the list.
    EXPECT_EQ(removed, std::vector<IAPStoreBundleType>{pink});

    DeviceClock::Advance(7200);
    manager->UpdateLimitedBundles();
    EXPECT_TRUE(storage::testing::Offers(*save).GetIAPTimeLimitedBundleData(punk)->isActive)
        << "the next window shows";
}

TEST_F(StoreManagerTest, TheVipOfferMarksVipNewAndASubscriptionThatStartsRemovesTheMark) {
    Configure("[]");
    GameObject* object = GameObject::Create("SubscriptionHandler");
    auto* handler = object->AddComponent<SubscriptionHandler>();
    // Stands in for the daily reward screen and closes at once, so the handler is not left waiting
    // for a player.
    handler->SetDailyRewardScreen([](std::function<void()> closed) { closed(); });
    handler->Init();
    MakeManager();
    // The VIP rule asks for the offer to have been shown, so this call is what brings the mark
    // about.
    storage::testing::Store(*save).VipOfferWasShown();
    EXPECT_TRUE(storage::testing::Store(*save).IsNewStoreProduct(StoreSectionType::Special,
                                                                 StoreSpecialSectionRules::kVipId));

    IapServiceHelper::SetSubscriptionExpirationTime(DeviceClock::UtcNow().AddDays(30));
    // Gives the handler frames in which to notice the new expiration time by itself. The mark has
    // to go as a result of that, as the test does not remove it.
    Frames(200);
    EXPECT_TRUE(handler->HasAnySubscription());
    EXPECT_FALSE(storage::testing::Store(*save).IsNewStoreProduct(StoreSectionType::Special,
                                                                  StoreSpecialSectionRules::kVipId));
}

}  // namespace
}  // namespace wf::store
