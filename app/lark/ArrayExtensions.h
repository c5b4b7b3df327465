#pragma once
// Generic operations on arrays, lists, sequences and maps: random picks and shuffles, search, fill and
// initialise, add-if-absent, conditional iteration and map conversion. Random numbers come from the
// engine's shared source (integer draws in [a, b)), so main thread only.
//
// A missing ("null") sequence is a null pointer here: the pointer forms of Any and TakeLast throw
// ArgumentNullException for it, those of ForEach and ForEachCancellable do nothing. A missing callable is
// an empty std::function (or a null function pointer).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace wf::lark {

namespace detail {

// Whether a callable can be missing (std::function, function pointers) and is.
template <class F>
bool IsMissing(const F& callable) {
    if constexpr (std::is_constructible_v<bool, const F&>)
        return !static_cast<bool>(callable);
    else
        return false;
}

template <class R>
using Element = std::ranges::range_value_t<R>;

// Fills with a value, a generator() or a generator(index): whichever the argument is.
template <class T, class V>
T Produce(V& source, int index) {
    if constexpr (std::is_invocable_v<V&, int> && !std::is_convertible_v<V&, T>)
        return static_cast<T>(std::invoke(source, index));
    else if constexpr (std::is_invocable_v<V&> && !std::is_convertible_v<V&, T>)
        return static_cast<T>(std::invoke(source));
    else
        return static_cast<T>(source);
}

template <class T, class V>
T Produce2D(V& source, int i, int j) {
    if constexpr (std::is_invocable_v<V&, int, int> && !std::is_convertible_v<V&, T>)
        return static_cast<T>(std::invoke(source, i, j));
    else if constexpr (std::is_invocable_v<V&> && !std::is_convertible_v<V&, T>)
        return static_cast<T>(std::invoke(source));
    else
        return static_cast<T>(source);
}

}  // namespace detail

// ---- adding without duplicates ----

// Appends the element unless an equal one is present; whether it was added.
template <class T>
bool AddExclusive(std::vector<T>& list, const T& element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    list.push_back(element);
    return true;
}

// AddExclusive of each element, in order.
template <class T, std::ranges::input_range R>
void AddRangeExclusive(std::vector<T>& list, const R& elements) {
    for (const auto& element : elements) AddExclusive(list, static_cast<const T&>(element));
}

// Inserts the element at the index clamped to 0..count unless an equal one is present.
template <class T>
bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    const int count = int(list.size());
    index = index < 0 ? 0 : index > count ? count : index;
    list.insert(list.begin() + index, element);
    return true;
}

// ---- conditional iteration ----

// True as soon as the predicate has held for `count` elements (iteration stops there); false when the
// sequence ends first, and always for a count of 0 or less. A missing predicate throws
// ArgumentNullException("predicate").
template <std::ranges::input_range R, class P>
bool Any(const R& source, const P& predicate, int count) {
    if (detail::IsMissing(predicate)) throw app::ArgumentNullException("predicate");
    int held = 0;
    for (const auto& element : source)
        if (std::invoke(predicate, element) && ++held == count) return true;
    return false;
}
template <std::ranges::input_range R, class P>
bool Any(const R* source, const P& predicate, int count) {
    if (!source) throw app::ArgumentNullException("source");
    return Any(*source, predicate, count);
}

// The action on each element in order; nothing when the action is missing.
template <std::ranges::input_range R, class F>
void ForEach(R&& sequence, const F& action) {
    if (detail::IsMissing(action)) return;
    for (auto&& element : sequence) std::invoke(action, element);
}
template <std::ranges::input_range R, class F>
void ForEach(R* sequence, const F& action) {
    if (sequence) ForEach(*sequence, action);
}

// The function on each element in order while it returns true.
template <std::ranges::input_range R, class F>
void ForEachCancellable(R&& sequence, const F& function) {
    if (detail::IsMissing(function)) return;
    for (auto&& element : sequence)
        if (!std::invoke(function, element)) return;
}
template <std::ranges::input_range R, class F>
void ForEachCancellable(R* sequence, const F& function) {
    if (sequence) ForEachCancellable(*sequence, function);
}

