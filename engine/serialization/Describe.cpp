#include "engine/serialization/Describe.h"

#include <algorithm>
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
        auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                                   [](const Entry& entry, std::string_view k) { return entry.key < k; });
        return it != _entries.end() && it->key == key ? it->index : npos;
    }
    for (const Entry& entry : _entries)
        if (EqualsIgnoreCase(entry.key, key)) return entry.index;
    return npos;
}

void KeyIndex::CollectKeys(std::vector<std::string_view>& keys) const {
    for (const Entry& entry : _entries) keys.push_back(entry.key);
}

}  // namespace wf::ser::detail
