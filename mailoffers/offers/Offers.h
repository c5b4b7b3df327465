#pragma once
// The shared types of the offers service and its providers: the live offer and its stored model, the
// id-keyed collection providers keep their offers in, the diff a sync produces (one status per offer),
// the merge that computes it by id and hash, and the content hash of a model. Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Logging.h"
#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"

namespace wf::mailoffers {

enum class OfferType : std::int32_t { Undefined = 0, Simple = 1, OneTime = 2 };
enum class OfferSyncStatus : std::int32_t { Unchanged = 0, Changed = 1, Added = 2, Removed = 3 };
WF_ENUM_NAMES(OfferSyncStatus, Unchanged, Changed, Added, Removed)

class IOffer {
public:
    virtual ~IOffer() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::optional<std::string>& Hash() const = 0;
    virtual OfferType Type() const = 0;
    virtual const std::optional<DateTime>& StartTime() const = 0;
    virtual const std::optional<DateTime>& EndTime() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsExpired() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsConsumed() const = 0;
    virtual bool IsDismissed() const = 0;
};
using OfferPtr = std::shared_ptr<IOffer>;

// Fixed at construction. Consumed and dismissed are the offers service's state, asked by id (they fail
// while the service has no state data).
class Offer : public IOffer {
public:
    Offer(std::string id, std::optional<std::string> hash, OfferType type, std::optional<DateTime> start,
          std::optional<DateTime> end)
        : _id(std::move(id)), _hash(std::move(hash)), _type(type), _start(start), _end(end) {}
    const std::string& Id() const override { return _id; }
    const std::optional<std::string>& Hash() const override { return _hash; }
    OfferType Type() const override { return _type; }
    const std::optional<DateTime>& StartTime() const override { return _start; }
    const std::optional<DateTime>& EndTime() const override { return _end; }
    bool IsExpired() const override;
    bool IsConsumed() const override;
    bool IsDismissed() const override;
    // Valid, not expired, not consumed, not dismissed (in that order).
    bool IsAvailable() const override;

private:
    std::string _id;
    std::optional<std::string> _hash;
    OfferType _type;
    std::optional<DateTime> _start;
    std::optional<DateTime> _end;
};

namespace OfferExtensions {
// Not started yet counts as expired; the end time itself is expired; without either it never expires.
bool IsExpired(const IOffer& offer, DateTime time);
void Consume(const OfferPtr& offer);
void Dismiss(const OfferPtr& offer);
}  // namespace OfferExtensions

// An offer's stored form as code that is not its provider's reads and writes it: the six members, each
// with a getter and a setter, and the check of a model before it becomes an offer.
class IOfferModel {
public:
    virtual ~IOfferModel() = default;
    virtual const std::string& GetId() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual const std::optional<std::string>& GetHash() const = 0;
    virtual void SetHash(std::optional<std::string> hash) = 0;
    virtual OfferType GetType() const = 0;
    virtual void SetType(OfferType type) = 0;
    virtual const std::optional<DateTime>& GetStartTime() const = 0;
    virtual void SetStartTime(std::optional<DateTime> time) = 0;
    virtual const std::optional<DateTime>& GetEndTime() const = 0;
    virtual void SetEndTime(std::optional<DateTime> time) = 0;
    virtual const std::optional<nlohmann::json>& GetData() const = 0;
    virtual void SetData(std::optional<nlohmann::json> data) = 0;
    virtual bool Validate(app::ILogger* logger) const = 0;
};

// The stored and transferred form of an offer. "Id" is required both ways. The providers fill its members
// directly; everyone else goes through IOfferModel.
class OfferModel : public IOfferModel {
public:
    std::string Id;
    std::optional<std::string> Hash;
    OfferType Type = OfferType::Undefined;
    std::optional<DateTime> StartTime;
    std::optional<DateTime> EndTime;
    std::optional<nlohmann::json> Data;

    const std::string& GetId() const override { return Id; }
    void SetId(std::string id) override { Id = std::move(id); }
    const std::optional<std::string>& GetHash() const override { return Hash; }
    void SetHash(std::optional<std::string> hash) override { Hash = std::move(hash); }
    OfferType GetType() const override { return Type; }
    void SetType(OfferType type) override { Type = type; }
    const std::optional<DateTime>& GetStartTime() const override { return StartTime; }
    void SetStartTime(std::optional<DateTime> time) override { StartTime = time; }
    const std::optional<DateTime>& GetEndTime() const override { return EndTime; }
    void SetEndTime(std::optional<DateTime> time) override { EndTime = time; }
    const std::optional<nlohmann::json>& GetData() const override { return Data; }
    void SetData(std::optional<nlohmann::json> data) override { Data = std::move(data); }

