#include "engine/serialization/Describe.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace wf::ser::detail {

namespace {
struct PlainOwner {
    int value;
};
using PlainMember = Member<PlainOwner, FieldAccess<PlainOwner, int>, void, DefaultSource::None>;
// A member without a stored default costs nothing to copy or destroy (see AliasList).
static_assert(std::is_trivially_copyable_v<PlainMember> && std::is_trivially_destructible_v<PlainMember>);
}  // namespace

AliasList KeepAliases(AliasList list, const std::string_view* names, std::size_t count) {
    // Descriptions of different types may be built on different threads at once.
    static std::mutex mutex;
    // A deque never moves what it holds, so the views handed out stay valid.
    static std::deque<std::vector<std::string_view>> kept;
    std::lock_guard lock(mutex);
    auto& joined = kept.emplace_back(list.begin(), list.end());
    joined.insert(joined.end(), names, names + count);
    return {joined.data(), joined.size()};
}

void KeyIndex::Add(std::string_view key, std::size_t index) {
    _entries.push_back({key, index});
}

void KeyIndex::Finish(std::string_view typeName) {
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < _entries.size(); ++i)
        if (_entries[i].key == _entries[i - 1].key)
            throw std::logic_error("The key '" + std::string(_entries[i].key) + "' is declared twice in " +
                                   std::string(typeName));
}

std::size_t KeyIndex::Find(std::string_view key, KeyMatch match) const {
    if (match == KeyMatch::Exact) {
        // A plain binary search with one memcmp a step: every member read of every document comes here,
        // and the sanitized, unoptimised builds that replay the readers' inputs run it most.
        const Entry* entries = _entries.data();
        std::size_t low = 0;
        std::size_t high = _entries.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const std::string_view probe = entries[middle].key;
            const std::size_t common = probe.size() < key.size() ? probe.size() : key.size();
            int order = common == 0 ? 0 : std::memcmp(probe.data(), key.data(), common);
            if (order == 0) order = probe.size() < key.size() ? -1 : probe.size() > key.size() ? 1 : 0;
            if (order == 0) return entries[middle].index;
            if (order < 0)
                low = middle + 1;
            else
                high = middle;
        }
        return npos;
    }
    for (const Entry& entry : _entries)
        if (EqualsIgnoreCase(entry.key, key)) return entry.index;
    return npos;
}

void KeyIndex::CollectKeys(std::vector<std::string_view>& keys) const {
    for (const Entry& entry : _entries) keys.push_back(entry.key);
}

}  // namespace wf::ser::detail
