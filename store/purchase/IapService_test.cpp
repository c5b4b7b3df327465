/*
 * Runs the purchase service against a scripted local store and a support object that records
 * toasts, indicators and the input switch, then checks what reaches the caller, the subscribers
 * and the preferences. Start brings a service up, Buy makes a purchase with an optional scripted
 * answer, and the results gather in callbacks (the caller's own) and completed (the event's).
 * Starting again plays the game's next launch: the store's open transactions and the preferences
 * carry over. Two tests replace the store with small platforms of their own, one to hold a restore
 * open and one that never becomes ready.
 */
#include "store/purchase/IapService.h"

#include <gtest/gtest.h>

#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/NimboGameSettings.h"
#include "engine/system/Preferences.h"
#include "services/analytics/IslandStepDataRecorder.h"
#include "store/purchase/IapModule.h"
#include "store/purchase/IapServiceStoreController.h"
#include "store/purchase/PurchaseTestSupport.h"

namespace wf::store {
namespace {

using platform::purchasing::AppStore;
using platform::purchasing::LocalStore;
using Outcome = LocalStore::Outcome;
using Code = PurchaseProductResultCode;

// Recorded toasts are one string: message, localization key and duration joined by bars, so a
// change to any of the three fails the comparison.
constexpr const char* kFailedToast = "Purchase failed.|iap_purchase_failed|2";

class IapServiceTest : public testing::PurchaseTest {};

// Both refusals come before a purchase begins: coins1 is asked for before any run, and the second
// id is not in the catalogue. Such failures raise no completion event, toast or indicator.
TEST_F(IapServiceTest, EarlyFailuresReachOnlyTheCallback) {
    // Not run: the platform is not ready, and nothing simulates purchases.
    service = std::make_unique<IapService>(nullptr, support);
    // This service is not made by Start, so the test subscribes by itself; without it an empty
    // completed list would prove nothing about the first refusal.
    service->PurchaseProductComplete.Subscribe(
        [this](const PurchaseProductResult& r) { completed.push_back(r); });
    Buy("coins1", std::nullopt);
    Start();
    Buy("mineminigametools", std::nullopt);
    EXPECT_EQ(CallbackCodes(), (std::vector<Code>{Code::ServiceNotReady, Code::ProductNotRegistered}));
    EXPECT_EQ(callbacks[0].ProductId, "coins1");
    // The asked id comes back even though no product could be found for it, so a callback must not
    // rely on Product being set.
    EXPECT_EQ(callbacks[0].Product, nullptr);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(support->messages.empty());
    EXPECT_TRUE(support->indicators.empty());
}

// Each row scripts one store answer and gives the code, the success flag and the toast expected.
// The duplicate row uses noads because an owned product counts as success only for a
// non-consumable, and it shows no toast, like a plain success.
TEST_F(IapServiceTest, EachOutcomeGivesItsCodeAndTheToastOfTheDefaultAlerts) {
    struct Case {
        const char* id;
        Outcome outcome;
        Code code;
        bool succeeded;
        const char* toast;
    };
    const Case cases[] = {
        {"coins1", Outcome::Success, Code::Ok, true, nullptr},
        {"coins1", Outcome::Cancel, Code::UserCancelled, false, kFailedToast},
        {"coins1", Outcome::Fail, Code::Failed, false, kFailedToast},
        {"noads", Outcome::Duplicate, Code::ProductAlreadyOwned, true, nullptr},
    };
    for (const Case& c : cases) {
        // A new start and emptied lists for each row keep the size checks and index 0 about this
        // row's purchase alone.
        Start();
        callbacks.clear();
        completed.clear();
        support->messages.clear();
        Buy(c.id, LocalStore::Answer{c.outcome});
        // Fatal on purpose: the next line reads callbacks[0], which would be out of range had no
        // callback come.
        ASSERT_EQ(CallbackCodes(), std::vector<Code>{c.code}) << c.id;
        EXPECT_EQ(callbacks[0].IsSucceeded(), c.succeeded) << c.id;
        ASSERT_EQ(completed.size(), 1u) << c.id;
        EXPECT_FALSE(completed[0].IsUnfinishedTransaction);
        EXPECT_EQ(support->messages, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{})
            << c.id;
    }
    // The success message is shown only when asked for.
    support->messages.clear();
    // The same kind of success gave no toast in the table, where Buy used its default alerts;
    // asking for All is what adds the message.
    Buy("coins2", LocalStore::Answer{Outcome::Success}, PurchaseProductOperationAlerts::All);
    EXPECT_EQ(support->messages, std::vector<std::string>{"Purchase succeeded.|iap_purchase_succeeded|2"});
}

// A duplicate transaction brings no new payment: for a consumable it must not read as bought, or the
// selling card grants the coins again (and once more when the earlier transaction arrives unfinished).
TEST_F(IapServiceTest, AConsumablesDuplicateTransactionIsAFailureNotAPurchase) {
    Start();
    Buy("coins1", LocalStore::Answer{Outcome::Duplicate});
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_FALSE(callbacks[0].IsSucceeded());
    // The same store answer gives ProductAlreadyOwned for noads in the table above; the product's
    // type alone makes the difference.
    EXPECT_EQ(callbacks[0].ResultCode, Code::Failed);
    EXPECT_EQ(support->messages, std::vector<std::string>{kFailedToast});
}

// No service is needed here. IsSucceeded is worked out from ResultCode: the test changes just the
// code from Ok to ConcurentOperationDenied, and the text goes from True to False.
TEST_F(IapServiceTest, TheResultReadsAsItsTextForm) {
    PurchaseProductResult result;
    result.ProductId = "coins1";
    result.ResultCode = Code::Ok;
    EXPECT_EQ(result.ToString(),
              "PurchaseProductResult: ProductId = 'coins1', IsSucceeded = True, ResultCode = Ok");
    // The code is printed exactly as its enumerator is spelled, so renaming the enumerator or its
    // text breaks this expectation.
    result.ResultCode = Code::ConcurentOperationDenied;
    EXPECT_EQ(result.ToString(),
              "PurchaseProductResult: ProductId = 'coins1', IsSucceeded = False, ResultCode = "
              "ConcurentOperationDenied");
}

// Follows two overlapping purchases. The lock and the indicator belong to the running one, so the
// refusal of the second must release neither.
TEST_F(IapServiceTest, APurchaseLocksInputBehindPleaseWaitUntilItEnds) {
    Start();
    Buy("coins1", std::nullopt);  // the dialog waits for its answer
    EXPECT_EQ(support->indicators, std::vector<std::string>{"Please wait...|iap_please_wait"});
    EXPECT_EQ(support->openIndicators, 1);
    EXPECT_FALSE(support->input);

    // A second purchase while one runs: refused at once, its indicator closed, the first undisturbed.
    Buy("coins2", std::nullopt);
    // The first purchase has not ended, so the refused second one is the first to call back; the
    // codes later read denied, then Ok.
    EXPECT_EQ(CallbackCodes(), std::vector<Code>{Code::ConcurentOperationDenied});
    EXPECT_EQ(support->openIndicators, 1);
    EXPECT_EQ(support->messages, std::vector<std::string>{kFailedToast});
    EXPECT_FALSE(support->input) << "the running purchase still holds the input";

    // Answering the open dialog ends the first purchase, and with it the last indicator closes and
    // input comes back.
    ASSERT_TRUE(store->AnswerDialog({Outcome::Success}));
    EXPECT_EQ(CallbackCodes(), (std::vector<Code>{Code::ConcurentOperationDenied, Code::Ok}));
    EXPECT_EQ(support->openIndicators, 0);
    EXPECT_TRUE(support->input);
}

TEST_F(IapServiceTest, ABoughtNonConsumableIsKeptInThePreferences) {
    Start();
    Buy("coins1", LocalStore::Answer{Outcome::Success});
    EXPECT_FALSE(Preferences::HasKey("IapService")) << "consumables are never recorded";
    Buy("noads", LocalStore::Answer{Outcome::Success});
    EXPECT_EQ(Preferences::GetString("IapService"), R"({"pp":["noads"]})");
    EXPECT_TRUE(service->IsProductPurchased("noads"));
    // Spoiling the stored text shows that the duplicate really writes again and that the list
    // comes from the service's memory, not from the preferences. Had the id been added a second
    // time, the text would hold noads twice.
    Preferences::SetString("IapService", "written over");
    Buy("noads", LocalStore::Answer{Outcome::Duplicate});
    EXPECT_EQ(callbacks.back().ResultCode, Code::ProductAlreadyOwned);
    EXPECT_EQ(Preferences::GetString("IapService"), R"({"pp":["noads"]})") << "one entry, written again";
}

// The three values are a valid list, valid JSON with a string where the list belongs, and text
// that is no JSON. The last two must leave nothing purchased and log an exception, yet not stop
// the start.
TEST_F(IapServiceTest, TheLocalDataIsReadAtRun) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"pp":["noads"]})", true}, {R"({"pp":"noads"})", false}, {"{not json", false}};
    for (const auto& [value, purchased] : cases) {
        // Emptied for each value, or the exception logged for an earlier one would be taken for
        // this one's.
        log.clear();
        Preferences::SetString("IapService", value);
        Start();
        // A second service that is never run sees nothing, although the preferences already hold
        // the value.
        EXPECT_FALSE(IapService().IsProductPurchased("noads")) << "nothing before Run";
        EXPECT_EQ(service->IsProductPurchased("noads"), purchased) << value;
        // rfind with position 0 tests for a prefix. The first entry is enough: the data is read
        // before a start without a named store logs its resolver warning, so with valid data entry
        // 0 is that warning and logged stays false.
        const bool logged = !Errors().empty() && Errors()[0].rfind("exception: ", 0) == 0;
        EXPECT_EQ(logged, !purchased) << value;
    }
}

