/*
 * Searches the queue from its oldest key on, which is quick enough for a small fixed size.
 */
#include "content/service/DownloadedAssetsCache.h"

#include <algorithm>
#include <atomic>

namespace wf::content {

bool DownloadedAssetsCache::Contains(const CachedKey& key) const {
    return std::find(_queue.begin(), _queue.end(), key) != _queue.end();
}

void DownloadedAssetsCache::Add(const CachedKey& key) {
    if (Contains(key)) return;
    while (!_queue.empty() && static_cast<int>(_queue.size()) >= _size) _queue.pop_front();
    // With size 0 the loop stops at an empty queue, and the key would otherwise be stored.
    if (_size == 0) return;
    _queue.push_back(key);
}

CachedKey DownloadedAssetsCache::NewListKey() {
    static std::atomic<std::uint64_t> next{1};
    return CachedKey(std::in_place_index<2>, next++);
}

}  // namespace wf::content