// ---- search ----

// The first index whose element equals the given one; -1 when none does.
template <std::ranges::input_range R, class T>
int GetIndexOf(const R& list, const T& element) {
    int index = 0;
    for (const auto& item : list) {
        if (item == element) return index;
        ++index;
    }
    return -1;
}

// ---- random picks ----

// An element at a uniformly drawn index in [0, count), also given in `index`. An empty list draws 0 and
// throws ArgumentOutOfRangeException("index").
template <std::ranges::random_access_range R>
decltype(auto) GetRandom(R&& list, int& index) {
    index = wf::Random::Range(0, int(std::ranges::size(list)));
    if (index >= int(std::ranges::size(list))) throw app::ArgumentOutOfRangeException("index");
    return std::ranges::begin(list)[index];
}
template <std::ranges::random_access_range R>
decltype(auto) GetRandom(R&& list) {
    int index = 0;
    return GetRandom(std::forward<R>(list), index);
}

// `count` picks from the sequence, each a different element of a pool copied from it. Without
// getMaxWithDuplicates at most as many as the pool holds; with it, whole copies of the pool first while
// the count exceeds it, then distinct picks for the rest (an empty sequence gives no picks).
template <std::ranges::input_range R>
std::vector<detail::Element<R>> GetRandom(const R& sequence, int count, bool getMaxWithDuplicates) {
    using T = detail::Element<R>;
    std::vector<T> result;
    if (count > 0) result.reserve(std::size_t(count));
    std::vector<T> pool(std::ranges::begin(sequence), std::ranges::end(sequence));
    if (getMaxWithDuplicates) {
        if (pool.empty()) return result;
        while (int(pool.size()) < count) {
            result.insert(result.end(), pool.begin(), pool.end());
            count -= int(pool.size());
        }
    } else {
        count = std::min(count, int(pool.size()));
    }
    for (int i = 0; i < count; ++i) {
        int index = 0;
        T pick = GetRandom(pool, index);
        if constexpr (std::equality_comparable<T>)
            pool.erase(std::find(pool.begin(), pool.end(), pick));
        else
            pool.erase(pool.begin() + index);
        result.push_back(std::move(pick));
    }
    return result;
}

// The element at an index drawn in [0, count); the type's default for an empty sequence.
template <std::ranges::input_range R>
detail::Element<R> RandomOrDefault(const R& sequence) {
    using T = detail::Element<R>;
    if constexpr (std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>) {
        if (std::ranges::empty(sequence)) return T{};
        return std::ranges::begin(sequence)[wf::Random::Range(0, int(std::ranges::size(sequence)))];
    } else {
        std::vector<T> items(std::ranges::begin(sequence), std::ranges::end(sequence));
        if (items.empty()) return T{};
        return items[std::size_t(wf::Random::Range(0, int(items.size())))];
    }
}

// Shuffles in place, Fisher–Yates from the end.
template <std::ranges::random_access_range R>
void Shuffle(R&& list) {
    auto first = std::ranges::begin(list);
    int n = int(std::ranges::size(list));
    while (n > 1) {
        int k = wf::Random::Range(0, n);
        --n;
        using std::swap;
        swap(first[k], first[n]);
    }
}

// ---- fill and initialise ----

// Every element set to its default (null, 0, the zero vector).
template <class T>
std::vector<T>& Clear(std::vector<T>& array) {
    std::fill(array.begin(), array.end(), T{});
    return array;
}
template <class T>
std::span<T> Clear(std::span<T> array) {
    std::fill(array.begin(), array.end(), T{});
    return array;
}

// Every element replaced by the value, by a fresh generator() result, or by generator(index).
template <class T, class V>
std::vector<T>& FillWith(std::vector<T>& array, V&& source) {
    for (std::size_t i = 0; i < array.size(); ++i) array[i] = detail::Produce<T>(source, int(i));
    return array;
}
template <class T, class V>
std::span<T> FillWith(std::span<T> array, V&& source) {
    for (std::size_t i = 0; i < array.size(); ++i) array[i] = detail::Produce<T>(source, int(i));
    return array;
}

