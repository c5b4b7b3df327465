#pragma once
// Operations over indexable lists (anything with size() and operator[]): a clamped element read for level
// tables whose last entry holds for every higher level, and the read-only lookups Find and IndexOf.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace wf::scene {

template <class L>
concept IndexableList = requires(const L& list, std::size_t i) {
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
};

template <IndexableList L>
using ListElement = std::remove_cvref_t<decltype(std::declval<const L&>()[std::size_t{}])>;

// The text of the error for a clamped read of an empty list.
inline constexpr const char* kIndexOutOfRangeMessage =
    "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter "
    "'index')";

namespace ListExtensions {

// The element at index clamped into 0 .. count - 1: a negative index gives the first element, an index past
// the end the last. An empty list has no such element: std::out_of_range.
template <IndexableList L>
decltype(auto) GetValueAtClampedIndex(L&& list, int index) {
    const auto count = static_cast<long long>(list.size());
    if (count == 0) throw std::out_of_range(kIndexOutOfRangeMessage);
    const auto clamped = std::clamp<long long>(index, 0, count - 1);
    return std::forward<L>(list)[static_cast<std::size_t>(clamped)];
}

}  // namespace ListExtensions

namespace ReadOnlyListExtensions {

// The first element in index order that predicate accepts; the element type's default (null for pointers)
// when none does. The count is read again before each step, so a predicate that shortens the list is safe.
template <IndexableList L, class Predicate>
ListElement<L> Find(const L& list, Predicate&& predicate) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::invoke(predicate, list[i])) return list[i];
    }
    return ListElement<L>{};
}

// The index of the first element that comparer finds equal to item; -1 when there is none. An empty
// std::function (or null function pointer) as comparer means the element type's own equality.
template <IndexableList L, class T, class Comparer>
int IndexOf(const L& list, const T& item, Comparer&& comparer) {
    bool useDefault = false;
    if constexpr (std::is_constructible_v<bool, const std::remove_cvref_t<Comparer>&>) {
        useDefault = !static_cast<bool>(comparer);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool equal = useDefault ? static_cast<bool>(list[i] == item)
                                      : static_cast<bool>(std::invoke(comparer, list[i], item));
        if (equal) return static_cast<int>(i);
    }
    return -1;
}

// IndexOf with the element type's own equality.
template <IndexableList L, class T>
int IndexOf(const L& list, const T& item) {
    return IndexOf(list, item, std::equal_to<>{});
}

}  // namespace ReadOnlyListExtensions

}  // namespace wf::scene
