#pragma once
// Emptiness of a collection that may be missing.

#include <iterator>
#include <optional>

namespace wf::lark::Collection {

// True for a missing collection or one without elements.
template <class C>
bool IsNullOrEmpty(const C* collection) {
    return collection == nullptr || std::empty(*collection);
}
template <class C>
bool IsNullOrEmpty(const std::optional<C>& collection) {
    return !collection || std::empty(*collection);
}
template <class C>
requires requires(const C& c) {
    std::empty(c);
}
bool IsNullOrEmpty(const C& collection) {
    return std::empty(collection);
}

}  // namespace wf::lark::Collection
