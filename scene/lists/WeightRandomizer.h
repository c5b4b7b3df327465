#pragma once
// A weighted random choice over a list of items that report a Weight (lark::IRandomWeighted, or any record
// with a `float Weight() const`), drawn from the engine's shared random source so that a seeded run repeats.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "app/lark/IRandomWeighted.h"
#include "engine/core/Random.h"
#include "scene/lists/ListExtensions.h"

namespace wf::scene {

namespace detail {

template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& p) {
    p.get();
    static_cast<bool>(p);
    p->Weight();
};

template <class T>
float WeightOf(const T& item) {
    if constexpr (PointerLike<T>)
        return item ? static_cast<float>(item->Weight()) : 0.0f;
    else
        return static_cast<float>(item.Weight());
}

}  // namespace detail

namespace WeightRandomizer {

// Picks one item: target = (sum of weights) * a [0, 1] draw; the first item whose running sum of weights
// reaches target is chosen, and the first item when none does (rounding at the top end). A zero-weight item
// is chosen only when target equals the running sum at its place.
//
// For a list of pointers (raw or smart) the chosen pointer is returned, null for an empty list; for a list
// of records a pointer to the chosen record inside the list, null for an empty list.
template <IndexableList L>
auto GetRandom(const L& values) {
    using Element = ListElement<L>;
    using Result = std::conditional_t<detail::PointerLike<Element>, Element, const Element*>;
    const auto pick = [&](std::size_t i) -> Result {
        if constexpr (detail::PointerLike<Element>)
            return values[i];
        else
            return &values[i];
    };

    const std::size_t count = values.size();
    if (count == 0) return Result{};

    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) total += detail::WeightOf(values[i]);

    const float target = total * wf::Random::Value();
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        sum += detail::WeightOf(values[i]);
        if (target <= sum) return pick(i);
    }
    return pick(0);
}

}  // namespace WeightRandomizer

}  // namespace wf::scene