// NextStart leaves the transaction open in the store, with no answer to the purchase that began
// it. The next start delivers it with no purchase running, so it arrives as an unfinished
// transaction through the event and shows no toast.
TEST_F(IapServiceTest, AnUnfinishedTransactionReachesTheSubscribersAtTheNextStart) {
    Start();
    Buy("coins3", LocalStore::Answer{Outcome::NextStart});
    EXPECT_TRUE(callbacks.empty()) << "the game was gone before the store answered";
    // Emptied so that the single completion counted below can come from the second start alone.
    completed.clear();
    support->messages.clear();
    Start();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].ResultCode, Code::Ok);
    EXPECT_EQ(completed[0].ProductId, "coins3");
    EXPECT_TRUE(completed[0].IsUnfinishedTransaction);
    EXPECT_TRUE(support->messages.empty());
    EXPECT_TRUE(store->OpenTransactions().empty());
}

// Delivered before the game can grant it (its manager and settings are not up yet), a transaction
// finished at the platform would be paid and never granted: it stays with the store until the game says.
TEST_F(IapServiceTest, AnEarlyUnfinishedTransactionIsHeldUntilTheGameCanGrantIt) {
    Start();
    Buy("coins3", LocalStore::Answer{Outcome::NextStart});
    completed.clear();
    // The last argument keeps Start from releasing unfinished transactions, so the delivery during
    // this start is answered pending and the store still holds one open transaction.
    Start(AppStore::NotSpecified, true, false);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(store->OpenTransactions().size(), 1u);
    // The release itself reports the held transaction; no further start or delivery is needed.
    service->ReleaseUnfinishedTransactions();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].IsUnfinishedTransaction);
    EXPECT_TRUE(store->OpenTransactions().empty()) << "finished once reported";
}

