/*
 * Takes the local store through purchases and restarts, and checks what the game's listener hears,
 * what the ledger and key files keep, and which receipts verify. The usual path is Start, which
 * builds and initialises a store over the fixture's folder, then Buy, which scripts an answer and
 * starts a purchase, then a look at the listener's recorded lists. A restart is another store
 * built over the same folder, so only the files on disk carry state from one to the next.
 * Listeners are declared before their stores so that they outlive them.
 */
#include "platform/purchasing/LocalStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/PlayFile.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::platform::purchasing {
namespace {

using Outcome = LocalStore::Outcome;

// Records what the store tells the game; answers processed purchases with what it is told.
class RecordingListener final : public IStoreListener {
public:
    void OnInitialized(IStoreController& c, IExtensionProvider&) override { controller = &c; }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        failures.push_back(ToString(reason));
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        // Keeps the message after the reason, so the recorded text shows which of the two
        // overloads was called.
        failures.push_back(std::string(ToString(reason)) + ": " + message);
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
        // A delivery adds one entry to each of processed, receipts and deferred, so one index
        // describes the same delivery in all three.
        processed.push_back(purchase.purchasedProduct->definition.id);
        // Copied at delivery time, because the product is shared and its receipt changes with its
        // next transaction.
        receipts.push_back(purchase.purchasedProduct->receipt);
        deferred.push_back(store && store->IsPurchasedProductDeferred(*purchase.purchasedProduct));
        return answer;
    }
    void OnPurchaseFailed(const ProductPtr& product, PurchaseFailureReason reason) override {
        failed.push_back(product->definition.id + ":" + ToString(reason));
    }
    void OnPurchaseFailed(const ProductPtr& product, const PurchaseFailureDescription& d) override {
        // Drops the message, so a failure is recorded as one "id:reason" entry whichever overload
        // is called.
        OnPurchaseFailed(product, d.reason);
    }

    IStoreController* controller = nullptr;
    LocalStore* store = nullptr;
    // Returned for each delivery until a test changes it: Complete finishes the transaction,
    // Pending leaves it open to be delivered again.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> failures, processed, receipts, failed;
    std::vector<bool> deferred;
};

// Declares the same three products whichever store is named. "notforsale" has a store id yet comes
// out unavailable, which gives the tests a product that is declared but cannot be bought.
ConfigurationBuilder Declared(AppStore store = AppStore::GooglePlay) {
    ConfigurationBuilder builder(PurchasingModule{store, FakeStoreUIMode::Default});
    builder.AddProduct(
        "coins1", ProductType::Consumable,
        {{"GooglePlay", "com.wren.fall.iap.coins1"}, {"AppleAppStore", "com.wren.fall.iap.coins1"}});
    builder.AddProduct(
        "noads", ProductType::NonConsumable,
        {{"GooglePlay", "com.wren.fall.iap.noads"}, {"AppleAppStore", "com.wren.fall.iap.noads"}});
    builder.AddProduct("notforsale", ProductType::Consumable,
                       {{"GooglePlay", "com.wren.fall.iap.notforsale"}});
    return builder;
}

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(wf::testing::DataRoot() / "builtin"); }
    void TearDown() override { Resources::Reset(); }

    // A new run of the game over the same data folder.
    std::unique_ptr<LocalStore> Start(RecordingListener& listener, AppStore appStore = AppStore::GooglePlay) {
        LocalStore::Options options;
        options.appStore = appStore;
        options.folder = dir.Path();
        auto store = std::make_unique<LocalStore>(options);
        // Set before Initialize, because open transactions from an earlier run are delivered
        // inside that call and ProcessPurchase asks this pointer whether each is deferred. While
        // it is null, each delivery is recorded as not deferred.
        listener.store = store.get();
        store->Initialize(listener, Declared(appStore));
        return store;
    }
    void Buy(LocalStore& store, const std::string& id, LocalStore::Answer answer) {
        // Scripted before the purchase starts, so that the answer is ready when the store needs
        // it. A purchase with nothing scripted opens the dialog and waits for AnswerDialog.
        store.Script(answer);
        store.InitiatePurchase(store.Products().WithId(id));
    }

    // googletest builds a new fixture object for each test, so the starts within one test share
    // this folder and separate tests do not.
    wf::testing::TempDir dir;
};