// A two-dimensional array: array[i][j] with i the first index. Every cell filled by the value, a fresh
// generator() or generator(i, j); the second index runs in the outer loop, the first in the inner one.
// Rows are expected to be of one length (a rectangular array); cells missing from a shorter row are
// skipped.
template <class T, class V>
std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, V&& source) {
    std::size_t columns = 0;
    for (const auto& row : array) columns = std::max(columns, row.size());
    for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t i = 0; i < array.size(); ++i)
            if (j < array[i].size()) array[i][j] = detail::Produce2D<T>(source, int(i), int(j));
    return array;
}

// Clears the list, then appends as many elements as its capacity (its reserved size, not its former
// count): the value, fresh generator() results or generator(index) results.
template <class T, class V>
std::vector<T>& InitWith(std::vector<T>& list, V&& source) {
    std::size_t capacity = list.capacity();
    list.clear();
    for (std::size_t i = 0; i < capacity; ++i) list.push_back(detail::Produce<T>(source, int(i)));
    return list;
}

// Clears the collection, then appends `count` elements likewise.
template <class C, class V>
C& InitWith(C& collection, V&& source, int count) {
    using T = typename C::value_type;
    collection.clear();
    for (int i = 0; i < count; ++i) collection.insert(collection.end(), detail::Produce<T>(source, i));
    return collection;
}

// ---- sequences ----

// The sequence repeated `times` times; nothing for fewer than 1.
template <std::ranges::input_range R>
std::optional<std::vector<detail::Element<R>>> SelfConcat(const R& sequence, int times) {
    if (times < 1) return std::nullopt;
    std::vector<detail::Element<R>> result;
    for (int i = 0; i < times; ++i)
        result.insert(result.end(), std::ranges::begin(sequence), std::ranges::end(sequence));
    return result;
}

// The last `count` elements in order: all of them when count is at least the length, none for 0 or less.
template <std::ranges::input_range R>
std::vector<detail::Element<R>> TakeLast(const R& collection, int count) {
    std::vector<detail::Element<R>> items(std::ranges::begin(collection), std::ranges::end(collection));
    if (count <= 0) return {};
    if (std::size_t(count) < items.size()) items.erase(items.begin(), items.end() - count);
    return items;
}
template <std::ranges::input_range R>
std::vector<detail::Element<R>> TakeLast(const R* collection, int count) {
    if (!collection) throw app::ArgumentNullException("collection");
    return TakeLast(*collection, count);
}

// ---- maps ----

// "An item with the same key has already been added. Key: <key>"
inline constexpr const char* kDuplicateKeyMessage = "An item with the same key has already been added. Key: ";

// A new map of the converted (key, value) pairs, converted in the source's order and reserved for the
// source's count; nothing for a missing converter. Two pairs converting to one key throw
// std::invalid_argument (kDuplicateKeyMessage and the key).
template <template <class...> class MapT = std::unordered_map, class Map, class F>
auto Convert(const Map& source, const F& converter) {
    using Pair =
        std::invoke_result_t<const F&, const typename Map::key_type&, const typename Map::mapped_type&>;
    using Key = std::remove_cvref_t<typename Pair::first_type>;
    using Value = std::remove_cvref_t<typename Pair::second_type>;
    std::optional<MapT<Key, Value>> result;
    if (detail::IsMissing(converter)) return result;
    result.emplace();
    if constexpr (requires { result->reserve(source.size()); }) result->reserve(source.size());
    for (const auto& [key, value] : source) {
        Pair converted = std::invoke(converter, key, value);
        if (!result->try_emplace(std::move(converted.first), std::move(converted.second)).second) {
            std::string message = kDuplicateKeyMessage;
            if constexpr (std::is_constructible_v<FormatArg, const Key&>)
                message += Format("{0}", converted.first);
            throw std::invalid_argument(message);
        }
    }
    return result;
}

}  // namespace wf::lark
