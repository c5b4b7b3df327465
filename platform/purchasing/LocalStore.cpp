/*
 * Sells the catalogue's products without a real store and reports the results to the listener
 * given to Initialize. Initialize must come first: it reads the catalogue, builds the products,
 * replays the ledger and delivers again what was paid but not finished. A purchase then runs from
 * InitiatePurchase through a scripted or dialog answer to Apply, which opens a signed transaction
 * and, for some outcomes, passes it to Deliver. The transaction list is the shared state, and
 * listener callbacks can change it, so code that calls the listener holds ids or copies rather
 * than references across the call.
 */
#include "platform/purchasing/LocalStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <utility>

#include "engine/serialization/JsonText.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::platform::purchasing {
namespace {

using json = nlohmann::json;

// Written as hex this gives 64 characters, the exact length IsHexKey demands of a key file.
constexpr std::size_t kKeyBytes = 32;

// Two lowercase digits per byte, high half first: 0x3f gives index 3 and then 15, so "3f".
// IsHexKey accepts only this lowercase form, so the two must change together.
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0xf];
    }
    return text;
}

// The whole file must be the key: a trailing newline makes 65 characters and fails, as do
// uppercase digits. A key given in the options does not pass through here and may have any form.
bool IsHexKey(const std::string& text) {
    return text.size() == kKeyBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The order must follow the State enum, whose values are cast to this index, and the argument must
// be 0 to 3, as nothing checks it here. The words are also the ledger's format: after a renaming,
// lines already written would no longer be understood.
const char* StateName(int state) {
    static const char* const names[] = {"paid", "deferred", "waiting", "done"};
    return names[state];
}

std::optional<int> StateByName(const std::string& name) {
    // The bound is the number of names in StateName and has to grow with them.
    for (int i = 0; i < 4; ++i)
        if (name == StateName(i)) return i;
    return std::nullopt;
}

// A ledger record's "nonConsumable" flag; a value that is no boolean (a hand-edited or damaged line) reads
// as false rather than throwing out of the ledger's reading.
bool NonConsumable(const json& record) {
    auto flag = record.find("nonConsumable");
    return flag != record.end() && flag->is_boolean() && flag->get<bool>();
}

std::optional<ProductType> TypeByName(const std::string& name) {
    if (name == "consumable") return ProductType::Consumable;
    if (name == "nonconsumable") return ProductType::NonConsumable;
    if (name == "subscription") return ProductType::Subscription;
    return std::nullopt;
}

}  // namespace

// Matching is exact and case-sensitive, and an unknown reason such as "fail:other" gives no answer
// rather than a general failure. For outcomes other than Fail the reason keeps its default, which
// Apply does not read.
std::optional<LocalStore::Answer> LocalStore::ParseAnswer(std::string_view text) {
    if (text == "success") return Answer{Outcome::Success};
    if (text == "cancel") return Answer{Outcome::Cancel};
    if (text == "duplicate") return Answer{Outcome::Duplicate};
    if (text == "deferred") return Answer{Outcome::Deferred};
    if (text == "pending") return Answer{Outcome::Pending};
    if (text == "next-start") return Answer{Outcome::NextStart};
    if (text == "fail" || text == "fail:unknown")
        return Answer{Outcome::Fail, PurchaseFailureReason::Unknown};
    if (text == "fail:unavailable") return Answer{Outcome::Fail, PurchaseFailureReason::ProductUnavailable};
    if (text == "fail:declined") return Answer{Outcome::Fail, PurchaseFailureReason::PaymentDeclined};
    if (text == "fail:signature") return Answer{Outcome::Fail, PurchaseFailureReason::SignatureInvalid};
    return std::nullopt;
}

std::string StoreNameOf(AppStore store) {
    switch (store) {
        case AppStore::GooglePlay:
            return "GooglePlay";
        case AppStore::AmazonAppStore:
            return "AmazonApps";
        case AppStore::AppleAppStore:
            return "AppleAppStore";
        case AppStore::NotSpecified:
            break;
    }
    // NotSpecified ends here with an empty name, under which products are normally found by their
    // plain ids.
    return {};
}

LocalStore::LocalStore(Options options)
    : _options(std::move(options)), _storeName(StoreNameOf(_options.appStore)) {
    // A key from the options fills the cache at once, so Key returns it and never touches the
    // folder's key file.
    if (!_options.signingKey.empty()) _key = _options.signingKey;
}

