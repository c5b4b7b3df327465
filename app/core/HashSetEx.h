#pragma once
// A hash set that can be handed out through a read-only membership view (IReadOnlySet<T>), so that an
// owner can publish "which values do I serve" without giving the set away for changes.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/serialization/Serializer.h"

namespace wf::app {

template <class T>
class IReadOnlySet {
public:
    virtual ~IReadOnlySet() = default;
    virtual bool Contains(const T& value) const = 0;
};

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class HashSetEx : public std::unordered_set<T, Hash, KeyEqual>, public IReadOnlySet<T> {
    using Base = std::unordered_set<T, Hash, KeyEqual>;

public:
    HashSetEx() = default;
    // From a sequence of elements (repeated elements are kept once).
    template <class InputIt>
    HashSetEx(InputIt first, InputIt last) : Base(first, last) {}
    HashSetEx(std::initializer_list<T> values) : Base(values) {}
    template <class Range>
    requires(!std::is_same_v<std::remove_cvref_t<Range>, HashSetEx> &&
             requires(const Range& r) {
                 std::begin(r);
                 std::end(r);
             }) explicit HashSetEx(const Range& values)
        : Base(std::begin(values), std::end(values)) {}
    // With an equality comparer (the hash and equality that decide what counts as the same element).
    explicit HashSetEx(Hash hash, KeyEqual equal = KeyEqual()) : Base(0, std::move(hash), std::move(equal)) {}
    template <class InputIt>
    HashSetEx(InputIt first, InputIt last, Hash hash, KeyEqual equal = KeyEqual())
        : Base(first, last, 0, std::move(hash), std::move(equal)) {}
    template <class Range>
    requires requires(const Range& r) {
        std::begin(r);
        std::end(r);
    }
    HashSetEx(const Range& values, Hash hash, KeyEqual equal = KeyEqual())
        : Base(std::begin(values), std::end(values), 0, std::move(hash), std::move(equal)) {}

    bool Contains(const T& value) const override { return this->find(value) != this->end(); }
};

}  // namespace wf::app

namespace wf::ser {

// Stored as an array, like any hash set; reading replaces the elements.
template <class T, class H, class E>
struct Serializer<wf::app::HashSetEx<T, H, E>> {
    static void Write(Writer& writer, const wf::app::HashSetEx<T, H, E>& value) {
        detail::WriteSequence(writer, value);
    }
    // The set's own hash and equality are kept; on a failure the set is left as it was.
    static void Read(const Reader& reader, wf::app::HashSetEx<T, H, E>& value) {
        wf::app::HashSetEx<T, H, E> fresh(value.hash_function(), value.key_eq());
        if (!reader.IsNull()) {
            reader.ForEachElement([&](std::size_t, const Reader& element) {
                T item{};
                Serializer<T>::Read(element, item);
                fresh.insert(std::move(item));
            });
        }
        value = std::move(fresh);
    }
    static std::string Label() { return "HashSet<" + TypeLabel<T>() + ">"; }
};

}  // namespace wf::ser
