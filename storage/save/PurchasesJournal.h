#pragma once
// The purchases journal the game-service configuration keeps in the save: one entry per product id with
// its purchase count, the time of the last purchase and what the purchases gave per resource type. Only what
// the save itself needs is here: the entries, made on first use, and setting a count outright.

#include <map>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

class PurchaseJournalProductData {
public:
    PurchaseJournalProductData() = default;
    explicit PurchaseJournalProductData(bool isRemoteOffer) : _isRemoteOffer(isRemoteOffer) {}

    int Count() const { return _count; }
    // Unset while no purchase time is known.
    const std::optional<DateTime>& LastPurchaseDate() const { return _lastPurchaseDate; }
    // The product is a remote offer (its id starts with "offer").
    bool IsRemoteOffer() const { return _isRemoteOffer; }

    // Sets the purchase count to `count` and forgets the last purchase time.
    void ForceSetCount(int count);
    // One more purchase, made at `now` (the device's UTC clock).
    void CommitPurchase(DateTime now) {
        ++_count;
        _lastPurchaseDate = now;
    }
    // What the purchase gave, summed per resource type.
    void AddResource(settings::ResourceType type, int amount) { _resources[type] += amount; }
    const std::map<settings::ResourceType, int>& Resources() const { return _resources; }

    bool operator==(const PurchaseJournalProductData&) const = default;

private:
    int _count = 0;
    std::optional<DateTime> _lastPurchaseDate;
    bool _isRemoteOffer = false;
    std::map<settings::ResourceType, int> _resources;

    WF_SERIALIZABLE(PurchaseJournalProductData, WF_MEMBER("count", _count),
                    WF_MEMBER("lastPurchaseDate", _lastPurchaseDate),
                    WF_MEMBER("isRemoteOffer", _isRemoteOffer),
                    WF_MEMBER("resources", _resources, ser::OmitDefault()))
};

class PurchasesJournal {
public:
    static constexpr const char* RemoteOfferPrefix = "offer";

    PurchasesJournal() = default;

    // The entry of the product, made and stored on first use.
    PurchaseJournalProductData& GetProductData(const std::string& id);
    // The entry of the product, or null; creates nothing.
    const PurchaseJournalProductData* FindProductData(const std::string& id) const;
    const std::map<std::string, PurchaseJournalProductData>& Products() const { return _products; }

    bool operator==(const PurchasesJournal&) const = default;

private:
    std::map<std::string, PurchaseJournalProductData> _products;

    WF_SERIALIZABLE(PurchasesJournal, WF_MEMBER("products", _products))
};

}  // namespace wf::storage