TEST_F(LocalStoreTest, SellsWhatItsCatalogueListsUnderTheStoresIds) {
    RecordingListener listener;
    auto store = Start(listener);
    ASSERT_NE(listener.controller, nullptr);
    ProductPtr coins = store->Products().WithId("coins1");
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->availableToPurchase);
    EXPECT_EQ(coins->definition.storeSpecificId, "com.wren.fall.iap.coins1");
    EXPECT_EQ(coins->metadata.localizedPriceString, "$0.99");
    EXPECT_FALSE(store->Products().WithId("notforsale")->availableToPurchase);
    // The store is its own Google Play extension, hence the same pointer; the Apple extension is
    // null for this store.
    EXPECT_EQ(store->GooglePlay(), store.get());
    EXPECT_EQ(store->Apple(), nullptr);

    // The refusal reaches the listener within the call, with no answer scripted.
    store->InitiatePurchase(store->Products().WithId("notforsale"));
    EXPECT_EQ(listener.failed, std::vector<std::string>{"notforsale:ProductUnavailable"});
}

TEST_F(LocalStoreTest, AnUnreadableCatalogueFailsTheInitialisation) {
    RecordingListener listener;
    LocalStore::Options options;
    // Valid JSON of the wrong shape: an object without the "products" list, so the failure comes
    // from the content and not from parsing.
    options.catalogue = nlohmann::json{{"items", 3}};
    LocalStore store(options);
    store.Initialize(listener, Declared());
    EXPECT_EQ(listener.controller, nullptr);
    EXPECT_EQ(listener.failures,
              std::vector<std::string>{"NoProductsAvailable: the catalogue has no \"products\" list"});
}

TEST_F(LocalStoreTest, EachOutcomeReachesTheListenerAsAStoreReportsIt) {
    // One scripted answer with what the listener should have heard, and in open the number of
    // transactions still unfinished afterwards. The listener answers Complete throughout.
    struct Case {
        const char* answer;
        std::vector<std::string> processed;
        std::vector<std::string> failed;
        bool deferred;
        std::size_t open;
    };
    // "deferred" is delivered at once and flagged, while "pending" and "next-start" tell the
    // listener nothing and leave one transaction open. "fail:declined" names its reason; a bare
    // "fail" becomes Unknown.
    const Case cases[] = {
        {"success", {"coins1"}, {}, false, 0},
        {"cancel", {}, {"coins1:UserCancelled"}, false, 0},
        {"duplicate", {}, {"coins1:DuplicateTransaction"}, false, 0},
        {"fail:declined", {}, {"coins1:PaymentDeclined"}, false, 0},
        {"fail", {}, {"coins1:Unknown"}, false, 0},
        {"deferred", {"coins1"}, {}, true, 0},
        {"pending", {}, {}, false, 1},
        {"next-start", {}, {}, false, 1},
    };
    for (const Case& c : cases) {
        // A folder for each case, since the transaction that "pending" leaves open would otherwise
        // be delivered when the "next-start" case initialises its store.
        wf::testing::TempDir fresh;
        RecordingListener listener;
        LocalStore::Options options;
        options.appStore = AppStore::GooglePlay;
        options.folder = fresh.Path();
        LocalStore store(options);
        listener.store = &store;
        store.Initialize(listener, Declared());
        std::optional<LocalStore::Answer> answer = LocalStore::ParseAnswer(c.answer);
        ASSERT_TRUE(answer) << c.answer;
        Buy(store, "coins1", *answer);
        EXPECT_EQ(listener.processed, c.processed) << c.answer;
        EXPECT_EQ(listener.failed, c.failed) << c.answer;
        // Only a delivered purchase has a receipt and a deferred flag, and calling back() on an
        // empty vector is undefined.
        if (!c.processed.empty()) {
            EXPECT_EQ(listener.deferred.back(), c.deferred) << c.answer;
            EXPECT_TRUE(store.VerifyReceipt(listener.receipts.back())) << c.answer;
        }
        // A deferred purchase the game finished at once is closed for good (its payment never arrives).
        EXPECT_EQ(store.OpenTransactions().size(), c.open) << c.answer;
    }
    // An unknown word gives an empty optional instead of falling back to some default answer.
    EXPECT_FALSE(LocalStore::ParseAnswer("refund"));
    // Every answer a play's "purchase" step may give is one the store knows.
    for (const char* answer : PlayFile::kPurchaseAnswers)
        EXPECT_TRUE(LocalStore::ParseAnswer(answer)) << answer;
}