// With unfinished transactions switched off nothing is reported, and the store keeps the transaction
// instead of taking the payment for nothing.
TEST_F(IapServiceTest, UnfinishedTransactionsSwitchedOffAreLeftWithTheStore) {
    Start();
    Buy("coins3", LocalStore::Answer{Outcome::NextStart});
    completed.clear();
    // The second argument switches unfinished transactions off. The release is not held back here,
    // so it is this switch that leaves the transaction open.
    Start(AppStore::NotSpecified, false);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(store->OpenTransactions().size(), 1u);
    Start();
    EXPECT_EQ(completed.size(), 1u) << "a later run that reports it still gets it";
}

class GooglePlayTest : public testing::PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        // The store controller is chosen by platform as well as by store: off Android even
        // AppStore::GooglePlay gives the Dummy variant, and the tests below would check the wrong
        // restore and deferral rules.
        Application::SetPlatform(RuntimePlatform::Android);
    }
};

// Finished while still waiting for its payment, a deferred purchase would never come back once paid.
TEST_F(GooglePlayTest, ADeferredPurchaseIsAcceptedAndGrantedOnceItsPaymentArrives) {
    Start(AppStore::GooglePlay);
    ASSERT_NE(dynamic_cast<IapServiceStoreController_GooglePlay*>(service->StoreController()), nullptr);
    Buy("coins2", LocalStore::Answer{Outcome::Deferred});
    // The purchase ends for its caller at once with Deferred, which is not a success and must
    // grant nothing. The transaction stays open in the store, as the count of one below shows.
    EXPECT_EQ(CallbackCodes(), std::vector<Code>{Code::Deferred});
    EXPECT_FALSE(callbacks[0].IsSucceeded());
    EXPECT_EQ(support->messages,
              std::vector<std::string>{"Deferred purchase accepted.|iap_purchase_deferred|2"});
    EXPECT_EQ(store->OpenTransactions().size(), 1u);

    completed.clear();
    // Settling brings the payment in. The original purchase is over by then, so the delivery finds
    // no running operation and is granted through the event as an unfinished transaction.
    store->Settle();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].ResultCode, Code::Ok);
    EXPECT_TRUE(completed[0].IsUnfinishedTransaction);
    EXPECT_TRUE(store->OpenTransactions().empty());
}