PurchasingModule LocalStore::StandardModule() const {
    PurchasingModule module;
    module.appStore = _options.appStore;
    return module;
}

// The key is found once and cached in a mutable member, which lets the const receipt methods call
// this. The cache is not changed after it is filled, so the returned pointer stays good while the
// store lives. Without a folder the key exists in memory only.
const std::string* LocalStore::Key(bool create) const {
    if (!_key.empty()) return &_key;
    const std::filesystem::path path =
        _options.folder.empty() ? std::filesystem::path() : _options.folder / kKeyFileName;
    if (!path.empty()) {
        std::string error;
        ReadFailure failure = ReadFailure::None;
        if (std::optional<std::string> text = Files::ReadAll(path, &error, &failure)) {
            if (IsHexKey(*text)) {
                _key = *text;
                return &_key;
            }
            Debug::LogError("LocalStore: the signing key in '" + path.string() +
                            "' is malformed; a new key is made and the old file kept aside.");
            // Control then falls through to making a new key even when create is false. Ledger
            // receipts signed with the old key no longer verify after that, so LoadLedger skips
            // their transactions.
            Files::MoveAside(path);
        } else if (failure != ReadFailure::Missing) {
            Debug::LogError("LocalStore: cannot read the signing key: " + error);
        } else if (!create) {
            // No key yet: nothing this store signed can exist, and a fresh folder is spared the key's
            // durable write until the first receipt needs it.
            return nullptr;
        }
    }
    unsigned char bytes[kKeyBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("LocalStore: no random source for a key.");
    // The hex text itself is the key from here on; it is not turned back into bytes for signing.
    // Reading the file in a later run therefore gives the same key.
    _key = Hex(bytes, sizeof bytes);
    std::string error;
    if (!path.empty() && !Files::WriteAtomic(path, _key, &error))
        Debug::LogError("LocalStore: cannot keep the signing key: " + error);
    return &_key;
}

// HMAC with SHA-256 yields 32 bytes, so the signature is 64 hex characters. The buffer has the
// size of OpenSSL's largest digest, and length says how much of it was filled.
std::string LocalStore::Sign(const std::string& text, const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    return Hex(digest, length);
}

// The signature covers the compact dump of the other three fields. This json type keeps its keys
// sorted, so the text does not depend on the order they were added in, and VerifyReceipt can
// rebuild it exactly. A product "gems" with the store id "gems_a" has the payload "gems:gems_a".
std::string LocalStore::MakeReceipt(const std::string& transactionId, const Product& product) const {
    json receipt = {{"Store", _storeName.empty() ? "LocalStore" : _storeName},
                    {"TransactionID", transactionId},
                    {"Payload", product.definition.id + ":" + product.definition.storeSpecificId}};
    const std::string signedText = receipt.dump();
    receipt["Signature"] = Sign(signedText, *Key(true));
    return receipt.dump();
}

bool LocalStore::VerifyReceipt(const std::string& receipt) const {
    json parsed;
    try {
        parsed = ser::ParseJsonText<json>(receipt);
    } catch (const ser::SerializationError&) {
        return false;
    }
    if (!parsed.is_object()) return false;
    auto signature = parsed.find("Signature");
    if (signature == parsed.end() || !signature->is_string()) return false;
    const std::string given = signature->get<std::string>();
    // The signature was made before this field existed, so it has to go before the text is dumped
    // again. Any other added or altered field stays in and changes the expected signature.
    parsed.erase("Signature");
    if (!parsed.contains("Store") || !parsed.contains("TransactionID") || !parsed.contains("Payload"))
        return false;
    // Verification does not create a missing key: without one, no receipt can match, and the
    // answer is simply false.
    const std::string* key = Key(false);
    if (!key) return false;
    const std::string expected = Sign(parsed.dump(), *key);
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both sides. Its
    // running time does not depend on where the first difference lies.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

void LocalStore::LoadCatalogue(const json& catalogue) {
    // The flag stays false until the list has been walked, and Initialize goes on only when it is
    // true. Malformed entries are left out one by one, so even an empty list counts as a catalogue
    // that was read.
    _catalogueRead = false;
    _catalogue.clear();
    if (!catalogue.is_object() || !catalogue.contains("products") || !catalogue["products"].is_array()) {
        _catalogueError = "the catalogue has no \"products\" list";
        return;
    }
    for (const json& entry : catalogue["products"]) {
        CatalogueEntry product;
        std::optional<ProductType> type;
        if (entry.is_object() && entry.value("id", json()).is_string() &&
            entry.value("type", json()).is_string())
            type = TypeByName(entry["type"].get<std::string>());
        // An entry that is no object never gets a type, so the test stops at its first part. That
        // matters because value() throws on anything but an object. A missing field comes back as
        // null and fails its type check.
        if (!type || !entry.value("price", json()).is_number() ||
            !entry.value("priceText", json()).is_string()) {
            Debug::LogError("LocalStore: a catalogue entry is malformed and is left out: " +
                            entry.dump().substr(0, 120));
            continue;
        }
        product.id = entry["id"].get<std::string>();
        product.type = *type;
        product.metadata.localizedPrice = entry["price"].get<double>();
        product.metadata.localizedPriceString = entry["priceText"].get<std::string>();
        product.metadata.isoCurrencyCode = entry.value("currency", "USD");
        product.metadata.localizedTitle = entry.value("title", product.id);
        product.metadata.localizedDescription = entry.value("description", "");
        product.available = entry.value("available", true);
        if (entry.contains("storeIds") && entry["storeIds"].is_object())
            for (const auto& [store, id] : entry["storeIds"].items())
                if (id.is_string()) product.storeIds[store] = id.get<std::string>();
        _catalogue.push_back(std::move(product));
    }
    _catalogueRead = true;
}

// The order matters: products must exist before the ledger can mark them as owned, and the
// listener hears OnInitialized before any old purchase is delivered to it.
void LocalStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    if (_options.catalogue) {
        LoadCatalogue(*_options.catalogue);
    } else if (std::optional<json> catalogue = Resources::LoadJson(kCatalogueResource)) {
        LoadCatalogue(*catalogue);
    } else {
        _catalogueError = std::string("the store's catalogue \"") + kCatalogueResource + "\" cannot be read";
    }
    if (!_catalogueRead) {
        listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, _catalogueError);
        return;
    }
    _products = ProductCollection();
    for (const ProductDeclarationRecord& declared : builder.Products()) {
        auto product = std::make_shared<Product>();
        product->definition.id = declared.id;
        product->definition.type = declared.type;
        auto storeId = declared.storeIds.find(_storeName);
        // A product without an id for this store is looked up under its own id. If "gems" declares
        // "gems_a" for the current store, the catalogue entry that this store knows as "gems_a"
        // matches; without a declaration, the entry known as "gems" does.
        product->definition.storeSpecificId =
            storeId != declared.storeIds.end() ? storeId->second : declared.id;
        for (const CatalogueEntry& entry : _catalogue) {
            auto known = entry.storeIds.find(_storeName);
            const std::string& id = known != entry.storeIds.end() ? known->second : entry.id;
            if (id != product->definition.storeSpecificId) continue;
            product->metadata = entry.metadata;
            // A product declared with another type than the catalogue's still gets its price and
            // texts but cannot be bought.
            product->availableToPurchase = entry.available && entry.type == declared.type;
            break;
        }
        _products.Add(product);
    }
    LoadLedger();
    // A finished non-consumable is owned for good: its product gets the receipt back without
    // another ProcessPurchase call.
    for (const Transaction& transaction : _transactions)
        if (transaction.state == State::Done && transaction.nonConsumable)
            if (ProductPtr owned = _products.WithId(transaction.productId)) {
                owned->receipt = transaction.receipt;
                owned->transactionId = transaction.id;
            }
    // Set only on success, so until then InitiatePurchase does nothing and IsInitialized is false.
    _listener = &listener;
    listener.OnInitialized(*this, *this);
    // What was paid and never finished is delivered again, in the order it was paid.
    std::vector<std::string> due;
    // Ids are collected first because Deliver can erase transactions, and the listener can add
    // some by buying. Waiting ones are left out, since their payment arrives only through Settle.
    for (const Transaction& transaction : _transactions)
        if (transaction.state == State::Paid || transaction.state == State::Deferred)
            due.push_back(transaction.id);
    for (const std::string& id : due)
        if (Transaction* transaction = Find(id)) Deliver(*transaction);
}

