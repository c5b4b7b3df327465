#pragma once
// The keys the service knows to be downloaded, at most a fixed number: the oldest key by first insertion
// leaves when a new one comes in. Key texts compare by their text and asset references by identity; a
// key list is its own key, so a list made afresh for each call never matches an earlier one.

#include <cstdint>
#include <deque>
#include <string>
#include <variant>

#include "engine/content/ContentAsset.h"

namespace wf::content {

// A key as the cache compares it: a text, an asset reference, or the identity of one key list.
using CachedKey = std::variant<std::string, AssetReference, std::uint64_t>;

class DownloadedAssetsCache {
public:
    explicit DownloadedAssetsCache(int size) : _size(size < 0 ? 0 : size) {}

    bool Contains(const CachedKey& key) const;
    // Nothing when the key is held already (its place is kept); otherwise evicts the oldest keys while
    // the cache is full, then appends the key.
    void Add(const CachedKey& key);
    // Forgets every key the predicate picks (content found missing again after it was counted).
    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        std::erase_if(_queue, predicate);
    }

    int Size() const { return _size; }
    int Count() const { return static_cast<int>(_queue.size()); }

    // A key no other list will match.
    static CachedKey NewListKey();

private:
    int _size;
    std::deque<CachedKey> _queue;
};

}  // namespace wf::content
