#include "store/fulfilment/PurchaseFulfilment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/DateTimeUtils.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/purchase/PurchaseTestSupport.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using platform::purchasing::LocalStore;
using settings::ResourceType;

// Bank records of every family, a resource offer, a pack, the no-ads rewards and a reward step mission.
constexpr const char* kStoreRecords = R"({"_iapSettings": {"_iAPStoreSettings": {
    "_coins": [{"_productId": "coins3", "_reward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 500}},
               {"_productId": "coins4", "_reward": {"RewardType": "Tiket", "ResourceType": "Money", "Amount": 90}},
               {"_productId": "coins5", "_reward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 100},
                "_amountSteps": [300, 600]}],
    "_tickets": [{"_productId": "tickets2", "_reward": {"RewardType": "Tiket", "ResourceType": "Ticket", "Amount": 30}}],
    "_offerGolds": [{"_productId": "gold1", "_reward": {"RewardType": "Gold", "ResourceType": "Gold", "Amount": 12}}],
    "_scrolls": [{"_productId": "scrolls0", "_reward": {"RewardType": "Scroll", "ResourceType": "Scroll", "Amount": 4}}],
    "_offerResources": [{"_productId": "oceanoffer", "_rewards": [
        {"RewardType": "Resource", "ResourceType": "Wood", "Amount": 10},
        {"RewardType": "Resource", "ResourceType": "Stone", "Amount": 5}]}],
    "_bundles": [{"_bundleType": "GemsPack2", "_rewards": [
        {"RewardType": "Resource", "ResourceType": "Wood", "Amount": 7},
        {"RewardType": "Pet", "Id": "cat", "Amount": 1}]}],
    "_noAdsRewards": [{"RewardType": "Tiket", "ResourceType": "Ticket", "Amount": 3}],
    "_rewardStepMissions": ["step_mission"]}}})";

class PurchaseFulfilmentTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kStoreRecords);
        save = storage::RegisteredSave();
        ASSERT_TRUE(save);
        capture = std::make_unique<LogCapture>();
        IapServiceHelper::CancelSubscription(nullptr);
    }
    void TearDown() override {
        capture.reset();
        DeviceClock::ClearOverride();
        IapServiceHelper::CancelSubscription(nullptr);
        save.reset();
        PricesTest::TearDown();
    }
    static PurchaseProductResult Unfinished(const std::string& productId, const std::string& transactionId) {
        PurchaseProductResult result;
        result.ResultCode = PurchaseProductResultCode::Ok;
        result.ProductId = productId;
        result.IsUnfinishedTransaction = true;
        result.Product = std::make_shared<platform::purchasing::Product>();
        result.Product->definition.id = productId;
        result.Product->transactionId = transactionId;
        return result;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& logged : capture->Messages())
            if (logged == line) return true;
        return false;
    }
    static void SetNow(DateTime now) {
        DeviceClock::SetOverride([now] { return now.Ticks(); });
    }

    PurchaseFulfilment fulfilment;
    std::shared_ptr<storage::GameSaveData> save;
    std::unique_ptr<LogCapture> capture;
};