// Restores twice: first with nothing owned, which is still Ok but has its own toast, then after
// noads was bought.
TEST_F(GooglePlayTest, ARestoreGivesTheOwnedNonConsumables) {
    Start(AppStore::GooglePlay);
    std::vector<RestorePurchasesResult> restores;
    service->RestorePurchases([&](const RestorePurchasesResult& r) { restores.push_back(r); });
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_EQ(restores[0].ResultCode, RestorePurchasesResultCode::Ok);
    EXPECT_EQ(support->messages, std::vector<std::string>{"Nothing to restore.|iap_nothing_to_restore|2"});

    Buy("noads", LocalStore::Answer{Outcome::Success});
    // Wipes the local record before the new start, so that IsProductPurchased can turn true below
    // through the restore alone.
    Preferences::DeleteKey("IapService");
    Start(AppStore::GooglePlay);
    support->messages.clear();
    service->RestorePurchases([&](const RestorePurchasesResult& r) { restores.push_back(r); });
    // The list keeps the first restore's result, so the second one is at index 1.
    ASSERT_EQ(restores.size(), 2u);
    ASSERT_EQ(restores[1].Products.size(), 1u);
    EXPECT_EQ(restores[1].ToString(),
              "RestorePurchasesResult: IsSucceeded = True, ResultCode = Ok\n"
              ", Restored products (1):\n\tnoads");
    EXPECT_TRUE(service->IsProductPurchased("noads"));
    EXPECT_EQ(support->messages,
              std::vector<std::string>{"Purchases successfully restored.|iap_restore_succeeded|2"});
}

TEST_F(IapServiceTest, TheDummyStoreCannotRestore) {
    Start();
    ASSERT_NE(dynamic_cast<IapServiceStoreController_Dummy*>(service->StoreController()), nullptr);
    std::vector<RestorePurchasesResult> restores;
    service->RestorePurchases([&](const RestorePurchasesResult& r) { restores.push_back(r); });
    ASSERT_EQ(restores.size(), 1u);
    // A store that cannot restore still answers the callback, at once and with a code, so a caller
    // waiting for the result is not left hanging.
    EXPECT_EQ(restores[0].ResultCode, RestorePurchasesResultCode::NotSupported);
    EXPECT_EQ(support->messages,
              std::vector<std::string>{"Failed to restore purchases.|iap_restore_failed|2"});
    // The whole log is compared: the one warning comes from starting without a named store, and
    // the refused restore adds nothing to it.
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "warning: Failed to create ProductId resolver. Unknown store 'NotSpecified'."});
}