    // False (logging "Offer model has no Id." at Error) for a blank id.
    bool Validate(app::ILogger* logger) const override;
    bool HasHash() const { return Hash && !Hash->empty(); }

    WF_SERIALIZABLE(OfferModel, WF_MEMBER("Id", Id, ser::Required()),
                    WF_MEMBER("Hash", Hash, ser::OmitNull()), WF_MEMBER("Type", Type),
                    WF_MEMBER("StartTime", StartTime, ser::OmitNull()),
                    WF_MEMBER("EndTime", EndTime, ser::OmitNull()), WF_MEMBER("Data", Data, ser::OmitNull()))
};

struct OfferSyncItem {
    OfferPtr Offer;
    OfferSyncStatus Status;
};

class ISyncOffersResult {
public:
    virtual ~ISyncOffersResult() = default;
    virtual bool HasChanges() const = 0;
    virtual const std::vector<OfferSyncItem>& Items() const = 0;
};
using SyncResultPtr = std::shared_ptr<const ISyncOffersResult>;

class SyncOffersResult final : public ISyncOffersResult {
public:
    SyncOffersResult() = default;
    // Every offer under one status; HasChanges stays false (used where nothing changed).
    SyncOffersResult(const std::vector<OfferPtr>& offers, OfferSyncStatus status);
    static const std::shared_ptr<const SyncOffersResult>& Empty();

    bool HasChanges() const override { return _hasChanges; }
    const std::vector<OfferSyncItem>& Items() const override { return _items; }
    void AddOffer(OfferPtr offer, OfferSyncStatus status);
    void AddOffers(const std::vector<OfferPtr>& offers, OfferSyncStatus status);
    void UnionWith(const ISyncOffersResult& result);
    // The status recorded for the id, or none.
    std::optional<OfferSyncStatus> StatusOf(const std::string& id) const;

private:
    std::vector<OfferSyncItem> _items;
    bool _hasChanges = false;
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// What readers of the offers may do: count, enumerate (in the order added) and look up by id.
template <class T>
class IOffersReadOnlyCollection {
public:
    using Ptr = std::shared_ptr<T>;
    virtual ~IOffersReadOnlyCollection() = default;
    virtual std::size_t Count() const = 0;
    virtual bool Contains(const std::string& id) const = 0;
    // KeyNotFoundError for an absent id.
    virtual const Ptr& GetOffer(const std::string& id) const = 0;
    virtual Ptr FindOffer(const std::string& id) const = 0;
    virtual const std::vector<Ptr>& Items() const = 0;
    typename std::vector<Ptr>::const_iterator begin() const { return Items().begin(); }
    typename std::vector<Ptr>::const_iterator end() const { return Items().end(); }
};

// Offers by id in the order they were added. The shared Empty must never be modified.
template <class T>
class OffersCollection final : public IOffersReadOnlyCollection<T> {
public:
    using Ptr = std::shared_ptr<T>;
    OffersCollection() = default;
    explicit OffersCollection(const std::vector<Ptr>& offers) {
        for (const Ptr& offer : offers) Add(offer);
    }
    static const std::shared_ptr<OffersCollection>& Empty() {
        static const auto empty = std::make_shared<OffersCollection>();
        return empty;
    }