TEST_F(PurchaseFulfilmentTest, AnUnfinishedTransactionGrantsItsFamilysRecordForcedToThePlayerStorage) {
    struct Case {
        const char* productId;
        std::vector<std::pair<ResourceType, int>> credits;  // empty: nothing granted
    };
    const Case cases[] = {
        {"coins3", {{ResourceType::Money, 500}}},
        {"coins4", {}},  // a coins record of another reward type
        {"tickets2", {{ResourceType::Ticket, 30}}},
        {"gold1", {{ResourceType::Gold, 12}}},  // not among the bank gems: the gems offers
        {"scrolls0", {{ResourceType::Scroll, 4}}},
        {"oceanoffer", {{ResourceType::Wood, 10}, {ResourceType::Stone, 5}}},
        {"gemspack2", {{ResourceType::Wood, 7}}},  // a pet line of a pack is not the fulfilment's
        {"coins1", {}},                            // no record
        {"unknown", {}},
    };
    const ResourceType watched[] = {ResourceType::Money,  ResourceType::Ticket, ResourceType::Gold,
                                    ResourceType::Scroll, ResourceType::Wood,   ResourceType::Stone};
    // The storage is full: the credit goes past its capacity.
    Hold(ResourceType::Money, 100000);
    std::vector<std::string> placements;
    EventConnection currencies = save->CurrencyChanged.Connect(
        [&placements](int, std::int32_t, std::int32_t, const std::string& placement) {
            placements.push_back(placement);
        });
    int transaction = 0;
    for (const Case& c : cases) {
        std::map<ResourceType, int> before;
        for (ResourceType type : watched) before[type] = Held(type);
        fulfilment.OnCompleteUnfinishedTransaction(
            Unfinished(c.productId, "t" + std::to_string(++transaction)));
        std::map<ResourceType, int> expected = before;
        for (const auto& [type, amount] : c.credits) expected[type] += amount;
        for (ResourceType type : watched)
            EXPECT_EQ(Held(type), expected[type]) << c.productId << " " << int(type);
    }
    currencies.Disconnect();
    EXPECT_FALSE(placements.empty());
    for (const std::string& placement : placements) EXPECT_EQ(placement, "IAPStoreUncompleteTransaction");
    EXPECT_TRUE(Logged("Process transaction from previous install. Product id = 'coins3'"));
    EXPECT_TRUE(Logged("Content unlocked for product 'coins3'"));
    EXPECT_TRUE(save->IsStoreBundleTypeWasPurchased(settings::IAPStoreBundleType::GemsPack2));
}

TEST_F(PurchaseFulfilmentTest, OnALoadedSaveTheTransactionIsLoggedAsUnfinished) {
    save->OnAfterLoad();
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("coins3", "t1"));
    EXPECT_TRUE(Logged("Process unfinished transaction. Product id = 'coins3'"));
}

// A transaction the store delivers again (the game ended before the store heard it was finished) grants
// nothing twice; another transaction of the same product grants again.
TEST_F(PurchaseFulfilmentTest, NoTransactionIdIsGrantedTwice) {
    const int before = Held(ResourceType::Money);
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("coins3", "tx-7"));
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("coins3", "tx-7"));
    EXPECT_EQ(Held(ResourceType::Money), before + 500);
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("coins3", "tx-8"));
    EXPECT_EQ(Held(ResourceType::Money), before + 1000);
    // A purchase's own transaction, granted by its card, is not granted again when delivered later.
    PurchaseProductResult bought = Unfinished("coins3", "tx-9");
    bought.IsUnfinishedTransaction = false;
    fulfilment.OnPurchaseProductComplete(bought);
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("coins3", "tx-9"));
    EXPECT_EQ(Held(ResourceType::Money), before + 1000);
    EXPECT_EQ(save->TotalSuccessfulIAPs(), 1);
}

// What a save's two purchases ask of the sign-in offer (the delays it was shown after), with cloud saves on
// or off in the save and the offer asked for or not by the designer data.
std::vector<float> SignInOffers(PurchaseFulfilment& fulfilment, storage::GameSaveData& save, bool activated,
                                bool offer, bool cloudSavesEnabled = true) {
    struct Login final : IFirstPurchaseLogin {
        std::vector<float> delays;
        void ShowAfter(float delaySeconds) override { delays.push_back(delaySeconds); }
    };
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        std::string(R"({"_cloudSaveSettings": {"_isEnabled": )") + (cloudSavesEnabled ? "true" : "false") +
            R"(, "_firstIAPLoginPopupDelay": 7, )" + R"("_showLoginAfterFirstIAP": )" +
            (offer ? "true" : "false") + "}}");
    save.SetIsCloudSaveActivated(activated);
    auto login = std::make_shared<Login>();
    fulfilment.SetFirstPurchaseLogin(login);
    for (const char* tx : {"tx-1", "tx-2"}) {
        PurchaseProductResult bought;
        bought.ResultCode = PurchaseProductResultCode::Ok;
        bought.ProductId = "coins3";
        bought.Product = std::make_shared<platform::purchasing::Product>();
        bought.Product->definition.id = "coins3";
        bought.Product->transactionId = tx;
        fulfilment.OnPurchaseProductComplete(bought);
    }
    return login->delays;
}

// Only a save's first purchase offers the cloud-save sign-in, after the designer delay.
TEST_F(PurchaseFulfilmentTest, OnlyTheFirstPurchaseOffersTheCloudSaveSignIn) {
    EXPECT_EQ(SignInOffers(fulfilment, *save, false, true), std::vector<float>{7.0f});
}