TEST_F(LocalStoreTest, PendingAndDeferredPaymentsArriveAtSettle) {
    RecordingListener listener;
    auto store = Start(listener);
    // Answering Pending keeps the deferred purchase open; had the listener answered Complete, its
    // payment would never be delivered.
    listener.answer = PurchaseProcessingResult::Pending;
    Buy(*store, "coins1", {Outcome::Deferred});
    ASSERT_EQ(listener.deferred, std::vector<bool>{true});
    // Switched back before Settle so that both deliveries there finish their transactions and the
    // open list ends empty.
    listener.answer = PurchaseProcessingResult::Complete;
    Buy(*store, "noads", {Outcome::Pending});
    // Still only the deferred "coins1": a pending payment is not shown to the listener until it
    // arrives.
    EXPECT_EQ(listener.processed.size(), 1u);
    store->Settle();
    // "coins1" appears twice, first as deferred and then as paid, which is why the flags read
    // true, false, false. Settle delivers in the order of purchase.
    EXPECT_EQ(listener.processed, (std::vector<std::string>{"coins1", "coins1", "noads"}));
    EXPECT_EQ(listener.deferred, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(store->OpenTransactions().empty());
}

TEST_F(LocalStoreTest, AnUnfinishedTransactionSurvivesAKillAndIsDeliveredAtTheNextStart) {
    {
        RecordingListener listener;
        auto store = Start(listener);
        // Two ways to leave a transaction open: this one is never shown to the listener in this
        // run, the next is shown but answered Pending.
        Buy(*store, "coins1", {Outcome::NextStart});
        listener.answer = PurchaseProcessingResult::Pending;
        Buy(*store, "noads", {Outcome::Success});
        EXPECT_EQ(store->OpenTransactions().size(), 2u);
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / LocalStore::kLedgerFileName).c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(::stat((dir.Path() / LocalStore::kKeyFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    {
        RecordingListener listener;
        auto store = Start(listener);
        // Both arrive during Start, in the order they were bought. This new listener answers
        // Complete, so they are finished here and the third start has nothing to deliver.
        EXPECT_EQ(listener.processed, (std::vector<std::string>{"coins1", "noads"}));
        EXPECT_TRUE(store->OpenTransactions().empty());
        EXPECT_TRUE(store->Products().WithId("noads")->HasReceipt())
            << "an owned non-consumable keeps its receipt";
    }
    RecordingListener listener;
    auto store = Start(listener);
    EXPECT_TRUE(listener.processed.empty()) << "a finished transaction is delivered once";
    EXPECT_TRUE(store->Products().WithId("noads")->HasReceipt());
    // A consumable keeps no receipt once it is finished, unlike the owned "noads".
    EXPECT_FALSE(store->Products().WithId("coins1")->HasReceipt());
}

TEST_F(LocalStoreTest, ATornOrForgedLedgerLineIsSkippedAndLogged) {
    {
        RecordingListener listener;
        auto store = Start(listener);
        // Two identical open purchases, so the single delivery checked below shows that the
        // damaged record was dropped and the good one kept.
        Buy(*store, "coins1", {Outcome::NextStart});
        Buy(*store, "coins1", {Outcome::NextStart});
    }
    const auto path = dir.Path() / LocalStore::kLedgerFileName;
    std::string text = wf::testing::ReadFile(path);
    // The second record's receipt changed (another product), and a line cut short by a kill.
    const std::size_t second = text.find("\n") + 1;
    std::string forged = text.substr(second);
    forged.replace(forged.find("coins1:"), 7, "gold3:");
    // The first record stays byte for byte as written. The last line has neither a closing brace
    // nor a newline, as when writing stops halfway.
    text = text.substr(0, second) + forged + R"({"tx":"T9","product":"co)";
    wf::testing::WriteFile(path, text);

    std::vector<std::string> errors;
    // Installed before Start because the ledger is read there. It writes into the local errors
    // vector by reference, so it is removed as soon as the start is over.
    const int sink = Debug::AddSink([&](const LogRecord& r) {
        if (r.type == LogType::Error) errors.push_back(r.message);
    });
    RecordingListener listener;
    auto store = Start(listener);
    Debug::RemoveSink(sink);
    EXPECT_EQ(listener.processed, std::vector<std::string>{"coins1"});
    // One error for each bad line, in ledger order: the forged record first, then the torn one.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("did not sign"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("cut short"), std::string::npos) << errors[1];
}

// A hand-edited ledger line whose flag is no boolean, or that nests deeper than any record, is read
// without an exception escaping the store's start: the flag reads as false, the deep line is skipped.
TEST_F(LocalStoreTest, ALedgerLineOfTheWrongShapeDoesNotStopTheStart) {
    {
        RecordingListener listener;
        auto store = Start(listener);
        Buy(*store, "coins1", {Outcome::NextStart});
    }
    const auto path = dir.Path() / LocalStore::kLedgerFileName;
    std::string text = wf::testing::ReadFile(path);
    // The insertion below goes to index 1, which lies inside the first record only if the text
    // begins with its brace.
    ASSERT_EQ(text.rfind("{", 0), 0u) << text;
    text.insert(1, R"("nonConsumable":"yes",)");
    // A single line of 100000 opening brackets, none of them closed.
    text += std::string(100000, '[') + "\n";
    wf::testing::WriteFile(path, text);

    RecordingListener listener;
    std::unique_ptr<LocalStore> store;
    // Assigned to a variable declared outside, because the macro runs its statement in a block of
    // its own and a store declared there would be gone at once.
    ASSERT_NO_THROW(store = Start(listener));
    EXPECT_EQ(listener.processed, std::vector<std::string>{"coins1"});
}

TEST_F(LocalStoreTest, ReceiptsVerifyOnlyUnchangedAndUnderTheStoresKey) {
    RecordingListener listener;
    auto store = Start(listener);
    Buy(*store, "coins1", {Outcome::Success});
    const std::string receipt = listener.receipts.at(0);
    EXPECT_TRUE(store->VerifyReceipt(receipt));
    std::string changed = receipt;
    // The same length as before, so only the product name differs and the signature has to catch
    // it.
    changed.replace(changed.find("coins1:"), 7, "coins6:");
    EXPECT_FALSE(store->VerifyReceipt(changed));
    EXPECT_FALSE(store->VerifyReceipt("not a receipt"));
    LocalStore::Options other;
    // 64 characters, the length the store's own key file has, so the key differs in value and not
    // in size.
    other.signingKey = std::string(64, 'a');
    EXPECT_FALSE(LocalStore(other).VerifyReceipt(receipt));
}

// A start that buys nothing writes no key; the first receipt makes it, and every later start (and every
// later receipt) signs under that same key rather than a new one.
TEST_F(LocalStoreTest, TheSigningKeyIsMadeAtTheFirstReceiptAndKeptAfter) {
    const auto keyPath = dir.Path() / LocalStore::kKeyFileName;
    std::string firstReceipt;
    {
        RecordingListener listener;
        auto store = Start(listener);
        // Verifying must not create a key either: with none on disk the receipt is refused and the
        // file stays absent.
        EXPECT_FALSE(store->VerifyReceipt(R"({"Store":"GooglePlay","TransactionID":"T1","Payload":"x",)"
                                          R"("Signature":"00"})"));
        EXPECT_FALSE(std::filesystem::exists(keyPath)) << "no key before anything is signed";
        Buy(*store, "coins1", {Outcome::Success});
        ASSERT_TRUE(std::filesystem::exists(keyPath));
        firstReceipt = listener.receipts.at(0);
    }
    const std::string key = wf::testing::ReadFile(keyPath);
    EXPECT_EQ(key.size(), 64u);
    struct stat info {};
    ASSERT_EQ(::stat(keyPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    RecordingListener listener;
    auto store = Start(listener);
    EXPECT_TRUE(store->VerifyReceipt(firstReceipt)) << "the next start reads the kept key";
    Buy(*store, "coins1", {Outcome::Success});
    EXPECT_TRUE(store->VerifyReceipt(listener.receipts.at(0)));
    // Compares the contents, since a key made anew would have the same length and permissions.
    EXPECT_EQ(wf::testing::ReadFile(keyPath), key) << "the key is made once";
}

TEST_F(LocalStoreTest, TheDialogWaitsForItsAnswerAndRefusesASecondPurchase) {
    RecordingListener listener;
    auto store = Start(listener);
    std::vector<std::string> opened;
    store->DialogOpened.Subscribe([&](const std::string& id) { opened.push_back(id); });
    std::string error;
    // Answering with no dialog open returns false and fills the error text, and leaves the store
    // usable for the purchase that follows.
    EXPECT_FALSE(store->AnswerDialog({Outcome::Success}, &error));
    EXPECT_EQ(error, "no purchase dialog is open");
    store->InitiatePurchase(store->Products().WithId("coins1"));
    EXPECT_EQ(opened, std::vector<std::string>{"coins1"});
    EXPECT_TRUE(store->IsDialogOpen());
    // Refused at once, while the dialog for "coins1" stays open and can still be answered below.
    store->InitiatePurchase(store->Products().WithId("noads"));
    EXPECT_EQ(listener.failed, std::vector<std::string>{"noads:ExistingPurchasePending"});
    EXPECT_TRUE(store->AnswerDialog({Outcome::Cancel}));
    EXPECT_FALSE(store->IsDialogOpen());
    EXPECT_EQ(listener.failed.back(), "coins1:UserCancelled");
}

TEST_F(LocalStoreTest, TheLedgerStaysBounded) {
    RecordingListener listener;
    auto store = Start(listener);
    // Each purchase is finished at once, so the ledger need not keep them all. The size check
    // allows 1024 bytes above the compaction threshold.
    for (int i = 0; i < 600; ++i) Buy(*store, "coins1", {Outcome::Success});
    EXPECT_EQ(listener.processed.size(), 600u);
    EXPECT_LE(std::filesystem::file_size(dir.Path() / LocalStore::kLedgerFileName),
              LocalStore::kCompactAtBytes + 1024);

    // Open transactions are limited too: a store does not take more payments than it can keep.
    listener.answer = PurchaseProcessingResult::Pending;
    // Fills the store to its limit with paid transactions that the listener leaves open; the next
    // purchase is refused without reaching ProcessPurchase.
    for (std::size_t i = 0; i < LocalStore::kMostOpenTransactions; ++i)
        Buy(*store, "coins1", {Outcome::Success});
    // Cleared so that the check below sees only the purchase beyond the limit. A refusal during
    // the filling would still show as a lower count after the restart.
    listener.failed.clear();
    Buy(*store, "coins1", {Outcome::Success});
    EXPECT_EQ(listener.failed, std::vector<std::string>{"coins1:ExistingPurchasePending"});
    RecordingListener again;
    // The first store still exists here, so this start relies on what has already been written to
    // the folder.
    auto restarted = Start(again);
    EXPECT_EQ(again.processed.size(), LocalStore::kMostOpenTransactions)
        << "nothing open was lost in a compaction";
}

}  // namespace
}  // namespace wf::platform::purchasing