    std::size_t Count() const override { return _order.size(); }
    bool Contains(const std::string& id) const override { return _offers.count(id) != 0; }
    bool Contains(const Ptr& offer) const {
        if (!offer) throw std::invalid_argument("Value cannot be null. (Parameter 'offer')");
        auto it = _offers.find(offer->Id());
        return it != _offers.end() && it->second == offer;
    }
    const Ptr& GetOffer(const std::string& id) const override {
        auto it = _offers.find(id);
        if (it == _offers.end()) throw KeyNotFoundError("The given key '" + id + "' was not present.");
        return it->second;
    }
    Ptr FindOffer(const std::string& id) const override {
        auto it = _offers.find(id);
        return it == _offers.end() ? nullptr : it->second;
    }
    bool TryGetById(const std::string& id, Ptr& offer) const {
        offer = FindOffer(id);
        return offer != nullptr;
    }
    // A repeated id: std::invalid_argument, nothing added.
    void Add(const Ptr& offer) {
        if (!offer) throw std::invalid_argument("Value cannot be null. (Parameter 'offer')");
        if (!_offers.emplace(offer->Id(), offer).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        offer->Id());
        _order.push_back(offer);
    }
    // Removes whatever offer holds that offer's id.
    bool Remove(const Ptr& offer) {
        if (!offer) throw std::invalid_argument("Value cannot be null. (Parameter 'offer')");
        return RemoveById(offer->Id());
    }
    bool RemoveById(const std::string& id) {
        auto it = _offers.find(id);
        if (it == _offers.end()) return false;
        _offers.erase(it);
        std::erase_if(_order, [&](const Ptr& o) { return o->Id() == id; });
        return true;
    }
    void Clear() {
        _offers.clear();
        _order.clear();
    }
    // The offers in order into target from index on; std::invalid_argument when they do not fit.
    void CopyTo(std::vector<Ptr>& target, std::size_t index) const {
        if (index > target.size() || target.size() - index < _order.size())
            throw std::invalid_argument("Destination array is not long enough to copy all the items.");
        std::copy(_order.begin(), _order.end(), target.begin() + static_cast<std::ptrdiff_t>(index));
    }
    const std::vector<Ptr>& Items() const override { return _order; }
    typename std::vector<Ptr>::const_iterator begin() const { return _order.begin(); }
    typename std::vector<Ptr>::const_iterator end() const { return _order.end(); }

private:
    std::map<std::string, Ptr> _offers;
    std::vector<Ptr> _order;
};
using OffersView = OffersCollection<IOffer>;
using OffersViewPtr = std::shared_ptr<OffersView>;

namespace OffersServiceUtils {
// MD5 (32 lowercase hex digits) of the object's compact JSON text; enumerations as numbers, date-times
// as ISO 8601, a none hash left out.
template <class T>
std::string GenerateHash(const T& object);
std::string HashOfJsonText(const std::string& text);

// The diff of two offer sets: same id and hash Unchanged (the base object), other hash Changed (the new
// one), new ids Added, base ids left over Removed. A repeated base id: std::invalid_argument.
std::shared_ptr<SyncOffersResult> MergeOffers(const std::vector<OfferPtr>& baseOffers,
                                              const std::vector<OfferPtr>& newOffers);

// Merges fresh models into a provider's offers by id and hash: `oldOffers` is consumed, `newOffers`
// receives the new state, every decision goes into `result`. Only the id and the hash decide.
template <class TModel>
void MergeOffers(const std::vector<std::shared_ptr<TModel>>& newModels,
                 std::map<std::string, OfferPtr>& oldOffers, OffersView& newOffers,
                 const std::function<OfferPtr(const std::shared_ptr<TModel>&)>& factory,
                 SyncOffersResult& result, app::ILogger* logger) {
    for (const auto& model : newModels) {
        const bool valid = model->Validate(logger);
        auto found = oldOffers.find(model->Id);
        if (found != oldOffers.end() && (!valid || model->Hash == found->second->Hash())) {
            OfferPtr old = found->second;
            oldOffers.erase(found);
            newOffers.Add(old);
            result.AddOffer(old, OfferSyncStatus::Unchanged);
            continue;
        }
        const OfferSyncStatus status =
            found != oldOffers.end() ? OfferSyncStatus::Changed : OfferSyncStatus::Added;
        if (!valid) continue;
        OfferPtr offer = factory(model);
        oldOffers.erase(offer->Id());
        newOffers.Add(offer);
        result.AddOffer(offer, status);
    }
    for (auto& [id, offer] : oldOffers) result.AddOffer(offer, OfferSyncStatus::Removed);
}

// Id → offer in sequence order; a repeated id: std::invalid_argument.
std::map<std::string, OfferPtr> CreateOffersDictionary(const std::vector<OfferPtr>& offers);
}  // namespace OffersServiceUtils

}  // namespace wf::mailoffers

#include "engine/serialization/Serialization.h"

namespace wf::mailoffers::OffersServiceUtils {
template <class T>
std::string GenerateHash(const T& object) {
    return HashOfJsonText(ser::ToJsonText(object));
}
}  // namespace wf::mailoffers::OffersServiceUtils
