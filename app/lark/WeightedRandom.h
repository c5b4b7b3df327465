#pragma once
// The weighted draws over distinct weights that the designer data, the save and the scene share. Game-free,
// so it sits in the utility library beside its other draws. Main thread only; the shared generator is not
// guarded.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/core/Random.h"

namespace wf::lark {

// The first index whose running total reaches r × sum (r uniform in [0, 1) from the generator); 0 when
// none does (rounding, all weights zero, or an empty list).
int RandomByWeight(Rng& random, std::span<const float> weights);

// A weighted draw over the distinct weights: elements are grouped by exactly equal weight (in order of
// first appearance), one group is drawn by RandomByWeight with each distinct weight counted once, then a
// uniformly random element of the group. Elements sharing a weight share its probability. Works for any
// sequence: objects, enumeration values, or the (key, value) pairs of a map. None for an empty sequence.
template <std::ranges::input_range R, class W>
auto RandomElementByWeight(const R& sequence, Rng& random, const W& weightSelector)
    -> std::optional<std::ranges::range_value_t<R>> {
    using T = std::ranges::range_value_t<R>;
    std::vector<float> weights;
    std::vector<std::vector<T>> groups;
    for (const auto& element : sequence) {
        const float weight = float(std::invoke(weightSelector, element));
        std::size_t i = 0;
        while (i < weights.size() && !(weights[i] == weight)) ++i;
        if (i == weights.size()) {
            weights.push_back(weight);
            groups.emplace_back();
        }
        groups[i].push_back(element);
    }
    if (groups.empty()) return std::nullopt;
    const auto& group = groups[std::size_t(RandomByWeight(random, weights))];
    return group[std::size_t(random.Next(int(group.size())))];
}
// The same draw for a caller that keeps no generator: one seeded from the engine's random stream, so that
// a run seeded alike draws alike (a generator seeded from the system's entropy made runs differ).
template <std::ranges::input_range R, class W>
auto RandomElementByWeight(const R& sequence, const W& weightSelector) {
    Rng draw(::wf::Random::Range(0, std::numeric_limits<int>::max()));
    return RandomElementByWeight(sequence, draw, weightSelector);
}

}  // namespace wf::lark