// Replays the ledger from the top, so the last valid record of a transaction decides its state.
// Records with a receipt that does not verify are ignored.
void LocalStore::LoadLedger() {
    _transactions.clear();
    if (_options.folder.empty()) return;
    const std::filesystem::path path = _options.folder / kLedgerFileName;
    std::string error;
    ReadFailure failure = ReadFailure::None;
    std::optional<std::string> text = Files::ReadAll(path, &error, &failure);
    if (!text) {
        if (failure != ReadFailure::Missing) Debug::LogError("LocalStore: cannot read the ledger: " + error);
        return;
    }
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        const bool whole = end != std::string::npos;
        const std::string line = text->substr(start, whole ? end - start : std::string::npos);
        // A last line without its newline is taken to the end of the text, which ends the loop.
        start = whole ? end + 1 : text->size();
        ++lineNumber;
        if (line.empty()) continue;
        json record;
        try {
            record = ser::ParseJsonText<json>(line);
        } catch (const ser::SerializationError&) {
            // Not a whole record (a line cut short by a kill): skipped below, as any unreadable line.
        }
        // The counter line that Compact writes. It can only raise the number, never lower it.
        if (record.is_object() && record.contains("next") && record["next"].is_number_integer()) {
            _next = std::max(_next, record["next"].get<long long>());
            continue;
        }
        std::optional<int> state;
        if (record.is_object() && record.value("tx", json()).is_string() &&
            record.value("product", json()).is_string() && record.value("state", json()).is_string() &&
            record.value("receipt", json()).is_string())
            state = StateByName(record["state"].get<std::string>());
        // A transaction line without its newline is skipped even if it parses, because records are
        // written together with their newline.
        if (!whole || !state) {
            Debug::LogError("LocalStore: line " + std::to_string(lineNumber) + " of the ledger is " +
                            (whole ? "malformed" : "cut short") + " and is skipped.");
            continue;
        }
        Transaction transaction{record["tx"].get<std::string>(), record["product"].get<std::string>(),
                                static_cast<State>(*state), record["receipt"].get<std::string>(),
                                NonConsumable(record)};
        if (!VerifyReceipt(transaction.receipt)) {
            Debug::LogError("LocalStore: transaction '" + transaction.id +
                            "' of the ledger has a receipt this store did not sign; it is not delivered.");
            continue;
        }
        if (transaction.id.size() > 1 && transaction.id[0] == 'T') {
            try {
                // Keeps new ids clear of those read: after "T7" the next is at least T8. An id
                // whose rest is no number, or too large a one, throws and leaves the counter as it
                // was.
                _next = std::max(_next, std::stoll(transaction.id.substr(1)) + 1);
            } catch (const std::exception&) {
            }
        }
        // A later record replaces the earlier one in its place, which keeps the order in which
        // transactions were first recorded.
        if (Transaction* known = Find(transaction.id))
            *known = std::move(transaction);
        else
            _transactions.push_back(std::move(transaction));
    }
    // Finished consumables go only after the whole ledger is read. Their "done" record must first
    // replace the "paid" one; if it were merely skipped, the purchase would be delivered again.
    std::erase_if(_transactions,
                  [](const Transaction& t) { return t.state == State::Done && !t.nonConsumable; });
}