TEST_F(PurchaseFulfilmentTest, NoSignInOfferWhileCloudSavesAreOn) {
    EXPECT_EQ(SignInOffers(fulfilment, *save, true, true), std::vector<float>{});
}

TEST_F(PurchaseFulfilmentTest, NoSignInOfferWhenTheDesignerDataAsksForNone) {
    EXPECT_EQ(SignInOffers(fulfilment, *save, false, false), std::vector<float>{});
}

TEST_F(PurchaseFulfilmentTest, NoSignInOfferWhileTheGameHasNoCloudSaves) {
    EXPECT_EQ(SignInOffers(fulfilment, *save, false, true, false), std::vector<float>{});
}

// The card of a bank product grants the amount of the player's reward step; an interrupted purchase of it
// grants the same.
TEST_F(PurchaseFulfilmentTest, AnInterruptedBankPurchaseGrantsWhatItsCardShowed) {
    save->SetMissionCompletedInternal("step_mission");
    save->RecalculateStoreScreenRewardStep();
    const int before = Held(ResourceType::Money);
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("coins5", "t1"));
    EXPECT_EQ(Held(ResourceType::Money), before + 300);
}

// During a game event a bank card sells its event variant: an unfinished purchase of the event's discount
// id grants the card's amount doubled; once the event is over the same id is no card's and grants nothing.
TEST_F(PurchaseFulfilmentTest, AnUnfinishedEventVariantOfABankCardGrantsWhatTheRunningEventShowed) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({"_iapSettings": {
        "_iAPStoreSettings": {"_coins": [{"_productId": "coins3",
            "_reward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 500},
            "_eventsSettings": [{"_eventId": "winter_festival", "_discountProductId": "coins6",
                                 "_bonusType": "Double"}]}]}}})");
    std::optional<settings::ActiveGameEvent> running = settings::ActiveGameEvent{true, "winter_festival"};
    PurchaseFulfilment duringEvents([&running] { return running; });
    const int before = Held(ResourceType::Money);
    duringEvents.OnCompleteUnfinishedTransaction(Unfinished("coins6", "t1"));
    EXPECT_EQ(Held(ResourceType::Money), before + 1000);
    running.reset();
    duringEvents.OnCompleteUnfinishedTransaction(Unfinished("coins6", "t2"));
    EXPECT_EQ(Held(ResourceType::Money), before + 1000);
}

// An event's bonus is added to the card's amount as its card showed it, for every bank family: a coins card
// adds its bonus amount, a tickets card at the player's reward step doubles the step's amount.
TEST_F(PurchaseFulfilmentTest, AnUnfinishedEventVariantGrantsItsFamilysBonusOverTheRewardStep) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({"_iapSettings": {
        "_iAPStoreSettings": {
        "_coins": [{"_productId": "coins3",
            "_reward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 250},
            "_eventsSettings": [{"_eventId": "winter_festival", "_discountProductId": "coins6",
                                 "_bonusType": "BonusAmount", "_bonusAmount": 30}]}],
        "_tickets": [{"_productId": "tickets2",
            "_reward": {"RewardType": "Tiket", "ResourceType": "Ticket", "Amount": 20}, "_amountSteps": [40, 80],
            "_eventsSettings": [{"_eventId": "winter_festival", "_discountProductId": "tickets3",
                                 "_bonusType": "Double"}]}]}}})");
    save->SetMissionCompletedInternal("step_mission");
    save->RecalculateStoreScreenRewardStep();
    PurchaseFulfilment duringEvents([] { return settings::ActiveGameEvent{true, "winter_festival"}; });
    struct Case {
        const char* productId;
        ResourceType type;
        int granted;
    } cases[] = {{"coins6", ResourceType::Money, 280}, {"tickets3", ResourceType::Ticket, 80}};
    int transaction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        const int before = Held(c.type);
        duringEvents.OnCompleteUnfinishedTransaction(
            Unfinished(c.productId, "t" + std::to_string(++transaction)));
        EXPECT_EQ(Held(c.type), before + c.granted);
    }
}

TEST_F(PurchaseFulfilmentTest, TheNoAdsRewardsAreGrantedOncePerSave) {
    const int before = Held(ResourceType::Ticket);
    fulfilment.OpenProductContent("noads", IapOperationType::Restore);
    fulfilment.OpenProductContent("noads", IapOperationType::Restore);
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("noads2", "t1"));
    EXPECT_EQ(Held(ResourceType::Ticket), before + 3);
    EXPECT_TRUE(save->NoAdsTicketsWasAdded());
}

