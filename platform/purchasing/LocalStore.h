#pragma once
// A headless stand-in of a real store behind the platform's purchase interface. It sells what its
// catalogue lists (the built-in resource "Purchasing/StoreCatalogue": product ids, kinds, prices and the
// ids under which each store knows them), answers each purchase dialog with an outcome that a test or a
// play gives (a scripted answer is used at once; without one the dialog stays open until AnswerDialog),
// signs every receipt with the store's key and keeps its transactions in a ledger in the data folder, so
// that a paid transaction nobody finished (the game was killed, or answered Pending) is delivered again at
// the next start, as a real store does.
//
// The ledger ("purchases.ledger", mode 0600) holds one JSON record per line, each appended whole; the
// last record of a transaction says its state, and a torn or unreadable line is logged and skipped. When
// it grows past kCompactAtBytes it is rewritten atomically with the transactions still open and the
// non-consumable products owned, and at most kMostOpenTransactions may be open at once (a further
// purchase fails with ExistingPurchasePending), so the file stays bounded. The signing key is the one the
// options give, else the data folder's "purchases.key" (0600, made once from the system's random source
// when the first receipt is signed, so that a start with nothing bought writes no key).
// Main thread only.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "platform/purchasing/Purchasing.h"

namespace wf::platform::purchasing {

// The store name under which a product declares its id for that store ("" for NotSpecified).
std::string StoreNameOf(AppStore store);

class LocalStore final : public IPurchasing,
                         public IStoreController,
                         public IExtensionProvider,
                         public IGooglePlayStoreExtensions,
                         public IAppleExtensions {
public:
    static constexpr const char* kCatalogueResource = "Purchasing/StoreCatalogue";
    static constexpr const char* kLedgerFileName = "purchases.ledger";
    static constexpr const char* kKeyFileName = "purchases.key";
    static constexpr std::size_t kCompactAtBytes = 64 * 1024;
    static constexpr std::size_t kMostOpenTransactions = 64;

    // What the player (or the store behind the dialog) does with one purchase.
    enum class Outcome {
        Success,    // paid and delivered at once
        Cancel,     // the player closes the dialog
        Fail,       // the store refuses it, for the answer's reason
        Duplicate,  // the store reports the transaction as a duplicate of an earlier one
        Deferred,   // delivered waiting for a deferred payment; paid at Settle
        Pending,    // nothing reported now; paid and delivered at Settle
        NextStart   // paid, but the game is gone before it hears: delivered at the next start
    };
    struct Answer {
        Outcome outcome = Outcome::Success;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // for Fail
    };
    // "success", "cancel", "duplicate", "deferred", "pending", "next-start", or "fail" with a reason:
    // "fail:unavailable", "fail:declined", "fail:signature", "fail:unknown" ("fail" alone is unknown).
    static std::optional<Answer> ParseAnswer(std::string_view text);

    struct Options {
        AppStore appStore = AppStore::NotSpecified;
        // The ledger's folder; empty keeps the transactions in memory only.
        std::filesystem::path folder;
        // The receipts' signing key; empty takes the folder's key file (or a new random one).
        std::string signingKey;
        // A catalogue given instead of the built-in resource.
        std::optional<nlohmann::json> catalogue;
    };

    explicit LocalStore(Options options);

    // IPurchasing
    PurchasingModule StandardModule() const override;
    void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;

    // IStoreController
    const ProductCollection& Products() const override { return _products; }
    void InitiatePurchase(const ProductPtr& product) override;
    void ConfirmPendingPurchase(const ProductPtr& product) override;

    // IExtensionProvider: the Google Play extension only on Google Play, Apple's only on Apple's store.
    IGooglePlayStoreExtensions* GooglePlay() override;
    IAppleExtensions* Apple() override;
    bool IsPurchasedProductDeferred(const Product& product) const override;
    void RestoreTransactions(std::function<void(bool success, std::string error)> done) override;

    // Scripting the dialog.
    void Script(Answer answer) { _scripted.push_back(answer); }
    bool IsDialogOpen() const { return _dialog != nullptr; }
    std::string DialogProductId() const { return _dialog ? _dialog->definition.id : std::string(); }
    // Answers the open dialog; false with the reason when none is open.
    bool AnswerDialog(Answer answer, std::string* error = nullptr);
    // The payments that were waiting arrive: pending and deferred transactions are delivered as paid.
    void Settle();
    // Raised with the product id when a purchase dialog opens and waits for its answer.
    Event<const std::string&> DialogOpened;

    // The verification hook: whether the receipt is one this store signed, unchanged.
    bool VerifyReceipt(const std::string& receipt) const;
    // The ids of the transactions not finished yet, in the order they were made.
    std::vector<std::string> OpenTransactions() const;
    bool IsInitialized() const { return _listener != nullptr; }

private:
    enum class State { Paid, Deferred, Waiting, Done };
    struct Transaction {
        std::string id;
        std::string productId;
        State state = State::Paid;
        std::string receipt;
        bool nonConsumable = false;
    };
    struct CatalogueEntry {
        std::string id;
        ProductType type = ProductType::Consumable;
        ProductMetadata metadata;
        std::map<std::string, std::string> storeIds;
        bool available = true;
    };

    void LoadCatalogue(const nlohmann::json& catalogue);
    // The signing key: the options', the folder's, or (with create, or when the folder's is damaged) a
    // new one kept in the folder. Null when the folder has none yet and create is false.
    const std::string* Key(bool create) const;
    void LoadLedger();
    bool Record(const Transaction& transaction);
    void Compact();
    Transaction* Find(const std::string& id);
    static std::string Sign(const std::string& text, const std::string& key);
    std::string MakeReceipt(const std::string& transactionId, const Product& product) const;
    void Apply(const ProductPtr& product, Answer answer);
    bool Open(const ProductPtr& product, State state);
    void Deliver(Transaction& transaction);
    std::size_t OpenCount() const;

    Options _options;
    std::string _storeName;
    mutable std::string _key;
    std::vector<CatalogueEntry> _catalogue;
    bool _catalogueRead = false;
    std::string _catalogueError;
    ProductCollection _products;
    IStoreListener* _listener = nullptr;
    std::deque<Answer> _scripted;
    ProductPtr _dialog;
    // In the order they were made; a finished consumable is dropped.
    std::vector<Transaction> _transactions;
    std::set<std::string> _deferredNow;
    long long _next = 1;
};

}  // namespace wf::platform::purchasing
