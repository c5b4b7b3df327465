#pragma once
// A set that keeps its elements in the order they were first added, for save members whose meaning
// depends on that order (the first started quest that is not completed is the current one). Stored as an
// array; an element listed twice in a document is kept once, at its first place.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/Serializer.h"

namespace wf::storage {

template <class T>
class InsertionOrderedSet {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    bool Contains(const T& value) const {
        return std::find(_items.begin(), _items.end(), value) != _items.end();
    }
    // False when the value was there already (its place does not change).
    bool Insert(T value) {
        if (Contains(value)) return false;
        _items.push_back(std::move(value));
        return true;
    }
    // False when the value was not there.
    bool Erase(const T& value) {
        auto it = std::find(_items.begin(), _items.end(), value);
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }
    void Clear() { _items.clear(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    bool operator==(const InsertionOrderedSet&) const = default;

private:
    std::vector<T> _items;
};

}  // namespace wf::storage

namespace wf::ser {

template <class T>
struct Serializer<storage::InsertionOrderedSet<T>> {
    static void Write(Writer& writer, const storage::InsertionOrderedSet<T>& value) {
        detail::WriteSequence(writer, value);
    }
    // Replaces the elements; on a failure the set is left as it was.
    static void Read(const Reader& reader, storage::InsertionOrderedSet<T>& value) {
        std::vector<T> items;
        detail::ReadSequence(reader, items);
        storage::InsertionOrderedSet<T> fresh;
        for (T& item : items) fresh.Insert(std::move(item));
        value = std::move(fresh);
    }
    static std::string Label() { return "HashSet<" + TypeLabel<T>() + ">"; }
};

}  // namespace wf::ser