// A platform whose restore stays open until the test ends it, to deliver purchases meanwhile.
class HeldRestorePlatform final : public platform::purchasing::IPurchasing,
                                  public platform::purchasing::IStoreController,
                                  public platform::purchasing::IExtensionProvider,
                                  public platform::purchasing::IGooglePlayStoreExtensions {
public:
    platform::purchasing::PurchasingModule StandardModule() const override {
        return {AppStore::GooglePlay, platform::purchasing::FakeStoreUIMode::Default};
    }
    // Turns every declared product into an available one and reports ready before returning, so
    // the service is usable as soon as Run comes back. The same object serves as controller and as
    // extension provider. The listener is kept for the test to deliver purchases by hand.
    void Initialize(platform::purchasing::IStoreListener& l,
                    const platform::purchasing::ConfigurationBuilder& b) override {
        listener = &l;
        for (const auto& declared : b.Products()) {
            auto product = std::make_shared<platform::purchasing::Product>();
            product->definition = {declared.id, declared.id, declared.type};
            product->availableToPurchase = true;
            products.Add(product);
        }
        l.OnInitialized(*this, *this);
    }
    const platform::purchasing::ProductCollection& Products() const override { return products; }
    void InitiatePurchase(const ProductPtr&) override {}
    void ConfirmPendingPurchase(const ProductPtr&) override {}
    platform::purchasing::IGooglePlayStoreExtensions* GooglePlay() override { return this; }
    platform::purchasing::IAppleExtensions* Apple() override { return nullptr; }
    // No purchase waits for a payment here; a deferred one would be answered pending and spoil the
    // Complete answers the test expects.
    bool IsPurchasedProductDeferred(const platform::purchasing::Product&) const override { return false; }
    // Stores the completion instead of calling it, which is what keeps the restore running until
    // the test calls done.
    void RestoreTransactions(std::function<void(bool, std::string)> d) override { done = std::move(d); }

    platform::purchasing::IStoreListener* listener = nullptr;
    platform::purchasing::ProductCollection products;
    std::function<void(bool, std::string)> done;
};

// A restore grants only the no-ads products: a consumable paid while it runs would be finished and
// never granted, so it is reported on its own as an unfinished transaction.
TEST_F(GooglePlayTest, AConsumableDeliveredDuringARestoreIsGrantedOnItsOwn) {
    // The test keeps its own share of the platform, since it needs the listener and the stored
    // completion while the service runs.
    auto platform = std::make_shared<HeldRestorePlatform>();
    service = std::make_unique<IapService>(platform, support);
    service->PurchaseProductComplete.Subscribe(
        [this](const PurchaseProductResult& r) { completed.push_back(r); });
    // Must come before the delivery: an unreleased unfinished transaction is held and answered
    // pending, so coins3 would give neither Complete nor a completion.
    service->ReleaseUnfinishedTransactions();
    service->Run(Catalogue());
    std::vector<RestorePurchasesResult> restores;
    service->RestorePurchases([&](const RestorePurchasesResult& r) { restores.push_back(r); });
    // A set function proves that the restore reached the platform and is still open, so the two
    // deliveries below fall inside it.
    ASSERT_TRUE(platform->done);
    using platform::purchasing::PurchaseProcessingResult;
    EXPECT_EQ(platform->listener->ProcessPurchase({platform->products.WithId("coins3")}),
              PurchaseProcessingResult::Complete);
    // Also finished, but it raises no completion event: completed holds coins3 alone, and noads
    // waits in the restore's own result.
    EXPECT_EQ(platform->listener->ProcessPurchase({platform->products.WithId("noads")}),
              PurchaseProcessingResult::Complete);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].ProductId, "coins3");
    EXPECT_TRUE(completed[0].IsUnfinishedTransaction);
    EXPECT_TRUE(completed[0].IsSucceeded());
    // Ends the restore. Its result lists noads and leaves out coins3, which was already granted by
    // the event; listing both could grant the coins twice.
    platform->done(true, {});
    ASSERT_EQ(restores.size(), 1u);
    ASSERT_EQ(restores[0].Products.size(), 1u);
    EXPECT_EQ(restores[0].Products[0]->definition.id, "noads");
}

