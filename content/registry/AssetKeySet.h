#pragma once
// Sets of asset key texts and label maps that keep the order in which entries were added, so that the
// "first" key of a group or label is the first one in the registry file. Keys compare exactly
// (case-sensitive, ordinal).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace wf::content {

class AssetKeySet {
public:
    AssetKeySet() = default;
    AssetKeySet(std::initializer_list<std::string> keys) {
        for (const auto& key : keys) Add(key);
    }

    // False when the key was already there (its place is kept).
    bool Add(const std::string& key) {
        if (!_index.insert(key).second) return false;
        _order.push_back(key);
        return true;
    }
    bool Contains(const std::string& key) const { return _index.contains(key); }
    // The first key added, none for an empty set.
    std::optional<std::string> First() const {
        if (_order.empty()) return std::nullopt;
        return _order.front();
    }

    std::size_t size() const { return _order.size(); }
    bool empty() const { return _order.empty(); }
    auto begin() const { return _order.begin(); }
    auto end() const { return _order.end(); }
    // The keys in the order they were added.
    const std::vector<std::string>& Keys() const { return _order; }

    friend bool operator==(const AssetKeySet& a, const AssetKeySet& b) { return a._order == b._order; }

private:
    std::vector<std::string> _order;
    std::unordered_set<std::string> _index;
};

// A map from texts to values in insertion order.
template <class V>
class OrderedStringMap {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(std::string_view name) {
        auto found = _index.find(std::string(name));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    const V* Find(std::string_view name) const {
        auto found = _index.find(std::string(name));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The value under the name, created at the end of the order when it is new.
    V& GetOrAdd(const std::string& name) {
        auto [found, added] = _index.try_emplace(name, _entries.size());
        if (added) _entries.emplace_back(name, V{});
        return _entries[found->second].second;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const Entry& front() const { return _entries.front(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace wf::content