TEST_F(PurchaseFulfilmentTest, PacksAreRecordedForEveryOperationAndVipTimeOnlyForAPurchase) {
    const DateTime now(2027, 1, 31, 10, 20, 30, 0, DateTimeKind::Utc);
    SetNow(now);
    fulfilment.OpenProductContent("gemspack2", IapOperationType::Restore);
    EXPECT_TRUE(save->IsStoreBundleTypeWasPurchased(settings::IAPStoreBundleType::GemsPack2));
    fulfilment.OpenProductContent("vipyear", IapOperationType::Restore);
    EXPECT_FALSE(IapServiceHelper::HasAnySubscription(now));
    EXPECT_EQ(save->SubscriptionTimestamp(), 0);

    fulfilment.OpenProductContent("vipmonth", IapOperationType::Purchase);
    const DateTime february(2027, 2, 28, 10, 20, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(IapServiceHelper::SubscriptionExpirationTime(), february);
    EXPECT_EQ(save->SubscriptionTimestamp(), app::DateTimeUtils::ToUnixTimestamp(february));
    EXPECT_TRUE(Logged("Content unlocked for product 'vipmonth'"));

    fulfilment.OpenProductContent("   ", IapOperationType::Purchase);
    EXPECT_TRUE(Logged("Content unlocked for product '   '"));
}

// Paid VIP time is never lost: a renewal during a running subscription adds to it.
TEST_F(PurchaseFulfilmentTest, ARenewalDuringARunningSubscriptionAddsToItsTime) {
    const DateTime now(2027, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc);
    SetNow(now);
    fulfilment.OpenProductContent("vipyear", IapOperationType::Purchase);
    const DateTime year = now.AddYears(1);
    ASSERT_EQ(IapServiceHelper::SubscriptionExpirationTime(), year);
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("vipweek", "t1"));
    EXPECT_EQ(IapServiceHelper::SubscriptionExpirationTime(), year.AddDays(7));
    EXPECT_EQ(save->SubscriptionTimestamp(), app::DateTimeUtils::ToUnixTimestamp(year.AddDays(7)));
}

// A battle pass paid while no pass season runs is not lost: the next season starts and takes it.
TEST_F(PurchaseFulfilmentTest, ABattlePassPaidWhileNoSeasonRunsGoesToTheSeasonThatStarts) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({
        "_useLocalTime": true,
        "_battlePassSettings": {"_missionToUnlock": "m_pass", "_battlePasses": [
            {"_passID": "bp_1", "_passPremiumIapID": "seasonpass1", "_passSuperPremiumIapID": "seasonpass2",
             "_entries": [{}, {}, {}]}]}})");
    save->SetMissionCompletedInternal("m_pass");
    ASSERT_TRUE(save->BattlePassSeasons().empty());
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("seasonpass1", "t1"));
    Frames(3);
    ASSERT_EQ(save->BattlePassSeasons().count("bp_1"), 1u);
    EXPECT_TRUE(save->BattlePassSeasons().at("bp_1").IsPremiumPurchased());
    EXPECT_FALSE(save->BattlePassSeasons().at("bp_1").IsSuperPremiumPurchased());
    // A running season takes the other tier at once.
    fulfilment.OnCompleteUnfinishedTransaction(Unfinished("seasonpass2", "t2"));
    Frames(3);
    EXPECT_TRUE(save->BattlePassSeasons().at("bp_1").IsSuperPremiumPurchased());
}

// A purchase paid while the store's transaction was left open survives a kill of the game: the next start
// delivers it, the fulfilment grants it once, and the start after that finds nothing to deliver.
class UnfinishedAcrossStartsTest : public PurchaseFulfilmentTest {
protected:
    void Start() {
        service.reset();
        LocalStore::Options options;
        options.folder = dir.Path() / "store";
        options.catalogue = nlohmann::json::parse(R"({"products": [
            {"id": "coins3", "type": "consumable", "price": 4.99, "priceText": "$4.99"},
            {"id": "vipweek", "type": "consumable", "price": 1.99, "priceText": "$1.99"}]})");
        store = std::make_shared<LocalStore>(options);
        service = std::make_unique<IapService>(store, std::make_shared<testing::RecordingSupport>());
        service->SetFulfilment(std::make_shared<PurchaseFulfilment>());
        IapConfig config;
        IapServiceHelper::Configure(config, *service, nullptr);
        service->Run(config);
        Frames(2);
        service->ReleaseUnfinishedTransactions();
        Frames(2);
    }
    void TearDown() override {
        service.reset();
        PurchaseFulfilmentTest::TearDown();
    }
    std::filesystem::path Folder() { return dir.Path() / "store"; }

    std::shared_ptr<LocalStore> store;
    std::unique_ptr<IapService> service;
};