// The pointer is good only until the list next grows or shrinks, so callers look the id up again
// after calling the listener.
LocalStore::Transaction* LocalStore::Find(const std::string& id) {
    for (Transaction& transaction : _transactions)
        if (transaction.id == id) return &transaction;
    return nullptr;
}

std::size_t LocalStore::OpenCount() const {
    return static_cast<std::size_t>(
        std::count_if(_transactions.begin(), _transactions.end(),
                      [](const Transaction& t) { return t.state != State::Done; }));
}

std::vector<std::string> LocalStore::OpenTransactions() const {
    std::vector<std::string> open;
    for (const Transaction& transaction : _transactions)
        if (transaction.state != State::Done) open.push_back(transaction.id);
    return open;
}

// Appends the transaction's present state as a new line, so the caller sets the state first.
// Without a folder there is nothing to write and that counts as success.
bool LocalStore::Record(const Transaction& transaction) {
    if (_options.folder.empty()) return true;
    const std::filesystem::path path = _options.folder / kLedgerFileName;
    json line = {{"tx", transaction.id},
                 {"product", transaction.productId},
                 {"state", StateName(static_cast<int>(transaction.state))},
                 {"receipt", transaction.receipt}};
    if (transaction.nonConsumable) line["nonConsumable"] = true;
    std::string error;
    // Never rotated: a compaction (below) keeps the file small instead, with nothing open lost.
    if (!Files::AppendWhole(path, line.dump() + "\n", static_cast<std::size_t>(-1), &error)) {
        Debug::LogError("LocalStore: cannot write the ledger: " + error);
        return false;
    }
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (!code && size > kCompactAtBytes) Compact();
    return true;
}