// Simulated purchases need no ready store. The products are placeholders made from the catalogue,
// the purchase succeeds without a dialog, and the result is recorded in the preferences like a
// real one.
TEST_F(IapServiceTest, SimulatedPurchasesSucceedAtOnceWithPlaceholderProducts) {
    support->simulation = true;
    service = std::make_unique<IapService>(nullptr, support);
    // A store that never becomes ready: its products are placeholders.
    class NeverReady final : public platform::purchasing::IPurchasing {
    public:
        platform::purchasing::PurchasingModule StandardModule() const override { return {}; }
        // Never calls the listener, neither with success nor with failure, so the service stays
        // unready for the whole test.
        void Initialize(platform::purchasing::IStoreListener&,
                        const platform::purchasing::ConfigurationBuilder&) override {}
    };
    // The service was made without a platform, so it has to be given one before Run.
    service->SetPurchasing(std::make_shared<NeverReady>());
    service->Run(Catalogue());
    ProductPtr product = service->GetProduct("noads");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->metadata.localizedPriceString, "???");
    EXPECT_DOUBLE_EQ(product->metadata.localizedPrice, 0.01);
    EXPECT_TRUE(service->IsProductAvailable("noads"));
    Buy("noads", std::nullopt);
    Buy("mineminigametools", std::nullopt);
    // Simulation does not loosen the catalogue check: an undeclared id is refused just as with a
    // real store.
    EXPECT_EQ(CallbackCodes(), (std::vector<Code>{Code::Ok, Code::ProductNotRegistered}));
    EXPECT_EQ(Preferences::GetString("IapService"), R"({"pp":["noads"]})");
    EXPECT_TRUE(support->indicators.empty());
}

// Sets the designer's simulation switch on throughout, to show that it has no say in either
// direction.
TEST_F(IapServiceTest, OnlyTheBuildSwitchesTheSimulationOn) {
    app::NimboGameSettings<>* settings = app::NimboGameSettings<>::Instance();
    settings->SetIsDevelopmentBuild(true);
    settings->DevelopmentBuildSettings().SetIsInAppPurchaseSimulationEnabled(true);
    // Compared with SimulationBuilt rather than true, so the test holds both in builds that carry
    // the simulation and in those that do not.
    EXPECT_EQ(IapServiceSupport().InAppPurchaseSimulationEnabled(), IapServiceSupport::SimulationBuilt());
    settings->SetIsDevelopmentBuild(false);
    EXPECT_FALSE(IapServiceSupport().InAppPurchaseSimulationEnabled());
    // The settings are shared by the whole process, so later tests would see these changes. The
    // checks above are non-fatal, so this line is reached even when one of them fails.
    app::NimboGameSettings<>::ResetForTests();
}

TEST_F(IapServiceTest, ACallbackThatThrowsStillLetsTheCompletionGoOn) {
    Start();
    // The purchase goes straight to the service because the test needs a throwing callback of its
    // own, so the store's answer is queued beforehand.
    store->Script({Outcome::Cancel});
    service->PurchaseProduct("coins1",
                             [](const PurchaseProductResult&) { throw std::runtime_error("card broke"); });
    // The event and the toast still arrive although the callback threw; the exception is caught
    // and logged with its type and text.
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(support->messages, std::vector<std::string>{kFailedToast});
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "warning: Failed to create ProductId resolver. Unknown store 'NotSpecified'.",
                            "exception: runtime_error: card broke"}));
}

}  // namespace
}  // namespace wf::store

namespace wf::store {
namespace {

// The analytics' island step recorders sit below the service and hear its ended purchases through this.
TEST_F(IapServiceTest, TheRecordersHearEveryEndedPurchase) {
    // The adapter passes on failed purchases too: the cancelled coins2 is heard as not bought.
    Start();
    std::shared_ptr<services::IPurchaseCompletions> completions = MakePurchaseCompletions(*service);
    std::vector<std::string> heard;
    {
        // The connection lives as long as this block. Dropping it unsubscribes, so the purchase of
        // coins3 after the block is not heard, though the adapter and the service still exist.
        EventConnection connection =
            completions->ConnectPurchaseProductComplete([&](const services::IPurchaseProductResult& r) {
                heard.push_back(r.ProductId() + (r.IsSucceeded() ? " bought" : " not bought"));
            });
        Buy("coins1", LocalStore::Answer{Outcome::Success});
        Buy("coins2", LocalStore::Answer{Outcome::Cancel});
    }
    Buy("coins3", LocalStore::Answer{Outcome::Success});
    EXPECT_EQ(heard, (std::vector<std::string>{"coins1 bought", "coins2 not bought"}));
}

}  // namespace
}  // namespace wf::store
