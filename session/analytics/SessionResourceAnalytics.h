#pragma once
// The play session's batching of currency and carried-resource changes for analytics. Harvesting changes
// the bag many times a second, so changes are cached per currency and per resource type, a run of
// changes in one direction from one placement is merged into one entry, and the caches are sent together
// (every SendIntervalSeconds of real time and once more when the session is disabled; the session owns
// that timer). Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/SettingsEnums.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::session {

// One merged run of changes: where it came from, the stored amount after its newest change, and the sum
// of its changes.
struct ResourceState {
    ResourceState(std::int32_t total, std::int32_t diff, std::string source)
        : Source(std::move(source)), Total(total), Diff(diff) {}

    std::string Source;
    std::int32_t Total;
    std::int32_t Diff;
};

// The changes of one currency or resource type since the last send, in the order of their last change.
class ResourceChangeCache {
public:
    // Merges the change into the newest run of the same direction and source, or appends it. A blank
    // placement counts as "unknown_placement".
    void AddValue(std::int32_t total, std::int32_t diff, std::string_view placement);
    void Clear() { _cache.clear(); }
    const std::vector<ResourceState>& Cache() const { return _cache; }

private:
    // Walks from the newest entry back: the first entry of another direction ends the search with
    // nothing; the first one of the same direction and source is the one.
    std::vector<ResourceState>::iterator TryGetMergeableState(const std::string& source, std::int32_t diff);
    // Both above 0 or both below 0.
    static bool IsTheSameOperation(std::int32_t a, std::int32_t b);

    std::vector<ResourceState> _cache;
};

class SessionResourceAnalytics {
public:
    static constexpr const char* UnknownPlacement = "unknown_placement";
    static constexpr float SendIntervalSeconds = 20.f;
    static constexpr const char* PlayerStorageId = "PlayerStorage";

    using Currency = storage::Currency;
    using ResourceType = settings::ResourceType;

    // Where SendAnalytics delivers the entries; AnalyticsHelper's OnCurrencyChanged and TrackResource
    // unless replaced (a test listens here).
    struct Sender {
        std::function<void(int currency, int total, int diff, const std::string& placement)> currencyChanged;
        std::function<void(ResourceType type, int total, int diff, const std::string& placement)> resource;
    };
    static Sender AnalyticsHelperSender();

    // With one currency cache for each of Money, Ticket, Gold and Scroll; no resource cache yet.
    explicit SessionResourceAnalytics(Sender sender = AnalyticsHelperSender());

    // Gives every batched resource type an empty cache, once: does nothing while any resource cache
    // exists. Skips None, the fossils, the excluded types and types already present (aliases).
    void BuildResourceCaches();

    // A change of a "PlayerStorage" resource (the storage's resource-updated event); types without a
    // cache are ignored.
    void OnPlayerResourceUpdated(ResourceType type, std::int32_t newAmount, std::int32_t previousAmount,
                                 std::string_view placement);
    // A change of a currency (the save's currency-changed event, index as raised); other indices are
    // ignored.
    void OnCurrencyChanged(int currency, std::int32_t total, std::int32_t diff, std::string_view placement);

    // Sends every cached entry through AnalyticsHelper, currencies first, each cache in creation order,
    // and clears the caches.
    void SendAnalytics();

    // The caches, in creation order.
    const std::vector<std::pair<Currency, ResourceChangeCache>>& CurrenciesCache() const {
        return _currenciesCache;
    }
    const std::vector<std::pair<ResourceType, ResourceChangeCache>>& ResourcesCache() const {
        return _resourcesCache;
    }
    // Null when the currency or type has no cache.
    const ResourceChangeCache* FindCache(Currency currency) const;
    const ResourceChangeCache* FindCache(ResourceType type) const;

    // The resource types never batched: None, Gold, Money, Ticket, Scroll, FossilCommon.
    static const std::vector<ResourceType>& ExcludedTypes();

private:
    ResourceChangeCache* Find(Currency currency);
    ResourceChangeCache* Find(ResourceType type);

    Sender _sender;
    std::vector<std::pair<Currency, ResourceChangeCache>> _currenciesCache;
    std::vector<std::pair<ResourceType, ResourceChangeCache>> _resourcesCache;
};

}  // namespace wf::session