void LocalStore::Compact() {
    // The counter is saved because dropped transactions take their ids with them. With the counter
    // at 9 and only T3 kept, the ids alone would give T4 next; this line keeps it at 9.
    std::string text = json{{"next", _next}}.dump() + "\n";
    for (const Transaction& transaction : _transactions) {
        if (transaction.state == State::Done && !transaction.nonConsumable) continue;
        json line = {{"tx", transaction.id},
                     {"product", transaction.productId},
                     {"state", StateName(static_cast<int>(transaction.state))},
                     {"receipt", transaction.receipt}};
        if (transaction.nonConsumable) line["nonConsumable"] = true;
        text += line.dump() + "\n";
    }
    std::string error;
    if (!Files::WriteAtomic(_options.folder / kLedgerFileName, text, &error))
        Debug::LogError("LocalStore: cannot compact the ledger: " + error);
}

// A call before initialisation or with no product is ignored without a callback. The refusals come
// before the script is read, so a refused purchase does not use up a scripted answer.
void LocalStore::InitiatePurchase(const ProductPtr& product) {
    if (!product) return;
    if (!_listener) return;
    if (!product->availableToPurchase) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // One dialog at a time, and with 64 transactions unfinished the next purchase is refused.
    // Paid, deferred and waiting ones all count.
    if (_dialog || OpenCount() >= kMostOpenTransactions) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (!_scripted.empty()) {
        Answer answer = _scripted.front();
        _scripted.pop_front();
        Apply(product, answer);
        return;
    }
    // Set before the event is raised, so a handler may call AnswerDialog at once.
    _dialog = product;
    DialogOpened.Invoke(product->definition.id);
}

bool LocalStore::AnswerDialog(Answer answer, std::string* error) {
    if (!_dialog) {
        if (error) *error = "no purchase dialog is open";
        return false;
    }
    ProductPtr product = std::move(_dialog);
    // The dialog is closed before the answer is applied, so the listener can start another
    // purchase from its callback.
    _dialog = nullptr;
    Apply(product, answer);
    return true;
}

bool LocalStore::Open(const ProductPtr& product, State state) {
    Transaction transaction;
    // The number is used up even if the record cannot be written, so a failed purchase leaves a
    // gap in the ids and none is given twice.
    transaction.id = "T" + std::to_string(_next++);
    transaction.productId = product->definition.id;
    transaction.state = state;
    transaction.receipt = MakeReceipt(transaction.id, *product);
    transaction.nonConsumable = product->definition.type == ProductType::NonConsumable;
    // Nothing is charged that the ledger cannot keep: the purchase fails instead.
    if (!Record(transaction)) return false;
    _transactions.push_back(std::move(transaction));
    return true;
}

void LocalStore::Apply(const ProductPtr& product, Answer answer) {
    switch (answer.outcome) {
        case Outcome::Cancel:
            _listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
            return;
        case Outcome::Fail:
            _listener->OnPurchaseFailed(product, answer.reason);
            return;
        case Outcome::Duplicate:
            _listener->OnPurchaseFailed(product, PurchaseFailureReason::DuplicateTransaction);
            return;
        case Outcome::Success:
        case Outcome::Deferred:
        case Outcome::Pending:
        case Outcome::NextStart:
            break;
    }
    // Success and NextStart both become Paid; the difference is that NextStart is not delivered
    // below and waits for Initialize to find it. Pending becomes Waiting and stays silent until
    // Settle.
    const State state = answer.outcome == Outcome::Deferred  ? State::Deferred
                        : answer.outcome == Outcome::Pending ? State::Waiting
                                                             : State::Paid;
    if (!Open(product, state)) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (answer.outcome == Outcome::Success || answer.outcome == Outcome::Deferred)
        Deliver(_transactions.back());
}

