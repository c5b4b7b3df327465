/*
 * Collects amount changes per currency and per resource type, merges them where it can, and hands
 * the result to two callbacks in one flush. A change goes through Find to the cache of its key,
 * where AddValue folds it into an earlier entry or appends it; a change whose key has no cache is
 * dropped. Currency caches exist from construction, while resource changes are ignored until
 * BuildResourceCaches has run. SendAnalytics then walks both lists and empties every cache.
 */
#include "session/analytics/SessionResourceAnalytics.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/serialization/Enum.h"
#include "services/analytics/AnalyticsHelper.h"

namespace wf::session {

namespace {

// An empty text counts as blank, because all_of is true for an empty range. The cast is needed
// since isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Long harvesting runs must not wrap a merged sum around.
std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    // The sum is formed in 64 bits and clamped before narrowing: 2,000,000,000 + 2,000,000,000
    // gives 4,000,000,000, which becomes 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- ResourceChangeCache ----

bool ResourceChangeCache::IsTheSameOperation(std::int32_t a, std::int32_t b) {
    // Zero has no direction, so a zero change never merges, not even with another zero.
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

std::vector<ResourceState>::iterator ResourceChangeCache::TryGetMergeableState(const std::string& source,
                                                                               std::int32_t diff) {
    // The iterator is stepped down inside the body, so the oldest entry is examined too and
    // nothing before it is touched.
    for (auto it = _cache.end(); it != _cache.begin();) {
        --it;
        if (!IsTheSameOperation(it->Diff, diff)) return _cache.end();
        if (it->Source == source) return it;
    }
    return _cache.end();
}

void ResourceChangeCache::AddValue(std::int32_t total, std::int32_t diff, std::string_view placement) {
    // Replaced before the search, so that "" and "   " share one source and can merge.
    std::string source =
        IsBlank(placement) ? std::string(SessionResourceAnalytics::UnknownPlacement) : std::string(placement);
    if (!_cache.empty()) {
        auto found = TryGetMergeableState(source, diff);
        if (found != _cache.end()) {
            // Read before the erase, which invalidates found. Re-adding at the back keeps the
            // entries ordered by last change: +5 from a, +3 from b, +2 from a, starting at 100,
            // ends as b (108, +3), then a (110, +7).
            const std::int32_t merged = SaturatingAdd(found->Diff, diff);
            _cache.erase(found);
            _cache.emplace_back(total, merged, std::move(source));
            return;
        }
    }
    _cache.emplace_back(total, diff, std::move(source));
}

// ---- SessionResourceAnalytics ----

SessionResourceAnalytics::Sender SessionResourceAnalytics::AnalyticsHelperSender() {
    return Sender{
        [](int currency, int total, int diff, const std::string& placement) {
            services::AnalyticsHelper::OnCurrencyChanged(currency, total, diff, placement);
        },
        [](ResourceType type, int total, int diff, const std::string& placement) {
            services::AnalyticsHelper::TrackResource(type, total, diff, placement);
        },
    };
}

SessionResourceAnalytics::SessionResourceAnalytics(Sender sender) : _sender(std::move(sender)) {
    // This order is also the order in which SendAnalytics reports the currencies.
    for (Currency currency : {Currency::Money, Currency::Ticket, Currency::Gold, Currency::Scroll})
        _currenciesCache.emplace_back(currency, ResourceChangeCache());
}

const std::vector<settings::ResourceType>& SessionResourceAnalytics::ExcludedTypes() {
    static const std::vector<ResourceType> types = {ResourceType::None,   ResourceType::Gold,
                                                    ResourceType::Money,  ResourceType::Ticket,
                                                    ResourceType::Scroll, ResourceType::FossilCommon};
    return types;
}

void SessionResourceAnalytics::BuildResourceCaches() {
    if (!_resourcesCache.empty()) return;
    const auto& excluded = ExcludedTypes();
    for (const auto& entry : ser::EnumNames<ResourceType>().Entries()) {
        const ResourceType type = entry.value;
        if (type == ResourceType::None || storage::ResourceStorageContainer::IsFossil(type)) continue;
        if (std::find(excluded.begin(), excluded.end(), type) != excluded.end()) continue;
        if (Find(type)) continue;  // a second name of a value already given a cache
        // Growth can move the caches, so a pointer from FindCache must not be kept across the
        // build.
        _resourcesCache.emplace_back(type, ResourceChangeCache());
    }
}

void SessionResourceAnalytics::OnPlayerResourceUpdated(ResourceType type, std::int32_t newAmount,
                                                       std::int32_t previousAmount,
                                                       std::string_view placement) {
    // The change is derived as new minus previous, in 64 bits: 4 after 12 gives -8.
    if (ResourceChangeCache* cache = Find(type))
        cache->AddValue(newAmount, SaturatingAdd(newAmount, -static_cast<std::int64_t>(previousAmount)),
                        placement);
}

void SessionResourceAnalytics::OnCurrencyChanged(int currency, std::int32_t total, std::int32_t diff,
                                                 std::string_view placement) {
    // The index is cast unchecked; one that matches no key gets null from Find.
    if (ResourceChangeCache* cache = Find(static_cast<Currency>(currency)))
        cache->AddValue(total, diff, placement);
}

void SessionResourceAnalytics::SendAnalytics() {
    // A callback must not add to the cache being sent, since the inner loop is iterating over it.
    for (auto& [currency, cache] : _currenciesCache) {
        if (_sender.currencyChanged)
            for (const ResourceState& state : cache.Cache())
                _sender.currencyChanged(static_cast<int>(currency), state.Total, state.Diff, state.Source);
        // Runs even when the callback is empty, so such entries are discarded and do not pile up.
        cache.Clear();
    }
    for (auto& [type, cache] : _resourcesCache) {
        if (_sender.resource)
            for (const ResourceState& state : cache.Cache())
                _sender.resource(type, state.Total, state.Diff, state.Source);
        cache.Clear();
    }
}

const ResourceChangeCache* SessionResourceAnalytics::FindCache(Currency currency) const {
    // Casting const away is only to share the lookup; Find changes nothing, and the result is
    // const again.
    return const_cast<SessionResourceAnalytics*>(this)->Find(currency);
}

const ResourceChangeCache* SessionResourceAnalytics::FindCache(ResourceType type) const {
    return const_cast<SessionResourceAnalytics*>(this)->Find(type);
}

ResourceChangeCache* SessionResourceAnalytics::Find(Currency currency) {
    for (auto& [key, cache] : _currenciesCache)
        if (key == currency) return &cache;
    return nullptr;
}

ResourceChangeCache* SessionResourceAnalytics::Find(ResourceType type) {
    for (auto& [key, cache] : _resourcesCache)
        if (key == type) return &cache;
    return nullptr;
}

}  // namespace wf::session