TEST_F(UnfinishedAcrossStartsTest, APaidPurchaseTheGameNeverHeardOfIsGrantedOnceAtTheNextStart) {
    std::filesystem::create_directories(Folder());
    Start();
    const int before = Held(ResourceType::Money);
    store->Script({LocalStore::Outcome::NextStart});
    service->PurchaseProduct("coins3", [](const PurchaseProductResult&) {});
    Frames(3);
    EXPECT_EQ(Held(ResourceType::Money), before);
    Start();
    EXPECT_EQ(Held(ResourceType::Money), before + 500);
    EXPECT_TRUE(store->OpenTransactions().empty());
    Start();
    EXPECT_EQ(Held(ResourceType::Money), before + 500);
}

// A purchase through the helper opens the product's content before the buyer hears of it.
TEST_F(UnfinishedAcrossStartsTest, APurchaseThroughTheHelperOpensItsContentBeforeTheCallback) {
    std::filesystem::create_directories(Folder());
    Start();
    const DateTime now(2027, 4, 2, 6, 0, 0, 0, DateTimeKind::Utc);
    SetNow(now);
    std::vector<std::string> heard;
    store->Script({LocalStore::Outcome::Success});
    IapServiceHelper::PurchaseProduct(*service, "vipweek", [&](const PurchaseProductResult& result) {
        heard.push_back(result.ProductId +
                        (IapServiceHelper::HasAnySubscription(now) ? " with VIP" : " without"));
    });
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"vipweek with VIP"}));
    EXPECT_EQ(IapServiceHelper::SubscriptionExpirationTime(), now.AddDays(7));
    EXPECT_EQ(save->TotalSuccessfulIAPs(), 1);
}

struct CountedCloudSave final : IPurchaseCloudSave {
    int uploads = 0;
    void UploadAfterPurchase() override { ++uploads; }
};

// Only a purchase asks the cloud save for an upload, once its content was granted; a restored purchase
// or a completed earlier transaction does not.
TEST_F(PurchaseFulfilmentTest, OnlyAPurchaseAsksForACloudSaveUpload) {
    auto cloudSave = std::make_shared<CountedCloudSave>();
    fulfilment.SetCloudSave(cloudSave);
    fulfilment.OpenProductContentSafety("coins3", IapOperationType::Restore);
    fulfilment.OpenProductContentSafety("coins3", IapOperationType::UncompletedTransaction);
    EXPECT_EQ(cloudSave->uploads, 0);
    fulfilment.OpenProductContentSafety("coins3", IapOperationType::Purchase);
    EXPECT_EQ(cloudSave->uploads, 1);
}

// A pack bought now is recorded as bought (its bundle type, 18 for "gemspack2") and asks for exactly one
// upload; the same pack restored is recorded again and asks for none.
TEST_F(PurchaseFulfilmentTest, ABoughtPackIsRecordedAndUploadedOnceARestoredOneIsNotUploaded) {
    auto cloudSave = std::make_shared<CountedCloudSave>();
    fulfilment.SetCloudSave(cloudSave);
    ASSERT_FALSE(save->IsStoreBundleTypeWasPurchased(static_cast<settings::IAPStoreBundleType>(18)));
    fulfilment.OpenProductContentSafety("gemspack2", IapOperationType::Purchase);
    EXPECT_TRUE(save->IsStoreBundleTypeWasPurchased(static_cast<settings::IAPStoreBundleType>(18)));
    EXPECT_EQ(cloudSave->uploads, 1);
    fulfilment.OpenProductContentSafety("gemspack2", IapOperationType::Restore);
    EXPECT_EQ(cloudSave->uploads, 1);
    EXPECT_TRUE(Logged("Content unlocked for product 'gemspack2'"));
}

}  // namespace
}  // namespace wf::store