void LocalStore::Deliver(Transaction& transaction) {
    ProductPtr product = _products.WithId(transaction.productId);
    // A transaction whose product is no longer declared stays open, so it can be delivered once a
    // later start declares it again.
    if (!product || !_listener) return;
    // Copied because the listener may buy or confirm inside ProcessPurchase, which can move or
    // remove the transaction the reference points to.
    const std::string id = transaction.id;
    product->receipt = transaction.receipt;
    product->transactionId = id;
    // Updated before the listener is called, so that IsPurchasedProductDeferred already gives the
    // right answer inside ProcessPurchase.
    if (transaction.state == State::Deferred)
        _deferredNow.insert(id);
    else
        _deferredNow.erase(id);
    const PurchaseProcessingResult answer = _listener->ProcessPurchase(PurchaseEventArgs{product});
    Transaction* delivered = Find(id);
    // The transaction may be gone if the listener confirmed it during the call. With any answer
    // but Complete it stays open until ConfirmPendingPurchase, or is delivered again at the next
    // start.
    if (!delivered || answer != PurchaseProcessingResult::Complete) return;
    // Finished by the game: a deferred one too, whose payment then never arrives here.
    delivered->state = State::Done;
    Record(*delivered);
    _deferredNow.erase(id);
    if (!delivered->nonConsumable)
        std::erase_if(_transactions, [&](const Transaction& t) { return t.id == id; });
}

// Finishes the first paid transaction of the product, so two open purchases of it need two calls.
// Deferred and waiting ones are passed over, as their payment has not arrived.
void LocalStore::ConfirmPendingPurchase(const ProductPtr& product) {
    if (!product) return;
    for (Transaction& transaction : _transactions) {
        if (transaction.productId != product->definition.id || transaction.state != State::Paid) continue;
        transaction.state = State::Done;
        Record(transaction);
        // The id is copied because erase_if moves elements while it compares, which would change a
        // referenced id midway. The return below is needed too, since the erase invalidates the
        // loop's iterators.
        const std::string id = transaction.id;
        if (!transaction.nonConsumable)
            std::erase_if(_transactions, [&](const Transaction& t) { return t.id == id; });
        return;
    }
}

// Marks and records all arrived payments before delivering any, so those not yet delivered when
// the program stops are found as paid at the next start. A deferred T5 reaches the listener a
// second time here, now no longer reported as deferred.
void LocalStore::Settle() {
    std::vector<std::string> due;
    for (Transaction& transaction : _transactions) {
        if (transaction.state != State::Waiting && transaction.state != State::Deferred) continue;
        transaction.state = State::Paid;
        Record(transaction);
        due.push_back(transaction.id);
    }
    for (const std::string& id : due)
        if (Transaction* transaction = Find(id)) Deliver(*transaction);
}

// Null on any other store, so callers must test the pointer; Apple works the same way.
IGooglePlayStoreExtensions* LocalStore::GooglePlay() {
    return _options.appStore == AppStore::GooglePlay ? this : nullptr;
}

IAppleExtensions* LocalStore::Apple() {
    return _options.appStore == AppStore::AppleAppStore ? this : nullptr;
}

bool LocalStore::IsPurchasedProductDeferred(const Product& product) const {
    // Looks at the product's latest delivered transaction only; one that was never deferred, or
    // has since been paid or finished, is not in the set.
    return _deferredNow.count(product.transactionId) > 0;
}

void LocalStore::RestoreTransactions(std::function<void(bool success, std::string error)> done) {
    if (!_listener) {
        if (done) done(false, "the store is not initialised");
        return;
    }
    // Apple's store delivers every owned product again; Google Play's only marks them with receipts.
    if (_options.appStore == AppStore::AppleAppStore) {
        // Walks a copy, since the listener may change the list while it runs. The result of
        // ProcessPurchase is not used: these transactions are already done, and restoring writes
        // nothing to the ledger.
        for (const Transaction& transaction : std::vector<Transaction>(_transactions))
            if (transaction.state == State::Done && transaction.nonConsumable)
                if (ProductPtr product = _products.WithId(transaction.productId))
                    _listener->ProcessPurchase(PurchaseEventArgs{product});
    }
    if (done) done(true, {});
}

}  // namespace wf::platform::purchasing
